// What the layer and its layout module share: the module lays a text out (the bidirectional order,
// shaping) with the faces the layer's font gives it, and hands back the glyphs to draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FT_FaceRec_;

namespace winplat::text {

// The faces of the layer's font, as the layout asks for them: 0 is the default face, any other
// number a face that fontconfig found for characters the default face lacks.
class LayoutFaces {
  public:
    // The face that draws `character`: the default face when it has the character or when no
    // installed face does (it then draws its box).
    virtual int FaceOf(char32_t character) = 0;
    // Whether `face` has a glyph for `character`.
    virtual bool Has(int face, char32_t character) = 0;
    // The FreeType face, set to the font's pixel size.
    virtual FT_FaceRec_* FreeTypeFace(int face) = 0;

  protected:
    ~LayoutFaces() = default;
};

// One glyph of a laid-out text, in drawing order: left to right.
struct LaidOutGlyph {
    int face = 0;
    unsigned index = 0;    // the glyph within its face
    std::int64_t pen = 0;  // where the glyph's cell starts, from the text's start, in pixels
    int x = 0;             // the glyph's offset from its pen, rightwards
    int y = 0;             // and upwards from the baseline
};

struct LaidOutText {
    std::vector<LaidOutGlyph> glyphs;
    std::int64_t advance = 0;  // the width of the whole text's cells
};

// The module's file, looked for where the accessibility module is, and its entry.
inline constexpr char kLayoutModuleFile[] = "winplat-layout.so";
inline constexpr char kLayoutModuleEntry[] = "winplat_lay_out";
using LayOutFunction = void (*)(const char32_t* characters, std::size_t count, LayoutFaces* faces,
                                LaidOutText* text);

}  // namespace winplat::text
