// Raster operations: the third byte of a raster-operation code is the truth table of the result
// over the pattern (P), source (S) and destination (D) bits; bit i of it is the result for P = i &
// 4, S = i & 2, D = i & 1.
#pragma once

#include <cstdint>

#include "win/types.h"

namespace winplat::gdi {

inline std::uint8_t TruthTable(DWORD rop) {
    return static_cast<std::uint8_t>(rop >> 16);
}

inline bool UsesSource(std::uint8_t table) {
    return ((table >> 2) ^ table) & 0x33;
}
inline bool UsesPattern(std::uint8_t table) {
    return ((table >> 4) ^ table) & 0x0F;
}

// The result for three pixels, bit by bit: the union of the minterms that the table selects.
inline std::uint32_t ApplyRop(std::uint8_t table, std::uint32_t pattern, std::uint32_t source,
                              std::uint32_t destination) {
    std::uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if ((table >> i) & 1) {
            result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) &
                      ((i & 1) ? destination : ~destination);
        }
    }
    return result & 0xFFFFFF;
}

}  // namespace winplat::gdi
