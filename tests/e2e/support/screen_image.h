// Screenshots of an X display, taken with ImageMagick's import, and what the tests ask of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program_palette.h"

namespace desktop {

using Rgb = palette::Rgb;
static_assert(sizeof(Rgb) == 3, "rows of Rgb are written to PNG as they are");

std::string ToString(Rgb colour);

// A rectangle, right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class ScreenImage {
  public:
    ScreenImage() = default;
    ScreenImage(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    Rgb At(int x, int y) const { return pixels_[y * width_ + x]; }
    void Set(int x, int y, Rgb colour) { pixels_[y * width_ + x] = colour; }

    bool SamePixels(const ScreenImage& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }
    // The part inside `box`, which must lie within the image.
    ScreenImage Crop(const Box& box) const;
    // Every `scale`-th pixel: what a window shown at that scale shows at scale 1.
    ScreenImage EveryNth(int scale) const;
    // Each pixel a square of `scale` x `scale`.
    ScreenImage Enlarged(int scale) const;
    // How many pixels inside `box` (clipped to the image) have exactly `colour`.
    int Count(const Box& box, Rgb colour) const;
    // How many pixels inside `box` satisfy `test`.
    template <class Test>
    int CountIf(const Box& box, Test test) const {
        int count = 0;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, height_); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, width_); ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }

    // A PNG for a person to look at; false if it could not be written.
    bool SavePng(const std::string& path) const;
    // Reads any picture file ImageMagick knows (the program's BMP resources, for instance).
    static std::optional<ScreenImage> Load(const std::string& path);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// The whole screen of `display`, or an empty image if import failed.
ScreenImage CaptureScreen(const std::string& display);

}  // namespace desktop
