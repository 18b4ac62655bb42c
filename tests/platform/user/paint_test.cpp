// Painting: the erase with the class brush, the paint clipped to what was invalid, invalid parts
// united, UpdateWindow painting at once, the window's own device context, and children painted
// after the parent that covered them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include "core/surface.h"
#include "message_log.h"
#include "test_window.h"
#include "winplat/headless.h"
#include "winplat/png.h"

namespace {

using winplat::headless::CountHandles;
using winplat::headless::Program;

// Each test starts a program whose window logs its erases and paints, then invalidates parts of it
// and checks the log, the pixels or the device contexts. The procedure runs on the program's
// thread and the tests on another, so they share a locked log and atomics. Start brings the window
// up and waits for its first paint, which is already in the log by then; tests interested in later
// paints clear the log first. WaitIdle comes before the checks wherever the window's thread has to
// do the painting.
MessageLog events;
std::atomic<COLORREF> paintColor{RGB(0xFF, 0, 0)};
std::atomic<bool> paintEverything{false};
std::atomic<HWND> child{nullptr};

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
}

// Logs each paint with its rectangle and erase flag; paints the whole client area in paintColor
// when paintEverything is set.
LRESULT CALLBACK PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            child = CreateTestButton(window, "Child", 7, 155, 343);
            return 0;
        case WM_ERASEBKGND:
            // Breaks instead of returning, so that TestDefault still gets the message and the
            // class brush is applied.
            events.Add("erase");
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            // BeginPaint has already sent WM_ERASEBKGND, so "erase" is logged before "paint".
            // fErase stays set if that message did not erase, as with a class that has no brush.
            events.Add("paint " + RectText(paint.rcPaint) + (paint.fErase ? " to erase" : ""));
            if (paintEverything) {
                HBRUSH brush = CreateSolidBrush(paintColor);
                RECT all{0, 0, 494, 375};
                // Deliberately larger than most invalid areas: the context from BeginPaint clips
                // the fill, which is what the clipping test relies on.
                FillRect(dc, &all, brush);
                DeleteObject(brush);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_USER: {
            // Two invalidations in a row, on the window's own thread.
            RECT first{10, 20, 30, 40};
            RECT second{100, 5, 120, 15};
            InvalidateRect(window, &first, FALSE);
            InvalidateRect(window, &second, FALSE);
            if (wParam == 1) {
                // Sends WM_PAINT straight to this procedure, so the paint is logged before
                // "updated". With wParam 0 the paint waits for the message loop instead.
                UpdateWindow(window);
                events.Add("updated");
            }
            return 0;
        }
    }
    return TestDefault(window, message, wParam, lParam);
}

class PaintTest : public testing::Test {
  protected:
    // The first paint happens in here, so a test that wants it coloured sets paintEverything
    // beforehand. paintColor is reset to red here, so another colour must be set after the call.
    // The window's settings must be in place before Program is made.
    void Start(UINT classStyle = CS_OWNDC, HBRUSH background = (HBRUSH)(COLOR_BTNFACE + 1)) {
        events.Clear();
        paintColor = RGB(0xFF, 0, 0);
        SetTestWindow({PaintingProc, classStyle, background});
        program = std::make_unique<Program>(TestWindowMain, "");
        ASSERT_TRUE(program->WaitIdle());
        window = program->Window();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        program.reset();
        // Start leaves this flag alone, so it is cleared here for the next test.
        paintEverything = false;
    }
    // Covers the whole client area, children included, through the window's own context.
    void FillClientBlue() {
        HDC dc = GetDC(window);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 0xFF));
        RECT all{0, 0, 494, 375};
        FillRect(dc, &all, blue);
        DeleteObject(blue);
        ReleaseDC(window, dc);
    }

    std::unique_ptr<Program> program;
    HWND window = nullptr;
};

struct EraseCase {
    const char* name;
    HBRUSH background;
    std::uint32_t pixel;  // what the erase leaves
    bool toErase;         // the paint is told to erase itself
};

void PrintTo(const EraseCase& c, std::ostream* out) {
    *out << c.name;
}

class EraseTest : public PaintTest, public testing::WithParamInterface<EraseCase> {};

