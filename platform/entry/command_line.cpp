/*
 * Turns argv into one ANSI command line. Each argument is decoded into pieces, the pieces are
 * written as ANSI bytes or escapes, and the result is quoted if it needs to be. Escaping comes
 * before quoting, so the quotes added last are the only ones in the line.
 */
#include "entry/command_line.h"

#include <algorithm>
#include <vector>

#include "text/codepage_1251.h"
#include "text/iconv_decode.h"

namespace winplat::entry {

namespace {

// Whether every byte of the text that `pieces` come from was part of a character.
bool Whole(const std::vector<text::Piece>& pieces) {
    return std::none_of(pieces.begin(), pieces.end(), [](const text::Piece& piece) {
        return piece.character == text::kNoCharacter;
    });
}

// `text` as ANSI text; the ASCII characters in `escaped` go in escaped.
std::string ToAnsi(std::string_view text, const char* codeset, std::string_view escaped) {
    std::vector<text::Piece> pieces;
    text::Decode(text, "UTF-8", pieces);
    // One bad byte rejects the UTF-8 reading of the whole text, so a single argument does not mix
    // two encodings.
    if (!Whole(pieces)) {
        pieces.clear();
        text::Decode(text, codeset, pieces);
    }
    std::string ansi;
    for (const text::Piece& piece : pieces) {
        // The range check comes first because only ASCII survives the cast to char unchanged.
        if (piece.character < 0x80 &&
            escaped.find(static_cast<char>(piece.character)) != std::string_view::npos) {
            text::AppendEscape(piece.character, piece.bytes, ansi);
        } else {
            text::AppendAnsi(piece.character, piece.bytes, ansi);
        }
    }
    return ansi;
}

bool NeedsQuotes(std::string_view argument) {
    return argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
}

// Adds quotes without looking for inner ones, so the text has to come from ToAnsi with the double
// quote escaped.
std::string Quoted(const std::string& text) {
    return NeedsQuotes(text) ? "\"" + text + "\"" : text;
}

}  // namespace

std::string ArgumentToAnsi(std::string_view argument, const char* codeset) {
    return ToAnsi(argument, codeset, "\"");
}

std::string BuildCommandLine(int argc, const char* const* argv, const char* codeset) {
    // Without a program path the line starts with an empty pair of quotes, so the first argument
    // is not mistaken for the path.
    std::string line =
        Quoted(argc > 0 && argv[0] != nullptr ? ToAnsi(argv[0], codeset, "\"\t") : "");
    for (int i = 1; i < argc; ++i) {
        line += ' ';
        line += Quoted(ArgumentToAnsi(argv[i], codeset));
    }
    return line;
}

}  // namespace winplat::entry
