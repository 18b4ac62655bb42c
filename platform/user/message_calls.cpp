/*
 * Runs a thread's message loop and the calls that feed it. A message sent to a window of the
 * caller's own thread, or of a built-in class, calls the procedure directly; otherwise it goes on
 * the owner's queue and the caller blocks until that thread's GetMessageA has run it. Posting
 * appends to the queue and wakes its thread. The queue's state is read and changed under the layer
 * lock, but window procedures run after the lock is released.
 */
#include <algorithm>

#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "user/input.h"
#include "user/message_loop.h"
#include "user/message_queue.h"
#include "user/screen.h"
#include "user/timers.h"
#include "user/update_region.h"
#include "user/window.h"
#include "win/kernel.h"
#include "win/thread.h"

namespace winplat::user {

namespace {

// A range of 0 to 0 lets every message through. Otherwise both ends count: 0x100 to 0x108 takes
// 0x108 but not 0x109. A window filter matches that handle alone, so a message posted without a
// window does not pass it.
bool Matches(const MSG& message, HWND filter, UINT first, UINT last) {
    if (filter != nullptr && message.hwnd != filter) {
        return false;
    }
    return (first == 0 && last == 0) || (message.message >= first && message.message <= last);
}

// Runs the messages that other threads sent to the calling thread's windows; false if there were
// none.
bool HandleSentMessages(MessageQueue& queue) {
    bool handled = false;
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        WNDPROC procedure = nullptr;
        {
            LayerLock lock;
            QueueState& state = queue.State(lock);
            if (state.sent.empty()) {
                return handled;
            }
            // Taken off the queue before it runs, so that a message loop inside the procedure does
            // not run it again.
            sent = state.sent.front();
            state.sent.pop_front();
            if (auto window = FindWindowObject(lock, sent->window)) {
                procedure = window->procedure;
            }
        }
        LRESULT result = 0;
        if (procedure != nullptr) {
            result = procedure(sent->window, sent->message, sent->wParam, sent->lParam);
        }
        // Completed even when the window is gone and no procedure ran: the sender waits without a
        // time limit, and gets 0 then.
        sent->Complete(result);
        handled = true;
    }
}

// A window that the display lost goes as any window does: destroyed by its thread, its procedure
// seeing WM_DESTROY. False if there was none.
bool DestroyLostWindows(MessageQueue& queue) {
    bool any = false;
    for (;;) {
        HWND lost;
        {
            LayerLock lock;
            // The lock covers only the lookup. Each turn asks again, since destroying one window
            // runs its procedure, which may change what is left.
            lost = TakeLostWindow(lock, queue);
        }
        if (lost == nullptr) {
            return any;
        }
        DestroyWindow(lost);
        any = true;
    }
}

// The next message for GetMessageA, if one is there: posted ones first, then the quit request,
// then the user's input, then a paint, then a timer's.
bool TakeMessage(MessageQueue& queue, MSG& message, HWND filter, UINT first, UINT last) {
    LayerLock lock;
    QueueState& state = queue.State(lock);
    // The oldest match wins; messages that the filter skips keep their place for a later call.
    auto posted = std::find_if(state.posted.begin(), state.posted.end(), [&](const MSG& candidate) {
        return Matches(candidate, filter, first, last);
    });
    if (posted != state.posted.end()) {
        message = *posted;
        state.posted.erase(posted);
        return true;
    }
    // The filter does not hold back the quit request, but posted messages that match go first: a
    // post, PostQuitMessage and another post give both posts, then WM_QUIT, once.
    if (state.quitPosted) {
        state.quitPosted = false;
        message = {nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0, 0, {0, 0}};
        return true;
    }
    // A filtered loop leaves the user's input to the next unfiltered one.
    if (filter == nullptr && first == 0 && last == 0 && TakeInputMessage(lock, queue, message)) {
        return true;
    }
    if ((first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last)) {
        // WM_PAINT is made from the window's state, not queued. BeginPaint clears the pending
        // update; a procedure that never calls it leaves the update standing.
        if (auto window = NextToPaint(lock, queue, filter)) {
            message = {window->handle, WM_PAINT, 0, 0, 0, {0, 0}};
            return true;
        }
    }
    return TakeTimerMessage(lock, queue, message, filter, first, last);
}

}  // namespace

}  // namespace winplat::user

