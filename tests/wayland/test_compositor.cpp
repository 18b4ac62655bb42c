/*
 * Runs a small Wayland server inside the test's own process that draws nothing and records what a
 * client shows. The constructor binds a socket in a private folder, publishes the globals and
 * starts the server thread last. Requests pass through Dispatch to Request, which keeps a window
 * for each surface, and Commit copies a toplevel's pixels and wakes a waiting test. The Wayland
 * objects and the window list belong to the server thread while it runs, so a test reaches them
 * through OnCompositorThread, and the mutex guards only what both threads touch.
 */
#include "test_compositor.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server-protocol.h>

#include <algorithm>
#include <cstring>

#include "xdg-decoration-unstable-v1-server.h"
#include "xdg-shell-server.h"

namespace wayland_testing {

namespace {

constexpr char kSocket[] = "wayland-own";

// The index of the argument that makes the new object of `message`.
std::size_t NewObjectIndex(const wl_message* message) {
    // Digits in a signature are the version a request came with and '?' marks an argument that may
    // be null; neither is an argument itself. In "2u?on" the count goes to 1 after 'u' and 2 after
    // 'o', so 'n' is found at index 2. Without an 'n' the result is the argument count, which is
    // no valid index, so the message has to be one that makes an object.
    std::size_t index = 0;
    for (const char* type = message->signature; *type != '\0'; ++type) {
        if (*type == 'n') {
            return index;
        }
        if (*type != '?' && (*type < '0' || *type > '9')) {
            ++index;
        }
    }
    return index;
}

// An object given with a request: the server library hands out its resources as their objects.
wl_resource* ObjectArgument(const wl_argument& argument) {
    // An argument given as null, such as the surface of a set_cursor that hides the pointer, stays
    // null.
    return reinterpret_cast<wl_resource*>(argument.o);
}

// The buffer of `client` whose id is `id`, if the client has not destroyed it.
wl_resource* BufferOf(wl_client* client, std::uint32_t id) {
    // A client may use a freed id again for an object of another kind, so the class is compared as
    // well as the id.
    wl_resource* resource = wl_client_get_object(client, id);
    return resource != nullptr &&
                   std::strcmp(wl_resource_get_class(resource), wl_buffer_interface.name) == 0
               ? resource
               : nullptr;
}

}  // namespace

// A global offered: what it is, and for an output which one.
struct TestCompositor::Offer {
    TestCompositor* self;
    const wl_interface* interface;
    int output;  // -1: no output
};

// An early return leaves no thread running, and OnCompositorThread then returns at once instead of
// waiting for nobody.
TestCompositor::TestCompositor(const std::vector<int>& outputScales) {
    char folder[] = "/tmp/dublorex-compositor-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return;
    }
    runtime_ = folder;
    chmod(folder, 0700);
    const std::string path = (runtime_ / kSocket).string();
    int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts as zeros and its last byte is not written, so the path stays terminated
    // even when it is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (listening < 0 ||
        bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, 8) != 0) {
        if (listening >= 0) {
            close(listening);
        }
        return;
    }
    display_ = wl_display_create();
    // wl_display_add_socket would look for XDG_RUNTIME_DIR in the test's own environment; a socket
    // bound by hand leaves that alone. The display owns the descriptor from here and closes it
    // when it is destroyed.
    wl_display_add_socket_fd(display_, listening);
    wl_display_init_shm(display_);
    Publish(&wl_compositor_interface, 4, -1);
    Publish(&xdg_wm_base_interface, 1, -1);
    Publish(&zxdg_decoration_manager_v1_interface, 1, -1);
    Publish(&wl_seat_interface, 5, -1);
    // Sized before the thread starts, because Bound uses the output's number as an index into this
    // list.
    outputs_.resize(outputScales.size());
    for (std::size_t index = 0; index < outputScales.size(); ++index) {
        outputs_[index].scale = outputScales[index];
        Publish(&wl_output_interface, 2, static_cast<int>(index));
    }
    // Last, so that the globals and outputs are set up without a lock. A client that connects
    // earlier waits in the socket's backlog.
    thread_ = std::thread([this] { Run(); });
}

