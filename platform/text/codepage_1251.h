// Windows-1251, the single-byte code page of the program's texts, as Unicode.
#pragma once

#include <array>

namespace winplat::text {

// What a byte that the code page leaves undefined (0x98) stands for.
inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The Unicode character of every byte, or kNoCharacter. Built with iconv.
std::array<char32_t, 256> UnicodeOf1251();

}  // namespace winplat::text
