#include "core/text_runs.h"

#include <algorithm>

#include "core/out_of_memory.h"
#include "core/rect.h"

namespace winplat {

namespace {

// How many texts painted over are remembered: a few screens' worth.
constexpr std::size_t kRememberedGone = 64;

}  // namespace

void TextRuns::Add(const RECT& place, std::string text) {
    if (IsEmpty(place)) {
        return;
    }
    const bool late = firstPaintEnded_ || std::this_thread::get_id() != owner_;
    const bool news = late && !ShownBefore(place, text);
    PaintOver(place);
    auto later = std::find_if(runs_.begin(), runs_.end(), [&place](const TextRun& run) {
        return run.place.top > place.top ||
               (run.place.top == place.top && run.place.left > place.left);
    });
    runs_.insert(later, TextRun{place, std::move(text), news});
    ++version_;
}

void TextRuns::PaintOver(const RECT& area) {
    auto gone = std::stable_partition(runs_.begin(), runs_.end(), [&area](const TextRun& run) {
        return IsEmpty(Intersect(run.place, area));
    });
    if (gone == runs_.end()) {
        return;
    }
    // The texts gone are remembered only to tell news from a text drawn again: one there is no
    // memory to remember is forgotten, and the texts painted over are gone all the same.
    for (auto run = gone; run != runs_.end(); ++run) {
        if (!MadeUnlessOutOfMemory([this] { return &gone_.emplace_back(); })) {
            break;
        }
        gone_.back() = std::move(*run);
        if (gone_.size() > kRememberedGone) {
            gone_.pop_front();
        }
    }
    runs_.erase(gone, runs_.end());
    ++version_;
}

bool TextRuns::ShownBefore(const RECT& place, const std::string& text) const {
    auto same = [&](const TextRun& run) { return Same(run.place, place) && run.text == text; };
    return std::any_of(runs_.begin(), runs_.end(), same) ||
           std::any_of(gone_.begin(), gone_.end(), same);
}

}  // namespace winplat
