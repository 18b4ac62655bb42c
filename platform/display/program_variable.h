// The environment variables that the program's user sets for its windows, named after the program
// (DUBLOREX_SCALE, DUBLOREX_BACKEND for a program called dublorex), and the scale such a variable
// holds. Shared by the backends and the choice between them.
#pragma once

#include <string>

namespace winplat::display {

// The largest scale taken: a 494-pixel window is then about 4000 pixels wide.
constexpr int kMaxScale = 8;

// <PROGRAM>_<what>: the program's name in capitals, anything but letters and digits as '_'.
std::string ProgramVariable(const std::string& programName, const char* what);

// The scale that `text` (a variable's value, null when unset) holds, or 0 when it is unset or no
// whole number from 1 to kMaxScale.
int ScaleFrom(const char* text);

}  // namespace winplat::display
