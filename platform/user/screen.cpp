/*
 * Links the message loop to a display kept in one process-wide pointer. While that pointer is
 * null, the notices about windows do nothing, creation succeeds and waiting polls descriptors
 * alone. Input flows from the display through CollectInput to QueueInput, and pixels flow the
 * other way, from the damage on a surface through PresentChanges to the display. WaitForWork and
 * ServeSourcesWhileBusy share one sequence: PrepareSources gathers descriptors, a poll fills them
 * in, and DispatchSources gives each source its own slice back.
 */
#include "user/screen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "core/layer_lock.h"
#include "display/display.h"
#include "text/codepage_1251.h"
#include "user/input.h"
#include "user/loop_source.h"
#include "user/timers.h"
#include "winplat/icon_image.h"

namespace winplat::user {

namespace {

using Clock = std::chrono::steady_clock;

// Presentations while the loop is busy: about 60 a second.
constexpr auto kPresentInterval = std::chrono::milliseconds(16);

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
    return display == nullptr || display->Create(CreationRecordOf(window));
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

bool CollectInput() {
    display::Display* display = installed.load();
    if (display == nullptr) {
        return false;
    }
    std::vector<display::InputEvent> events;
    display->Collect(events);
    bool came = false;
    for (const display::InputEvent& event : events) {
        if (event.kind == display::InputEvent::Kind::Move ||
            event.kind == display::InputEvent::Kind::Hover) {
            FollowPointer(*display, event);
        }
        // Hover only updates the cursor: it is not queued and does not count as input, while Move
        // does both.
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
    // With the last presentation 10 ms ago and `now` false this returns, and the damage stays on
    // the surfaces for a later call.
    if (display == nullptr || (!now && time - queue.lastPresent < kPresentInterval)) {
        return;
    }
    std::vector<HWND> windows;
    {
        LayerLock lock;
        // A copy, because the lock is released between windows and the list may change meanwhile.
        // A window destroyed by then is skipped below.
        windows = queue.State(lock).topLevels;
    }
    for (HWND handle : windows) {
        RECT area;
        {
            LayerLock lock;
            auto window = FindWindowObject(lock, handle);
            if (!window) {
                continue;
            }
            // Cleared with the damage taken: a drawing after this point asks again.
            window->presentPending = false;
            if (!window->surface->TakeDamage(area)) {
                continue;
            }
            // Store gets the surface while the lock is held. Present needs only the handle and the
            // area, so it runs after the release.
            display->Store(handle, *window->surface, area);
        }
        display->Present(handle, area);
    }
    // The time read on entry, set even when no window had damage, so the interval counts from the
    // start of this call.
    queue.lastPresent = time;
}

namespace {

// What the sources asked for before one wait: each one's first descriptor, and the end of theirs.
struct SourceTurn {
    std::vector<LoopSource*> sources;
    // Indexes into the descriptors. After the wake descriptor at 0, sources adding two and one
    // descriptors give firsts {1, 3} and end 4.
    std::vector<size_t> firsts;
    size_t end = 0;
};

SourceTurn PrepareSources(MessageQueue& queue, std::vector<pollfd>& descriptors,
                          int& milliseconds) {
    // A source may take itself away while it is served.
    SourceTurn turn{queue.sources, {}, 0};
    for (LoopSource* source : turn.sources) {
        // Noted before Prepare runs, so a source that adds nothing gets an empty slice.
        turn.firsts.push_back(descriptors.size());
        // -1 is no limit, as in MillisecondsToNextTimer, and holds unless the source sets its own.
        int allowed = -1;
        source->Prepare(descriptors, allowed);
        milliseconds = ShorterWait(milliseconds, allowed);
    }
    turn.end = descriptors.size();
    return turn;
}

void DispatchSources(MessageQueue& queue, const SourceTurn& turn,
                     std::vector<pollfd>& descriptors) {
    // A backend adds its own descriptors after these and takes them away again.
    descriptors.resize(turn.end);
    for (size_t i = 0; i < turn.sources.size(); ++i) {
        // A slice ends where the next begins, the last one at the end: firsts {1, 3} with end 4
        // give 1 to 2, then 3.
        size_t next = i + 1 < turn.firsts.size() ? turn.firsts[i + 1] : turn.end;
        turn.sources[i]->Dispatch(
            std::span<const pollfd>(descriptors).subspan(turn.firsts[i], next - turn.firsts[i]));
    }
    queue.lastServed = Clock::now();
}

}  // namespace

void WaitForWork(MessageQueue& queue) {
    display::Display* display = installed.load();
    int milliseconds;
    {
        // The lock must be gone before the wait. Otherwise NoteForeignDrawing on another thread
        // could not take it to wake this queue.
        LayerLock lock;
        milliseconds = MillisecondsToNextTimer(lock, queue);
        const std::vector<HWND>& windows = queue.State(lock).topLevels;
        bool pending =
            display != nullptr && std::any_of(windows.begin(), windows.end(), [&lock](HWND h) {
                auto window = FindWindowObject(lock, h);
                return window && window->presentPending;
            });
        if (pending) {
            // Presented 10 ms ago leaves about 6 ms to wait. Presented 20 ms ago gives -4, raised
            // to 0 because a negative wait would mean no limit.
            auto due = std::chrono::duration_cast<std::chrono::milliseconds>(
                queue.lastPresent + kPresentInterval - Clock::now());
            milliseconds =
                ShorterWait(milliseconds, std::max<int>(static_cast<int>(due.count()), 0));
        }
    }
    std::vector<pollfd> descriptors{{queue.WakeDescriptor(), POLLIN, 0}};
    const SourceTurn turn = PrepareSources(queue, descriptors, milliseconds);
    if (display != nullptr) {
        display->Wait(descriptors, milliseconds);
    } else {
        display::WaitReady(descriptors, milliseconds);
    }
    DispatchSources(queue, turn, descriptors);
}

void ServeSourcesWhileBusy(MessageQueue& queue) {
    if (queue.sources.empty() || Clock::now() - queue.lastServed < kPresentInterval) {
        return;
    }
    std::vector<pollfd> descriptors;
    // Only there because PrepareSources needs it: the poll below uses 0, so the waits the sources
    // ask for have no effect.
    int milliseconds = 0;
    const SourceTurn turn = PrepareSources(queue, descriptors, milliseconds);
    display::WaitReady(descriptors, 0);
    DispatchSources(queue, turn, descriptors);
}

void AddLoopSource(LoopSource& source) {
    // Only the pointer is kept, so the source must outlive its entry and be removed while the same
    // queue is current.
    CurrentQueue()->sources.push_back(&source);
}

void RemoveLoopSource(LoopSource& source) {
    std::vector<LoopSource*>& sources = CurrentQueue()->sources;
    sources.erase(std::remove(sources.begin(), sources.end(), &source), sources.end());
}

}  // namespace winplat::user
