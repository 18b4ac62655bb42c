// A text laid out as the platform lays it out: the characters in the bidirectional order of the
// Unicode algorithm (FriBidi) on a left-to-right line, each run of one direction, face and script
// shaped by HarfBuzz (joining, marks on their bases, the ligatures a script requires), without
// kerning, as the platform's text output does not kern.
#pragma once

#include <string_view>

#include "text/layout_port.h"

namespace winplat::text::layout {

LaidOutText LayOut(std::u32string_view characters, LayoutFaces& faces);

}  // namespace winplat::text::layout
