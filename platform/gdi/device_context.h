// A device context: where drawing goes (a surface, the logical origin on it, the clip rectangle),
// the selected objects and the colours and mode that text and hatches use. Found with FindDC, which
// asks for the layer lock that guards it.
#pragma once

#include <memory>

#include "core/surface.h"
#include "gdi/gdi_objects.h"
#include "win/gdi.h"

namespace winplat::gdi {

class DeviceContext : public Object {
  public:
    // A memory context draws into the bitmap selected into it; any other context into a surface
    // that its creator hands it.
    explicit DeviceContext(bool isMemory);

    // Makes `handle` (of `object`) the selected object of its kind and returns the previous one.
    HGDIOBJ Select(HGDIOBJ handle, const std::shared_ptr<Brush>& object);
    HGDIOBJ Select(HGDIOBJ handle, const std::shared_ptr<Pen>& object);
    HGDIOBJ Select(HGDIOBJ handle, const std::shared_ptr<Font>& object);
    // Null when the context is not a memory context or the bitmap is selected elsewhere.
    HGDIOBJ Select(HGDIOBJ handle, const std::shared_ptr<Bitmap>& object);

    void SetGeometry(POINT origin, const RECT& clip);

    bool IsMemory() const { return memory_; }
    Surface& Target() const { return *surface_; }
    POINT Origin() const { return origin_; }
    // The clip rectangle in surface pixels, within the surface.
    RECT Clip() const;
    const Brush& CurrentBrush() const { return *brush_.Get(); }
    const Pen& CurrentPen() const { return *pen_.Get(); }

    void SetSurface(std::shared_ptr<Surface> surface) { surface_ = std::move(surface); }

    COLORREF textColor = 0x000000;
    COLORREF backgroundColor = 0xFFFFFF;
    int backgroundMode = OPAQUE;

  private:
    template <class T>
    HGDIOBJ Replace(Selection<T>& slot, HGDIOBJ handle, const std::shared_ptr<T>& object);

    bool memory_;
    std::shared_ptr<Surface> surface_;
    POINT origin_{0, 0};
    RECT clip_{0, 0, 0, 0};
    Selection<Brush> brush_;
    Selection<Pen> pen_;
    Selection<Font> font_;
    Selection<Bitmap> bitmap_;
};

// The live context behind `handle`, or null.
std::shared_ptr<DeviceContext> FindDC(const LayerLock& lock, HDC handle);

}  // namespace winplat::gdi
