// The process's command line as the platform's start-up would hand it over: built from argv in the
// layer's ANSI text (text/codepage_1251.h); the tail after the program path is
// entry/command_line_tail.h.
#pragma once

#include <string>
#include <string_view>

namespace winplat::entry {

// The argument `argument` as ANSI text that names the same file byte for byte. It is read as
// UTF-8 when it is valid UTF-8, whatever the locale; otherwise in `codeset` (the locale's), and a
// byte that is valid in neither is kept as a byte of its own. A character without a Windows-1251
// byte, a byte that is no character and every double quote go in escaped, so that the argument
// holds no double quote of the command line's own.
std::string ArgumentToAnsi(std::string_view argument, const char* codeset);

// The program path and the arguments, separated by blanks, in ANSI text. An argument that holds a
// blank or a tab, or is empty, is put in double quotes so that the tokenizer gives it back whole,
// and none holds a double quote of its own. In the program path, tabs are escaped as well, so that
// the tail always starts right after it.
std::string BuildCommandLine(int argc, const char* const* argv, const char* codeset);

}  // namespace winplat::entry
