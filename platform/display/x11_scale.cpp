#include "display/x11_scale.h"

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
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

Scale DesktopScale(::Display* display, const std::string& programName) {
    if (auto own = ScaleFrom(std::getenv(ProgramVariable(programName, "SCALE").c_str()))) {
        return *own;
    }
    // The desktop's whole scale; a fraction there is no scale of GDK's.
    if (auto desktop = ScaleFrom(std::getenv("GDK_SCALE")); desktop && desktop->IsWhole()) {
        return *desktop;
    }
    const double dpi = ResourceDpi(display);
    if (!(dpi >= 96)) {
        return {};
    }
    constexpr int kQuarter = Scale::kUnit / 4;
    const double quarters = std::min(dpi / 96 * 4, 4.0 * kMaxScale);
    return Scale::OfUnits(static_cast<int>(std::lround(quarters)) * kQuarter);
}

Scale FittingScale(::Display* display, Scale asked, int width, int height) {
    const Area area = WorkArea(display);
    auto fits = [&](const Scale& scale) {
        return scale.Device(width) <= area.width && scale.Device(height) <= area.height;
    };
    if (fits(asked)) {
        return asked;
    }
    for (int whole = (asked.Units() - 1) / Scale::kUnit; whole > 1; --whole) {
        if (fits(Scale::Whole(whole))) {
            return Scale::Whole(whole);
        }
    }
    return {};
}

}  // namespace winplat::display::x11