using namespace winplat;
using namespace winplat::user;

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT firstMessage, UINT lastMessage) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    auto queue = CurrentQueue();
    for (;;) {
        // Must come before every look at the queue: a wake that arrives later stays recorded, so
        // work that a look just missed is not slept through.
        queue->BeginLook();
        bool worked = HandleSentMessages(*queue);
        worked |= CollectInput(*queue);
        worked |= DestroyLostWindows(*queue);
        PresentChanges(*queue, false);
        ServeSourcesWhileBusy(*queue);
        if (TakeMessage(*queue, *message, window, firstMessage, lastMessage)) {
            // The caller handles the message after this return, so the flag carries over to the
            // turn that finds nothing, which then presents the result at once.
            queue->workedSinceIdle = true;
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        // After work the picture goes out at once; a wake for another thread's drawing alone
        // keeps to the pace of presentations.
        PresentChanges(*queue, worked || queue->workedSinceIdle);
        queue->workedSinceIdle = false;
        // Does not report idle if a wake came since BeginLook; that wake also leaves the
        // descriptor readable for the wait below.
        queue->SettleIdle();
        WaitForWork(*queue);
        queue->LeaveIdle();
    }
}

BOOL WINAPI TranslateMessage(const MSG* message) {
    if (message == nullptr || message->message != WM_KEYDOWN) {
        return FALSE;
    }
    // Only these four keys give a character here; for any other key nothing is posted and the
    // result is FALSE.
    char character;
    switch (message->wParam) {
        case VK_SPACE:
            character = ' ';
            break;
        case VK_RETURN:
            character = '\r';
            break;
        case VK_TAB:
            character = '\t';
            break;
        case VK_ESCAPE:
            character = 0x1B;
            break;
        default:
            return FALSE;
    }
    auto queue = CurrentQueue();
    LayerLock lock;
    // The character comes next, before anything that was already waiting.
    queue->State(lock).posted.push_front(
        {message->hwnd, WM_CHAR, static_cast<WPARAM>(character), message->lParam, 0, {0, 0}});
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr) {
        return 0;
    }
    WNDPROC procedure;
    {
        LayerLock lock;
        auto window = FindWindowObject(lock, message->hwnd);
        // A window of another thread is not dispatched to from here, unless its class is built in,
        // whose procedure runs on any thread.
        if (!window || !(OnOwnerThread(*window) || window->windowClass->builtIn)) {
            return 0;
        }
        procedure = window->procedure;
    }
    return procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC procedure = nullptr;
    std::shared_ptr<SentMessage> sent;
    {
        LayerLock lock;
        auto object = FindWindowObject(lock, window);
        if (!object) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (OnOwnerThread(*object) || object->windowClass->builtIn) {
            procedure = object->procedure;
        } else {
            // Another thread's window: its thread runs the procedure, the caller waits.
            if (object->queue->State(lock).ended) {
                // End marks the queue and answers its waiting senders under the same lock, so a
                // message queued before that gets 0 from End, and a later one gets it here.
                return 0;
            }
            // Without the memory for the message it is not sent.
            auto queued = MadeUnlessOutOfMemory([&] {
                auto made = std::make_shared<SentMessage>(window, message, wParam, lParam);
                object->queue->State(lock).sent.push_back(made);
                return made;
            });
            if (!queued) {
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return 0;
            }
            sent = std::move(*queued);
            object->queue->Wake();
        }
    }
    if (procedure != nullptr) {
        return procedure(window, message, wParam, lParam);
    }
    // Reached with the layer lock released, which the owner's thread needs to take the message.
    return sent->Wait();
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<MessageQueue> queue;
    if (window == nullptr) {
        // Without a window the message goes to the calling thread's own queue. It keeps a null
        // handle, so DispatchMessageA returns 0 for it and the loop itself has to act on it.
        queue = CurrentQueue();
    }
    LayerLock lock;
    if (window != nullptr) {
        auto object = FindWindowObject(lock, window);
        if (!object) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        queue = object->queue;
    }
    QueueState& state = queue->State(lock);
    if (!MadeUnlessOutOfMemory([&] {
            state.posted.push_back({window, message, wParam, lParam, 0, {0, 0}});
            return true;
        })) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    if (state.foreignPost && queue->ThreadId() != GetCurrentThreadId()) {
        state.foreignPost(window, message);
    }
    // Woken after the message is in place, so that the owner's next look, which follows BeginLook,
    // finds it.
    queue->Wake();
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    auto queue = CurrentQueue();
    LayerLock lock;
    QueueState& state = queue->State(lock);
    // A flag rather than a queued message: calls with 1 and then 2 before the loop takes it give a
    // single WM_QUIT with 2. The queue is the caller's own, so no wake is needed.
    state.quitPosted = true;
    state.quitCode = exitCode;
}
