/*
 * Holds the process's one key listener in an atomic pointer and asks it about each key event
 * passed in.
 */
#include "user/key_listener.h"

#include <atomic>

namespace winplat::user {

namespace {

std::atomic<KeyListener> installed{nullptr};

}  // namespace

void ListenToKeys(KeyListener listener) {
    installed.store(listener);
}

bool KeyTaken(const display::InputEvent& event) {
    // Loaded once, so that the pointer tested is the one called.
    const KeyListener listener = installed.load();
    return listener != nullptr &&
           listener(event.kind == display::InputEvent::Kind::KeyDown, event.stroke);
}

}  // namespace winplat::user
