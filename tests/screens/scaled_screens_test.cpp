// The screens drawn at the scale of a high-density screen: outside the texts every device pixel is
// the scale-1 picture's pixel that it belongs to (the reviewed reference enlarged), at whole and at
// fractional scales alike, since every logical edge lands on its rounded device position; inside
// the texts the letters are rendered at the device size, not enlarged.
#include <cmath>
#include <tuple>

#include "core/scale.h"
#include "screen_test_support.h"

namespace screentest {
namespace {

struct ScaledCase {
    const char* tail;
    const char* reference;  // the picture at scale 1
};

void PrintTo(const ScaledCase& scaledCase, std::ostream* out) {
    *out << scaledCase.reference;
}

// Where the buttons' captions can be: the buttons inside their two-pixel edges.
constexpr RECT kCaptions[] = {{157, 345, 243, 371}, {257, 345, 343, 371}};

// The colours of the texts drawn on the screens.
constexpr std::uint32_t kTextColours[] = {
    kNamesColour,     kHelpColour,      kCompletedColour,    kInterruptedColour,
    kIdenticalColour, kDifferentColour, kNotPerformedColour, kAbortedColour,
};

bool IsTextColour(std::uint32_t pixel) {
    return std::find(std::begin(kTextColours), std::end(kTextColours), pixel) !=
           std::end(kTextColours);
}

winplat::Scale ScaleOf(double factor) {
    return winplat::Scale::OfUnits(static_cast<int>(std::lround(factor * winplat::Scale::kUnit)));
}

class DrawnAtScaleTest : public ScreenTest {
  protected:
    // The texts' cells as a screen reader finds them, and the buttons' captions.
    std::vector<RECT> TextPlaces() const {
        std::vector<RECT> places(std::begin(kCaptions), std::end(kCaptions));
        for (const auto& text : program_->Texts()) {
            places.push_back(text.place);
        }
        return places;
    }

    // The window shows references/<name>.png drawn at `scale`: outside the texts each device pixel
    // is exactly its logical pixel; at scale 2 the letters' 2 x 2 blocks are not all uniform.
    void ExpectDrawnAtScale(const std::string& name, winplat::Scale scale) {
        ASSERT_TRUE(program_->WaitIdle());
        const auto reference = Reference(name);
        ASSERT_NE(reference, nullptr);
        const Picture shown = Shown();
        ASSERT_EQ(shown.width, scale.Device(reference->Width()));
        ASSERT_EQ(shown.height, scale.Device(reference->Height()));
        const std::vector<RECT> texts = TextPlaces();
        ASSERT_GT(texts.size(), 2u);

        int differing = 0;
        int inkedBlocks = 0;
        int uniformBlocks = 0;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const POINT logical{static_cast<LONG>(scale.Logical(x)),
                                    static_cast<LONG>(scale.Logical(y))};
                const bool inText = std::any_of(texts.begin(), texts.end(), [&](const RECT& place) {
                    return winplat::Contains(place, logical);
                });
                if (!inText) {
                    differing += shown.At(x, y) != reference->Pixel(logical.x, logical.y);
                    continue;
                }
                // The 2 x 2 blocks of the letters, at scale 2: all uniform in an enlargement.
                if (scale == winplat::Scale::Whole(2) && x % 2 == 0 && y % 2 == 0) {
                    const std::uint32_t block[] = {shown.At(x, y), shown.At(x + 1, y),
                                                   shown.At(x, y + 1), shown.At(x + 1, y + 1)};
                    if (std::any_of(std::begin(block), std::end(block), IsTextColour)) {
                        ++inkedBlocks;
                        uniformBlocks +=
                            std::count(std::begin(block), std::end(block), block[0]) == 4;
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << "device pixels outside the texts that are not their logical one";
        if (scale == winplat::Scale::Whole(2)) {
            ASSERT_GT(inkedBlocks, 0);
            // The scale-1 letters enlarged would make every block uniform; rendered at the device
            // size about a third of them are not.
            EXPECT_LT(uniformBlocks, inkedBlocks * 9 / 10)
                << uniformBlocks << " of " << inkedBlocks << " inked blocks are uniform";
        }
    }
};

class ScaledScreenTest : public DrawnAtScaleTest,
                         public ::testing::WithParamInterface<std::tuple<ScaledCase, double>> {};

TEST_P(ScaledScreenTest, OutsideTheTextsEachDevicePixelIsItsLogicalPixel) {
    const ScaledCase& scaled = std::get<0>(GetParam());
    const winplat::Scale scale = ScaleOf(std::get<1>(GetParam()));
    Start(scaled.tail, scale.Factor());
    if (std::string(scaled.tail).empty()) {
        WaitFirstPaint();
    } else {
        WaitVerdict();
    }
    ExpectDrawnAtScale(scaled.reference, scale);
}

// As when the window moves to a screen of another scale: all of it is drawn again at the new one.
TEST_F(DrawnAtScaleTest, ARescaledWindowIsDrawnWholeAtItsNewScale) {
    Program& program = Start("same1 other");
    WaitVerdict();
    for (double factor : {2.0, 1.5, 1.0}) {
        SCOPED_TRACE(factor);
        program.Rescale(factor);
        ExpectDrawnAtScale("result_different_repainted", ScaleOf(factor));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaledScreenTest,
    ::testing::Combine(::testing::Values(ScaledCase{"", "help"},
                                         ScaledCase{"same1 other", "result_different"},
                                         ScaledCase{"/? same1 other", "result_help"},
                                         ScaledCase{"same1 missing", "result_not_performed"}),
                       ::testing::Values(2.0, 1.5, 1.25)),
    [](const ::testing::TestParamInfo<ScaledScreenTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).reference) + "_at_" +
               std::to_string(static_cast<int>(std::get<1>(info.param) * 100));
    });

}  // namespace
}  // namespace screentest
