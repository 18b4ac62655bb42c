// The X11 display's choice of visual and the pixel values of the surface's colours, on Xvfb
// screens of 8, 16 and 24 bits: a TrueColor screen keeps its default visual, an 8-bit PseudoColor
// one gets a TrueColor visual of its own, and where only the colormap can show colours, each
// colour is the nearest the colormap holds.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

#include "display/x11_pixel_format.h"
#include "x_connection_test.h"

namespace {

using winplat::display::x11::PixelFormat;

// Colours of the program's screens and the corners of the colour cube.
const std::uint32_t kColours[] = {0x000000, 0xFFFFFF, 0x006432, 0x960096, 0xFF9600, 0x0064FF,
                                  0xFF6400, 0xC8FFC8, 0x00C8C8, 0x0000FF, 0xD4D0C8, 0x808080};

class PixelFormatTest : public XConnectionTest {
  protected:
    // What the server shows for `pixel` in `colormap`, as 0x00RRGGBB.
    std::uint32_t Shown(Colormap colormap, unsigned long pixel) {
        XColor colour{};
        colour.pixel = pixel;
        XQueryColors(connection, colormap, &colour, 1);
        return static_cast<std::uint32_t>((colour.red >> 8) << 16 | (colour.green >> 8) << 8 |
                                          (colour.blue >> 8));
    }

    // Whether every channel of `shown` is within `tolerance` of `wanted`'s.
    static bool Near(std::uint32_t shown, std::uint32_t wanted, int tolerance) {
        for (int shift : {16, 8, 0}) {
            int difference =
                static_cast<int>(shown >> shift & 0xFF) - static_cast<int>(wanted >> shift & 0xFF);
            if (std::abs(difference) > tolerance) {
                return false;
            }
        }
        return true;
    }

    static int Distance(std::uint32_t a, std::uint32_t b) {
        int sum = 0;
        for (int shift : {16, 8, 0}) {
            int difference =
                static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
            sum += difference * difference;
        }
        return sum;
    }

    Colormap ColormapOf(const PixelFormat& format) {
        return format.OwnColormap() != 0 ? format.OwnColormap()
                                         : DefaultColormap(connection, DefaultScreen(connection));
    }
};

struct DepthCase {
    int depth;
    int tolerance;  // one step of the visual's coarsest channel
    bool ownColormap;
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.depth << "Bits";
}

class PixelFormatDepthTest : public PixelFormatTest,
                             public testing::WithParamInterface<DepthCase> {};

TEST_P(PixelFormatDepthTest, TrueColorVisualShowsEachColourWithinItsPrecision) {
    Connect(GetParam().depth);
    if (connection == nullptr) {
        return;
    }
    PixelFormat format = PixelFormat::Choose(connection, DefaultScreen(connection));
    EXPECT_EQ(format.WindowVisual()->c_class, TrueColor);
    EXPECT_EQ(format.Depth(), GetParam().depth);
    EXPECT_EQ(format.OwnColormap() != 0, GetParam().ownColormap);
    if (!GetParam().ownColormap) {
        EXPECT_EQ(format.WindowVisual(), DefaultVisual(connection, DefaultScreen(connection)));
    }
    for (std::uint32_t colour : kColours) {
        std::uint32_t shown = Shown(ColormapOf(format), format.PixelOf(colour));
        EXPECT_TRUE(Near(shown, colour, GetParam().tolerance))
            << std::hex << colour << " shown as " << shown;
    }
}

// 8 bits: 3 of red and green, 2 of blue; 16 bits: 5, 6, 5.
INSTANTIATE_TEST_SUITE_P(Depths, PixelFormatDepthTest,
                         testing::Values(DepthCase{8, 85, true}, DepthCase{16, 8, false},
                                         DepthCase{24, 0, false}),
                         [](const testing::TestParamInfo<DepthCase>& info) {
                             return std::to_string(info.param.depth) + "Bits";
                         });

// The PseudoColor default visual itself: a cube of six levels a channel allocated in the default
// colormap, each colour shown within half a level.
TEST_F(PixelFormatTest, PseudoColorShowsEachColourAsTheCubesNearest) {
    Connect(8);
    if (connection == nullptr) {
        return;
    }
    PixelFormat format = PixelFormat::OfDefaultVisual(connection, DefaultScreen(connection));
    ASSERT_EQ(format.WindowVisual()->c_class, PseudoColor);
    for (std::uint32_t colour : kColours) {
        std::uint32_t shown = Shown(ColormapOf(format), format.PixelOf(colour));
        EXPECT_TRUE(Near(shown, colour, 26)) << std::hex << colour << " shown as " << shown;
    }
}

// Another client holds every free cell, each set to one of four greys: no cube colour can be
// allocated, and each colour of the cube is shown as the nearest of all the cells there are.
TEST_F(PixelFormatTest, FullColormapShowsEachColourAsItsNearestCell) {
    Connect(8);
    if (connection == nullptr) {
        return;
    }
    ::Display* other = XOpenDisplay(server->Display().c_str());
    ASSERT_NE(other, nullptr);
    Colormap shared = DefaultColormap(other, DefaultScreen(other));
    std::vector<XColor> taken;
    for (unsigned long pixel; XAllocColorCells(other, shared, False, nullptr, 0, &pixel, 1);) {
        XColor grey{};
        grey.pixel = pixel;
        grey.red = grey.green = grey.blue = static_cast<unsigned short>(taken.size() % 4 * 0x5555);
        grey.flags = DoRed | DoGreen | DoBlue;
        taken.push_back(grey);
    }
    ASSERT_FALSE(taken.empty());
    XStoreColors(other, shared, taken.data(), static_cast<int>(taken.size()));
    XSync(other, False);

    std::vector<std::uint32_t> cells;
    for (unsigned long pixel = 0; pixel < 256; ++pixel) {
        cells.push_back(Shown(shared, pixel));
    }
    auto nearest = [&](std::uint32_t colour) {
        std::uint32_t best = cells[0];
        for (std::uint32_t cell : cells) {
            if (Distance(cell, colour) < Distance(best, colour)) {
                best = cell;
            }
        }
        return best;
    };
    PixelFormat format = PixelFormat::OfDefaultVisual(connection, DefaultScreen(connection));
    // Colours on the cube's levels (multiples of 0x33).
    for (std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x999999u, 0x003366u, 0xCC6633u}) {
        EXPECT_EQ(Shown(shared, format.PixelOf(colour)), nearest(colour)) << std::hex << colour;
    }
    XCloseDisplay(other);
}

}  // namespace
