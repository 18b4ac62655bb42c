// Text drawn while its allocations fail, one at a time. A text beyond the code page is drawn whole
// or leaves the surface as it was, and drawn again afterwards it is what it is when nothing
// failed, so that no cache of the font keeps a glyph or a face half made. The record of the texts
// a window shows keeps each text drawn, and only those, whatever failed on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "allocation_injection.h"
#include "core/surface.h"
#include "core/text_runs.h"
#include "text/codepage_1251.h"
#include "text/default_font.h"
#include "text/text_renderer.h"
#include "text/utf8.h"

namespace hardening {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 24;
constexpr std::uint32_t kPaper = 0x00FFFFFF;
constexpr std::uint32_t kInk = 0x00000000;
// Greek and Hebrew, which the default face has and which are laid out; ideographs, which it lacks
// and which a fallback face draws.
constexpr std::u32string_view kText = U"Ωמים日本ő";

std::string Ansi(std::u32string_view characters) {
    std::string ansi;
    for (char32_t character : characters) {
        std::string utf8;
        winplat::text::AppendUtf8(character, utf8);
        winplat::text::AppendAnsi(character, utf8, ansi);
    }
    return ansi;
}

// FNV-1a over the pixels.
std::uint64_t Fingerprint(const winplat::Surface& surface) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            hash = (hash ^ surface.Pixel(x, y)) * 1099511628211ULL;
        }
    }
    return hash;
}

struct Drawings {
    long firstAllocations;  // counted during the first drawing
    bool threw;             // the first drawing let std::bad_alloc out, for its call to answer
    std::uint64_t first;    // the surface after the first drawing
    std::uint64_t again;    // a fresh surface with the text drawn once more
};

// In the child: the text drawn twice on a thread of its own (the test's thread is not counted).
Drawings DrawTwice() {
    winplat::text::Font::Default();
    const std::string ansi = Ansi(kText);
    Drawings drawings{};
    std::thread drawer([&] {
        winplat::Surface first(kWidth, kHeight, kPaper);
        winplat::Surface again(kWidth, kHeight, kPaper);
        const auto draw = [&](winplat::Surface& surface) {
            winplat::text::DrawText1251(surface, 4, 4, ansi.data(), static_cast<int>(ansi.size()),
                                        kInk, false, 0, surface.Bounds());
        };
        allocations::Arm();
        try {
            draw(first);
        } catch (const std::bad_alloc&) {
            drawings.threw = true;
        }
        drawings.firstAllocations = allocations::Counted();
        draw(again);
        drawings.first = Fingerprint(first);
        drawings.again = Fingerprint(again);
    });
    drawer.join();
    return drawings;
}

TEST(FailingTextAllocationsTest, ALaidOutTextIsDrawnWholeOrNotAtAllAndTheCachesStayWhole) {
    const std::uint64_t blank = Fingerprint(winplat::Surface(kWidth, kHeight, kPaper));
    Drawings calm{};
    ASSERT_EQ(allocations::RunInChild(0, calm, DrawTwice, std::chrono::seconds(30)), "");
    ASSERT_FALSE(calm.threw);
    ASSERT_NE(calm.first, blank) << "the text draws no ink";
    ASSERT_EQ(calm.again, calm.first);
    std::printf("a laid-out text: %ld allocations at its first drawing\n", calm.firstAllocations);
    for (long n = 1; n <= calm.firstAllocations; ++n) {
        Drawings drawings{};
        const std::string ended =
            allocations::RunInChild(n, drawings, DrawTwice, std::chrono::seconds(30));
        // A message is made only for a failing check, the chain at the failure with it.
        const auto failing = [&] {
            return "allocation " + std::to_string(n) + " failing, in " +
                   allocations::ChainOfFailure() + ": ";
        };
        ASSERT_EQ(ended, "") << failing();
        EXPECT_EQ(drawings.first, drawings.threw ? blank : calm.first)
            << failing() << (drawings.threw ? "half drawn" : "drawn otherwise");
        EXPECT_EQ(drawings.again, calm.first) << failing() << "drawn otherwise after the failure";
    }
}

// Texts drawn one over another, as TextOutA records them: the room for each made before it is
// drawn, its record added after. What the record holds in the end.
struct Record {
    int runs;       // texts recorded
    int empty;      // of them, texts with no letters
    int last;       // the number of the last text recorded, -1 for none
    int lastDrawn;  // the number of the last text whose room was made, and so drawn
    long allocations;
};

constexpr int kTextsDrawn = 40;

Record DrawOver() {
    Record record{};
    std::thread drawer([&] {
        winplat::TextRuns texts;
        texts.FirstPaintEnded();
        std::vector<std::string> letters;
        for (int i = 0; i < kTextsDrawn; ++i) {
            letters.push_back("text number " + std::to_string(i) +
                              " with enough letters to need memory");
        }
        record.lastDrawn = -1;
        allocations::Arm();
        for (int i = 0; i < kTextsDrawn; ++i) {
            try {
                texts.MakeRoomForOne();
            } catch (const std::bad_alloc&) {
                continue;
            }
            record.lastDrawn = i;
            // Each one over the last, a little further right: it paints over the one before.
            texts.Add({i, 0, i + 100, 16}, std::move(letters[i]));
        }
        record.runs = static_cast<int>(texts.InReadingOrder().size());
        record.last = -1;
        for (const winplat::TextRun& run : texts.InReadingOrder()) {
            record.empty += run.text.empty() ? 1 : 0;
            record.last = run.place.left;
        }
        record.allocations = allocations::Counted();
    });
    drawer.join();
    return record;
}

TEST(FailingTextAllocationsTest, TheTextsRecordedAreTheTextsDrawnWhateverFails) {
    Record calm{};
    ASSERT_EQ(allocations::RunInChild(0, calm, DrawOver, std::chrono::seconds(30)), "");
    ASSERT_EQ(calm.runs, 1);
    ASSERT_EQ(calm.last, kTextsDrawn - 1);
    std::printf("texts drawn over one another: %ld allocations\n", calm.allocations);
    for (long n = 1; n <= calm.allocations; ++n) {
        Record record{};
        const std::string ended =
            allocations::RunInChild(n, record, DrawOver, std::chrono::seconds(30));
        const auto failing = [&] {
            return "allocation " + std::to_string(n) + " failing, in " +
                   allocations::ChainOfFailure() + ": ";
        };
        ASSERT_EQ(ended, "") << failing();
        EXPECT_EQ(record.runs, 1) << failing() << "texts recorded";
        EXPECT_EQ(record.empty, 0) << failing() << "texts recorded without their letters";
        EXPECT_EQ(record.last, record.lastDrawn) << failing() << "the last text drawn";
    }
}

}  // namespace
}  // namespace hardening
