/*
 * Keeps the visible texts sorted by top, then left, as they come and go, so that readers need no
 * sorting.
 */
#include "core/text_runs.h"

#include <algorithm>

#include "core/rect.h"

namespace winplat {

void TextRuns::Add(const RECT& place, std::string text) {
    if (IsEmpty(place)) {
        return;
    }
    PaintOver(place);
    // The first run that sorts after the new one: among (top, left) = (0, 5), (10, 0), (10, 40), a
    // text at (10, 20) goes before the third.
    auto later = std::find_if(runs_.begin(), runs_.end(), [&place](const TextRun& run) {
        return run.place.top > place.top ||
               (run.place.top == place.top && run.place.left > place.left);
    });
    runs_.insert(later, TextRun{place, std::move(text)});
    ++version_;
}

void TextRuns::PaintOver(const RECT& area) {
    auto gone = std::remove_if(runs_.begin(), runs_.end(), [&area](const TextRun& run) {
        return !IsEmpty(Intersect(run.place, area));
    });
    if (gone != runs_.end()) {
        runs_.erase(gone, runs_.end());
        ++version_;
    }
}

}  // namespace winplat
