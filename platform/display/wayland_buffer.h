// Pictures in shared memory that the compositor shows: a buffer of 32-bit pixels, which the
// compositor holds from the commit that shows it until it releases it, and which must not be
// written meanwhile.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "display/scaled_copy.h"
#include "display/wayland_objects.h"
#include "win/types.h"

namespace winplat::display::wayland {

class ShmBuffer {
  public:
    // A buffer of `width` x `height` pixels in `format` (a wl_shm format), in memory of its own;
    // null when the memory or the buffer cannot be had. `released` is called when the compositor
    // lets go of it.
    static std::unique_ptr<ShmBuffer> Make(wl_shm* shm, int width, int height, std::uint32_t format,
                                           std::function<void()> released);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelRows Rows() { return {pixels_, width_}; }
    wl_buffer* Buffer() const { return buffer_.get(); }

    // Whether the compositor holds it: set by the display when it commits the buffer, cleared when
    // the compositor releases it.
    bool held = false;
    // What of the picture it shows is older than the window's, in surface pixels; all of it at
    // first.
    RECT stale{0, 0, 0, 0};

  private:
    ShmBuffer() = default;

    Owned<wl_buffer> buffer_;
    std::uint32_t* pixels_ = nullptr;
    std::size_t bytes_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::function<void()> released_;
};

}  // namespace winplat::display::wayland
