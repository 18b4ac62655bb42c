/*
 * Checks the 1251 table and the ANSI text built on it, which has to carry any file name bytes
 * through a one-byte code page without loss. A character whose UTF-8 bytes are the name's own and
 * which has a 1251 byte passes as that byte; the rest becomes an escape led by 0x98, the byte the
 * page leaves unassigned. The text is then read in two ways: CharactersOfAnsi gives what is shown,
 * FileNameOfAnsi gives the original bytes. Many expected texts are spelled out byte by byte, so
 * the tests fix the escape's format as well as the round trip.
 */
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
    // The capitals А to Я run from 0xC0 to 0xDF and the small letters from 0xE0 to 0xFF, so both
    // ends of each run are here. Ё and ё lie outside the runs, at 0xA8 and 0xB8.
    const Case cases[] = {
        {0x80, 0x0402}, {0x81, 0x0403}, {0x88, 0x20AC}, {0x96, 0x2013}, {0x99, 0x2122},
        {0xA0, 0x00A0}, {0xA8, 0x0401}, {0xB8, 0x0451}, {0xB9, 0x2116}, {0xC0, 0x0410},
        {0xDF, 0x042F}, {0xE0, 0x0430}, {0xFF, 0x044F},
    };
    const auto unicode = UnicodeOf1251();
    for (const Case& c : cases) {
        // The conversion to int makes the stream print a number; an unsigned char would be printed
        // as a character.
        EXPECT_EQ(unicode[c.byte], c.unicode) << "byte 0x" << std::hex << int{c.byte};
    }
}

