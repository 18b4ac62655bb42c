/*
 * Keeps the list of classes that windows are made from. A class's place in the list gives its
 * atom, and entries are only appended, so an atom stays valid once given. Searching and
 * registering both hold the layer lock, which guards the list; the first use builds it with the
 * built-in button class in front.
 */
#include "user/window_class.h"

#include <strings.h>

#include <vector>

#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "user/button.h"
#include "user/screen.h"
#include "win/kernel.h"

namespace winplat::user {

namespace {

constexpr ATOM kFirstAtom = 0xC000;

// Registration order gives the atoms. Never destroyed, like every global of the layer.
std::vector<std::shared_ptr<const WindowClass>>& Classes() {
    // If building the list throws, the static stays uninitialised and the next call tries again.
    static auto* classes = [] {
        auto* list = new std::vector<std::shared_ptr<const WindowClass>>;
        auto button = std::make_shared<WindowClass>();
        button->name = "BUTTON";
        button->procedure = ButtonProc;
        button->builtIn = true;
        list->push_back(button);
        return list;
    }();
    return *classes;
}

}  // namespace

std::shared_ptr<const WindowClass> FindClass(LPCSTR name) {
    LayerLock lock;
    // Without the memory for the list of classes, not even the built-in ones are there yet.
    auto list = MadeUnlessOutOfMemory([] { return &Classes(); });
    if (!list) {
        return nullptr;
    }
    const auto& classes = **list;
    if (IS_INTRESOURCE(name)) {
        // Atom 0xC001 gives index 1. A value below 0xC000 wraps to a huge unsigned index and fails
        // the range check.
        auto index = static_cast<std::size_t>(reinterpret_cast<ULONG_PTR>(name)) - kFirstAtom;
        return index < classes.size() ? classes[index] : nullptr;
    }
    for (const auto& windowClass : classes) {
        if (strcasecmp(windowClass->name.c_str(), name) == 0) {
            return windowClass;
        }
    }
    return nullptr;
}

}  // namespace winplat::user

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    using namespace winplat::user;
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Held from the search to the append, so two threads cannot both register one name. FindClass
    // takes the lock again on the same thread, so it has to allow nesting.
    winplat::LayerLock lock;
    if (FindClass(windowClass->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // Without the memory for the class's record it is not registered.
    auto made = winplat::MadeUnlessOutOfMemory([&] {
        auto registered = std::make_shared<WindowClass>();
        registered->name = windowClass->lpszClassName;
        registered->style = windowClass->style;
        registered->procedure = windowClass->lpfnWndProc;
        registered->instance = windowClass->hInstance;
        registered->icon = windowClass->hIcon;
        registered->cursor = windowClass->hCursor;
        registered->background = windowClass->hbrBackground;
        auto& classes = Classes();
        classes.push_back(registered);
        // Computed after the append: the first class registered after BUTTON makes the size 2 and
        // the atom 0xC001.
        return static_cast<ATOM>(kFirstAtom + classes.size() - 1);
    });
    if (!made) {
        NoteNoMemoryFor("register the window class", windowClass->lpszClassName);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    return *made;
}
