/*
 * Checks the default font from the choice of face down to pixel widths: which file fontconfig
 * supplied, the size of the text cell, whether glyphs have ink and stay inside the cell, and how
 * wide whole strings come out. Glyphs and measurements work on 1251 bytes, so Cyrillic test text
 * first goes through To1251. Glyphs are read from the font that TheFont returns, while the
 * measuring calls take no font at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/default_font.h"
#include "text/text_renderer.h"
#include "text_1251.h"

namespace winplat::text {
namespace {

using text_test::To1251;

const Font& TheFont() {
    return Font::Default();
}

// Any nonzero value counts as ink, however faint. A glyph with no pixels at all, such as one with
// zero rows, has none.
bool HasInk(const Glyph& glyph) {
    for (std::uint8_t pixel : glyph.ink) {
        if (pixel != 0) {
            return true;
        }
    }
    return false;
}

// Every pixel figure below belongs to the reference face; with a stand-in the first test says why
// the others fail.
TEST(DefaultFont, IsTheBoldReferenceFace) {
    const auto& file = TheFont().File();
    // Fatal, because the checks below read the file's family, style and path.
    ASSERT_TRUE(file.has_value()) << "fontconfig found no font at all";
    EXPECT_EQ(file->family, kDefaultFamily)
        << "fontconfig chose \"" << file->family << "\" (" << file->style << ", " << file->path
        << ") instead of DejaVu Sans Bold; the reference font is missing (Debian: "
           "fonts-dejavu-core), and text will not look the same as on other machines";
    EXPECT_NE(file->style.find("Bold"), std::string::npos) << "style " << file->style;
    // A style such as "Condensed Bold" would pass the search for "Bold" but has narrower glyphs,
    // so it is ruled out separately.
    EXPECT_EQ(file->style.find("Condensed"), std::string::npos) << "style " << file->style;
}

TEST(DefaultFont, CellIsThePlatformsSystemFontCell) {
    EXPECT_EQ(Ascent(), 13);
    EXPECT_EQ(CellHeight(), 16);
    EXPECT_LE(CellHeight(), 20) << "text lines are drawn 20 pixels apart";
    // Text of no characters still has the height of a full line.
    EXPECT_EQ(MeasureText1251("", 0).cy, CellHeight());
}

TEST(DefaultFont, EveryRussianLetterHasItsOwnInkedGlyph) {
    const std::string letters = To1251(text_test::kAlphabet);
    // 33 letters in two cases make 66 bytes; a letter lost in conversion would otherwise go
    // unnoticed in the loop.
    ASSERT_EQ(letters.size(), 66u);
    const Glyph& space = TheFont().GlyphOf(' ');
    for (unsigned char byte : letters) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{byte});
        const Glyph& glyph = TheFont().GlyphOf(byte);
        EXPECT_TRUE(glyph.inFace);
        EXPECT_TRUE(HasInk(glyph));
        EXPECT_GT(glyph.advance, space.advance);
    }
}

TEST(DefaultFont, GlyphsStayWithinTheirCellsHeight) {
    for (int byte = 0x20; byte < 0x100; ++byte) {
        const Glyph& glyph = TheFont().GlyphOf(static_cast<unsigned char>(byte));
        // A glyph without rows draws nothing, so its position is not checked.
        if (glyph.rows == 0) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        EXPECT_LE(glyph.top, Ascent());
        // The rows from the baseline down are the glyph's rows less its top. With an ascent of 13
        // in a cell of 16, at most 3 may lie there: a glyph of 13 rows with top 10 just fits.
        EXPECT_LE(glyph.rows - glyph.top, CellHeight() - Ascent());
    }
}

TEST(DefaultFont, BytesWithoutAGlyphDrawAsTheSpace) {
    const Glyph& space = TheFont().GlyphOf(' ');
    // 0x98 is undefined in the code page; the control characters have no glyph in the face.
    for (unsigned char byte : {0x98, 0x01, 0x09, 0x1F}) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{byte});
        const Glyph& glyph = TheFont().GlyphOf(byte);
        EXPECT_FALSE(glyph.inFace);
        EXPECT_FALSE(HasInk(glyph));
        // A missing glyph still moves the pen by a space, so text after it is not pulled to the
        // left.
        EXPECT_EQ(glyph.advance, space.advance);
    }
}

// The string widths that the platform's default system font gives the program's texts (measured
// with GetTextExtentPoint32). Ours may be a little wider, never narrower, and every help line still
// fits the 494-pixel client area from x 20.
TEST(DefaultFont, WidthsComeCloseToThePlatforms) {
    struct Case {
        std::u8string_view text;
        int platformWidth;
    };
    const Case cases[] = {
        {u8"Подождите...", 76},
        {u8"Программа сравнения файлов Dublorex версия 0.2.0", 314},
        {u8"Синтаксис вызова программы: DUBLOREX [ключи] [файл1 файл2]", 391},
        {u8"Ключи: -ns  не выводить результаты на экран;", 282},
        {u8"       -nn  не выводить имена сравниваемых файлов;", 315},
        {u8"       -ni  не выводить сведения о версии,", 248},
        {u8"            вместе с ключами -ns и -nn вообще не выводит ничего;", 382},
        {u8"       -? или /?  помощь;", 137},
        {u8"вызов без параметров отображает помощь.", 262},
        {u8"файл1 файл2  имена сравниваемых файлов", 265},
        {u8"Операция завершена", 127},
        {u8"Сравнение ПРЕРВАНО ПОЛЬЗОВАТЕЛЕМ", 238},
        {u8"Стоп", 28},
        {u8"Закрыть", 50},
    };
    for (const Case& c : cases) {
        const std::string bytes = To1251(c.text);
        const LONG width = MeasureText1251(bytes.data(), static_cast<int>(bytes.size())).cx;
        // The view holds char8_t, which a trace message does not print as text, so the same UTF-8
        // bytes are copied into a plain string.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_GE(width, c.platformWidth);
        // A fifth more is allowed, rounded down by the integer division: 28 may grow to 33, and
        // the widest line, 391, to 469, which ends at 489 when drawn from x 20.
        EXPECT_LE(width, c.platformWidth * 6 / 5);
        EXPECT_LE(20 + width, 494);
    }
}

}  // namespace
}  // namespace winplat::text
