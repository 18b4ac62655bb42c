// The layer's default font: one face at one pixel size, monochrome and hinted, and the same face at
// the device size of each scale that text is drawn at. Every byte of Windows-1251 is rendered once,
// on first use. A text with other characters is laid out (the layout module, text/layout_port.h)
// with the default face and, for characters it lacks, faces that fontconfig finds for them at the
// same size; each of their glyphs is rendered the first time it is drawn. The fonts are never
// destroyed (a worker thread may still draw while the process ends).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/scale.h"
#include "text/font_file.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace winplat::text {

// FreeType's library and face, each closed with its own call.
struct LibraryDeleter {
    void operator()(FT_LibraryRec_* library) const;
};
struct FaceDeleter {
    void operator()(FT_FaceRec_* face) const;
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// The rendered glyph of one character, placed relative to the pen on the baseline.
struct Glyph {
    int left = 0;   // first inked column, right of the pen
    int top = 0;    // first inked row, above the baseline
    int width = 0;  // inked columns
    int rows = 0;   // inked rows
    int advance = 0;
    // False when the face has no glyph for the character (or the code page no character for the
    // byte): it then draws as the default character, the space.
    bool inFace = false;
    std::vector<std::uint8_t> ink;  // rows * width, 1 where inked

    bool Inked(int column, int row) const { return ink[row * width + column] != 0; }
};

// A glyph of a text placed on its line.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    std::int64_t pen = 0;  // where its cell starts, from the text's start
    int x = 0;             // its offset from the pen, rightwards
    int y = 0;             // and upwards
};

// A text's glyphs, left to right, and the width of its cells.
struct PlacedText {
    std::vector<PlacedGlyph> glyphs;
    std::int64_t advance = 0;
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

    // The default font, made on first use.
    static const Font& Default();
    // The default font's face at its pixel size x `scale`, for drawing at that scale's device
    // pixels (the default font itself at scale 1); made on first use. Text is laid out with the
    // default font's advances, so its glyphs only give the ink.
    static const Font& AtScale(Scale scale);

    // A face found as the default font is (font_file.h), one that has the Cyrillic letters: the one
    // that fontconfig gives, or else another installed one. When it has to take another, or none
    // has them, it says so in one line on standard error.
    Font();
    // The face of `file` at `size` 64ths of a pixel; with no file, blank cells.
    Font(const std::optional<FontFile>& file, long size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GlyphOf(unsigned char byte) const { return glyphs_[byte]; }
    // The glyph of the cell of `character` in a text drawn one cell per character: its byte's
    // glyph, the default character's for kNoCharacter or a character beyond the code page.
    const Glyph& CellGlyphOf(char32_t character) const;
    // Whether the ANSI text is drawn one cell per byte or escape, each the CellGlyphOf its
    // character: a text of the code page, or any text when no face could be loaded. Such a text
    // is drawn and measured without memory; any other is laid out (Place).
    bool DrawsInCells(std::string_view ansi) const;
    // The glyphs that draw `characters`. A text of Windows-1251 characters is drawn one cell per
    // character, each its byte's glyph (kNoCharacter the default character's); any other is laid
    // out. Safe from any thread.
    PlacedText Place(std::u32string_view characters) const;
    int Ascent() const { return ascent_; }
    int CellHeight() const { return ascent_ + descent_; }
    // The face in use, or nothing if none could be loaded (then no byte draws ink).
    const std::optional<FontFile>& File() const { return file_; }
    // The line said on standard error about the choice of the face; empty when there was nothing
    // to say.
    const std::string& Complaint() const { return complaint_; }

  private:
    class Faces;

    bool Render(const FontFile& file, long size);
    bool HasCyrillic() const;
    void UseBlankCells();
    void Release();

    std::array<Glyph, 256> glyphs_;  // by byte of Windows-1251
    Glyph defaultGlyph_;
    int ascent_ = kSystemAscent;
    int descent_ = kSystemDescent;
    long size_ = kPixelSize * 64;  // the em, in 64ths of a pixel
    std::optional<FontFile> file_;
    std::string complaint_;
    // The face stays open for the characters outside the code page, laid out and rendered under
    // `mutex_` with the faces found for the characters it lacks.
    Library library_;
    Face face_;  // after library_, so that it is closed first
    mutable std::mutex mutex_;
    mutable std::vector<Face> fallbackFaces_;         // face n + 1 of the layout
    mutable std::vector<std::string> fallbackPaths_;  // "path:index" of each, to share them
    mutable std::unordered_map<char32_t, int> faceOfCharacter_;
    mutable std::map<std::pair<int, unsigned>, Glyph> laidOutGlyphs_;  // by face and glyph index
};

}  // namespace winplat::text
