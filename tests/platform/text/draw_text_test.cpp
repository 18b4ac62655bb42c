/*
 * Checks drawing and measuring of code page 1251 text by comparing whole surfaces pixel by pixel.
 * Most tests draw through Draw, which fixes the colours, then read the result with Pixels or BoxOf
 * and compare it with a second drawing, with the measured cells or with the damage the surface
 * recorded. The first group works at the default scale, where logical and device coordinates
 * coincide. The DrawTextAtScale group repeats the main checks at larger scales, where positions
 * passed in are logical and pixels read back are device pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/rect.h"
#include "core/scale.h"
#include "core/surface.h"
#include "text/default_font.h"
#include "text/text_renderer.h"
#include "text_1251.h"

namespace winplat::text {
namespace {

using text_test::To1251;

// The three colours differ, so a pixel's value alone tells whether it is untouched, a letter or an
// opaque cell.
constexpr std::uint32_t kPaper = 0x00123456;
constexpr std::uint32_t kInk = 0x00C80A64;
constexpr std::uint32_t kBackground = 0x0000FF00;

const std::u8string_view kProgramTexts[] = {
    u8"Подождите...",
    u8"Программа сравнения файлов Dublorex версия 0.2.0",
    u8"Синтаксис вызова программы: DUBLOREX [ключи] [файл1 файл2]",
    u8"       -? или /?  помощь;",
    u8"Сравнение ПРЕРВАНО ПОЛЬЗОВАТЕЛЕМ",
    u8"Файлы ИДЕНТИЧНЫ",
    u8"Стоп",
    u8"Закрыть",
    u8"/home/user/data/файл_1.bin",
};

// The surface in logical units, as a clip for drawing. At a scale other than 1 it does not cover
// the device pixels that Pixel and Row address.
RECT All(const Surface& surface) {
    return {0, 0, surface.Width(), surface.Height()};
}

// Draws in kInk, over kBackground if opaque. The length comes from the string's size, so the text
// needs no terminator.
void Draw(Surface& surface, int x, int y, const std::string& text, bool opaque, const RECT& clip) {
    DrawText1251(surface, x, y, text.data(), static_cast<int>(text.size()), kInk, opaque,
                 kBackground, clip);
}
void Draw(Surface& surface, int x, int y, const std::string& text, bool opaque) {
    Draw(surface, x, y, text, opaque, All(surface));
}

// A copy of the device pixels, row by row from the top, which later drawing does not change. Pixel
// i lies at column i % width and row i / width: on a surface 200 wide, index 605 is (5, 3).
std::vector<std::uint32_t> Pixels(const Surface& surface) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface.DeviceHeight(); ++y) {
        pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.DeviceWidth());
    }
    return pixels;
}

// The bounding box of the device pixels for which `match` holds; empty (all zero) if none.
template <typename Match>
RECT BoxOf(const Surface& surface, Match match) {
    // Starts inside out, so the first match replaces all four edges. Right and bottom are
    // exclusive: a single match at (3, 5) gives {3, 5, 4, 6}.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < surface.DeviceHeight(); ++y) {
        for (int x = 0; x < surface.DeviceWidth(); ++x) {
            if (match(surface.Pixel(x, y))) {
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
    }
    // With no match left is still INT_MAX and right INT_MIN, which is how an empty result is
    // recognised.
    return box.left > box.right ? RECT{0, 0, 0, 0} : box;
}

// Shared edges count as inside. Just the edges are compared, so the {0, 0, 0, 0} that BoxOf
// returns for no match is not inside a rectangle that starts further right or down, and such a
// check fails when nothing was drawn.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Test messages take char strings, not char8_t ones; the bytes stay the same.
std::string Utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

TEST(DrawText, TransparentInkIsExactlyTheTextColourInsideTheCells) {
    for (std::u8string_view text : kProgramTexts) {
        SCOPED_TRACE(Utf8(text));
        const std::string bytes = To1251(text);
        Surface surface(480, 30, kPaper);
        Draw(surface, 4, 6, bytes, false);
        const SIZE extent = MeasureText1251(bytes.data(), static_cast<int>(bytes.size()));
        const RECT cells{4, 6, 4 + extent.cx, 6 + extent.cy};
        int inked = 0;
        for (std::uint32_t pixel : Pixels(surface)) {
            // Each pixel is either paper or full ink, so a blended shade at a letter's edge would
            // fail here.
            ASSERT_TRUE(pixel == kPaper || pixel == kInk) << std::hex << pixel;
            inked += pixel == kInk;
        }
        // Without this, a call that drew nothing would pass the loop above.
        EXPECT_GT(inked, 0);
        const RECT ink = BoxOf(surface, [](std::uint32_t pixel) { return pixel == kInk; });
        EXPECT_TRUE(Inside(ink, cells))
            << "ink " << ink.left << "," << ink.top << " to " << ink.right << "," << ink.bottom;
    }
}

// The transparent drawing serves as the reference for where the ink belongs, and the opaque one
// must differ from it just by the background in the cells.
TEST(DrawText, OpaqueFillsExactlyTheMeasuredCellsUnderTheSameInk) {
    for (std::u8string_view text : kProgramTexts) {
        SCOPED_TRACE(Utf8(text));
        const std::string bytes = To1251(text);
        Surface transparent(480, 30, kPaper);
        Surface opaque(480, 30, kPaper);
        Draw(transparent, 4, 6, bytes, false);
        Draw(opaque, 4, 6, bytes, true);
        const SIZE extent = MeasureText1251(bytes.data(), static_cast<int>(bytes.size()));
        const RECT cells{4, 6, 4 + extent.cx, 6 + extent.cy};
        for (int y = 0; y < opaque.Height(); ++y) {
            for (int x = 0; x < opaque.Width(); ++x) {
                const bool inCells =
                    x >= cells.left && x < cells.right && y >= cells.top && y < cells.bottom;
                // Ink comes first because it lies on top of the background: an inked pixel in a
                // cell stays kInk, the rest of the cell is kBackground, and beyond the cells the
                // paper remains.
                const std::uint32_t expected = transparent.Pixel(x, y) == kInk ? kInk
                                               : inCells                       ? kBackground
                                                                               : kPaper;
                ASSERT_EQ(opaque.Pixel(x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(DrawText, TransparentLeavesEveryOtherPixelAsItWas) {
    Surface surface(200, 24);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Gives every pixel a value of its own, so a pixel that was moved or overwritten shows
            // up. The largest, 199 * 7919 + 23 * 104729 = 3984648, is below kInk, so the pattern
            // has no ink colour in it.
            surface.Row(y)[x] = static_cast<std::uint32_t>(x * 7919 + y * 104729) & 0x00FFFFFF;
        }
    }
    const std::vector<std::uint32_t> before = Pixels(surface);
    Surface mask(200, 24, kPaper);
    const std::string bytes = To1251(u8"Подождите...");
    Draw(surface, 3, 4, bytes, false);
    // The same text on plain paper tells which pixels are ink, which the patterned surface is then
    // checked against.
    Draw(mask, 3, 4, bytes, false);
    const std::vector<std::uint32_t> after = Pixels(surface);
    const std::vector<std::uint32_t> inked = Pixels(mask);
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i], inked[i] == kInk ? kInk : before[i]) << "pixel " << i;
    }
}

TEST(DrawText, SameStringGivesSamePixelsWhereverItIsDrawn) {
    const std::string bytes = To1251(u8"Сравнение ПРЕРВАНО ПОЛЬЗОВАТЕЛЕМ");
    Surface first(300, 40, kPaper);
    Surface second(300, 40, kPaper);
    Surface shifted(300, 40, kPaper);
    Draw(first, 2, 1, bytes, true);
    Draw(second, 2, 1, bytes, true);
    // Moved by 37 across and 19 down, neither a round number, so that glyph pixels depending on
    // the position would show.
    Draw(shifted, 2 + 37, 1 + 19, bytes, true);
    EXPECT_EQ(Pixels(first), Pixels(second));
    // Compares just the part that both surfaces hold after the shift: 263 columns and 21 rows.
    for (int y = 0; y + 19 < first.Height(); ++y) {
        for (int x = 0; x + 37 < first.Width(); ++x) {
            ASSERT_EQ(shifted.Pixel(x + 37, y + 19), first.Pixel(x, y)) << "at " << x << "," << y;
        }
    }
}

TEST(DrawText, ByteWithoutCharacterDrawsAsTheSpace) {
    Surface withGap(100, 20, kPaper);
    Surface withSpace(100, 20, kPaper);
    // One byte follows 0x98 here, and the pair does not form an escape as the longer sequences in
    // the next tests do. The gap must be a full cell, since the opaque background would reveal a
    // missing or narrower one.
    Draw(withGap, 1, 1, To1251(u8"А") + "\x98" + To1251(u8"Б"), true);
    Draw(withSpace, 1, 1, To1251(u8"А Б"), true);
    EXPECT_EQ(Pixels(withGap), Pixels(withSpace));
}

// An escape is one cell: a character of the code page draws exactly as its byte does, a character
// the face lacks and a byte that is no character as the default character; each measures as wide
// as what it draws.
TEST(DrawText, AnEscapeDrawsAsTheCharacterItStandsFor) {
    // The brackets guard the cell's extent: if an escape took too few or too many bytes, or had
    // another width, the closing bracket would move or change.
    const struct {
        const char* what;
        std::string escaped;
        std::string same;
    } cases[] = {
        {"a Cyrillic letter from other bytes", "[\x98\x80\x88\xC4\x81\x81\xC6]", "[\xF4]"},
        {"a double quote", "[\x98\x80\x80\xA2\x80]", "[\"]"},
        {"a byte that is no character", "[\x98\x80\x80\x80\x81\x81\xFF]", "[ ]"},
    };
    for (const auto& c : cases) {
        Surface escaped(60, 20, kPaper);
        Surface same(60, 20, kPaper);
        Draw(escaped, 1, 1, c.escaped, true);
        Draw(same, 1, 1, c.same, true);
        EXPECT_EQ(Pixels(escaped), Pixels(same)) << c.what;
        EXPECT_EQ(MeasureText1251(c.escaped.data(), static_cast<int>(c.escaped.size())).cx,
                  MeasureText1251(c.same.data(), static_cast<int>(c.same.size())).cx)
            << c.what;
    }
}

TEST(DrawText, ACharacterOutsideTheCodePageDrawsWithItsOwnGlyph) {
    const std::string escaped = "\x98\x80\x82\xD1\x80";  // ő, U+0151
    // The accent takes no room of its own: the letter is as wide as its base.
    EXPECT_EQ(MeasureText1251(escaped.data(), static_cast<int>(escaped.size())).cx,
              MeasureText1251("o", 1).cx);

    Surface drawn(20, 20, kPaper);
    Draw(drawn, 1, 1, escaped, false);
    // Some ink must be there, as a blank cell would also differ from "o" and "?".
    EXPECT_FALSE(IsEmpty(BoxOf(drawn, [](std::uint32_t pixel) { return pixel == kInk; })));
    // The substitutes a missing glyph might fall back to: the letter without its accent, a
    // question mark, and the lone byte that draws as a space.
    for (const char* other : {"o", "?", "\x98"}) {
        Surface otherDrawn(20, 20, kPaper);
        Draw(otherDrawn, 1, 1, other, false);
        EXPECT_NE(Pixels(drawn), Pixels(otherDrawn)) << "drawn as " << other;
    }
}

TEST(DrawText, ClipsToTheClipRectangleAndTheSurface) {
    // Text that overhangs every edge of a small surface, drawn with different clips, against the
    // same text drawn unclipped onto a surface large enough to hold it all.
    const std::string bytes = To1251(u8"ЖЩЫЮЯжщыюя Ёё [файл1]");
    constexpr int kMargin = 40;
    Surface whole(80 + 2 * kMargin, 10 + 2 * kMargin, kPaper);
    // Adding the margin to the small surface's coordinates gives the place here: the text starts
    // at (-9, -6) there and at (31, 34) here.
    Draw(whole, kMargin - 9, kMargin - 6, bytes, true);

    // Besides ordinary clips there are single pixels in two corners, an empty one (left equals
    // right), an inverted one, two that miss the surface, and one with the extreme int values,
    // whose width does not fit in an int.
    const RECT clips[] = {
        {0, 0, 80, 10},       {-100, -100, 1000, 1000},
        {5, 2, 30, 7},        {0, 0, 1, 1},
        {79, 9, 80, 10},      {20, 0, 20, 10},
        {40, 5, 30, 3},       {-50, -50, -10, -10},
        {100, 100, 200, 200}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    };
    for (const RECT& clip : clips) {
        SCOPED_TRACE(testing::Message() << "clip " << clip.left << "," << clip.top << " to "
                                        << clip.right << "," << clip.bottom);
        Surface surface(80, 10, kPaper);
        Draw(surface, -9, -6, bytes, true, clip);
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                const bool inClip =
                    x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                // An empty or inverted clip contains no pixel, so the whole surface must stay
                // paper.
                const std::uint32_t expected =
                    inClip ? whole.Pixel(x + kMargin, y + kMargin) : kPaper;
                ASSERT_EQ(surface.Pixel(x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(DrawText, FarOutsideTheSurfaceDrawsNothing) {
    // About a million letters, so the text's width matters as well as its start when deciding
    // whether it reaches the surface.
    const std::string longText(1 << 20, static_cast<char>(0xD8));  // Ш
    struct Case {
        int x;
        int y;
    };
    // Positions near the int limits would overflow if a width or height were simply added to them.
    // Others lie just outside: x 60 and y 40 are the first column and row beyond the surface, and
    // y -16 leaves the cells wholly above it. From -(1 << 30) the text ends left of the surface as
    // long as an advance is below 1024.
    const Case cases[] = {
        {INT_MAX, 0},    {INT_MAX - 5, 3},       {0, INT_MAX}, {0, INT_MAX - 10},
        {0, INT_MIN},    {INT_MIN, INT_MIN},     {0, -16},     {0, 40},
        {-(1 << 30), 0}, {INT_MIN + 1, INT_MAX}, {60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        Surface surface(60, 40, kPaper);
        for (bool opaque : {false, true}) {
            Draw(surface, c.x, c.y, longText, opaque);
        }
        // Nothing may be reported as changed either, after both the transparent and the opaque
        // call.
        RECT damage;
        EXPECT_FALSE(surface.TakeDamage(damage));
        EXPECT_EQ(Pixels(surface), Pixels(Surface(60, 40, kPaper)));
    }
}

TEST(DrawText, LongStringsArriveInPhaseFromFarLeft) {
    // A megabyte of one letter, started whole advances to the left of the surface, shows the same
    // pixels as a few letters started at its left edge.
    const char letter = static_cast<char>(0xD8);  // Ш
    const int advance = Font::Default().GlyphOf(0xD8).advance;
    ASSERT_GT(advance, 0);
    const int length = 1 << 20;
    const std::string longText(length, letter);
    Surface fromFarLeft(90, 20, kPaper);
    // Skips all but the last 20 letters: with an advance of 9 the start is -9437004, and letter
    // 1048556, counted from 0, begins at x = 0. Both drawings then have the same 20 letters from
    // the left edge on.
    Draw(fromFarLeft, -(length - 20) * advance, 2, longText, true);
    Surface fromEdge(90, 20, kPaper);
    Draw(fromEdge, 0, 2, std::string(20, letter), true);
    EXPECT_EQ(Pixels(fromFarLeft), Pixels(fromEdge));
}

TEST(DrawText, NothingForAnEmptyNegativeOrMissingText) {
    Surface surface(40, 20, kPaper);
    // Drawn opaque, so that even a cell without ink would leave a trace on the paper.
    DrawText1251(surface, 1, 1, "abc", 0, kInk, true, kBackground, All(surface));
    DrawText1251(surface, 1, 1, "abc", -3, kInk, true, kBackground, All(surface));
    DrawText1251(surface, 1, 1, nullptr, 3, kInk, true, kBackground, All(surface));
    EXPECT_EQ(Pixels(surface), Pixels(Surface(40, 20, kPaper)));
    EXPECT_EQ(MeasureText1251("abc", -3).cx, 0);
    EXPECT_EQ(MeasureText1251(nullptr, 3).cx, 0);
}

TEST(DrawText, MeasureAddsTheAdvances) {
    const std::string bytes = To1251(u8"Стоп");
    int sum = 0;
    for (unsigned char byte : bytes) {
        sum += Font::Default().GlyphOf(byte).advance;
    }
    EXPECT_EQ(MeasureText1251(bytes.data(), 4).cx, sum);
    // The length decides, not the end of the string: 2 counts just the first two letters, bytes
    // 0xD1 and 0xF2.
    EXPECT_EQ(MeasureText1251(bytes.data(), 2).cx,
              Font::Default().GlyphOf(0xD1).advance + Font::Default().GlyphOf(0xF2).advance);
}

TEST(DrawText, DamagesWhatItChangedWithinTheClip) {
    const std::string bytes = To1251(u8"Подождите...");
    // The first clip is the whole surface, the second cuts through the text.
    const RECT clips[] = {{0, 0, 120, 30}, {10, 8, 50, 14}};
    for (bool opaque : {false, true}) {
        for (const RECT& clip : clips) {
            Surface surface(120, 30, kPaper);
            Draw(surface, 2, 3, bytes, opaque, clip);
            RECT damage;
            ASSERT_TRUE(surface.TakeDamage(damage));
            // The damage is held between two bounds: no larger than the clip, and no smaller than
            // the box of the pixels that changed. It may exceed that box, since a cell can be
            // wider than its ink.
            EXPECT_TRUE(Inside(damage, clip));
            const RECT changed =
                BoxOf(surface, [](std::uint32_t pixel) { return pixel != kPaper; });
            EXPECT_TRUE(Inside(changed, damage));
        }
    }
}

// At a scale other than 1 the text keeps its logical layout and is rendered at the device size.
const Scale kScales[] = {Scale::OfUnits(150), Scale::OfUnits(180), Scale::Whole(2),
                         Scale::Whole(3)};

std::string ScaleName(const Scale& scale) {
    return "scale " + std::to_string(scale.Factor());
}

// The number of device pixels in the ink colour, a measure of how large the letters were drawn.
int CountInk(const Surface& surface) {
    const std::vector<std::uint32_t> pixels = Pixels(surface);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), kInk));
}

// The cells are measured once in logical units and then converted, so text takes the same share of
// the surface at every scale.
TEST(DrawTextAtScale, TheCellsStayInPlaceAndTheInkInsideThem) {
    for (const Scale& scale : kScales) {
        for (std::u8string_view text : kProgramTexts) {
            SCOPED_TRACE(ScaleName(scale) + ": " + Utf8(text));
            const std::string bytes = To1251(text);
            const SIZE extent = MeasureText1251(bytes.data(), static_cast<int>(bytes.size()));
            const RECT cells{4, 6, 4 + extent.cx, 6 + extent.cy};
            Surface transparent(480, 30, kPaper, scale);
            Surface opaque(480, 30, kPaper, scale);
            Draw(transparent, 4, 6, bytes, false);
            Draw(opaque, 4, 6, bytes, true);
            const RECT deviceCells = scale.Device(cells);
            const RECT ink = BoxOf(transparent, [](std::uint32_t pixel) { return pixel == kInk; });
            // This also fails if there is no ink, as the empty box starts at 0, left of the cells.
            EXPECT_TRUE(Inside(ink, deviceCells))
                << "ink " << ink.left << "," << ink.top << " to " << ink.right << "," << ink.bottom;
            // Background and ink both differ from the paper, so this box spans everything the
            // opaque drawing touched, and it must equal the cells exactly.
            const RECT filled = BoxOf(opaque, [](std::uint32_t pixel) { return pixel != kPaper; });
            EXPECT_TRUE(Same(filled, deviceCells))
                << "filled " << filled.left << "," << filled.top << " to " << filled.right << ","
                << filled.bottom;
        }
    }
}

// The letters are drawn at the device size, not the scale-1 glyphs enlarged nor merely placed
// apart: the ink grows with the square of the scale, and at scale 2 the 2 x 2 blocks of the text
// (which are all uniform in an enlargement) are not.
TEST(DrawTextAtScale, TheLettersAreRenderedAtTheDeviceSize) {
    const std::string bytes = To1251(u8"Программа сравнения файлов Dublorex версия 0.2.0");
    Surface logical(400, 20, kPaper);
    Draw(logical, 2, 2, bytes, false);
    const int logicalInk = CountInk(logical);
    for (const Scale& scale : kScales) {
        SCOPED_TRACE(ScaleName(scale));
        Surface scaled(400, 20, kPaper, scale);
        Draw(scaled, 2, 2, bytes, false);
        // Compares ink counts, not outlines, so the limits are loose. At scale 2 the area factor
        // is 4 and the growth must lie between 2.4 and 5.6; glyphs left at their old size would
        // give about 1.
        const double growth = static_cast<double>(CountInk(scaled)) / logicalInk;
        const double area = scale.Factor() * scale.Factor();
        EXPECT_GT(growth, 0.6 * area);
        EXPECT_LT(growth, 1.4 * area);
    }
    // The growth check cannot tell an enlargement from a new rendering, as both give about 4 at
    // scale 2. The blocks below can.
    Surface doubled(400, 20, kPaper, Scale::Whole(2));
    Draw(doubled, 2, 2, bytes, false);
    const SIZE extent = MeasureText1251(bytes.data(), static_cast<int>(bytes.size()));
    int blocks = 0;
    int uniform = 0;
    for (int y = 2; y < 2 + extent.cy; ++y) {
        for (int x = 2; x < 2 + extent.cx; ++x) {
            // Logical pixel (x, y) covers the device block that starts at (2x, 2y): (2, 2) covers
            // (4, 4) to (5, 5).
            const std::uint32_t first = doubled.Pixel(2 * x, 2 * y);
            const bool inked = first == kInk || doubled.Pixel(2 * x + 1, 2 * y) == kInk ||
                               doubled.Pixel(2 * x, 2 * y + 1) == kInk ||
                               doubled.Pixel(2 * x + 1, 2 * y + 1) == kInk;
            // Blocks of bare paper are uniform in any rendering and would push the share towards
            // 1.
            if (!inked) {
                continue;
            }
            ++blocks;
            // Adds one when all four pixels of the block are equal, which here means all ink.
            uniform += doubled.Pixel(2 * x + 1, 2 * y) == first &&
                       doubled.Pixel(2 * x, 2 * y + 1) == first &&
                       doubled.Pixel(2 * x + 1, 2 * y + 1) == first;
        }
    }
    // Keeps the division below from having a zero divisor.
    ASSERT_GT(blocks, 0);
    // An enlargement would give exactly 1. Solid strokes still yield many uniform blocks, so the
    // limit asks just for a tenth or more to be mixed: 89 of 100 passes, 90 does not.
    EXPECT_LT(static_cast<double>(uniform) / blocks, 0.9)
        << uniform << " of " << blocks << " inked blocks are uniform";
}

TEST(DrawTextAtScale, DamagesTheDevicePixelsItChanged) {
    const std::string bytes = To1251(u8"Подождите...");
    Surface surface(120, 30, kPaper, Scale::OfUnits(180));
    // The clip is in logical units and lies within the text's opaque cells, so every pixel of it
    // changes.
    Draw(surface, 2, 3, bytes, true, {10, 8, 50, 14});
    RECT damage;
    ASSERT_TRUE(surface.TakeDamage(damage));
    // The damage comes back in device pixels and must equal the converted clip, neither rounded
    // short nor grown.
    EXPECT_TRUE(Same(damage, surface.DeviceArea({10, 8, 50, 14})));
}

}  // namespace
}  // namespace winplat::text
