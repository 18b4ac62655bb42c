#include "entry/command_line.h"

#include <iconv.h>

#include <vector>

#include "text/codepage_1251.h"

namespace winplat::entry {

namespace {

// One character of a text with the bytes it came from; kNoCharacter for a byte that is none.
struct Piece {
    char32_t character;
    std::string_view bytes;
};

// `text` read in `codeset`: a piece for each character, and one for each byte that is no
// character there (or that begins one that iconv would turn into several at once). `whole` tells
// whether every byte was part of a character.
std::vector<Piece> Decode(std::string_view text, const char* codeset, bool& whole) {
    std::vector<Piece> pieces;
    whole = true;
    const auto keepBytes = [&](std::size_t from, std::size_t to) {
        for (; from < to; ++from) {
            pieces.push_back({text::kNoCharacter, text.substr(from, 1)});
            whole = false;
        }
    };
    iconv_t converter = iconv_open("UTF-32LE", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        // An encoding iconv does not know: only the ASCII that every encoding shares is read.
        for (std::size_t at = 0; at < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x80) {
                pieces.push_back({byte, text.substr(at, 1)});
            } else {
                keepBytes(at, at + 1);
            }
        }
        return pieces;
    }
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t start = 0;  // where the bytes of the next character begin
    while (inLeft > 0) {
        // Room for one character, so that each comes with the bytes it was read from.
        unsigned char out[4];
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        const std::size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        const auto at = static_cast<std::size_t>(in - text.data());
        if (outLeft == 0) {
            const char32_t character =
                out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
            pieces.push_back({character, text.substr(start, at - start)});
            start = at;
        } else if (result == static_cast<std::size_t>(-1)) {
            keepBytes(start, at + 1);
            ++in;
            --inLeft;
            start = at + 1;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Bytes that only changed the converter's state and led to no character.
    keepBytes(start, text.size());
    iconv_close(converter);
    return pieces;
}

// `text` as ANSI text; the ASCII characters in `escaped` go in escaped.
std::string ToAnsi(std::string_view text, const char* codeset, std::string_view escaped) {
    bool whole = false;
    std::vector<Piece> pieces = Decode(text, "UTF-8", whole);
    if (!whole) {
        pieces = Decode(text, codeset, whole);
    }
    std::string ansi;
    for (const Piece& piece : pieces) {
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

std::string Quoted(const std::string& text) {
    return NeedsQuotes(text) ? "\"" + text + "\"" : text;
}

}  // namespace

std::string ArgumentToAnsi(std::string_view argument, const char* codeset) {
    return ToAnsi(argument, codeset, "\"");
}

std::string BuildCommandLine(int argc, const char* const* argv, const char* codeset) {
    std::string line =
        Quoted(argc > 0 && argv[0] != nullptr ? ToAnsi(argv[0], codeset, "\"\t") : "");
    for (int i = 1; i < argc; ++i) {
        line += ' ';
        line += Quoted(ArgumentToAnsi(argv[i], codeset));
    }
    return line;
}

}  // namespace winplat::entry
