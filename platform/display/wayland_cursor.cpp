#include "display/wayland_cursor.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace winplat::display::wayland {

namespace {

// The theme's size of the arrow when XCURSOR_SIZE does not say, at scale 1.
constexpr int kThemeSize = 24;

int ThemeSize() {
    const char* text = std::getenv("XCURSOR_SIZE");
    int size = 0;
    if (text != nullptr) {
        const char* end = text + std::strlen(text);
        auto [stop, error] = std::from_chars(text, end, size);
        if (error == std::errc{} && stop == end && size > 0 && size <= 256) {
            return size;
        }
    }
    return kThemeSize;
}

}  // namespace

CursorPictures::CursorPictures(wl_compositor* compositor, wl_shm* shm)
    : shm_(shm), surface_(wl_compositor_create_surface(compositor)) {}

CursorPictures::~CursorPictures() {
    for (auto& [scale, theme] : themes_) {
        if (theme != nullptr) {
            wl_cursor_theme_destroy(theme);
        }
    }
}

void CursorPictures::Show(wl_pointer* pointer, std::uint32_t serial, const IconImage* image,
                          int scale) {
    Picture picture = image != nullptr && image->width > 0 && image->height > 0
                          ? ImagePicture(*image, scale)
                          : ThemeArrow(scale);
    if (picture.buffer == nullptr) {
        // Without a picture the pointer is hidden over the window rather than left as it was.
        wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
        return;
    }
    if (wl_surface_get_version(surface_.get()) >= 3) {
        wl_surface_set_buffer_scale(surface_.get(), picture.scale);
    }
    wl_surface_attach(surface_.get(), picture.buffer, 0, 0);
    wl_surface_damage(surface_.get(), 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(surface_.get());
    wl_pointer_set_cursor(pointer, serial, surface_.get(), picture.hotspot.x, picture.hotspot.y);
}

CursorPictures::Picture CursorPictures::ImagePicture(const IconImage& image, int scale) {
    std::unique_ptr<ShmBuffer>& made = images_[{&image, scale}];
    if (!made) {
        made = ShmBuffer::Make(shm_, image.width * scale, image.height * scale,
                               WL_SHM_FORMAT_ARGB8888, nullptr);
        if (!made) {
            return {};
        }
        // The compositor takes premultiplied pixels; with alpha 0 or 255 that is clearing the
        // colour of the see-through ones.
        std::vector<std::uint32_t> pixels(image.argb);
        for (std::uint32_t& pixel : pixels) {
            if ((pixel >> 24) == 0) {
                pixel = 0;
            }
        }
        CopyEnlarged({pixels.data(), image.width}, {0, 0, image.width, image.height}, scale,
                     made->Rows());
    }
    return {made->Buffer(), image.hotspot, scale};
}

CursorPictures::Picture CursorPictures::ThemeArrow(int scale) {
    auto known = themes_.find(scale);
    if (known == themes_.end()) {
        known = themes_
                    .emplace(scale, wl_cursor_theme_load(std::getenv("XCURSOR_THEME"),
                                                         ThemeSize() * scale, shm_))
                    .first;
    }
    if (known->second == nullptr) {
        return {};
    }
    wl_cursor* arrow = wl_cursor_theme_get_cursor(known->second, "left_ptr");
    if (arrow == nullptr) {
        arrow = wl_cursor_theme_get_cursor(known->second, "default");
    }
    if (arrow == nullptr || arrow->image_count == 0) {
        return {};
    }
    wl_cursor_image* first = arrow->images[0];
    // A buffer's scale must divide its size: a theme without the size asked for (the library's
    // own arrows have one size) is shown at its own.
    const int shown = first->width % scale == 0 && first->height % scale == 0 ? scale : 1;
    return {
        wl_cursor_image_get_buffer(first),
        {static_cast<LONG>(first->hotspot_x) / shown, static_cast<LONG>(first->hotspot_y) / shown},
        shown};
}

}  // namespace winplat::display::wayland
