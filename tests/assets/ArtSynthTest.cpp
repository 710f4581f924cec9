// The picture synthesis without a window or a font: the catalogue, the
// canvas's coverage and painting that needs no text library.
#include "assets/art/ArtSynth.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "assets/art/ArtSynthCanvas.h"

namespace hexpop {
namespace {

TEST(ArtSynthTest, CatalogueNamesAreUnique) {
    std::set<std::string> seen;
    for (const auto& e : ArtSynth::Catalogue()) EXPECT_TRUE(seen.insert(e.name).second) << e.name;
}

// Ids are catalogue places; names the catalogue lacks share the fallback,
// whose size is one cell.
TEST(ArtSynthTest, IdsNameCataloguePlacesAndUnknownNamesTheFallback) {
    const auto& all = ArtSynth::Catalogue();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PictureId id = ArtSynth::Id(all[i].name);
        EXPECT_EQ(id.index, i) << all[i].name;
        EXPECT_EQ(ArtSynth::Width(id), all[i].width) << all[i].name;
        EXPECT_EQ(ArtSynth::Height(id), all[i].height) << all[i].name;
    }
    const std::string longName(4096, 'x');
    for (std::string_view name : {std::string_view(""), std::string_view("Bubble_Blue"), std::string_view(longName)}) {
        EXPECT_EQ(ArtSynth::Id(name), ArtSynth::Fallback());
    }
    EXPECT_EQ(ArtSynth::Fallback().index, all.size());
    EXPECT_EQ(ArtSynth::Width(ArtSynth::Fallback()), ArtSynth::kCellPixels);
    EXPECT_EQ(ArtSynth::Height(ArtSynth::Fallback()), ArtSynth::kCellPixels);
}

// A glyph source that draws every text as a solid block, so the pictures
// that hold text differ from those drawn without it.
class BlockGlyphs final : public ArtGlyphs {
public:
    bool Available() const override { return true; }

protected:
    bool RenderAt(const std::string& text, int pointSize, GlyphMask& out) override {
        out.width = static_cast<int>(text.size()) * pointSize / 2 + 2;
        out.height = pointSize;
        out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 255);
        out.inkX0 = 0;
        out.inkY0 = 0;
        out.inkX1 = out.width;
        out.inkY1 = static_cast<int>(static_cast<float>(pointSize) * 0.73f);
        return true;
    }
};

TEST(ArtSynthTest, PaintingIsDeterministicWithOrWithoutGlyphs) {
    BlockGlyphs blocks;
    ArtSynth withText(&blocks), without;
    EXPECT_TRUE(withText.HasFont());
    EXPECT_FALSE(without.HasFont());
    for (const char* name : {"kind_BOMB_FIVE", "effect_GREAT_2", "kind_DINO_BUBBLE_HEXA"}) {
        const int i = ArtSynth::Find(name);
        ASSERT_GE(i, 0) << name;
        const ArtImage a = without.Paint(i, false), b = without.Paint(i, false);
        EXPECT_EQ(a.rgba, b.rgba) << name;
        const ArtImage c = withText.Paint(i, false);
        EXPECT_EQ(c.rgba.size(), a.rgba.size()) << name;
    }
    // The bomb's digit is text: the glyphs change the picture.
    const int bomb = ArtSynth::Find("kind_BOMB_FIVE");
    EXPECT_NE(withText.Paint(bomb, false).rgba, without.Paint(bomb, false).rgba);
    EXPECT_FALSE(without.PaintFallback().rgba.empty());
}

// Coverage of filled shapes: the summed alpha is the shape's area.
TEST(ArtCanvas, FilledShapesCoverTheirArea) {
    struct Case {
        const char* what;
        float expectedArea;  // in pixels (canvas 200 x 100: one unit is one pixel)
    };
    ArtCanvas circle(200, 100), square(200, 100), ring(200, 100);
    circle.Fill(
        ArtBox::Around(100, 50, 30), [](float x, float y) { return sdf::Circle(x, y, 100, 50, 30); },
        paint::Solid{{1, 0, 0, 1}});
    const ArtPoint quad[4] = {{20.25f, 10}, {60.25f, 10}, {60.25f, 50}, {20.25f, 50}};
    square.Fill(
        ArtBox::Of(quad, 1), [&](float x, float y) { return sdf::Polygon(x, y, quad); }, paint::Solid{{0, 1, 0, 1}});
    ring.Fill(
        ArtBox::Around(100, 50, 45), [](float x, float y) { return sdf::Circle(x, y, 100, 50, 40); },
        paint::Solid{{0, 0, 1, 1}});
    ring.Fill(
        ArtBox::Around(100, 50, 45), [](float x, float y) { return sdf::Circle(x, y, 100, 50, 20); },
        paint::Solid{{0, 0, 0, 1}}, 1.0f, ArtBlend::Erase);
    const float pi = 3.14159265f;
    const std::pair<ArtCanvas*, Case> cases[] = {
        {&circle, {"circle", pi * 30 * 30}},
        {&square, {"square", 40 * 40}},
        {&ring, {"ring", pi * (40 * 40 - 20 * 20)}},
    };
    for (const auto& [canvas, c] : cases) {
        double area = 0;
        for (int y = 0; y < canvas->Height(); ++y)
            for (int x = 0; x < canvas->Width(); ++x) area += canvas->Pixel(x, y)[3];
        EXPECT_NEAR(area, c.expectedArea, c.expectedArea * 0.005) << c.what;
    }
    // Straight-alpha bytes keep the paint's colour at partly covered edges.
    const auto bytes = circle.ToRgba8();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        if (bytes[i + 3] < 40) continue;
        EXPECT_GE(bytes[i], 250);
        EXPECT_EQ(bytes[i + 1], 0);
    }
}

}  // namespace
}  // namespace hexpop
