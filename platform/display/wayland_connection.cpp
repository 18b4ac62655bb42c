#include "display/wayland_connection.h"

#include <sys/stat.h>
#include <wayland-client.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/environment.h"
#include "core/printable.h"

namespace winplat::display::wayland {

namespace {

// What libwayland last said, as the reason of a line of ours.
std::string libraryMessage;

void KeepLibraryMessage(const char* format, va_list arguments) {
    char line[512];
    std::vsnprintf(line, sizeof line, format, arguments);
    std::string_view said(line);
    constexpr std::string_view kPrefix = "error: ";
    if (said.substr(0, kPrefix.size()) == kPrefix) {
        said.remove_prefix(kPrefix.size());
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ' || said.back() == '.')) {
        said.remove_suffix(1);
    }
    libraryMessage = Printable(said);
}

// What the descriptor that WAYLAND_SOCKET gives as `value` is when it is no socket to a
// compositor; empty when it is a socket.
std::string HandedSocketProblem(const char* value) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value, &end, 10);
    if (errno != 0 || end == value || *end != '\0' || number < 0 || number > INT_MAX) {
        return "not the number of a descriptor";
    }
    struct stat status {};
    if (fstat(static_cast<int>(number), &status) != 0) {
        return "a descriptor that is not open";
    }
    const mode_t type = status.st_mode & S_IFMT;
    if (type == S_IFSOCK) {
        return {};
    }
    const char* what = type == S_IFIFO   ? "a pipe"
                       : type == S_IFREG ? "a file"
                       : type == S_IFDIR ? "a folder"
                       : type == S_IFCHR ? "a character device"
                       : type == S_IFBLK ? "a block device"
                                         : "a descriptor";
    return std::string(what) + ", not a socket";
}

// Why the socket named `name` cannot be found, where that is known before looking: a name that is
// no path lies in XDG_RUNTIME_DIR, which must be an absolute path. Empty when it can be looked for.
std::string RuntimeFolderProblem(const char* name) {
    if (name[0] == '/') {
        return {};
    }
    const char* folder = NonEmptyVariable("XDG_RUNTIME_DIR");
    if (folder == nullptr) {
        return "XDG_RUNTIME_DIR is not set";
    }
    if (folder[0] != '/') {
        return "XDG_RUNTIME_DIR is \"" + Printable(folder) + "\", not an absolute path";
    }
    return {};
}

}  // namespace

std::string CompositorName() {
    if (const char* handed = NonEmptyVariable("WAYLAND_SOCKET")) {
        return "of WAYLAND_SOCKET=\"" + Printable(handed) + "\"";
    }
    const char* name = NonEmptyVariable("WAYLAND_DISPLAY");
    return name != nullptr ? Printable(name) : "wayland-0";
}

wl_display* ConnectToCompositor(const std::string& compositor, std::string& failure) {
    wl_log_set_handler_client(KeepLibraryMessage);
    const char* handed = NonEmptyVariable("WAYLAND_SOCKET");
    if (handed == nullptr) {
        unsetenv("WAYLAND_SOCKET");
    }
    const char* name = NonEmptyVariable("WAYLAND_DISPLAY");
    std::string problem = handed != nullptr
                              ? HandedSocketProblem(handed)
                              : RuntimeFolderProblem(name != nullptr ? name : "wayland-0");
    wl_display* connection = nullptr;
    if (problem.empty()) {
        libraryMessage.clear();
        connection = wl_display_connect(nullptr);
        if (connection == nullptr) {
            problem = !libraryMessage.empty() ? libraryMessage : std::strerror(errno);
        }
    }
    if (connection == nullptr) {
        failure = "cannot connect to the Wayland compositor " + compositor + " (" + problem + ")";
    }
    return connection;
}

}  // namespace winplat::display::wayland
