// Which window system the windows are shown on: the Wayland compositor of the session when one is
// named and answers, else the X server; <PROGRAM>_BACKEND=x11 or wayland takes the one named.
#include <cstring>
#include <optional>

#include "core/environment.h"
#include "core/out_of_memory.h"
#include "core/printable.h"
#include "display/backends.h"
#include "display/program_variable.h"

namespace winplat::display {

namespace {

std::unique_ptr<Display> Open(const std::string& programName, std::string& failure) {
    const std::string variable = ProgramVariable(programName, "BACKEND");
    if (const char* forced = NonEmptyVariable(variable.c_str())) {
        if (std::strcmp(forced, "x11") == 0) {
            return OpenX11Display(programName, failure);
        }
        if (std::strcmp(forced, "wayland") == 0) {
            return OpenWaylandDisplay(programName, failure);
        }
        failure = variable + " is \"" + Printable(forced) +
                  "\"; it names no window system (x11, wayland)";
        return nullptr;
    }
    std::string waylandFailure = "no Wayland compositor (WAYLAND_DISPLAY is not set)";
    if (NonEmptyVariable("WAYLAND_DISPLAY") || NonEmptyVariable("WAYLAND_SOCKET")) {
        if (std::unique_ptr<Display> display = OpenWaylandDisplay(programName, waylandFailure)) {
            return display;
        }
    }
    std::unique_ptr<Display> display = OpenX11Display(programName, failure);
    if (!display) {
        failure += "; " + waylandFailure;
    }
    return display;
}

}  // namespace

std::unique_ptr<Display> OpenDisplay(const std::string& programName, std::string& failure) {
    // Without the memory to choose and open one there is no display, as for one that cannot be
    // reached.
    std::optional<std::unique_ptr<Display>> display =
        MadeUnlessOutOfMemory([&] { return Open(programName, failure); });
    if (!display) {
        failure = "not enough memory to open a display";
        return nullptr;
    }
    return std::move(*display);
}

}  // namespace winplat::display
