// The seven coloured bubbles and the plain BUBBLE kind.
#include <string>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {

namespace {

constexpr float kCentre = 50.0f;
constexpr float kRadius = 48.0f;

void PaintBubble(ArtCanvas& c, const ArtSynth::Params& p) {
    GlossySphere(c, kCentre, kCentre, kRadius, BubbleColour(p.param));
    // A thin darker edge keeps light bubbles apart on a light background.
    StrokeRing(c, kCentre, kCentre, kRadius - 0.7f, 1.4f, WithAlpha(Darker(BubbleColour(p.param), 0.45f), 0.7f));
    if (p.colourBlind) ColourSymbol(c, p.param, kCentre, kCentre + 4, 40);
}

// A white ball: the plain kind's look when the renderer tints it.
void PaintNeutralBubble(ArtCanvas& c, const ArtSynth::Params&) {
    GlossySphere(c, kCentre, kCentre, kRadius, Hex(0xE9ECF2));
    StrokeRing(c, kCentre, kCentre, kRadius - 0.7f, 1.4f, Hex(0x9AA0AC, 0.7f));
}

}  // namespace

void AddBubbleArt(Catalogue& out) {
    for (int colour = 1; colour <= kColourCount; ++colour) {
        out.push_back({"bubble_" + std::string(ColourPictureName(colour)), ArtSynth::kCellPixels, ArtSynth::kCellPixels,
                       PaintBubble, colour, ArtSynth::kColourBlind});
    }
    out.push_back({"kind_BUBBLE", ArtSynth::kCellPixels, ArtSynth::kCellPixels, PaintNeutralBubble, 0, 0});
    for (int colour = 1; colour <= kColourCount; ++colour) {
        out.push_back({"kind_BUBBLE_" + std::string(ColourEnumName(colour)), ArtSynth::kCellPixels,
                       ArtSynth::kCellPixels, PaintBubble, colour, ArtSynth::kColourBlind});
    }
}

}  // namespace hexpop::art
