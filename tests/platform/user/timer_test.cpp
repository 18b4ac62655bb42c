// Timers of a thread's windows: WM_TIMER with its id once the time has passed and again after each,
// only when nothing else waits (posted messages, then paints, then timers), until KillTimer or the
// window's end; refused for another thread's window or with a timer procedure.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>
#include <vector>

#include "test_window.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class TimerTest : public testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = PlainProc;
        windowClass.lpszClassName = "TimerTestClass";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "TimerTestClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOW);
        // The window is made valid, so that no paint comes but those the test asks for.
        ValidateAll();
    }
    void TearDown() override { DestroyWindow(window_); }

    void ValidateAll() {
        PAINTSTRUCT paint;
        BeginPaint(window_, &paint);
        EndPaint(window_, &paint);
    }

    // The next message, taken off the queue; a paint is answered so that it does not come again.
    MSG Next() {
        MSG message{};
        EXPECT_GT(GetMessageA(&message, nullptr, 0, 0), 0);
        if (message.message == WM_PAINT) {
            ValidateAll();
        }
        return message;
    }

    HWND window_ = nullptr;
};

TEST_F(TimerTest, ComesWithItsIdAfterItsTimeAndAgainUntilKilled) {
    const auto set = steady_clock::now();
    ASSERT_NE(SetTimer(window_, 7, 30, nullptr), 0u);
    for (int tick = 1; tick <= 2; ++tick) {
        MSG message = Next();
        EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(message.hwnd, window_);
        EXPECT_EQ(message.wParam, 7u);
        EXPECT_GE(steady_clock::now() - set, milliseconds(30 * tick));
    }
    EXPECT_TRUE(KillTimer(window_, 7));
    EXPECT_FALSE(KillTimer(window_, 7)) << "a timer is killed once";
    std::this_thread::sleep_for(milliseconds(60));
    PostMessageA(window_, WM_USER, 0, 0);
    EXPECT_EQ(Next().message, static_cast<UINT>(WM_USER)) << "no tick after KillTimer";
}

TEST_F(TimerTest, WaitsBehindPostedMessagesAndPaints) {
    ASSERT_NE(SetTimer(window_, 1, USER_TIMER_MINIMUM, nullptr), 0u);
    std::this_thread::sleep_for(milliseconds(30));
    PostMessageA(window_, WM_USER, 0, 0);
    InvalidateRect(window_, nullptr, FALSE);
    std::vector<UINT> order;
    for (int i = 0; i < 3; ++i) {
        order.push_back(Next().message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(TimerTest, EndsWithItsWindow) {
    ASSERT_NE(SetTimer(window_, 3, USER_TIMER_MINIMUM, nullptr), 0u);
    DestroyWindow(window_);
    EXPECT_FALSE(KillTimer(window_, 3));
    HWND other = CreateWindowExA(0, "TimerTestClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    std::this_thread::sleep_for(milliseconds(30));
    PostMessageA(other, WM_USER, 0, 0);
    MSG message = Next();
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER)) << "the window's timer outlived it";
    window_ = other;
}

VOID CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD) {}

TEST_F(TimerTest, RefusesAnotherThreadsWindowAndATimerProcedure) {
    EXPECT_EQ(SetTimer(window_, 1, 10, TimerProc), 0u);
    UINT_PTR fromOther = 1;
    std::thread([&] { fromOther = SetTimer(window_, 1, 10, nullptr); }).join();
    EXPECT_EQ(fromOther, 0u);
    EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(window_, 1));
}

}  // namespace
