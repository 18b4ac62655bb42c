/*
 * Answers the messages that a window procedure does not handle itself. Window data is read under
 * the layer lock, while calls that can run a window procedure, such as DestroyWindow and
 * SendMessageA, are made without it. Closing goes in two steps, SC_CLOSE sending WM_CLOSE and
 * WM_CLOSE destroying the window, so a program's procedure can step in at either.
 */
#include <algorithm>
#include <cstring>

#include "core/layer_lock.h"
#include "user/focus.h"
#include "user/window.h"

using namespace winplat;
using namespace winplat::user;

namespace {

LRESULT EraseBackground(HWND window, HDC dc) {
    HBRUSH background;
    RECT client;
    {
        // The lock ends with this block, since FillRect takes the layer lock itself.
        LayerLock lock;
        auto object = FindWindowObject(lock, window);
        if (!object || object->windowClass->background == nullptr) {
            return 0;
        }
        background = object->windowClass->background;
        client = object->ClientRect();
    }
    return FillRect(dc, &client, background) ? 1 : 0;
}

LRESULT CopyText(HWND window, WPARAM capacity, LPARAM buffer) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    auto* text = reinterpret_cast<char*>(buffer);
    if (!object || text == nullptr || capacity == 0) {
        return 0;
    }
    // One byte is kept for the terminator: a capacity of 5 gives at most 4 characters, and 4 is
    // returned. A capacity of 0 was refused above because the subtraction would wrap.
    std::size_t length = std::min<std::size_t>(object->text.size(), capacity - 1);
    std::memcpy(text, object->text.data(), length);
    text[length] = '\0';
    return static_cast<LRESULT>(length);
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(window, reinterpret_cast<HDC>(wParam));
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // Even with nothing drawn, BeginPaint clears the pending update and has the background
            // erased; without it the update would stay pending.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ACTIVATE:
            // An activated window takes the focus unless one of its children already has it.
            if (LOWORD(wParam) != WA_INACTIVE) {
                HWND focus = GetFocus();
                while (focus != nullptr && focus != window) {
                    focus = GetParent(focus);
                }
                if (focus == nullptr) {
                    SetFocusTo(window);
                }
            }
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are not part of the command: 0xF063 counts as SC_CLOSE, 0xF060.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    SendMessageA(window, WM_CLOSE, 0, 0);
                    break;
                case SC_MINIMIZE:
                    ShowWindow(window, SW_MINIMIZE);
                    break;
            }
            return 0;
        case WM_GETTEXT:
            return CopyText(window, wParam, lParam);
        case WM_GETTEXTLENGTH: {
            LayerLock lock;
            auto object = FindWindowObject(lock, window);
            return object ? static_cast<LRESULT>(object->text.size()) : 0;
        }
        default:
            return 0;
    }
}
