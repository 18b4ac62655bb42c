// Where the characters of Windows-1251 come from: the system's own converter, which each build has
// one of (iconv on Linux, MultiByteToWideChar on Windows), so that the codec holds no table of its
// own.
#pragma once

#include <array>

namespace winplat::text {

// Sets the entry of each byte that the converter turns into one character to that character and
// leaves the others as they are. False when the converter cannot read Windows-1251 at all.
bool ReadSystemTableOf1251(std::array<char32_t, 256>& table);

}  // namespace winplat::text