TEST_P(EraseTest, FirstPaintErasesWithTheClassBrush) {
    const EraseCase& erase = GetParam();
    HBRUSH background = erase.background;
    // The value 1 is only a marker: the case list is built before the tests run, so the real brush
    // is made here.
    if (background == reinterpret_cast<HBRUSH>(1)) {
        background = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    }
    Start(CS_OWNDC, background);
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{
                  "erase", std::string("paint 0 0 494 375") + (erase.toErase ? " to erase" : "")}));
    EXPECT_EQ(program->Pixel(10, 10), erase.pixel);
    // The last pixel of the 494 by 375 client area, as right and bottom are exclusive.
    EXPECT_EQ(program->Pixel(493, 374), erase.pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, EraseTest,
    testing::Values(EraseCase{"ButtonFace", (HBRUSH)(COLOR_BTNFACE + 1), 0xF5F5F5, false},
                    EraseCase{"WindowColour", (HBRUSH)(COLOR_WINDOW + 1), 0xFFFFFF, false},
                    // A brush of its own (made in the test).
                    EraseCase{"SolidBrush", reinterpret_cast<HBRUSH>(1), 0x123456, false},
                    // No brush: nothing erased, the paint must do it.
                    EraseCase{"None", nullptr, 0xFFFFFF, true}),
    [](const testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.name); });

TEST_F(PaintTest, PaintDrawsOnlyInsideTheInvalidRectangle) {
    paintEverything = true;
    Start();
    EXPECT_EQ(program->Pixel(0, 0), 0xFF0000u);
    events.Clear();
    paintColor = RGB(0, 0xFF, 0);
    RECT area{10, 10, 20, 30};
    InvalidateRect(window, &area, FALSE);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"paint 10 10 20 30"});  // no erase
    EXPECT_EQ(program->Pixel(10, 10), 0x00FF00u);
    // Right and bottom are exclusive: with the area 10 10 20 30, the pixel 19, 29 is the last one
    // painted, while 20, 29 and 19, 30 keep the red of the first paint.
    EXPECT_EQ(program->Pixel(19, 29), 0x00FF00u);
    EXPECT_EQ(program->Pixel(20, 29), 0xFF0000u);
    EXPECT_EQ(program->Pixel(19, 30), 0xFF0000u);
    EXPECT_EQ(program->Pixel(9, 10), 0xFF0000u);
}

TEST_F(PaintTest, InvalidRectanglesUniteIntoTheirBounds) {
    Start();
    events.Clear();
    PostMessageA(window, WM_USER, 0, 0);
    ASSERT_TRUE(program->WaitIdle());
    // The bounds of 10 20 30 40 and 100 5 120 15: the smaller left and top, 10 and 5, and the
    // larger right and bottom, 120 and 40.
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"paint 10 5 120 40"});
}

TEST_F(PaintTest, UpdateWindowPaintsBeforeItReturns) {
    Start();
    events.Clear();
    PostMessageA(window, WM_USER, 1, 0);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"paint 10 5 120 40", "updated"}));
    // Nothing invalid: nothing painted.
    events.Clear();
    EXPECT_TRUE(UpdateWindow(window));
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(events.Lines(), std::vector<std::string>{});
}

TEST_F(PaintTest, EraseOnlyWhenAnInvalidationAskedForIt) {
    Start();
    events.Clear();
    InvalidateRect(window, nullptr, FALSE);
    // Waiting here keeps the two invalidations apart; otherwise they could merge into a single
    // paint with an erase.
    ASSERT_TRUE(program->WaitIdle());
    InvalidateRect(window, nullptr, TRUE);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"paint 0 0 494 375", "erase", "paint 0 0 494 375"}));
}

TEST_F(PaintTest, OwnDeviceContextIsOneForBothThreadsAndKeepsItsSettings) {
    Start(CS_OWNDC);
    auto before = CountHandles();
    HDC fromHere = GetDC(window);
    ASSERT_NE(fromHere, nullptr);
    SetTextColor(fromHere, RGB(1, 2, 3));
    SetBkMode(fromHere, TRANSPARENT);
    EXPECT_EQ(ReleaseDC(window, fromHere), 1);
    // With CS_OWNDC the release keeps the context, so the same handle comes back with its
    // settings.
    EXPECT_EQ(GetDC(window), fromHere);
    // A paint on the window's thread gets the same context, settings and all.
    InvalidateRect(window, nullptr, TRUE);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(GetTextColor(fromHere), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(fromHere), TRANSPARENT);
    EXPECT_EQ(ReleaseDC(window, fromHere), 1);
    // Neither the repeated GetDC nor the paint may leave an extra handle behind.
    EXPECT_EQ(CountHandles(), before);
}

