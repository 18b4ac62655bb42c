/*
 * Makes pixel buffers that the program and the compositor share through an anonymous memory file.
 * Make maps the file for drawing, wraps it in a wl_buffer and listens for its release, which
 * clears `held` and then calls the owner's callback.
 */
#include "display/wayland_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace winplat::display::wayland {

std::unique_ptr<ShmBuffer> ShmBuffer::Make(wl_shm* shm, int width, int height, std::uint32_t format,
                                           std::function<void()> released) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    int memory = memfd_create("winplat-buffer", MFD_CLOEXEC);
    if (memory < 0) {
        return nullptr;
    }
    std::unique_ptr<ShmBuffer> buffer(new ShmBuffer());
    void* mapped = MAP_FAILED;
    if (ftruncate(memory, static_cast<off_t>(bytes)) == 0) {
        mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
    }
    if (mapped == MAP_FAILED) {
        close(memory);
        return nullptr;
    }
    buffer->pixels_ = static_cast<std::uint32_t*>(mapped);
    buffer->bytes_ = bytes;
    buffer->width_ = width;
    buffer->height_ = height;
    buffer->released_ = std::move(released);
    wl_shm_pool* pool = wl_shm_create_pool(shm, memory, static_cast<int32_t>(bytes));
    buffer->buffer_.reset(wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, format));
    // The buffer keeps the pool's memory alive by itself, and the mapping outlasts the descriptor
    // closed next.
    wl_shm_pool_destroy(pool);
    close(memory);

    static const wl_buffer_listener kListener = {
        .release =
            [](void* data, wl_buffer*) {
                auto* self = static_cast<ShmBuffer*>(data);
                // Cleared before the callback runs, so that the callback already finds the buffer
                // free.
                self->held = false;
                if (self->released_) {
                    self->released_();
                }
            },
    };
    // The listener is handed the object's own address, which stays the same when the unique_ptr
    // moves.
    wl_buffer_add_listener(buffer->buffer_.get(), &kListener, buffer.get());
    return buffer;
}

ShmBuffer::~ShmBuffer() {
    // The wl_buffer goes before the pixels it shows are unmapped.
    buffer_.reset();
    munmap(pixels_, bytes_);
}

}  // namespace winplat::display::wayland
