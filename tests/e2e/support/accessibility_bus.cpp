/*
 * Brings up a private session bus, starts the accessibility launcher on it and polls until the
 * launcher's name is owned there. The constructor reports no error itself: environment_ stays
 * empty unless the bus's address was obtained, and Started() reads just that. The two children
 * live as long as the object, and the launcher, declared after the session bus, is ended before
 * it.
 */
#include "accessibility_bus.h"

#include <chrono>
#include <thread>

namespace desktop {

bool AccessibilityBus::Available() {
    // The launcher is tested by its full path because it lies outside the folders of PATH.
    return ToolInPath("dbus-daemon") && ToolInPath("dbus-send") &&
           std::filesystem::exists(kLauncher);
}

AccessibilityBus::AccessibilityBus(const std::filesystem::path& folder,
                                   const std::string& logPath) {
    const std::string socket = (folder / "session-bus").string();
    // --nofork keeps the daemon itself as the child, so that ending the child ends the bus.
    sessionBus_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                 "--address=unix:path=" + socket},
        std::vector<std::string>{}, logPath);
    const std::vector<std::string> session = {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket};
    // The launcher's socket in a runtime folder of its own and its address on no X display: other
    // tests' launchers, which put theirs in the user's folders, never take its place.
    const std::filesystem::path runtime = folder / "accessibility-runtime";
    std::filesystem::create_directories(runtime);
    // A runtime folder is meant to be open to its owner alone; this sets mode 0700 whatever the
    // umask left.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::vector<std::string> launcherEnvironment = session;
    launcherEnvironment.insert(launcherEnvironment.end(),
                               {"XDG_RUNTIME_DIR=" + runtime.string(), "DISPLAY="});
    launcher_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{kLauncher, "--launch-immediately"}, launcherEnvironment, logPath);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop also covers the daemon's own start: while its socket isn't there, dbus-send fails
    // without printing "boolean true" and is tried again. After 20 seconds the constructor gives
    // up with environment_ empty.
    while (std::chrono::steady_clock::now() < end) {
        const CommandResult owned = RunCommand(
            {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
            session, std::chrono::seconds(5));
        if (owned.output.find("boolean true") != std::string::npos) {
            // The program is given the bus's address outright, as the bus's own users find it.
            const CommandResult address =
                RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                           session, std::chrono::seconds(5));
            // The address is what stands between the first and the last quote of the reply. For
            // "ab" in quotes at 0 and 3, substr(1, 2) gives ab. An empty pair has close == open +
            // 1 and a lone quote close == open; both count as no address.
            const std::size_t open = address.output.find('"');
            const std::size_t close = address.output.rfind('"');
            if (open == std::string::npos || close <= open + 1) {
                return;
            }
            // Both addresses are set together and nowhere else, so a started bus has the two of
            // them.
            environment_ = session;
            environment_.push_back("AT_SPI_BUS_ADDRESS=" +
                                   address.output.substr(open + 1, close - open - 1));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace desktop
