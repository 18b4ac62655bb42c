// The window manager's side of the display port: the display in use, what it is told about
// top-level windows, the input it hands back and the pace of presentations. Without a display
// (the tests' case) windows are their surfaces only and input comes through QueueInput alone.
#pragma once

#include <memory>
#include <string>

#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::user {

// Opens this build's display and uses it for the rest of the process (before any window
// exists). False when it cannot be opened; `failure` then says why, as one line for the user.
bool ConnectDisplay(const std::string& programName, std::string& failure);

// The window's thread, without the layer lock: a top-level window was made (hidden), is shown or
// hidden, or is going away. ScreenCreate is false when the display refuses the window.
bool ScreenCreate(const Window& window);
void ScreenShow(const Window& window, int showCommand);
void ScreenHide(const Window& window);
void ScreenDestroy(const Window& window);

// Any thread, without the layer lock: another thread than the window's drew on `top`'s surface.
void NoteForeignDrawing(const std::shared_ptr<Window>& top);

// The windows' thread: moves what the user did to the input of the windows it was done to, the
// pointer's picture following the window under it. True when input came.
bool CollectInput();

// The queue's thread: puts what changed on the surfaces of its windows on the screen, at once when
// `now` (the loop has done its work and goes idle), otherwise only when the last time is long
// enough ago.
void PresentChanges(MessageQueue& queue, bool now);

// The queue's thread: waits until the queue is woken, the user does something, a timer is due or
// one of the queue's loop sources has work, then lets each source handle what it was waiting for.
// A drawing from another thread that is waiting to be shown shortens the wait to its turn, as a
// source may.
void WaitForWork(MessageQueue& queue);

// The queue's thread, between messages: while messages keep coming and the loop never waits, the
// loop sources are still served, at the pace of presentations, with what is ready for them now.
void ServeSourcesWhileBusy(MessageQueue& queue);

}  // namespace winplat::user
