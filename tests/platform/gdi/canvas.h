// A small surface with a device context over it, and its pixels as text: one character a pixel, one
// line a row, so that an expected picture can be read in the test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/surface.h"
#include "win/gdi.h"

namespace gdi_test {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kYellow = 0xFFFF00;

struct Canvas {
    // A `width` x `height` surface at `scale` filled with `fill`, and a context whose logical
    // origin is `origin` on it, clipped to the whole surface.
    Canvas(int width, int height, std::uint32_t fill = kRed, POINT origin = {0, 0},
           winplat::Scale scale = {});
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::shared_ptr<winplat::Surface> surface;
    HDC dc;
};

// The device pixels of `area` as lines of characters: r red, # black, . white, b blue, g green, y
// yellow, ? anything else.
std::string Picture(const winplat::Surface& surface, RECT area);
std::string Picture(const winplat::Surface& surface);

// Joins lines with newlines, the way Picture writes them.
std::string Lines(std::initializer_list<const char*> lines);

}  // namespace gdi_test
