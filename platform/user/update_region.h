// What must be painted: invalidating parts of windows and their children, finding the next window
// to paint, and drawing the thin frame of child windows.
#pragma once

#include <memory>

#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::user {

enum class ChildRule {
    UnlessClipChildren,  // what InvalidateRect does: children too, unless WS_CLIPCHILDREN
    All,                 // what showing and uncovering do
};

// Marks `area` (surface pixels) of `window` for painting: the part over its client area, its own
// frame when `ownFrame`, and the children under it by `children` (their frames included).
void Invalidate(const LayerLock& lock, Window& window, const RECT& area, bool erase, bool ownFrame,
                ChildRule children);

// Marks the whole window, frame and children for painting, with erase.
void InvalidateWhole(const LayerLock& lock, Window& window);

// Shown and something of it marked for painting.
bool NeedsPaint(const LayerLock& lock, const Window& window);

// The first window of `queue`'s trees that needs painting, parents before children; only
// `filter` and its descendants when `filter` is not null.
std::shared_ptr<Window> NextToPaint(const LayerLock& lock, const MessageQueue& queue, HWND filter);

// Draws the frame of a child window: a line in the window-frame colour, the rest in the button
// face colour.
void DrawFrame(const LayerLock& lock, Window& window);

// Wakes the window's thread when the caller is another thread.
void WakeOwner(const Window& window);

// Fills `area` of `surface` with `pixel` inside `clip`, and records it as damage.
void FillPixels(Surface& surface, const RECT& area, std::uint32_t pixel, const RECT& clip);

}  // namespace winplat::user
