// One top-level window on a Wayland compositor: its surface, the shell's toplevel that makes it a
// desktop window (with the compositor's title bar, libdecor's, or none), and its picture, which the
// display shows through two buffers in shared memory. The picture holds the device pixels of the
// window's surface at the scale it was drawn at: a whole scale is the buffer's scale; a fractional
// one, where the compositor offers fractional scales and viewports, is a buffer of scale 1 shown
// through a viewport the size of the client area.
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/surface.h"
#include "display/display.h"
#include "display/wayland_buffer.h"
#include "display/wayland_libdecor.h"
#include "display/wayland_objects.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace winplat::display::wayland {

// What a window needs of the display: the compositor's globals and the display's answers.
struct WindowShell {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;  // null: the compositor draws no title bars
    Libdecor* libdecor = nullptr;                       // null: nobody draws them
    wp_viewporter* viewporter = nullptr;                // null: no viewports
    wp_fractional_scale_manager_v1* fractionalScales = nullptr;  // null: whole scales only
    std::string appId;
    // The scale for a window on `outputs` (those its surface entered, perhaps none) whose
    // compositor prefers `preferred` for it (nothing: it does not say).
    std::function<winplat::Scale(const std::vector<wl_output*>& outputs,
                                 std::optional<winplat::Scale> preferred)>
        scaleOn;
    // The window's scale changed: its pointer picture follows.
    std::function<void(HWND window)> scaleChanged;
    // The close box's requests, the window's activation, its placing and the changes of scale go
    // there.
    std::vector<InputEvent>* events = nullptr;
};

class WaylandWindow {
  public:
    WaylandWindow(const WindowShell& shell, const CreationRecord& record);
    ~WaylandWindow();
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    HWND Handle() const { return handle_; }
    wl_surface* WlSurface() const { return surface_.get(); }
    // The scale the window is to be drawn at.
    winplat::Scale Scaling() const { return scale_; }

    // Makes it a desktop window (minimised when `minimised`); a window already shown is only
    // minimised.
    void Show(bool minimised);
    // Takes it off the desktop; Show brings it back.
    void Hide();

    // Copies the device pixels `area` of `surface` into the picture, which takes the surface's
    // scale; no request.
    void Store(const Surface& surface, const RECT& area);
    // Shows the device pixels `area` of the picture as soon as the compositor can take it.
    void Present(const RECT& area);
    // The output `output` has a new scale, or went away (`gone`).
    void OutputChanged(wl_output* output, bool gone);

    // The pointer's picture over the window.
    const IconImage* cursor = nullptr;

  private:
    static const wl_surface_listener kSurfaceListener;
    static const xdg_surface_listener kXdgSurfaceListener;
    static const xdg_toplevel_listener kToplevelListener;
    static const wl_callback_listener kDrawnListener;
    static const wp_fractional_scale_v1_listener kFractionalScaleListener;
    static libdecor_frame_interface FrameInterface();
    static libdecor_frame_interface frameInterface;

    RECT PictureBounds() const { return {0, 0, pictureWidth_, pictureHeight_}; }
    void MakeToplevel();
    void MakeFrame();
    void Configured();
    // The compositor made the window the one that takes the keyboard (`on`), or another one.
    void Activated(bool on);
    void FollowScale();
    // Tells the compositor the scale of the buffer about to be attached.
    void CommitScale();
    // Commits what waits to be shown, unless the compositor has not yet asked for the window's
    // first picture, has not drawn the last one yet, or holds both buffers.
    void CommitPicture();
    ShmBuffer* FreeBuffer();

    const WindowShell& shell_;
    const HWND handle_;
    const int width_;
    const int height_;
    const std::string title_;
    const bool canMinimise_;

    Owned<wl_surface> surface_;
    Owned<xdg_surface> xdgSurface_;
    Owned<xdg_toplevel> toplevel_;
    Owned<zxdg_toplevel_decoration_v1> decoration_;
    Owned<wp_viewport> viewport_;                    // null without viewports
    Owned<wp_fractional_scale_v1> fractionalScale_;  // null without fractional scales
    libdecor_frame* frame_ = nullptr;
    // Asked with each picture (wl_surface.frame): done when the compositor has drawn it.
    Owned<wl_callback> drawnCallback_;
    bool configured_ = false;
    bool minimiseWhenShown_ = false;
    bool activated_ = false;

    std::vector<wl_output*> entered_;
    std::optional<winplat::Scale> preferred_;  // what the compositor prefers, once it says
    winplat::Scale scale_;
    // The picture: the surface's device pixels as last stored, at the scale they were drawn at.
    winplat::Scale pictureScale_;
    int pictureWidth_;
    int pictureHeight_;
    std::vector<std::uint32_t> picture_;
    winplat::Scale committedScale_;  // the scale of the buffers the compositor was last told of
    RECT pending_{0, 0, 0, 0};       // device pixels the screen does not show yet
    std::array<std::unique_ptr<ShmBuffer>, 2> buffers_;
};

}  // namespace winplat::display::wayland
