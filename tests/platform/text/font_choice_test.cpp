// The face the default font takes when fontconfig's own choice cannot draw Russian: fontconfig set
// up by a file of the test's own (FONTCONFIG_FILE), with a small bitmap font of a few Latin letters
// made here standing for a font without Cyrillic.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_test_support.h"
#include "text/default_font.h"
#include "text/font_file.h"

namespace winplat::text {
namespace {

namespace fs = std::filesystem;

// A BDF font of the family "Latin Test" at the default font's pixel size: the space and 'A'.
constexpr char kLatinFont[] = R"(STARTFONT 2.1
FONT -test-Latin Test-Bold-R-Normal--11-110-75-75-P-60-ISO10646-1
SIZE 11 75 75
FONTBOUNDINGBOX 6 11 0 -2
STARTPROPERTIES 7
FAMILY_NAME "Latin Test"
WEIGHT_NAME "Bold"
PIXEL_SIZE 11
FONT_ASCENT 9
FONT_DESCENT 2
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 2
STARTCHAR space
ENCODING 32
SWIDTH 545 0
DWIDTH 6 0
BBX 1 1 0 0
BITMAP
00
ENDCHAR
STARTCHAR A
ENCODING 65
SWIDTH 545 0
DWIDTH 6 0
BBX 5 7 0 0
BITMAP
20
50
88
F8
88
88
88
ENDCHAR
ENDFONT
)";

class FontChoiceTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(folder_ / "latin");
        std::ofstream(folder_ / "latin" / "latin-test.bdf") << kLatinFont;
    }
    void TearDown() override { ::unsetenv("FONTCONFIG_FILE"); }

    // Points fontconfig at a configuration that knows the fonts in `folders` only and, when
    // `preferLatin`, gives the Latin test font (a bitmap one) for whatever is asked.
    void Configure(const std::vector<fs::path>& folders, bool preferLatin) const {
        std::ofstream config(folder_ / "fonts.conf");
        config << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        for (const fs::path& folder : folders) {
            config << "  <dir>" << folder.string() << "</dir>\n";
        }
        config << "  <cachedir>" << (folder_ / "cache").string() << "</cachedir>\n";
        if (preferLatin) {
            config << "  <match target=\"pattern\">"
                      "<edit name=\"family\" mode=\"prepend\" binding=\"strong\">"
                      "<string>Latin Test</string></edit>"
                      "<edit name=\"scalable\" mode=\"assign\"><bool>false</bool></edit>"
                      "</match>\n";
        }
        config << "</fontconfig>\n";
        config.close();
        ::setenv("FONTCONFIG_FILE", (folder_ / "fonts.conf").c_str(), 1);
    }

    filetest::TempDir temp_;
    const fs::path& folder_ = temp_.Path();
};

TEST_F(FontChoiceTest, AFontWithoutCyrillicGivesWayToOneWithItAndSaysSo) {
    const fs::path dejavu = fs::path(kPackagedFontPath).parent_path();
    const struct {
        const char* what;
        std::vector<fs::path> folders;
        bool preferLatin;
        const char* complaint;  // a part of the line on standard error
    } cases[] = {
        // The face with Cyrillic found through fontconfig, or else the packaged file.
        {"fontconfig prefers it", {folder_ / "latin", dejavu}, true, "has no Cyrillic"},
        {"fontconfig knows no other", {folder_ / "latin"}, false, "has no Cyrillic"},
        {"fontconfig knows no font", {}, false, "fontconfig gives no font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(c.folders, c.preferLatin);
        testing::internal::CaptureStderr();
        const Font font;
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(font.File().has_value());
        EXPECT_EQ(font.File()->family, kDefaultFamily);
        EXPECT_NE(font.File()->style.find("Bold"), std::string::npos) << font.File()->style;
        EXPECT_NE(font.Complaint().find(c.complaint), std::string::npos) << font.Complaint();
        EXPECT_EQ(said, font.Complaint() + "\n") << "one line on standard error";
        EXPECT_TRUE(font.GlyphOf(0xC0).inFace) << "А is drawn";
        if (c.preferLatin) {
            EXPECT_NE(font.Complaint().find("Latin Test"), std::string::npos) << "names the font";
        }
    }
}

TEST_F(FontChoiceTest, TheReferenceFaceIsTakenWithoutAWord) {
    Configure({fs::path(kPackagedFontPath).parent_path()}, false);
    testing::internal::CaptureStderr();
    const Font font;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(font.Complaint(), "");
    ASSERT_TRUE(font.File().has_value());
    EXPECT_EQ(font.File()->path, kPackagedFontPath);
}

}  // namespace
}  // namespace winplat::text
