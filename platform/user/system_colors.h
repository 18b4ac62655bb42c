// The system colours: the values of the platform's default light scheme.
#pragma once

#include <cstdint>

#include "win/user.h"

namespace winplat::user {

// The colour `index` as a surface pixel; black for an unknown index.
std::uint32_t SysColorPixel(int index);

// A class background of the form (HBRUSH)(COLOR_x + 1): true, with the colour's index.
bool IsSysColorBackground(HBRUSH brush, int& index);

}  // namespace winplat::user
