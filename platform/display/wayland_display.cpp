// The Wayland backend of the display port: one connection to the compositor that WAYLAND_DISPLAY
// (or WAYLAND_SOCKET) names, one xdg toplevel per top-level window.
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "core/address_space.h"
#include "core/out_of_memory.h"
#include "display/backends.h"
#include "display/program_variable.h"
#include "display/wayland_connection.h"
#include "display/wayland_cursor.h"
#include "display/wayland_input.h"
#include "display/wayland_libdecor.h"
#include "display/wayland_window.h"

namespace winplat::display {

namespace {

using wayland::WaylandWindow;
using Clock = std::chrono::steady_clock;

// How long a compositor may take to answer the first requests before the program does without it.
constexpr std::chrono::seconds kAnswerTime{5};

// The most address space that libdecor may take to draw the first title bar: 176 MiB with its
// cairo plugin (pango's threads, each with its stack and its own malloc arena), so about twice
// that. The plugin does not survive running out of memory (GLib aborts when a thread or a block
// cannot be had; fontconfig crashes): with less room the window is shown without a title bar, as
// where libdecor is not installed.
constexpr std::size_t kDecorationRoom = std::size_t{384} << 20;

// The newest versions of the globals whose events the display handles.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kShmVersion = 1;
constexpr std::uint32_t kWmBaseVersion = 5;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 2;
constexpr std::uint32_t kDecorationVersion = 1;
constexpr std::uint32_t kViewporterVersion = 1;
constexpr std::uint32_t kFractionalScaleVersion = 1;

// What a line of the program's begins with, and how it names the compositor.
std::string programNameForReports;
std::string compositorForReports;

// The compositor is gone or ended the connection: the program cannot go on without its windows,
// as without its X server. One line, and status 1.
[[noreturn]] void LoseCompositor(wl_display* display) {
    const int error = wl_display_get_error(display);
    std::string why;
    if (error == EPROTO) {
        const wl_interface* interface = nullptr;
        std::uint32_t id = 0;
        std::uint32_t code = wl_display_get_protocol_error(display, &interface, &id);
        why = "the compositor reported protocol error " + std::to_string(code) + " on " +
              (interface != nullptr ? interface->name : "the display");
    } else {
        why = std::strerror(error != 0 ? error : EPIPE);
    }
    std::fprintf(stderr, "%s: lost the connection to the Wayland compositor %s (%s)\n",
                 programNameForReports.c_str(), compositorForReports.c_str(), why.c_str());
    std::fflush(nullptr);
    _exit(1);
}

// Without the memory to wait for the compositor the program cannot go on: one line, and status 1.
[[noreturn]] void EndWithoutMemory() {
    std::fprintf(stderr, "%s: not enough memory to wait for the Wayland compositor %s\n",
                 programNameForReports.c_str(), compositorForReports.c_str());
    std::fflush(nullptr);
    _exit(1);
}

// Handed to Libdecor::Load as its error callback. It ends the program in the same way as a lost
// connection.
[[noreturn]] void LibdecorFailed(const char* message) {
    std::fprintf(stderr, "%s: the Wayland compositor's window decorations failed: %s\n",
                 programNameForReports.c_str(), message != nullptr ? message : "");
    std::fflush(nullptr);
    _exit(1);
}

class WaylandDisplay final : public Display {
  public:
    WaylandDisplay(wl_display* connection, const std::string& programName)
        : connection_(connection),
          forcedScale_(ScaleFrom(std::getenv(ProgramVariable(programName, "SCALE").c_str()))) {
        shell_.appId = programName;
        shell_.events = &events_;
        shell_.scaleOn = [this](const std::vector<wl_output*>& outputs,
                                std::optional<Scale> preferred) {
            return ScaleOn(outputs, preferred);
        };
        shell_.scaleChanged = [this](HWND window) { ScaleChanged(window); };
        // The waits of the display's own look at the connection alone, in room made now.
        connectionOnly_.reserve(1);
        registry_ = wl_display_get_registry(connection_);
        wl_registry_add_listener(registry_, &kRegistryListener, this);
    }

