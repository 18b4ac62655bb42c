// The name by which the executable opens a file: itself while its full path fits in MAX_PATH (260
// characters with the closing NUL), else the \\?\ form of the full path, \\?\UNC\ for a server's
// share. Wine opens paths of any length either way, so a probe with the executable's own code
// tells the names it chooses.
#include <gtest/gtest.h>

#include <sstream>

#include "wine_test.h"

namespace {

// A path on drive C: of exactly `length` characters.
std::string PathOfLength(std::size_t length) {
    const std::string start = "C:\\folder\\";
    return start + std::string(length - start.size(), 'n');
}

// A path on a server's share of `length` characters.
std::string SharePathOfLength(std::size_t length) {
    const std::string start = "\\\\server\\share\\";
    return start + std::string(length - start.size(), 'n');
}

struct LongPathCase {
    const char* name;
    std::string given;
    std::string opened;
};

const LongPathCase kCases[] = {
    {"FullPathOfMaxPathLessOneIsItself", PathOfLength(259), PathOfLength(259)},
    {"FullPathOfMaxPathIsLongForm", PathOfLength(260), "\\\\?\\" + PathOfLength(260)},
    {"FullPathIsMadeOfTheName", "C:\\up\\..\\" + PathOfLength(300).substr(3),
     "\\\\?\\" + PathOfLength(300)},
    {"ShortSharePathIsItself", SharePathOfLength(100), SharePathOfLength(100)},
    {"LongSharePathIsUncForm", SharePathOfLength(300),
     "\\\\?\\UNC\\" + SharePathOfLength(300).substr(2)},
    {"LongFormIsItself", "\\\\?\\" + PathOfLength(300), "\\\\?\\" + PathOfLength(300)},
};

class LongPathTest : public WineTest {};

TEST_F(LongPathTest, OpensTheNameItselfOrTheLongFormOfItsFullPath) {
    std::filesystem::path output = Scratch() / "opened.txt";
    std::vector<std::string> arguments = {WindowsPath(output)};
    for (const LongPathCase& c : kCases)
        arguments.push_back(c.given);
    auto probe = StartWindowsProgram(LONG_PATH_PROBE_EXE, arguments);
    ASSERT_EQ(probe->WaitFor(std::chrono::seconds(60)), std::optional<desktop::ExitStatus>(0))
        << "the probe failed; see " << LogPath("wine");

    std::istringstream lines(desktop::ReadFile(output));
    for (const LongPathCase& c : kCases) {
        std::string opened;
        std::getline(lines, opened);
        EXPECT_EQ(opened, c.opened) << c.name;
    }
}

}  // namespace
