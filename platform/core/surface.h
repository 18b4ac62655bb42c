// A window's pixels in memory: what every device context of the window draws into, what the X11
// display presents and what the tests read, with the texts drawn on them. Pixels are 0x00RRGGBB. A
// window's surface is reached only through its window or a context, found under the layer lock.
#pragma once

#include <cstdint>
#include <vector>

#include "core/rect.h"
#include "core/text_runs.h"
#include "win/types.h"

namespace winplat {

class Surface {
  public:
    Surface(int width, int height, std::uint32_t fill = 0x00FFFFFF);

    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT Bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }

    // Records that `area` (clipped to the surface) changed and must be presented again; the texts
    // drawn there before are gone.
    void Damage(const RECT& area);
    // Hands out the union of what changed since the last call and forgets it; false if none did.
    bool TakeDamage(RECT& area);

    // The texts shown on the pixels; a text drawn adds itself after its damage.
    TextRuns& Texts() { return texts_; }
    const TextRuns& Texts() const { return texts_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    RECT damage_{0, 0, 0, 0};
    TextRuns texts_;
};

// The colour of a COLORREF (0x00BBGGRR) as a surface pixel (0x00RRGGBB), and back.
inline std::uint32_t PixelFromColor(COLORREF color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline COLORREF ColorFromPixel(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

}  // namespace winplat
