/*
 * Gives a desktop test its scratch folder and X display, and keeps its pictures and logs. SetUp
 * looks for the tools before it makes anything, so a skipped test has nothing to undo, and
 * TearDown copes with members that were never set. Pictures and logs go under the test's name to
 * the screenshot folder, not the scratch folder, and so outlast TearDown.
 */
#include "desktop_test.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "child_process.h"

namespace desktop {
namespace {

// Works only while a test is running, since current_test_info() is null otherwise. Parameterised
// tests have slashes in their names, which would be read as folders in a file name: "Files/A.B/c"
// becomes "Files_A.B_c".
std::string TestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

std::filesystem::path ScreenshotFolder() {
    std::filesystem::path folder = DESKTOP_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DesktopTest::SetUp() {
    std::vector<std::string> tools = {"Xvfb", "xdotool", "import", "convert"};
    for (const std::string& tool : ExtraTools())
        tools.push_back(tool);
    // All missing tools are gathered first, so that one message names them together.
    std::string missing;
    for (const std::string& tool : tools)
        if (!ToolInPath(tool))
            missing += (missing.empty() ? "" : ", ") + tool;
    if (!missing.empty()) {
        const char* ci = std::getenv("CI");
        // Both macros return from SetUp: on CI a missing tool is a failure, elsewhere a skip.
        if (ci && std::string(ci) == "true")
            GTEST_FAIL() << "missing on CI: " << missing;
        GTEST_SKIP() << "not installed: " << missing << " (scripts/test installs them)";
    }

    // mkdtemp writes the name it chose over the X's, so this has to be a writable array.
    char folder[] = "/tmp/dublorex-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    scratch_ = folder;

    // No value means the test wants a server of its own; an empty string means a shared one was
    // expected but isn't up.
    if (std::optional<std::string> shared = SharedDisplay()) {
        ASSERT_FALSE(shared->empty()) << "the shared X display of this test is not running";
        display_ = *shared;
    } else {
        server_ = std::make_unique<XServer>(LogPath("xvfb"), ScreenDepth());
        ASSERT_TRUE(server_->Started()) << "Xvfb did not start, see " << LogPath("xvfb");
        display_ = server_->Display();
    }
}

void DesktopTest::TearDown() {
    // The server ends before the folder goes. Errors in removing are dropped, so leftovers don't
    // fail a test.
    server_.reset();
    std::error_code ignored;
    if (!scratch_.empty())
        std::filesystem::remove_all(scratch_, ignored);
}

std::filesystem::path DesktopTest::WriteFile(const std::string& name,
                                             const std::string& contents) const {
    // Written aside and then renamed into place: a program started before, still reading the
    // file, never sees it half written.
    std::filesystem::path path = scratch_ / name;
    // The temporary name is in the same folder because a rename replaces its target in one step
    // only within one file system.
    std::filesystem::path aside = path;
    aside += ".new";
    std::ofstream(aside, std::ios::binary) << contents;
    std::filesystem::rename(aside, path);
    return path;
}

void DesktopTest::Keep(const ScreenImage& image, const std::string& what) const {
    image.SavePng(ScreenshotFolder() / (TestName() + "-" + what + ".png"));
}

std::string DesktopTest::LogPath(const std::string& what) const {
    return ScreenshotFolder() / (TestName() + "-" + what + ".log");
}

}  // namespace desktop
