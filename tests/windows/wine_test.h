// The base of the Windows build's tests: Dublorex.exe run by Wine on the display of the shared
// Wine session (tests/windows/wine-session, started by the CTest fixture).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "desktop_test.h"
#include "program_scenarios.h"

class WineTest : public desktop::DesktopTest {
  protected:
    void SetUp() override;
    std::vector<std::string> ExtraTools() const override { return {"wine", "wineserver"}; }
    // The session's display; empty when the session was not started (the fixture's test
    // windows.session.start failed or was not run).
    std::optional<std::string> SharedDisplay() const override;

    // The Unix locale of a Wine process, from which Wine takes the system's locale and its code
    // pages: Russian, whose ANSI code page is 1251, unless a test says otherwise.
    static constexpr char kRussianLocale[] = "ru_RU.UTF-8";

    // Starts `program` (a Windows executable) under Wine with `arguments`, in `locale`.
    std::unique_ptr<desktop::ChildProcess> StartWindowsProgram(
        const std::string& program, const std::vector<std::string>& arguments,
        const std::string& locale = kRussianLocale) const;
    std::unique_ptr<desktop::ChildProcess> StartDublorex(
        const std::vector<std::string>& arguments) const {
        return StartWindowsProgram(DUBLOREX_WINDOWS_EXE, arguments);
    }
    // The environment of a Wine process of the session in `locale`.
    std::vector<std::string> WineEnvironment(const std::string& locale = kRussianLocale) const;
    // How the scenarios run `program` (Dublorex.exe or a copy of it) in `locale`.
    program_scenarios::ProgramRunner Runner(const std::string& program,
                                            const std::string& locale = kRussianLocale);
    // The session's Wine prefix: its dosdevices/ names the drives and the ports.
    static std::filesystem::path PrefixFolder();
    // The name under which a Windows program sees a Linux path: on drive Z:, the root.
    static std::string WindowsPath(const std::filesystem::path& path);
};
