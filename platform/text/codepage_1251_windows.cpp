#include <windows.h>

#include "text/codepage_1251_table.h"

namespace winplat::text {

bool ReadSystemTableOf1251(std::array<char32_t, 256>& table) {
    constexpr UINT kCodePage1251 = 1251;
    if (!IsValidCodePage(kCodePage1251)) {
        return false;
    }
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t out[2];
        // One byte of a single-byte code page is one character, or none: MB_ERR_INVALID_CHARS
        // refuses a byte the code page leaves unassigned instead of making it a default character.
        if (MultiByteToWideChar(kCodePage1251, MB_ERR_INVALID_CHARS, &in, 1, out, 2) == 1) {
            table[byte] = out[0];
        }
    }
    return true;
}

}  // namespace winplat::text