TestCompositor::~TestCompositor() {
    if (thread_.joinable()) {
        {
            // Run reads the flag under the same lock once a round, and a round without events
            // lasts about 10 milliseconds. The join comes before the display is destroyed because
            // the thread still dispatches on it.
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        thread_.join();
    }
    if (display_ != nullptr) {
        // Ending the clients destroys their resources, which calls Gone on this thread, so the
        // members it changes must still be alive here.
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }
    std::error_code ignored;
    if (!runtime_.empty()) {
        std::filesystem::remove_all(runtime_, ignored);
    }
}

void TestCompositor::Publish(const wl_interface* interface, int version, int output) {
    // The global keeps the bare address of its Offer for later binds. Each one is allocated by
    // itself, so it stays in place when offers_ grows.
    offers_.push_back(std::make_unique<Offer>(Offer{this, interface, output}));
    wl_global_create(display_, interface, version, offers_.back().get(),
                     [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
                         auto* offer = static_cast<Offer*>(data);
                         offer->self->Bound(
                             *offer, wl_resource_create(client, offer->interface, version, id));
                     });
}

void TestCompositor::Bound(const Offer& offer, wl_resource* resource) {
    // The dispatcher is set before anything is sent, so the resource can take requests from the
    // start. A seat or an output then gets the events that describe it, which clients expect right
    // after a bind; other globals get none here.
    Serve(resource);
    if (offer.interface == &wl_seat_interface) {
        wl_seat_send_capabilities(resource, WL_SEAT_CAPABILITY_POINTER);
        if (wl_resource_get_version(resource) >= WL_SEAT_NAME_SINCE_VERSION) {
            wl_seat_send_name(resource, "seat0");
        }
    }
    if (offer.output < 0) {
        return;
    }
    Output& output = outputs_[offer.output];
    output.bound.push_back(resource);
    // Each output is 1000 pixels wide, so they stand side by side: output 0 at x 0, output 1 at x
    // 1000.
    wl_output_send_geometry(resource, 1000 * offer.output, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN,
                            "test", "output", WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(resource, WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED, 1000, 800,
                        60000);
    wl_output_send_scale(resource, output.scale);
    // Closes the group: a client applies the geometry, mode and scale together when it gets this
    // event.
    wl_output_send_done(resource);
}

void TestCompositor::Serve(wl_resource* resource) {
    // `this` is given twice: as the implementation, by which Dispatch finds the object and
    // wl_resource_instance_of knows the resource as its own, and as the user data for the destroy
    // handler. That handler runs both when the client destroys the object and when the client
    // ends.
    wl_resource_set_dispatcher(resource, Dispatch, this, this, [](wl_resource* gone) {
        static_cast<TestCompositor*>(wl_resource_get_user_data(gone))->Gone(gone);
    });
}

int TestCompositor::Dispatch(const void* implementation, void* target, std::uint32_t,
                             const wl_message* message, wl_argument* arguments) {
    // The library passes the implementation as a pointer to const. The opcode goes unused, since
    // Request tells the requests apart by name.
    auto* self = const_cast<TestCompositor*>(static_cast<const TestCompositor*>(implementation));
    self->Request(static_cast<wl_resource*>(target), message, arguments);
    return 0;
}

wl_resource* TestCompositor::MakeResource(wl_resource* parent, const wl_message* message,
                                          wl_argument* arguments) {
    // The message itself says which interface the new object has, so one method serves each
    // request that makes one. For get_xdg_surface the new id is argument 0, and types[0] is
    // xdg_surface. The object takes its parent's version, as the protocol has it.
    const std::size_t index = NewObjectIndex(message);
    wl_resource* made = wl_resource_create(wl_resource_get_client(parent), message->types[index],
                                           wl_resource_get_version(parent), arguments[index].n);
    Serve(made);
    return made;
}

TestCompositor::Window* TestCompositor::WindowOf(wl_resource* resource) {
    // A resource that belongs to no window, such as a popup, gives null. Callers use the result
    // within the current request and do not keep it.
    for (Window& window : windows_) {
        if (window.surface == resource || window.xdgSurface == resource ||
            window.toplevel == resource) {
            return &window;
        }
    }
    return nullptr;
}

void TestCompositor::Request(wl_resource* resource, const wl_message* message,
                             wl_argument* arguments) {
    const std::string name = message->name;
    // Handled before the interfaces are told apart, as these names mean the same for each of them.
    // Destroying the resource calls Gone, which drops it from the lists.
    if (name == "destroy" || name == "release") {
        wl_resource_destroy(resource);
        return;
    }
    if (wl_resource_instance_of(resource, &wl_compositor_interface, this)) {
        wl_resource* made = MakeResource(resource, message, arguments);
        if (name == "create_surface") {
            windows_.push_back({});
            windows_.back().surface = made;
        }
    } else if (wl_resource_instance_of(resource, &wl_surface_interface, this)) {
        // Not checked for null: create_surface adds a window for each surface, and Gone removes it
        // only together with the surface.
        Window* window = WindowOf(resource);
        if (name == "attach") {
            // Attach only notes the buffer; nothing is shown until the commit.
            window->pendingBuffer = ObjectArgument(arguments[0]);
            window->attached = true;
        } else if (name == "frame") {
            window->pendingFrames.push_back(MakeResource(resource, message, arguments));
        } else if (name == "set_buffer_scale") {
            // Commit does not reset this, so a scale set once also holds for the buffers that
            // follow.
            window->pendingScale = arguments[0].i;
        } else if (name == "commit") {
            Commit(*window);
        }
    } else if (wl_resource_instance_of(resource, &xdg_wm_base_interface, this)) {
        if (name == "get_xdg_surface") {
            wl_resource* made = MakeResource(resource, message, arguments);
            if (Window* window = WindowOf(ObjectArgument(arguments[1]))) {
                window->xdgSurface = made;
            }
        } else if (name == "create_positioner") {
            // Positioners are not tracked, but the object has to exist: a later request on an
            // unknown id would end the client with a protocol error.
            MakeResource(resource, message, arguments);
        }
    } else if (wl_resource_instance_of(resource, &xdg_surface_interface, this)) {
        if (name == "get_toplevel" || name == "get_popup") {
            wl_resource* made = MakeResource(resource, message, arguments);
            // A popup is made but not recorded, so its window has no toplevel, and Commit neither
            // configures it nor counts its pictures.
            if (Window* window = WindowOf(resource); window != nullptr && name == "get_toplevel") {
                window->toplevel = made;
            }
        }
    } else if (wl_resource_instance_of(resource, &wl_seat_interface, this)) {
        if (name == "get_pointer") {
            pointers_.push_back(MakeResource(resource, message, arguments));
        }
    } else if (wl_resource_instance_of(resource, &wl_pointer_interface, this)) {
        if (name == "set_cursor") {
            // Argument 0 is the serial, which is not checked. The picture's size is not known
            // here; it comes from the surface's own commit.
            pointerSurface_ = ObjectArgument(arguments[1]);
            hotspotX_ = arguments[2].i;
            hotspotY_ = arguments[3].i;
        }
    } else if (wl_resource_instance_of(resource, &zxdg_decoration_manager_v1_interface, this)) {
        MakeResource(resource, message, arguments);
    } else if (wl_resource_instance_of(resource, &zxdg_toplevel_decoration_v1_interface, this)) {
        if (name == "set_mode" || name == "unset_mode") {
            // Whatever mode the client asks for, the answer is decorations drawn by the server.
            zxdg_toplevel_decoration_v1_send_configure(
                resource, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        }
    }
}

void TestCompositor::Commit(Window& window) {
    if (window.toplevel != nullptr && !window.configured) {
        // The first commit of a toplevel asks for its configuration: any size, no state.
        window.configured = true;
        wl_array states;
        wl_array_init(&states);
        xdg_toplevel_send_configure(window.toplevel, 0, 0, &states);
        wl_array_release(&states);
        // This event closes the configuration, so it follows the toplevel's part. The client
        // acknowledges the serial and only then may attach its first buffer.
        xdg_surface_send_configure(window.xdgSurface, ++serial_);
    }
    // Done for a surface of any role, since Pointer reads these sizes for the surface set as the
    // cursor. The pixels are copied further down for toplevels only.
    if (window.attached && window.pendingBuffer != nullptr) {
        if (wl_shm_buffer* buffer = wl_shm_buffer_get(window.pendingBuffer)) {
            window.scale = window.pendingScale;
            window.width = wl_shm_buffer_get_width(buffer);
            window.height = wl_shm_buffer_get_height(buffer);
        }
    }
    if (window.attached && window.pendingBuffer != nullptr && window.toplevel != nullptr) {
        wl_shm_buffer* buffer = wl_shm_buffer_get(window.pendingBuffer);
        Shown shown;
        shown.scale = window.pendingScale;
        if (buffer != nullptr) {
            shown.width = wl_shm_buffer_get_width(buffer);
            shown.height = wl_shm_buffer_get_height(buffer);
            const int stride = wl_shm_buffer_get_stride(buffer);
            // The memory is shared with the client, which could shrink its file meanwhile. Between
            // begin and end the library turns the resulting fault into a protocol error for the
            // client instead of a crash of the test.
            wl_shm_buffer_begin_access(buffer);
            const auto* bytes = static_cast<const unsigned char*>(wl_shm_buffer_get_data(buffer));
            shown.pixels.resize(static_cast<std::size_t>(shown.width) * shown.height);
            for (int y = 0; y < shown.height; ++y) {
                // Rows are copied one at a time because the stride may be wider than the pixels.
                // With width 3 and stride 16, row 1 is read from byte 16 and written at pixel 3,
                // 12 bytes long.
                std::memcpy(&shown.pixels[static_cast<std::size_t>(y) * shown.width],
                            bytes + static_cast<std::size_t>(y) * stride,
                            static_cast<std::size_t>(shown.width) * 4);
            }
            wl_shm_buffer_end_access(buffer);
        }
        // As a compositor does, the buffer shown before is let go of once another is shown.
        wl_client* client = wl_resource_get_client(window.pendingBuffer);
        // Id 0 means nothing was shown yet, and committing the same buffer again releases nothing.
        // If 7 is shown and 9 is committed, 7 is released, or queued while holding. Ids are kept
        // instead of resources, so a buffer destroyed meanwhile is simply not found.
        if (shown_.second != 0 && shown_.second != wl_resource_get_id(window.pendingBuffer)) {
            if (holding_) {
                held_.push_back(shown_);
            } else if (wl_resource* before = BufferOf(shown_.first, shown_.second)) {
                wl_buffer_send_release(before);
            }
        }
        shown_ = {client, wl_resource_get_id(window.pendingBuffer)};
        {
            std::lock_guard lock(mutex_);
            // Counts only commits that show a buffer on a toplevel; cursor surfaces and commits
            // without a buffer leave it unchanged. The pixels were copied before the lock was
            // taken, so readers are held up only briefly.
            ++commits_;
            lastCommit_ = std::chrono::steady_clock::now();
            last_ = std::move(shown);
        }
        changed_.notify_all();
    }
    // Cleared so that a later commit without an attach is not taken for a new picture.
    window.attached = false;
    window.pendingBuffer = nullptr;
    for (wl_resource* frame : window.pendingFrames) {
        wl_callback_send_done(frame, 0);
        wl_resource_destroy(frame);
    }
    window.pendingFrames.clear();
}

void TestCompositor::Gone(wl_resource* resource) {
    // Called from the destroy handler, when the resource is about to be freed. Lists that still
    // held it would later send events to freed memory, so a new member that keeps such a resource
    // has to be cleared here too.
    pointers_.erase(std::remove(pointers_.begin(), pointers_.end(), resource), pointers_.end());
    if (pointerSurface_ == resource) {
        pointerSurface_ = nullptr;
    }
    for (Output& output : outputs_) {
        output.bound.erase(std::remove(output.bound.begin(), output.bound.end(), resource),
                           output.bound.end());
    }
    for (Window& window : windows_) {
        if (window.xdgSurface == resource) {
            window.xdgSurface = nullptr;
        }
        if (window.toplevel == resource) {
            window.toplevel = nullptr;
        }
        window.pendingFrames.erase(
            std::remove(window.pendingFrames.begin(), window.pendingFrames.end(), resource),
            window.pendingFrames.end());
    }
    auto gone = std::find_if(windows_.begin(), windows_.end(),
                             [resource](const Window& w) { return w.surface == resource; });
    if (gone != windows_.end()) {
        // The client ends or lets go of its window: its buffers go with it.
        windows_.erase(gone);
        // These pairs hold a bare client pointer, which must not be used for a lookup once that
        // client has ended.
        shown_ = {nullptr, 0};
        held_.clear();
    }
}

void TestCompositor::Run() {
    wl_event_loop* loop = wl_display_get_event_loop(display_);
    for (;;) {
        // Waits at most 10 milliseconds for the clients, so that queued tasks and the ending flag
        // are noticed even when no client sends anything.
        wl_event_loop_dispatch(loop, 10);
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex_);
            if (ending_) {
                return;
            }
            // The tasks are taken out under the lock and run without it, so the test thread can
            // still read the counters meanwhile.
            tasks.swap(tasks_);
        }
        for (const auto& task : tasks) {
            task();
        }
        // Flushed before the tasks are counted as done, so their events are already on the way to
        // the client when the caller goes on. This also sends the answers to requests dispatched
        // in this round.
        wl_display_flush_clients(display_);
        if (!tasks.empty()) {
            {
                std::lock_guard lock(mutex_);
                doneTasks_ += static_cast<unsigned>(tasks.size());
            }
            changed_.notify_all();
        }
    }
}

void TestCompositor::OnCompositorThread(const std::function<void()>& task) {
    // The server library's objects are not made for use from two threads, so the task is handed
    // over and waited for. Because of that wait a task may refer to the caller's locals, but it
    // must not call this method itself: it would wait for its own end.
    if (!thread_.joinable()) {
        return;
    }
    std::unique_lock lock(mutex_);
    tasks_.push_back(task);
    // With 3 tasks done and this one alone in the queue, the wait is for 4. The sum counts on a
    // single calling thread, whose earlier tasks are all counted by now.
    const unsigned wanted = doneTasks_ + static_cast<unsigned>(tasks_.size());
    changed_.wait(lock, [&] { return doneTasks_ >= wanted; });
}

std::vector<std::string> TestCompositor::ClientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtime_.string(), std::string("WAYLAND_DISPLAY=") + kSocket};
}

