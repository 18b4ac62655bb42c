#include "text/layout/lay_out.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <memory>

#include "text/layout/runs.h"

namespace winplat::text::layout {
namespace {

struct FontDeleter {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// HarfBuzz's positions are in 1/64 pixel.
int Pixels(hb_position_t position) {
    return static_cast<int>(std::lround(position / 64.0));
}

// Shapes `run` of `characters` (the text around it given as context, for joining) and appends its
// glyphs, already in visual order, with the pen at `pen` (1/64 pixel), which it moves on.
void ShapeRun(std::u32string_view characters, const Run& run, LayoutFaces& faces, std::int64_t& pen,
              LaidOutText& text) {
    // The advances hinted as the glyphs are rendered (monochrome), so that a run of the default
    // face is as wide as the same characters drawn one by one.
    const std::unique_ptr<hb_font_t, FontDeleter> font(
        hb_ft_font_create_referenced(faces.FreeTypeFace(run.face)));
    hb_ft_font_set_load_flags(font.get(), FT_LOAD_TARGET_MONO);
    const std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(characters.data()),
                        static_cast<int>(characters.size()), static_cast<unsigned>(run.start),
                        static_cast<int>(run.length));
    hb_buffer_set_direction(buffer.get(), run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), run.script);
    hb_buffer_guess_segment_properties(buffer.get());
    const hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                 HB_FEATURE_GLOBAL_END};
    hb_shape(font.get(), buffer.get(), &noKerning, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    for (unsigned i = 0; i < count; ++i) {
        LaidOutGlyph glyph;
        glyph.face = run.face;
        glyph.index = infos[i].codepoint;
        glyph.pen = (pen + 32) >> 6;
        glyph.x = Pixels(positions[i].x_offset);
        glyph.y = Pixels(positions[i].y_offset);
        text.glyphs.push_back(glyph);
        pen += positions[i].x_advance;
    }
}

}  // namespace

LaidOutText LayOut(std::u32string_view characters, LayoutFaces& faces) {
    LaidOutText text;
    std::int64_t pen = 0;
    for (const Run& run : InVisualOrder(RunsOf(characters, faces))) {
        ShapeRun(characters, run, faces, pen, text);
    }
    text.advance = (pen + 32) >> 6;
    return text;
}

}  // namespace winplat::text::layout

extern "C" __attribute__((visibility("default"))) void winplat_lay_out(
    const char32_t* characters, std::size_t count, winplat::text::LayoutFaces* faces,
    winplat::text::LaidOutText* text) {
    *text = winplat::text::layout::LayOut(std::u32string_view(characters, count), *faces);
}
