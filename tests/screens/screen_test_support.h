// What the screen tests share: the real program started on the headless display in a fresh folder
// of its own (so the names it draws are short and the same on every run), waits for the moments of
// a run (the window's thread held at its creation among them), the comparison of a screen with its
// reference picture, exact pixel checks, and the layer's handle counts.
//
// The reference pictures are tests/screens/references/<name>.png. To make them anew after a
// deliberate change of a screen, run
//     DUBLOREX_WRITE_REFERENCES=1 ctest --test-dir <build> -L screen
// and look at every picture that changed before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/surface.h"
#include "program_palette.h"
#include "state/program_state.h"
#include "winplat/headless.h"

namespace screentest {

using winplat::headless::HandleCounts;
using winplat::headless::Picture;
using winplat::headless::Program;

// The colours expected on the screens.
using namespace palette;

// The pixels of one of the program's bitmaps, read back through a memory device context.
struct BitmapPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
BitmapPixels ReadBitmap(HBITMAP bitmap, int width, int height);

// Each test runs in a fresh folder holding "same1" and "same2" (equal), "other" (as long, one byte
// different), and whatever the test adds; "missing" does not exist.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts WinMain with the command-line tail `tail`, its window drawn at `scale`.
    Program& Start(const std::string& tail, double scale = 1);
    // As Start, with a window class of the same name registered first, whose procedure hands
    // every message to MainWndProc and then, on WM_CREATE, holds the window's thread until
    // LetCreationFinish: what the test does meanwhile happens before the first paint.
    Program& StartHeldAtCreation(const std::string& tail);
    // Whether the buttons were enabled when WM_CREATE had been handled.
    bool StopEnabledAtCreation() const;
    bool CloseEnabledAtCreation() const;

    // Waits until the first paint is done and the program is idle.
    void WaitFirstPaint();
    // Waits until the worker has drawn at least one progress bar (the bar's colour at its middle).
    void WaitBar();
    // Waits until the worker has ended, its result screen drawn, and the program is idle.
    void WaitVerdict();

    // The reference picture references/<name>.png.
    static std::unique_ptr<winplat::Surface> Reference(const std::string& name);
    // Compares the window with references/<name>.png: reports the number of differing pixels and
    // saves what was shown next to the test binary. Writes the reference instead when
    // DUBLOREX_WRITE_REFERENCES is set.
    void ExpectScreen(const std::string& name);

    // Exact checks on the picture now shown.
    Picture Shown() const { return program_->Snapshot(); }
    // Every pixel of `area` is what the tiled texture gives there.
    void ExpectTexture(const Picture& picture, RECT area) const;
    // Every pixel of (left, top, width x height) is the texture combined with `bitmap` by SRCAND.
    void ExpectSrcAnd(const Picture& picture, HBITMAP bitmap, int left, int top, int width,
                      int height) const;
    // Every pixel of (left, top, width x height) is `bitmap` copied unchanged.
    void ExpectCopy(const Picture& picture, HBITMAP bitmap, int left, int top, int width,
                    int height) const;
    // What the start and result screens show below the names: in help mode the help text and the
    // banner at the foot; otherwise no help text, the logo, and the texture where the banner goes.
    void ExpectHelpOrLogo(const Picture& picture, bool help) const;

    void MakeFile(const std::string& name, const std::string& content) const;
    void MakeFifo(const std::string& name) const;

    std::string folder_;
    std::unique_ptr<Program> program_;
    BitmapPixels tile_;
};

// How many pixels of `area` have exactly `color`.
int CountColor(const Picture& picture, RECT area, std::uint32_t color);

bool IsEnabled(HWND window);

// The program's WinMain with its window's thread held inside WM_CREATE until LetCreationFinish:
// the program's class is registered first, with a procedure that hands every message to
// MainWndProc, so the program's own registration fails and its window is made from this class.
// What the caller does meanwhile comes before the first paint. Once per process.
int WINAPI HoldingWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int show);
// Waits until the window's thread is held inside WM_CREATE; false after `timeout`.
bool WaitCreationHeld(winplat::headless::Milliseconds timeout);
void LetCreationFinish();

// Saves a picture as a PNG file.
bool SavePicture(const Picture& picture, const std::string& path);

// The layer's live handles by kind, for a failure message.
std::string Describe(const HandleCounts& counts);
// Icons and cursors from resources are loaded once and kept, as shared ones are on the platform.
HandleCounts WithoutSharedImages(HandleCounts counts);

// How many of this process's descriptors are open on the file `name`.
int OpenDescriptorsOn(const std::string& name);
// Whether a thread of this process waits in a read of the file `name` through a descriptor other
// than `own`: the worker has reached a read that will not return by itself.
bool SomeThreadWaitsInARead(const std::string& name, int own);

}  // namespace screentest
