// The shooter: turns the finger into an aim within the ±80° cone, traces
// the shot's path with its wall bounces, shows the preview, the landing
// cell and a special shot's area, fires the loaded bubble on release, and
// keeps the queue of two or three bubbles with its swap.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace hexpop {

class PlayerBubble;
class ShotField;
struct InputState;
struct Tile;

// One textured line of the preview: its points and visibility.
struct PreviewLine {
    std::vector<Vec3> points;
    bool shown = false;
    int32_t textureSlot = 0;
    float scrollSpeed = -1;  // texture offset: the dashes flow along
};

// A particle mark of the preview (bounce and end marks, the glow).
struct PreviewMark {
    Vec3 position;
    bool shown = false;
    Rgba colorMin, colorMax;
};

class Gun : public Node {
public:
    static constexpr float AIM_LIMIT = 80.0f;
    static constexpr float SHOT_RADIUS = 0.49f;
    static constexpr float CAST_RADIUS = 0.1f;
    static constexpr float CAST_DISTANCE = 30.0f;
    static constexpr std::size_t MAX_CAST_POINTS = 20;
    static constexpr int32_t FUTURE_MARKERS = 30;

    // Makes the muzzle, the queue anchors, the swap zone's centre, the
    // landing marker and the 30 special-shot markers as hidden children
    // (the wiring may replace the anchors with its own nodes).
    Gun(Scene& scene, ShotField& board, std::string name = "Gun");
    ~Gun() override;

    // Input of this frame (aiming, swap, fire) and the top bar's fade.
    void HandleInput(const InputState& input, Vec2 worldPoint, std::size_t openPopups, float deltaTime);
    void LookingTarget(Vec2 target);
    void CastLine(Vec3 startPoint, Vec2 direction, const std::string& layerName);
    void HideDots();
    bool IsLooking() const { return looking; }
    // Releases the loaded bubble along castList (the fire step of a release).
    void Fire();

    void OnSwap();
    void B2ToB1();
    void B3ToB2();
    // Parks the queued bubbles and forgets the preview's cells.
    void Reset();
    void Reset2();
    bool IsThreeSlots() const;
    // Where `anchor` lies in the shooter's own space (the queue's space).
    Vec3 SlotPoint(const Node* anchor) const;
    // A shooter bubble of `kind` and `color` from its pool, a child of the
    // shooter in the slot of `anchor` at `scale`; null when the pool fails.
    // It takes no slot of the queue: the caller puts it in one.
    PlayerBubble* MakeBubble(OBJECT_ID kind, OBJECT_COLOR color, const Node* anchor, float scale);
    // Angle of the muzzle in degrees (0 straight up, positive to the left).
    float AimAngle() const { return m_AimAngle; }

    static float AngleBetweenVectors(Vec2 a, Vec2 b);

    // The field it shoots at (the board).
    ShotField& board;
    Node* anchorDots = nullptr;
    Node* bigCircle = nullptr;
    Node* anchorBubble2 = nullptr;
    Node* anchorBubble22 = nullptr;
    Node* anchorBubble32 = nullptr;
    PreviewLine playerDirectLine, playerDirectLine2;
    PreviewMark effectCoverDirectLeft, effectCoverDirectRight, effectCoverDirect2, effectLooking;
    // Minimum and maximum start colour of the three marks, by colour slot.
    std::vector<Rgba> effectColorsA, effectColorsB;
    Node* snap = nullptr;  // landing marker
    std::vector<Node*> futureObjects;
    std::vector<Vec3> castList;
    float castLength = 0;
    bool looking = false;
    PlayerBubble* playerBubble = nullptr;
    PlayerBubble* playerBubble2 = nullptr;
    PlayerBubble* playerBubble3 = nullptr;
    Node* tutorialSwap = nullptr;
    Node* shootTutorial = nullptr;
    float topAlpha = 1;
    float topbarAlpha = 1;
    // Cells the preview marks: the landing cell first (when shown), then a
    // special shot's area.
    std::vector<Tile*> previewCells;

private:
    bool InSwapZone(Vec2 p) const;
    void ShowPreview();
    void ColourPreview();
    void MarkLanding();
    void HideFutureMarkers(std::size_t from);
    Node* MakeChild(const std::string& name, Vec3 localPosition, bool active);
    void MoveToSlot(PlayerBubble* bubble, const Node* anchor, float scale);

    float m_AimAngle = 0;
    std::vector<Tile*> m_FutureCells;
    std::vector<std::unique_ptr<Node>> m_OwnedNodes;
};

}  // namespace hexpop
