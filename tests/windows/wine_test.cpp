/*
 * Runs Windows programs in a Wine session prepared beforehand, whose folder holds the display
 * number, the prefix and, for some locales, their data. A start joins the command line to an
 * environment built from that folder and sends the program's output to a log. The runner handed to
 * the scenarios wraps that start, a click on the close box and the keeping of pictures in
 * callbacks bound to the fixture.
 */
#include "wine_test.h"

#include <fstream>

namespace {

const std::filesystem::path kSession = WINE_SESSION_DIR;

}  // namespace

void WineTest::SetUp() {
    DesktopTest::SetUp();
    // An ASSERT or a skip in the base class returns from that SetUp alone, so it has to be looked
    // for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(std::filesystem::exists(DUBLOREX_WINDOWS_EXE))
        << DUBLOREX_WINDOWS_EXE << " was not built";
}

// A file that is absent or blank gives an empty string inside the optional, not nullopt; one
// holding 99 gives ":99".
std::optional<std::string> WineTest::SharedDisplay() const {
    std::string number;
    std::ifstream(kSession / "display") >> number;
    return number.empty() ? std::string() : ":" + number;
}

std::filesystem::path WineTest::PrefixFolder() {
    return kSession / "prefix";
}

std::vector<std::string> WineTest::WineEnvironment(const std::string& locale) const {
    std::vector<std::string> environment = {DisplayEntry(), "WINEPREFIX=" + PrefixFolder().string(),
                                            "WINEARCH=win32", "WINEDEBUG=-all", "LC_ALL=" + locale};
    // A locale that the session made itself, which the system's locales do not hold.
    if (std::filesystem::exists(kSession / "locales" / locale))
        environment.push_back("LOCPATH=" + (kSession / "locales").string());
    return environment;
}

std::unique_ptr<desktop::ChildProcess> WineTest::StartWindowsProgram(
    const std::string& program, const std::vector<std::string>& arguments,
    const std::string& locale) const {
    std::vector<std::string> argv = {"wine", program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<desktop::ChildProcess>(argv, WineEnvironment(locale), LogPath("wine"));
}

program_scenarios::ProgramRunner WineTest::Runner(const std::string& program,
                                                  const std::string& locale) {
    // The callbacks hold the fixture by pointer and must not outlive it; the program and locale
    // are copied into them.
    return {
        Display(),
        [this, program, locale](const std::vector<std::string>& arguments) {
            return StartWindowsProgram(program, arguments, locale);
        },
        [this](const desktop::WindowPlace& window) {
            // The close button sits at the right end of the caption, inside the frame.
            desktop::Click(Display(), window.outer.right - 13, window.outer.top + 12);
        },
        [this](const desktop::ScreenImage& image, const std::string& what) { Keep(image, what); }};
}

std::string WineTest::WindowsPath(const std::filesystem::path& path) {
    // A relative path is first resolved against the current folder; /tmp/a becomes Z:\tmp\a.
    std::string name = "Z:" + std::filesystem::absolute(path).string();
    for (char& c : name)
        if (c == '/')
            c = '\\';
    return name;
}
