// The pointer's pictures on Wayland, where the client draws the pointer over its windows: a cursor
// surface of the display's own, showing a window's cursor image (or the cursor theme's arrow) at
// the window's buffer scale, set again on every entry of the pointer.
#pragma once

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <map>
#include <memory>
#include <utility>

#include "display/wayland_buffer.h"
#include "display/wayland_objects.h"
#include "winplat/icon_image.h"

namespace winplat::display::wayland {

class CursorPictures {
  public:
    CursorPictures(wl_compositor* compositor, wl_shm* shm);
    ~CursorPictures();
    CursorPictures(const CursorPictures&) = delete;
    CursorPictures& operator=(const CursorPictures&) = delete;

    // Shows `image` (null: the theme's arrow) as `pointer`'s picture, each image pixel a square of
    // `scale`; `serial` is that of the pointer's entry.
    void Show(wl_pointer* pointer, std::uint32_t serial, const IconImage* image, int scale);

  private:
    struct Picture {
        wl_buffer* buffer = nullptr;
        POINT hotspot{0, 0};  // in surface pixels
        int scale = 1;        // of the buffer
    };
    Picture ImagePicture(const IconImage& image, int scale);
    Picture ThemeArrow(int scale);

    wl_shm* const shm_;
    Owned<wl_surface> surface_;
    // The pictures made, kept: the pointer enters again and again.
    std::map<std::pair<const IconImage*, int>, std::unique_ptr<ShmBuffer>> images_;
    std::map<int, wl_cursor_theme*> themes_;  // by scale
};

}  // namespace winplat::display::wayland
