/*
 * Converts between UTF-16 and the layer's ANSI text one code point at a time, leaving the code
 * page and its escapes to the text codec. Both decoding functions end in AppendUtf16, but a name
 * must decode completely, while a text for drawing gets a substitute character.
 */
#include "entry/windows_text.h"

#include "text/codepage_1251.h"
#include "text/utf8.h"

namespace winplat::entry {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf16(char32_t character, std::u16string& out) {
    if (character < 0x10000) {
        out.push_back(static_cast<char16_t>(character));
    } else {
        // The 20 bits left are split in halves: U+1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        character -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (character >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (character & 0x3FF)));
    }
}

}  // namespace

std::string AnsiOfWide(std::u16string_view wide) {
    std::string ansi;
    for (std::size_t at = 0; at < wide.size(); ++at) {
        char32_t character = wide[at];
        // A high surrogate at the end, or before anything but a low one, goes on alone as its own
        // code.
        if (IsHighSurrogate(character) && at + 1 < wide.size() && IsLowSurrogate(wide[at + 1])) {
            character = 0x10000 + ((character - 0xD800) << 10) + (wide[++at] - 0xDC00);
        }
        std::string bytes;
        text::AppendUtf8(character, bytes);
        text::AppendAnsi(character, bytes, ansi);
    }
    return ansi;
}

bool WideNameOfAnsi(std::string_view ansi, std::u16string& name) {
    std::string bytes;
    if (!text::FileNameOfAnsi(ansi, bytes)) {
        return false;
    }
    // A failure above leaves `name` untouched, one in the loop leaves it partly filled: use it
    // only on true.
    name.clear();
    std::string_view rest = bytes;
    while (!rest.empty()) {
        char32_t character = 0;
        std::size_t length = 0;
        if (!text::ReadUtf8(rest, character, length)) {
            return false;
        }
        AppendUtf16(character, name);
        rest.remove_prefix(length);
    }
    return true;
}

std::u16string WideTextOfAnsi(std::string_view ansi) {
    std::u16string wide;
    for (char32_t character : text::CharactersOfAnsi(ansi)) {
        AppendUtf16(character == text::kNoCharacter ? kReplacement : character, wide);
    }
    return wide;
}

}  // namespace winplat::entry
