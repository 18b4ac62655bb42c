/*
 * Runs a WinMain on its own thread and lets another thread steer and inspect it. The constructor
 * returns once that thread has published its message queue, and the other methods reach the
 * program through this queue: input goes in as events for the first top-level window, and
 * pictures, pixels and texts are read from that window's surface. Two locks divide the shared
 * state: the run's mutex covers the start and the result, the layer lock covers windows, surfaces
 * and the record of foreign doings. Input is only queued, so a caller waits for idleness before
 * looking at its effect.
 */
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/handle_table.h"
#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "core/rect.h"
#include "display/display.h"
#include "user/input.h"
#include "user/message_queue.h"
#include "user/window.h"
#include "winplat/headless.h"
#include "winplat/module_resources.h"
#include "winplat/png.h"

namespace winplat::headless {

namespace {

using display::InputEvent;

// Handles whose window object can no longer be found are skipped, so the result is the first
// top-level window still alive, or null. The caller holds the layer lock for as long as it relies
// on that.
std::shared_ptr<user::Window> FirstWindow(const LayerLock& lock, const user::MessageQueue& queue) {
    for (HWND handle : queue.State(lock).topLevels) {
        if (auto window = user::FindWindowObject(lock, handle)) {
            return window;
        }
    }
    return nullptr;
}

// Rounds to the nearest whole unit: with 120 units to 1, a factor of 1.33 gives 159.6 and so 160
// units.
Scale ScaleOf(double factor) {
    return Scale::OfUnits(static_cast<int>(std::lround(factor * Scale::kUnit)));
}

}  // namespace

// Owned jointly by the Program and its thread, so a thread that outlives the Program still has its
// queue, tail and mutex.
struct Program::Run {
    std::mutex mutex;
    std::condition_variable changed;
    std::shared_ptr<user::MessageQueue> queue;
    std::optional<int> result;
    std::string tail;
    std::thread thread;
    std::vector<ForeignDoing> foreignDoings;  // under the layer lock

    // Without a window the input is dropped. The handle is looked up afresh for each event, and
    // the layer lock is released before the event is queued.
    void Inject(InputEvent::Kind kind, POINT point = {0, 0}, UINT key = 0, RECT area = {0, 0, 0, 0},
                Scale scale = {}) const {
        HWND window;
        {
            LayerLock lock;
            auto top = FirstWindow(lock, *queue);
            if (!top) {
                return;
            }
            window = top->handle;
        }
        user::QueueInput({kind, window, point, key, area, scale});
    }
};

HandleCounts CountHandles() {
    auto& handles = Handles();
    HandleCounts counts;
    counts.windows = handles.Count(ObjectKind::Window);
    counts.deviceContexts = handles.Count(ObjectKind::DeviceContext);
    counts.brushes = handles.Count(ObjectKind::Brush);
    counts.pens = handles.Count(ObjectKind::Pen);
    counts.bitmaps = handles.Count(ObjectKind::Bitmap);
    counts.fonts = handles.Count(ObjectKind::Font);
    counts.icons = handles.Count(ObjectKind::Icon);
    counts.cursors = handles.Count(ObjectKind::Cursor);
    counts.threads = handles.Count(ObjectKind::Thread);
    counts.files = handles.Count(ObjectKind::File);
    return counts;
}

Program::Program(WinMainProc winMain, std::string tail, double scale)
    : run_(std::make_shared<Run>()) {
    run_->tail = std::move(tail);
    run_->thread = std::thread([run = run_, winMain, scale = ScaleOf(scale)] {
        {
            std::lock_guard lock(run->mutex);
            // Taken on the new thread, before WinMain runs. The mutex is held until the callbacks
            // below are in place too, so the waiting constructor cannot return before they are.
            run->queue = user::CurrentQueue();
            LayerLock layer;
            user::QueueState& state = run->queue->State(layer);
            state.scaleWithoutDisplay = scale;
            // The records are kept from within the program's calls, which must not fail for
            // them: one there is no memory for is left out.
            std::weak_ptr<Run> watcher = run;
            // The callbacks live in the queue's state and the run owns the queue, so a shared
            // pointer here would close a cycle and keep the run alive for good.
            const auto record = [watcher](const ForeignDoing& doing) {
                if (auto watching = watcher.lock()) {
                    MadeUnlessOutOfMemory([&] {
                        watching->foreignDoings.push_back(doing);
                        return true;
                    });
                }
            };
            state.foreignDrawingEnded = [record](HWND window) {
                record({ForeignDoing::Kind::DrawingEnded, window});
            };
            state.foreignPost = [record](HWND window, UINT message) {
                record({ForeignDoing::Kind::Posted, window, message});
            };
        }
        run->changed.notify_all();
        int result = winMain(ProgramModule(), nullptr, run->tail.data(), SW_SHOWDEFAULT);
        {
            std::lock_guard lock(run->mutex);
            run->result = result;
        }
        run->changed.notify_all();
    });
    std::unique_lock lock(run_->mutex);
    // The predicate is checked before sleeping, so a queue published earlier is not missed. After
    // this the other methods use the queue without a null check.
    run_->changed.wait(lock, [this] { return run_->queue != nullptr; });
}

Program::~Program() {
    if (!WaitExit(Milliseconds(0))) {
        CloseFromTitleBar();
        WaitExit(kPatience);
    }
    std::lock_guard lock(run_->mutex);
    // A program that does not end is left running rather than hanging the tests.
    if (run_->result) {
        // Joining with the mutex held cannot deadlock: the thread sets the result as its last act
        // under the mutex and does not take it again.
        run_->thread.join();
    } else {
        run_->thread.detach();
    }
}

HWND Program::Window() const {
    LayerLock lock;
    auto window = FirstWindow(lock, *run_->queue);
    return window ? window->handle : nullptr;
}

bool Program::WaitIdle(Milliseconds timeout) const {
    return run_->queue->WaitIdle(static_cast<int>(timeout.count()));
}

// The condition is looked at only after the thread was idle, and runs on the caller's thread with
// no lock taken here. Each round waits only for what is left: after 1200 of 5000 ms, WaitIdle gets
// 3800.
bool Program::WaitUntil(const std::function<bool()>& condition, Milliseconds timeout) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left =
            std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0 || !WaitIdle(left)) {
            return false;
        }
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(Milliseconds(1));
    }
}

