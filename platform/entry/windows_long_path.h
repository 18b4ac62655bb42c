// The name by which the system opens a file whatever the length of its path.
#pragma once

#include <string>

namespace winplat::entry {

// `name` itself when its full path fits in MAX_PATH characters (with the closing NUL) or it is
// already in the \\?\ or \\.\ form; otherwise the \\?\ form of its full path (\\?\UNC\ for a
// server's share), which the wide functions open without the MAX_PATH limit, whatever the system's
// long-path setting. The full path is what GetFullPathNameW makes of `name`, against the current
// folder, so that the \\?\ form, which the system takes as it is, names the same file.
std::wstring PathForOpening(const std::wstring& name);

}  // namespace winplat::entry
