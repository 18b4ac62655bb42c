// The message loop's wait: what a thread's loop waits for when it has nothing to do, and the loop
// sources (loop_source.h) it serves, at that wait and while messages never stop.
#pragma once

#include "user/message_queue.h"

namespace winplat::user {

// The queue's thread: waits until the queue is woken, the user does something, a timer is due or
// one of the queue's loop sources has work, then lets each source handle what it was waiting for.
// A drawing from another thread that is waiting to be shown shortens the wait to its turn, as a
// source may.
void WaitForWork(MessageQueue& queue);

// The queue's thread, between messages: while messages keep coming and the loop never waits, the
// loop sources are still served, at the pace of presentations, with what is ready for them now.
void ServeSourcesWhileBusy(MessageQueue& queue);

}  // namespace winplat::user
