/*
 * Decodes all 256 byte values in a single pass and copies each piece that came from exactly one
 * byte into the table.
 */
#include <string>
#include <vector>

#include "text/codepage_1251_table.h"
#include "text/iconv_decode.h"

namespace winplat::text {

bool ReadSystemTableOf1251(std::array<char32_t, 256>& table) {
    std::string bytes(256, '\0');
    for (int byte = 0; byte < 256; ++byte) {
        bytes[byte] = static_cast<char>(byte);
    }
    std::vector<Piece> pieces;
    if (!Decode(bytes, "CP1251", pieces)) {
        return false;
    }
    for (const Piece& piece : pieces) {
        // A piece of several bytes belongs to no single entry, so those entries keep the caller's
        // preset.
        if (piece.bytes.size() == 1) {
            table[static_cast<unsigned char>(piece.bytes[0])] = piece.character;
        }
    }
    return true;
}

}  // namespace winplat::text
