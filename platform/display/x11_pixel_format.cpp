/*
 * Settles which visual, depth and colormap drawing uses, and turns 0xRRGGBB colours into the pixel
 * values that visual expects. A TrueColor visual needs only arithmetic on its channel masks.
 * Otherwise a cube of evenly spaced colours is allocated in the default colormap, and its table of
 * pixels is consulted for each colour. Whether that table is empty decides between the two paths,
 * so it has to be filled before the first conversion.
 */
#include "display/x11_pixel_format.h"

#include <X11/Xutil.h>

#include <bit>
#include <limits>

namespace winplat::display::x11 {

namespace {

// A colour channel (0..255) placed under `mask`: its top bits, or the bits widened.
unsigned long Channel(std::uint32_t value, unsigned long mask) {
    int bits = std::popcount(mask);
    // An empty mask is caught here because countr_zero would return the full width of the type,
    // and shifting by that much is undefined.
    int shift = mask == 0 ? 0 : std::countr_zero(mask);
    return ((bits >= 8 ? value << (bits - 8) : value >> (8 - bits)) << shift) & mask;
}

// The nearest of `levels` evenly spaced levels (0..levels-1) to a channel value (0..255).
int Level(std::uint32_t value, int levels) {
    // Adding 127 rounds to the nearest level: with six levels, 25 gives 252 / 255 = 0 and 26 gives
    // 257 / 255 = 1.
    return static_cast<int>((value * (levels - 1) + 127) / 255);
}

// A level's channel value in an XColor's 16-bit scale.
unsigned short Intensity(int level, int levels) {
    // Needs at least two levels, or it divides by zero; the first level maps to 0 and the last to
    // 65535.
    return static_cast<unsigned short>(level * 65535 / (levels - 1));
}

// Squared distance on 8-bit channels; dropping the low bytes keeps the sum at most 195075, which
// fits a 32-bit long.
long Distance(const XColor& a, const XColor& b) {
    long red = (a.red >> 8) - (b.red >> 8);
    long green = (a.green >> 8) - (b.green >> 8);
    long blue = (a.blue >> 8) - (b.blue >> 8);
    return red * red + green * green + blue * blue;
}

}  // namespace

PixelFormat& PixelFormat::operator=(PixelFormat&& other) noexcept {
    if (this != &other) {
        // Must come first, while display_ and sharedColormap_ still name the colormap that the old
        // cells came from.
        FreeColours();
        visual_ = other.visual_;
        depth_ = other.depth_;
        ownColormap_ = std::move(other.ownColormap_);
        cube_ = std::move(other.cube_);
        display_ = other.display_;
        sharedColormap_ = other.sharedColormap_;
        // Emptying the source leaves one owner for the cells, so they are not freed twice.
        allocated_ = std::exchange(other.allocated_, {});
    }
    return *this;
}

void PixelFormat::FreeColours() {
    if (!allocated_.empty()) {
        // A pixel may be listed more than once, since equal colours share a cell; each successful
        // allocation is given back once.
        XFreeColors(display_, sharedColormap_, allocated_.data(),
                    static_cast<int>(allocated_.size()), 0);
        allocated_.clear();
    }
}

PixelFormat PixelFormat::OfDefaultVisual(::Display* display, int screen) {
    PixelFormat format;
    format.visual_ = DefaultVisual(display, screen);
    format.depth_ = DefaultDepth(display, screen);
    if (format.visual_->c_class != TrueColor) {
        format.AllocateCube(display, DefaultColormap(display, screen), format.visual_->map_entries);
    }
    return format;
}

PixelFormat PixelFormat::Choose(::Display* display, int screen) {
    if (DefaultVisual(display, screen)->c_class == TrueColor) {
        return OfDefaultVisual(display, screen);
    }
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.c_class = TrueColor;
    int count = 0;
    XMemory<XVisualInfo> offered(
        XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count));
    // With no match the list is null and count is 0, so the loop is skipped; among equal depths
    // the first one offered stays.
    const XVisualInfo* deepest = nullptr;
    for (int i = 0; i < count; ++i) {
        if (deepest == nullptr || offered.get()[i].depth > deepest->depth) {
            deepest = &offered.get()[i];
        }
    }
    if (deepest == nullptr) {
        return OfDefaultVisual(display, screen);
    }
    PixelFormat format;
    format.visual_ = deepest->visual;
    format.depth_ = deepest->depth;
    // A window whose visual differs from its parent's cannot inherit the parent's colormap, so one
    // is made for this visual.
    format.ownColormap_ = OwnedColormap(
        display, XCreateColormap(display, RootWindow(display, screen), deepest->visual, AllocNone));
    return format;
}

