#include <string>

#include "text/text_renderer.h"
#include "user/button.h"
#include "user/message_queue.h"
#include "user/system_colors.h"
#include "user/update_region.h"

namespace winplat::user {

namespace {

struct Edge {
    std::uint32_t topLeft;
    std::uint32_t bottomRight;
};

// One ring of a 3-D edge, `inset` pixels inside `area`: the top and left lines first, then the
// bottom and right ones over the whole length, so that the corners top-right and bottom-left
// take the bottom-right colour.
void DrawRing(Surface& surface, const RECT& area, int inset, Edge edge, const RECT& clip) {
    RECT r = Inset(area, inset);
    if (IsEmpty(r)) {
        return;
    }
    FillPixels(surface, {r.left, r.top, r.right - 1, r.top + 1}, edge.topLeft, clip);
    FillPixels(surface, {r.left, r.top, r.left + 1, r.bottom - 1}, edge.topLeft, clip);
    FillPixels(surface, {r.left, r.bottom - 1, r.right, r.bottom}, edge.bottomRight, clip);
    FillPixels(surface, {r.right - 1, r.top, r.right, r.bottom}, edge.bottomRight, clip);
}

// The focus rectangle: every other pixel of the outline inverted, those where x + y (client
// coordinates) is odd.
void DrawFocus(Surface& surface, const RECT& area, const RECT& clip) {
    RECT r = Inset(area, 2);
    RECT visible = Intersect(clip, surface.Bounds());
    if (IsEmpty(r)) {
        return;
    }
    auto dot = [&](LONG x, LONG y) {
        bool odd = ((x - area.left) + (y - area.top)) % 2 != 0;
        if (odd && Contains(visible, POINT{x, y})) {
            ForEachDevicePixel(surface, {x, y, x + 1, y + 1},
                               [](std::uint32_t& pixel, LONG, LONG) { pixel ^= 0x00FFFFFF; });
        }
    };
    for (LONG x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        dot(x, r.bottom - 1);
    }
    for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        dot(r.right - 1, y);
    }
}

void DrawCaption(Surface& surface, const RECT& area, const std::string& caption, bool pushed,
                 bool disabled, const RECT& clip) {
    int length = static_cast<int>(caption.size());
    if (length == 0) {
        return;
    }
    // Push buttons centre their caption both ways; a pressed one shows it a pixel lower and to
    // the right.
    SIZE extent = text::MeasureText1251(caption.data(), length);
    int x = area.left + (area.right - area.left - extent.cx) / 2 + (pushed ? 1 : 0);
    int y = area.top + (area.bottom - area.top - extent.cy) / 2 + (pushed ? 1 : 0);
    RECT inside = Intersect(area, clip);
    if (disabled) {
        // Embossed: a light copy one pixel down and right under the shadow-coloured caption.
        text::DrawText1251(surface, x + 1, y + 1, caption.data(), length,
                           SysColorPixel(COLOR_BTNHIGHLIGHT), false, 0, inside);
        text::DrawText1251(surface, x, y, caption.data(), length, SysColorPixel(COLOR_BTNSHADOW),
                           false, 0, inside);
        return;
    }
    text::DrawText1251(surface, x, y, caption.data(), length, SysColorPixel(COLOR_BTNTEXT), false,
                       0, inside);
}

}  // namespace

void PaintButton(const LayerLock& lock, const Window& button, const RECT& clip) {
    Surface& surface = *button.surface;
    // The caption's font first: without the memory for it nothing is drawn, rather than a face
    // without its caption.
    if (!text::FontsReadyAt(surface.Scaling())) {
        return;
    }
    POINT origin = ClientOriginOnSurface(lock, button);
    RECT area = Offset(button.ClientRect(), origin);
    bool pushed = button.button.pushed;
    bool disabled = (button.style & WS_DISABLED) != 0;
    bool focused = !disabled && button.queue->State(lock).focus == button.handle;

    FillPixels(surface, area, SysColorPixel(COLOR_BTNFACE), clip);
    std::uint32_t light = SysColorPixel(COLOR_BTNHIGHLIGHT);
    std::uint32_t lighter = SysColorPixel(COLOR_3DLIGHT);
    std::uint32_t shadow = SysColorPixel(COLOR_BTNSHADOW);
    std::uint32_t dark = SysColorPixel(COLOR_3DDKSHADOW);
    if (pushed) {
        DrawRing(surface, area, 0, {dark, light}, clip);
        DrawRing(surface, area, 1, {shadow, lighter}, clip);
    } else {
        DrawRing(surface, area, 0, {light, dark}, clip);
        DrawRing(surface, area, 1, {lighter, shadow}, clip);
    }
    DrawCaption(surface, area, button.text, pushed, disabled, clip);
    if (focused) {
        DrawFocus(surface, area, clip);
    }
}

}  // namespace winplat::user
