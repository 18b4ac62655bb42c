/*
 * Gives a path too long for the ordinary Windows limit the prefix that lifts it, and returns other
 * names, or those it cannot resolve, unchanged.
 */
#include "entry/windows_long_path.h"

#include <windows.h>

namespace winplat::entry {

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::wstring PathForOpening(const std::wstring& name) {
    if (StartsWith(name, L"\\\\?\\") || StartsWith(name, L"\\\\.\\")) {
        return name;
    }
    // The length that the full path needs, its closing NUL included.
    const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    // A failed call returns 0 and ends here as well.
    if (needed <= MAX_PATH) {
        return name;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(name.c_str(), needed, full.data(), nullptr);
    // Success gives the length without the NUL, so it is below needed.
    if (length == 0 || length >= needed) {
        return name;
    }
    full.resize(length);
    if (StartsWith(full, L"\\\\")) {
        // \\server\share\f becomes \\?\UNC\server\share\f.
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

}  // namespace winplat::entry
