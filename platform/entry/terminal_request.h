// The two switches that a terminal user may give as the only argument, answered on standard output
// without opening a window: "--help" prints the program's usage, "--version" its version. Any other
// command line, a name that merely starts with "--" included, goes to the program as it is.
#pragma once

namespace winplat::entry {

struct TerminalTexts {
    const char* usage;
    const char* version;
};

// The program's texts, defined by the source that its build generates (winplat_terminal_texts).
extern const TerminalTexts kProgramTerminalTexts;

// The text that answers `argv`, or null when it is no terminal request.
const char* TerminalAnswer(int argc, const char* const* argv, const TerminalTexts& texts);

// Whether `argv` is a terminal request; if so prints its answer and gives the exit status: 0, or 1
// when standard output could not take the text.
bool AnswerTerminalRequest(int argc, const char* const* argv, const TerminalTexts& texts,
                           int& status);

}  // namespace winplat::entry
