// Dublorex.exe as a bare Windows receives it: a 32-bit GUI program that needs no DLL beyond those
// every Windows has (the C and C++ runtimes are linked in).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "child_process.h"

namespace {

TEST(WindowsExecutableTest, Is32BitGuiProgramNeedingOnlySystemLibraries) {
    if (!desktop::ToolInPath("i686-w64-mingw32-objdump")) {
        GTEST_SKIP() << "not installed: i686-w64-mingw32-objdump (scripts/test installs it)";
    }
    ASSERT_TRUE(std::filesystem::exists(DUBLOREX_WINDOWS_EXE));
    desktop::CommandResult headers =
        desktop::RunCommand({"i686-w64-mingw32-objdump", "-p", DUBLOREX_WINDOWS_EXE});
    ASSERT_EQ(headers.status, 0);
    EXPECT_NE(headers.output.find("file format pei-i386"), std::string::npos);
    EXPECT_NE(headers.output.find("(Windows GUI)"), std::string::npos);

    // USP10: Uniscribe, the system's script support, which every Windows has.
    const std::set<std::string> system = {"KERNEL32.dll", "USER32.dll", "GDI32.dll", "msvcrt.dll",
                                          "USP10.dll"};
    std::istringstream lines(headers.output);
    int imported = 0;
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find("DLL Name: ");
        if (at == std::string::npos)
            continue;
        std::string name = line.substr(at + 10);
        ++imported;
        EXPECT_TRUE(system.count(name)) << "needs " << name;
    }
    EXPECT_GT(imported, 0);
}

}  // namespace
