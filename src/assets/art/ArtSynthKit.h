// Shared motifs of the synthesised pictures: the bubble palette and colour
// symbols, shaded spheres and glass, dino faces, stars, glows, sparks and
// text, plus the theme registration functions that fill the catalogue.
// All coordinates are canvas units (see ArtSynthCanvas.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "assets/art/ArtSynthCanvas.h"

namespace hexpop::art {

constexpr float kPi = 3.14159265f;
constexpr int kColourCount = 7;  // OBJECT_COLOR BLUE (1) .. YELLOW (7)

// Colour 1..7 (OBJECT_COLOR order); other values give a neutral grey.
ArtColour BubbleColour(int colour);
// Upper-case OBJECT_COLOR name and lower-case picture suffix of colour 1..7.
std::string_view ColourEnumName(int colour);
std::string_view ColourPictureName(int colour);

// Small deterministic generator for scattered details.
struct ArtRandom {
    uint32_t state;
    explicit ArtRandom(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float Next() {  // [0, 1)
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

std::vector<ArtPoint> RegularPolygon(float cx, float cy, float r, int sides, float rotation);
std::vector<ArtPoint> StarPoints(float cx, float cy, float outer, float inner, int points, float rotation);
std::vector<ArtPoint> HeartPoints(float cx, float cy, float size);

void FillCircle(ArtCanvas& c, float cx, float cy, float r, ArtColour colour);
void FillEllipse(ArtCanvas& c, float cx, float cy, float rx, float ry, ArtColour colour);
void FillPolygon(ArtCanvas& c, const std::vector<ArtPoint>& pts, ArtColour colour);
void StrokeRing(ArtCanvas& c, float cx, float cy, float r, float width, ArtColour colour);
// Ring sector from angle a0 to a1 (radians, y down so positive is clockwise).
void StrokeArc(ArtCanvas& c, float cx, float cy, float r, float width, float a0, float a1, ArtColour colour);
void StrokeLine(ArtCanvas& c, ArtPoint a, ArtPoint b, float width, ArtColour colour);
void StrokePolyline(ArtCanvas& c, const std::vector<ArtPoint>& pts, float width, ArtColour colour);

// Shaded glossy ball lit from the top left, with rim darkening and a
// specular spot.
void GlossySphere(ArtCanvas& c, float cx, float cy, float r, ArtColour base);
// The white gloss highlights of a ball (drawn over whatever it holds).
void GlossHighlight(ArtCanvas& c, float cx, float cy, float r, float strength = 1.0f);
// Translucent tinted glass ball: Back before its content, Front after.
void GlassBack(ArtCanvas& c, float cx, float cy, float r, ArtColour tint);
void GlassFront(ArtCanvas& c, float cx, float cy, float r, ArtColour tint);
// Soft radial glow of `colour` fading to nothing at radius r.
void Glow(ArtCanvas& c, float cx, float cy, float r, ArtColour colour, float strength = 1.0f);
// Four-pointed sparkle.
void Sparkle(ArtCanvas& c, float cx, float cy, float size, ArtColour colour);
// Rays from the centre between radii r0 and r1.
void Rays(ArtCanvas& c, float cx, float cy, float r0, float r1, int count, float width, float rotation,
          ArtColour colour);
// Scattered dots in an annulus (deterministic per seed).
void Confetti(ArtCanvas& c, float cx, float cy, float r0, float r1, int count, float size, uint32_t seed,
              const std::vector<ArtColour>& colours);

// The white symbol of colour 1..7 (circle, triangle, square, heart,
// diamond, cross, star), `size` across, with a thin dark edge.
void ColourSymbol(ArtCanvas& c, int colour, float cx, float cy, float size);

struct DinoLook {
    ArtColour skin = Hex(0x63C23A);
    ArtColour belly = Hex(0xC9EE8C);
    ArtColour spikes = Hex(0xF5A623);
    bool crown = false;
    bool worried = false;
};
// Front view of a dino head `size` wide, centred on (cx, cy).
void DinoFace(ArtCanvas& c, float cx, float cy, float size, const DinoLook& look);

// Rounded hexagon of the seven-cell footprint and rounded triangle of the
// three-cell footprint, as distances; `cell` is one cell's width in units.
float HexaDistance(float x, float y, float cx, float cy, float cell);
float TriangleDistance(float x, float y, float cx, float apexY, float cell, bool apexUp);

// Picture helpers shared by coloured kinds: the small colour-blind mark at
// the lower right of a one-cell picture.
void CornerSymbol(ArtCanvas& c, const ArtSynth::Params& p);

// Text with its ink centred on (cx, cy) and `height` units tall; an outline
// of `outline` units in `edge` when outline > 0.
void Text(ArtCanvas& c, ArtGlyphs& glyphs, std::string_view text, float cx, float cy, float height, ArtColour fill,
          ArtColour edge, float outline);

// Motifs of the kinds that effects and interface pictures reuse.
void DrawPaperPlane(ArtCanvas& c, float cx, float cy, float scale);
void DrawBolt(ArtCanvas& c, float cx, float cy, float scale);
void DrawGem(ArtCanvas& c, float cx, float cy, float scale, ArtColour base);
void DrawCloud(ArtCanvas& c, float cx, float cy, float scale);
void DrawCoin(ArtCanvas& c, float cx, float cy, float r);

// Theme registration: each appends its pictures to the catalogue.
using Catalogue = std::vector<ArtSynth::Entry>;
void AddBubbleArt(Catalogue& out);
void AddObjectArt(Catalogue& out);
void AddObstacleArt(Catalogue& out);
void AddDinoArt(Catalogue& out);
void AddEffectArt(Catalogue& out);
void AddUiArt(Catalogue& out);
void AddBackdropArt(Catalogue& out);
// Pictures of the level flow's popups (crown, lose face, padlock).
void AddFlowArt(Catalogue& out);
void AddMapArt(Catalogue& out);
void AddShellArt(Catalogue& out);

}  // namespace hexpop::art
