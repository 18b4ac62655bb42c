// File names arrive as single-byte Windows-1251 text; the file system names files in UTF-8.
#pragma once

#include <string>

namespace winplat {

// The UTF-8 form of the Windows-1251 `name`. False when a byte of it has no character in the code
// page (0x98), or the conversion cannot be set up.
bool Utf8FromAnsi(const char* name, std::string& utf8);

}  // namespace winplat
