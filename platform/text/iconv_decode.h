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

// Appends to `pieces` the text `text` read in `codeset`: a piece for each character, and one for
// each byte that is no character there (or that begins one that iconv would turn into several at
// once); after a byte that is none, reading starts afresh at the next. False when iconv cannot
// convert from `codeset`: then only the ASCII that every encoding shares is read, and every other
// byte is a piece of its own.
bool Decode(std::string_view text, const char* codeset, std::vector<Piece>& pieces);

}  // namespace winplat::text
