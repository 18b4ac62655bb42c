/*
 * Cuts a text into spans and finds the one at, before or after an offset. Boundaries builds an
 * ascending list in one pass; the three Span functions search it for the offset's span and step by
 * -1, 0 or 1. They need a list that is not empty, which Boundaries ensures by starting it with 0.
 */
#include "access/module/text_units.h"

#include <glib.h>

#include <algorithm>

namespace winplat::access {

namespace {

bool Blank(char32_t character) {
    return g_unichar_isspace(character);
}

// The dot in "3.5" ends nothing, and in "Hi?!" only the last mark does.
bool EndsSentence(const std::u32string& text, std::size_t at) {
    const char32_t c = text[at];
    return (c == U'.' || c == U'!' || c == U'?' || c == U'\u2026') &&
           (at + 1 == text.size() || Blank(text[at + 1]));
}

// The index in `boundaries` of the span that holds `offset`.
std::ptrdiff_t IndexAt(const std::vector<int>& boundaries, int offset) {
    // With {0, 4, 9}, offset 4 gives index 1, the span [4, 9); offset 9 gives 2, lowered to 1
    // below. An empty text's {0} gives -1, which SpanOf turns into {0, 0}.
    auto after = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
    std::ptrdiff_t index = (after - boundaries.begin()) - 1;
    // At the end of the text: the last span.
    return std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(boundaries.size()) - 2);
}

Span SpanOf(const std::vector<int>& boundaries, std::ptrdiff_t index) {
    if (index < 0 || index + 1 >= static_cast<std::ptrdiff_t>(boundaries.size())) {
        const int edge = index < 0 ? boundaries.front() : boundaries.back();
        return {edge, edge};
    }
    return {boundaries[index], boundaries[index + 1]};
}

}  // namespace

std::vector<int> Boundaries(const std::u32string& text, Boundary kind) {
    const int length = static_cast<int>(text.size());
    std::vector<int> found{0};
    for (int at = 1; at < length; ++at) {
        const bool blankBefore = Blank(text[at - 1]);
        const bool blank = Blank(text[at]);
        bool boundary = false;
        switch (kind) {
            case Boundary::Character:
                boundary = true;
                break;
            // For "ab cd" the starts are {0, 3, 5} and the ends {0, 2, 5}.
            case Boundary::WordStart:
                boundary = blankBefore && !blank;
                break;
            case Boundary::WordEnd:
                boundary = !blankBefore && blank;
                break;
            case Boundary::SentenceStart: {
                // The first character that is not a blank after a sentence's end.
                int end = at - 1;
                // Steps back over a run of blanks: in "Hi.  Yo", from 4 to the dot at 2, which
                // makes 5 a start.
                while (end > 0 && Blank(text[end])) {
                    --end;
                }
                boundary = !blank && blankBefore && EndsSentence(text, end);
                break;
            }
            case Boundary::SentenceEnd:
                boundary = EndsSentence(text, at - 1);
                break;
            // No inner boundary, so the whole text is one span.
            case Boundary::Line:
                break;
        }
        if (boundary) {
            found.push_back(at);
        }
    }
    if (length > 0) {
        found.push_back(length);
    }
    return found;
}

Span SpanAt(const std::vector<int>& boundaries, int offset) {
    return SpanOf(boundaries, IndexAt(boundaries, offset));
}

Span SpanBefore(const std::vector<int>& boundaries, int offset) {
    return SpanOf(boundaries, IndexAt(boundaries, offset) - 1);
}

Span SpanAfter(const std::vector<int>& boundaries, int offset) {
    return SpanOf(boundaries, IndexAt(boundaries, offset) + 1);
}

}  // namespace winplat::access
