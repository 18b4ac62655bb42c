/*
 * Works out where windows lie on their surface, how thick their frames are and whether they are
 * shown. A child's rectangle is relative to its parent's client area, so these functions climb the
 * parent handles to add up origins, clip to ancestors and check visibility. A top-level window's
 * client area starts at (0, 0) of the surface, and its frame is not on the surface at all. The
 * layer lock must be held during a climb, as it goes from handle to handle.
 */
#include "user/window.h"

#include <algorithm>

#include "core/out_of_memory.h"
#include "user/message_queue.h"
#include "user/system_colors.h"
#include "win/thread.h"

namespace winplat::user {

namespace {

// The classic metrics: a 19-pixel caption, a 3-pixel fixed frame, a 4-pixel sizing frame, a
// 1-pixel thin border.
constexpr int kCaptionHeight = 19;
constexpr int kFixedFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kThinBorder = 1;

}  // namespace

int Window::ClientWidth() const {
    // A window smaller than its frame has an empty client area, not a negative one: 5 pixels wide
    // with 4-pixel sides gives -3, raised to 0.
    return std::max<LONG>(rect.right - rect.left - frame.left - frame.right, 0);
}

int Window::ClientHeight() const {
    return std::max<LONG>(rect.bottom - rect.top - frame.top - frame.bottom, 0);
}

std::shared_ptr<Window> FindWindowObject(const LayerLock& lock, HWND handle) {
    return FindObject<Window>(lock, handle, ObjectKind::Window);
}

RECT FrameForStyle(DWORD style) {
    int side = 0;
    // The thickest frame is tested first because the styles overlap: WS_CAPTION is WS_BORDER and
    // WS_DLGFRAME together.
    if (style & WS_THICKFRAME) {
        side = kSizingFrame;
    } else if (style & WS_DLGFRAME) {
        side = kFixedFrame;
    } else if (style & WS_BORDER) {
        side = kThinBorder;
    }
    // Both bits must be set, or a plain border would get a caption. WS_CAPTION alone gives sides
    // of 3 and a top of 22; with WS_THICKFRAME they are 4 and 23.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return {side, side + caption, side, side};
}

// Null when the window or an ancestor is no longer found by its handle.
std::shared_ptr<Window> TopLevelOf(const LayerLock& lock, const Window& window) {
    auto current = FindWindowObject(lock, window.handle);
    while (current && current->parent != nullptr) {
        current = FindWindowObject(lock, current->parent);
    }
    return current;
}

POINT ClientOriginOnSurface(const LayerLock& lock, const Window& window) {
    if (window.IsTopLevel()) {
        return {0, 0};
    }
    auto parent = FindWindowObject(lock, window.parent);
    if (!parent) {
        return {0, 0};
    }
    // A child at (10, 20) with a 1-pixel frame in a top-level window has its origin at (11, 21); a
    // frameless window at (5, 5) inside it has (16, 26).
    POINT origin = ClientOriginOnSurface(lock, *parent);
    return {origin.x + window.rect.left + window.frame.left,
            origin.y + window.rect.top + window.frame.top};
}

RECT ClientClipOnSurface(const LayerLock& lock, const Window& window) {
    POINT origin = ClientOriginOnSurface(lock, window);
    RECT clip = Offset(window.ClientRect(), origin);
    if (!window.IsTopLevel()) {
        if (auto parent = FindWindowObject(lock, window.parent)) {
            // The parent's clip is already cut by its own ancestors, so the result lies inside all
            // of them.
            clip = Intersect(clip, ClientClipOnSurface(lock, *parent));
        }
    }
    return clip;
}

RECT WindowRectOnSurface(const LayerLock& lock, const Window& window) {
    POINT origin = ClientOriginOnSurface(lock, window);
    if (window.IsTopLevel()) {
        return Offset(window.ClientRect(), origin);
    }
    // Not cut to the parent, so the frame keeps its true place; callers clip it themselves.
    return {origin.x - window.frame.left, origin.y - window.frame.top,
            origin.x + window.ClientWidth() + window.frame.right,
            origin.y + window.ClientHeight() + window.frame.bottom};
}

bool RescaleSurface(const LayerLock&, const Window& top, Scale scale) {
    Surface& surface = *top.surface;
    // An equal scale leaves the surface and its pixels untouched. Otherwise false means that
    // memory ran out.
    if (surface.Scaling() == scale) {
        return true;
    }
    return MadeUnlessOutOfMemory([&] {
               surface.Rescale(scale, SysColorPixel(COLOR_WINDOW));
               return true;
           })
        .has_value();
}

bool IsShown(const LayerLock& lock, const Window& window) {
    if (!(window.style & WS_VISIBLE)) {
        return false;
    }
    if (window.IsTopLevel()) {
        return true;
    }
    // A child keeps WS_VISIBLE while an ancestor is hidden, so the whole chain is asked; a parent
    // that is not found counts as hidden.
    auto parent = FindWindowObject(lock, window.parent);
    return parent && IsShown(lock, *parent);
}

void CollectTree(const LayerLock& lock, const std::shared_ptr<Window>& window,
                 std::vector<std::shared_ptr<Window>>& out) {
    // Appends to `out` without clearing it; the shared pointers keep the windows alive while the
    // caller holds the list.
    VisitTree(lock, window, [&](const std::shared_ptr<Window>& member) { out.push_back(member); });
}

bool OnOwnerThread(const Window& window) {
    // A window without a queue belongs to no thread, so the answer is false for every caller.
    return window.queue && window.queue->ThreadId() == GetCurrentThreadId();
}

}  // namespace winplat::user
