/*
 * Writes surfaces to PNG files and reads them back through libpng's simplified png_image calls.
 * Both directions pass through a packed byte buffer, because a surface keeps each pixel as one
 * 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Failures come back
 * as false or null.
 */
#include <png.h>

#include <cstring>
#include <vector>

#include "core/surface.h"
#include "winplat/png.h"

namespace winplat {

bool SaveSurfacePng(const Surface& surface, const char* path) {
    if (path == nullptr || surface.DeviceWidth() == 0 || surface.DeviceHeight() == 0) {
        return false;
    }
    // Three bytes a pixel and no padding between rows; the width is widened first so that the
    // product is computed in size_t.
    std::vector<png_byte> rgb(static_cast<std::size_t>(surface.DeviceWidth()) *
                              surface.DeviceHeight() * 3);
    png_byte* out = rgb.data();
    for (int y = 0; y < surface.DeviceHeight(); ++y) {
        const std::uint32_t* row = surface.Row(y);
        for (int x = 0; x < surface.DeviceWidth(); ++x) {
            *out++ = static_cast<png_byte>(row[x] >> 16);
            *out++ = static_cast<png_byte>(row[x] >> 8);
            *out++ = static_cast<png_byte>(row[x]);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.DeviceWidth());
    image.height = static_cast<png_uint_32>(surface.DeviceHeight());
    image.format = PNG_FORMAT_RGB;
    // The first 0 says that the samples are 8-bit already, the second that the rows are packed
    // without gaps.
    const bool written = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

std::unique_ptr<Surface> LoadSurfacePng(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    // Pictures as big as a screen or two are all the tests need; a hostile header must not make
    // us allocate gigabytes.
    constexpr png_uint_32 kMaxSide = 16384;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        png_image_free(&image);
        return nullptr;
    }
    // RGBA is asked for although alpha is dropped: with plain RGB libpng would blend transparent
    // pixels onto a background.
    image.format = PNG_FORMAT_RGBA;
    // At the side limit this is 16384 * 16384 * 4 = 2^30 bytes, which fits libpng's 32-bit size
    // arithmetic.
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    auto surface =
        std::make_unique<Surface>(static_cast<int>(image.width), static_cast<int>(image.height));
    const png_byte* in = rgba.data();
    for (int y = 0; y < surface->Height(); ++y) {
        std::uint32_t* row = surface->Row(y);
        // The fourth byte, alpha, is skipped: 12 34 56 80 becomes 0x00123456.
        for (int x = 0; x < surface->Width(); ++x, in += 4) {
            row[x] = static_cast<std::uint32_t>(in[0]) << 16 |
                     static_cast<std::uint32_t>(in[1]) << 8 | in[2];
        }
    }
    png_image_free(&image);
    return surface;
}

}  // namespace winplat
