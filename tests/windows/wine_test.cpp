#include "wine_test.h"

#include <fstream>

namespace {

const std::filesystem::path kSession = WINE_SESSION_DIR;

}  // namespace

void WineTest::SetUp() {
    DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(std::filesystem::exists(DUBLOREX_WINDOWS_EXE))
        << DUBLOREX_WINDOWS_EXE << " was not built";
}

std::optional<std::string> WineTest::SharedDisplay() const {
    std::string number;
    std::ifstream(kSession / "display") >> number;
    return number.empty() ? std::string() : ":" + number;
}

std::vector<std::string> WineTest::WineEnvironment() const {
    return {DisplayEntry(), "WINEPREFIX=" + (kSession / "prefix").string(), "WINEARCH=win32",
            "WINEDEBUG=-all", "LC_ALL=ru_RU.UTF-8"};
}

std::unique_ptr<desktop::ChildProcess> WineTest::StartWindowsProgram(
    const std::string& program, const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {"wine", program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<desktop::ChildProcess>(argv, WineEnvironment(), LogPath("wine"));
}

std::string WineTest::WindowsPath(const std::filesystem::path& path) {
    std::string name = "Z:" + std::filesystem::absolute(path).string();
    for (char& c : name)
        if (c == '/')
            c = '\\';
    return name;
}
