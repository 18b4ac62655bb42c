// The Linux program on a compositor of the test's own, which does on cue what a desktop does at
// its own moments: the window entering outputs of other scales, an output's scale changing while
// the program draws nothing, buffers released late, and the close request of a title bar that
// the compositor draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "child_process.h"
#include "test_compositor.h"

namespace {

using std::chrono::milliseconds;
using wayland_testing::Shown;
using wayland_testing::TestCompositor;

constexpr int kClientWidth = 494;
constexpr int kClientHeight = 375;
constexpr milliseconds kQuiet(300);
// Long enough for the program, however busy the machine, to have drawn its screen whole.
constexpr milliseconds kSettled(1000);
constexpr milliseconds kPatience(15000);

// One picture of a cursor: its nominal size, and a square of that size in one colour.
struct CursorImage {
    std::uint32_t size;
    std::uint32_t hotspot;  // both coordinates
    std::uint32_t argb;
};

// Writes an Xcursor file of `images` (the format of Xcursor(3): a header, a table of contents, then
// each image chunk; little-endian 32-bit fields).
void WriteCursorFile(const std::filesystem::path& path, const std::vector<CursorImage>& images) {
    constexpr std::uint32_t kMagic = 0x72756358;  // "Xcur"
    constexpr std::uint32_t kImageType = 0xFFFD0002;
    std::vector<std::uint32_t> words = {kMagic, 16, 0x10000,
                                        static_cast<std::uint32_t>(images.size())};
    std::uint32_t position = 16 + 12 * static_cast<std::uint32_t>(images.size());
    for (const CursorImage& image : images) {
        words.insert(words.end(), {kImageType, image.size, position});
        position += 36 + 4 * image.size * image.size;
    }
    for (const CursorImage& image : images) {
        words.insert(words.end(), {36, kImageType, image.size, 1, image.size, image.size,
                                   image.hotspot, image.hotspot, 0});
        words.insert(words.end(), std::size_t{image.size} * image.size, image.argb);
    }
    std::ofstream file(path, std::ios::binary);
    for (std::uint32_t word : words) {
        const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8),
                               static_cast<char>(word >> 16), static_cast<char>(word >> 24)};
        file.write(bytes, 4);
    }
}

class CompositorCuesTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("dublorex-cues-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "one") << "the first file\n";
        std::ofstream(folder_ / "two") << "the other file\n";
    }
    void TearDown() override {
        program_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Starts the program with `arguments` on `compositor`, with no X display to fall back on and
    // the scale the outputs'.
    void Start(const TestCompositor& compositor, const std::vector<std::string>& arguments,
               const std::vector<std::string>& extraEnvironment = {}) {
        ASSERT_TRUE(compositor.Started());
        std::vector<std::string> argv = {"sh", "-c", "cd \"$0\" && exec \"$@\"", folder_.string(),
                                         DUBLOREX_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = compositor.ClientEnvironment();
        environment.insert(environment.end(), {"DISPLAY=", "DUBLOREX_SCALE=", "DUBLOREX_BACKEND=",
                                               "DBUS_SESSION_BUS_ADDRESS=", "AT_SPI_BUS_ADDRESS="});
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        program_ = std::make_unique<desktop::ChildProcess>(argv, environment,
                                                           (folder_ / "dublorex.log").string());
    }

    // The help screen as the window shows it on an output that has `scale` from the start.
    Shown HelpFromTheStartAt(int scale) {
        TestCompositor compositor({scale});
        Start(compositor, {});
        EXPECT_TRUE(compositor.WaitQuiet(0, kSettled, kPatience)) << "no window shown";
        Shown shown = compositor.LastShown();
        program_.reset();
        return shown;
    }

    // The window shown whole, at `scale`, once the program has stopped drawing.
    static void ExpectShownAt(const TestCompositor& compositor, int scale) {
        const Shown shown = compositor.LastShown();
        EXPECT_EQ(shown.scale, scale);
        EXPECT_EQ(shown.width, kClientWidth * scale);
        EXPECT_EQ(shown.height, kClientHeight * scale);
    }

    std::filesystem::path folder_;
    std::unique_ptr<desktop::ChildProcess> program_;
};

// On no output yet the window takes the largest scale of all; then that of the outputs it is on.
TEST_F(CompositorCuesTest, TheScaleIsThatOfTheOutputsTheWindowIsOn) {
    TestCompositor compositor({1, 2});
    Start(compositor, {});
    ASSERT_TRUE(compositor.WaitQuiet(0, kQuiet, kPatience)) << "no window shown";
    ExpectShownAt(compositor, 2);
    const struct {
        std::size_t output;
        int scale;
    } steps[] = {{0, 1}, {1, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE("entered output " + std::to_string(step.output));
        const unsigned before = compositor.Commits();
        compositor.Enter(step.output);
        ASSERT_TRUE(compositor.WaitQuiet(before, kQuiet, kPatience)) << "not shown anew";
        ExpectShownAt(compositor, step.scale);
    }
}

// A scale that changes after the program's last drawing shows the whole window anew, drawn at the
// new scale as on an output that had it from the start.
TEST_F(CompositorCuesTest, AScaleChangedWhileNothingIsDrawnShowsTheWindowAnew) {
    const Shown atTwo = HelpFromTheStartAt(2);
    TestCompositor compositor({1});
    Start(compositor, {});
    ASSERT_TRUE(compositor.WaitQuiet(0, kQuiet, kPatience)) << "no window shown";
    compositor.Enter(0);
    ASSERT_TRUE(compositor.WaitQuiet(0, kSettled, kPatience));
    const Shown before = compositor.LastShown();
    ASSERT_EQ(before.scale, 1);
    const unsigned commits = compositor.Commits();
    compositor.ChangeScale(0, 2);
    ASSERT_TRUE(compositor.WaitQuiet(commits, kQuiet, kPatience)) << "not shown anew";
    ExpectShownAt(compositor, 2);
    EXPECT_TRUE(compositor.LastShown() == atTwo);
}

// A compositor that keeps both buffers while changes come (the help screen drawn, then a new scale,
// which needs new buffers): once it lets go of them, the last change is shown, the help screen as
// a compositor that lets go at once shows it at the new scale.
TEST_F(CompositorCuesTest, BuffersReleasedLateStillShowTheLastChange) {
    const Shown help = HelpFromTheStartAt(2);
    TestCompositor compositor({1});
    compositor.HoldBuffers(true);
    Start(compositor, {});
    ASSERT_TRUE(compositor.WaitQuiet(1, kSettled, kPatience)) << "not two pictures shown";
    const unsigned commits = compositor.Commits();
    compositor.ChangeScale(0, 2);
    ASSERT_FALSE(compositor.WaitQuiet(commits, milliseconds(0), kQuiet))
        << "shown while both buffers were held";
    compositor.HoldBuffers(false);
    ASSERT_TRUE(compositor.WaitQuiet(commits, kQuiet, kPatience)) << "nothing shown once let go";
    EXPECT_TRUE(compositor.LastShown() == help);
}

// The close box of a title bar that the compositor draws ends the program during a comparison
// with 0, as the close box does on X11.
TEST_F(CompositorCuesTest, TheCompositorsCloseBoxEndsTheProgram) {
    TestCompositor compositor({1});
    Start(compositor, {"/dev/zero", "/dev/zero"});
    ASSERT_TRUE(compositor.WaitQuiet(0, milliseconds(0), kPatience)) << "no window shown";
    compositor.Close();
    const std::optional<desktop::ExitStatus> status = program_->WaitFor(milliseconds(10000));
    ASSERT_TRUE(status.has_value()) << "the close request did not end the program";
    EXPECT_EQ(*status, 0);
}

// Over a button, whose class cursor is the system's arrow, the pointer shows the cursor theme's
// arrow, at scale 2 the theme's picture of twice the size with its buffer scale 2 and its hotspot
// in surface pixels. The theme is the test's own: an arrow of 24 and of 48 pixels.
TEST_F(CompositorCuesTest, OverAButtonTheThemesArrowIsShownAtTheWindowsScale) {
    const std::filesystem::path themes = folder_ / "icons";
    std::filesystem::create_directories(themes / "test-theme" / "cursors");
    WriteCursorFile(themes / "test-theme" / "cursors" / "left_ptr",
                    {{24, 4, 0xFF0000FF}, {48, 8, 0xFF00FF00}});
    TestCompositor compositor({2});
    Start(compositor, {"/dev/zero", "/dev/zero"},
          {"XCURSOR_PATH=" + themes.string(), "XCURSOR_THEME=test-theme", "XCURSOR_SIZE="});
    ASSERT_TRUE(compositor.WaitQuiet(0, milliseconds(0), kPatience)) << "no window shown";
    // The middle of Stop.
    compositor.PointerEnters(200, 358);
    wayland_testing::PointerPicture arrow;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while ((arrow = compositor.Pointer()).width != 48 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_EQ(arrow.width, 48);
    EXPECT_EQ(arrow.height, 48);
    EXPECT_EQ(arrow.scale, 2);
    EXPECT_EQ(arrow.hotspotX, 4);
    EXPECT_EQ(arrow.hotspotY, 4);
}

}  // namespace
