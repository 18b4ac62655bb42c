#include "user/screen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "display/display.h"
#include "text/codepage_1251.h"
#include "user/input.h"
#include "user/key_listener.h"
#include "winplat/icon_image.h"

namespace winplat::user {

namespace {

using Clock = std::chrono::steady_clock;

// Atomic because NoteForeignDrawing reads it on other threads without the layer lock.
std::atomic<display::Display*> installed{nullptr};

display::CreationRecord CreationRecordOf(const Window& window) {
    LayerLock lock;
    display::CreationRecord record;
    record.window = window.handle;
    record.title = text::Utf8OfAnsi(window.text);
    record.className = window.windowClass->name;
    // The position is the corner of the outer rectangle, but the size is that of the client area,
    // which is what the surface holds.
    record.position = {window.rect.left, window.rect.top};
    record.clientWidth = window.ClientWidth();
    record.clientHeight = window.ClientHeight();
    record.canMinimise = (window.style & WS_MINIMIZEBOX) != 0;
    record.icons = IconSizesOf(window.windowClass->icon);
    record.cursor = IconImageOf(window.windowClass->cursor);
    return record;
}

// Over a child window the pointer takes that window's class cursor.
void FollowPointer(display::Display& display, const display::InputEvent& event) {
    HCURSOR cursor;
    {
        LayerLock lock;
        auto top = FindWindowObject(lock, event.window);
        if (!top || !top->IsTopLevel()) {
            return;
        }
        cursor = WindowAt(lock, top, event.point)->windowClass->cursor;
        // Comparing handles spares the display a new picture on each move. Going from one child to
        // another with the same class cursor also ends here.
        if (cursor == top->cursorShown) {
            return;
        }
        top->cursorShown = cursor;
    }
    display.SetCursor(event.window, IconImageOf(cursor));
}

}  // namespace

bool ConnectDisplay(const std::string& programName, std::string& failure) {
    std::unique_ptr<display::Display> display = display::OpenDisplay(programName, failure);
    if (!display) {
        return false;
    }
    // Never destroyed: a worker may still draw while the process ends.
    installed.store(display.release());
    return true;
}

bool ScreenCreate(const Window& window) {
    display::Display* display = installed.load();
    if (display != nullptr && !display->Create(CreationRecordOf(window))) {
        return false;
    }
    // The surface is made at scale 1 before the display knows the window; now it takes the scale
    // the window is shown at, before anything is drawn.
    const std::optional<Scale> shown =
        display != nullptr ? std::optional(display->ScaleOf(window.handle)) : std::nullopt;
    {
        LayerLock lock;
        if (RescaleSurface(lock, window,
                           shown.value_or(window.queue->State(lock).scaleWithoutDisplay))) {
            return true;
        }
    }
    if (display != nullptr) {
        display->Destroy(window.handle);
    }
    return false;
}

void ScreenShow(const Window& window, int showCommand) {
    if (display::Display* display = installed.load()) {
        display->Show(window.handle, showCommand == SW_MINIMIZE ||
                                         showCommand == SW_SHOWMINIMIZED ||
                                         showCommand == SW_SHOWMINNOACTIVE);
    }
}

void ScreenHide(const Window& window) {
    if (display::Display* display = installed.load()) {
        display->Hide(window.handle);
    }
}

void ScreenDestroy(const Window& window) {
    if (display::Display* display = installed.load()) {
        display->Destroy(window.handle);
    }
}

void NoteForeignDrawing(const std::shared_ptr<Window>& top) {
    // Without a display the flag must stay clear, because PresentChanges then returns before it
    // would reset it.
    if (!top || installed.load() == nullptr) {
        return;
    }
    LayerLock lock;
    // One wake per presentation, however many drawings come before it.
    if (!top->presentPending) {
        // Tested and set under the lock, so of two threads drawing at once only one wakes the
        // queue.
        top->presentPending = true;
        top->queue->Wake();
    }
}

bool CollectInput(MessageQueue& queue) {
    display::Display* display = installed.load();
    if (display == nullptr) {
        return false;
    }
    // The events are read into the queue's own list, whose room stays from turn to turn: reading
    // them needs no memory. Without the memory for more than it holds, those read so far are
    // handled and the rest are lost.
    std::vector<display::InputEvent>& events = queue.collected;
    events.clear();
    MadeUnlessOutOfMemory([&] {
        display->Collect(events);
        return true;
    });
    bool came = false;
    for (const display::InputEvent& event : events) {
        if (event.kind == display::InputEvent::Kind::Move ||
            event.kind == display::InputEvent::Kind::Hover) {
            FollowPointer(*display, event);
        }
        const bool key = event.kind == display::InputEvent::Kind::KeyDown ||
                         event.kind == display::InputEvent::Kind::KeyUp;
        if (key && KeyTaken(event)) {
            continue;
        }
        if (event.kind != display::InputEvent::Kind::Hover) {
            QueueInput(event);
            came = true;
        }
    }
    return came;
}

void PresentChanges(MessageQueue& queue, bool now) {
    display::Display* display = installed.load();
    auto time = Clock::now();
    if (display == nullptr || (!now && time - queue.lastPresent < kPresentInterval)) {
        return;
    }
    // The windows are looked up one by one: the loop makes no list for it on every turn.
    for (std::size_t next = 0;; ++next) {
        HWND handle;
        RECT area;
        {
            LayerLock lock;
            const std::vector<HWND>& windows = queue.State(lock).topLevels;
            if (next >= windows.size()) {
                break;
            }
            handle = windows[next];
            auto window = FindWindowObject(lock, handle);
            if (!window) {
                continue;
            }
            // Cleared with the damage taken: a drawing after this point asks again.
            window->presentPending = false;
            if (!window->surface->TakeDamage(area)) {
                continue;
            }
            display->Store(handle, *window->surface, area);
        }
        display->Present(handle, area);
    }
    queue.lastPresent = time;
}

int MillisecondsToPresentation(LayerLock& lock, MessageQueue& queue) {
    const std::vector<HWND>& windows = queue.State(lock).topLevels;
    bool pending =
        installed.load() != nullptr && std::any_of(windows.begin(), windows.end(), [&lock](HWND h) {
            auto window = FindWindowObject(lock, h);
            return window && window->presentPending;
        });
    if (!pending) {
        return -1;
    }
    auto due = std::chrono::duration_cast<std::chrono::milliseconds>(
        queue.lastPresent + kPresentInterval - Clock::now());
    return std::max<int>(static_cast<int>(due.count()), 0);
}

void WaitForScreen(std::vector<pollfd>& descriptors, int milliseconds) {
    if (display::Display* display = installed.load()) {
        display->Wait(descriptors, milliseconds);
    } else {
        display::WaitReady(descriptors, milliseconds);
    }
}

}  // namespace winplat::user
