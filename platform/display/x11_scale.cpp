#include "display/x11_scale.h"

#include <X11/Xresource.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace winplat::display::x11 {

namespace {

// The scale a variable holds, or 0 when it is unset or no whole number from 1 to kMaxScale.
int ScaleFrom(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    int value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || stop != end || value < 1 || value > kMaxScale) {
        return 0;
    }
    return value;
}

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
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        dpi = std::strtod(value.addr, nullptr);
    }
    XrmDestroyDatabase(database);
    return dpi;
}

}  // namespace

int DesktopScale(::Display* display, const std::string& programName) {
    std::string own;
    for (char c : programName) {
        own += std::isalnum(static_cast<unsigned char>(c))
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                   : '_';
    }
    own += "_SCALE";
    for (const char* name : {own.c_str(), "GDK_SCALE"}) {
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

}  // namespace winplat::display::x11
