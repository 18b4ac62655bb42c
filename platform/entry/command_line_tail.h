// The command-line tail that WinMain receives: the process's command line without the program path.
// Plain C++ with no system dependency, so that the start-ups of both builds compute it with the
// same code.
#pragma once

namespace winplat::entry {

// The tail of `commandLine`: blanks and tabs skipped, then the program path (in double quotes up to
// the closing quote, a tab or the end; else up to a blank, a tab or the end), then the blanks and
// tabs after it. Only blanks and tabs count as blanks; every other byte, control characters and
// bytes of 0x80 and above included, is text. Points into `commandLine`.
const char* CommandLineTail(const char* commandLine);

}  // namespace winplat::entry
