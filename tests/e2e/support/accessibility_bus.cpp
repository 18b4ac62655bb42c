#include "accessibility_bus.h"

#include <chrono>
#include <thread>

namespace desktop {

bool AccessibilityBus::Available() {
    return ToolInPath("dbus-daemon") && ToolInPath("dbus-send") &&
           std::filesystem::exists(kLauncher);
}

AccessibilityBus::AccessibilityBus(const std::filesystem::path& folder,
                                   const std::string& logPath) {
    const std::string socket = (folder / "session-bus").string();
    sessionBus_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                 "--address=unix:path=" + socket},
        std::vector<std::string>{}, logPath);
    const std::vector<std::string> session = {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket};
    launcher_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{kLauncher, "--launch-immediately"}, session, logPath);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        const CommandResult owned = RunCommand(
            {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
            session, std::chrono::seconds(5));
        if (owned.output.find("boolean true") != std::string::npos) {
            environment_ = session;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace desktop
