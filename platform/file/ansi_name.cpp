/*
 * Turns a NUL-ended Windows-1251 name into UTF-8 with a single iconv call into a buffer sized for
 * the worst case.
 */
#include "file/ansi_name.h"

#include <iconv.h>

#include <cstring>

namespace winplat {

bool Utf8FromAnsi(const char* name, std::string& utf8) {
    iconv_t converter = iconv_open("UTF-8", "WINDOWS-1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    std::size_t inLeft = std::strlen(name);
    // Every Windows-1251 character takes at most three bytes of UTF-8.
    utf8.assign(inLeft * 3, '\0');
    char* in = const_cast<char*>(name);
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    // iconv has lowered outLeft by what it wrote, so this cuts the unused tail; after a failure
    // the part converted before the bad byte remains.
    utf8.resize(utf8.size() - outLeft);
    return converted;
}

}  // namespace winplat
