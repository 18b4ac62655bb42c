// Another thread beside the window's: drawing through the window's context while the window's
// thread paints, button updates that paint at once on the caller's thread, messages sent to the
// window's thread, and a wait that ends when the window goes away.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "test_window.h"
#include "winplat/headless.h"

namespace {

using winplat::headless::Program;

std::atomic<HWND> button{nullptr};
std::atomic<DWORD> windowThread{0};
std::atomic<DWORD> servedOn{0};
std::atomic<int> destroyRequests{0};
std::atomic<bool> busy{false};

std::mutex gate;
std::condition_variable gateChanged;
bool gateOpen = false;

LRESULT CALLBACK BackgroundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            windowThread = GetCurrentThreadId();
            button = CreateTestButton(window, "Button", 9, 155, 343);
            return 0;
        case WM_PAINT: {
            // The whole client area in grey, as a program's background painter does.
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            HBRUSH grey = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
            RECT all{0, 0, 494, 375};
            FillRect(dc, &all, grey);
            DeleteObject(grey);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_USER:
            servedOn = GetCurrentThreadId();
            return 42;
        case WM_USER + 1: {
            // Busy until the test opens the gate, then the window goes away.
            busy = true;
            std::unique_lock lock(gate);
            gateChanged.wait(lock, [] { return gateOpen; });
            lock.unlock();
            DestroyWindow(window);
            return 0;
        }
        case WM_USER + 2:
            ++destroyRequests;
            return 7;
    }
    return TestDefault(window, message, wParam, lParam);
}

class CrossThreadTest : public testing::Test {
  protected:
    void SetUp() override {
        gateOpen = false;
        busy = false;
        destroyRequests = 0;
        SetTestWindow({BackgroundProc});
        program = std::make_unique<Program>(TestWindowMain, "");
        ASSERT_TRUE(program->WaitIdle());
        window = program->Window();
    }
    void TearDown() override { program.reset(); }

    std::unique_ptr<Program> program;
    HWND window = nullptr;
};

// The progress drawing of a worker, many times over, while the window's thread repaints the
// whole window again and again.
DWORD WINAPI DrawProgress(LPVOID parameter) {
    HWND window = static_cast<HWND>(parameter);
    HBRUSH green = CreateSolidBrush(RGB(0xC8, 0xFF, 0xC8));
    for (int step = 1; step <= 3000; ++step) {
        HDC dc = GetDC(window);
        HGDIOBJ previous = SelectObject(dc, green);
        Rectangle(dc, 100, 5, 100 + step % 300 + 1, 15);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
    }
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, green);
    Rectangle(dc, 100, 5, 400, 15);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    DeleteObject(green);
    return 0;
}

TEST_F(CrossThreadTest, WorkerDrawsThroughTheWindowsContextWhileTheWindowPaints) {
    HANDLE worker = CreateThread(nullptr, 0, DrawProgress, window, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    for (int i = 0; i < 50; ++i) {
        program->Uncover();
    }
    ASSERT_EQ(WaitForSingleObject(worker, 10000), WAIT_OBJECT_0);
    CloseHandle(worker);
    ASSERT_TRUE(program->WaitIdle());
    // The last bar is whole unless a repaint came after it; either way the picture is one of the
    // two, never a torn mixture inside the bar.
    std::uint32_t inside = program->Pixel(200, 10);
    std::uint32_t outline = program->Pixel(100, 5);
    EXPECT_TRUE((inside == 0xC8FFC8 && outline == 0) || (inside == 0x808080 && outline == 0x808080))
        << std::hex << inside << " " << outline;
}

TEST_F(CrossThreadTest, ButtonUpdateFromAnotherThreadPaintsBeforeItReturns) {
    HDC dc = GetDC(window);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 0xFF));
    RECT all{0, 0, 494, 375};
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    ReleaseDC(window, dc);
    ASSERT_EQ(program->Pixel(200, 350), 0x0000FFu);
    EXPECT_TRUE(InvalidateRect(button, nullptr, FALSE));
    EXPECT_TRUE(UpdateWindow(button));
    EXPECT_EQ(program->Pixel(200, 350), 0xF5F5F5u);
    EXPECT_TRUE(EnableWindow(button, FALSE) == FALSE);
    EXPECT_TRUE(UpdateWindow(button));
    bool greyCaption = false;
    for (int x = 160; x < 240 && !greyCaption; ++x) {
        for (int y = 348; y < 368 && !greyCaption; ++y) {
            greyCaption = program->Pixel(x, y) == 0xA6A6A6;
        }
    }
    EXPECT_TRUE(greyCaption);
}

TEST_F(CrossThreadTest, MessageSentFromAnotherThreadRunsOnTheWindowsThread) {
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 42);
    EXPECT_EQ(servedOn.load(), windowThread.load());
    EXPECT_NE(servedOn.load(), GetCurrentThreadId());
}

TEST_F(CrossThreadTest, SendersWaitEndsWhenTheWindowIsDestroyedUnserved) {
    PostMessageA(window, WM_USER + 1, 0, 0);  // keeps the window's thread busy
    while (!busy) {
        std::this_thread::yield();
    }
    std::atomic<LRESULT> result{-1};
    std::thread sender([&] { result = SendMessageA(window, WM_USER + 2, 0, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(result.load(), -1);  // still waiting
    {
        std::lock_guard lock(gate);
        gateOpen = true;
    }
    gateChanged.notify_all();
    sender.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(destroyRequests.load(), 0);
    EXPECT_EQ(program->WaitExit(), 0);
}

}  // namespace
