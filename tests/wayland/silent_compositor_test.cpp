// The real binary named a Wayland compositor that takes the connection and then never answers, or
// sends only the start of a message: the program gives up on it within its time limit, runs on the
// X server when there is one, and says so in one line when there is none.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "linux_program_test.h"
#include "program_scenarios.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

constexpr char kSocketName[] = "dublorex-silent";

// A socket in a runtime folder of its own that listens as a compositor's does, takes the
// program's connection and then sends `said` and nothing more.
class SilentCompositor {
  public:
    explicit SilentCompositor(std::string said) : said_(std::move(said)) {
        char folder[] = "/tmp/dublorex-silent-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            return;
        }
        runtime_ = folder;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (runtime_ / kSocketName).string();
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listening_, 4) != 0) {
            close(listening_);
            listening_ = -1;
        }
    }
    SilentCompositor(const SilentCompositor&) = delete;
    SilentCompositor& operator=(const SilentCompositor&) = delete;
    ~SilentCompositor() {
        for (int descriptor : {accepted_, listening_}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(runtime_, ignored);
    }

    bool Listening() const { return listening_ >= 0; }

    // A WAYLAND_SOCKET set to nothing counts as not set, as it does for every variable.
    std::vector<std::string> ClientEnvironment() const {
        return {"XDG_RUNTIME_DIR=" + runtime_.string(),
                std::string("WAYLAND_DISPLAY=") + kSocketName, "WAYLAND_SOCKET="};
    }

    // Takes the program's connection, within `timeout`, and sends what it was told to.
    bool Accept(std::chrono::milliseconds timeout) {
        pollfd waiting{listening_, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(timeout.count())) != 1) {
            return false;
        }
        accepted_ = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        return accepted_ >= 0 &&
               write(accepted_, said_.data(), said_.size()) == static_cast<ssize_t>(said_.size());
    }

  private:
    std::string said_;
    std::filesystem::path runtime_;
    int listening_ = -1;
    int accepted_ = -1;
};

struct SilenceCase {
    const char* name;
    std::string said;
};

void PrintTo(const SilenceCase& c, std::ostream* out) {
    *out << c.name;
}

class SilentCompositorTest : public desktop::LinuxProgramTest,
                             public testing::WithParamInterface<SilenceCase> {
  protected:
    void SetUp() override {
        desktop::LinuxProgramTest::SetUp();
        std::filesystem::remove(LogPath("dublorex"));
    }
};

TEST_P(SilentCompositorTest, WithoutAnXServerOneLineAndStatusOneWithinTheLimit) {
    SilentCompositor compositor(GetParam().said);
    ASSERT_TRUE(compositor.Listening());
    std::vector<std::string> environment = compositor.ClientEnvironment();
    environment.push_back("DISPLAY=");
    auto program = StartProgram({"a", "b"}, environment);
    ASSERT_TRUE(compositor.Accept(std::chrono::seconds(10)));
    scenarios::ExpectEndsWith(*program, 1, "the compositor said nothing more");
    EXPECT_EQ(desktop::ReadFile(LogPath("dublorex")),
              std::string("dublorex: cannot open display (DISPLAY is not set); the Wayland "
                          "compositor ") +
                  kSocketName + " did not answer within 5 seconds\n");
}

TEST_P(SilentCompositorTest, WithAnXServerTheWindowIsShownThere) {
    SilentCompositor compositor(GetParam().said);
    ASSERT_TRUE(compositor.Listening());
    auto program = StartProgram({}, compositor.ClientEnvironment());
    ASSERT_TRUE(compositor.Accept(std::chrono::seconds(10)));
    const desktop::ScreenImage client =
        ps::WaitForClient(Display(), ps::HelpShown, scenarios::kScreenTimeout);
    ASSERT_FALSE(client.Empty()) << "no window on the X server";
    EXPECT_TRUE(ps::ShowsHelpScreen(client));
    EXPECT_EQ(desktop::ReadFile(LogPath("dublorex")), "");
}

// What the compositor sends: nothing, or the first half of a message's header (the object and
// nothing of the size and opcode), which libwayland waits to see the rest of.
INSTANTIATE_TEST_SUITE_P(
    Compositors, SilentCompositorTest,
    testing::Values(SilenceCase{"Silent", ""},
                    SilenceCase{"PartOfAMessage", std::string("\x01\0\0\0", 4)}),
    [](const testing::TestParamInfo<SilenceCase>& info) { return std::string(info.param.name); });

}  // namespace
