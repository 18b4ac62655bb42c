/*
 * Turns a seat's Wayland callbacks into entries in the event list that the display shares with
 * this class. The seat's capabilities decide which devices exist, and each device's listener gets
 * the same object as its data. An enter callback picks the window that later motion, button or key
 * callbacks are reported for; while there is none, they are dropped. Keys also need the xkb state,
 * which exists only once a keymap has been compiled and which the modifiers callback keeps
 * current.
 */
#include "display/wayland_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "display/virtual_keys.h"

namespace winplat::display::wayland {

namespace {

// The seat's keys are evdev codes; xkbcommon's keycodes are those plus 8, as in X.
constexpr std::uint32_t kEvdevOffset = 8;

SeatInput* Self(void* data) {
    return static_cast<SeatInput*>(data);
}

}  // namespace

const wl_seat_listener SeatInput::kSeatListener = {
    .capabilities = [](void* data, wl_seat*,
                       std::uint32_t capabilities) { Self(data)->Capabilities(capabilities); },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener SeatInput::kPointerListener = {
    .enter =
        [](void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
            SeatInput* self = Self(data);
            // A surface that the host knows no window for gives null here, so motion and buttons
            // over it are ignored until the next enter.
            self->pointerWindow_ = surface != nullptr ? self->host_.windowOf(surface) : nullptr;
            self->enterSerial_ = serial;
            if (self->pointerWindow_ != nullptr) {
                self->host_.pointerEntered(self->pointerWindow_, pointer, serial);
                self->PointerAt(x, y);
            }
        },
    .leave =
        [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
            SeatInput* self = Self(data);
            self->pointerWindow_ = nullptr;
            // Without this, the first motion after the pointer returns would count as a Move with
            // the button down, not as a Hover.
            self->leftHeld_ = false;
        },
    .motion = [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x,
                 wl_fixed_t y) { Self(data)->PointerAt(x, y); },
    .button =
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
           std::uint32_t state) {
            SeatInput* self = Self(data);
            // Only the left button is reported. The callback carries no position, so the event
            // uses the point of the latest enter or motion.
            if (button != BTN_LEFT || self->pointerWindow_ == nullptr) {
                return;
            }
            const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
            self->leftHeld_ = pressed;
            self->events_.push_back({pressed ? InputEvent::Kind::Press : InputEvent::Kind::Release,
                                     self->pointerWindow_, self->point_});
        },
    // The wheel does nothing.
    .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

const wl_keyboard_listener SeatInput::kKeyboardListener = {
    .keymap = [](void* data, wl_keyboard*, std::uint32_t format, int descriptor,
                 std::uint32_t size) { Self(data)->Keymap(format, descriptor, size); },
    .enter =
        [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
            SeatInput* self = Self(data);
            self->keyboardWindow_ = surface != nullptr ? self->host_.windowOf(surface) : nullptr;
        },
    .leave = [](void* data, wl_keyboard*, std::uint32_t,
                wl_surface*) { Self(data)->keyboardWindow_ = nullptr; },
    .key = [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t time, std::uint32_t key,
              std::uint32_t state) { Self(data)->Key(key, state, time); },
    .modifiers =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
           std::uint32_t locked, std::uint32_t group) {
            SeatInput* self = Self(data);
            if (self->state_ != nullptr) {
                // The two zeros are the depressed and latched layouts: the protocol sends one
                // effective group, which goes in as the locked layout.
                xkb_state_update_mask(self->state_, depressed, latched, locked, 0, 0, group);
            }
        },
    // Held keys are not repeated.
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

SeatInput::SeatInput(wl_seat* seat, Host host, std::vector<InputEvent>& events)
    : seat_(seat),
      host_(std::move(host)),
      events_(events),
      xkb_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    // The listener keeps the address of this object, so it must stay in place until the destructor
    // has destroyed the seat.
    wl_seat_add_listener(seat_, &kSeatListener, this);
}

// The seat passed to the constructor is owned here and goes last, after the devices obtained from
// it. The xkb unref calls accept null, so a seat that never had a keymap needs no checks.
SeatInput::~SeatInput() {
    if (pointer_ != nullptr) {
        wl_pointer_destroy(pointer_);
    }
    if (keyboard_ != nullptr) {
        wl_keyboard_destroy(keyboard_);
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(xkb_);
    wl_seat_destroy(seat_);
}

void SeatInput::Forget(HWND window) {
    if (pointerWindow_ == window) {
        pointerWindow_ = nullptr;
    }
    if (keyboardWindow_ == window) {
        keyboardWindow_ = nullptr;
    }
}

// The mask is the whole present set, not a change, so each device is made or destroyed only when
// its bit disagrees with whether it exists. A mask of 3 (pointer 1, keyboard 2) followed by 2
// destroys the pointer and leaves the keyboard alone; a repeated mask does nothing.
void SeatInput::Capabilities(std::uint32_t capabilities) {
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && pointer_ == nullptr) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &kPointerListener, this);
    } else if (!pointer && pointer_ != nullptr) {
        wl_pointer_destroy(pointer_);
        pointer_ = nullptr;
        pointerWindow_ = nullptr;
    }
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && keyboard_ == nullptr) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
    } else if (!keyboard && keyboard_ != nullptr) {
        wl_keyboard_destroy(keyboard_);
        keyboard_ = nullptr;
        keyboardWindow_ = nullptr;
    }
}

