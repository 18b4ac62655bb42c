// Programs started by the desktop tests: the program under test, the X server, the tools that
// click and take screenshots. Each child gets its own environment additions and a log file.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Exit status as the shell reports it: the code for a normal end, 128 + signal for a killed child.
using ExitStatus = int;

class ChildProcess {
  public:
    // Starts `argv` (looked up in PATH) with `environment` ("NAME=value") added to this process's,
    // standard input from /dev/null and both outputs appended to `logPath` (/dev/null if empty).
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& logPath = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills a child that is still running and reaps it.
    ~ChildProcess();

    pid_t Pid() const { return pid_; }
    // The exit status once the child has ended within `timeout`, nothing if it still runs.
    std::optional<ExitStatus> WaitFor(std::chrono::milliseconds timeout);
    bool Running();
    void Kill();
    // Asks the child to end (SIGTERM) and kills it if it has not within `grace`.
    void Stop(std::chrono::milliseconds grace);

  private:
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
};

struct CommandResult {
    ExitStatus status = -1;
    std::string output;  // standard output, bytes as written
};

// Runs `argv` to its end (killing it after `timeout`) and collects its standard output; standard
// error goes to the test's own.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));

// True when `name` is an executable in PATH.
bool ToolInPath(const std::string& name);

}  // namespace desktop