void Program::Press(POINT point) const {
    run_->Inject(InputEvent::Kind::Press, point);
}

void Program::Move(POINT point) const {
    run_->Inject(InputEvent::Kind::Move, point);
}

void Program::Release(POINT point) const {
    run_->Inject(InputEvent::Kind::Release, point);
}

void Program::Click(POINT point) const {
    Press(point);
    Release(point);
}

bool Program::ClickControl(int id) const {
    POINT middle;
    {
        LayerLock lock;
        auto top = FirstWindow(lock, *run_->queue);
        if (!top) {
            return false;
        }
        std::vector<std::shared_ptr<user::Window>> tree;
        user::CollectTree(lock, top, tree);
        // The search starts past the first entry, which is the top-level window itself, so a
        // window with the same id as the control is not matched. The first match in tree order
        // wins.
        auto control = std::find_if(tree.begin() + 1, tree.end(),
                                    [id](const auto& window) { return window->id == id; });
        if (control == tree.end()) {
            return false;
        }
        RECT area = user::WindowRectOnSurface(lock, **control);
        // Integer division picks the pixel: edges 10 and 31 give 20.
        middle = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    }
    Click(middle);
    return true;
}

void Program::PressKey(UINT virtualKey) const {
    run_->Inject(InputEvent::Kind::KeyDown, {0, 0}, virtualKey);
    run_->Inject(InputEvent::Kind::KeyUp, {0, 0}, virtualKey);
}

void Program::Uncover(const RECT* area) const {
    RECT whole{0, 0, 0x7FFF, 0x7FFF};
    run_->Inject(InputEvent::Kind::Uncover, {0, 0}, 0, area != nullptr ? *area : whole);
}

void Program::CloseFromTitleBar() const {
    run_->Inject(InputEvent::Kind::Close);
}

void Program::LoseWindow() const {
    run_->Inject(InputEvent::Kind::Gone);
}

void Program::Rescale(double scale) const {
    run_->Inject(InputEvent::Kind::Rescale, {0, 0}, 0, {0, 0, 0, 0}, ScaleOf(scale));
}

std::vector<ForeignDoing> Program::ForeignDoings() const {
    LayerLock lock;
    return run_->foreignDoings;
}

// The layer lock is held for the whole copy, so the size and all rows belong to the same moment.
Picture Program::Snapshot() const {
    LayerLock lock;
    Picture picture;
    auto top = FirstWindow(lock, *run_->queue);
    if (!top) {
        return picture;
    }
    const Surface& surface = *top->surface;
    picture.width = surface.DeviceWidth();
    picture.height = surface.DeviceHeight();
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        picture.pixels.insert(picture.pixels.end(), surface.Row(y), surface.Row(y) + picture.width);
    }
    return picture;
}

// A point outside the surface gives 0, as does a missing window; a black pixel reads the same.
std::uint32_t Program::Pixel(int x, int y) const {
    LayerLock lock;
    auto top = FirstWindow(lock, *run_->queue);
    if (!top || !Contains(top->surface->DeviceBounds(), POINT{x, y})) {
        return 0;
    }
    return top->surface->Pixel(x, y);
}

std::vector<ShownText> Program::Texts() const {
    LayerLock lock;
    std::vector<ShownText> texts;
    if (auto top = FirstWindow(lock, *run_->queue)) {
        for (const TextRun& run : top->surface->Texts().InReadingOrder()) {
            texts.push_back({run.place, run.text});
        }
    }
    return texts;
}

bool Program::SavePng(const std::string& path) const {
    // Stays empty when there is no window, and the save is then skipped and false returned.
    std::optional<Surface> copy;
    {
        LayerLock lock;
        if (auto top = FirstWindow(lock, *run_->queue)) {
            copy.emplace(*top->surface);
        }
    }
    // Written outside the lock, so that the program goes on meanwhile.
    return copy && SaveSurfacePng(*copy, path.c_str());
}

// The result is kept, so this may be called repeatedly; a zero timeout just asks whether WinMain
// has returned.
std::optional<int> Program::WaitExit(Milliseconds timeout) {
    std::unique_lock lock(run_->mutex);
    run_->changed.wait_for(lock, timeout, [this] { return run_->result.has_value(); });
    return run_->result;
}

}  // namespace winplat::headless
