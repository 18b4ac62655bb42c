#include "text/iconv_decode.h"

#include <iconv.h>

#include <algorithm>
#include <string>

#include "text/codepage_1251.h"

namespace winplat::text {

namespace {

// Bytes [begin, end) of a text and the characters that iconv gave for them, in order. A converter
// may give a character only once it has read the byte after it (to see whether the two combine),
// or several characters for one byte: the characters of a run come from its bytes together, not
// one by one.
struct Run {
    std::size_t begin;
    std::size_t end;
    std::u32string characters;
};

char32_t CharacterOf(const unsigned char* utf32) {
    return utf32[0] | (utf32[1] << 8) | (utf32[2] << 16) | (static_cast<char32_t>(utf32[3]) << 24);
}

// The characters that `converter` still holds back, as it hands them out at the end of a text;
// it starts afresh after them.
std::u32string HeldCharacters(iconv_t converter) {
    // Room for all of them at once: a converter that flushes into a smaller buffer may hand out
    // the same character again and again (glibc's TSCII does).
    unsigned char out[4 * 16];
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, &outPointer, &outLeft);
    std::u32string held;
    for (const unsigned char* at = out; at < reinterpret_cast<unsigned char*>(outPointer);
         at += 4) {
        held.push_back(CharacterOf(at));
    }
    return held;
}

// The pieces of `run`: one for each of its characters while it has bytes for them, the last one
// with the rest of its bytes; a character more than the run has bytes is not shown. A run without
// characters gives a piece for each byte.
void AppendPieces(std::string_view text, const Run& run, std::vector<Piece>& pieces) {
    const std::size_t length = run.end - run.begin;
    if (run.characters.empty()) {
        for (std::size_t at = run.begin; at < run.end; ++at) {
            pieces.push_back({kNoCharacter, text.substr(at, 1)});
        }
        return;
    }
    const std::size_t shown = std::min(run.characters.size(), length);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t bytes = i + 1 < shown ? 1 : length - i;
        pieces.push_back({run.characters[i], text.substr(run.begin + i, bytes)});
    }
}

}  // namespace

bool Decode(std::string_view text, const char* codeset, std::vector<Piece>& pieces) {
    iconv_t converter = iconv_open("UTF-32LE", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            pieces.push_back({byte < 0x80 ? byte : kNoCharacter, text.substr(at, 1)});
        }
        return false;
    }
    std::vector<Run> runs;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t start = 0;  // the first byte that no run holds yet
    // Hands `characters`, which came once the bytes up to `end` were read, to the run of the bytes
    // since the last run; with no byte since then, to the last run.
    const auto give = [&](std::size_t end, const std::u32string& characters) {
        if (end > start || runs.empty()) {
            runs.push_back({start, end, {}});
            start = end;
        }
        runs.back().characters += characters;
    };
    while (inLeft > 0) {
        // Room for one character, so that each comes with the bytes read until it came.
        unsigned char out[4];
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        const std::size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        const auto at = static_cast<std::size_t>(in - text.data());
        if (outLeft == 0) {
            give(at, std::u32string(1, CharacterOf(out)));
        } else if (result == static_cast<std::size_t>(-1)) {
            // A byte that is no character: what came before it ends there with the characters
            // held back for it, and the byte is a run of its own.
            give(at, HeldCharacters(converter));
            runs.push_back({at, at + 1, {}});
            start = at + 1;
            ++in;
            --inLeft;
        }
    }
    give(text.size(), HeldCharacters(converter));
    iconv_close(converter);
    for (const Run& run : runs) {
        AppendPieces(text, run, pieces);
    }
    return true;
}

}  // namespace winplat::text
