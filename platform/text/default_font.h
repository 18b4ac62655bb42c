// The layer's default font: one face at one pixel size, every byte of Windows-1251 rendered once,
// monochrome and hinted, on first use. Immutable after that, and never destroyed (a worker thread
// may still draw while the process ends).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "text/font_file.h"

namespace winplat::text {

// The rendered glyph of one byte, placed relative to the pen on the baseline.
struct Glyph {
    int left = 0;   // first inked column, right of the pen
    int top = 0;    // first inked row, above the baseline
    int width = 0;  // inked columns
    int rows = 0;   // inked rows
    int advance = 0;
    // False when the face has no glyph for the byte's character (or the code page none for the
    // byte): the byte then draws as the default character, the space.
    bool inFace = false;
    std::vector<std::uint8_t> ink;  // rows * width, 1 where inked

    bool Inked(int column, int row) const { return ink[row * width + column] != 0; }
};

class Font {
  public:
    // The pixel size of the em. With DejaVu Sans Bold it gives string widths close to those of the
    // platform's default system font.
    static constexpr int kPixelSize = 11;
    // The cell of the platform's default system font: 16 pixels, the baseline 13 below the top.
    // A face whose own ascent or descent is larger widens the cell.
    static constexpr int kSystemAscent = 13;
    static constexpr int kSystemDescent = 3;
    // The advance of every byte when no face could be loaded at all.
    static constexpr int kFallbackAdvance = 7;

    static const Font& Default();

    const Glyph& GlyphOf(unsigned char byte) const { return glyphs_[byte]; }
    int Ascent() const { return ascent_; }
    int CellHeight() const { return ascent_ + descent_; }
    // The smallest `left` of any glyph: how far ink may reach left of its pen.
    int MinLeft() const { return minLeft_; }
    // The face in use, or nothing if none could be loaded (then no byte draws ink).
    const std::optional<FontFile>& File() const { return file_; }

  private:
    Font();
    bool Render(const FontFile& file);
    void UseBlankCells();

    std::array<Glyph, 256> glyphs_;
    int ascent_ = kSystemAscent;
    int descent_ = kSystemDescent;
    int minLeft_ = 0;
    std::optional<FontFile> file_;
};

}  // namespace winplat::text
