// The Linux program on a compositor that offers fractional scales (KWin's virtual backend, its one
// output at 1.5): the window's buffer holds the output's own pixels, 741 x 563 for the 494 x 375
// client area, at buffer scale 1, shown through a viewport of the client area's size. What the
// program asks of the compositor is read from libwayland's log of its requests (WAYLAND_DEBUG).
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "kwin.h"
#include "linux_program_test.h"

namespace {

class FractionalScaleTest : public desktop::LinuxProgramTest {
  protected:
    std::vector<std::string> ExtraTools() const override { return {"kwin_wayland"}; }
};

// The arguments of the last request in `log` whose line holds `request` (such as
// "set_destination("), from after it to the closing parenthesis; empty when there is none.
std::string LastArguments(const std::string& log, const std::string& request) {
    const std::size_t at = log.rfind(request);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + request.size();
    return log.substr(from, log.find(')', from) - from);
}

TEST_F(FractionalScaleTest, AtOneAndAHalfTheBufferHoldsTheOutputsPixelsThroughAViewport) {
    wayland_testing::KWin kwin(1.5, LogPath("kwin"));
    ASSERT_TRUE(kwin.Started()) << "kwin_wayland did not start, see the kwin log";
    std::vector<std::string> environment = kwin.ClientEnvironment();
    environment.insert(environment.end(), {"DISPLAY=", "DUBLOREX_SCALE=", "WAYLAND_DEBUG=client"});
    auto program = StartProgram({}, environment, {}, "dublorex-kwin");

    // The requests of the window's last picture: its buffer, the buffer's scale, the viewport.
    std::string log;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        log = desktop::ReadFile(LogPath("dublorex-kwin"));
        if (LastArguments(log, ".set_destination(") == "494, 375")
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(log.find("wp_fractional_scale_v1@"), std::string::npos) << "no fractional scale";
    EXPECT_EQ(LastArguments(log, ".set_destination("), "494, 375");
    EXPECT_EQ(LastArguments(log, ".set_buffer_scale("), "1");
    // The buffer's id, offset, width, height, stride and format.
    std::vector<std::string> made;
    std::istringstream arguments(LastArguments(log, ".create_buffer(new id wl_buffer@"));
    for (std::string argument; std::getline(arguments, argument, ',');)
        made.push_back(argument);
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made[2] + " x" + made[3], " 741 x 563");
}

}  // namespace
