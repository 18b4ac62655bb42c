/*
 * Starts processes for the tests and reads what they write. A Child forks with its output joined
 * to a pipe; NextLine polls that pipe and cuts lines from a buffer, and WaitForLine and
 * RestOfOutput are loops over it. RunCommand drains the output before it waits for the exit.
 * XvfbSession forks the server the same way, but learns its display number through a separate
 * pipe. Both destructors reap their process, so none outlives its object.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void ExecChild(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment) {
    for (const auto& entry : environment) {
        auto equals = entry.find('=');
        std::string name = entry.substr(0, equals);
        std::string value = entry.substr(equals + 1);
        if (value.empty()) {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit leaves out the exit handlers and stdio buffers copied
    // from the parent, which exit would run and flush a second time.
    _exit(127);
}

// A signal's number is added to 128, as shells do: a child ended by SIGKILL (9) gives 137.
int Status(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    int pipeFds[2];
    // The copies that dup2 makes lack O_CLOEXEC, so the program keeps the pipe only as its
    // descriptors 1 and 2.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        ExecChild(argv, environment);
    }
    // The pipe reports its end only when no write end is open, the parent's own included.
    close(pipeFds[1]);
    output_ = pipeFds[0];
}

Child::~Child() {
    // Once status_ is set the process has been reaped and its id may belong to another, so it must
    // not be signalled.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int raw;
        waitpid(pid_, &raw, 0);
    }
    if (output_ >= 0) {
        close(output_);
    }
}

// Lines already buffered come out first, even past the deadline or after the end. If "ab\ncd" is
// read, "ab" is returned and "cd" waits for its newline or the end of output.
std::optional<std::string> Child::NextLine(Seconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        auto newline = buffered_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (output_ < 0 || left.count() <= 0) {
            return std::nullopt;
        }
        pollfd descriptor{output_, POLLIN, 0};
        if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[4096];
        ssize_t count = read(output_, chunk, sizeof chunk);
        if (count <= 0) {
            close(output_);
            output_ = -1;
            // A last line without a newline still counts as a line.
            if (!buffered_.empty()) {
                std::string line;
                line.swap(buffered_);
                return line;
            }
            return std::nullopt;
        }
        buffered_.append(chunk, count);
    }
}

bool Child::WaitForLine(const std::string& line, Seconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // The cast drops the fraction, so a second is added: with 0.4 s left NextLine gets 1 s,
        // not 0. The wait can therefore overrun the deadline by up to a second.
        auto next =
            NextLine(std::chrono::duration_cast<Seconds>(deadline - Clock::now()) + Seconds(1));
        if (!next) {
            return false;
        }
        if (*next == line) {
            return true;
        }
    }
    return false;
}

// Reads no output, so a child blocked on a full pipe never ends here. The status is kept because
// waitpid can deliver it only once.
std::optional<int> Child::WaitExit(Seconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (!status_ && pid_ > 0) {
        int raw;
        pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = Status(raw);
            break;
        }
        if (Clock::now() >= deadline) {
            break;
        }
        usleep(10000);
    }
    return status_;
}

// The timeout applies to each line, not to the whole.
std::string Child::RestOfOutput(Seconds timeout) {
    std::string rest;
    while (auto line = NextLine(timeout)) {
        rest += *line + "\n";
    }
    return rest;
}

std::string RunCommand(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment) {
    Child child(argv, environment);
    std::string output = child.RestOfOutput(Seconds(30));
    child.WaitExit(Seconds(30));
    return output;
}

bool ToolInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        std::string directory = directories.substr(start, end - start);
        if (access((directory + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

std::unique_ptr<XvfbSession> XvfbSession::Start(std::string& whyNot, int depth,
                                                const std::string& size) {
    if (!ToolInPath("Xvfb")) {
        whyNot = "Xvfb is not installed";
        return nullptr;
    }
    // Made without O_CLOEXEC because Xvfb must inherit the write end, whose number it gets as
    // -displayfd.
    int ready[2];
    if (pipe(ready) != 0) {
        whyNot = "no pipe";
        return nullptr;
    }
    // Owned before the fork, so the early return below also stops and reaps the server.
    std::unique_ptr<XvfbSession> session(new XvfbSession);
    session->pid_ = fork();
    if (session->pid_ == 0) {
        close(ready[0]);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::string fd = std::to_string(ready[1]);
        ExecChild({"Xvfb", "-displayfd", fd, "-screen", "0", size + "x" + std::to_string(depth),
                   "-nolisten", "tcp"},
                  {});
    }
    // With this copy closed, a server that dies early ends the read loop at once instead of after
    // the ten-second poll.
    close(ready[1]);
    // Xvfb writes its display number on the descriptor once it accepts clients.
    std::string number;
    pollfd descriptor{ready[0], POLLIN, 0};
    while (poll(&descriptor, 1, 10000) > 0) {
        char c;
        if (read(ready[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        whyNot = "Xvfb did not start";
        return nullptr;
    }
    session->display_ = ":" + number;
    return session;
}

XvfbSession::~XvfbSession() {
    if (pid_ > 0) {
        // SIGTERM lets Xvfb remove its socket and lock file, which SIGKILL would leave behind.
        kill(pid_, SIGTERM);
        int raw;
        waitpid(pid_, &raw, 0);
    }
}
