// Draws the play scene with SDL_Renderer: background, walls, the board's
// objects in drawing order, the shooter with its queue and the shots in
// flight, the aiming preview, the pooled effects, the flying tokens and
// coins, the targets panel and an optional centred banner.
//
// World to screen goes through the scene's orthographic camera: its
// position is the centre of the view and one world unit is output height /
// (2 × half-height) pixels. The panel is laid out in canvas units of the
// camera's canvas. Prepare builds the frame's draw list and returns its
// signature; Draw issues it, so a caller can skip frames that would look
// exactly like the last one.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Enums.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/TextCache.h"

namespace hexpop {

class ArtLibrary;
class BoardObject;
class Effect;
class GameScene;
class Node;
class PlayerBubble;
struct PreviewLine;
struct PreviewMark;

// A message across the middle of the screen (the level's outcome), and a
// notice line near the top that shows whatever the outcome (empty: none).
struct Banner {
    bool shown = false;
    std::string_view title;
    std::string_view subtitle;
    std::string_view notice;
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, ArtLibrary& art, std::string fontPath);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the draw list of `game` as it stands now for an output of
    // `output` pixels; returns the list's signature.
    uint64_t Prepare(const GameScene& game, const Banner& banner, SDL_Point output);
    // Clears the output and draws the prepared list (the caller presents).
    void Draw();

    // Drops the cached backdrop (the renderer lost its targets, or the
    // output changed); the next Prepare draws it again.
    void InvalidateBackdrop();

    const DrawList& List() const { return m_List; }
    TextCache& Texts() { return m_Texts; }

private:
    enum class Align { Left, Centre, Right };

    struct BackdropKey {
        int width = 0, height = 0;
        float pixelsPerUnit = 0, centreX = 0;
        bool operator==(const BackdropKey&) const = default;
    };
    void AddBackdrop();
    void RebuildBackdrop(const BackdropKey& key);
    void AddBackdropPieces(DrawList& list);
    void AddBottomWall();
    void AddBoardObjects();
    void AddShooter();
    void AddPreview();
    // Dots from `clear` world units along the line on.
    void AddPreviewLine(const PreviewLine& line, double& shownSince, float clear);
    void AddMark(const PreviewMark& mark, const char* picture, float size);
    void AddEffects();
    void AddFlight(const Effect& effect);
    void AddTokens();
    void AddPanel();
    void AddBanner(const Banner& banner);
    void AddNotice(std::string_view notice);

    // A picture centred on a world point, `size` world units across its
    // width (its height follows the picture's shape), turned by `degrees`
    // counter-clockwise. Culled when wholly off screen.
    void AddPicture(SDL_Texture* texture, Vec2 world, float size, float degrees, Rgba tint);
    void AddPictureAt(std::string_view picture, Vec2 world, float size, float degrees = 0, Rgba tint = {});
    // Screen-space pieces, in output pixels.
    void AddScreenPicture(std::string_view picture, SDL_FRect rect, Rgba tint = {});
    void AddRect(SDL_FRect rect, SDL_Color color);
    // Text with its shadow; `y` is the text's vertical centre.
    void AddText(std::string_view text, float canvasSize, float x, float y, Align align,
                 SDL_Color color = {255, 255, 255, 255}, float scale = 1);
    void AddBubble(const PlayerBubble& bubble);

    SDL_FPoint ToPixels(Vec2 world) const;
    double Age(const Node& node);

    SDL_Renderer* m_Renderer;
    ArtLibrary& m_Art;
    TextCache m_Texts;
    DrawList m_List;

    // The frame being prepared.
    const GameScene* m_Game = nullptr;
    float m_OutW = 0, m_OutH = 0;
    Vec2 m_ViewCentre;
    float m_PixelsPerUnit = 1;
    float m_CanvasScale = 1;  // output pixels per canvas unit
    double m_Time = 0;
    int m_BubbleTextureWidth = 0;

    // Names made once, so a frame builds no strings.
    std::vector<std::string> m_KindPictures;    // by OBJECT_ID
    std::vector<std::string> m_EffectPictures;  // by EFFECT_ID
    std::vector<std::string> m_EffectPools;     // by EFFECT_ID
    std::array<std::string, 4> m_OrderPictures;

    struct Seen {
        uint32_t generation = 0;
        double since = 0;
    };
    std::unordered_map<const Node*, Seen> m_Seen;
    std::vector<std::pair<int64_t, const BoardObject*>> m_Sorted;
    std::vector<Node*> m_Instances;
    SDL_Texture* m_Backdrop = nullptr;
    BackdropKey m_BackdropKey;
    double m_Line1Since = -1, m_Line2Since = -1;
};

}  // namespace hexpop
