/*
 * Creates a top-level window on the X server and fills the buffer its picture is sent from.
 * SetUpWindow picks the pixel format first, since depth, visual and colormap follow from it, then
 * creates the window, hangs the properties on it and lays a client-side image over `out.pixels`.
 * Its requests are sent without checking each one, and a single error trap gathers what the server
 * refuses. Later, StorePixels converts drawn pixels into that image without a request to the
 * server. Cursors are made apart from windows and handed in.
 */
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <unistd.h>

#include <algorithm>

#include "display/scaled_copy.h"
#include "display/x11_errors.h"
#include "display/x11_window.h"

namespace winplat::display::x11 {

namespace {

// Bits of _MOTIF_WM_HINTS, the hint that window managers read for the functions a window offers.
constexpr long kMotifFunctions = 1;
// kMotifFunctions and this bit go into the first word of the hint and tell which of the next two
// words count. The kMotifFunction bits below fill the second word, the kMotifDecor bits the third.
constexpr long kMotifDecorations = 2;
constexpr long kMotifFunctionMove = 4;
constexpr long kMotifFunctionMinimize = 8;
constexpr long kMotifFunctionClose = 32;
constexpr long kMotifDecorBorder = 2;
constexpr long kMotifDecorTitle = 8;
constexpr long kMotifDecorMenu = 16;
constexpr long kMotifDecorMinimize = 32;

// Format 8 counts the length in bytes, and the closing NUL is not part of the property.
void SetUtf8Property(::Display* display, ::Window id, Atom property, Atom utf8,
                     const std::string& text) {
    XChangeProperty(display, id, property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
}

// All sizes go into one property, one behind the other. A reader finds the next size by skipping
// width times height values, so `argb` must hold exactly that many: a 16 x 16 icon takes 2 + 256 =
// 258 longs.
void SetIcon(::Display* display, const Atoms& atoms, ::Window id,
             const std::vector<const IconImage*>& icons) {
    // Format 32 properties travel as longs: for each size its width, height, then the pixels as
    // ARGB.
    std::vector<long> data;
    for (const IconImage* image : icons) {
        if (image == nullptr || image->width <= 0 || image->height <= 0) {
            continue;
        }
        data.push_back(image->width);
        data.push_back(image->height);
        data.insert(data.end(), image->argb.begin(), image->argb.end());
    }
    // With no usable image the property is left unset rather than set empty.
    if (data.empty()) {
        return;
    }
    XChangeProperty(display, id, atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

// Equal minimum and maximum sizes are what tell a window manager that the window cannot be
// resized. A later change of size has to set these hints anew.
void SetFixedSize(::Display* display, ::Window id, int x, int y, int width, int height) {
    XMemory<XSizeHints> hints(XAllocSizeHints());
    // Only the fields named in `flags` are read. USPosition presents the place as the user's
    // choice, which window managers are more inclined to keep than a program's.
    hints->flags = PPosition | USPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints->x = x;
    hints->y = y;
    hints->width = hints->min_width = hints->max_width = width;
    hints->height = hints->min_height = hints->max_height = height;
    hints->win_gravity = NorthWestGravity;
    XSetWMNormalHints(display, id, hints.get());
}

void SetTitleAndClass(::Display* display, const Atoms& atoms, ::Window id,
                      const std::string& programName, const CreationRecord& record) {
    std::string title = record.title;
    const bool ascii = std::all_of(title.begin(), title.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // As a STRING, what Xlib would make of it too, without its locale's converters, which
        // crash when memory runs out while they load.
        XTextProperty name{reinterpret_cast<unsigned char*>(title.data()), XA_STRING, 8,
                           title.size()};
        XSetWMName(display, id, &name);
        XSetWMIconName(display, id, &name);
    } else {
        char* list[] = {title.data()};
        XTextProperty name;
        // A positive result counts characters that could not be converted, and the property is
        // still made; only negative results are errors. In that case the older names stay unset,
        // and the UTF-8 properties below still carry the title.
        if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) >= Success) {
            XSetWMName(display, id, &name);
            XSetWMIconName(display, id, &name);
            XFree(name.value);
        }
    }
    SetUtf8Property(display, id, atoms.netWmName, atoms.utf8String, title);
    SetUtf8Property(display, id, atoms.netWmIconName, atoms.utf8String, title);

    // XClassHint takes writable char pointers, hence the copies.
    std::string resourceName = programName;
    std::string resourceClass = record.className;
    XClassHint classHint{resourceName.data(), resourceClass.data()};
    XSetClassHint(display, id, &classHint);
}

// The functions of the title bar: moving, minimising and closing, no maximising or resizing.
void SetFunctions(::Display* display, const Atoms& atoms, ::Window id, bool canMinimise) {
    long functions = kMotifFunctionMove | kMotifFunctionClose;
    long decorations = kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu;
    if (canMinimise) {
        functions |= kMotifFunctionMinimize;
        decorations |= kMotifDecorMinimize;
    }
    // Format 32 data is an array of longs. A window that can be minimised gets functions 4 + 32 +
    // 8 = 44 and decorations 2 + 8 + 16 + 32 = 58, any other 36 and 26. The last two words stay 0,
    // as no flag marks them.
    long hints[5] = {kMotifFunctions | kMotifDecorations, functions, decorations, 0, 0};
    XChangeProperty(display, id, atoms.motifHints, atoms.motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

// The cursor of `image` as the render extension makes it, from premultiplied pixels; with alpha 0
// or 255 that is clearing the colour of the see-through ones.
Cursor MakeArgbCursor(::Display* display, const IconImage& image, XRenderPictFormat* format) {
    std::vector<std::uint32_t> pixels(image.argb);
    for (std::uint32_t& pixel : pixels) {
        // Premultiplied colour may not exceed its alpha: 0x00FFFFFF must become 0, while
        // 0xFF102030 is right as it stands.
        if ((pixel >> 24) == 0) {
            pixel = 0;
        }
    }
    OwnedPixmap pixmap(
        display, XCreatePixmap(display, DefaultRootWindow(display), image.width, image.height, 32));
    // The image only points at `pixels`, which must live until XPutImage has taken them.
    OwnedImage picture(XCreateImage(display, nullptr, 32, ZPixmap, 0,
                                    reinterpret_cast<char*>(pixels.data()), image.width,
                                    image.height, 32, image.width * 4));
    // This failure happens in the client and raises no X error, so the 0 is what sends MakeCursor
    // to its arrow.
    if (!picture) {
        return 0;
    }
    // A graphics context works only with drawables of its own depth, so it is made from the 32-bit
    // pixmap, not from the root window.
    OwnedGC gc(display, XCreateGC(display, pixmap.Get(), 0, nullptr));
    XPutImage(display, pixmap.Get(), gc.Get(), picture.get(), 0, 0, 0, 0, image.width,
              image.height);
    OwnedPicture source(display, XRenderCreatePicture(display, pixmap.Get(), format, 0, nullptr));
    return XRenderCreateCursor(display, source.Get(), image.hotspot.x, image.hotspot.y);
}

}  // namespace

// False makes the server create a name it does not know yet, so no atom depends on a window
// manager having started.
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

bool SetUpWindow(::Display* display, const Atoms& atoms, const std::string& programName,
                 const CreationRecord& record, Cursor cursor, Scale scale, XWindow& out) {
    // The server may refuse the window or any of its parts (a size or depth it cannot make, no
    // memory left): all of it is waited for once, at the end.
    ErrorTrap trap(display);
    int screen = DefaultScreen(display);
    // X refuses a window of width or height 0, so an empty client area becomes 1 logical pixel
    // before scaling. At scale 1.5, 640 x 480 becomes 960 x 720.
    int width = static_cast<int>(scale.Device(std::max(record.clientWidth, 1)));
    int height = static_cast<int>(scale.Device(std::max(record.clientHeight, 1)));
    POINT position{static_cast<LONG>(scale.Device(record.position.x)),
                   static_cast<LONG>(scale.Device(record.position.y))};
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the surface covers it all; no flash of another colour
    attributes.bit_gravity = NorthWestGravity;
    // Selected at creation, so that no event can slip by between making the window and asking for
    // them.
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
    out.format = PixelFormat::Choose(display, screen);
    unsigned long valueMask = CWBackPixmap | CWBitGravity | CWEventMask;
    if (Colormap own = out.format.OwnColormap()) {
        // A visual other than the root's needs a colormap and a border of its own.
        attributes.colormap = own;
        // Without a border pixel the border is copied from the parent, which ends in BadMatch when
        // the depths differ, even for a border of width 0.
        attributes.border_pixel = 0;
        valueMask |= CWColormap | CWBorderPixel;
    }
    ::Window id = XCreateWindow(display, RootWindow(display, screen), position.x, position.y, width,
                                height, 0, out.format.Depth(), InputOutput,
                                out.format.WindowVisual(), valueMask, &attributes);
    // Xlib hands out the id before the server has answered, so it says nothing about success; the
    // steps below use it regardless.
    out.id = OwnedWindow(display, id);
    out.handle = record.window;
    SetTitleAndClass(display, atoms, id, programName, record);
    SetFixedSize(display, id, position.x, position.y, width, height);
    SetFunctions(display, atoms, id, record.canMinimise);
    // With this protocol a window manager asks for closing by a message instead of cutting the
    // connection.
    Atom protocols[] = {atoms.deleteWindow};
    XSetWMProtocols(display, id, protocols, 1);
    // A long, because Xlib reads format 32 data as longs and would read past a 4-byte pid_t.
    long pid = getpid();
    XChangeProperty(display, id, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    SetIcon(display, atoms, id, record.icons);
    XDefineCursor(display, id, cursor);

    out.gc = OwnedGC(display, XCreateGC(display, id, 0, nullptr));
    // The cast comes before the product, so that it is not computed in int. The image below points
    // into this buffer, so the vector must not be resized while the image exists.
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    out.image.reset(XCreateImage(display, out.format.WindowVisual(), out.format.Depth(), ZPixmap, 0,
                                 reinterpret_cast<char*>(out.pixels.data()), width, height, 32,
                                 width * 4));
    if (!out.image || !trap.Passed()) {
        out = XWindow{};  // what was made goes again, inside the trap
        return false;
    }
    return true;
}

// Must run before mapping, when the window manager reads the state. The call replaces the whole
// WM_HINTS property, so any further hint has to be set here too.
void SetInitialState(::Display* display, ::Window id, int state) {
    XMemory<XWMHints> hints(XAllocWMHints());
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = state;
    XSetWMHints(display, id, hints.get());
}

void StorePixels(XWindow& window, const Surface& surface, const RECT& area) {
    XImage* image = window.image.get();
    // The clip is against the surface alone; the window's image must be at least as large.
    const RECT part = Intersect(area, surface.DeviceBounds());
    // With equal formats whole pixels are copied. `image->width` serves as the row length because
    // the rows were made width * 4 bytes long, without padding.
    if (window.format.SameAsSurface(*image)) {
        CopyPixels({surface.Row(0), surface.DeviceWidth()}, part,
                   {window.pixels.data(), image->width});
        return;
    }
    for (LONG y = part.top; y < part.bottom; ++y) {
        const std::uint32_t* row = surface.Row(y);
        for (LONG x = part.left; x < part.right; ++x) {
            // XPutPixel minds the image's depth and byte order, which a plain store would not.
            XPutPixel(image, static_cast<int>(x), static_cast<int>(y),
                      window.format.PixelOf(row[x]));
        }
    }
}

OwnedCursor MakeCursor(::Display* display, const IconImage* image, Scale scale) {
    XRenderPictFormat* format = XRenderFindStandardFormat(display, PictStandardARGB32);
    if (image != nullptr && format != nullptr && image->width > 0 && image->height > 0) {
        // A server without 32-bit pixmaps or the render extension's cursors refuses it.
        ErrorTrap trap(display);
        OwnedCursor cursor(display, MakeArgbCursor(display, EnlargedImage(*image, scale), format));
        // The id is nonzero even for a cursor the server refused, so the trap decides. A refused
        // cursor is released before the trap, being declared after it.
        if (trap.Passed() && cursor) {
            return cursor;
        }
    }
    return OwnedCursor(display, XCreateFontCursor(display, XC_left_ptr));
}

}  // namespace winplat::display::x11
