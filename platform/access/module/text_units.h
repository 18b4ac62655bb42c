// The units a screen reader reads a label's text by: characters, words, sentences and the line
// (a label shows one), each as the spans between its boundaries, in characters.
#pragma once

#include <string>
#include <vector>

namespace winplat::access {

enum class Boundary { Character, WordStart, WordEnd, SentenceStart, SentenceEnd, Line };

// Characters [start, end) of a text.
struct Span {
    int start = 0;
    int end = 0;
};

// The boundaries of `kind` in `text`, ascending, with 0 and the text's length among them. A word
// is a run of characters that are not blanks; a sentence ends after '.', '!', '?' or '…' that a
// blank or the end follows, and the next one starts at its first character that is not a blank.
std::vector<int> Boundaries(const std::u32string& text, Boundary kind);

// The span from the last of `boundaries` at or before `offset` to the next one after it (at the
// end of the text, the last span); the one before that, and the one after. `offset` is 0 to the
// length; an empty span where there is none.
Span SpanAt(const std::vector<int>& boundaries, int offset);
Span SpanBefore(const std::vector<int>& boundaries, int offset);
Span SpanAfter(const std::vector<int>& boundaries, int offset);

}  // namespace winplat::access
