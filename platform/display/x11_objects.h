// Owners of the objects the X11 display makes on the server (windows, GCs, cursors, pixmaps,
// pictures), of client-side images and of memory that Xlib hands out: each is freed once, when its
// owner goes.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>

#include <memory>
#include <utility>

namespace winplat::display::x11 {

// An X resource of type `Id` that `Free(display, id)` gives back; 0 is none.
template <typename Id, auto Free>
class Owned {
  public:
    Owned() = default;
    Owned(::Display* display, Id id) : display_(display), id_(id) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : display_(other.display_), id_(std::exchange(other.id_, Id{})) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset();
            display_ = other.display_;
            id_ = std::exchange(other.id_, Id{});
        }
        return *this;
    }

    Id Get() const { return id_; }
    explicit operator bool() const { return id_ != Id{}; }
    // Lets go of a resource that the server has already freed (another client destroyed it).
    void Forget() { id_ = Id{}; }

  private:
    void Reset() {
        if (id_ != Id{}) {
            Free(display_, id_);
            id_ = Id{};
        }
    }

    ::Display* display_ = nullptr;
    Id id_{};
};

using OwnedWindow = Owned<::Window, XDestroyWindow>;
using OwnedGC = Owned<GC, XFreeGC>;
using OwnedCursor = Owned<Cursor, XFreeCursor>;
using OwnedPixmap = Owned<Pixmap, XFreePixmap>;
using OwnedPicture = Owned<Picture, XRenderFreePicture>;

// An XImage over pixels that someone else owns: destroying it leaves the pixels alone.
struct ImageOverPixels {
    void operator()(XImage* image) const {
        image->data = nullptr;
        XDestroyImage(image);
    }
};
using OwnedImage = std::unique_ptr<XImage, ImageOverPixels>;

// Memory that Xlib handed out (hints, text properties): given back with XFree.
struct FreeWithXFree {
    void operator()(void* memory) const { XFree(memory); }
};
template <typename T>
using XMemory = std::unique_ptr<T, FreeWithXFree>;

}  // namespace winplat::display::x11
