// The file names of a benchmark's command line as the program gets them: through the entry's
// conversion into ANSI text in the locale of the environment, so that a name outside
// Windows-1251 names the same file as in the program.
#pragma once

#include <langinfo.h>

#include <clocale>
#include <string>

#include "entry/command_line.h"
#include "entry/command_line_tail.h"

namespace bench {

// The code set of the environment's locale, which the process takes on first use.
inline const char* Codeset() {
    static const char* const codeset = [] {
        std::setlocale(LC_ALL, "");
        return nl_langinfo(CODESET);
    }();
    return codeset;
}

// `argument` in the program's ANSI text.
inline std::string ProgramName(const char* argument) {
    return winplat::entry::ArgumentToAnsi(argument, Codeset());
}

// The command-line tail that the entry hands the program for the two names.
inline std::string ProgramTail(const char* first, const char* second) {
    const char* argv[] = {"dublorex", first, second};
    const std::string line = winplat::entry::BuildCommandLine(3, argv, Codeset());
    return winplat::entry::CommandLineTail(line.c_str());
}

}  // namespace bench
