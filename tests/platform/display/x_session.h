// What the X11 tests run: a private Xvfb, the sample program with its output read line by line,
// and the X tools whose output they look at.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Seconds = std::chrono::seconds;

// A child process with its standard output (and error) read through a pipe.
class Child {
  public:
    // Starts `argv[0]` (a path, or a name looked up in PATH) with `environment` ("NAME=value";
    // "NAME=" unsets) changed from this process's.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~Child();  // kills a child still running
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line of output, waiting at most `timeout`; nothing at the end or on timeout.
    std::optional<std::string> NextLine(Seconds timeout = Seconds(10));
    // Reads lines until one equals `line`; false if it never comes.
    bool WaitForLine(const std::string& line, Seconds timeout = Seconds(10));
    // The exit status once the child has ended within `timeout`.
    std::optional<int> WaitExit(Seconds timeout = Seconds(10));
    // Everything it wrote until it ended.
    std::string RestOfOutput(Seconds timeout = Seconds(10));

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    std::optional<int> status_;
};

// Runs a command to its end and returns what it wrote on standard output.
std::string RunCommand(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment);

// A private X server. Null from Start, with the reason in `whyNot`, when Xvfb cannot run here.
class XvfbSession {
  public:
    // A screen of `size` ("1024x768") at `depth` bits (8: its default visual is PseudoColor).
    static std::unique_ptr<XvfbSession> Start(std::string& whyNot, int depth = 24,
                                              const std::string& size = "1024x768");
    ~XvfbSession();

    const std::string& Display() const { return display_; }
    std::string DisplayEntry() const { return "DISPLAY=" + display_; }

  private:
    XvfbSession() = default;
    pid_t pid_ = -1;
    std::string display_;
};

bool ToolInPath(const std::string& name);
