/*
 * Makes a surface with a device context for drawing on it, and turns pixels into text that can be
 * compared. The constructor builds the surface first, because the context is created over it.
 * Picture and Lines both end every row with a newline, so their results match exactly when the
 * rows do.
 */
#include "canvas.h"

#include "winplat/surface_dc.h"

namespace gdi_test {

Canvas::Canvas(int width, int height, std::uint32_t fill, POINT origin, winplat::Scale scale)
    : surface(std::make_shared<winplat::Surface>(width, height, fill, scale)),
      dc(winplat::CreateSurfaceDC(surface, origin, {0, 0, width, height})) {}

Canvas::~Canvas() {
    // Members are destroyed after this body, so the surface is still held while its context goes.
    DeleteDC(dc);
}

std::string Picture(const winplat::Surface& surface, RECT area) {
    std::string text;
    // Right and bottom are exclusive: {1, 0, 3, 2} gives two rows of two characters.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            switch (surface.Pixel(x, y)) {
                case kRed:
                    text += 'r';
                    break;
                case kBlack:
                    text += '#';
                    break;
                case kWhite:
                    text += '.';
                    break;
                case kBlue:
                    text += 'b';
                    break;
                case kGreen:
                    text += 'g';
                    break;
                case kYellow:
                    text += 'y';
                    break;
                default:
                    text += '?';
            }
        }
        text += '\n';
    }
    return text;
}

std::string Picture(const winplat::Surface& surface) {
    return Picture(surface, surface.DeviceBounds());
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace gdi_test