    // A display that could not start lets go of its connection; one in use is never destroyed.
    ~WaylandDisplay() override {
        windows_.clear();
        seats_.clear();
        cursors_.reset();
        libdecor_.reset();
        for (auto& [name, output] : outputs_) {
            wl_output_destroy(output.output);
        }
        if (shell_.decorations != nullptr) {
            zxdg_decoration_manager_v1_destroy(shell_.decorations);
        }
        if (shell_.fractionalScales != nullptr) {
            wp_fractional_scale_manager_v1_destroy(shell_.fractionalScales);
        }
        if (shell_.viewporter != nullptr) {
            wp_viewporter_destroy(shell_.viewporter);
        }
        if (shell_.wmBase != nullptr) {
            xdg_wm_base_destroy(shell_.wmBase);
        }
        if (shell_.shm != nullptr) {
            wl_shm_destroy(shell_.shm);
        }
        if (shell_.compositor != nullptr) {
            wl_compositor_destroy(shell_.compositor);
        }
        wl_registry_destroy(registry_);
        wl_display_disconnect(connection_);
    }
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;

    // The globals, then what they tell at once (output scales, the seat's devices). A compositor
    // that takes the connection and then says nothing, or only part of a message, is none: the
    // two round trips get kAnswerTime together.
    bool Start(std::string& failure) {
        const Clock::time_point deadline = Clock::now() + kAnswerTime;
        for (int trip = 0; trip < 2; ++trip) {
            switch (RoundTrip(deadline)) {
                case Answer::kAnswered:
                    continue;
                case Answer::kLost:
                    failure =
                        "lost the connection to the Wayland compositor " + compositorForReports;
                    return false;
                case Answer::kSilent:
                    failure = "the Wayland compositor " + compositorForReports +
                              " did not answer within " + std::to_string(kAnswerTime.count()) +
                              " seconds";
                    return false;
            }
        }
        if (globalsLost_) {
            failure = "not enough memory for what the Wayland compositor " + compositorForReports +
                      " offers";
            return false;
        }
        const char* missing = shell_.compositor == nullptr ? "wl_compositor"
                              : shell_.shm == nullptr      ? "wl_shm"
                              : shell_.wmBase == nullptr   ? "xdg_wm_base"
                                                           : nullptr;
        if (missing != nullptr) {
            failure = "the Wayland compositor " + compositorForReports + " offers no " + missing +
                      " for desktop windows";
            return false;
        }
        cursors_ = std::make_unique<wayland::CursorPictures>(shell_.compositor, shell_.shm);
        // The compositor draws no title bars: libdecor draws them, where it is installed and has
        // the room.
        if (shell_.decorations == nullptr) {
            if (AddressSpaceLeaves(kDecorationRoom)) {
                libdecor_ = wayland::Libdecor::Load(connection_, LibdecorFailed);
                shell_.libdecor = libdecor_.get();
            } else {
                std::fputs(
                    "winplat: too little memory for libdecor's title bars: the windows are "
                    "shown without one\n",
                    stderr);
            }
        }
        return true;
    }

    bool Create(const CreationRecord& record) override {
        // Without the memory for the window's picture, its icon or its entry here, the window is
        // refused as one the window system refuses.
        auto made = MadeUnlessOutOfMemory([&] {
            auto created = std::make_unique<WaylandWindow>(shell_, record);
            windows_[record.window] = std::move(created);
            return true;
        });
        return made.value_or(false);
    }

    void Show(HWND handle, bool minimised) override {
        if (WaylandWindow* window = Find(handle)) {
            window->Show(minimised);
            Flush();
        }
    }

    void Hide(HWND handle) override {
        if (WaylandWindow* window = Find(handle)) {
            window->Hide();
            Flush();
        }
    }

    void Destroy(HWND handle) override {
        // The seats are told first, while the window still exists, and even when the handle has no
        // window here.
        for (auto& seat : seats_) {
            seat.second->Forget(handle);
        }
        if (windows_.erase(handle) > 0) {
            Flush();
        }
    }

    void SetCursor(HWND handle, const IconImage* cursor) override {
        WaylandWindow* window = Find(handle);
        if (window == nullptr) {
            return;
        }
        // Remembered on the window, because the seat's entry callback reads it whenever the
        // pointer comes in; it is shown now only if the pointer is already there.
        window->cursor = cursor;
        ShowCursorOf(*window);
    }

    Scale ScaleOf(HWND handle) override {
        WaylandWindow* window = Find(handle);
        return window != nullptr ? window->Scaling() : Scale{};
    }

    void Store(HWND handle, const Surface& surface, const RECT& area) override {
        if (WaylandWindow* window = Find(handle)) {
            // No Flush here: the caller holds the layer lock, and the stored pixels reach the
            // screen through Present.
            window->Store(surface, area);
        }
    }

    void Present(HWND handle, const RECT& area) override {
        if (WaylandWindow* window = Find(handle)) {
            window->Present(area);
            Flush();
        }
    }

