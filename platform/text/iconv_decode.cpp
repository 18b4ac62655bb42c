#include "text/iconv_decode.h"

#include <iconv.h>

#include <algorithm>
#include <memory>
#include <string>

#include "text/codepage_1251.h"

namespace winplat::text {

namespace {

// The most calls in a row in which a converter hands out a character without reading a byte, for
// the characters it still has of the bytes read: glibc's TSCII has three more after the first of
// the four that one byte gives.
constexpr std::size_t kMostCharactersUnread = 8;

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

// Gives back the bytes that a converter read ahead. A converter that reads the byte after a
// character before it hands the character out (to see whether a mark follows) credits that byte to
// the run before, and the character it holds comes with no byte of its own, in a run with more
// characters than bytes. Such a run takes the bytes it lacks from the nearest runs before it with
// more bytes than characters, through the full runs between, each of which passes one byte on. A
// run without characters (bytes that are none), and one whose lack no run before can make up,
// ends what later runs can take from.
void ReturnBytesReadAhead(std::vector<Run>& runs) {
    struct Spare {
        std::size_t run;
        std::size_t bytes;
    };
    std::vector<Spare> spares;  // the nearest last
    // passed[i] - passed[i - 1]: how many bytes more leave run i at its end than enter it at its
    // beginning, to the runs after it.
    std::vector<std::ptrdiff_t> passed(runs.size(), 0);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::size_t characters = runs[i].characters.size();
        const std::size_t length = runs[i].end - runs[i].begin;
        std::size_t lacking = characters > length ? characters - length : 0;
        while (lacking > 0 && !spares.empty()) {
            Spare& spare = spares.back();
            const std::size_t taken = std::min(lacking, spare.bytes);
            passed[spare.run] += static_cast<std::ptrdiff_t>(taken);
            passed[i] -= static_cast<std::ptrdiff_t>(taken);
            lacking -= taken;
            spare.bytes -= taken;
            if (spare.bytes == 0) {
                spares.pop_back();
            }
        }
        if (characters == 0 || lacking > 0) {
            spares.clear();
        } else if (length > characters) {
            spares.push_back({i, length - characters});
        }
    }
    std::ptrdiff_t moved = 0;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        moved += passed[i];
        runs[i].end -= moved;
        runs[i + 1].begin -= moved;
    }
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
    const iconv_t converter = iconv_open("UTF-32LE", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            pieces.push_back({byte < 0x80 ? byte : kNoCharacter, text.substr(at, 1)});
        }
        return false;
    }
    // Closed however decoding ends, std::bad_alloc included.
    const std::unique_ptr<void, int (*)(iconv_t)> closing(converter, iconv_close);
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
    // The calls since iconv last read a byte, the last character it handed out, and whether it has
    // started afresh since it last read a byte.
    std::size_t unread = 0;
    char32_t last = kNoCharacter;
    bool afresh = false;
    while (inLeft > 0) {
        // Room for one character, so that each comes with the bytes read until it came.
        unsigned char out[4];
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        const char* before = in;
        const std::size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        const auto at = static_cast<std::size_t>(in - text.data());
        const bool read = in != before;
        unread = read ? 0 : unread + 1;
        afresh = afresh && !read;
        const bool repeated = unread > 1 && outLeft == 0 && CharacterOf(out) == last;
        if (outLeft == 0 && !repeated && unread <= kMostCharactersUnread) {
            last = CharacterOf(out);
            give(at, std::u32string(1, last));
        } else if (outLeft == 0 && !afresh) {
            // A converter that, without reading on, hands out the same character twice in a row,
            // or more than any converter gives for the bytes read, never gets past them: glibc's
            // JIS X 0213 ones, given room for one character at a time, hand out the mark of a
            // kana with a mark again and again. It starts afresh where it is.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            afresh = true;
        } else if (result == static_cast<std::size_t>(-1) || !read) {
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
    ReturnBytesReadAhead(runs);
    for (const Run& run : runs) {
        AppendPieces(text, run, pieces);
    }
    return true;
}

}  // namespace winplat::text
