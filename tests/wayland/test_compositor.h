// A Wayland compositor of the test's own, in the test's process, for what weston cannot be made to
// do on cue: outputs of chosen scales that the window enters when the test says, an output's scale
// changed while the program is idle, buffers released only when the test lets go of them, and the
// close request of a title bar that the compositor draws (it offers server-side decorations, so
// the program loads no title bar of its own), and the pointer entering the window at a chosen
// place. It offers wl_compositor, wl_shm, xdg_wm_base, the decoration manager, the outputs and a
// seat with a pointer. Every commit of the window's surface is copied as it comes; frames are done
// at once.
#pragma once

#include <wayland-server-core.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wayland_testing {

// What the window's surface showed at one commit: its buffer scale and the buffer's pixels.
struct Shown {
    int scale = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // XRGB, row after row
    bool operator==(const Shown&) const = default;
};

// The pointer's picture that the client set: its surface's last buffer, that buffer's scale and
// the hotspot in surface pixels.
struct PointerPicture {
    int scale = 0;
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
};

class TestCompositor {
  public:
    // Outputs of these scales, in order.
    explicit TestCompositor(const std::vector<int>& outputScales);
    ~TestCompositor();
    TestCompositor(const TestCompositor&) = delete;
    TestCompositor& operator=(const TestCompositor&) = delete;

    bool Started() const { return display_ != nullptr; }
    // What a client needs in its environment to use it.
    std::vector<std::string> ClientEnvironment() const;

    // The window's commits with a buffer so far, and the last one.
    unsigned Commits() const;
    Shown LastShown() const;
    // Waits until the window has made more than `after` commits and then none for `quiet`, for at
    // most `timeout`; whether it did.
    bool WaitQuiet(unsigned after, std::chrono::milliseconds quiet,
                   std::chrono::milliseconds timeout) const;

    // The window's surface enters output `index`.
    void Enter(std::size_t index);
    // Output `index` tells a scale of `scale` from now on.
    void ChangeScale(std::size_t index, int scale);
    // The close box of the title bar that the compositor draws: xdg_toplevel.close.
    void Close();
    // While held, no buffer is released; letting go releases every buffer held meanwhile.
    void HoldBuffers(bool hold);
    // The pointer enters the window at (x, y), in surface pixels.
    void PointerEnters(int x, int y);
    // The pointer's picture, once the client has set one and shown a buffer on it.
    PointerPicture Pointer();

  private:
    struct Offer;
    struct Output {
        int scale = 1;
        std::vector<wl_resource*> bound;  // by the clients
    };
    struct Window {
        wl_resource* surface = nullptr;
        wl_resource* xdgSurface = nullptr;
        wl_resource* toplevel = nullptr;
        bool attached = false;
        wl_resource* pendingBuffer = nullptr;
        int pendingScale = 1;
        std::vector<wl_resource*> pendingFrames;
        bool configured = false;
        // The last buffer shown on the surface, whatever it is for.
        int scale = 0;
        int width = 0;
        int height = 0;
    };
    // A buffer by its client and id: the client may destroy it at any time.
    using BufferId = std::pair<wl_client*, std::uint32_t>;

    // Offers a global; `output` is the index of an output, or -1.
    void Publish(const wl_interface* interface, int version, int output);
    void Bound(const Offer& offer, wl_resource* resource);
    // Every object's requests come to Request; its end to Gone.
    void Serve(wl_resource* resource);
    static int Dispatch(const void* implementation, void* target, std::uint32_t opcode,
                        const wl_message* message, wl_argument* arguments);
    void Request(wl_resource* resource, const wl_message* message, wl_argument* arguments);
    void Gone(wl_resource* resource);
    // The object that `message` makes, served here.
    wl_resource* MakeResource(wl_resource* parent, const wl_message* message,
                              wl_argument* arguments);
    Window* WindowOf(wl_resource* resource);
    void Commit(Window& window);

    // Runs `task` on the compositor's thread and waits for it.
    void OnCompositorThread(const std::function<void()>& task);
    void Run();

    // Touched on the compositor's thread only, once it runs.
    std::filesystem::path runtime_;
    wl_display* display_ = nullptr;
    std::vector<std::unique_ptr<Offer>> offers_;
    std::vector<Output> outputs_;
    std::vector<Window> windows_;
    BufferId shown_{nullptr, 0};  // the buffer last committed
    std::vector<BufferId> held_;  // not released while the test holds them
    std::vector<wl_resource*> pointers_;
    wl_resource* pointerSurface_ = nullptr;  // the pointer's picture, as the client set it
    int hotspotX_ = 0;
    int hotspotY_ = 0;
    bool holding_ = false;
    std::uint32_t serial_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::function<void()>> tasks_;  // for the compositor's thread
    unsigned doneTasks_ = 0;
    unsigned commits_ = 0;
    std::chrono::steady_clock::time_point lastCommit_;
    Shown last_;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace wayland_testing
