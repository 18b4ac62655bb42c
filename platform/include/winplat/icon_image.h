// The picture behind an icon or cursor handle, for the display to hand to the window system.
#pragma once

#include <cstdint>
#include <vector>

#include "win/types.h"

namespace winplat {

struct IconImage {
    int width = 0;
    int height = 0;
    POINT hotspot{0, 0};              // a cursor's hotspot; an icon's centre
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row from the top; alpha is 0 or 255
};

// The image of a live icon or cursor (HCURSOR is an HICON), or null for any other handle.
const IconImage* IconImageOf(HICON icon);

// Every size of a live icon for the window system: those of its IconSizes resource when it has
// one, else its one image; nothing for any other handle.
std::vector<const IconImage*> IconSizesOf(HICON icon);

}  // namespace winplat
