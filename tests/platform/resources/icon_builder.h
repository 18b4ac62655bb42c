// Icon and cursor files made in memory for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resources_test {

struct IconPicture {
    int width;
    int height;
    std::vector<std::uint32_t> palette;               // 16 colours, 0xRRGGBB
    std::vector<std::vector<std::uint32_t>> indices;  // top row first
    std::vector<std::string> mask;                    // top row first, 'x' transparent
};

// One 4-bit image with its mask in an icon file, or in a cursor file with `hotspot`.
std::vector<std::uint8_t> BuildIconFile(const IconPicture& picture);
std::vector<std::uint8_t> BuildCursorFile(const IconPicture& picture, int hotspotX, int hotspotY);

// A file with several images, for choosing among them.
std::vector<std::uint8_t> BuildIconFile(const std::vector<IconPicture>& pictures);

}  // namespace resources_test
