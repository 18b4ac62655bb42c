// Names beyond Windows-1251 drawn as their scripts are written: right to left, joined, with their
// marks on their bases, and with a face that has them. fontconfig is set up by a file of the
// test's own (FONTCONFIG_FILE) that knows the default face's folder and, for the fallback cases,
// a folder with a CJK face; the default face is the one every screen is drawn with.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/scale.h"
#include "core/surface.h"
#include "file_test_support.h"
#include "text/codepage_1251.h"
#include "text/default_font.h"
#include "text/font_file.h"
#include "text/text_renderer.h"
#include "text/utf8.h"

namespace winplat::text {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kPaper = 0x00FFFFFF;
constexpr std::uint32_t kInk = 0x00000000;
// Debian's fonts-droid-fallback: a face with the CJK ideographs, which the default face lacks.
const fs::path kCjkFolder = "/usr/share/fonts/truetype/droid";

// The layer's ANSI text of `characters`.
std::string Ansi(std::u32string_view characters) {
    std::string ansi;
    for (char32_t character : characters) {
        std::string utf8;
        AppendUtf8(character, utf8);
        AppendAnsi(character, utf8, ansi);
    }
    return ansi;
}

// The ink of a text drawn in a surface.
class Ink {
  public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 30;
    static constexpr int kTop = 8;

    Ink(const Font& font, std::u32string_view characters, int x = 4)
        : surface_(kWidth, kHeight, kPaper) {
        const std::string ansi = Ansi(characters);
        DrawText1251(font, surface_, x, kTop, ansi.data(), static_cast<int>(ansi.size()), kInk,
                     false, 0, surface_.Bounds());
    }
    // Drawn in the default font on a surface at `scale`.
    Ink(Scale scale, std::u32string_view characters, int x)
        : surface_(kWidth, kHeight, kPaper, scale) {
        const std::string ansi = Ansi(characters);
        DrawText1251(surface_, x, kTop, ansi.data(), static_cast<int>(ansi.size()), kInk, false, 0,
                     surface_.Bounds());
    }

    bool At(int x, int y) const { return surface_.Pixel(x, y) == kInk; }
    int Count() const {
        int count = 0;
        ForEach([&](int, int) { ++count; });
        return count;
    }
    // Every inked pixel of this is inked in `other`.
    bool Within(const Ink& other) const {
        bool within = true;
        ForEach([&](int x, int y) { within = within && other.At(x, y); });
        return within;
    }
    bool operator==(const Ink& other) const { return Within(other) && other.Within(*this); }
    RECT Box() const {
        RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        ForEach([&](int x, int y) {
            box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                   std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
        });
        return box;
    }
    // The pieces of ink that touch one another, corners included.
    int Components() const {
        const int width = surface_.DeviceWidth();
        const int height = surface_.DeviceHeight();
        std::vector<bool> seen(width * height, false);
        int components = 0;
        ForEach([&](int x, int y) {
            if (seen[y * width + x]) {
                return;
            }
            ++components;
            std::vector<POINT> stack{{x, y}};
            seen[y * width + x] = true;
            while (!stack.empty()) {
                const POINT p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x + dx;
                        const int ny = p.y + dy;
                        if (nx >= 0 && ny >= 0 && nx < width && ny < height && At(nx, ny) &&
                            !seen[ny * width + nx]) {
                            seen[ny * width + nx] = true;
                            stack.push_back({nx, ny});
                        }
                    }
                }
            }
        });
        return components;
    }

  private:
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (int y = 0; y < surface_.DeviceHeight(); ++y) {
            for (int x = 0; x < surface_.DeviceWidth(); ++x) {
                if (At(x, y)) {
                    visit(x, y);
                }
            }
        }
    }

    Surface surface_;
};

int Width(const Font& font, std::u32string_view characters) {
    const std::string ansi = Ansi(characters);
    return MeasureText1251(font, ansi.data(), static_cast<int>(ansi.size())).cx;
}

int Width(std::u32string_view characters) {
    return Width(Font::Default(), characters);
}

class TextLayoutTest : public testing::Test {
  protected:
    void TearDown() override { ::unsetenv("FONTCONFIG_FILE"); }

    // A font made under a configuration that knows the default face's folder and `others`.
    std::unique_ptr<Font> FontWith(const std::vector<fs::path>& others) const {
        std::ofstream config(temp_.Path() / "fonts.conf");
        config << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        config << "  <dir>" << fs::path(kPackagedFontPath).parent_path().string() << "</dir>\n";
        for (const fs::path& folder : others) {
            config << "  <dir>" << folder.string() << "</dir>\n";
        }
        config << "  <cachedir>" << (temp_.Path() / "cache").string() << "</cachedir>\n";
        config << "</fontconfig>\n";
        config.close();
        ::setenv("FONTCONFIG_FILE", (temp_.Path() / "fonts.conf").c_str(), 1);
        auto font = std::make_unique<Font>();
        EXPECT_EQ(font->File()->path, kPackagedFontPath) << "the screens' face";
        return font;
    }

    filetest::TempDir temp_;
};

TEST_F(TextLayoutTest, AHebrewNameIsDrawnRightToLeftOnItsLine) {
    const auto font = FontWith({});
    // Each piece, drawn alone where the name's line puts it, is part of the name's ink.
    const struct {
        std::u32string_view name;
        std::u32string_view piece;
        bool atTheRight;  // else at the left
    } cases[] = {
        {U"שלום", U"ש", true},   // the first letter, rightmost
        {U"שלום", U"ם", false},  // the last letter, leftmost
        {U"שלום.txt", U"ם", false},
        {U"שלום.txt", U".txt", true},  // the extension after the word, left to right
        {U"файл שלום", U"файл ", false},
        {U"файл שלום", U"ש", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Ansi(c.name)));
        const Ink name(*font, c.name);
        const int offset = c.atTheRight ? Width(*font, c.name) - Width(*font, c.piece) : 0;
        const Ink piece(*font, c.piece, 4 + offset);
        EXPECT_GT(piece.Count(), 0);
        EXPECT_TRUE(piece.Within(name));
    }
}

