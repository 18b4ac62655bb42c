// What a person does with the program, step by step, the same for both builds: start it, look at
// the screen, press its buttons or the close box, and see how it ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "program_screens.h"
#include "x_window.h"

namespace program_scenarios {

// How one build is run and handled.
struct ProgramRunner {
    std::string display;
    std::function<std::unique_ptr<desktop::ChildProcess>(const std::vector<std::string>&)> start;
    // What the close box of the window's title bar does.
    std::function<void(const desktop::WindowPlace&)> closeBox;
    // Keeps a screenshot for a person to look at.
    std::function<void(const desktop::ScreenImage&, const std::string&)> keep;
};

// How long the program may take to come up, to compare and to end.
inline constexpr std::chrono::seconds kScreenTimeout{60};
inline constexpr std::chrono::seconds kExitTimeout{10};

// The program started with some arguments, the client area of the screen it came to, and its
// window when it has one.
struct StartedProgram {
    std::unique_ptr<desktop::ChildProcess> program;
    desktop::ScreenImage client;
    std::optional<desktop::WindowPlace> window;
};
// Starts the program with `arguments` and waits up to kScreenTimeout for a screen that `ready`
// accepts; the test checks what it got.
StartedProgram StartUntilShown(const ProgramRunner& runner,
                               const std::vector<std::string>& arguments,
                               bool (*ready)(const desktop::ScreenImage&));
// Fails unless `program` ends within kExitTimeout of `after` (named for the message) with `status`.
void ExpectEndsWith(desktop::ChildProcess& program, desktop::ExitStatus status,
                    const std::string& after);

// Without arguments: the help screen; Close ends the program with status 0.
void HelpScreenThenClose(const ProgramRunner& runner);
// Two names: the verdict's screen; Close ends the program with status 0. Returns the client area
// of the result screen.
desktop::ScreenImage VerdictThenClose(const ProgramRunner& runner,
                                      const std::vector<std::string>& arguments,
                                      const program_screens::Verdict& verdict,
                                      const std::string& what);
// A comparison without end (the file against itself, or against `secondFile` when given): Stop
// gives the aborted screen; Close then ends with status 0.
void StopThenClose(const ProgramRunner& runner, const std::string& endlessFile,
                   const std::string& secondFile = {});
// A comparison without end: the close box removes the window and the program ends with status 0.
// A program that waited for its worker would do neither, so no measure of time is needed: both
// must come within kExitTimeout, however fast the machine.
void CloseBoxDuringComparison(const ProgramRunner& runner, const std::string& endlessFile);
// The same with the window taken away by `remove` (the close box, or another client destroying
// it), which `how` names for the messages.
void WindowGoneDuringComparison(const ProgramRunner& runner, const std::string& endlessFile,
                                const std::function<void(const desktop::WindowPlace&)>& remove,
                                const std::string& how);

// Two files for a verdict test: made in the test's scratch folder, the second left out when it
// has no contents.
struct VerdictCase {
    const char* name;
    const char* firstName;
    const char* firstContents;
    const char* secondName;
    const char* secondContents;  // nullptr: the file does not exist
    const program_screens::Verdict* verdict;
};
inline void PrintTo(const VerdictCase& c, std::ostream* out) {
    *out << c.name;
}
inline std::string VerdictCaseName(const testing::TestParamInfo<VerdictCase>& info) {
    return info.param.name;
}

// The verdict cases that both builds run.
inline constexpr VerdictCase kVerdictCases[] = {
    {"identical", "one.txt", "the same bytes\n", "two.txt", "the same bytes\n",
     &program_screens::kIdentical},
    {"different", "one.txt", "the same bytes\n", "two.txt", "the same byteS\n",
     &program_screens::kDifferent},
    {"missing", "one.txt", "the same bytes\n", "absent.txt", nullptr,
     &program_screens::kNotPerformed},
    // Names with blanks, a run of two among them and one before the extension.
    {"blanks", "first copy.txt", "abc", "second  copy .txt", "abc", &program_screens::kIdentical},
    // A name in Cyrillic, UTF-8 on disk: the program holds it in code page 1251.
    {"cyrillic", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt", "\xD0\x96\n", "copy of file.txt",
     "\xD0\x96\n", &program_screens::kIdentical},
};

// Clicks a button of the program's window.
void ClickButton(const ProgramRunner& runner, const desktop::Box& button);

}  // namespace program_scenarios