unsigned TestCompositor::Commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

Shown TestCompositor::LastShown() const {
    std::lock_guard lock(mutex_);
    return last_;
}

bool TestCompositor::WaitQuiet(unsigned after, std::chrono::milliseconds quiet,
                               std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        // Two conditions: a commit beyond `after`, and none during the last `quiet`. With `after`
        // 2 and `quiet` 100 ms, a third commit at 0 ms and a fourth at 60 ms give true from 160 ms
        // on. Take `after` from Commits() before the action, or its pictures may be missed.
        if (commits_ > after && now - lastCommit_ >= quiet) {
            return true;
        }
        if (now >= deadline) {
            return false;
        }
        // Silence notifies nobody, so the wait ends by itself every 10 milliseconds to look at the
        // clock again.
        changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
}

void TestCompositor::Enter(std::size_t index) {
    OnCompositorThread([this, index] {
        for (Window& window : windows_) {
            if (window.toplevel == nullptr) {
                continue;
            }
            // An event may only name objects of the client it goes to, so the output must be one
            // that the window's own client bound. A client that bound none gets no event. `index`
            // must be below the number of scales given to the constructor.
            for (wl_resource* output : outputs_[index].bound) {
                if (wl_resource_get_client(output) == wl_resource_get_client(window.surface)) {
                    wl_surface_send_enter(window.surface, output);
                }
            }
        }
    });
}

