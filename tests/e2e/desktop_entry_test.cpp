// The installed program on a desktop: `cmake --install` puts the program, its entry and its icon
// in place, the entry is valid, and a file manager's "Open with" on two files shows the verdict.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "child_process.h"
#include "desktop_test.h"
#include "program_scenarios.h"
#include "program_screens.h"

namespace {

namespace ps = program_screens;

class DesktopEntryTest : public desktop::DesktopTest {
  protected:
    std::vector<std::string> ExtraTools() const override {
        return {"cmake", "desktop-file-validate", "gio", "identify"};
    }

    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        prefix_ = Scratch() / "prefix";
        desktop::CommandResult installed = desktop::RunCommand(
            {"cmake", "--install", DUBLOREX_BUILD_DIR, "--prefix", prefix_.string()});
        ASSERT_EQ(installed.status, 0) << installed.output;
    }

    std::filesystem::path Entry() const { return prefix_ / "share/applications/dublorex.desktop"; }

    std::filesystem::path prefix_;
};

TEST_F(DesktopEntryTest, InstallsProgramValidEntryAndIcon) {
    std::filesystem::path program = prefix_ / "bin/dublorex";
    ASSERT_TRUE(std::filesystem::exists(program));
    EXPECT_NE(std::filesystem::status(program).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);

    ASSERT_TRUE(std::filesystem::exists(Entry()));
    // desktop-file-validate prints its errors and its hints; a clean entry gets neither.
    desktop::CommandResult validated = desktop::RunCommand({"desktop-file-validate", Entry()});
    EXPECT_EQ(validated.status, 0);
    EXPECT_EQ(validated.output, "");

    std::filesystem::path icon = prefix_ / "share/icons/hicolor/32x32/apps/dublorex.png";
    ASSERT_TRUE(std::filesystem::exists(icon));
    desktop::CommandResult format =
        desktop::RunCommand({"identify", "-format", "%m %w %h %A", icon.string()});
    // A PNG of the icon's size whose mask became transparency.
    EXPECT_EQ(format.output, "PNG 32 32 True");
    desktop::CommandResult alpha =
        desktop::RunCommand({"convert", icon.string(), "-alpha", "extract", "-format",
                             "%[fx:minima] %[fx:maxima]", "info:"});
    EXPECT_EQ(alpha.output, "0 1") << "the icon has transparent and opaque pixels";
}

TEST_F(DesktopEntryTest, OpenWithOnTwoFilesShowsTheirVerdict) {
    // What a file manager does with the entry for two selected files, names with blanks included.
    std::filesystem::path first = WriteFile("report one.txt", "draft\n");
    std::filesystem::path second = WriteFile("report two.txt", "draft\n");
    const char* path = std::getenv("PATH");
    desktop::CommandResult launched = desktop::RunCommand(
        {"gio", "launch", Entry().string(), first.string(), second.string()},
        {DisplayEntry(), "PATH=" + (prefix_ / "bin").string() + ":" + (path ? path : "")});
    ASSERT_EQ(launched.status, 0) << launched.output;

    desktop::ScreenImage client =
        ps::WaitForClient(Display(), ps::ResultShown, std::chrono::seconds(60));
    Keep(client, "open-with");
    EXPECT_TRUE(ps::ShowsResultScreen(client, ps::kIdentical));
    std::optional<desktop::WindowPlace> window = desktop::FindWindow(Display(), ps::kTitle);
    ASSERT_TRUE(window.has_value());
    auto [x, y] = ps::ScreenPoint(*window, ps::kCloseBox);
    desktop::Click(Display(), x, y);
    auto deadline = std::chrono::steady_clock::now() + program_scenarios::kExitTimeout;
    while (desktop::FindWindow(Display(), ps::kTitle) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(desktop::FindWindow(Display(), ps::kTitle).has_value()) << "Close left the window";
}

}  // namespace
