/*
 * Turns UTF-8 into code page 1251 bytes by arithmetic on the code point, and reports a test
 * failure for a character it has no byte for.
 */
#include "text_1251.h"

#include <gtest/gtest.h>

namespace text_test {

std::string To1251(std::u8string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = utf8[i];
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // A longer sequence, a stray continuation byte or a cut-off pair ends the conversion with
        // the bytes made so far.
        if ((lead & 0xE0) != 0xC0 || i + 1 >= utf8.size()) {
            ADD_FAILURE() << "test text has a character outside the Russian alphabet at " << i;
            return bytes;
        }
        const char32_t code = ((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
        i += 2;
        if (code >= 0x0410 && code <= 0x044F) {
            // The 64 letters keep their order: я, U+044F, gives 0xC0 + 0x3F = 0xFF.
            bytes.push_back(static_cast<char>(0xC0 + (code - 0x0410)));
        } else if (code == 0x0401) {
            bytes.push_back(static_cast<char>(0xA8));
        } else if (code == 0x0451) {
            bytes.push_back(static_cast<char>(0xB8));
        } else {
            ADD_FAILURE() << "test text has U+" << std::hex << static_cast<unsigned>(code);
        }
    }
    return bytes;
}

}  // namespace text_test
