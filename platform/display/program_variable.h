// The environment variables that the program's user sets for its windows, named after the program
// (DUBLOREX_SCALE, DUBLOREX_BACKEND for a program called dublorex), and the scale such a variable
// holds. Shared by the backends and the choice between them.
#pragma once

#include <optional>
#include <string>

#include "core/scale.h"

namespace winplat::display {

// The largest scale taken: a 494-pixel window is then about 4000 pixels wide.
constexpr int kMaxScale = 8;

// <PROGRAM>_<what>: the program's name in capitals, anything but letters and digits as '_'.
std::string ProgramVariable(const std::string& programName, const char* what);

// The scale that `text` (a variable's value, null when unset) holds: a number from 1 to kMaxScale,
// whole or with a fraction ("1.5"), taken to the nearest 120th. Nothing when it is unset or holds
// anything else.
std::optional<Scale> ScaleFrom(const char* text);

}  // namespace winplat::display
