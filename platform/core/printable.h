// Text from outside the program (a variable of the environment, a name it was given) as it goes
// into a message of one line.
#pragma once

#include <string>
#include <string_view>

namespace winplat {

// `text` with every byte that a terminal does not show as itself (the controls, newline among
// them, and DEL), and the backslash and double quote that would make the rest ambiguous, written
// as C writes them in a string ("\n", "\t", "\\", "\"", "\x1b"), so that a message stays one line
// and says exactly what it was given. Other bytes are kept as they are.
std::string Printable(std::string_view text);

}  // namespace winplat