TEST(Codepage1251, AlphabetRoundTrips) {
    const auto unicode = UnicodeOf1251();
    const std::string bytes = text_test::To1251(text_test::kAlphabet);
    std::u32string decoded;
    // The loop variable is unsigned because a plain char may be negative from 0x80 up and would
    // index before the table.
    for (unsigned char byte : bytes) {
        decoded.push_back(unicode[byte]);
    }
    EXPECT_EQ(decoded, U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
}

// What a file name holds, and the character it shows, put into ANSI text and read back.
struct EscapeCase {
    const char* what;
    char32_t character;
    std::string fileBytes;
    std::string ansi;           // as written; empty: not checked beyond the round trip
    std::u32string characters;  // as read back
};

TEST(Codepage1251, EverythingThatIsNot1251RoundTripsThroughAnEscape) {
    constexpr char32_t kNone = kNoCharacter;
    // After 0x98 come three bytes with the character in groups of seven bits, each with its top
    // bit set, then a count of file bytes and two such groups per byte. 0x65E5 splits into 1, 0x4B
    // and 0x65, written 81 CB E5. A count of 0, written 80, means the bytes are the character's
    // own UTF-8. A character field of 0 shows nothing: byte 0xFF gives 80 80 80, count 81, then 81
    // FF. An escape holds at most eight bytes, so nine become nine escapes.
    const EscapeCase cases[] = {
        {"a 1251 letter", U'ж', "\xD0\xB6", "\xE6", U"ж"},
        {"a character with no 1251 byte", 0x65E5, "\xE6\x97\xA5", "\x98\x81\xCB\xE5\x80", {0x65E5}},
        {"a byte that is no character", kNone, "\xFF", "\x98\x80\x80\x80\x81\x81\xFF", {kNone}},
        {"a 1251 letter from other bytes", U'ф', "\xC6", "\x98\x80\x88\xC4\x81\x81\xC6", U"ф"},
        {"the highest character", 0x10FFFF, "\xF4\x8F\xBF\xBF", "\x98\xC3\xFF\xFF\x80", {0x10FFFF}},
        {"eight bytes of one character", U'x', "12345678", "", U"x"},
        {"nine bytes: one escape each", U'x', "123456789", "", std::u32string(9, kNone)},
        {"a surrogate shows nothing", 0xD800, "\xED\xA0\x80", "", {kNone, kNone, kNone}},
        {"the byte that starts an escape", kNone, "\x98", "\x98\x80\x80\x80\x81\x81\x98", {kNone}},
    };
    for (const EscapeCase& c : cases) {
        std::string ansi;
        AppendAnsi(c.character, c.fileBytes, ansi);
        if (!c.ansi.empty()) {
            EXPECT_EQ(ansi, c.ansi) << c.what;
        }
        // The explicit length keeps the zero byte in the searched set, which a plain literal would
        // lose. The bytes of an escape are all 0x80 or above, so none of these four can appear in
        // one.
        EXPECT_EQ(ansi.find_first_of(std::string(" \t\"\0", 4)), std::string::npos) << c.what;
        EXPECT_EQ(CharactersOfAnsi(ansi), c.characters) << c.what;
        std::string name;
        EXPECT_TRUE(FileNameOfAnsi(ansi, name)) << c.what;
        EXPECT_EQ(name, c.fileBytes) << c.what;
    }
}

TEST(Codepage1251, AnEscapeOfAnAsciiCharacterStaysAnEscape) {
    std::string ansi;
    // AppendEscape is called directly to get an escape for a plain ASCII character: the quote,
    // 0x22, becomes 80 80 A2, and the count 80 says its bytes are its own UTF-8.
    AppendEscape(U'"', "\"", ansi);
    EXPECT_EQ(ansi, "\x98\x80\x80\xA2\x80");
    EXPECT_EQ(CharactersOfAnsi(ansi), U"\"");
}

// A 0x98 that starts no well-formed escape is the byte that the code page leaves unassigned: it
// shows nothing and names no file, and what follows it is text of its own.
TEST(Codepage1251, AMalformedEscapeIsTheUnassignedByte) {
    constexpr char32_t kNone = kNoCharacter;
    // Each case breaks one rule of the format. C4 80 80 decodes to 0x110000, one past the last
    // character, and 83 B0 80 to the surrogate 0xD800; the byte groups 81 80 80 and 81 82 80 give
    // one byte of value 0 and one of 256.
    const struct {
        const char* what;
        std::string ansi;
        std::u32string characters;
    } cases[] = {
        {"alone", "\x98", {kNone}},
        {"cut short", "\x98\x81\xCB\xE5", {kNone, U'Ѓ', U'Л', U'е'}},
        {"cut in its bytes", "\x98\x80\x80\x80\x81\x81", {kNone, U'Ђ', U'Ђ', U'Ђ', U'Ѓ', U'Ѓ'}},
        {"a byte below 0x80 inside", "\x98\x80\x80\x41\x80", {kNone, U'Ђ', U'Ђ', U'A', U'Ђ'}},
        {"above U+10FFFF", "\x98\xC4\x80\x80\x80", {kNone, U'Д', U'Ђ', U'Ђ', U'Ђ'}},
        {"a surrogate", "\x98\x83\xB0\x80\x80", {kNone, U'ѓ', U'°', U'Ђ', U'Ђ'}},
        {"nine bytes", "\x98\x80\x80\x80\x89" + std::string(18, '\x81'), {}},
        {"no character, no bytes", "\x98\x80\x80\x80\x80", {kNone, U'Ђ', U'Ђ', U'Ђ', U'Ђ'}},
        {"a byte of 0",
         "\x98\x80\x80\x80\x81\x80\x80",
         {kNone, U'Ђ', U'Ђ', U'Ђ', U'Ѓ', U'Ђ', U'Ђ'}},
        {"a byte above 0xFF",
         "\x98\x80\x80\x80\x81\x82\x80",
         {kNone, U'Ђ', U'Ђ', U'Ђ', U'Ѓ', U'‚', U'Ђ'}},
    };
    for (const auto& c : cases) {
        std::u32string characters = CharactersOfAnsi(c.ansi);
        ASSERT_FALSE(characters.empty()) << c.what;
        EXPECT_EQ(characters[0], kNone) << c.what;
        // Just the 0x98 is consumed when an escape fails, and the bytes after it are decoded one
        // by one, so no byte is swallowed.
        EXPECT_EQ(characters.size(), c.ansi.size()) << c.what << ": one character for each byte";
        if (!c.characters.empty()) {
            EXPECT_EQ(characters, c.characters) << c.what;
        }
        std::string name;
        EXPECT_FALSE(FileNameOfAnsi(c.ansi, name)) << c.what;
    }
}

TEST(Codepage1251, FileNamesOf1251TextAreUtf8) {
    std::string name;
    // The digit 1 is written as \x31 because a hex escape takes in every hex digit that follows,
    // so a plain 1 would become part of \xB9.
    ASSERT_TRUE(FileNameOfAnsi("\xF4\xE0\xE9\xEB \xB9\x31.txt", name));
    EXPECT_EQ(name, "файл №1.txt");
    EXPECT_EQ(ByteOf1251(U'№'), 0xB9);
    // A character without a 1251 byte is reported as -1, outside the range of byte values.
    EXPECT_EQ(ByteOf1251(U'ő'), -1);
}

TEST(Codepage1251, TextShownOutsideTheLayerIsItsCharactersInUtf8) {
    // Cyrillic, an escaped character, a byte that shows none, the unassigned byte alone.
    EXPECT_EQ(Utf8OfAnsi("\xCF\x98\x80\x82\xD1\x80\x98\x80\x80\x80\x81\x81\xFF!\x98"), "Пő!");
}

}  // namespace
}  // namespace winplat::text
