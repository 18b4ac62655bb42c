/*
 * Escapes a text byte by byte into a new string: the characters with a short escape first, then
 * the other controls in hex.
 */
#include "core/printable.h"

namespace winplat {

std::string Printable(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string printable;
    for (const char c : text) {
        // Unsigned, since char may be signed: 0xE9 would then be -23, pass for a control below
        // 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                printable += "\\n";
                break;
            case '\t':
                printable += "\\t";
                break;
            case '\r':
                printable += "\\r";
                break;
            case '\\':
                printable += "\\\\";
                break;
            case '"':
                printable += "\\\"";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    printable += "\\x";
                    // Both digits are written, high half first: 0x07 gives \x07.
                    printable += kDigits[byte >> 4];
                    printable += kDigits[byte & 0xF];
                } else {
                    printable += c;
                }
        }
    }
    return printable;
}

}  // namespace winplat