// Rounds down, not towards zero: an x of -0.5 becomes -1, where a plain cast would give 0 and put
// the point inside the window.
void SeatInput::PointerAt(wl_fixed_t x, wl_fixed_t y) {
    if (pointerWindow_ == nullptr) {
        return;
    }
    // Surface coordinates are client pixels; a point left of or above the window (the pointer
    // held outside it) stays outside.
    point_ = {static_cast<LONG>(std::floor(wl_fixed_to_double(x))),
              static_cast<LONG>(std::floor(wl_fixed_to_double(y)))};
    events_.push_back(
        {leftHeld_ ? InputEvent::Kind::Move : InputEvent::Kind::Hover, pointerWindow_, point_});
}

// Compiles the compositor's keymap and swaps it in. The descriptor belongs to the receiver, so it
// is closed on every path, even for a format that is not read; a mapping outlives the closing of
// its descriptor.
void SeatInput::Keymap(std::uint32_t format, int descriptor, std::uint32_t size) {
    void* text = MAP_FAILED;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    close(descriptor);
    if (text == MAP_FAILED || xkb_ == nullptr) {
        return;
    }
    // The map's text, up to the NUL that compositors end it with.
    const char* map = static_cast<const char*>(text);
    // The length is bounded by the mapping, so text without a NUL is not read past its end. The
    // compiled keymap does not refer to the text, which can then be unmapped.
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(
        xkb_, map, strnlen(map, size), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    // A map that does not compile leaves the previous keymap and state in use.
    if (keymap == nullptr) {
        return;
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    // A new state has no modifiers active until the next modifiers callback fills it in.
    state_ = xkb_state_new(keymap_);
}

void SeatInput::Key(std::uint32_t key, std::uint32_t state, std::uint32_t time) {
    if (keyboardWindow_ == nullptr || state_ == nullptr) {
        return;
    }
    // For example, the A key is evdev 30 and becomes keycode 38.
    const xkb_keycode_t code = key + kEvdevOffset;
    // The symbol depends on the state's modifiers and layout: on a US layout the same key gives a,
    // or A with Shift.
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_, code);
    // The modifiers in X11's mask, as a reader's key listeners take them.
    std::uint32_t modifiers = 0;
    // The bits are combined, so Shift with Ctrl gives 1 | 4 = 5.
    const struct {
        const char* name;
        std::uint32_t bit;
    } kModifiers[] = {{XKB_MOD_NAME_SHIFT, 1}, {XKB_MOD_NAME_CAPS, 2}, {XKB_MOD_NAME_CTRL, 4},
                      {XKB_MOD_NAME_ALT, 8},   {XKB_MOD_NAME_NUM, 16}, {XKB_MOD_NAME_LOGO, 64}};
    for (const auto& modifier : kModifiers) {
        // The call returns -1 for a modifier that the keymap lacks, so a bare truth test would
        // count it as active.
        if (xkb_state_mod_name_is_active(state_, modifier.name, XKB_STATE_MODS_EFFECTIVE) > 0) {
            modifiers |= modifier.bit;
        }
    }
    // A key has no place, hence the zero point. The stroke takes the offset keycode, not the raw
    // evdev one.
    events_.push_back({state == WL_KEYBOARD_KEY_STATE_PRESSED ? InputEvent::Kind::KeyDown
                                                              : InputEvent::Kind::KeyUp,
                       keyboardWindow_,
                       {0, 0},
                       VirtualKeyOfKeysym(keysym),
                       {0, 0, 0, 0},
                       {},
                       StrokeOf(keysym, modifiers, code, time)});
}

}  // namespace winplat::display::wayland