    void Collect(std::vector<InputEvent>& events) override {
        Pump(connectionOnly_, 0);
        // Without the room to hand them on, the events wait for the next turn.
        if (MadeUnlessOutOfMemory([&] {
                events.insert(events.end(), events_.begin(), events_.end());
                return true;
            })) {
            events_.clear();
        }
    }

    void Wait(std::vector<pollfd>& descriptors, int milliseconds) override {
        // Input that an earlier Pump read is no longer on the socket and would not end the poll.
        // With one event queued, a wait of -1 therefore becomes 0.
        Pump(descriptors, events_.empty() ? milliseconds : 0);
    }

  private:
    static const wl_registry_listener kRegistryListener;
    static const wl_output_listener kOutputListener;
    static const xdg_wm_base_listener kWmBaseListener;
    static const wl_callback_listener kAnsweredListener;

    // A scale takes effect in two steps: a scale event of 2 sets only announced, and the done
    // event after it moves the 2 into scale. Until then ScaleOn goes on using the old value.
    struct Output {
        wl_output* output = nullptr;
        int scale = 1;
        int announced = 1;  // the scale until the output's done event
    };

    WaylandWindow* Find(HWND handle) {
        auto found = windows_.find(handle);
        return found != windows_.end() ? found->second.get() : nullptr;
    }

    // Looks through the windows one by one, as they are filed by handle; null when the surface is
    // none of theirs.
    HWND WindowOf(wl_surface* surface) const {
        for (const auto& [handle, window] : windows_) {
            if (window->WlSurface() == surface) {
                return handle;
            }
        }
        return nullptr;
    }

    // Sends what was asked so far; what the socket cannot take now goes with the next wait.
    void Flush() {
        if (!Sent()) {
            LoseCompositor(connection_);
        }
    }

    // Reads and handles what the compositor sent, waiting up to `milliseconds` for it or for one of
    // `descriptors`; the connection's descriptor is added after the caller's and taken away again.
    void Pump(std::vector<pollfd>& descriptors, int milliseconds) {
        if (!Exchange(descriptors, milliseconds)) {
            LoseCompositor(connection_);
        }
    }

    // Pump's work; false when the connection is lost.
    bool Exchange(std::vector<pollfd>& descriptors, int milliseconds) {
        // Events already read are handled first, and then there is no waiting (they may be
        // input); the caller's descriptors are still looked at, so that a busy compositor never
        // keeps their work waiting.
        if (wl_display_prepare_read(connection_) != 0) {
            if (wl_display_dispatch_pending(connection_) < 0) {
                return false;
            }
            WaitReady(descriptors, 0);
            return Sent();
        }
        short wanted = POLLIN;
        if (wl_display_flush(connection_) < 0) {
            if (errno != EAGAIN) {
                wl_display_cancel_read(connection_);
                return false;
            }
            // The rest of the requests go when the socket takes them.
            wanted |= POLLOUT;
        }
        // The caller's vector grows by one the first time only; without the memory for that the
        // program cannot wait.
        if (!MadeUnlessOutOfMemory([&] {
                descriptors.push_back({wl_display_get_fd(connection_), wanted, 0});
                return true;
            })) {
            wl_display_cancel_read(connection_);
            EndWithoutMemory();
        }
        WaitReady(descriptors, milliseconds);
        const short ready = descriptors.back().revents;
        descriptors.pop_back();
        if ((ready & (POLLIN | POLLERR | POLLHUP)) != 0) {
            if (wl_display_read_events(connection_) < 0) {
                return false;
            }
        } else {
            wl_display_cancel_read(connection_);
        }
        return wl_display_dispatch_pending(connection_) >= 0 && Sent();
    }

    // Sends what was asked so far, as Flush does; false when the connection is lost.
    bool Sent() { return wl_display_flush(connection_) >= 0 || errno == EAGAIN; }

    enum class Answer { kAnswered, kLost, kSilent };

    // Waits until the compositor has answered every request sent so far, or until `deadline`.
    Answer RoundTrip(Clock::time_point deadline) {
        bool answered = false;
        wl_callback* callback = wl_display_sync(connection_);
        if (callback == nullptr) {
            return Answer::kLost;
        }
        wl_callback_add_listener(callback, &kAnsweredListener, &answered);
        Answer answer = Answer::kAnswered;
        while (!answered && answer == Answer::kAnswered) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                answer = Answer::kSilent;
            } else if (!Exchange(connectionOnly_, static_cast<int>(left))) {
                answer = Answer::kLost;
            }
        }
        wl_callback_destroy(callback);
        return answer;
    }