TEST_F(PaintTest, WithoutOwnDeviceContextEachGetDCIsFreshAndReleaseDeletesIt) {
    Start(0);
    auto before = CountHandles();
    HDC first = GetDC(window);
    HDC second = GetDC(window);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    SetTextColor(first, RGB(1, 2, 3));
    EXPECT_EQ(CountHandles().deviceContexts, before.deviceContexts + 2);
    EXPECT_EQ(ReleaseDC(window, first), 1);
    EXPECT_EQ(ReleaseDC(window, second), 1);
    EXPECT_EQ(ReleaseDC(window, first), 0);  // already given back
    EXPECT_EQ(CountHandles(), before);
    HDC third = GetDC(window);
    // The colour set on the first context went away with it, so black shows that nothing was
    // carried over.
    EXPECT_EQ(GetTextColor(third), RGB(0, 0, 0));  // the defaults again
    ReleaseDC(window, third);
}

TEST_F(PaintTest, TheWindowsContextDrawsOverItsChildren) {
    Start();
    FillClientBlue();
    // The button's outer edge starts at 155, 343 and it is 90 by 30, so this is its middle.
    EXPECT_EQ(program->Pixel(200, 358), 0x0000FFu);  // inside the button
}

TEST_F(PaintTest, ChildRepaintedAloneKeepsWhatCoversItsFrameUntilUncovered) {
    Start();
    FillClientBlue();
    // From this thread, as the program's worker does: the child paints itself before UpdateWindow
    // returns, its client area only.
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(child);
    EXPECT_EQ(program->Pixel(156, 344), 0xFFFFFFu);  // the highlight ring
    EXPECT_EQ(program->Pixel(200, 350), 0xF5F5F5u);  // the face
    // The client area starts one pixel in, at 156, 344, so the frame's corners at 155, 343 and
    // 244, 372 stay blue.
    EXPECT_EQ(program->Pixel(155, 343), 0x0000FFu);  // the frame is not drawn again
    EXPECT_EQ(program->Pixel(244, 372), 0x0000FFu);
    program->Uncover();
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(program->Pixel(155, 343), 0x9E9E9Eu);
    EXPECT_EQ(program->Pixel(244, 372), 0x9E9E9Eu);
}

TEST_F(PaintTest, InvalidatedParentPaintsFirstAndItsChildrenAfterIt) {
    paintEverything = true;
    Start();
    // The parent's paint covers everything, the child then paints itself over it.
    EXPECT_EQ(program->Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(program->Pixel(200, 350), 0xF5F5F5u);
    EXPECT_EQ(program->Pixel(155, 343), 0x9E9E9Eu);
    paintColor = RGB(0, 0xFF, 0);
    // Overlaps only part of the button: 150, 340 lies outside it and turns green, while 170, 350
    // lies in both and must show the button's face again.
    RECT overlap{150, 340, 200, 360};
    InvalidateRect(window, &overlap, TRUE);
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_EQ(program->Pixel(150, 340), 0x00FF00u);
    EXPECT_EQ(program->Pixel(170, 350), 0xF5F5F5u);
    EXPECT_EQ(program->Pixel(155, 343), 0x9E9E9Eu);
    EXPECT_EQ(program->Pixel(10, 10), 0xFF0000u);  // outside: untouched
}

TEST_F(PaintTest, SavedPictureIsWhatTheWindowShows) {
    paintEverything = true;
    Start();
    std::string path = testing::TempDir() + "/paint_test_window.png";
    ASSERT_TRUE(program->SavePng(path));
    auto saved = winplat::LoadSurfacePng(path.c_str());
    ASSERT_NE(saved, nullptr);
    auto shown = program->Snapshot();
    // Equal sizes come first, so that the loops, which sample every seventh pixel each way, stay
    // inside both pictures.
    ASSERT_EQ(saved->Width(), shown.width);
    ASSERT_EQ(saved->Height(), shown.height);
    for (int y = 0; y < shown.height; y += 7) {
        for (int x = 0; x < shown.width; x += 7) {
            ASSERT_EQ(saved->Pixel(x, y), shown.At(x, y)) << x << ", " << y;
        }
    }
    std::remove(path.c_str());
}

}  // namespace
