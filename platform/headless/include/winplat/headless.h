// The headless test driver: runs a program's WinMain on a thread of its own with no window system
// (no display is opened; a window is its surface), plays the user (mouse, space bar, uncovering,
// the close box) by putting that input in the program's queue, waits until the program has nothing
// left to do, and reads what its window shows.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

namespace winplat::headless {

using WinMainProc = int(WINAPI*)(HINSTANCE, HINSTANCE, LPSTR, int);

using Milliseconds = std::chrono::milliseconds;
inline constexpr Milliseconds kPatience{5000};

// The client area of a window: its device pixels (the logical ones at scale 1), 0x00RRGGBB, row by
// row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A text the window shows, as a screen reader finds it: the cells it covers (client coordinates)
// and its letters in UTF-8.
struct ShownText {
    RECT place{0, 0, 0, 0};
    std::string text;
};

// Live handles of the layer, by kind: what leak tests compare before and after.
struct HandleCounts {
    std::size_t windows = 0;
    std::size_t deviceContexts = 0;
    std::size_t brushes = 0;
    std::size_t pens = 0;
    std::size_t bitmaps = 0;
    std::size_t fonts = 0;
    std::size_t icons = 0;
    std::size_t cursors = 0;
    std::size_t threads = 0;
    std::size_t files = 0;

    bool operator==(const HandleCounts&) const = default;
};
HandleCounts CountHandles();

// Something a thread other than the window's did to one of the program's windows.
struct ForeignDoing {
    // The end of a drawing through a device context it borrowed (ReleaseDC), or a posted message.
    enum class Kind { DrawingEnded, Posted };
    Kind kind;
    HWND window;
    UINT message = 0;  // Posted

    bool operator==(const ForeignDoing&) const = default;
};

class Program {
  public:
    // Starts winMain(module, nullptr, tail, SW_SHOWDEFAULT) on a new thread, `module` being the
    // program's module instance; its windows are drawn at `scale` (to the nearest 120th), as on a
    // screen of that scale.
    Program(WinMainProc winMain, std::string tail, double scale = 1);
    // A program still running is closed from its title bar and given a few seconds to end.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The program's first top-level window while it exists, else null.
    HWND Window() const;

    // Waits until the program's thread waits for messages with nothing to do: no message queued,
    // nothing to paint. True at once when WinMain has returned; false when `timeout` passes.
    bool WaitIdle(Milliseconds timeout = kPatience) const;
    // Waits until the thread is idle and `condition` holds (looked at again as time passes, for
    // what other threads of the program do); false when `timeout` passes first.
    bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout = kPatience) const;

    // The user's hand, in client coordinates of the window. A click is a press and a release.
    void Press(POINT point) const;
    void Move(POINT point) const;
    void Release(POINT point) const;
    void Click(POINT point) const;
    // Clicks the middle of the window's child with control id `id`; false when there is none.
    bool ClickControl(int id) const;
    // A key down and up again, to the window that has the focus.
    void PressKey(UINT virtualKey) const;
    void PressSpace() const { PressKey(0x20); }
    // The window is uncovered: `area` (null: all of it) must be painted again.
    void Uncover(const RECT* area = nullptr) const;
    // The close box of the title bar.
    void CloseFromTitleBar() const;
    // The window system destroys the window on its own (another client did, or a window manager).
    void LoseWindow() const;
    // The window is to be drawn at `scale` from now on, as when it moves to another screen.
    void Rescale(double scale) const;

    // What other threads did to the program's windows since it started, in order.
    std::vector<ForeignDoing> ForeignDoings() const;

    // What the window shows now; empty once it is gone. Pixel is that of the picture at (x, y).
    Picture Snapshot() const;
    std::uint32_t Pixel(int x, int y) const;
    // The texts the window shows now, in reading order; empty once it is gone.
    std::vector<ShownText> Texts() const;
    // Writes the window's picture as a PNG file; false when that fails.
    bool SavePng(const std::string& path) const;

    // WinMain's result once it has returned within `timeout`.
    std::optional<int> WaitExit(Milliseconds timeout = kPatience);

  private:
    struct Run;
    std::shared_ptr<Run> run_;
};

}  // namespace winplat::headless
