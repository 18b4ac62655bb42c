// The push button's picture, pixel for pixel where the platform's is fixed: the thin frame, the
// two rings of the 3-D edge raised or sunk, the dotted focus rectangle, the embossed caption of a
// disabled button and the caption that moves with the press. The colours and edges were taken
// from the platform's own drawing of the same buttons.
#include <string>
#include <vector>

#include "sample_fixture.h"

namespace {

using winplat::headless::Picture;

// The colours of a button, as letters: the frame (#), highlight (W), light (L), face (.), shadow
// (S), dark shadow (D), the inverted face of a focus dot (X); anything else (the caption) is '?'.
char Letter(std::uint32_t pixel) {
    switch (pixel) {
        case 0x9E9E9E:
            return '#';
        case 0xFFFFFF:
            return 'W';
        case 0xE3E3E3:
            return 'L';
        case 0xF5F5F5:
            return '.';
        case 0xA6A6A6:
            return 'S';
        case 0x6A6A6A:
            return 'D';
        case 0x0A0A0A:
            return 'X';
        default:
            return '?';
    }
}

// Row `y` of the button's outer rectangle, as letters.
std::string Row(const Picture& picture, const RECT& button, int y) {
    std::string letters;
    for (int x = button.left; x < button.right; ++x) {
        letters += Letter(picture.At(x, button.top + y));
    }
    return letters;
}

std::string Repeat(char c, int count) {
    return std::string(count, c);
}

// The caption's box: where the pixels are darker than every edge colour.
RECT CaptionBox(const Picture& picture, const RECT& button) {
    RECT box{button.right, button.bottom, button.left, button.top};
    // Inside the focus rectangle, which lies three pixels inside the outer edge.
    for (int y = button.top + 4; y < button.bottom - 4; ++y) {
        for (int x = button.left + 4; x < button.right - 4; ++x) {
            if ((picture.At(x, y) & 0xFF) < 0x60) {
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

// The top of the focus rectangle: every other pixel inverted, from the face.
std::string Dots(int pairs) {
    std::string dots;
    for (int i = 0; i < pairs; ++i) {
        dots += ".X";
    }
    return dots;
}

struct EdgeCase {
    const char* name;
    bool pressed;
    std::vector<std::pair<int, std::string>> rows;  // outer row, letters
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonLookTest : public SampleTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(ButtonLookTest, EdgesAndFrame) {
    const EdgeCase& edge = GetParam();
    if (edge.pressed) {
        program->Press(Middle(kSampleReportButton));
        ASSERT_TRUE(program->WaitIdle());
    }
    Picture picture = program->Snapshot();
    for (const auto& [y, letters] : edge.rows) {
        EXPECT_EQ(Row(picture, kReportButtonRect, y), letters) << "row " << y;
    }
    std::string middle = Row(picture, kReportButtonRect, 15);
    EXPECT_EQ(middle.substr(0, 4), edge.pressed ? "#DS." : "#WL.");
    // A press gives the button the focus, and the focus rectangle's right side has a dot here.
    EXPECT_EQ(middle.substr(86), edge.pressed ? "XLW#" : ".SD#");
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonLookTest,
                         testing::Values(EdgeCase{"Raised",
                                                  false,
                                                  {{0, Repeat('#', 90)},
                                                   {1, "#" + Repeat('W', 87) + "D#"},
                                                   {2, "#W" + Repeat('L', 85) + "SD#"},
                                                   {3, "#WL" + Repeat('.', 84) + "SD#"},
                                                   {27, "#W" + Repeat('S', 86) + "D#"},
                                                   {28, "#" + Repeat('D', 88) + "#"},
                                                   {29, Repeat('#', 90)}}},
                                         EdgeCase{"PressedWhileHeld",
                                                  true,
                                                  {{0, Repeat('#', 90)},
                                                   {1, "#" + Repeat('D', 87) + "W#"},
                                                   {2, "#D" + Repeat('S', 85) + "LW#"},
                                                   {3, "#DS" + Dots(42) + "LW#"},
                                                   {27, "#D" + Repeat('L', 86) + "W#"},
                                                   {28, "#" + Repeat('W', 88) + "#"},
                                                   {29, Repeat('#', 90)}}}),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SampleTest, PressedCaptionMovesOnePixelDownAndRight) {
    RECT before = CaptionBox(program->Snapshot(), kReportButtonRect);
    program->Press(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    RECT pressed = CaptionBox(program->Snapshot(), kReportButtonRect);
    EXPECT_EQ(pressed.left, before.left + 1);
    EXPECT_EQ(pressed.top, before.top + 1);
    EXPECT_EQ(pressed.right, before.right + 1);
    EXPECT_EQ(pressed.bottom, before.bottom + 1);
}

TEST_F(SampleTest, CaptionCentredBothWays) {
    RECT box = CaptionBox(program->Snapshot(), kReportButtonRect);
    // The client area is x 156..244, y 344..372; the ink of "One" sits in its middle, give or
    // take the glyphs' side bearings and the space under the baseline.
    EXPECT_NEAR((box.left + box.right) / 2.0, 200, 2.0);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 358, 3.0);
}

TEST_F(SampleTest, ClickedButtonShowsTheDottedFocusRectangle) {
    program->Click(Middle(kSampleReportButton));
    ASSERT_TRUE(program->WaitIdle());
    Picture picture = program->Snapshot();
    // Client coordinates of the button: its client area starts one pixel inside the frame.
    auto at = [&](int x, int y) { return Letter(picture.At(156 + x, 344 + y)); };
    // The outline runs two pixels inside the edge, from (2, 2) to (85, 25); every pixel with
    // x + y odd is inverted.
    EXPECT_EQ(at(2, 2), '.');
    EXPECT_EQ(at(3, 2), 'X');
    EXPECT_EQ(at(4, 2), '.');
    EXPECT_EQ(at(85, 2), 'X');
    EXPECT_EQ(at(2, 3), 'X');
    EXPECT_EQ(at(85, 4), 'X');
    EXPECT_EQ(at(85, 3), '.');
    EXPECT_EQ(at(2, 25), 'X');
    EXPECT_EQ(at(84, 25), 'X');
    EXPECT_EQ(at(85, 25), '.');
    EXPECT_EQ(at(3, 3), '.');  // inside the outline
    // The other button has no focus and no dots.
    EXPECT_EQ(Letter(picture.At(256 + 3, 344 + 2)), '.');
}

TEST_F(SampleTest, DisabledCaptionIsEmbossedShadowOverHighlight) {
    Picture enabled = program->Snapshot();
    EnableWindow(Button(kSampleReportButton), FALSE);
    ASSERT_TRUE(program->WaitIdle());
    Picture disabled = program->Snapshot();

    int black = 0, shadow = 0, highlight = 0;
    for (int y = 347; y < 370; ++y) {
        for (int x = 159; x < 241; ++x) {
            std::uint32_t pixel = disabled.At(x, y);
            black += (pixel & 0xFF) < 0x60;
            shadow += pixel == 0xA6A6A6;
            highlight += pixel == 0xFFFFFF;
        }
    }
    EXPECT_EQ(black, 0);
    EXPECT_GT(shadow, 10);
    EXPECT_GT(highlight, 10);
    // The shadow-coloured caption lies where the black one was; the highlight one pixel down and
    // to the right of it.
    RECT ink = CaptionBox(enabled, kReportButtonRect);
    int matched = 0, shadowed = 0;
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            if (enabled.At(x, y) == 0x000000) {
                ++matched;
                shadowed += disabled.At(x, y) == 0xA6A6A6;
            }
        }
    }
    EXPECT_GT(matched, 0);
    EXPECT_EQ(shadowed, matched);
    // The edges stay as they are.
    EXPECT_EQ(Row(disabled, kReportButtonRect, 1), Row(enabled, kReportButtonRect, 1));
    EXPECT_EQ(Row(disabled, kReportButtonRect, 28), Row(enabled, kReportButtonRect, 28));
}

}  // namespace
