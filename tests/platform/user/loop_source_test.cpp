// A loop source served by the thread's message loop: its descriptor ends the loop's wait and is
// handed back ready, its own limit on the wait is kept, it is served while messages never stop,
// and a source taken away is not served.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "user/loop_source.h"
#include "win/user.h"

namespace {

using winplat::user::LoopSource;

// Quits the loop once it has seen its descriptor ready (or, without one, once it was served).
class QuittingSource : public LoopSource {
  public:
    explicit QuittingSource(int descriptor, int milliseconds = -1)
        : descriptor_(descriptor), milliseconds_(milliseconds) {}

    void Prepare(std::vector<pollfd>& descriptors, int& milliseconds) override {
        if (descriptor_ >= 0) {
            descriptors.push_back({descriptor_, POLLIN, 0});
        }
        milliseconds = milliseconds_;
    }

    void Dispatch(std::span<const pollfd> descriptors) override {
        ++served;
        if (descriptor_ < 0 || (descriptors.size() == 1 && (descriptors[0].revents & POLLIN))) {
            PostQuitMessage(5);
        }
    }

    int served = 0;

  private:
    int descriptor_;
    int milliseconds_;
};

class Pipe {
  public:
    Pipe() { EXPECT_EQ(pipe(ends_), 0); }
    ~Pipe() {
        close(ends_[0]);
        close(ends_[1]);
    }
    int Reading() const { return ends_[0]; }
    void Write() const { ASSERT_EQ(write(ends_[1], "x", 1), 1); }

  private:
    int ends_[2] = {-1, -1};
};

// Runs the calling thread's loop until the quit message; its code.
WPARAM RunLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    }
    return message.wParam;
}

TEST(LoopSourceTest, ItsReadyDescriptorEndsTheWaitAndIsHandedBack) {
    std::thread([] {
        Pipe pipe;
        QuittingSource source(pipe.Reading());
        winplat::user::AddLoopSource(source);
        std::thread writer([&pipe] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            pipe.Write();
        });
        EXPECT_EQ(RunLoop(), 5u);
        writer.join();
        EXPECT_GE(source.served, 1);
        winplat::user::RemoveLoopSource(source);
    }).join();
}

TEST(LoopSourceTest, ItsLimitShortensAWaitNothingElseEnds) {
    std::thread([] {
        QuittingSource source(-1, 10);
        winplat::user::AddLoopSource(source);
        EXPECT_EQ(RunLoop(), 5u);
        EXPECT_EQ(source.served, 1);
        winplat::user::RemoveLoopSource(source);
    }).join();
}

TEST(LoopSourceTest, ItIsServedWhileMessagesNeverStop) {
    std::thread([] {
        Pipe pipe;
        pipe.Write();
        QuittingSource source(pipe.Reading());
        winplat::user::AddLoopSource(source);
        // Each message brings the next, so the loop never waits.
        PostMessageA(nullptr, WM_USER, 0, 0);
        const auto start = std::chrono::steady_clock::now();
        MSG message;
        while (source.served == 0 &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5) &&
               GetMessageA(&message, nullptr, 0, 0) > 0) {
            PostMessageA(nullptr, WM_USER, 0, 0);
        }
        EXPECT_EQ(source.served, 1);
        winplat::user::RemoveLoopSource(source);
    }).join();
}

TEST(LoopSourceTest, ASourceTakenAwayIsNotServed) {
    std::thread([] {
        Pipe pipe;
        QuittingSource gone(pipe.Reading());
        QuittingSource timer(-1, 10);
        winplat::user::AddLoopSource(gone);
        winplat::user::AddLoopSource(timer);
        winplat::user::RemoveLoopSource(gone);
        pipe.Write();
        EXPECT_EQ(RunLoop(), 5u);
        EXPECT_EQ(gone.served, 0);
        winplat::user::RemoveLoopSource(timer);
    }).join();
}

}  // namespace
