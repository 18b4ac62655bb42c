/*
 * Records which parts of windows need painting and finds the next window to paint. Invalidate
 * walks down a window tree, cutting the area at each level and setting pending flags; NextToPaint
 * later searches the queue's trees for those flags, and DrawFrame paints a child's border. Areas
 * arrive in pixels of the surface that a top-level window shares with its children, but each
 * window stores its update rectangle relative to its own client area.
 */
#include "user/update_region.h"

#include "user/system_colors.h"

namespace winplat::user {

namespace {

bool HasFrame(const Window& window) {
    return window.frame.left || window.frame.top || window.frame.right || window.frame.bottom;
}

}  // namespace

void Invalidate(const LayerLock& lock, Window& window, const RECT& area, bool erase, bool ownFrame,
                ChildRule children) {
    // Returning here skips the children too: under a hidden window none of them is shown.
    if (!IsShown(lock, window)) {
        return;
    }
    RECT client = ClientClipOnSurface(lock, window);
    RECT clientPart = Intersect(area, client);
    if (!IsEmpty(clientPart)) {
        POINT origin = ClientOriginOnSurface(lock, window);
        // With the client origin at (10, 20), the surface part (15, 25)-(40, 50) is stored as (5,
        // 5)-(30, 30).
        RECT local = Offset(clientPart, {-origin.x, -origin.y});
        // One rectangle holds all the updates: (0, 0)-(10, 10) and (90, 90)-(100, 100) together
        // become (0, 0)-(100, 100). Without a pending update the old value is stale and is
        // replaced.
        window.update = window.updatePending ? Unite(window.update, local) : local;
        window.updatePending = true;
        // A later call without erase does not cancel an erase already asked for.
        window.erasePending = window.erasePending || erase;
    }
    if (ownFrame && !window.IsTopLevel() && HasFrame(window)) {
        RECT outer = Intersect(area, WindowRectOnSurface(lock, window));
        // An area wholly inside the client touches no frame pixel. Otherwise the whole frame is
        // marked, as the flag keeps no rectangle.
        if (!IsEmpty(outer) && !Contains(client, outer)) {
            window.framePending = true;
        }
    }
    if (children == ChildRule::UnlessClipChildren && (window.style & WS_CLIPCHILDREN)) {
        return;
    }
    for (HWND handle : window.children) {
        // The area is cut to this client first, so a child is not marked for a part that its
        // parent hides.
        if (auto child = FindWindowObject(lock, handle)) {
            Invalidate(lock, *child, Intersect(area, client), erase, true, children);
        }
    }
}

void InvalidateWhole(const LayerLock& lock, Window& window) {
    Invalidate(lock, window, WindowRectOnSurface(lock, window), true, true, ChildRule::All);
}

// Visibility is asked again because a window may be hidden after it was marked; its flags then
// wait until it is shown.
bool NeedsPaint(const LayerLock& lock, const Window& window) {
    return (window.updatePending || window.framePending) && IsShown(lock, window);
}

namespace {

// The first window of `window`'s tree, a window before its children, that needs painting. Makes no
// object: the loop looks for one on every turn, with or without memory.
std::shared_ptr<Window> FirstToPaint(const LayerLock& lock, const std::shared_ptr<Window>& window) {
    if (NeedsPaint(lock, *window)) {
        return window;
    }
    for (HWND child : window->children) {
        if (auto object = FindWindowObject(lock, child)) {
            if (auto found = FirstToPaint(lock, object)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Window> NextToPaint(const LayerLock& lock, const MessageQueue& queue, HWND filter) {
    if (filter != nullptr) {
        auto window = FindWindowObject(lock, filter);
        // A filter window of another queue yields nothing, since its painting belongs to that
        // queue's thread.
        return window && window->queue.get() == &queue ? FirstToPaint(lock, window) : nullptr;
    }
    for (HWND top : queue.State(lock).topLevels) {
        if (auto window = FindWindowObject(lock, top)) {
            if (auto found = FirstToPaint(lock, window)) {
                return found;
            }
        }
    }
    return nullptr;
}

void DrawFrame(const LayerLock& lock, Window& window) {
    if (window.IsTopLevel() || !HasFrame(window)) {
        return;
    }
    RECT outer = WindowRectOnSurface(lock, window);
    RECT clip = window.surface->Bounds();
    if (auto parent = FindWindowObject(lock, window.parent)) {
        // A child reaching past its parent's client area must not draw its frame over the parent's
        // own.
        clip = ClientClipOnSurface(lock, *parent);
    }
    RECT client =
        Offset(window.ClientRect(), {outer.left + window.frame.left, outer.top + window.frame.top});
    // A 4-pixel side gets one pixel of line and three of face; with a 1-pixel side the face bands
    // have no thickness and only the line shows.
    std::uint32_t line = SysColorPixel(COLOR_WINDOWFRAME);
    std::uint32_t face = SysColorPixel(COLOR_BTNFACE);
    auto band = [&](const RECT& part, std::uint32_t pixel) {
        FillPixels(*window.surface, part, pixel, clip);
    };
    // The face between the line and the client area, then the line around it all.
    band({outer.left + 1, outer.top + 1, outer.right - 1, client.top}, face);
    band({outer.left + 1, client.bottom, outer.right - 1, outer.bottom - 1}, face);
    band({outer.left + 1, client.top, client.left, client.bottom}, face);
    band({client.right, client.top, outer.right - 1, client.bottom}, face);
    band({outer.left, outer.top, outer.right, outer.top + 1}, line);
    band({outer.left, outer.bottom - 1, outer.right, outer.bottom}, line);
    band({outer.left, outer.top, outer.left + 1, outer.bottom}, line);
    band({outer.right - 1, outer.top, outer.right, outer.bottom}, line);
}

// Another thread's loop may be asleep and would not notice the new flags; the owner's own loop
// gets to them without a wake.
void WakeOwner(const Window& window) {
    if (!OnOwnerThread(window) && window.queue) {
        window.queue->Wake();
    }
}

void FillPixels(Surface& surface, const RECT& area, std::uint32_t pixel, const RECT& clip) {
    surface.Fill(Intersect(area, clip), pixel);
}

}  // namespace winplat::user
