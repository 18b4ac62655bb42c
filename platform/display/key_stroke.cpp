#include <xkbcommon/xkbcommon.h>

#include "display/display.h"

namespace winplat::display {

KeyStroke StrokeOf(std::uint32_t keysym, std::uint32_t modifiers, std::uint32_t keycode,
                   std::uint32_t time) {
    KeyStroke stroke{keysym, modifiers, keycode, time, {}};
    // What a toolkit tells a reader: the character typed when it can be seen (or Control is
    // held), else the key's name, "KP_Enter", "Insert".
    char text[64] = {};
    const int length = xkb_keysym_to_utf8(keysym, text, sizeof text);
    const bool control = (modifiers & 4) != 0;
    if (length > 1 && (control || static_cast<unsigned char>(text[0]) > 0x20) && text[0] != 0x7F) {
        stroke.text = text;
    } else if (xkb_keysym_get_name(keysym, text, sizeof text) > 0) {
        stroke.text = text;
    }
    return stroke;
}

}  // namespace winplat::display
