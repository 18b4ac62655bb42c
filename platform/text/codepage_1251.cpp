/*
 * Converts between Unicode characters, file names in bytes and a CP1251 byte string that can also
 * carry what CP1251 cannot. A character with a byte of its own is normally stored as that byte;
 * the rest becomes escapes led by 0x98, which hold a character, the original file bytes, or both.
 * ReadUnit splits such a string into single bytes and escapes, and the reading functions loop over
 * it for the characters or the file bytes. The table behind it is built once, on first use.
 */
#include "text/codepage_1251.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "text/codepage_1251_table.h"
#include "text/utf8.h"

namespace winplat::text {

namespace {

// The byte that starts an escape.
constexpr unsigned char kEscape = 0x98;
constexpr std::size_t kMaxFileBytes = 8;
constexpr std::size_t kEscapeHead = 5;  // 0x98, three bytes of character, the count

std::array<char32_t, 256> BuildTable() {
    std::array<char32_t, 256> table;
    table.fill(kNoCharacter);
    if (!ReadSystemTableOf1251(table)) {
        // Without the converter only the ASCII half, which every code page shares, is known.
        std::fputs("winplat: the system cannot convert CP1251; only ASCII text is drawn\n", stderr);
        for (char32_t byte = 0; byte < 0x80; ++byte) {
            table[byte] = byte;
        }
    }
    // The escape's byte is no character, whatever a converter makes of it.
    table[kEscape] = kNoCharacter;
    return table;
}

const std::array<char32_t, 256>& Table() {
    static const auto* const table = new std::array<char32_t, 256>(BuildTable());
    return *table;
}

// Zero is left out because a zero code in an escape means that no character is known.
bool Showable(char32_t character) {
    return character != 0 && character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

bool IsUtf8Of(char32_t character, std::string_view bytes) {
    std::string utf8;
    AppendUtf8(character, utf8);
    return bytes == utf8;
}

// Every byte after the first has its top bit set, so no ASCII byte appears inside an escape. The
// character goes out as three groups of 7 bits: U+4E2D gives 1, 0x1C and 0x2D, so without file
// bytes the escape is 98 81 9C AD 80. Each file byte takes two, its top bit first: E4 becomes 81
// E4.
void AppendOneEscape(char32_t shown, std::string_view fileBytes, std::string& ansi) {
    const char32_t code = shown == kNoCharacter ? 0 : shown;
    ansi.push_back(static_cast<char>(kEscape));
    for (int shift = 14; shift >= 0; shift -= 7) {
        ansi.push_back(static_cast<char>(0x80 | ((code >> shift) & 0x7F)));
    }
    ansi.push_back(static_cast<char>(0x80 | fileBytes.size()));
    for (unsigned char byte : fileBytes) {
        ansi.push_back(static_cast<char>(0x80 | (byte >> 7)));
        ansi.push_back(static_cast<char>(0x80 | (byte & 0x7F)));
    }
}

// One byte or escape at the start of a text.
struct Unit {
    std::size_t length = 1;
    char32_t character = kNoCharacter;
    bool namesFile = false;
    std::string fileBytes;
};

// The well-formed escape at the start of `text` (which starts with 0x98), or false.
bool ReadEscape(std::string_view text, Unit& unit) {
    if (text.size() < kEscapeHead) {
        return false;
    }
    for (std::size_t at = 1; at < kEscapeHead; ++at) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            return false;
        }
    }
    const auto group = [&](std::size_t at) { return static_cast<unsigned char>(text[at]) & 0x7F; };
    const char32_t code = (group(1) << 14) | (group(2) << 7) | group(3);
    const std::size_t count = group(4);
    // Refuses a character that is not showable, a count above 8, an escape with neither character
    // nor bytes, and one cut short: a count of 2 needs 5 + 2 * 2 = 9 bytes.
    if ((code != 0 && !Showable(code)) || count > kMaxFileBytes || (count == 0 && code == 0) ||
        text.size() < kEscapeHead + 2 * count) {
        return false;
    }
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        const auto high = static_cast<unsigned char>(text[kEscapeHead + 2 * i]);
        const auto low = static_cast<unsigned char>(text[kEscapeHead + 2 * i + 1]);
        if (high < 0x80 || high > 0x81 || low < 0x80) {
            return false;
        }
        const unsigned value = ((high & 0x7F) << 7) | (low & 0x7F);
        if (value == 0) {
            return false;
        }
        bytes.push_back(static_cast<char>(value));
    }
    // A count of 0 means that the file bytes are the character's own UTF-8, the short form that
    // AppendEscape prefers.
    if (count == 0) {
        AppendUtf8(code, bytes);
    }
    unit.length = kEscapeHead + 2 * count;
    unit.character = code == 0 ? kNoCharacter : code;
    unit.namesFile = true;
    unit.fileBytes = std::move(bytes);
    return true;
}

