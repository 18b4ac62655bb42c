// The one lock of the layer. It guards every surface, every object behind a handle and the handle
// table, so that any call may come from the window's thread and the worker at the same time. Never
// held across a call that can block (a file read, waiting for a message).
#pragma once

#include <mutex>

namespace winplat {

// The mutex behind LayerLock; the layer itself takes it only through one. Recursive: a call that
// holds the lock may make another that takes it too.
std::recursive_mutex& LayerMutex();

// Holding the layer lock. The only way to have one is to take the lock, so a function that may run
// only under it takes a `const LayerLock&` and cannot be called without it. A lone call outside a
// locked block may hold the lock for itself: FindWindowObject(LayerLock(), handle).
class LayerLock {
  public:
    LayerLock() : hold_(LayerMutex()) {}
    LayerLock(const LayerLock&) = delete;
    LayerLock& operator=(const LayerLock&) = delete;

  private:
    std::lock_guard<std::recursive_mutex> hold_;
};

}  // namespace winplat
