// The texts a window shows, as a screen reader finds them: each TextOutA on the window kept with
// its cells and its letters in UTF-8, in reading order, until its place is painted over (a fill, a
// blit, the background) or another text is drawn there. Drawn here from the test's thread, as the
// program's worker draws, through the window's own device context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_window.h"
#include "text/text_renderer.h"
#include "winplat/headless.h"

namespace {

using winplat::headless::ShownText;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TestDefault(window, message, wParam, lParam);
}

// "x y right bottom text" for each text, in the order given.
std::vector<std::string> Described(const std::vector<ShownText>& texts) {
    std::vector<std::string> lines;
    for (const ShownText& shown : texts) {
        lines.push_back(std::to_string(shown.place.left) + " " + std::to_string(shown.place.top) +
                        " " + std::to_string(shown.place.right) + " " +
                        std::to_string(shown.place.bottom) + " " + shown.text);
    }
    return lines;
}

// The line Described gives for `text` drawn whole at (x, y).
std::string Line(int x, int y, const std::string& ansi, const std::string& utf8) {
    SIZE extent = winplat::text::MeasureText1251(ansi.data(), static_cast<int>(ansi.size()));
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + extent.cx) + " " +
           std::to_string(y + extent.cy) + " " + utf8;
}

class ShownTextsTest : public testing::Test {
  protected:
    void Draw(int x, int y, const std::string& text) const { drawing.Draw(x, y, text); }
    std::vector<std::string> Shown() const { return Described(drawing.program->Texts()); }

    DrawingWindow drawing{PlainProc};
    HWND window = drawing.window;
    HDC dc = drawing.dc;
};

TEST_F(ShownTextsTest, TextsAreReadTopToBottomThenLeftToRightInUtf8) {
    Draw(200, 60, "third");
    Draw(20, 100, "last");
    Draw(300, 10, "first");
    // "Файлы", and a name with U+65E5 in the layer's escape.
    Draw(20, 60, "\xD4\xE0\xE9\xEB\xFB");
    Draw(20, 80, "\x98\x81\xCB\xE5\x80.txt");
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{
                  Line(300, 10, "first", "first"),
                  Line(20, 60, "\xD4\xE0\xE9\xEB\xFB", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B"),
                  Line(200, 60, "third", "third"),
                  Line(20, 80, "\x98\x81\xCB\xE5\x80.txt", "\xE6\x97\xA5.txt"),
                  Line(20, 100, "last", "last"),
              }));
}

// A name in joined letters is kept as wide as it is drawn: narrower than its letters one by one.
TEST_F(ShownTextsTest, ALaidOutNameIsKeptAsWideAsItIsDrawn) {
    // سلم, its three letters in the layer's escape.
    const std::string letters[] = {"\x98\x80\x8C\xB3\x80", "\x98\x80\x8C\xC4\x80",
                                   "\x98\x80\x8C\xC5\x80"};
    const std::string word = letters[0] + letters[1] + letters[2];
    Draw(20, 60, word);
    const std::vector<ShownText> texts = drawing.program->Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "\xD8\xB3\xD9\x84\xD9\x85");
    int oneByOne = 0;
    for (const std::string& letter : letters) {
        oneByOne +=
            winplat::text::MeasureText1251(letter.data(), static_cast<int>(letter.size())).cx;
    }
    EXPECT_EQ(Shown(), std::vector<std::string>{Line(20, 60, word, texts[0].text)});
    EXPECT_LT(texts[0].place.right - texts[0].place.left, oneByOne);
}

// Each way of painting over a text, beside a text it must leave alone.
struct PaintOverCase {
    const char* name;
    void (*paint)(HDC dc, HWND window);
};

void FillOver(HDC dc, HWND) {
    RECT part{30, 45, 34, 48};
    HBRUSH brush = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
    FillRect(dc, &part, brush);
    DeleteObject(brush);
}

void PatternOver(HDC dc, HWND) {
    PatBlt(dc, 0, 44, 21, 2, PATCOPY);
}

// The memory context's own bitmap is one pixel: the block is that pixel.
void BlitOver(HDC dc, HWND) {
    HDC memory = CreateCompatibleDC(dc);
    BitBlt(dc, 40, 45, 8, 8, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);
}

void BackgroundOver(HDC, HWND window) {
    RECT part{0, 30, 494, 50};
    InvalidateRect(window, &part, TRUE);
    UpdateWindow(window);
}

const PaintOverCase kPaintOverCases[] = {
    {"fill", FillOver},
    {"pattern_edge", PatternOver},
    {"blit", BlitOver},
    {"background", BackgroundOver},
};

class PaintOverTest : public ShownTextsTest, public testing::WithParamInterface<PaintOverCase> {};

TEST_P(PaintOverTest, ATextIsForgottenWhenItsPlaceIsPaintedOver) {
    Draw(20, 40, "covered");
    Draw(20, 200, "spared");
    GetParam().paint(dc, window);
    ASSERT_TRUE(drawing.program->WaitIdle());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Line(20, 200, "spared", "spared")}));
}

INSTANTIATE_TEST_SUITE_P(Ways, PaintOverTest, testing::ValuesIn(kPaintOverCases),
                         [](const testing::TestParamInfo<PaintOverCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShownTextsTest, ATextDrawnOverAnotherReplacesIt) {
    Draw(20, 40, "Waiting...");
    Draw(20, 40, "Done");
    // Beside it, touching its last cell's edge but not its cells: both are shown.
    SIZE done = winplat::text::MeasureText1251("Done", 4);
    Draw(20 + done.cx, 40, "!");
    EXPECT_EQ(Shown(), (std::vector<std::string>{Line(20, 40, "Done", "Done"),
                                                 Line(20 + done.cx, 40, "!", "!")}));
}

TEST_F(ShownTextsTest, OnlyWhatCanBeSeenOfTheWindowIsKept) {
    // Past the right edge: the place ends with the client area, the text is whole.
    Draw(480, 40, "long name");
    // Wholly outside, and into a bitmap that is not on the window.
    Draw(600, 60, "outside");
    HDC memory = CreateCompatibleDC(dc);
    TextOutA(memory, 0, 0, "bitmap", 6);
    DeleteDC(memory);
    const int height = winplat::text::CellHeight();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"480 40 494 " + std::to_string(40 + height) +
                                                 " long name"}));
}

}  // namespace
