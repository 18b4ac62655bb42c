// The texts shown on a surface, as a screen reader's display model keeps them: each text drawn
// (where, what) until its place is painted over. Guarded, like the surface that holds it, by the
// layer lock.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace winplat {

struct TextRun {
    RECT place{0, 0, 0, 0};  // surface pixels: the cells of the text that could be seen
    std::string text;        // UTF-8
};

class TextRuns {
  public:
    // A text was drawn over `place`: it replaces the texts drawn there before.
    void Add(const RECT& place, std::string text);
    // Something else was painted over `area`: the texts it reaches are gone.
    void PaintOver(const RECT& area);

    // The texts in reading order: top to bottom, then left to right.
    const std::vector<TextRun>& InReadingOrder() const { return runs_; }
    // Changes with every text that comes or goes.
    unsigned long Version() const { return version_; }

  private:
    std::vector<TextRun> runs_;
    unsigned long version_ = 0;
};

}  // namespace winplat
