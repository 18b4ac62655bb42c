// The real dublorex binary on Xvfb with its worker stuck in a read: a pipe whose writer (this test)
// never writes. The close box must end the process at once with status 0, the worker still waiting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "child_process.h"
#include "desktop_test.h"
#include "program_scenarios.h"

namespace {

namespace scenarios = program_scenarios;

class StuckReadE2eTest : public desktop::DesktopTest {
  protected:
    void TearDown() override {
        if (writer_ >= 0) {
            close(writer_);
        }
        DesktopTest::TearDown();
    }

    scenarios::ProgramRunner Runner() const {
        return {Display(),
                [this](const std::vector<std::string>& arguments) {
                    std::vector<std::string> argv = {DUBLOREX_BINARY};
                    argv.insert(argv.end(), arguments.begin(), arguments.end());
                    return std::make_unique<desktop::ChildProcess>(
                        argv, std::vector<std::string>{DisplayEntry()}, LogPath("dublorex"));
                },
                [this](const desktop::WindowPlace& window) {
                    desktop::RequestClose(Display(), window.id);
                },
                [this](const desktop::ScreenImage& image, const std::string& what) {
                    Keep(image, what);
                }};
    }

    int writer_ = -1;
};

TEST_F(StuckReadE2eTest, CloseBoxEndsTheProcessAtOnceWhileTheWorkerWaitsInARead) {
    const std::string pipe = (Scratch() / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    writer_ = open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer_, 0);
    scenarios::CloseBoxDuringComparison(Runner(), pipe);
}

}  // namespace
