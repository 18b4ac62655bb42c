// UTF-8, the form in which Linux file names and the texts shown outside the layer hold characters,
// and in which the layer's escape carries a Windows file name's bytes (text/codepage_1251.h). A
// surrogate, which UTF-8 proper leaves out, is written and read as the three bytes its code would
// take: an unpaired one in a Windows name (which NTFS allows) comes back as it was given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace winplat::text {

// Appends the UTF-8 form of `character`.
inline void AppendUtf8(char32_t character, std::string& out) {
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
        return;
    }
    int trailing = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(kLead[trailing] | (character >> (6 * trailing))));
    while (trailing-- > 0) {
        out.push_back(static_cast<char>(0x80 | ((character >> (6 * trailing)) & 0x3F)));
    }
}

// The first character of `bytes` (not empty) and its length; false when they do not start with one
// in its shortest form.
inline bool ReadUtf8(std::string_view bytes, char32_t& character, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        character = lead;
        length = 1;
        return true;
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const std::size_t trailing = lead >= 0xC0 && lead < 0xE0   ? 1
                                 : lead >= 0xE0 && lead < 0xF0 ? 2
                                 : lead >= 0xF0 && lead < 0xF8 ? 3
                                                               : 0;
    if (trailing == 0 || bytes.size() <= trailing) {
        return false;
    }
    character = lead & (0x3F >> trailing);
    for (std::size_t at = 1; at <= trailing; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if ((byte & 0xC0) != 0x80) {
            return false;
        }
        character = (character << 6) | (byte & 0x3F);
    }
    length = trailing + 1;
    return character >= kSmallest[trailing] && character <= 0x10FFFF;
}

}  // namespace winplat::text
