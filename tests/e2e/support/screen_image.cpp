/*
 * Brings pictures into memory as rows of RGB pixels and writes them out again as PNG. Files and
 * screens both enter through an ImageMagick command that prints PPM to its standard output, which
 * ParsePpm unpacks. The cropping and scaling methods leave their source alone and return a new
 * image. Failures come back as an empty optional, an empty image or false, so callers must look
 * before they read pixels.
 */
#include "screen_image.h"

#include <png.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "child_process.h"

namespace desktop {
namespace {

// Parses the binary PPM (P6, maxval 255) that import writes.
std::optional<ScreenImage> ParsePpm(const std::string& data) {
    // The read position, shared with `token`, which moves it forward on each call; the header
    // fields must therefore be read in file order.
    std::size_t at = 0;
    // Skips blanks and comments running from # to the end of the line, then takes everything up to
    // the next blank. For "P6 2 1 255" four calls give the four fields. At the end of the data it
    // returns an empty string, which atoi turns into 0, a value refused below.
    auto token = [&]() -> std::string {
        while (at < data.size() &&
               (std::isspace(static_cast<unsigned char>(data[at])) || data[at] == '#')) {
            if (data[at] == '#') {
                while (at < data.size() && data[at] != '\n')
                    ++at;
            } else {
                ++at;
            }
        }
        std::size_t start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at])))
            ++at;
        return data.substr(start, at - start);
    };
    if (token() != "P6")
        return std::nullopt;
    int width = std::atoi(token().c_str());
    int height = std::atoi(token().c_str());
    int maxval = std::atoi(token().c_str());
    // Exactly one, since a sample may itself have the value of a blank, such as 10 or 32, and
    // skipping further would swallow it.
    ++at;  // the one blank before the samples
    if (width <= 0 || height <= 0 || maxval != 255 ||
        data.size() - at < static_cast<std::size_t>(width) * height * 3)
        return std::nullopt;
    ScreenImage image(width, height);
    // Samples go up to 255, which a signed char could not hold.
    const auto* sample = reinterpret_cast<const unsigned char*>(data.data() + at);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, sample += 3)
            image.Set(x, y, {sample[0], sample[1], sample[2]});
    return image;
}

}  // namespace

std::string ToString(Rgb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

// Shifts the origin: with the box {3, 22, 497, 397} the pixel at (3, 22) lands at (0, 0) of a 494
// x 375 image.
ScreenImage ScreenImage::Crop(const Box& box) const {
    ScreenImage part(box.right - box.left, box.bottom - box.top);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            part.Set(x - box.left, y - box.top, At(x, y));
    return part;
}

int ScreenImage::Count(const Box& box, Rgb colour) const {
    return CountIf(box, [colour](Rgb pixel) { return pixel == colour; });
}

bool ScreenImage::SavePng(const std::string& path) const {
    // The pointer closes the file on every way out, including the error return below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file || Empty())
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in any later libpng call jumps back to this setjmp with a nonzero value and so ends
    // in the cleanup. `info` is tested first because it is null when `png` is, and png_jmpbuf
    // needs a valid `png`.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    // Eight bits of RGB match the three bytes of an Rgb, so the rows go out without conversion.
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels_[y * width_]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The divisions drop the remainder: 494 columns at scale 3 give 164, the last taken from column
// 489. `scale` must not be 0.
ScreenImage ScreenImage::EveryNth(int scale) const {
    ScreenImage smaller(width_ / scale, height_ / scale);
    for (int y = 0; y < smaller.height_; ++y)
        for (int x = 0; x < smaller.width_; ++x)
            smaller.Set(x, y, At(x * scale, y * scale));
    return smaller;
}

// At scale 3 the columns 0 to 2 repeat source column 0, and 3 to 5 column 1. EveryNth with the
// same scale restores the original.
ScreenImage ScreenImage::Enlarged(int scale) const {
    ScreenImage larger(width_ * scale, height_ * scale);
    for (int y = 0; y < larger.height_; ++y)
        for (int x = 0; x < larger.width_; ++x)
            larger.Set(x, y, At(x / scale, y / scale));
    return larger;
}

std::optional<ScreenImage> ScreenImage::Load(const std::string& path) {
    // The depth of 8 gives the maxval of 255 that ParsePpm insists on.
    CommandResult converted = RunCommand({"convert", path, "-depth", "8", "ppm:-"});
    if (converted.status != 0)
        return std::nullopt;
    return ParsePpm(converted.output);
}

ScreenImage CaptureScreen(const std::string& display) {
    // Captures the root window, so pixel positions equal the screen coordinates of the window
    // boxes used for cropping.
    CommandResult shot =
        RunCommand({"import", "-display", display, "-window", "root", "-depth", "8", "ppm:-"});
    if (shot.status != 0)
        return {};
    return ParsePpm(shot.output).value_or(ScreenImage{});
}

}  // namespace desktop