    // <PROGRAM>_SCALE when it is set (a fraction of it only where viewports show one, else the
    // whole scale above it); else the compositor's `preferred` scale, once it says; else the
    // largest integer scale of `outputs`, of all outputs while the window is on none yet. 1 where
    // the compositor knows no buffer scales.
    Scale ScaleOn(const std::vector<wl_output*>& outputs, std::optional<Scale> preferred) const {
        // Buffer scales came with version 3 of the compositor's surfaces.
        if (wl_compositor_get_version(shell_.compositor) < 3) {
            return {};
        }
        if (forcedScale_) {
            if (forcedScale_->IsWhole() || shell_.viewporter != nullptr) {
                return *forcedScale_;
            }
            return Scale::Whole(forcedScale_->WholeAtLeast());
        }
        if (preferred) {
            return Scale::OfUnits(std::min(preferred->Units(), kMaxScale * Scale::kUnit));
        }
        int scale = 1;
        for (const auto& [name, output] : outputs_) {
            if (outputs.empty() ||
                std::find(outputs.begin(), outputs.end(), output.output) != outputs.end()) {
                scale = std::max(scale, output.scale);
            }
        }
        return Scale::Whole(std::min(scale, kMaxScale));
    }

    // The pointer's picture is enlarged by whole scales: at a fractional one, the whole scale
    // above it, which the compositor takes down to the screen's.
    static int CursorScale(const WaylandWindow& window) { return window.Scaling().WholeAtLeast(); }

    void ScaleChanged(HWND handle) {
        if (WaylandWindow* window = Find(handle)) {
            // The pointer's picture is drawn at the window's scale, so it is made to match the new
            // one.
            ShowCursorOf(*window);
        }
    }

    // The window's pointer picture, where the pointer is over the window.
    void ShowCursorOf(WaylandWindow& window) {
        for (auto& [name, seat] : seats_) {
            if (seat->PointerWindow() == window.Handle() && seat->Pointer() != nullptr) {
                cursors_->Show(seat->Pointer(), seat->EnterSerial(), window.cursor,
                               CursorScale(window));
            }
        }
    }

    void Global(std::uint32_t name, const char* interface, std::uint32_t version) {
        auto bind = [&](const wl_interface* wanted, std::uint32_t newest) {
            return wl_registry_bind(registry_, name, wanted, std::min(version, newest));
        };
        const std::string_view offered(interface);
        if (offered == wl_compositor_interface.name) {
            shell_.compositor =
                static_cast<wl_compositor*>(bind(&wl_compositor_interface, kCompositorVersion));
        } else if (offered == wl_shm_interface.name) {
            shell_.shm = static_cast<wl_shm*>(bind(&wl_shm_interface, kShmVersion));
        } else if (offered == xdg_wm_base_interface.name) {
            shell_.wmBase = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, kWmBaseVersion));
            xdg_wm_base_add_listener(shell_.wmBase, &kWmBaseListener, this);
        } else if (offered == zxdg_decoration_manager_v1_interface.name) {
            shell_.decorations = static_cast<zxdg_decoration_manager_v1*>(
                bind(&zxdg_decoration_manager_v1_interface, kDecorationVersion));
        } else if (offered == wp_viewporter_interface.name) {
            shell_.viewporter =
                static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, kViewporterVersion));
        } else if (offered == wp_fractional_scale_manager_v1_interface.name) {
            shell_.fractionalScales = static_cast<wp_fractional_scale_manager_v1*>(
                bind(&wp_fractional_scale_manager_v1_interface, kFractionalScaleVersion));
        } else if (offered == wl_seat_interface.name) {
            wayland::SeatInput::Host host{
                [this](wl_surface* surface) { return WindowOf(surface); },
                [this](HWND handle, wl_pointer* pointer, std::uint32_t serial) {
                    if (WaylandWindow* window = Find(handle)) {
                        cursors_->Show(pointer, serial, window->cursor, CursorScale(*window));
                    }
                }};
            seats_[name] = std::make_unique<wayland::SeatInput>(
                static_cast<wl_seat*>(bind(&wl_seat_interface, kSeatVersion)), std::move(host),
                events_);
        } else if (offered == wl_output_interface.name) {
            Output& output = outputs_[name];
            output.output = static_cast<wl_output*>(bind(&wl_output_interface, kOutputVersion));
            wl_output_add_listener(output.output, &kOutputListener, this);
        }
    }

    void GlobalGone(std::uint32_t name) {
        // A name is only a number and may belong to a seat or an output, so both maps are tried;
        // erasing an unknown name does nothing.
        seats_.erase(name);
        auto output = outputs_.find(name);
        if (output == outputs_.end()) {
            return;
        }
        wl_output* gone = output->second.output;
        // Taken out before the windows are told, so that a scale they ask for no longer counts it.
        // The proxy itself is destroyed last, because the windows are still handed its address.
        outputs_.erase(output);
        for (auto& [handle, window] : windows_) {
            window->OutputChanged(gone, true);
        }
        wl_output_destroy(gone);
    }

    void OutputDone(wl_output* changed) {
        for (auto& [name, output] : outputs_) {
            // A done event also ends changes of position or mode, which do not concern the
            // windows. The new scale is stored before they are told, since ScaleOn reads it.
            if (output.output == changed && output.scale != output.announced) {
                output.scale = output.announced;
                for (auto& [handle, window] : windows_) {
                    window->OutputChanged(changed, false);
                }
            }
        }
    }

    Output* OutputOf(wl_output* output) {
        for (auto& [name, known] : outputs_) {
            if (known.output == output) {
                return &known;
            }
        }
        return nullptr;
    }

    wl_display* const connection_;
    const std::optional<Scale> forcedScale_;  // nothing: the compositor's scales
    wl_registry* registry_ = nullptr;
    wayland::WindowShell shell_;
    std::unique_ptr<wayland::Libdecor> libdecor_;
    std::unique_ptr<wayland::CursorPictures> cursors_;
    std::map<std::uint32_t, Output> outputs_;  // by global name
    std::map<std::uint32_t, std::unique_ptr<wayland::SeatInput>> seats_;
    std::map<HWND, std::unique_ptr<WaylandWindow>> windows_;
    std::vector<InputEvent> events_;  // what the user did, until Collect hands it on
    std::vector<pollfd> connectionOnly_;
    bool globalsLost_ = false;  // a global the display needs went for want of memory
};

