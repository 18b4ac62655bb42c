// Creating and deleting device contexts, and their colours and background mode.
#include "core/out_of_memory.h"
#include "core/surface.h"
#include "gdi/device_context.h"
#include "winplat/surface_dc.h"

using winplat::Handles;
using winplat::LayerLock;
using winplat::MadeOrNullWithoutMemory;
using winplat::ObjectKind;
using namespace winplat::gdi;

namespace winplat {

// Gives a null handle for a null surface before anything is allocated. The new context keeps a
// share of the surface, and `origin` and `clip` can be changed later through SetSurfaceDCGeometry
// because the context is created as a non-memory one.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, RECT clip) {
    if (!surface) {
        return nullptr;
    }
    return MadeOrNullWithoutMemory([&]() -> HDC {
        LayerLock lock;
        auto context = std::make_shared<DeviceContext>(false);
        context->SetSurface(std::move(surface));
        context->SetGeometry(origin, clip);
        return static_cast<HDC>(Handles().Add(ObjectKind::DeviceContext, context));
    });
}

// An unknown handle or a memory context is ignored silently, so the caller gets no sign that
// nothing changed.
void SetSurfaceDCGeometry(HDC dc, POINT origin, RECT clip) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    if (context && !context->IsMemory()) {
        context->SetGeometry(origin, clip);
    }
}

}  // namespace winplat

// `dc` is only checked for being live: its colours, mode, origin and selected objects are not
// carried over to the new context.
HDC WINAPI CreateCompatibleDC(HDC dc) {
    return MadeOrNullWithoutMemory([&]() -> HDC {
        LayerLock lock;
        // Every surface of the layer has the screen's format, so any live context (or none, for the
        // screen) will do.
        if (dc != nullptr && !FindDC(lock, dc)) {
            return nullptr;
        }
        auto context = std::make_shared<DeviceContext>(true);
        return static_cast<HDC>(Handles().Add(ObjectKind::DeviceContext, context));
    });
}

// Handles from CreateSurfaceDC and CreateCompatibleDC are both accepted, since they are registered
// under the same kind.
BOOL WINAPI DeleteDC(HDC dc) {
    LayerLock lock;
    return Handles().Remove(dc, ObjectKind::DeviceContext) ? TRUE : FALSE;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    if (!context) {
        return CLR_INVALID;
    }
    COLORREF previous = context->textColor;
    // Keeps the low 24 bits, so 0x12345678 is stored as 0x345678. A colour stored here can
    // therefore never equal CLR_INVALID, which callers read as failure.
    context->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetTextColor(HDC dc) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    return context ? context->textColor : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    if (!context) {
        return CLR_INVALID;
    }
    COLORREF previous = context->backgroundColor;
    // Masked as in SetTextColor. BrushSampler reads this colour for the gaps of a hatch when the
    // mode is OPAQUE.
    context->backgroundColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetBkColor(HDC dc) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    return context ? context->backgroundColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC dc, int mode) {
    // An unsupported mode is refused before the lock is taken, leaving the stored one as it was; 0
    // is neither mode, so it can signal failure.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    LayerLock lock;
    auto context = FindDC(lock, dc);
    if (!context) {
        return 0;
    }
    int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC dc) {
    LayerLock lock;
    auto context = FindDC(lock, dc);
    return context ? context->backgroundMode : 0;
}
