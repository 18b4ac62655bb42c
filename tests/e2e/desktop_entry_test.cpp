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
        return {"cmake", "desktop-file-validate", "gio", "identify", "update-desktop-database"};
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

    // The program's icon at every size of the theme, a PNG whose transparent surround shows.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path icon = prefix_ / "share/icons/hicolor" / folder / "apps/dublorex.png";
        ASSERT_TRUE(std::filesystem::exists(icon)) << folder;
        desktop::CommandResult format =
            desktop::RunCommand({"identify", "-format", "%m %w %h %A", icon.string()});
        EXPECT_EQ(format.output,
                  "PNG " + std::to_string(size) + " " + std::to_string(size) + " True")
            << folder;
        desktop::CommandResult alpha =
            desktop::RunCommand({"convert", icon.string(), "-alpha", "extract", "-format",
                                 "%[fx:minima] %[fx:maxima]", "info:"});
        EXPECT_EQ(alpha.output, "0 1") << folder << ": transparent and opaque pixels";
    }
}

// The entry is for "Open with" among all programs: after the desktop's cache is brought up to date,
// GLib makes it neither the default nor a recommended program for any type of file.
TEST_F(DesktopEntryTest, ClaimsNoTypeOfFile) {
    std::filesystem::path applications = prefix_ / "share/applications";
    ASSERT_EQ(desktop::RunCommand({"update-desktop-database", applications.string()}).status, 0);
    // GLib passes over an entry whose program is not in PATH.
    const char* path = std::getenv("PATH");
    std::vector<std::string> environment = {
        "PATH=" + (prefix_ / "bin").string() + ":" + (path ? path : ""),
        "XDG_DATA_DIRS=" + (prefix_ / "share").string(),
        "XDG_DATA_HOME=" + (Scratch() / "data").string(),
        "XDG_CONFIG_HOME=" + (Scratch() / "config").string()};
    for (const char* type : {"application/octet-stream", "text/plain"}) {
        desktop::CommandResult handlers = desktop::RunCommand({"gio", "mime", type}, environment);
        EXPECT_EQ(handlers.output.find("dublorex"), std::string::npos) << handlers.output;
    }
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
