// The Windows build's side of the layer's ANSI text (text/codepage_1251.h): the system's wide text,
// UTF-16, turned into it and back. A Windows file name's bytes, which an escape carries, are its
// UTF-16 in UTF-8, where an unpaired surrogate (which NTFS allows in a name) takes the three bytes
// of its code like any other character; so every name comes back as it was given. Plain C++ with no
// system dependency, so that the tests of the Linux build check it too.
#pragma once

#include <string>
#include <string_view>

namespace winplat::entry {

// `wide` as ANSI text: a character with a Windows-1251 byte as that byte, every other one, and an
// unpaired surrogate, escaped.
std::string AnsiOfWide(std::u16string_view wide);

// The UTF-16 file name that `ansi` stands for. False when some byte of it names nothing, or when
// its bytes are no UTF-16 name (a byte that is no character, which no Windows name holds).
bool WideNameOfAnsi(std::string_view ansi, std::u16string& name);

// The characters of `ansi` in UTF-16, for the system to draw: one for each byte or escape, the
// replacement character U+FFFD for one that shows none.
std::u16string WideTextOfAnsi(std::string_view ansi);

}  // namespace winplat::entry
