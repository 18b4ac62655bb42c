#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>
#include <iconv.h>
#include <unistd.h>

#include <bit>
#include <map>

#include "core/layer_lock.h"
#include "display/x11_window.h"
#include "user/window.h"
#include "winplat/icon_image.h"

namespace winplat::display::x11 {

namespace {

// Bits of _MOTIF_WM_HINTS, the hint that window managers read for the functions a window offers.
constexpr long kMotifFunctions = 1;
constexpr long kMotifDecorations = 2;
constexpr long kMotifFunctionMove = 4;
constexpr long kMotifFunctionMinimize = 8;
constexpr long kMotifFunctionClose = 32;
constexpr long kMotifDecorBorder = 2;
constexpr long kMotifDecorTitle = 8;
constexpr long kMotifDecorMenu = 16;
constexpr long kMotifDecorMinimize = 32;

std::string Utf8From1251(const std::string& text) {
    iconv_t converter = iconv_open("UTF-8", "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    std::string result(text.size() * 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    while (inLeft > 0 &&
           iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        // The one byte that Windows-1251 leaves undefined: skipped.
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    result.resize(result.size() - outLeft);
    return result;
}

void SetUtf8Property(::Display* display, ::Window id, Atom property, Atom utf8,
                     const std::string& text) {
    XChangeProperty(display, id, property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
}

void SetIcon(::Display* display, const Atoms& atoms, ::Window id, HICON icon) {
    const IconImage* image = IconImageOf(icon);
    if (image == nullptr || image->width <= 0 || image->height <= 0) {
        return;
    }
    // Format 32 properties travel as longs: width, height, then the pixels as ARGB.
    std::vector<long> data;
    data.reserve(2 + image->argb.size());
    data.push_back(image->width);
    data.push_back(image->height);
    for (std::uint32_t pixel : image->argb) {
        data.push_back(static_cast<long>(pixel));
    }
    XChangeProperty(display, id, atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

void SetFixedSize(::Display* display, ::Window id, int x, int y, int width, int height) {
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PPosition | USPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints->x = x;
    hints->y = y;
    hints->width = hints->min_width = hints->max_width = width;
    hints->height = hints->min_height = hints->max_height = height;
    hints->win_gravity = NorthWestGravity;
    XSetWMNormalHints(display, id, hints);
    XFree(hints);
}

void SetTitleAndClass(::Display* display, const Atoms& atoms, ::Window id,
                      const std::string& programName, const user::Window& window) {
    std::string title = Utf8From1251(window.text);
    char* list[] = {title.data()};
    XTextProperty name;
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) >= Success) {
        XSetWMName(display, id, &name);
        XSetWMIconName(display, id, &name);
        XFree(name.value);
    }
    SetUtf8Property(display, id, atoms.netWmName, atoms.utf8String, title);
    SetUtf8Property(display, id, atoms.netWmIconName, atoms.utf8String, title);

    std::string resourceName = programName;
    std::string resourceClass = window.windowClass->name;
    XClassHint classHint{resourceName.data(), resourceClass.data()};
    XSetClassHint(display, id, &classHint);

    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMHints(display, id, hints);
    XFree(hints);
}

// The functions of the title bar: moving, minimising and closing, no maximising or resizing.
void SetFunctions(::Display* display, const Atoms& atoms, ::Window id, DWORD style) {
    long functions = kMotifFunctionMove | kMotifFunctionClose;
    long decorations = kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu;
    if (style & WS_MINIMIZEBOX) {
        functions |= kMotifFunctionMinimize;
        decorations |= kMotifDecorMinimize;
    }
    long hints[5] = {kMotifFunctions | kMotifDecorations, functions, decorations, 0, 0};
    XChangeProperty(display, id, atoms.motifHints, atoms.motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

int ShiftOf(unsigned long mask) {
    return mask == 0 ? 0 : std::countr_zero(mask);
}

// A colour channel (0..255) placed under `mask`.
unsigned long Channel(std::uint32_t value, unsigned long mask) {
    int bits = std::popcount(mask);
    return ((bits >= 8 ? value << (bits - 8) : value >> (8 - bits)) << ShiftOf(mask)) & mask;
}

}  // namespace

Atoms InternAtoms(::Display* display) {
    Atoms atoms;
    atoms.protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    atoms.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    atoms.netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    atoms.netWmIconName = XInternAtom(display, "_NET_WM_ICON_NAME", False);
    atoms.netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    atoms.netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    atoms.utf8String = XInternAtom(display, "UTF8_STRING", False);
    atoms.motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    return atoms;
}

void SetUpWindow(::Display* display, const Atoms& atoms, const std::string& programName,
                 const user::Window& window, XWindow& out) {
    int screen = DefaultScreen(display);
    int width = std::max(window.ClientWidth(), 1);
    int height = std::max(window.ClientHeight(), 1);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the surface covers it all; no flash of another colour
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    out.id = XCreateWindow(display, RootWindow(display, screen), window.rect.left, window.rect.top,
                           width, height, 0, DefaultDepth(display, screen), InputOutput,
                           DefaultVisual(display, screen),
                           CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
    if (out.id == 0) {
        return;
    }
    out.handle = window.handle;
    out.queue = window.queue.get();
    SetTitleAndClass(display, atoms, out.id, programName, window);
    SetFixedSize(display, out.id, window.rect.left, window.rect.top, width, height);
    SetFunctions(display, atoms, out.id, window.style);
    Atom protocols[] = {atoms.deleteWindow};
    XSetWMProtocols(display, out.id, protocols, 1);
    long pid = getpid();
    XChangeProperty(display, out.id, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    SetIcon(display, atoms, out.id, window.windowClass->icon);
    out.cursor = window.windowClass->cursor;
    XDefineCursor(display, out.id, CursorFor(display, out.cursor));

    out.gc = XCreateGC(display, out.id, 0, nullptr);
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    out.image = XCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                             ZPixmap, 0, reinterpret_cast<char*>(out.pixels.data()), width, height,
                             32, width * 4);
}

void StorePixels(XWindow& window, const std::uint32_t* source, int width, const RECT& area) {
    XImage* image = window.image;
    bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                  image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                  (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    for (LONG y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = source + static_cast<std::size_t>(y) * width;
        for (LONG x = area.left; x < area.right; ++x) {
            std::uint32_t pixel = row[x];
            if (direct) {
                window.pixels[static_cast<std::size_t>(y) * image->width + x] = pixel;
                continue;
            }
            XPutPixel(image, x, y,
                      Channel(pixel >> 16 & 0xFF, image->red_mask) |
                          Channel(pixel >> 8 & 0xFF, image->green_mask) |
                          Channel(pixel & 0xFF, image->blue_mask));
        }
    }
}

Cursor CursorFor(::Display* display, HCURSOR cursor) {
    static auto* cursors = new std::map<HCURSOR, Cursor>;
    auto known = cursors->find(cursor);
    if (known != cursors->end()) {
        return known->second;
    }
    Cursor made = 0;
    const IconImage* image = IconImageOf(cursor);
    XRenderPictFormat* format = XRenderFindStandardFormat(display, PictStandardARGB32);
    if (image != nullptr && format != nullptr && image->width > 0 && image->height > 0) {
        // The render extension wants premultiplied pixels; with alpha 0 or 255 that is clearing
        // the colour of the see-through ones.
        std::vector<std::uint32_t> pixels(image->argb);
        for (std::uint32_t& pixel : pixels) {
            if ((pixel >> 24) == 0) {
                pixel = 0;
            }
        }
        ::Window root = DefaultRootWindow(display);
        Pixmap pixmap = XCreatePixmap(display, root, image->width, image->height, 32);
        XImage* picture =
            XCreateImage(display, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                         image->width, image->height, 32, image->width * 4);
        GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XPutImage(display, pixmap, gc, picture, 0, 0, 0, 0, image->width, image->height);
        picture->data = nullptr;  // the vector owns the pixels
        XDestroyImage(picture);
        XFreeGC(display, gc);
        Picture source = XRenderCreatePicture(display, pixmap, format, 0, nullptr);
        made = XRenderCreateCursor(display, source, image->hotspot.x, image->hotspot.y);
        XRenderFreePicture(display, source);
        XFreePixmap(display, pixmap);
    }
    if (made == 0) {
        made = XCreateFontCursor(display, XC_left_ptr);
    }
    cursors->emplace(cursor, made);
    return made;
}

}  // namespace winplat::display::x11
