// The process's command line as the platform's start-up would hand it over: built from argv in
// Windows-1251, and the tail after the program path that WinMain receives.
#pragma once

#include <string>
#include <string_view>

namespace winplat::entry {

// `text` in the encoding `codeset` (the locale's) as Windows-1251. A character without a 1251
// form, or a byte that is not valid in `codeset`, becomes '?', as on the platform's ANSI command
// line.
std::string To1251(std::string_view text, const char* codeset);

// The program path and the arguments, separated by blanks, in Windows-1251. An argument that holds
// a blank or a tab, or is empty, is put in double quotes so that the tokenizer gives it back whole;
// any other argument, one with double quotes of its own included, goes in as it is. In the program
// path, tabs and double quotes (which no path on the platform holds) become '?', so that the tail
// always starts right after it.
std::string BuildCommandLine(int argc, const char* const* argv, const char* codeset);

// The tail of `commandLine`: blanks and tabs skipped, then the program path (in double quotes up to
// the closing quote, a tab or the end; else up to a blank, a tab or the end), then the blanks and
// tabs after it. Points into `commandLine`.
const char* CommandLineTail(const char* commandLine);

}  // namespace winplat::entry
