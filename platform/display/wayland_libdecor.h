// libdecor, the library that draws a window's title bar and frame on the client's side where the
// compositor draws none (GNOME), loaded when it is needed: the program runs where it is not
// installed, with no title bar.
#pragma once

#include <libdecor.h>

#include <memory>

namespace winplat::display::wayland {

// The calls of libdecor that the Wayland display makes, from the library found at run time, and
// its context on the display's connection.
struct Libdecor {
    // Null when the library or one of its calls is not there, or it cannot work with the
    // compositor. `failed` is called when libdecor finds, later, that it cannot.
    static std::unique_ptr<Libdecor> Load(wl_display* display, void (*failed)(const char* message));
    ~Libdecor();
    Libdecor(const Libdecor&) = delete;
    Libdecor& operator=(const Libdecor&) = delete;

    decltype(&::libdecor_new) create = nullptr;
    decltype(&::libdecor_unref) unref = nullptr;
    decltype(&::libdecor_decorate) decorate = nullptr;
    decltype(&::libdecor_frame_unref) frameUnref = nullptr;
    decltype(&::libdecor_frame_set_title) setTitle = nullptr;
    decltype(&::libdecor_frame_set_app_id) setAppId = nullptr;
    decltype(&::libdecor_frame_set_min_content_size) setMinContentSize = nullptr;
    decltype(&::libdecor_frame_set_max_content_size) setMaxContentSize = nullptr;
    decltype(&::libdecor_frame_unset_capabilities) unsetCapabilities = nullptr;
    decltype(&::libdecor_frame_set_minimized) setMinimized = nullptr;
    decltype(&::libdecor_frame_map) map = nullptr;
    decltype(&::libdecor_frame_commit) commit = nullptr;
    decltype(&::libdecor_state_new) stateNew = nullptr;
    decltype(&::libdecor_state_free) stateFree = nullptr;
    decltype(&::libdecor_configuration_get_window_state) windowState = nullptr;

    libdecor* context = nullptr;

  private:
    Libdecor() = default;
    void* library_ = nullptr;
};

}  // namespace winplat::display::wayland
