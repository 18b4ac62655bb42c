#include <gtest/gtest.h>

#include "text/codepage_1251.h"
#include "text_1251.h"

namespace winplat::text {
namespace {

TEST(Codepage1251, AsciiIsItself) {
    const auto unicode = UnicodeOf1251();
    for (int byte = 0; byte < 0x80; ++byte) {
        EXPECT_EQ(unicode[byte], static_cast<char32_t>(byte)) << "byte " << byte;
    }
}

TEST(Codepage1251, EveryUpperByteButOneIsDefined) {
    const auto unicode = UnicodeOf1251();
    for (int byte = 0x80; byte < 0x100; ++byte) {
        if (byte == 0x98) {
            EXPECT_EQ(unicode[byte], kNoCharacter);
        } else {
            EXPECT_NE(unicode[byte], kNoCharacter) << "byte 0x" << std::hex << byte;
        }
    }
}

TEST(Codepage1251, MapsTheLandmarks) {
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    const Case cases[] = {
        {0x80, 0x0402}, {0x81, 0x0403}, {0x88, 0x20AC}, {0x96, 0x2013}, {0x99, 0x2122},
        {0xA0, 0x00A0}, {0xA8, 0x0401}, {0xB8, 0x0451}, {0xB9, 0x2116}, {0xC0, 0x0410},
        {0xDF, 0x042F}, {0xE0, 0x0430}, {0xFF, 0x044F},
    };
    const auto unicode = UnicodeOf1251();
    for (const Case& c : cases) {
        EXPECT_EQ(unicode[c.byte], c.unicode) << "byte 0x" << std::hex << int{c.byte};
    }
}

TEST(Codepage1251, AlphabetRoundTrips) {
    const auto unicode = UnicodeOf1251();
    const std::string bytes = text_test::To1251(text_test::kAlphabet);
    std::u32string decoded;
    for (unsigned char byte : bytes) {
        decoded.push_back(unicode[byte]);
    }
    EXPECT_EQ(decoded, U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
}

}  // namespace
}  // namespace winplat::text
