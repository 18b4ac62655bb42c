// The window manager's side of the display port: the display in use, what it is told about
// top-level windows, the input it hands back and the pace of presentations. Without a display
// (the tests' case) windows are their surfaces only and input comes through QueueInput alone.
#pragma once

#include <poll.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/layer_lock.h"
#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::user {

// Presentations while the loop is busy: about 60 a second.
inline constexpr auto kPresentInterval = std::chrono::milliseconds(16);

// Opens this build's display and uses it for the rest of the process (before any window
// exists). False when it cannot be opened; `failure` then says why, as one line for the user.
bool ConnectDisplay(const std::string& programName, std::string& failure);

// Why the last top-level window that could not be made was not (for want of memory, its class's
// or its own), as one line without the program's name; empty when none failed so.
const char* WindowFailure();
// Notes that the program could not `doing` (a verb and its object) `name` for want of memory:
// what WindowFailure says from now on. Makes no object.
void NoteNoMemoryFor(const char* doing, LPCSTR name);

// The window's thread, without the layer lock: a top-level window was made (hidden), is shown or
// hidden, or is going away. ScreenCreate is false when the display refuses the window.
bool ScreenCreate(const Window& window);
void ScreenShow(const Window& window, int showCommand);
void ScreenHide(const Window& window);
void ScreenDestroy(const Window& window);

// Any thread, without the layer lock: another thread than the window's drew on `top`'s surface.
void NoteForeignDrawing(const std::shared_ptr<Window>& top);

// The windows' thread, `queue` its own: moves what the user did to the input of the windows it was
// done to, the pointer's picture following the window under it. True when input came.
bool CollectInput(MessageQueue& queue);

// The queue's thread: puts what changed on the surfaces of its windows on the screen, at once when
// `now` (the loop has done its work and goes idle), otherwise only when the last time is long
// enough ago.
void PresentChanges(MessageQueue& queue, bool now);

// The queue's thread, with the layer lock: how long until a drawing from another thread that is
// waiting to be shown has its turn, -1 when none waits.
int MillisecondsToPresentation(LayerLock& lock, MessageQueue& queue);

// The queue's thread: waits on the display (on the descriptors alone without one) until one of
// `descriptors` is ready, the user does something or `milliseconds` pass (-1: no limit).
void WaitForScreen(std::vector<pollfd>& descriptors, int milliseconds);

}  // namespace winplat::user
