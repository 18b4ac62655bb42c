// The program's client area on a Wayland desktop, where the compositor puts the window wherever it
// likes: found on a screenshot by its top-left corner, where every screen of the program shows
// only its background tile.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "screen_image.h"

namespace wayland_testing {

// The client area as the screen shows it, each pixel `scale` screen pixels wide and high, and where
// it lies on the screen.
struct ShownClient {
    desktop::ScreenImage pixels;  // at the screen's size
    desktop::Box place;
};

// Where the client area of the program's window lies on `screen` at `scale`, if it is there.
std::optional<ShownClient> FindClient(const desktop::ScreenImage& screen, int scale);

// Takes screenshots with `capture` until the client area is there, `ready` holds for it at scale
// 1 and it has stopped changing, for at most `timeout`. The last one found, if any.
std::optional<ShownClient> WaitForClient(
    const std::function<desktop::ScreenImage()>& capture, int scale,
    const std::function<bool(const desktop::ScreenImage&)>& ready,
    std::chrono::milliseconds timeout);

// The middle of `button` (client pixels) on the screen.
std::pair<int, int> ScreenPoint(const ShownClient& client, int scale, const desktop::Box& button);

}  // namespace wayland_testing
