// Text in a code set that iconv knows, read character by character with the bytes each came from.
#pragma once

#include <string_view>
#include <vector>

namespace winplat::text {

// One character of a text with the bytes it came from; kNoCharacter (text/codepage_1251.h) for a
// byte that is none.
struct Piece {
    char32_t character;
    std::string_view bytes;
};

// Appends to `pieces` the text `text` read in `codeset`, every byte in exactly one piece and in
// order: a piece for each character with the bytes it came from, and one for each byte that is no
// character there; after a byte that is none, reading starts afresh at the next. Where iconv gives
// several characters for fewer bytes (a byte that stands for a letter and its marks), the bytes
// are shared out one to a character and the characters left without one are not kept; a
// character that iconv holds back until it has read the next byte, or until the text ends, is kept
// with the byte it came from. Reading ends whatever iconv does: a converter that goes on handing
// out characters without reading a byte starts afresh, then loses the byte it is stuck at. False
// when iconv cannot convert from `codeset`: then only the ASCII that every encoding shares is
// read, and every other byte is a piece of its own.
bool Decode(std::string_view text, const char* codeset, std::vector<Piece>& pieces);

}  // namespace winplat::text