// The listeners' user data is the display that registered them.
WaylandDisplay* Self(void* data) {
    return static_cast<WaylandDisplay*>(data);
}

const wl_registry_listener WaylandDisplay::kRegistryListener = {
    // Nothing may unwind through libwayland: a global that cannot be kept is noted instead.
    .global =
        [](void* data, wl_registry*, std::uint32_t name, const char* interface,
           std::uint32_t version) {
            if (!MadeUnlessOutOfMemory([&] {
                    Self(data)->Global(name, interface, version);
                    return true;
                })) {
                Self(data)->globalsLost_ = true;
            }
        },
    .global_remove = [](void* data, wl_registry*,
                        std::uint32_t name) { Self(data)->GlobalGone(name); },
};

const wl_output_listener WaylandDisplay::kOutputListener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, const char*, const char*, std::int32_t) {},
    .mode = [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
    // The scale announced holds from now on.
    .done = [](void* data, wl_output* output) { Self(data)->OutputDone(output); },
    .scale =
        [](void* data, wl_output* output, std::int32_t scale) {
            if (auto* known = Self(data)->OutputOf(output)) {
                known->announced = std::max(scale, 1);
            }
        },
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

const xdg_wm_base_listener WaylandDisplay::kWmBaseListener = {
    .ping = [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

const wl_callback_listener WaylandDisplay::kAnsweredListener = {
    .done = [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; },
};

}  // namespace

std::unique_ptr<Display> OpenWaylandDisplay(const std::string& programName, std::string& failure) {
    compositorForReports = wayland::CompositorName();
    wl_display* connection = wayland::ConnectToCompositor(compositorForReports, failure);
    if (connection == nullptr) {
        return nullptr;
    }
    programNameForReports = programName;
    // Without the memory for the display the compositor is not used, as one that cannot start.
    auto display = MadeUnlessOutOfMemory(
        [&] { return std::make_unique<WaylandDisplay>(connection, programName); });
    if (!display) {
        wl_display_disconnect(connection);
        failure = "not enough memory to connect to the Wayland compositor " + compositorForReports;
        return nullptr;
    }
    const std::optional<bool> started =
        MadeUnlessOutOfMemory([&] { return (*display)->Start(failure); });
    if (!started) {
        failure = "not enough memory to start on the Wayland compositor " + compositorForReports;
    }
    if (!started.value_or(false)) {
        return nullptr;
    }
    return std::move(*display);
}

}  // namespace winplat::display
