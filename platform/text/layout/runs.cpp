/*
 * Cuts a text into runs for shaping and puts them in the order a line shows them. Each character
 * gets an embedding level from FriBidi, a script from HarfBuzz's Unicode data and a face from the
 * caller's LayoutFaces; neighbours that agree on all three share a run. The runs cover the text
 * without gaps, in logical order, and reordering then moves whole runs, leaving their start and
 * length as they were.
 */
#include "text/layout/runs.h"

#include <fribidi.h>

#include <algorithm>
#include <limits>

namespace winplat::text::layout {
namespace {

// The embedding level of each character on a left-to-right line; all 0 if FriBidi cannot tell.
std::vector<FriBidiLevel> LevelsOf(std::u32string_view characters) {
    const auto count = static_cast<FriBidiStrIndex>(characters.size());
    const auto* text = reinterpret_cast<const FriBidiChar*>(characters.data());
    std::vector<FriBidiCharType> types(characters.size());
    std::vector<FriBidiBracketType> brackets(characters.size());
    std::vector<FriBidiLevel> levels(characters.size(), 0);
    fribidi_get_bidi_types(text, count, types.data());
    // Reads the types filled in just above, so the two calls cannot be swapped.
    fribidi_get_bracket_types(text, count, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction,
                                            levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);
    }
    return levels;
}

// A character shaped with the one before it: a mark, a joiner, a variation selector.
bool AttachesToPrevious(char32_t character) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            // The two joiners are format characters, not marks, so the categories above do not
            // catch them.
            return character == 0x200C || character == 0x200D ||
                   (character >= 0xFE00 && character <= 0xFE0F) ||
                   (character >= 0xE0100 && character <= 0xE01EF);
    }
}

bool IsRealScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED &&
           script != HB_SCRIPT_UNKNOWN;
}

// The script of each character; a common or inherited one (a digit, a dot, a mark) takes the
// script before it, or the first one after it at the start.
std::vector<hb_script_t> ScriptsOf(std::u32string_view characters) {
    std::vector<hb_script_t> scripts(characters.size(), HB_SCRIPT_COMMON);
    hb_script_t current = HB_SCRIPT_COMMON;
    std::size_t leading = characters.size();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const hb_script_t own = hb_unicode_script(hb_unicode_funcs_get_default(), characters[i]);
        if (IsRealScript(own)) {
            leading = std::min(leading, i);
            current = own;
        }
        scripts[i] = current;
    }
    // With a digit, a dot and then a Hebrew letter, `leading` is 2 and the first two entries
    // become Hebrew. In a text with no real script, or an empty one, `leading` stays at the size
    // and must not be used as an index.
    if (leading < characters.size()) {
        std::fill(scripts.begin(), scripts.begin() + static_cast<std::ptrdiff_t>(leading),
                  scripts[leading]);
    }
    return scripts;
}

}  // namespace

std::vector<Run> RunsOf(std::u32string_view characters, LayoutFaces& faces) {
    const std::vector<FriBidiLevel> levels = LevelsOf(characters);
    const std::vector<hb_script_t> scripts = ScriptsOf(characters);
    std::vector<Run> runs;
    int previousFace = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        const int face =
            i > 0 && AttachesToPrevious(character) && faces.Has(previousFace, character)
                ? previousFace
                : faces.FaceOf(character);
        // Kept for marks too, so a second mark on a base is tried in the face that the first one
        // got.
        previousFace = face;
        const int level = levels[i];
        if (runs.empty() || runs.back().level != level || runs.back().face != face ||
            runs.back().script != scripts[i]) {
            // Starts at length 0, as the increment below counts this character as well.
            runs.push_back({i, 0, level, face, scripts[i]});
        }
        ++runs.back().length;
    }
    return runs;
}

std::vector<Run> InVisualOrder(std::vector<Run> runs) {
    int highest = 0;
    // Without an odd level this stays above `highest`, and the loop below leaves the runs as they
    // are.
    int lowestOdd = std::numeric_limits<int>::max();
    for (const Run& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1) {
            lowestOdd = std::min(lowestOdd, run.level);
        }
    }
    // Runs A, B, C at levels 1, 2, 2 become A, C, B at level 2 and B, C, A at level 1: B and C
    // read left to right again, to the left of A.
    for (int level = highest; level >= lowestOdd; --level) {
        for (auto first = runs.begin(); first != runs.end();) {
            if (first->level < level) {
                ++first;
                continue;
            }
            auto last =
                std::find_if(first, runs.end(), [&](const Run& r) { return r.level < level; });
            std::reverse(first, last);
            first = last;
        }
    }
    return runs;
}

}  // namespace winplat::text::layout
