// The message queue of a thread: posted messages, the user's input, messages sent from other
// threads, the quit request, the focus and the mouse capture, and the means to wake the thread when
// any of it changes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/layer_lock.h"
#include "display/display.h"
#include "user/loop_source.h"
#include "win/user.h"

namespace winplat::user {

// A message sent from another thread: the sender waits until the window's thread has handled it,
// the window is gone or the thread has ended.
class SentMessage {
  public:
    SentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : window(window), message(message), wParam(wParam), lParam(lParam) {}

    void Complete(LRESULT result);
    LRESULT Wait();

    const HWND window;
    const UINT message;
    const WPARAM wParam;
    const LPARAM lParam;

  private:
    std::mutex mutex_;
    std::condition_variable completed_;
    bool done_ = false;
    LRESULT result_ = 0;
};

// A timer of one of the queue's windows: WM_TIMER with `id` once `due` has come, then every
// `interval` from the moment it was handed out.
struct Timer {
    HWND window;
    UINT_PTR id;
    std::chrono::milliseconds interval;
    std::chrono::steady_clock::time_point due;
};

// What a queue holds for its windows, guarded by the layer lock.
struct QueueState {
    std::deque<MSG> posted;
    // What the user did, turned into messages one by one; with room for a turn's worth from the
    // queue's making on, so that input (the close box's request too) is kept without memory.
    std::vector<display::InputEvent> input;
    std::vector<HWND> lost;  // windows the display lost, in order, for their thread to destroy
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<Timer> timers;
    bool quitPosted = false;
    int quitCode = 0;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;  // the top-level window that the window system activated, if it is ours
    std::vector<HWND> topLevels;  // the thread's windows without a parent, in creation order
    bool ended = false;           // the thread has ended; nothing will be handled any more
    // What a test driver watches of other threads, called under the layer lock: a drawing on a
    // window through a device context it borrowed ended (ReleaseDC), a message was posted to a
    // window. Empty when none watches.
    std::function<void(HWND window)> foreignDrawingEnded;
    std::function<void(HWND window, UINT message)> foreignPost;
    // The scale of the top-level windows that the thread makes while no display is in use: what a
    // test driver asks for.
    Scale scaleWithoutDisplay;
};

class MessageQueue {
  public:
    explicit MessageQueue(DWORD threadId);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    DWORD ThreadId() const { return threadId_; }

    // What the queue holds for its windows, to a caller that holds the layer lock.
    QueueState& State(const LayerLock&) { return state_; }
    const QueueState& State(const LayerLock&) const { return state_; }

    // Only the queue's thread: a message was handed out since the loop last went idle, and when its
    // windows' changes last went to the display.
    bool workedSinceIdle = true;
    std::chrono::steady_clock::time_point lastPresent{};
    // Only the queue's thread: what its loop serves while it waits, besides the queue itself, and
    // when it last served them.
    std::vector<LoopSource*> sources;
    std::chrono::steady_clock::time_point lastServed = std::chrono::steady_clock::now();
    // Only the queue's thread: the display's events of one turn, with room as for the input.
    std::vector<display::InputEvent> collected;

    // Any thread: the queue's thread has something new to look at. Cheap when called again before
    // the thread has looked.
    void Wake();

    // The queue's thread, before it looks for work: forgets the wakes that the look will cover.
    void BeginLook();
    // The queue's thread, having found no work: it is idle now unless woken since BeginLook.
    void SettleIdle();
    // The queue's thread, after waiting: no longer idle.
    void LeaveIdle();
    // The descriptor that becomes readable on Wake, for poll.
    int WakeDescriptor() const { return wakeFd_; }

    // Any thread: waits until the queue's thread is idle or has ended; false on timeout.
    bool WaitIdle(int milliseconds);

    // The queue's thread ends: every sender still waiting gets 0.
    void End();

  private:
    const DWORD threadId_;
    QueueState state_;
    int wakeFd_ = -1;
    std::mutex idleMutex_;
    std::condition_variable idleChanged_;
    bool woken_ = false;
    bool idle_ = false;
};

// The calling thread's queue, made on first use.
std::shared_ptr<MessageQueue> CurrentQueue();

}  // namespace winplat::user
