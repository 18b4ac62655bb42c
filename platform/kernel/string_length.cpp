/*
 * Counts bytes with strlen, testing for null first because strlen must not receive it.
 */
#include <cstring>

#include "win/kernel.h"

int WINAPI lstrlenA(LPCSTR text) {
    if (text == nullptr) {
        return 0;
    }
    return static_cast<int>(std::strlen(text));
}
