/*
 * Maps world positions and canvas sizes to output pixels and appends the resulting pictures,
 * rectangles and text to a draw list. Begin or BeginCamera must run before the rest, since both
 * fix the size, centre, scales and time that later calls read. Neither empties the list; it keeps
 * what was there before.
 */
#include "view/ViewFrame.h"

#include <algorithm>
#include <cmath>

#include "assets/art/ArtSynth.h"
#include "board/CameraScaler.h"
#include "flow/GameScene.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

constexpr float kCullMargin = 64;      // pixels
constexpr float kShadowOffset = 2.5f;  // canvas units

}  // namespace

DrawColour ToDrawColour(Rgba c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void ViewFrame::Begin(const GameScene& game, float width, float height) {
    m_Game = &game;
    m_Width = width;
    m_Height = height;
    const CameraScaler& camera = *game.camera;
    m_ViewCentre = camera.Position().xy();
    // Needs a half height above 0: with 9.6 and an output 1920 pixels high, one world unit is 100
    // pixels.
    m_PixelsPerUnit = m_Height / (2.0f * camera.HalfHeight());
    m_CanvasScale = m_Height / std::max(camera.CanvasHeight(), 1.0f);
    m_Time = game.GetScene().Time().time;
    m_TimeRead = false;
}

void ViewFrame::BeginCamera(Vec2 centre, float halfHeight, float canvasHeight, double time, float width, float height) {
    m_Game = nullptr;
    m_Width = width;
    m_Height = height;
    m_ViewCentre = centre;
    m_PixelsPerUnit = m_Height / (2.0f * halfHeight);
    m_CanvasScale = m_Height / std::max(canvasHeight, 1.0f);
    m_Time = time;
    m_TimeRead = false;
}

// With 1080 by 1920 pixels, the view centred on the origin and 100 pixels per unit, world (1, 2)
// lands at (640, 760).
PixelPoint ViewFrame::ToPixels(Vec2 world) const {
    return {m_Width * 0.5f + (world.x - m_ViewCentre.x) * m_PixelsPerUnit,
            m_Height * 0.5f - (world.y - m_ViewCentre.y) * m_PixelsPerUnit};
}

void ViewFrame::Picture(PictureId picture, Vec2 world, float size, float degrees, Rgba tint) {
    // Written this way round, the test also turns away a NaN size.
    if (!(size > 0)) return;
    const int tw = ArtSynth::Width(picture), th = ArtSynth::Height(picture);
    const float w = size * m_PixelsPerUnit;
    const float h = tw > 0 ? w * static_cast<float>(th) / static_cast<float>(tw) : w;
    const PixelPoint c = ToPixels(world);
    // The longer side covers the picture at any angle, as half its diagonal is shorter, so
    // rotation cannot cull a picture that still shows.
    const float reach = std::max(w, h);
    if (c.x + reach < -kCullMargin || c.x - reach > m_Width + kCullMargin || c.y + reach < -kCullMargin ||
        c.y - reach > m_Height + kCullMargin) {
        return;
    }
    m_List.AddPicture(picture, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, -degrees, ToDrawColour(tint));
}

void ViewFrame::ScreenPicture(PictureId picture, DrawRect rect, Rgba tint) {
    m_List.AddPicture(picture, rect, 0, ToDrawColour(tint));
}

void ViewFrame::Rect(DrawRect rect, DrawColour colour) { m_List.AddRect(rect, colour); }

void ViewFrame::Text(std::string_view text, float canvasSize, float x, float y, TextAlign align, DrawColour colour,
                     float scale, float maxWidth) {
    TextRun run;
    run.x = x;
    run.y = y;
    run.pixels = static_cast<int32_t>(std::lround(canvasSize * m_CanvasScale));
    run.align = align;
    run.colour = colour;
    run.scale = scale;
    run.shadow = kShadowOffset * m_CanvasScale;
    run.maxWidth = maxWidth;
    m_List.AddText(text, run);
}

}  // namespace hexpop
