// The one lock of the layer. It guards every surface and the handle table, so that any call may come
// from the window's thread and the worker at the same time. Never held across a call that can block
// (a file read, waiting for a message).
#pragma once

#include <mutex>

namespace winplat {

std::recursive_mutex& LayerMutex();

using LayerLock = std::lock_guard<std::recursive_mutex>;

}  // namespace winplat
