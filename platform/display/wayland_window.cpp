#include "display/wayland_window.h"

#include <algorithm>
#include <cstdint>

#include "core/rect.h"

namespace winplat::display::wayland {

namespace {

// The buffers are XRGB: the top byte means nothing to the compositor, but a screenshot that keeps
// it as alpha shows the window see-through unless it is opaque.
constexpr std::uint32_t kOpaque = 0xFF000000;

WaylandWindow* Self(void* data) {
    return static_cast<WaylandWindow*>(data);
}

}  // namespace

const wl_surface_listener WaylandWindow::kSurfaceListener = {
    .enter =
        [](void* data, wl_surface*, wl_output* output) {
            WaylandWindow* self = Self(data);
            self->entered_.push_back(output);
            self->FollowScale();
        },
    .leave = [](void* data, wl_surface*,
                wl_output* output) { Self(data)->OutputChanged(output, true); },
};

const xdg_surface_listener WaylandWindow::kXdgSurfaceListener = {
    .configure =
        [](void* data, xdg_surface* surface, std::uint32_t serial) {
            xdg_surface_ack_configure(surface, serial);
            Self(data)->Configured();
        },
};

const xdg_toplevel_listener WaylandWindow::kToplevelListener = {
    // The window keeps its one size in every state, and follows whether it is the active one.
    .configure =
        [](void* data, xdg_toplevel*, std::int32_t, std::int32_t, wl_array* states) {
            const auto* state = static_cast<const std::uint32_t*>(states->data);
            const std::size_t count = states->size / sizeof *state;
            Self(data)->Activated(std::find(state, state + count, XDG_TOPLEVEL_STATE_ACTIVATED) !=
                                  state + count);
        },
    // The title bar's close box.
    .close =
        [](void* data, xdg_toplevel*) {
            WaylandWindow* self = Self(data);
            self->shell_.events->push_back({InputEvent::Kind::Close, self->handle_});
        },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

const wp_fractional_scale_v1_listener WaylandWindow::kFractionalScaleListener = {
    .preferred_scale =
        [](void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
            WaylandWindow* self = Self(data);
            self->preferred_ = winplat::Scale::OfUnits(static_cast<int>(scale));
            self->FollowScale();
        },
};

const wl_callback_listener WaylandWindow::kDrawnListener = {
    .done =
        [](void* data, wl_callback*, std::uint32_t) {
            WaylandWindow* self = Self(data);
            self->drawnCallback_.reset();
            self->CommitPicture();
        },
};

// The interface's other members are reserved, and null.
libdecor_frame_interface WaylandWindow::FrameInterface() {
    libdecor_frame_interface interface {};
    interface.configure = [](libdecor_frame* frame, libdecor_configuration* configuration,
                             void* data) {
        WaylandWindow* self = Self(data);
        const Libdecor& libdecor = *self->shell_.libdecor;
        libdecor_state* state = libdecor.stateNew(self->width_, self->height_);
        libdecor.commit(frame, state, configuration);
        libdecor.stateFree(state);
        libdecor_window_state windowState = LIBDECOR_WINDOW_STATE_NONE;
        if (libdecor.windowState(configuration, &windowState)) {
            self->Activated((windowState & LIBDECOR_WINDOW_STATE_ACTIVE) != 0);
        }
        self->Configured();
    };
    // The title bar's close box.
    interface.close = [](libdecor_frame*, void* data) {
        WaylandWindow* self = Self(data);
        self->shell_.events->push_back({InputEvent::Kind::Close, self->handle_});
    };
    // The title bar changed, and shows with the window's next commit.
    interface.commit = [](libdecor_frame*, void* data) {
        wl_surface_commit(Self(data)->surface_.get());
    };
    // The window has no pop-ups to dismiss.
    interface.dismiss_popup = [](libdecor_frame*, const char*, void*) {};
    return interface;
}

libdecor_frame_interface WaylandWindow::frameInterface = WaylandWindow::FrameInterface();

WaylandWindow::WaylandWindow(const WindowShell& shell, const CreationRecord& record)
    : shell_(shell),
      handle_(record.window),
      width_(std::max(record.clientWidth, 1)),
      height_(std::max(record.clientHeight, 1)),
      title_(record.title),
      canMinimise_(record.canMinimise),
      surface_(wl_compositor_create_surface(shell.compositor)),
      pictureWidth_(width_),
      pictureHeight_(height_),
      picture_(static_cast<std::size_t>(width_) * height_, kOpaque | 0x00FFFFFF) {
    cursor = record.cursor;
    wl_surface_add_listener(surface_.get(), &kSurfaceListener, this);
    if (shell_.viewporter != nullptr) {
        viewport_.reset(wp_viewporter_get_viewport(shell_.viewporter, surface_.get()));
        // Fractional scales are shown through the viewport: without one they are of no use.
        if (shell_.fractionalScales != nullptr) {
            fractionalScale_.reset(wp_fractional_scale_manager_v1_get_fractional_scale(
                shell_.fractionalScales, surface_.get()));
            wp_fractional_scale_v1_add_listener(fractionalScale_.get(), &kFractionalScaleListener,
                                                this);
        }
    }
    scale_ = shell_.scaleOn(entered_, preferred_);
}

WaylandWindow::~WaylandWindow() {
    Hide();
    drawnCallback_.reset();
    fractionalScale_.reset();
    viewport_.reset();
    surface_.reset();
}

void WaylandWindow::Show(bool minimised) {
    if (configured_ || frame_ != nullptr || toplevel_) {
        if (minimised) {
            if (!configured_) {
                minimiseWhenShown_ = true;
            } else if (frame_ != nullptr) {
                shell_.libdecor->setMinimized(frame_);
            } else {
                xdg_toplevel_set_minimized(toplevel_.get());
            }
        }
        return;
    }
    // A compositor minimises only a window that it shows: after the first picture.
    minimiseWhenShown_ = minimised;
    if (shell_.decorations == nullptr && shell_.libdecor != nullptr) {
        MakeFrame();
    } else {
        MakeToplevel();
    }
}

void WaylandWindow::MakeToplevel() {
    xdgSurface_.reset(xdg_wm_base_get_xdg_surface(shell_.wmBase, surface_.get()));
    xdg_surface_add_listener(xdgSurface_.get(), &kXdgSurfaceListener, this);
    toplevel_.reset(xdg_surface_get_toplevel(xdgSurface_.get()));
    xdg_toplevel_add_listener(toplevel_.get(), &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_.get(), title_.c_str());
    xdg_toplevel_set_app_id(toplevel_.get(), shell_.appId.c_str());
    // A fixed window: the least and the largest size are its size.
    xdg_toplevel_set_min_size(toplevel_.get(), width_, height_);
    xdg_toplevel_set_max_size(toplevel_.get(), width_, height_);
    if (shell_.decorations != nullptr) {
        decoration_.reset(zxdg_decoration_manager_v1_get_toplevel_decoration(shell_.decorations,
                                                                             toplevel_.get()));
        zxdg_toplevel_decoration_v1_set_mode(decoration_.get(),
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    // The commit without a buffer asks the compositor for the window's first configuration.
    wl_surface_commit(surface_.get());
}

void WaylandWindow::MakeFrame() {
    const Libdecor& libdecor = *shell_.libdecor;
    frame_ = libdecor.decorate(libdecor.context, surface_.get(), &frameInterface, this);
    if (frame_ == nullptr) {
        MakeToplevel();
        return;
    }
    libdecor.setTitle(frame_, title_.c_str());
    libdecor.setAppId(frame_, shell_.appId.c_str());
    libdecor.setMinContentSize(frame_, width_, height_);
    libdecor.setMaxContentSize(frame_, width_, height_);
    // The title bar offers moving and closing, minimising only where the window allows it.
    int taken = LIBDECOR_ACTION_RESIZE | LIBDECOR_ACTION_FULLSCREEN;
    if (!canMinimise_) {
        taken |= LIBDECOR_ACTION_MINIMIZE;
    }
    libdecor.unsetCapabilities(frame_, static_cast<libdecor_capabilities>(taken));
    libdecor.map(frame_);
}

void WaylandWindow::Hide() {
    if (frame_ != nullptr) {
        shell_.libdecor->frameUnref(frame_);
        frame_ = nullptr;
    }
    decoration_.reset();
    toplevel_.reset();
    xdgSurface_.reset();
    if (configured_) {
        // Without a buffer the surface is unmapped; the next Show starts it again.
        wl_surface_attach(surface_.get(), nullptr, 0, 0);
        wl_surface_commit(surface_.get());
    }
    configured_ = false;
    minimiseWhenShown_ = false;
    drawnCallback_.reset();
    Activated(false);
}

void WaylandWindow::Configured() {
    if (!configured_) {
        configured_ = true;
        // The first picture shows all of it.
        pending_ = PictureBounds();
        // A client has no place on a Wayland desktop: its coordinates are its window's.
        shell_.events->push_back({InputEvent::Kind::Placed, handle_, {0, 0}});
    }
    CommitPicture();
}

void WaylandWindow::Activated(bool on) {
    if (on != activated_) {
        activated_ = on;
        shell_.events->push_back(
            {on ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate, handle_});
    }
}

void WaylandWindow::Store(const Surface& surface, const RECT& area) {
    if (surface.Scaling() != pictureScale_ || surface.DeviceWidth() != pictureWidth_ ||
        surface.DeviceHeight() != pictureHeight_) {
        // Drawn at another scale: the picture takes its size, and all of it is shown anew.
        std::vector<std::uint32_t> picture(
            static_cast<std::size_t>(surface.DeviceWidth()) * surface.DeviceHeight(),
            kOpaque | 0x00FFFFFF);
        picture_.swap(picture);
        pictureScale_ = surface.Scaling();
        pictureWidth_ = surface.DeviceWidth();
        pictureHeight_ = surface.DeviceHeight();
        pending_ = configured_ ? PictureBounds() : RECT{0, 0, 0, 0};
    }
    const RECT copied = Intersect(area, PictureBounds());
    for (LONG y = copied.top; y < copied.bottom; ++y) {
        const std::uint32_t* row = surface.Row(y);
        std::transform(
            row + copied.left, row + copied.right,
            picture_.begin() + static_cast<std::ptrdiff_t>(y) * pictureWidth_ + copied.left,
            [](std::uint32_t pixel) { return pixel | kOpaque; });
    }
}

void WaylandWindow::Present(const RECT& area) {
    pending_ = Unite(pending_, Intersect(area, PictureBounds()));
    CommitPicture();
}

void WaylandWindow::OutputChanged(wl_output* output, bool gone) {
    if (gone) {
        entered_.erase(std::remove(entered_.begin(), entered_.end(), output), entered_.end());
    }
    FollowScale();
}

void WaylandWindow::FollowScale() {
    const winplat::Scale scale = shell_.scaleOn(entered_, preferred_);
    if (scale == scale_) {
        return;
    }
    // The window is drawn anew at the new scale; its picture follows when it is stored.
    scale_ = scale;
    shell_.events->push_back({InputEvent::Kind::Rescale, handle_, {0, 0}, 0, {0, 0, 0, 0}, scale});
    shell_.scaleChanged(handle_);
}

void WaylandWindow::CommitScale() {
    if (committedScale_ == pictureScale_) {
        return;
    }
    committedScale_ = pictureScale_;
    if (pictureScale_.IsWhole() || !viewport_) {
        wl_surface_set_buffer_scale(surface_.get(), pictureScale_.Units() / winplat::Scale::kUnit);
        if (viewport_) {
            wp_viewport_set_destination(viewport_.get(), -1, -1);
        }
        return;
    }
    // A fractional scale: the buffer's pixels are the screen's, the viewport the client area.
    wl_surface_set_buffer_scale(surface_.get(), 1);
    wp_viewport_set_destination(viewport_.get(), width_, height_);
}

ShmBuffer* WaylandWindow::FreeBuffer() {
    for (std::unique_ptr<ShmBuffer>& buffer : buffers_) {
        if (buffer && buffer->held) {
            continue;
        }
        if (!buffer || buffer->Width() != pictureWidth_ || buffer->Height() != pictureHeight_) {
            // The buffers of an old scale go as the compositor lets go of them.
            buffer = ShmBuffer::Make(shell_.shm, pictureWidth_, pictureHeight_,
                                     WL_SHM_FORMAT_XRGB8888, [this] { CommitPicture(); });
            if (!buffer) {
                continue;
            }
            buffer->stale = PictureBounds();
        }
        return buffer.get();
    }
    return nullptr;
}

void WaylandWindow::CommitPicture() {
    if (!configured_ || drawnCallback_ || IsEmpty(pending_)) {
        return;
    }
    ShmBuffer* buffer = FreeBuffer();
    if (buffer == nullptr) {
        return;
    }
    // The buffer gets what changed since it was last shown; the other one, when its turn comes,
    // what changed now.
    CopyPixels({picture_.data(), pictureWidth_}, Unite(pending_, buffer->stale), buffer->Rows());
    buffer->stale = {0, 0, 0, 0};
    for (std::unique_ptr<ShmBuffer>& other : buffers_) {
        if (other && other.get() != buffer) {
            other->stale = Unite(other->stale, pending_);
        }
    }
    wl_surface_attach(surface_.get(), buffer->Buffer(), 0, 0);
    CommitScale();
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_.get())) >=
        WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
        wl_surface_damage_buffer(surface_.get(), pending_.left, pending_.top,
                                 pending_.right - pending_.left, pending_.bottom - pending_.top);
    } else {
        // A compositor that takes damage in surface coordinates only: all of it.
        wl_surface_damage(surface_.get(), 0, 0, INT32_MAX, INT32_MAX);
    }
    drawnCallback_.reset(wl_surface_frame(surface_.get()));
    wl_callback_add_listener(drawnCallback_.get(), &kDrawnListener, this);
    wl_surface_commit(surface_.get());
    buffer->held = true;
    pending_ = {0, 0, 0, 0};
    if (minimiseWhenShown_) {
        minimiseWhenShown_ = false;
        Show(true);
    }
}

}  // namespace winplat::display::wayland
