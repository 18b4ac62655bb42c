/*
 * Keeps timers as plain entries in the message queue of the thread that owns the window and makes
 * a WM_TIMER only when the loop asks for one. SetTimer and KillTimer edit that list;
 * TakeTimerMessage picks a due entry and restarts it; MillisecondsToNextTimer says how long the
 * loop may sleep meanwhile. The layer lock guards the list throughout.
 */
#include <algorithm>
#include <chrono>

#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "user/message_queue.h"
#include "user/timers.h"
#include "user/window.h"
#include "win/kernel.h"

namespace winplat::user {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Timer>::iterator FindTimer(std::vector<Timer>& timers, HWND window, UINT_PTR id) {
    return std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == id;
    });
}

}  // namespace

bool TakeTimerMessage(const LayerLock& lock, MessageQueue& queue, MSG& message, HWND filter,
                      UINT first, UINT last) {
    // 0 to 0 means no message filter. Any other range must include WM_TIMER, or a due timer stays
    // due for a later call.
    if (!(first == 0 && last == 0) && !(WM_TIMER >= first && WM_TIMER <= last)) {
        return false;
    }
    const auto now = Clock::now();
    for (Timer& timer : queue.State(lock).timers) {
        if (timer.due <= now && (filter == nullptr || timer.window == filter)) {
            // Counted from now, not from the old due time, so missed periods merge: a 100 ms timer
            // taken 350 ms late gives one message and is next due in 100 ms.
            timer.due = now + timer.interval;
            message = {timer.window, WM_TIMER, timer.id, 0, 0, {0, 0}};
            return true;
        }
    }
    return false;
}

int MillisecondsToNextTimer(const LayerLock& lock, MessageQueue& queue) {
    const std::vector<Timer>& timers = queue.State(lock).timers;
    if (timers.empty()) {
        return -1;
    }
    auto next = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) {
                    return a.due < b.due;
                })->due;
    // Rounded up, so that the wait does not end just before the timer is due.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
    // A timer 5 ms overdue gives -5, raised to 0 here, since a negative result would read as "no
    // timers".
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace winplat::user

using namespace winplat;
using namespace winplat::user;

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC timerProc) {
    // Callback timers are refused: the messages made above carry 0 where the procedure would go.
    if (timerProc != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    if (!object || !OnOwnerThread(*object)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // An interval of 0 becomes the minimum, and the upper limit keeps the remaining time within an
    // int in MillisecondsToNextTimer.
    UINT clamped = std::clamp<UINT>(milliseconds, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    std::chrono::milliseconds interval(clamped);
    std::vector<Timer>& timers = object->queue->State(lock).timers;
    auto timer = FindTimer(timers, window, id);
    // A window and id pair already in the list is restarted, not added twice; KillTimer relies on
    // this, as it erases a single entry.
    if (timer == timers.end()) {
        // Without the memory for the timer it is not set.
        if (!MadeUnlessOutOfMemory([&] {
                timers.push_back({window, id, interval, Clock::now() + interval});
                return true;
            })) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
    } else {
        timer->interval = interval;
        timer->due = Clock::now() + interval;
    }
    // This only reports success: KillTimer needs the id passed in, not this 1.
    return 1;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    if (!object || !OnOwnerThread(*object)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::vector<Timer>& timers = object->queue->State(lock).timers;
    auto timer = FindTimer(timers, window, id);
    if (timer == timers.end()) {
        return FALSE;
    }
    timers.erase(timer);
    return TRUE;
}
