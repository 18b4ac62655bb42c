// How the surface's colours become the pixels of a window on the server: the visual the window is
// made with, its colormap, and the pixel value of each colour.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "display/x11_objects.h"

namespace winplat::display::x11 {

using OwnedColormap = Owned<Colormap, XFreeColormap>;

class PixelFormat {
  public:
    PixelFormat() = default;
    PixelFormat(PixelFormat&& other) noexcept { *this = std::move(other); }
    PixelFormat& operator=(PixelFormat&& other) noexcept;
    // Gives back the colours allocated in the shared colormap.
    ~PixelFormat() { FreeColours(); }

    // The screen's default visual when it is TrueColor (15, 16, 24 or 30 bits: the colour is its
    // bits under the masks). Otherwise the deepest TrueColor visual the screen offers, with a
    // colormap of its own; without one, the default visual and colormap with a cube of colours
    // allocated there, each colour shown as the cube's nearest.
    static PixelFormat Choose(::Display* display, int screen);
    // The screen's default visual and colormap as they are: TrueColor by its masks, any other with
    // the cube of colours.
    static PixelFormat OfDefaultVisual(::Display* display, int screen);

    Visual* WindowVisual() const { return visual_; }
    int Depth() const { return depth_; }
    // The colormap to make the window with; 0 for the screen's default (CopyFromParent).
    Colormap OwnColormap() const { return ownColormap_.Get(); }
    // Whether 0x00RRGGBB is already the pixel value (a 32-bit image of 8 bits a channel).
    bool SameAsSurface(const XImage& image) const;

    // The pixel value that shows `rgb` (0x00RRGGBB).
    unsigned long PixelOf(std::uint32_t rgb) const;

  private:
    // Levels of each channel in the cube of an indexed visual.
    static constexpr int kCubeLevels = 6;

    void AllocateCube(::Display* display, Colormap colormap, int entries);
    void FreeColours();

    Visual* visual_ = nullptr;
    int depth_ = 0;
    OwnedColormap ownColormap_;
    // An indexed visual: the pixel of each cube colour, red major; empty for TrueColor.
    std::vector<unsigned long> cube_;
    // The cube's cells allocated in the shared colormap, freed again at the end.
    ::Display* display_ = nullptr;
    Colormap sharedColormap_ = 0;
    std::vector<unsigned long> allocated_;
};

}  // namespace winplat::display::x11
