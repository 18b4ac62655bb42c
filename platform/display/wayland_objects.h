// Owners of the Wayland objects that the Wayland display makes: each is destroyed once, with the
// request its interface has for it, when its owner goes.
#pragma once

#include <wayland-client.h>

#include <memory>

#include "fractional-scale-v1-client.h"
#include "viewporter-client.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace winplat::display::wayland {

template <typename Object>
struct Destroy;

template <>
struct Destroy<wl_surface> {
    void operator()(wl_surface* object) const { wl_surface_destroy(object); }
};
template <>
struct Destroy<wl_buffer> {
    void operator()(wl_buffer* object) const { wl_buffer_destroy(object); }
};
template <>
struct Destroy<wl_callback> {
    void operator()(wl_callback* object) const { wl_callback_destroy(object); }
};
template <>
struct Destroy<xdg_surface> {
    void operator()(xdg_surface* object) const { xdg_surface_destroy(object); }
};
template <>
struct Destroy<xdg_toplevel> {
    void operator()(xdg_toplevel* object) const { xdg_toplevel_destroy(object); }
};
template <>
struct Destroy<zxdg_toplevel_decoration_v1> {
    void operator()(zxdg_toplevel_decoration_v1* object) const {
        zxdg_toplevel_decoration_v1_destroy(object);
    }
};

template <>
struct Destroy<wp_viewport> {
    void operator()(wp_viewport* object) const { wp_viewport_destroy(object); }
};
template <>
struct Destroy<wp_fractional_scale_v1> {
    void operator()(wp_fractional_scale_v1* object) const {
        wp_fractional_scale_v1_destroy(object);
    }
};

// A proxy of type `Object`, destroyed with its interface's request.
template <typename Object>
using Owned = std::unique_ptr<Object, Destroy<Object>>;

}  // namespace winplat::display::wayland
