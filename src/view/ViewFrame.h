// What the parts of the view share while they build one frame: the
// camera's mapping of world units (y up) to output pixels (y down), the
// scale of the panels' canvas units, the scene's time and the draw list
// they add to, with the helpers that place pictures and text.
//
// World to screen goes through the scene's orthographic camera: its
// position is the centre of the view and one world unit is output height /
// (2 × half-height) pixels. Canvas units are the camera's canvas: output
// height / canvas height pixels each.
#pragma once

#include <string_view>

#include "assets/art/PictureId.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"
#include "view/DrawList.h"

namespace hexpop {

class GameScene;

struct PixelPoint {
    float x = 0, y = 0;
};

// A tint of the game (floats 0..1) as the list's 8-bit colour.
DrawColour ToDrawColour(Rgba tint);

inline constexpr DrawColour kWhite{255, 255, 255, 255};

class ViewFrame {
public:
    explicit ViewFrame(DrawList& list) : m_List(list) {}

    // Starts a frame of `game` on an output of `width` × `height` pixels.
    void Begin(const GameScene& game, float width, float height);
    // Starts a frame of a camera that is not the play scene's (the level
    // map): centred on `centre`, `halfHeight` world units above and below
    // it, a canvas `canvasHeight` units tall, at scene time `time`.
    // Game() must not be used in such a frame.
    void BeginCamera(Vec2 centre, float halfHeight, float canvasHeight, double time, float width, float height);

    PixelPoint ToPixels(Vec2 world) const;

    // A picture centred on a world point, `size` world units across its
    // width (its height follows the picture's shape), turned by `degrees`
    // counter-clockwise. Culled when wholly off screen.
    void Picture(PictureId picture, Vec2 world, float size, float degrees = 0, Rgba tint = {});
    // Screen-space pieces, in output pixels.
    void ScreenPicture(PictureId picture, DrawRect rect, Rgba tint = {});
    void Rect(DrawRect rect, DrawColour colour);
    // Text with its shadow, `canvasSize` canvas units tall; `y` is the
    // text's vertical centre. A `maxWidth` (pixels) shrinks a long run.
    void Text(std::string_view text, float canvasSize, float x, float y, TextAlign align, DrawColour colour = kWhite,
              float scale = 1, float maxWidth = 0);

    const GameScene& Game() const { return *m_Game; }
    DrawList& List() { return m_List; }
    float Width() const { return m_Width; }
    float Height() const { return m_Height; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    float CanvasScale() const { return m_CanvasScale; }  // output pixels per canvas unit
    // The scene's time; a frame that asks for it draws something that moves
    // with time alone.
    double Time() const {
        m_TimeRead = true;
        return m_Time;
    }
    // Whether this frame asked for the time.
    bool TimeRead() const { return m_TimeRead; }

private:
    DrawList& m_List;
    const GameScene* m_Game = nullptr;
    float m_Width = 0, m_Height = 0;
    Vec2 m_ViewCentre;
    float m_PixelsPerUnit = 1;
    float m_CanvasScale = 1;
    double m_Time = 0;
    mutable bool m_TimeRead = false;
};

}  // namespace hexpop
