// The timers of a thread's windows, as its message loop sees them.
#pragma once

#include "core/layer_lock.h"
#include "user/message_queue.h"
#include "win/user.h"

namespace winplat::user {

// The WM_TIMER of the first timer that is due and matches the filter, if there is one; the timer
// then runs on from now.
bool TakeTimerMessage(const LayerLock& lock, MessageQueue& queue, MSG& message, HWND filter,
                      UINT first, UINT last);

// How long until the next timer of the queue is due: 0 when one is, -1 when there is none.
int MillisecondsToNextTimer(const LayerLock& lock, MessageQueue& queue);

}  // namespace winplat::user
