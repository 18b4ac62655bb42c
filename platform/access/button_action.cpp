#include "access/button_action.h"

#include "core/layer_lock.h"
#include "user/window.h"
#include "win/user.h"

namespace winplat::access {

bool ClickButton(HWND button) {
    LPARAM middle;
    {
        LayerLock lock;
        auto window = user::FindWindowObject(lock, button);
        if (!window || !user::IsShown(lock, *window) || (window->style & WS_DISABLED)) {
            return false;
        }
        middle = MAKELPARAM(window->ClientWidth() / 2, window->ClientHeight() / 2);
    }
    // Posted, not handled here: the program's handlers run from its loop as for any click, not
    // inside the bridge's dispatch, and may end the window and its objects.
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(button, WM_LBUTTONUP, 0, middle);
    return true;
}

}  // namespace winplat::access
