#include "user/message_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "core/layer_lock.h"
#include "win/thread.h"

namespace winplat::user {

namespace {

// The display's events that one turn of the loop reads, and the input a queue keeps, without memory
// of their own.
constexpr std::size_t kInputRoom = 64;

// Ends the thread's queue when the thread ends.
struct QueueOfThread {
    std::shared_ptr<MessageQueue> queue;
    ~QueueOfThread() {
        if (queue) {
            queue->End();
        }
    }
};

thread_local QueueOfThread queueOfThread;

}  // namespace

void SentMessage::Complete(LRESULT result) {
    {
        std::lock_guard lock(mutex_);
        if (done_) {
            return;
        }
        done_ = true;
        result_ = result;
    }
    completed_.notify_all();
}

LRESULT SentMessage::Wait() {
    std::unique_lock lock(mutex_);
    // The condition is tested first, so an answer given before the wait is not missed.
    completed_.wait(lock, [this] { return done_; });
    return result_;
}

MessageQueue::MessageQueue(DWORD threadId)
    : threadId_(threadId), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    collected.reserve(kInputRoom);
    state_.input.reserve(kInputRoom);
}

MessageQueue::~MessageQueue() {
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

void MessageQueue::Wake() {
    bool alreadyWoken;
    {
        std::lock_guard lock(idleMutex_);
        idle_ = false;
        alreadyWoken = woken_;
        woken_ = true;
    }
    // One write is enough until BeginLook drains it: three wakes in a row write once.
    if (!alreadyWoken && wakeFd_ >= 0) {
        std::uint64_t one = 1;
        while (write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
}

void MessageQueue::BeginLook() {
    // Drain first, then forget: a Wake between the two published its work before the look that
    // follows, so the look sees it.
    std::uint64_t count;
    while (wakeFd_ >= 0 && read(wakeFd_, &count, sizeof count) > 0) {
    }
    std::lock_guard lock(idleMutex_);
    woken_ = false;
}

void MessageQueue::SettleIdle() {
    {
        std::lock_guard lock(idleMutex_);
        // Work arrived after BeginLook, so the thread must look again before it counts as idle.
        if (woken_) {
            return;
        }
        idle_ = true;
    }
    idleChanged_.notify_all();
}

void MessageQueue::LeaveIdle() {
    std::lock_guard lock(idleMutex_);
    idle_ = false;
}

bool MessageQueue::WaitIdle(int milliseconds) {
    std::unique_lock lock(idleMutex_);
    return idleChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return idle_; });
}

void MessageQueue::End() {
    {
        // The senders are answered under the lock: a list of them made here would need memory
        // that a thread which ends may not have.
        LayerLock lock;
        state_.ended = true;
        for (auto& message : state_.sent) {
            message->Complete(0);
        }
        state_.sent.clear();
    }
    {
        std::lock_guard lock(idleMutex_);
        idle_ = true;
    }
    idleChanged_.notify_all();
}

std::shared_ptr<MessageQueue> CurrentQueue() {
    if (!queueOfThread.queue) {
        queueOfThread.queue = std::make_shared<MessageQueue>(GetCurrentThreadId());
    }
    return queueOfThread.queue;
}

}  // namespace winplat::user