void TestCompositor::ChangeScale(std::size_t index, int scale) {
    OnCompositorThread([this, index, scale] {
        // Stored as well as sent, so a client that binds the output later is told the new scale.
        outputs_[index].scale = scale;
        for (wl_resource* output : outputs_[index].bound) {
            wl_output_send_scale(output, scale);
            wl_output_send_done(output);
        }
    });
}

void TestCompositor::Close() {
    OnCompositorThread([this] {
        for (Window& window : windows_) {
            if (window.toplevel != nullptr) {
                // Only a request: the window stays until the client destroys it.
                xdg_toplevel_send_close(window.toplevel);
            }
        }
    });
}

void TestCompositor::HoldBuffers(bool hold) {
    OnCompositorThread([this, hold] {
        // While this is on, Commit queues replaced buffers in held_, and the client has to do
        // without them. Turning it off releases them in the order they were replaced, passing over
        // those the client has destroyed.
        holding_ = hold;
        if (!hold) {
            for (const auto& [client, id] : held_) {
                if (wl_resource* buffer = BufferOf(client, id)) {
                    wl_buffer_send_release(buffer);
                }
            }
            held_.clear();
        }
    });
}

void TestCompositor::PointerEnters(int x, int y) {
    OnCompositorThread([this, x, y] {
        for (Window& window : windows_) {
            if (window.toplevel == nullptr) {
                continue;
            }
            for (wl_resource* pointer : pointers_) {
                if (wl_resource_get_client(pointer) == wl_resource_get_client(window.surface)) {
                    // The position is relative to the window's surface and sent as fixed point
                    // with 8 fractional bits, so 10 goes out as 2560.
                    wl_pointer_send_enter(pointer, ++serial_, window.surface, wl_fixed_from_int(x),
                                          wl_fixed_from_int(y));
                    // A pointer has the version its seat was bound with, and older ones do not
                    // know the frame event that closes a group.
                    if (wl_resource_get_version(pointer) >= WL_POINTER_FRAME_SINCE_VERSION) {
                        wl_pointer_send_frame(pointer);
                    }
                }
            }
        }
    });
}

PointerPicture TestCompositor::Pointer() {
    // Stays as it is when no cursor surface is set or the compositor did not start. Otherwise
    // width and height are the buffer's pixels, not divided by the scale.
    PointerPicture picture;
    OnCompositorThread([this, &picture] {
        for (const Window& window : windows_) {
            if (pointerSurface_ != nullptr && window.surface == pointerSurface_) {
                picture = {window.scale, window.width, window.height, hotspotX_, hotspotY_};
            }
        }
    });
    return picture;
}

}  // namespace wayland_testing
