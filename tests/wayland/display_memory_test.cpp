// The Wayland display in the test's own process, on weston's headless backend, with one of its
// allocations made to fail: this program's `operator new` fails the Nth one after it is armed.
// Whatever N is, nothing lets std::bad_alloc out (it would unwind through libwayland, or abort the
// program): the display starts, or it is refused with a reason that says memory ran out. The
// global operator new is the one the hardening tests replace (replaced_allocation.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "display/display.h"
#include "replaced_allocation.h"
#include "weston.h"

namespace {

// Which allocation after arming fails (0: none), and how many were made since.
long failAt = 0;
long madeSinceArmed = 0;

// The `at`th allocation from now on fails; 0 disarms.
void FailAllocation(long at) {
    madeSinceArmed = 0;
    failAt = at;
}

}  // namespace

bool AllocationFails() noexcept {
    return failAt > 0 && ++madeSinceArmed == failAt;
}

namespace {

using winplat::display::Display;
using winplat::display::OpenDisplay;

class WaylandDisplayMemoryTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!desktop::ToolInPath("weston")) {
            GTEST_SKIP() << "no weston";
        }
        wayland_testing::WestonSetup setup;
        weston_ = std::make_unique<wayland_testing::Weston>(setup);
        ASSERT_TRUE(weston_->Started());
        for (const std::string& entry : weston_->ClientEnvironment()) {
            putenv(strdup(entry.c_str()));
        }
        unsetenv("DISPLAY");
        setenv("DUBLOREX_BACKEND", "wayland", 1);
        // libdecor without its plugin: the display's own allocations are the ones counted.
        plugins_ = std::filesystem::temp_directory_path() / "no-libdecor-plugins";
        std::filesystem::create_directories(plugins_);
        setenv("LIBDECOR_PLUGIN_DIR", plugins_.c_str(), 1);
    }

    void TearDown() override { FailAllocation(0); }

    std::unique_ptr<wayland_testing::Weston> weston_;
    std::filesystem::path plugins_;
};

TEST_F(WaylandDisplayMemoryTest, AStartWithoutMemoryIsRefusedWithItsReason) {
    for (long at = 1;; ++at) {
        std::string failure;
        std::unique_ptr<Display> display;
        FailAllocation(at);
        EXPECT_NO_THROW(display = OpenDisplay("dublorex", failure)) << "allocation " << at;
        const bool failed = madeSinceArmed >= at;
        FailAllocation(0);
        if (!failed) {
            EXPECT_TRUE(display) << failure;
            break;
        }
        if (!display) {
            EXPECT_NE(failure.find("not enough memory"), std::string::npos)
                << "allocation " << at << ": " << failure;
        }
    }
}

// A turn of the loop whose events cannot be handed on for want of memory keeps them for the next.
TEST_F(WaylandDisplayMemoryTest, EventsWithoutRoomToBeHandedOnWaitForTheNextTurn) {
    std::string failure;
    std::unique_ptr<Display> display = OpenDisplay("dublorex", failure);
    ASSERT_TRUE(display) << failure;
    winplat::display::CreationRecord record;
    record.window = reinterpret_cast<HWND>(0x1000);
    record.title = "Dublorex";
    record.className = "DublorexAppClass";
    record.clientWidth = 100;
    record.clientHeight = 80;
    ASSERT_TRUE(display->Create(record));
    display->Show(record.window, false);
    std::vector<pollfd> none;
    for (int turn = 0; turn < 50; ++turn) {
        display->Wait(none, 100);
    }
    std::vector<winplat::display::InputEvent> events;
    FailAllocation(1);
    EXPECT_NO_THROW(display->Collect(events));
    FailAllocation(0);
    EXPECT_TRUE(events.empty());
    display->Collect(events);
    bool placed = false;
    for (const auto& event : events) {
        placed = placed || event.kind == winplat::display::InputEvent::Kind::Placed;
    }
    EXPECT_TRUE(placed) << events.size() << " events";
    display->Destroy(record.window);
}

// A wait with no room for the connection's descriptor beside the caller's cannot wait: one line,
// and status 1.
TEST_F(WaylandDisplayMemoryTest, AWaitWithoutRoomForTheConnectionEndsTheProgramWithALine) {
    std::string failure;
    std::unique_ptr<Display> display = OpenDisplay("dublorex", failure);
    ASSERT_TRUE(display) << failure;
    std::vector<pollfd> descriptors;
    EXPECT_EXIT(
        {
            FailAllocation(1);
            display->Wait(descriptors, 0);
        },
        testing::ExitedWithCode(1),
        "^dublorex: not enough memory to wait for the Wayland compositor [a-z-]+\n$");
}

}  // namespace
