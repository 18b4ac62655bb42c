#include "client_on_screen.h"

#include <thread>

#include "program_screens.h"

namespace wayland_testing {

namespace ps = program_screens;

namespace {

// The part of the client area's top-left corner where no screen draws over the background tile
// (the texts begin at x 20, the picture at x 45): the tile's own top-left.
constexpr desktop::Box kCorner{0, 0, 20, 30};

// Whether `picture` lies on `screen` with its top-left at (left, top).
bool Lies(const desktop::ScreenImage& screen, const desktop::ScreenImage& picture, int left,
          int top) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (screen.At(left + x, top + y) != picture.At(x, y))
                return false;
    return true;
}

}  // namespace

std::optional<ShownClient> FindClient(const desktop::ScreenImage& screen, int scale) {
    static const std::optional<desktop::ScreenImage> corner = []() {
        std::optional<desktop::ScreenImage> tile =
            desktop::ScreenImage::Load(ps::ResourcePath("tile.bmp"));
        return tile ? std::optional(tile->Crop(kCorner)) : std::nullopt;
    }();
    if (!corner || screen.Empty())
        return std::nullopt;
    const desktop::ScreenImage shown = corner->Enlarged(scale);
    const int width = ps::kClientWidth * scale;
    const int height = ps::kClientHeight * scale;
    // The first place in reading order is the corner itself: the tile's repetitions further right
    // and down lie inside the client area, and none lies left of it or above it.
    for (int top = 0; top + height <= screen.Height(); ++top) {
        for (int left = 0; left + width <= screen.Width(); ++left) {
            if (Lies(screen, shown, left, top)) {
                desktop::Box place{left, top, left + width, top + height};
                return ShownClient{screen.Crop(place), place};
            }
        }
    }
    return std::nullopt;
}

std::optional<ShownClient> WaitForClient(
    const std::function<desktop::ScreenImage()>& capture, int scale,
    const std::function<bool(const desktop::ScreenImage&)>& ready,
    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<ShownClient> last;
    for (;;) {
        std::optional<ShownClient> found = FindClient(capture(), scale);
        if (found && ready(found->pixels.EveryNth(scale)) && last &&
            found->pixels.SamePixels(last->pixels))
            return found;
        if (found)
            last = std::move(found);
        if (std::chrono::steady_clock::now() >= deadline)
            return last;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::pair<int, int> ScreenPoint(const ShownClient& client, int scale, const desktop::Box& button) {
    return {client.place.left + (button.left + button.right) * scale / 2,
            client.place.top + (button.top + button.bottom) * scale / 2};
}

}  // namespace wayland_testing
