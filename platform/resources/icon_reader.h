// Icon and cursor files: a directory of images, each a device-independent bitmap of the colours
// followed by a one-bit transparency mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "winplat/icon_image.h"

namespace winplat::resources {

// Reads the image closest to 32 x 32 (the platform's icon size) from an icon file, or from a
// cursor file when `cursor` is set. False for a malformed or truncated file, or one of the other
// kind; nothing outside [data, data + size) is read.
bool ReadIconFile(const std::uint8_t* data, std::size_t size, bool cursor, IconImage& image);

// Reads every image of an icon file, in the file's order. False when there is none to read.
bool ReadIconImages(const std::uint8_t* data, std::size_t size, std::vector<IconImage>& images);

}  // namespace winplat::resources
