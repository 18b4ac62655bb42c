// The runs of a text: the stretches of one embedding level, one face and one script, in logical
// order, and the order in which a line shows them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <hb.h>

#include "text/layout_port.h"

namespace winplat::text::layout {

struct Run {
    std::size_t start = 0;  // the first character, a logical index
    std::size_t length = 0;
    int level = 0;  // odd: right to left
    int face = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

// The text cut into runs. A mark, a joiner or a variation selector keeps the face of the character
// before it where that face has it, so that a base and its marks are shaped together.
std::vector<Run> RunsOf(std::u32string_view characters, LayoutFaces& faces);

// The runs in the order shown from left to right: from the highest level down to the lowest odd
// one, every stretch of runs at that level or above is reversed.
std::vector<Run> InVisualOrder(std::vector<Run> runs);

}  // namespace winplat::text::layout
