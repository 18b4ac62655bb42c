/*
 * Starts other programs and brings back their exit status, in one of two ways. ChildProcess is for
 * a program that runs alongside the test: its output goes to a log, and the object owns the
 * process until it has been reaped. RunCommand is for a tool that runs to its end: it blocks,
 * gathers standard output through a pipe and enforces a time limit. Both fork, let ExecChild set
 * up the child and turn the result of waitpid into a shell-like number with StatusFromWait.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace desktop {
namespace {

// A child killed by SIGKILL (9) gives 137; one that exits with 3 gives 3.
ExitStatus StatusFromWait(int raw) {
    if (WIFEXITED(raw))
        return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw))
        return 128 + WTERMSIG(raw);
    return -1;
}

// In the child: environment, descriptors, exec. Never returns.
[[noreturn]] void ExecChild(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment, int outFd) {
    // putenv keeps the pointer and makes no copy; the strings last because exec follows while the
    // vector is still alive. This comes before execvp, so a PATH given here also decides where the
    // program is looked up.
    for (const std::string& entry : environment)
        putenv(const_cast<char*>(entry.c_str()));
    int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    if (outFd >= 0)
        dup2(outFd, STDOUT_FILENO);
    // A new process group, so that killing the child also ends what it started; and no child
    // outlives a test process that ends abruptly.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if exec failed; 127 is the shell's code for a command not found. _exit skips
    // the exit handlers and the buffered output copied from the test process.
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::string& logPath) {
    std::string path = logPath.empty() ? "/dev/null" : logPath;
    // Appending keeps what earlier runs wrote to the same log.
    int log = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
        if (log >= 0)
            dup2(log, STDERR_FILENO);
        ExecChild(argv, environment, log);
    }
    // The child has its own copy by now. If the fork failed, pid_ is -1 and WaitFor, Kill and Stop
    // return at once.
    if (log >= 0)
        close(log);
}

ChildProcess::~ChildProcess() {
    Kill();
}

std::optional<ExitStatus> ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
    // A process can be reaped only once, so the status is remembered and later calls answer from
    // it.
    if (status_ || pid_ <= 0)
        return status_;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int raw = 0;
        pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = StatusFromWait(raw);
            return status_;
        }
        if (done < 0 && errno != EINTR)
            return status_;
        // The deadline is tested after waitpid, so a timeout of 0 still looks once, which Running
        // relies on.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChildProcess::Running() {
    return !WaitFor(std::chrono::milliseconds(0)).has_value();
}

void ChildProcess::Kill() {
    // After reaping, the system may give the number to another process, so it must not be
    // signalled again.
    if (pid_ <= 0 || status_)
        return;
    kill(-pid_, SIGKILL);
    // The group may not exist yet if the child has not reached setpgid; this signal reaches it
    // even then.
    kill(pid_, SIGKILL);
    int raw = 0;
    if (waitpid(pid_, &raw, 0) == pid_)
        status_ = StatusFromWait(raw);
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0 || status_)
        return;
    // Only the child itself gets SIGTERM; the whole group is hit only if Kill has to follow.
    kill(pid_, SIGTERM);
    if (!WaitFor(grace))
        Kill();
}

CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout) {
    CommandResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    pid_t pid = fork();
    if (pid == 0)
        ExecChild(argv, environment, pipeFds[1]);
    close(pipeFds[1]);
    // Reads must not block, or a silent child would keep the loop from reaching its deadline.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[65536];
    bool open = true;
    int raw = 0;
    bool reaped = false;
    while (!reaped) {
        // The pipe is emptied on every round, since a child blocked on a full pipe would never
        // end.
        while (open) {
            ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got > 0) {
                result.output.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
                open = false;
            } else {
                break;
            }
        }
        // The child's end finishes the loop, not the end of the pipe, which a process it left
        // behind could hold open.
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            reaped = true;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            reaped = true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // What the child wrote just before it ended.
    for (ssize_t got; open && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    result.status = StatusFromWait(raw);
    return result;
}

bool ToolInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry in PATH means the current folder: "/usr/bin::/bin" also tries "./name".
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info {};
        // Folders usually have the execute bit too, hence the test for a regular file.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace desktop
