// Creating, selecting and deleting brushes, pens, fonts and bitmaps.
#include "core/out_of_memory.h"
#include "gdi/device_context.h"
#include "gdi/gdi_objects.h"

using winplat::FindObject;
using winplat::Handles;
using winplat::LayerLock;
using winplat::MadeOrNullWithoutMemory;
using winplat::ObjectKind;
using winplat::PixelFromColor;
using namespace winplat::gdi;

namespace {

// Limits the handle lookup to the four kinds that can be selected and deleted here; a device
// context's handle gives null. The kind is meaningful to the caller only when an object comes
// back.
std::shared_ptr<GdiObject> FindGdiObject(const LayerLock& lock, HGDIOBJ handle, ObjectKind& kind) {
    if (!Handles().KindOf(handle, kind)) {
        return nullptr;
    }
    switch (kind) {
        case ObjectKind::Brush:
        case ObjectKind::Pen:
        case ObjectKind::Font:
        case ObjectKind::Bitmap:
            return FindObject<GdiObject>(lock, handle, kind);
        default:
            return nullptr;
    }
}

}  // namespace

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return MadeOrNullWithoutMemory([&]() -> HBRUSH {
        LayerLock lock;
        auto brush = std::make_shared<Brush>();
        brush->pixel = PixelFromColor(color);
        return static_cast<HBRUSH>(Handles().Add(ObjectKind::Brush, brush));
    });
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color) {
    return MadeOrNullWithoutMemory([&]() -> HBRUSH {
        // The hatch styles are consecutive numbers, so a range check covers them; anything outside
        // gives null before a brush is made.
        if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
            return nullptr;
        }
        LayerLock lock;
        auto brush = std::make_shared<Brush>();
        brush->style = Brush::Style::Hatch;
        brush->hatch = hatch;
        brush->pixel = PixelFromColor(color);
        return static_cast<HBRUSH>(Handles().Add(ObjectKind::Brush, brush));
    });
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    return MadeOrNullWithoutMemory([&]() -> HBRUSH {
        LayerLock lock;
        auto source = FindObject<Bitmap>(lock, bitmap, ObjectKind::Bitmap);
        // A bitmap without pixels is refused because a pattern needs at least one pixel to repeat.
        if (!source || source->surface->Width() == 0 || source->surface->Height() == 0) {
            return nullptr;
        }
        // The brush keeps its own copy: the bitmap may be deleted while the brush lives.
        auto brush = std::make_shared<Brush>();
        brush->style = Brush::Style::Pattern;
        brush->pattern = std::make_shared<const winplat::Surface>(*source->surface);
        return static_cast<HBRUSH>(Handles().Add(ObjectKind::Brush, brush));
    });
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    return MadeOrNullWithoutMemory([&]() -> HPEN {
        // The pen is still private to this call, so the lock is needed only once it goes into the
        // handle table.
        auto pen = std::make_shared<Pen>();
        switch (style) {
            case PS_SOLID:
                pen->style = Pen::Style::Solid;
                break;
            case PS_NULL:
                pen->style = Pen::Style::Null;
                break;
            default:
                // Other styles, such as PS_DASH, are refused rather than drawn as solid lines.
                return nullptr;
        }
        // Width 0 is the thinnest pen there is: one pixel.
        pen->width = width < 1 ? 1 : width;
        pen->pixel = PixelFromColor(color);
        LayerLock lock;
        return static_cast<HPEN>(Handles().Add(ObjectKind::Pen, pen));
    });
}

// Returns the handle that was selected before, which the caller should keep and select again
// before deleting its own object. Null means that either handle was not found or that the context
// refused a bitmap.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    ObjectKind kind;
    auto found = FindGdiObject(lock, object, kind);
    if (!context || !found) {
        return nullptr;
    }
    switch (kind) {
        case ObjectKind::Brush:
            // The kind recorded for the handle tells which class the object has, which is what
            // makes these static casts valid.
            return context->Select(object, std::static_pointer_cast<Brush>(found));
        case ObjectKind::Pen:
            return context->Select(object, std::static_pointer_cast<Pen>(found));
        case ObjectKind::Font:
            return context->Select(object, std::static_pointer_cast<Font>(found));
        case ObjectKind::Bitmap:
            return context->Select(object, std::static_pointer_cast<Bitmap>(found));
        default:
            return nullptr;
    }
}

// Deletes an object only when no context holds it. The selection test and the removal happen under
// one lock, so no other thread can select the object between them.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    LayerLock lock;
    ObjectKind kind;
    auto found = FindGdiObject(lock, object, kind);
    if (!found) {
        return FALSE;
    }
    // Stock objects outlive every call; an object still selected into a context stays, and the call
    // fails, as the platform documents.
    if (found->stock) {
        // Reports success but leaves the handle in place, so shared stock objects remain usable.
        return TRUE;
    }
    // The caller has to select another object of that kind, or delete the context, before this
    // succeeds.
    if (found->IsSelected()) {
        return FALSE;
    }
    Handles().Remove(object, kind);
    return TRUE;
}
