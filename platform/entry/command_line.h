// The process's command line as the platform's start-up would hand it over: built from argv in
// Windows-1251 (the tail after the program path is entry/command_line_tail.h).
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

}  // namespace winplat::entry
