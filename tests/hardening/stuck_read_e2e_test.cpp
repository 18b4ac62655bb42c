// The real dublorex binary on Xvfb with its worker stuck in a read: a pipe whose writer (this test)
// never writes. The close box must end the process at once with status 0, the worker still waiting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "linux_program_test.h"
#include "program_scenarios.h"

namespace {

namespace scenarios = program_scenarios;

class StuckReadE2eTest : public desktop::LinuxProgramTest {
  protected:
    void TearDown() override {
        if (writer_ >= 0) {
            close(writer_);
        }
        DesktopTest::TearDown();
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
