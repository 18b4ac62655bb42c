// The base of the Windows build's tests: Dublorex.exe run by Wine on the display of the shared
// Wine session (tests/windows/wine-session, started by the CTest fixture).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "desktop_test.h"

class WineTest : public desktop::DesktopTest {
  protected:
    void SetUp() override;
    std::vector<std::string> ExtraTools() const override { return {"wine", "wineserver"}; }
    // The session's display; empty when the session was not started (the fixture's test
    // windows.session.start failed or was not run).
    std::optional<std::string> SharedDisplay() const override;

    // Starts `program` (a Windows executable) under Wine with `arguments`.
    std::unique_ptr<desktop::ChildProcess> StartWindowsProgram(
        const std::string& program, const std::vector<std::string>& arguments) const;
    std::unique_ptr<desktop::ChildProcess> StartDublorex(
        const std::vector<std::string>& arguments) const {
        return StartWindowsProgram(DUBLOREX_WINDOWS_EXE, arguments);
    }
    // The environment of every Wine process of the session.
    std::vector<std::string> WineEnvironment() const;
    // The name under which a Windows program sees a Linux path: on drive Z:, the root.
    static std::string WindowsPath(const std::filesystem::path& path);
};
