// The texts shown on a surface, as a screen reader's display model keeps them: each text drawn
// (where, what) until its place is painted over. Guarded, like the surface that holds it, by the
// layer lock.
#pragma once

#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "win/types.h"

namespace winplat {

struct TextRun {
    RECT place{0, 0, 0, 0};  // surface pixels: the cells of the text that could be seen
    std::string text;        // UTF-8
    // News: the text came after the window first showed itself (drawn after its first paint, or
    // by another thread than the window's), and it was not shown in this place before. A screen
    // redrawn keeps its old texts as they were, and what a window shows at first is its content.
    bool news = false;
};

class TextRuns {
  public:
    // Room for one text more, made before it is drawn (std::bad_alloc without the memory), so that
    // the Add after its drawing cannot fail.
    void MakeRoomForOne() { runs_.reserve(runs_.size() + 1); }
    // A text was drawn over `place` by the calling thread: it replaces the texts drawn there
    // before. Needs no memory after MakeRoomForOne.
    void Add(const RECT& place, std::string text);
    // Something else was painted over `area`: the texts it reaches are gone. Needs no memory.
    void PaintOver(const RECT& area);
    // The window's first paint is over: texts drawn from now on may be news.
    void FirstPaintEnded() { firstPaintEnded_ = true; }

    // The texts in reading order: top to bottom, then left to right.
    const std::vector<TextRun>& InReadingOrder() const { return runs_; }
    // Changes with every text that comes or goes.
    unsigned long Version() const { return version_; }

  private:
    bool ShownBefore(const RECT& place, const std::string& text) const;

    std::vector<TextRun> runs_;
    // The texts painted over lately, newest last: a text drawn again where it was is no news.
    std::deque<TextRun> gone_;
    unsigned long version_ = 0;
    // The window's thread, which makes the surface with the window.
    std::thread::id owner_ = std::this_thread::get_id();
    bool firstPaintEnded_ = false;
};

}  // namespace winplat
