// A Wayland seat's pointer and keyboard as the display's input events: the pointer in the window's
// surface coordinates, which are its client pixels at any buffer scale, and the keys as the
// compositor's keymap shows them, through xkbcommon.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <functional>
#include <vector>

#include "display/display.h"
#include "display/wayland_objects.h"

namespace winplat::display::wayland {

class SeatInput {
  public:
    // What the seat asks of the display: the window of a surface (null for surfaces that are not a
    // window's own, such as a title bar's), and what to do when the pointer enters a window.
    struct Host {
        std::function<HWND(wl_surface*)> windowOf;
        std::function<void(HWND window, wl_pointer* pointer, std::uint32_t serial)> pointerEntered;
    };

    // Input goes to `events`.
    SeatInput(wl_seat* seat, Host host, std::vector<InputEvent>& events);
    ~SeatInput();
    SeatInput(const SeatInput&) = delete;
    SeatInput& operator=(const SeatInput&) = delete;

    // The window under the pointer, its pointer and the serial of its entry; null window when the
    // pointer is over none of them.
    HWND PointerWindow() const { return pointerWindow_; }
    wl_pointer* Pointer() const { return pointer_; }
    std::uint32_t EnterSerial() const { return enterSerial_; }
    // The window is going away: nothing is sent to it any more.
    void Forget(HWND window);

  private:
    static const wl_seat_listener kSeatListener;
    static const wl_pointer_listener kPointerListener;
    static const wl_keyboard_listener kKeyboardListener;

    void Capabilities(std::uint32_t capabilities);
    void PointerAt(wl_fixed_t x, wl_fixed_t y);
    void Keymap(std::uint32_t format, int descriptor, std::uint32_t size);
    void Key(std::uint32_t key, std::uint32_t state, std::uint32_t time);

    wl_seat* const seat_;
    const Host host_;
    std::vector<InputEvent>& events_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;

    HWND pointerWindow_ = nullptr;
    std::uint32_t enterSerial_ = 0;
    POINT point_{0, 0};
    bool leftHeld_ = false;

    HWND keyboardWindow_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

}  // namespace winplat::display::wayland
