/*
 * Checks the backdrop's two parts as data, without drawing: the colour bands for several heights,
 * and the list of bubbles with their pictures, positions and sizes.
 */
#include "assets/art/Backdrop.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/art/ArtSynth.h"

namespace hexpop {
namespace {

// The bands cover each row once, top to bottom, in few runs from the sky
// blue at the top to the pink at the bottom.
TEST(BackdropTest, TheBandsCoverEveryRowFromTheSkyToThePink) {
    for (int height : {1, 640, 960, 1280, 2400}) {
        // The made-up band shows that the call replaces what the vector held rather than adding to
        // it.
        std::vector<BackdropBand> bands{{7, 7, 7, 7, 7}};
        BackdropBands(height, bands);
        ASSERT_FALSE(bands.empty()) << height;
        // The first row not yet covered. A band starting later leaves a gap and one starting
        // earlier overlaps, so both fail.
        int next = 0;
        for (const BackdropBand& band : bands) {
            EXPECT_EQ(band.top, next) << height;
            EXPECT_GE(band.rows, 1) << height;
            next = band.top + band.rows;
        }
        EXPECT_EQ(next, height);
        EXPECT_LT(bands.size(), 300u) << "one band per colour, not per row";
        // A height of 1 has a single row, which cannot show both end colours.
        if (height < 640) continue;
        EXPECT_NEAR(bands.front().r, 0x6E, 2);
        EXPECT_NEAR(bands.front().b, 0xF0, 2);
        EXPECT_NEAR(bands.back().r, 0xF3, 2);
        EXPECT_NEAR(bands.back().g, 0xD9, 2);
    }
    std::vector<BackdropBand> none{{1, 1, 1, 1, 1}};
    BackdropBands(0, none);
    EXPECT_TRUE(none.empty());
}

TEST(BackdropTest, TheBubblesArePicturesOfTheCatalogueInsideTheBackdrop) {
    const auto bubbles = BackdropBubbles();
    ASSERT_EQ(bubbles.size(), 26u);
    for (const BackdropBubble& b : bubbles) {
        EXPECT_NE(b.picture, ArtSynth::Fallback());
        EXPECT_GE(b.x, 0.0f);
        EXPECT_LT(b.x, 1.0f);
        EXPECT_GE(b.y, 0.0f);
        EXPECT_LT(b.y, 1.0f);
        EXPECT_GT(b.side, 4.0f);
        EXPECT_LT(b.side, 22.0f);
    }
}

}  // namespace
}  // namespace hexpop