// Needs a non-empty text. A malformed escape falls through to the table, where 0x98 has no
// character, so only that byte is consumed and the following ones are read on their own.
Unit ReadUnit(std::string_view text) {
    Unit unit;
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte == kEscape && ReadEscape(text, unit)) {
        return unit;
    }
    unit.character = Table()[byte];
    unit.namesFile = unit.character != kNoCharacter;
    if (unit.namesFile) {
        AppendUtf8(unit.character, unit.fileBytes);
    }
    return unit;
}

}  // namespace

const std::array<char32_t, 256>& UnicodeOf1251() {
    return Table();
}

int ByteOf1251(char32_t character) {
    // The bytes by character, sorted: made without the heap, so that looking a character up never
    // needs memory.
    using ByCharacter = std::array<std::pair<char32_t, int>, 256>;
    static const ByCharacter bytes = [] {
        ByCharacter sorted;
        for (int byte = 0; byte < 256; ++byte) {
            // Byte 0 is filed under kNoCharacter, so that looking up U+0000 does not yield it.
            sorted[byte] = {byte == 0 ? kNoCharacter : Table()[byte], byte};
        }
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    // Bytes are never below 0, so pairing with 0 lands on the lowest byte of the character.
    const auto found = std::lower_bound(bytes.begin(), bytes.end(), std::pair{character, 0});
    return found != bytes.end() && found->first == character && character != kNoCharacter
               ? found->second
               : -1;
}

// The single byte serves only when reading it back yields the same file bytes. With the full
// table, U+0410 with D0 90 becomes C0; with other file bytes it needs an escape.
void AppendAnsi(char32_t character, std::string_view fileBytes, std::string& ansi) {
    const int byte = ByteOf1251(character);
    if (byte >= 0 && IsUtf8Of(character, fileBytes)) {
        ansi.push_back(static_cast<char>(byte));
    } else {
        AppendEscape(character, fileBytes, ansi);
    }
}

// Bytes without a showable character, or more than 8 of them, go one by one into escapes that
// carry no character: a lone FF becomes 98 80 80 80 81 81 FF.
void AppendEscape(char32_t character, std::string_view fileBytes, std::string& ansi) {
    if (Showable(character) && IsUtf8Of(character, fileBytes)) {
        AppendOneEscape(character, {}, ansi);
    } else if (Showable(character) && fileBytes.size() <= kMaxFileBytes) {
        AppendOneEscape(character, fileBytes, ansi);
    } else {
        for (std::size_t at = 0; at < fileBytes.size(); ++at) {
            AppendOneEscape(kNoCharacter, fileBytes.substr(at, 1), ansi);
        }
    }
}

char32_t TakeCharacterOfAnsi(std::string_view& ansi) {
    // A unit's file bytes are at most 8 and fit in the string itself.
    const Unit unit = ReadUnit(ansi);
    ansi.remove_prefix(unit.length);
    return unit.character;
}

// Units without a character stay in as kNoCharacter, one entry per unit.
std::u32string CharactersOfAnsi(std::string_view ansi) {
    std::u32string characters;
    while (!ansi.empty()) {
        characters.push_back(TakeCharacterOfAnsi(ansi));
    }
    return characters;
}

bool InCodePage(std::u32string_view characters) {
    for (char32_t character : characters) {
        if (character != kNoCharacter && ByteOf1251(character) < 0) {
            return false;
        }
    }
    return true;
}

// Drops units without a character, so the result can differ from the file name; FileNameOfAnsi
// keeps the file bytes.
std::string Utf8OfAnsi(std::string_view ansi) {
    std::string utf8;
    for (char32_t character : CharactersOfAnsi(ansi)) {
        if (character != kNoCharacter) {
            AppendUtf8(character, utf8);
        }
    }
    return utf8;
}

// On false, name holds the bytes of the units before the one that names nothing; an empty text
// gives true and an empty name.
bool FileNameOfAnsi(std::string_view ansi, std::string& name) {
    name.clear();
    while (!ansi.empty()) {
        const Unit unit = ReadUnit(ansi);
        if (!unit.namesFile) {
            return false;
        }
        name += unit.fileBytes;
        ansi.remove_prefix(unit.length);
    }
    return true;
}

}  // namespace winplat::text
