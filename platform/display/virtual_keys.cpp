/*
 * Translates the few keysyms that the windows take by a fixed switch; both Enter keys give
 * VK_RETURN, and a keysym not listed gives 0.
 */
#include "display/virtual_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "win/user.h"

namespace winplat::display {

UINT VirtualKeyOfKeysym(std::uint32_t keysym) {
    switch (keysym) {
        case XKB_KEY_space:
            return VK_SPACE;
        case XKB_KEY_Tab:
            return VK_TAB;
        case XKB_KEY_Return:
        case XKB_KEY_KP_Enter:
            return VK_RETURN;
        case XKB_KEY_Escape:
            return VK_ESCAPE;
        default:
            return 0;
    }
}

}  // namespace winplat::display
