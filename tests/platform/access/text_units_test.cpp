// The units of a label's text: the spans around an offset for each kind of boundary.
#include "access/module/text_units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using winplat::access::Boundaries;
using winplat::access::Boundary;
using winplat::access::Span;
using winplat::access::SpanAfter;
using winplat::access::SpanAt;
using winplat::access::SpanBefore;

// One text cut at one kind of boundary, with the spans expected around an offset. Offsets count
// UTF-32 characters, and a span's end lies one past its last: the first case has 5 + 2 + 9 = 16
// characters, cut at 0, 7 and 16, so offset 2 lies in {0, 7}.
struct UnitCase {
    const char* name;
    std::u32string text;
    Boundary kind;
    int offset;
    // Where no span comes before or after, the expected one is empty and sits at that end of the
    // text, as {0, 0} or {16, 16}.
    Span before, at, after;
};

const UnitCase kCases[] = {
    {"a word and the blank after it",
     U"Файлы  ИДЕНТИЧНЫ",
     Boundary::WordStart,
     2,
     {0, 0},
     {0, 7},
     {7, 16}},
    {"a word and the blank before it",
     U"Файлы  ИДЕНТИЧНЫ",
     Boundary::WordEnd,
     9,
     {0, 5},
     {5, 16},
     {16, 16}},
    {"a sentence, its blanks going with it",
     U"Done. Files same! End",
     Boundary::SentenceStart,
     8,
     {0, 6},
     {6, 18},
     {18, 21}},
    {"a point inside a number ends no sentence",
     U"version 0.2.0 here",
     Boundary::SentenceEnd,
     3,
     {0, 0},
     {0, 18},
     {18, 18}},
    {"the end of the text is in the last span",
     U"ab",
     Boundary::Character,
     2,
     {0, 1},
     {1, 2},
     {2, 2}},
    {"the one line", U"one line", Boundary::Line, 4, {0, 0}, {0, 8}, {8, 8}},
    {"an empty text has one empty span", U"", Boundary::WordStart, 0, {0, 0}, {0, 0}, {0, 0}},
};

class TextUnitsTest : public testing::TestWithParam<UnitCase> {};

TEST_P(TextUnitsTest, TheSpansAroundAnOffsetLieBetweenBoundaries) {
    const UnitCase& c = GetParam();
    // One list of boundaries serves the three lookups, so they answer from the same cut of the
    // text.
    const std::vector<int> boundaries = Boundaries(c.text, c.kind);
    auto same = [](Span a, Span b) { return a.start == b.start && a.end == b.end; };
    const Span before = SpanBefore(boundaries, c.offset);
    const Span at = SpanAt(boundaries, c.offset);
    const Span after = SpanAfter(boundaries, c.offset);
    EXPECT_TRUE(same(before, c.before)) << before.start << "-" << before.end;
    EXPECT_TRUE(same(at, c.at)) << at.start << "-" << at.end;
    EXPECT_TRUE(same(after, c.after)) << after.start << "-" << after.end;
}

INSTANTIATE_TEST_SUITE_P(Units, TextUnitsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<UnitCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // GoogleTest takes only letters, digits and underscores in a
                                 // test's name, so blanks and commas become underscores; the names
                                 // must still differ after that. The cast matters because isalnum
                                 // is undefined for a negative char.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
