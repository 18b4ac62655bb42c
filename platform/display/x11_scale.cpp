/*
 * Decides how many screen pixels wide and high a surface pixel is drawn. DesktopScale takes a wish
 * from the environment or, failing that, from the server's font resolution. FittingScale lowers a
 * wish until the enlarged window fits the area that WorkArea reads from the root window. The
 * functions keep no state between calls.
 */
#include "display/x11_scale.h"

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <vector>

#include "display/program_variable.h"
#include "display/x11_objects.h"

namespace winplat::display::x11 {

namespace {

// Xft.dpi from the resource database that the desktop keeps on the server; 0 when there is none.
double ResourceDpi(::Display* display) {
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) {
        return 0;
    }
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    double dpi = 0;
    char* type = nullptr;
    XrmValue value;
    // The value points into the database, so the number is read before the database is destroyed.
    // Text that is no number gives 0, which DesktopScale turns into scale 1.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        dpi = std::strtod(value.addr, nullptr);
    }
    XrmDestroyDatabase(database);
    return dpi;
}

// The width and height of the screen's work area.
struct Area {
    long width;
    long height;
};

// The values of the root window's 32-bit CARDINAL property `name`; none when it is not set.
std::vector<long> RootCardinals(::Display* display, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // The length counts 32-bit units: at most 1024 values come back, the work areas of 256
    // desktops.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False),
                           0, 1024, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success) {
        XMemory<unsigned char> owned(data);
        if (type == XA_CARDINAL && format == 32) {
            // Format 32 comes as longs.
            const long* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + count);
        }
    }
    return values;
}

Area WorkArea(::Display* display) {
    // x, y, width and height for each desktop.
    const std::vector<long> areas = RootCardinals(display, "_NET_WORKAREA");
    const std::vector<long> current = RootCardinals(display, "_NET_CURRENT_DESKTOP");
    const std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current[0]);
    // Desktop 1 has its width and height at indexes 6 and 7. A list too short for the desktop, or
    // an empty area, leads to the whole screen.
    if (desktop < areas.size() / 4 && areas[4 * desktop + 2] > 0 && areas[4 * desktop + 3] > 0) {
        return {areas[4 * desktop + 2], areas[4 * desktop + 3]};
    }
    const int screen = DefaultScreen(display);
    return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

}  // namespace

int DesktopScale(::Display* display, const std::string& programName) {
    const std::string own = ProgramVariable(programName, "SCALE");
    for (const char* name : {own.c_str(), "GDK_SCALE"}) {
        // A result of 0 passes on to the next source.
        if (int scale = ScaleFrom(std::getenv(name))) {
            return scale;
        }
    }
    double dpi = ResourceDpi(display);
    if (dpi >= 240) {
        return 3;
    }
    if (dpi >= 144) {
        return 2;
    }
    return 1;
}

int FittingScale(::Display* display, int asked, int width, int height) {
    const Area area = WorkArea(display);
    int scale = asked;
    // Asked 3 for 800 x 600 on 1920 x 1053: 2400 is too wide, at 2 the height 1200 is too much, so
    // 1 remains.
    while (scale > 1 && (static_cast<long>(width) * scale > area.width ||
                         static_cast<long>(height) * scale > area.height)) {
        --scale;
    }
    return scale;
}

}  // namespace winplat::display::x11
