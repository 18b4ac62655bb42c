/*
 * Opens libdecor at run time, fills a table of its functions by name and makes a context on the
 * given display connection. Load hands out either a complete object or null, and the destructor
 * undoes whatever part was reached.
 */
#include "display/wayland_libdecor.h"

#include <dlfcn.h>

namespace winplat::display::wayland {

namespace {

// The library's soname: the ABI these declarations are of.
constexpr char kLibrary[] = "libdecor-0.so.0";

// The error callback gets no user data, so the handler is kept here for the whole process; a later
// Load replaces it.
void (*reportFailure)(const char*) = nullptr;

// The interface's other members are reserved, and null.
libdecor_interface ContextInterface() {
    libdecor_interface interface {};
    interface.error = [](libdecor*, libdecor_error, const char* message) {
        reportFailure(message);
    };
    return interface;
}
// Has static storage because the context keeps a pointer to it and not a copy.
libdecor_interface contextInterface = ContextInterface();

// The cast takes its type from the member passed in, so the compiler cannot check that the name
// matches it.
template <typename Call>
bool Find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

}  // namespace

std::unique_ptr<Libdecor> Libdecor::Load(wl_display* display, void (*failed)(const char*)) {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    // From here the object owns the library, so each early return below closes it through the
    // destructor.
    std::unique_ptr<Libdecor> loaded(new Libdecor());
    loaded->library_ = library;
    Libdecor& l = *loaded;
    bool found = Find(library, "libdecor_new", l.create) &&
                 Find(library, "libdecor_unref", l.unref) &&
                 Find(library, "libdecor_decorate", l.decorate) &&
                 Find(library, "libdecor_frame_unref", l.frameUnref) &&
                 Find(library, "libdecor_frame_set_title", l.setTitle) &&
                 Find(library, "libdecor_frame_set_app_id", l.setAppId) &&
                 Find(library, "libdecor_frame_set_min_content_size", l.setMinContentSize) &&
                 Find(library, "libdecor_frame_set_max_content_size", l.setMaxContentSize) &&
                 Find(library, "libdecor_frame_unset_capabilities", l.unsetCapabilities) &&
                 Find(library, "libdecor_frame_set_minimized", l.setMinimized) &&
                 Find(library, "libdecor_frame_map", l.map) &&
                 Find(library, "libdecor_frame_commit", l.commit) &&
                 Find(library, "libdecor_state_new", l.stateNew) &&
                 Find(library, "libdecor_state_free", l.stateFree) &&
                 Find(library, "libdecor_configuration_get_window_state", l.windowState);
    if (!found) {
        return nullptr;
    }
    // Set before the context exists, since the context's error callback calls it without a null
    // check.
    reportFailure = failed;
    l.context = l.create(display, &contextInterface);
    if (l.context == nullptr) {
        return nullptr;
    }
    return loaded;
}

Libdecor::~Libdecor() {
    // The context is null when Load stopped early, and unref may then be null too. It must run
    // before dlclose, which can unload its code.
    if (context != nullptr) {
        unref(context);
    }
    dlclose(library_);
}

}  // namespace winplat::display::wayland
