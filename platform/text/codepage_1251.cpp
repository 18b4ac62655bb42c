#include "text/codepage_1251.h"

#include <iconv.h>

#include <cstdio>

namespace winplat::text {

namespace {

// Converts the single byte `byte` with `converter` (to UTF-32LE), or kNoCharacter.
char32_t ConvertByte(iconv_t converter, unsigned char byte) {
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char* inPointer = in;
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
            static_cast<std::size_t>(-1) ||
        sizeof out - outLeft != 4) {
        return kNoCharacter;
    }
    return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                 (static_cast<char32_t>(out[3]) << 24));
}

}  // namespace

std::array<char32_t, 256> UnicodeOf1251() {
    std::array<char32_t, 256> table{};
    iconv_t converter = iconv_open("UTF-32LE", "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        // Without the converter only the ASCII half, which every code page shares, is known.
        std::fputs("winplat: iconv cannot convert CP1251; only ASCII text is drawn\n", stderr);
        for (int byte = 0; byte < 256; ++byte) {
            table[byte] = byte < 0x80 ? static_cast<char32_t>(byte) : kNoCharacter;
        }
        return table;
    }
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = ConvertByte(converter, static_cast<unsigned char>(byte));
    }
    iconv_close(converter);
    return table;
}

}  // namespace winplat::text
