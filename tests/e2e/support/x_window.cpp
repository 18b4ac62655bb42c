/*
 * Finds, reads and acts on windows of a test display. The functions that speak X themselves open a
 * connection for the one call and DisplayPtr closes it on return, so nothing but the window id
 * passes between calls. FindWindow supplies that id and WaitForWindow polls it; the other calls
 * take the id, except Click, which runs xdotool at a screen position. Since X errors are
 * swallowed, a vanished window shows up as a failed return value or not at all.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "child_process.h"

namespace desktop {
namespace {

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// A window may go away between listing it and reading its properties; the request then fails and
// the window is simply not there, instead of Xlib's default handler ending the test process.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

DisplayPtr Open(const std::string& display) {
    // Xlib has one error handler for the whole process, so this also replaces the one used by
    // connections opened elsewhere in it.
    XSetErrorHandler(IgnoreError);
    return {XOpenDisplay(display.c_str()), XCloseDisplay};
}

// One step of a channel of the bits in `mask` in 0..255; none for 8 bits and more.
std::uint8_t Step(unsigned long mask) {
    int bits = std::popcount(mask);
    // Rounds 255 / (levels - 1) up: 5 bits give 285 / 31 = 9, 6 bits give 317 / 63 = 5. The mask
    // needs at least one bit, or the divisor is 0.
    return static_cast<std::uint8_t>(bits >= 8 ? 0 : (255 + (1 << bits) - 2) / ((1 << bits) - 1));
}

// The window's title: the UTF-8 _NET_WM_NAME when it has one, else WM_NAME.
std::string TitleOf(Display* x, Window window) {
    Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length 1024 counts 32-bit units, so up to 4096 bytes are read. A missing property leaves
    // `data` null and one of another type gives a count of 0; both lead on to WM_NAME.
    if (XGetWindowProperty(x, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!title.empty())
            return title;
    }
    char* name = nullptr;
    if (XFetchName(x, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

}  // namespace

std::optional<WindowPlace> FindWindow(const std::string& display, const std::string& title) {
    DisplayPtr x = Open(display);
    if (!x)
        return std::nullopt;
    Window root = DefaultRootWindow(x.get()), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.get(), root, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<WindowPlace> found;
    // Looks at direct children of the root alone, so a window that a window manager has put inside
    // a frame would not be found. The first match ends the search.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x.get(), children[i], &attributes) ||
            attributes.map_state != IsViewable || TitleOf(x.get(), children[i]) != title)
            continue;
        // The parent is the root, so x and y are already screen positions. Right and bottom are
        // exclusive: x 10 with width 100 gives right 110.
        found = WindowPlace{children[i],
                            {attributes.x, attributes.y, attributes.x + attributes.width,
                             attributes.y + attributes.height}};
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<WindowPlace> WaitForWindow(const std::string& display, const std::string& title,
                                         std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Looking before checking the time gives at least one try even with a timeout of 0. Each
        // try connects afresh, so a display that does not answer yet is retried too.
        if (auto place = FindWindow(display, title))
            return place;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool RequestClose(const std::string& display, unsigned long window) {
    DisplayPtr x = Open(display);
    if (!x)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. A nonzero result means the event could be encoded, not that the window existed or
    // obeyed.
    Status sent = XSendEvent(x.get(), window, False, NoEventMask, &event);
    XSync(x.get(), False);
    return sent != 0;
}

bool DestroyFromOutside(const std::string& display, unsigned long window) {
    DisplayPtr x = Open(display);
    if (!x)
        return false;
    XDestroyWindow(x.get(), window);
    // Waits until the server has handled the request, so the window is gone when this returns. An
    // error for an unknown id is ignored, and the result is still true.
    XSync(x.get(), False);
    return true;
}

bool KillClientOf(const std::string& display, unsigned long window) {
    DisplayPtr x = Open(display);
    if (!x)
        return false;
    // Any resource id selects its owner: the server closes that client's whole connection, not
    // just this window.
    XKillClient(x.get(), window);
    XSync(x.get(), False);
    return true;
}

std::optional<Rgb> VisualPrecision(const std::string& display, unsigned long window) {
    DisplayPtr x = Open(display);
    XWindowAttributes attributes;
    // The visual belongs to the connection, so its masks are read while `x` is still open.
    if (!x || !XGetWindowAttributes(x.get(), window, &attributes) ||
        attributes.visual->c_class != TrueColor)
        return std::nullopt;
    return Rgb{Step(attributes.visual->red_mask), Step(attributes.visual->green_mask),
               Step(attributes.visual->blue_mask)};
}

ScreenImage ReadWindowColours(const std::string& display, unsigned long window) {
    DisplayPtr x = Open(display);
    XWindowAttributes attributes;
    if (!x || !XGetWindowAttributes(x.get(), window, &attributes))
        return {};
    // XDestroyImage is a macro: the image is freed through its own function.
    auto destroy = [](XImage* image) { XDestroyImage(image); };
    // Fails, and so gives an empty image, for a window that is unmapped or reaches beyond the
    // screen. The area starts inside the border.
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(x.get(), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap),
        destroy);
    if (!image)
        return {};
    // Each pixel value the colormap turns into a colour once.
    std::map<unsigned long, Rgb> colours;
    // Repeated pixel values collapse into one map key, so a single XQueryColors request covers the
    // whole window instead of one round trip per pixel.
    for (int row = 0; row < attributes.height; ++row)
        for (int column = 0; column < attributes.width; ++column)
            colours.emplace(XGetPixel(image.get(), column, row), Rgb{});
    std::vector<XColor> cells;
    for (const auto& [pixel, unused] : colours) {
        XColor cell{};
        cell.pixel = pixel;
        cells.push_back(cell);
    }
    XQueryColors(x.get(), attributes.colormap, cells.data(), static_cast<int>(cells.size()));
    // X colour channels have 16 bits; the high byte is kept, so 0xFFFF becomes 255.
    for (const XColor& cell : cells)
        colours[cell.pixel] = {static_cast<std::uint8_t>(cell.red >> 8),
                               static_cast<std::uint8_t>(cell.green >> 8),
                               static_cast<std::uint8_t>(cell.blue >> 8)};
    ScreenImage shown(attributes.width, attributes.height);
    for (int row = 0; row < attributes.height; ++row)
        for (int column = 0; column < attributes.width; ++column)
            shown.Set(column, row, colours[XGetPixel(image.get(), column, row)]);
    return shown;
}

bool Click(const std::string& display, int x, int y) {
    CommandResult result =
        // The short pause lets the program see the pointer arrive before the button goes down.
        RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1",
                    "click", "1"},
                   {"DISPLAY=" + display});
    // True means that xdotool ran through, not that a window took the click.
    return result.status == 0;
}

}  // namespace desktop