void PixelFormat::AllocateCube(::Display* display, Colormap colormap, int entries) {
    display_ = display;
    sharedColormap_ = colormap;
    constexpr int kLevels = kCubeLevels;
    std::vector<XColor> wanted;
    // The nesting order fixes each colour's index, which PixelOf recomputes: with six levels, (1,
    // 2, 3) lands at (1 * 6 + 2) * 6 + 3 = 51.
    for (int red = 0; red < kLevels; ++red) {
        for (int green = 0; green < kLevels; ++green) {
            for (int blue = 0; blue < kLevels; ++blue) {
                XColor colour{};
                colour.red = Intensity(red, kLevels);
                colour.green = Intensity(green, kLevels);
                colour.blue = Intensity(blue, kLevels);
                colour.flags = DoRed | DoGreen | DoBlue;
                wanted.push_back(colour);
            }
        }
    }
    // Each cube colour gets a cell of its own, or the closest one a fixed colormap has. A full
    // colormap gives no cell: that colour is shown as the nearest of those the colormap holds.
    std::vector<XColor> cells;
    cube_.assign(wanted.size(), 0);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // A copy, because XAllocColor overwrites the colour with what the hardware gives, while
        // the search below compares against the one wanted.
        XColor colour = wanted[i];
        if (XAllocColor(display, colormap, &colour)) {
            cube_[i] = colour.pixel;
            allocated_.push_back(colour.pixel);
            continue;
        }
        // The colormap is read from the server at the first refusal only, and later refusals reuse
        // that reading.
        if (cells.empty()) {
            cells.resize(static_cast<std::size_t>(entries));
            for (int cell = 0; cell < entries; ++cell) {
                cells[cell].pixel = static_cast<unsigned long>(cell);
            }
            XQueryColors(display, colormap, cells.data(), entries);
        }
        long best = std::numeric_limits<long>::max();
        for (const XColor& cell : cells) {
            if (long distance = Distance(cell, wanted[i]); distance < best) {
                best = distance;
                // This cell is borrowed and stays out of allocated_, as no allocation was made
                // here that could be given back.
                cube_[i] = cell.pixel;
            }
        }
    }
}

// True when an image pixel has the layout of a native 32-bit 0xRRGGBB value, byte order included,
// so no conversion is needed.
bool PixelFormat::SameAsSurface(const XImage& image) const {
    return cube_.empty() && image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 &&
           image.green_mask == 0xFF00 && image.blue_mask == 0xFF &&
           (image.byte_order == LSBFirst) == (std::endian::native == std::endian::little);
}

unsigned long PixelFormat::PixelOf(std::uint32_t rgb) const {
    std::uint32_t red = rgb >> 16 & 0xFF;
    std::uint32_t green = rgb >> 8 & 0xFF;
    std::uint32_t blue = rgb & 0xFF;
    if (!cube_.empty()) {
        return cube_[(Level(red, kCubeLevels) * kCubeLevels + Level(green, kCubeLevels)) *
                         kCubeLevels +
                     Level(blue, kCubeLevels)];
    }
    // With 5-6-5 masks, 0xFF8040 becomes 0xF800 | 0x0400 | 0x0008 = 0xFC08.
    return Channel(red, visual_->red_mask) | Channel(green, visual_->green_mask) |
           Channel(blue, visual_->blue_mask);
}

}  // namespace winplat::display::x11