TEST_F(TextLayoutTest, AnArabicNameIsDrawnInItsJoinedForms) {
    const auto font = FontWith({});
    // سلم: three letters that join on both sides; مرحبا: ر does not join the letter after it.
    const struct {
        std::u32string_view word;
        int components;
    } cases[] = {
        {U"سلم", 1},
        {U"مرحبا", 3},  // مر and حبا, and the dot of ب
        {U"سلام", 2},   // سلا, with the lam-alef ligature that Arabic requires, and م
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Ansi(c.word)));
        int isolated = 0;
        for (char32_t letter : c.word) {
            isolated += Width(*font, std::u32string(1, letter));
        }
        EXPECT_LT(Width(*font, c.word), isolated) << "narrower than the isolated forms";
        EXPECT_EQ(Ink(*font, c.word).Components(), c.components);
    }
    // Lam and alef are one glyph, as the script requires.
    EXPECT_EQ(font->Place(U"لا").glyphs.size(), 1u);
}

TEST_F(TextLayoutTest, CombiningMarksAreDrawnOverTheirBase) {
    const auto font = FontWith({});
    const struct {
        std::u32string_view base;
        std::u32string_view marked;
        bool above;  // else below
    } cases[] = {
        {U"e", U"e\u0302", true},         // circumflex
        {U"x", U"x\u0327", false},        // cedilla, which no precomposed letter has
        {U"e", U"e\u0301\u0302", true},   // two marks stacked
        {U"e", U"e\u0323\u0302", false},  // ệ decomposed: a dot below, a circumflex above
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Ansi(c.marked)));
        EXPECT_EQ(Width(*font, c.marked), Width(*font, c.base)) << "no cell of its own";
        const RECT base = Ink(*font, c.base).Box();
        const RECT marked = Ink(*font, c.marked).Box();
        // The mark's ink within the base's columns (a pixel of overhang aside), past its rows.
        EXPECT_GE(marked.left, base.left - 1);
        EXPECT_LE(marked.right, base.right + 1);
        if (c.above) {
            EXPECT_LT(marked.top, base.top);
        } else {
            EXPECT_GT(marked.bottom, base.bottom);
        }
        // The letter after it stays where it was.
        const std::u32string next = std::u32string(c.marked) + U"x";
        EXPECT_TRUE(Ink(*font, U"x", 4 + Width(*font, c.base)).Within(Ink(*font, next)));
    }
    // The decomposed letters as their precomposed forms.
    EXPECT_TRUE(Ink(*font, U"Vie\u0323\u0302t") == Ink(*font, U"Việt"));
    EXPECT_TRUE(Ink(*font, U"e\u0302") == Ink(*font, U"ê"));
}

TEST_F(TextLayoutTest, ACjkNameIsDrawnWithAFallbackFaceOrElseAsBoxes) {
    // U+10FFFD: a character that no font has.
    const auto without = FontWith({});
    const Ink box(*without, U"\U0010FFFD");
    EXPECT_GT(box.Count(), 0) << "the box has ink";
    for (std::u32string_view character : {U"中", U"文"}) {
        EXPECT_TRUE(Ink(*without, character) == box) << "a box";
        EXPECT_EQ(Width(*without, character), Width(*without, U"\U0010FFFD"));
    }

    ASSERT_TRUE(fs::is_directory(kCjkFolder)) << "fonts-droid-fallback is installed";
    const auto with = FontWith({kCjkFolder});
    const Ink middle(*with, U"中");
    const Ink script(*with, U"文");
    EXPECT_GT(middle.Count(), 0);
    EXPECT_GT(script.Count(), 0);
    EXPECT_FALSE(middle == script) << "two characters, two glyphs";
    EXPECT_FALSE(middle == Ink(*with, U"\U0010FFFD")) << "not a box";
    // At the font's own pixel size: about the em wide, and on the same line as the Latin letters.
    EXPECT_GE(Width(*with, U"中"), Font::kPixelSize - 1);
    EXPECT_LE(Width(*with, U"中"), Font::kPixelSize + 1);
    // The name's Latin part stays in the default face.
    EXPECT_TRUE(Ink(*with, U".txt", 4 + Width(*with, U"中文")).Within(Ink(*with, U"中文.txt")));
}

// At a device scale the layout stays the logical one: the same order, the marks on their bases,
// only the glyphs finer (in the default font, whose face has Hebrew and the marks).
TEST(TextLayoutAtScale, TheNameKeepsItsOrderAndItsMarks) {
    for (const Scale& scale : {Scale::OfUnits(150), Scale::Whole(2)}) {
        SCOPED_TRACE(scale.Units());
        const Ink name(scale, U"שלום", 4);
        EXPECT_TRUE(Ink(scale, U"ש", 4 + Width(U"שלום") - Width(U"ש")).Within(name));
        EXPECT_TRUE(Ink(scale, U"ם", 4).Within(name));
        const RECT base = Ink(scale, U"e", 4).Box();
        const RECT marked = Ink(scale, U"e\u0302", 4).Box();
        EXPECT_GE(marked.left, base.left - 1);
        EXPECT_LE(marked.right, base.right + 1);
        EXPECT_LT(marked.top, base.top);
    }
}

}  // namespace
}  // namespace winplat::text
