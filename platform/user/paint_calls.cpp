#include <algorithm>

#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "gdi/brush_fill.h"
#include "gdi/device_context.h"
#include "user/screen.h"
#include "user/system_colors.h"
#include "user/update_region.h"
#include "user/window.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "winplat/surface_dc.h"

using namespace winplat;
using namespace winplat::user;

namespace {

// Gives back a context that GetDC or BeginPaint lent out; false when `dc` is not one of them.
bool TakeBackLent(Window& window, HDC dc) {
    // Looking the context up first keeps a foreign one, or one already given back, from being
    // deleted.
    auto lent = std::find(window.lentDCs.begin(), window.lentDCs.end(), dc);
    if (lent == window.lentDCs.end()) {
        return false;
    }
    window.lentDCs.erase(lent);
    DeleteDC(dc);
    return true;
}

// A context on the window's pixels at `origin`, clipped to `clip`, lent out until it is given back;
// null without the memory for it.
HDC LendDC(Window& window, POINT origin, RECT clip) {
    HDC dc = CreateSurfaceDC(window.surface, origin, clip);
    if (dc != nullptr && !MadeUnlessOutOfMemory([&] {
            window.lentDCs.push_back(dc);
            return true;
        })) {
        DeleteDC(dc);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return dc;
}

}  // namespace

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    if (!object) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    RECT client = object->ClientRect();
    // With a client area of 100 by 80, the rectangle 90, 70, 120, 90 is cut to 90, 70, 100, 80;
    // null stands for all of it.
    RECT local = rect != nullptr ? Intersect(*rect, client) : client;
    POINT origin = ClientOriginOnSurface(lock, *object);
    Invalidate(lock, *object, Offset(local, origin), erase != FALSE, false,
               ChildRule::UnlessClipChildren);
    WakeOwner(*object);
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
    std::shared_ptr<Window> foreignTop;
    {
        LayerLock lock;
        auto object = FindWindowObject(lock, window);
        if (!object) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (!NeedsPaint(lock, *object)) {
            return TRUE;
        }
        if (!OnOwnerThread(*object) && object->windowClass->builtIn) {
            foreignTop = TopLevelOf(lock, *object);
        }
    }
    // The layer's own controls paint on the calling thread; a program's window on its own thread,
    // with the caller waiting.
    SendMessageA(window, WM_PAINT, 0, 0);
    NoteForeignDrawing(foreignTop);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    if (paint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HDC dc;
    bool erase;
    {
        LayerLock lock;
        auto object = FindWindowObject(lock, window);
        if (!object) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        RECT area = object->updatePending ? object->update : RECT{0, 0, 0, 0};
        // The paint draws only inside what was invalid.
        POINT origin = ClientOriginOnSurface(lock, *object);
        RECT clip = Intersect(ClientClipOnSurface(lock, *object), Offset(area, origin));
        if (object->ownDC != nullptr) {
            dc = object->ownDC;
            SetSurfaceDCGeometry(dc, origin, clip);
        } else {
            // Without a context the paint is not begun, and what needs painting still does.
            dc = LendDC(*object, origin, clip);
            if (dc == nullptr) {
                return nullptr;
            }
        }
        if (object->framePending) {
            DrawFrame(lock, *object);
            object->framePending = false;
        }
        erase = object->erasePending;
        object->updatePending = false;
        object->erasePending = false;
        *paint = {};
        paint->hdc = dc;
        paint->rcPaint = area;
    }
    if (erase) {
        paint->fErase = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    }
    return dc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
    std::shared_ptr<Window> foreignTop;
    {
        LayerLock lock;
        auto object = FindWindowObject(lock, window);
        if (!object || paint == nullptr) {
            return TRUE;
        }
        if (paint->hdc == object->ownDC) {
            // The window's own context keeps its settings and gets its whole client area back.
            SetSurfaceDCGeometry(object->ownDC, ClientOriginOnSurface(lock, *object),
                                 ClientClipOnSurface(lock, *object));
        } else {
            TakeBackLent(*object, paint->hdc);
        }
        if (!OnOwnerThread(*object)) {
            foreignTop = TopLevelOf(lock, *object);
        } else if (object->IsTopLevel()) {
            // What the window showed when it first painted itself is its content; a text that
            // comes later may be news to a screen reader.
            object->surface->Texts().FirstPaintEnded();
        }
    }
    NoteForeignDrawing(foreignTop);
    return TRUE;
}

HDC WINAPI GetDC(HWND window) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    if (!object) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (object->ownDC != nullptr) {
        return object->ownDC;
    }
    return LendDC(*object, ClientOriginOnSurface(lock, *object),
                  ClientClipOnSurface(lock, *object));
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    std::shared_ptr<Window> foreignTop;
    {
        LayerLock lock;
        auto object = FindWindowObject(lock, window);
        if (!object) {
            return 0;
        }
        // The window's own context stays with the window.
        if (dc != object->ownDC && !TakeBackLent(*object, dc)) {
            return 0;
        }
        if (!OnOwnerThread(*object)) {
            foreignTop = TopLevelOf(lock, *object);
            if (const auto& watch = object->queue->State(lock).foreignDrawingEnded) {
                watch(window);
            }
        }
    }
    NoteForeignDrawing(foreignTop);
    return 1;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return winplat::DoneOrFalseWithoutMemory([&]() -> int {
        if (rect == nullptr) {
            return 0;
        }
        LayerLock lock;
        auto context = gdi::FindDC(lock, dc);
        if (!context) {
            return 0;
        }
        int index;
        if (IsSysColorBackground(brush, index)) {
            gdi::FillSolid(*context, *rect, SysColorPixel(index));
            return 1;
        }
        auto object = FindObject<gdi::Brush>(lock, brush, ObjectKind::Brush);
        if (!object) {
            return 0;
        }
        constexpr std::uint8_t kPatCopy = 0xF0;
        gdi::FillWithBrush(*context, *rect, *object, kPatCopy);
        return 1;
    });
}
