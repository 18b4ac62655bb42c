#include "text/iconv_decode.h"

#include <iconv.h>

#include "text/codepage_1251.h"

namespace winplat::text {

bool Decode(std::string_view text, const char* codeset, std::vector<Piece>& pieces) {
    const auto keepBytes = [&](std::size_t from, std::size_t to) {
        for (; from < to; ++from) {
            pieces.push_back({kNoCharacter, text.substr(from, 1)});
        }
    };
    iconv_t converter = iconv_open("UTF-32LE", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80) {
                pieces.push_back({byte, text.substr(at, 1)});
            } else {
                keepBytes(at, at + 1);
            }
        }
        return false;
    }
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t start = 0;  // where the bytes of the next character begin
    while (inLeft > 0) {
        // Room for one character, so that each comes with the bytes it was read from.
        unsigned char out[4];
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        const std::size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        const auto at = static_cast<std::size_t>(in - text.data());
        if (outLeft == 0) {
            const char32_t character =
                out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
            pieces.push_back({character, text.substr(start, at - start)});
            start = at;
        } else if (result == static_cast<std::size_t>(-1)) {
            keepBytes(start, at + 1);
            ++in;
            --inLeft;
            start = at + 1;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Bytes that only changed the converter's state and led to no character.
    keepBytes(start, text.size());
    iconv_close(converter);
    return true;
}

}  // namespace winplat::text
