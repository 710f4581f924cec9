/*
 * Handles aiming, swapping and firing of the shooter bubbles. A touch goes through HandleInput to
 * LookingTarget, which traces the bouncing path into castList; the preview, the landing marker and
 * the shot itself all read that list. Fire hands the path to the loaded bubble and empties its
 * slot, so nothing more can be fired until another bubble is put there. The bubbles come from a
 * pool, while the anchors and markers are child nodes the gun owns. Swapping exchanges the slot
 * pointers at once and lets tweens move the pictures afterwards.
 */
#include "shooting/Gun.h"

#include <algorithm>
#include <cmath>

#include "level/Tile.h"
#include "objects/BoardObject.h"
#include "objects/BubblePalette.h"
#include "objects/Effect.h"
#include "objects/PoolNames.h"
#include "objects/TargetsPanel.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "shooting/PlayerBubble.h"
#include "shooting/ShotField.h"

namespace hexpop {

namespace {

constexpr float kRadToDegAim = 57.29578f;
constexpr float kSlotTweenSeconds = 0.2f;
constexpr float kNextScaleTwoSlots = 0.8f;
constexpr float kQueuedScaleAfterSwap = 0.6f;
constexpr float kSwapZoneHalfWidth = 1.5f;
constexpr float kSwapZoneBelow = 1.4f;
constexpr float kSwapZoneWidth = 3.0f;
constexpr float kSwapZoneHeight = 2.6f;
// The landing marker shows for paths of at most two bounces (start, two
// bounce points, end) and stays hidden from three bounces on.
constexpr std::size_t kMaxLandingMarkerPoints = 4;

// Default start colours of the marks, one per colour slot (BLUE .. YELLOW).
constexpr Rgba kMarkColors[] = {
    {0.20f, 0.55f, 1.00f, 1}, {0.25f, 0.85f, 0.30f, 1}, {1.00f, 0.60f, 0.15f, 1}, {1.00f, 0.45f, 0.75f, 1},
    {0.65f, 0.35f, 0.95f, 1}, {0.95f, 0.25f, 0.25f, 1}, {1.00f, 0.90f, 0.25f, 1},
};

Rgba Lighter(Rgba c) { return {c.r + (1 - c.r) * 0.6f, c.g + (1 - c.g) * 0.6f, c.b + (1 - c.b) * 0.6f, c.a}; }

Rgba ToRgba(const BubblePalette::Color& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Colour slots of a loaded kind: line texture, glow colour and mark colour.
// A negative slot leaves that look unchanged; a negative glow slot with
// `glowTransparent` makes the glow transparent.
struct ColourSlots {
    int32_t line;
    int32_t glow;
    int32_t mark;
    bool glowTransparent;
};

ColourSlots SlotsFor(OBJECT_ID id, OBJECT_COLOR color) {
    // The slot is the colour's value less one, so a value of 0 gives -1 and leaves the mark
    // unchanged.
    const int32_t c = static_cast<int32_t>(color) - 1;
    switch (id) {
        case OBJECT_ID::BUBBLE: return {c, c, c, false};
        case OBJECT_ID::BOMB_FIVE: return {5, 5, 5, false};
        case OBJECT_ID::LIGHTING: return {2, 2, 5, false};
        case OBJECT_ID::METEOR: return {6, 6, 5, false};
        case OBJECT_ID::BOOMERANG: return {1, 1, 1, false};
        default: return {-1, -1, c, true};
    }
}

template <class T>
const T* Slot(const std::vector<T>& list, int32_t slot) {
    // A slot outside the list gives null, which callers take as "keep the present look".
    return slot >= 0 && static_cast<std::size_t>(slot) < list.size() ? &list[slot] : nullptr;
}

bool HasSpecialArea(OBJECT_ID id) {
    return id == OBJECT_ID::BOMB_FIVE || id == OBJECT_ID::LIGHTING || id == OBJECT_ID::METEOR ||
           id == OBJECT_ID::BOOMERANG;
}

// The point `distance` beyond `to` on the line from `from`: (0,0) to (0,3) with 0.5 gives (0,3.5).
// The depth of `to` is kept.
Vec3 Along(Vec3 from, Vec3 to, float distance) {
    const Vec2 unit = (to - from).xy().Normalized();
    return {to.x + unit.x * distance, to.y + unit.y * distance, to.z};
}

// Pool names of the shooter bubbles, made once so that taking a bubble
// allocates nothing.
const std::string& ShotPool(OBJECT_ID kind) {
    static const auto names = [] {
        std::array<std::string, ToInt(OBJECT_ID::BUBBLE_PLANE) + 1> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = PlayerBubblePoolName(static_cast<OBJECT_ID>(i));
        return all;
    }();
    static const std::string none;
    // A negative kind becomes a huge index in this cast, so the one comparison below catches both
    // ends.
    const auto i = static_cast<std::size_t>(ToInt(kind));
    return i < names.size() ? names[i] : none;
}

// Shifts the end of a segment by the offset moveBackTarget gives for a bubble of SHOT_RADIUS. The
// casts are flat, so the depth comes from the start.
Vec3 PulledBack(Vec3 start, Vec2 end) {
    return Vec3(end + BoardObject::moveBackTarget(start.xy(), end, Gun::SHOT_RADIUS), start.z);
}

}  // namespace

Gun::Gun(Scene& scene, ShotField& board_, std::string name) : Node(scene, std::move(name)), board(board_) {
    anchorDots = MakeChild("anchorDots", {0, 0, 0}, true);
    anchorBubble2 = MakeChild("anchorBubble2", {-1.6f, -0.6f, 0}, true);
    anchorBubble22 = MakeChild("anchorBubble22", {-1.5f, -0.5f, 0}, true);
    anchorBubble32 = MakeChild("anchorBubble32", {-2.5f, -0.7f, 0}, true);
    bigCircle = MakeChild("bigCircle", anchorBubble2->LocalPosition(), true);
    snap = MakeChild("snap", {0, 0, 0}, false);
    futureObjects.reserve(FUTURE_MARKERS);
    for (int32_t i = 0; i < FUTURE_MARKERS; ++i) futureObjects.push_back(MakeChild("futureObject", {0, 0, 0}, false));
    for (const Rgba& c : kMarkColors) {
        effectColorsA.push_back(c);
        effectColorsB.push_back(Lighter(c));
    }
    // Reserved up front so that retracing the path while the finger moves does not allocate.
    // previewCells has one place more than the markers, for the landing cell.
    castList.reserve(MAX_CAST_POINTS + 1);
    previewCells.reserve(FUTURE_MARKERS + 1);
    m_FutureCells.reserve(FUTURE_MARKERS);
}

Gun::~Gun() = default;

Node* Gun::MakeChild(const std::string& name, Vec3 localPosition, bool active) {
    // m_OwnedNodes keeps the node alive as long as the gun; the returned pointer only borrows it.
    m_OwnedNodes.push_back(std::make_unique<Node>(GetScene(), name));
    Node* n = m_OwnedNodes.back().get();
    n->SetParent(this);
    n->SetLocalPosition(localPosition);
    n->SetActive(active);
    return n;
}

void Gun::HandleInput(const InputState& input, Vec2 worldPoint, std::size_t openPopups, float deltaTime) {
    // This return also skips the easing of topbarAlpha at the end, as does the one after a swap.
    if (input.uiHasSelection) return;
    if (openPopups != 1) {
        looking = false;
        HideDots();
    } else if (playerBubble && board.IsFieldAtRest()) {
        const bool swapHint = tutorialSwap && tutorialSwap->ActiveSelf();
        // While the swap hint shows, only a touch ending in the swap zone is accepted, so the
        // player can neither aim nor fire.
        if (swapHint) {
            if (input.phase == TouchPhase::Ended && InSwapZone(worldPoint)) {
                OnSwap();
                looking = false;
                HideDots();
            }
        } else if (input.HasTouch()) {
            // LookingTarget clears `looking` when the aim is out of limits, so this block tries
            // again on every frame of the touch until the aim is valid. It also runs when a touch
            // is first seen as it ends, so a quick tap still gets a path before Fire.
            if (!looking) {
                looking = true;
                if (shootTutorial && shootTutorial->ActiveSelf()) shootTutorial->SetActive(false);
                LookingTarget(worldPoint);
            }
            if ((input.phase == TouchPhase::Moved || input.phase == TouchPhase::Stationary) && looking)
                LookingTarget(worldPoint);
            if (input.phase == TouchPhase::Ended) {
                if (InSwapZone(worldPoint)) {
                    OnSwap();
                    looking = false;
                    HideDots();
                    return;
                }
                // A touch already aiming fires along the path of its last aim; the end position
                // itself is not traced.
                if (looking) Fire();
            } else if (input.phase == TouchPhase::Canceled) {
                // A gesture the platform took away never fires.
                looking = false;
                HideDots();
            }
        }
    }
    // Closes a share of the remaining gap per frame: 0.1 s covers a fifth of it. The clamp stops
    // frames longer than 0.5 s from overshooting.
    topbarAlpha += (topAlpha - topbarAlpha) * std::clamp(2.0f * deltaTime, 0.0f, 1.0f);
}

bool Gun::InSwapZone(Vec2 p) const {
    if (!bigCircle) return false;
    const Vec2 c = bigCircle->Position().xy();
    // With the circle at (-1.6, -0.6) the zone spans x from -3.1 to -0.1 and y from -2.0 to 0.6;
    // the upper edges are excluded.
    const float x0 = c.x - kSwapZoneHalfWidth, y0 = c.y - kSwapZoneBelow;
    return p.x >= x0 && p.x < x0 + kSwapZoneWidth && p.y >= y0 && p.y < y0 + kSwapZoneHeight;
}

void Gun::LookingTarget(Vec2 target) {
    const Vec3 origin = anchorDots->Position();
    const Vec2 d = target - origin.xy();
    // Subtracting 90 makes straight up 0, left positive and right negative: a target at (1,1) from
    // the anchor gives 45 - 90 = -45. Targets below give large values of either sign, down to
    // nearly -270.
    const float angle = std::atan2(d.y, d.x) * kRadToDegAim - 90.0f;
    if (angle >= AIM_LIMIT || angle <= -AIM_LIMIT) {
        looking = false;
        HideDots();
        return;
    }
    m_AimAngle = angle;
    anchorDots->SetRotation(angle);
    const Vec2 direction = Rotate({0, 1}, angle);
    castList.clear();
    castLength = 0;
    // The path starts with the anchor, so a list of one point means that nothing was hit. CastLine
    // must finish before the three calls after it, which read the list.
    castList.push_back(origin);
    CastLine(origin, direction, "");
    ShowPreview();
    ColourPreview();
    MarkLanding();
}

// Adds one segment to castList and calls itself for the next after a bounce. A bubble or an end
// wall finishes the path, as does hitting nothing or reaching MAX_CAST_POINTS.
void Gun::CastLine(Vec3 startPoint, Vec2 direction, const std::string& layerName) {
    Physics2D& physics = GetScene().Physics();
    const Vec2 start = startPoint.xy();
    // Bubbles are tried first and with a thick cast; a hit here ends the path without the walls
    // being looked at.
    if (auto hit = physics.CircleCast(start, CAST_RADIUS, direction, CAST_DISTANCE, GetMask("Bubble"))) {
        const Vec2 contact = start + direction.Normalized() * hit->distance;
        const Vec3 end = PulledBack(startPoint, contact);
        castList.push_back(end);
        castLength += Distance(start, end.xy());
        return;
    }
    // A segment that starts from a bounce off the WallTop layer ignores that layer, so it cannot
    // strike the same wall again at once. The segment after it may see both layers again.
    const LayerMask walls = layerName == "WallTop" ? GetMask("Wall") : GetMask("Wall", "WallTop");
    const auto hit = physics.Raycast(start, direction, CAST_DISTANCE, walls);
    if (!hit) return;

    const Vec2 p = hit->point;
    const std::string& wall = hit->collider->Name();
    const bool rotating = board.GameMode() == GAME_MODE::DINO_ROTATE;
    // The wall that stops the shot is Top normally and Bot in DINO_ROTATE, where Top becomes a
    // wall to bounce off.
    if ((wall == "Top" && !rotating) || (wall == "Bot" && rotating)) {
        const Vec3 end = PulledBack(startPoint, p);
        castList.push_back(end);
        castLength += Distance(start, end.xy());
        return;
    }

    Vec2 normal{1, 0};
    if (wall == "Right") normal = {-1, 0};
    else if (wall == "Top" && rotating) normal = {0, -1};
    float a = AngleBetweenVectors(p - start, normal);
    // The ray runs into the wall, so its angle to the inward normal lies between 90 and 270. This
    // folds it to -90..90, and the sign does not matter to the cosine: 135 becomes 45 and 225
    // becomes -45.
    if (a > 90) a = 180 - a;
    // Moves the bounce point back along the ray until the bubble's centre is one SHOT_RADIUS from
    // the wall. At 60 degrees from the normal the cosine is 0.5, so it goes back two radii, one of
    // them perpendicular to the wall.
    const Vec2 b = p + (start - p).Normalized() * (SHOT_RADIUS / std::cos(a * kDegToRad));
    // A ray running along the wall can divide by almost nothing; a point that is not finite would
    // spoil the path, so the path ends here.
    if (!std::isfinite(b.x) || !std::isfinite(b.y)) return;
    const Vec2 v = b - start;
    const Vec2 m = hit->normal;
    // Mirrors the segment about the wall and needs a unit normal: (3,4) against (-1,0) gives
    // (-3,4).
    const Vec2 reflected = v - m * (2 * Dot(v, m));
    castList.emplace_back(b, startPoint.z);
    castLength += v.Length();
    // Bounds the recursion; the list cannot grow beyond MAX_CAST_POINTS.
    if (castList.size() >= MAX_CAST_POINTS) return;
    CastLine(Vec3(b, startPoint.z), reflected, std::string(LayerName(hit->collider->Layer())));
}

// Draws at most the first two segments, however often the path bounces. `last` is the final drawn
// line, which gets the end mark.
void Gun::ShowPreview() {
    const std::size_t n = castList.size();
    if (n <= 1) {
        playerDirectLine.shown = playerDirectLine2.shown = false;
        effectCoverDirectLeft.shown = effectCoverDirectRight.shown = effectCoverDirect2.shown = false;
        return;
    }
    playerDirectLine.shown = true;
    playerDirectLine.points.assign({castList[0], castList[1]});
    effectCoverDirect2.shown = true;
    PreviewLine* last = &playerDirectLine;
    if (n < 3) {
        playerDirectLine2.shown = false;
        effectCoverDirectLeft.shown = effectCoverDirectRight.shown = false;
    } else {
        playerDirectLine2.shown = true;
        playerDirectLine2.points.assign({castList[1], castList[2]});
        // The sign of the bounce point's x picks the side mark, and the other side is switched off
        // in case the previous aim used it.
        const bool left = castList[1].x < 0;
        PreviewMark& bounce = left ? effectCoverDirectLeft : effectCoverDirectRight;
        bounce.shown = true;
        bounce.position = castList[1];
        (left ? effectCoverDirectRight : effectCoverDirectLeft).shown = false;
        last = &playerDirectLine2;
    }
    const Vec3 from = last->points[0], to = last->points[1];
    // A last line shorter than one radius is dropped: with two points the first line keeps only
    // its start, with more the first line stays whole and the second is hidden.
    if (Distance(from.xy(), to.xy()) < SHOT_RADIUS) {
        playerDirectLine.points.resize(n < 3 ? n - 1 : 2);
        playerDirectLine2.shown = false;
        effectCoverDirect2.shown = false;
        return;
    }
    // Lengthens the drawn line one radius past the path's point, where the bubble's centre would
    // be. castList itself is untouched, so the shot is not affected.
    last->points[1] = Along(from, to, SHOT_RADIUS);
    effectCoverDirect2.position = last->points[1];
}

void Gun::ColourPreview() {
    if (!playerBubble) return;
    const ColourSlots slots = SlotsFor(playerBubble->m_Id, playerBubble->m_Color);
    // A negative slot keeps the texture of the bubble loaded before.
    if (slots.line >= 0) playerDirectLine.textureSlot = playerDirectLine2.textureSlot = slots.line;
    if (slots.glowTransparent) {
        effectLooking.colorMin = effectLooking.colorMax = Rgba{0, 0, 0, 0};
    } else if (const BubblePalette* palette = BubblePalette::Current()) {
        if (const auto* c = Slot(palette->m_BubbleColors, slots.glow))
            effectLooking.colorMin = effectLooking.colorMax = ToRgba(*c);
    }
    const Rgba* a = Slot(effectColorsA, slots.mark);
    const Rgba* b = Slot(effectColorsB, slots.mark);
    if (!a || !b) return;
    for (PreviewMark* mark : {&effectCoverDirectLeft, &effectCoverDirectRight, &effectCoverDirect2}) {
        mark->colorMin = *a;
        mark->colorMax = *b;
    }
}

void Gun::MarkLanding() {
    previewCells.clear();
    // The last point of the path decides the landing cell.
    Tile* cell = castList.empty() ? nullptr : board.IsThisPosSnap(castList.back().xy());
    if (!cell) {
        HideFutureMarkers(0);
        snap->SetActive(false);
        effectLooking.shown = false;
        // Clears the cell left by an earlier aim, so the bubble does not keep a stale target.
        if (playerBubble) playerBubble->snapTile = nullptr;
        topAlpha = 1;
        return;
    }
    // Two bounces make four points and still show the marker; three make five and hide it. The
    // glow and the area markers are shown either way.
    const bool showLanding = castList.size() <= kMaxLandingMarkerPoints;
    snap->SetActive(showLanding);
    if (showLanding) {
        snap->SetPosition(Vec3(cell->Position, snap->Position().z));
        previewCells.push_back(cell);
    }
    effectLooking.shown = true;
    effectLooking.position = Vec3(cell->Position, 0);
    topAlpha = board.IsNeedHideTop() ? 0.5f : 1.0f;

    m_FutureCells.clear();
    if (playerBubble && HasSpecialArea(playerBubble->m_Id))
        board.GetFutureAOE(playerBubble->m_Id, *cell, m_FutureCells);
    // The markers are a fixed set, so cells beyond their number go unmarked and stay out of
    // previewCells.
    const std::size_t shown = std::min(m_FutureCells.size(), futureObjects.size());
    for (std::size_t i = 0; i < shown; ++i) {
        Node* marker = futureObjects[i];
        marker->SetActive(true);
        marker->SetPosition(Vec3(m_FutureCells[i]->Position, marker->Position().z));
        previewCells.push_back(m_FutureCells[i]);
    }
    // Switches off markers that a larger area had used on the previous aim.
    HideFutureMarkers(shown);
    if (playerBubble) playerBubble->snapTile = cell;
}

void Gun::HideFutureMarkers(std::size_t from) {
    for (std::size_t i = from; i < futureObjects.size(); ++i) futureObjects[i]->SetActive(false);
}

// Hides the aiming aids but leaves castList and the bubble's snapTile alone; Fire depends on this,
// because it calls HideDots before it shoots.
void Gun::HideDots() {
    playerDirectLine.shown = false;
    effectCoverDirectLeft.shown = effectCoverDirectRight.shown = effectCoverDirect2.shown = false;
    effectLooking.shown = false;
    if (snap) snap->SetActive(false);
    HideFutureMarkers(0);
    previewCells.clear();
    topAlpha = 1;
}

void Gun::Fire() {
    looking = false;
    HideDots();
    PlayerBubble* bubble = playerBubble;
    if (!bubble) return;
    // A bubble may still be sliding into its slot. The tween has to stop first, or it would go on
    // moving and scaling the bubble after it is placed at the anchor.
    GetScene().Tweens().CancelFor(*bubble);
    bubble->SetPosition(anchorDots->Position());
    bubble->SetLocalScale(1.0f);
    // Detached while keeping its world placement, so it no longer follows the gun.
    bubble->SetParent(nullptr, true);
    bubble->Shoot(castList);
    // Emptying the slot blocks aiming and further shots until a new bubble is loaded.
    playerBubble = nullptr;
    if (TargetsPanel* panel = board.Targets()) panel->ConsumeMoves();
}

// Gives an anchor's place in the gun's own space, which the slot tweens and new bubbles use. An
// anchor that is not a direct child is converted from world space, with the depth taken as a plain
// difference because the transform is flat. No anchor gives the gun's origin.
Vec3 Gun::SlotPoint(const Node* anchor) const {
    if (!anchor) return {};
    if (anchor->Parent() == this) return anchor->LocalPosition();
    const Vec3 world = anchor->Position();
    return Vec3(InverseTransformPoint(world.xy()), world.z - Position().z);
}

PlayerBubble* Gun::MakeBubble(OBJECT_ID kind, OBJECT_COLOR color, const Node* anchor, float scale) {
    Node* node = SimplePool::Spawn(ShotPool(kind), anchor ? anchor->Position() : Position());
    auto* bubble = dynamic_cast<PlayerBubble*>(node);
    // A pooled node of another type goes back to the pool, and the caller gets null.
    if (!bubble) {
        if (node) SimplePool::Despawn(node);
        return nullptr;
    }
    bubble->SetParent(this, false);
    bubble->SetLocalPosition(SlotPoint(anchor));
    bubble->SetLocalScale(scale);
    // Kind and colour are set before RefreshSprite, since a pooled bubble may still carry those of
    // its last use.
    bubble->m_Id = kind;
    bubble->m_Color = color;
    bubble->RefreshSprite();
    return bubble;
}

void Gun::MoveToSlot(PlayerBubble* bubble, const Node* anchor, float scale) {
    TweenManager& tweens = GetScene().Tweens();
    tweens.MoveTo(*bubble, SlotPoint(anchor), kSlotTweenSeconds, Ease::OutQuad, true);
    tweens.ScaleTo(*bubble, scale, kSlotTweenSeconds);
}

void Gun::OnSwap() {
    // The hint goes away even when the checks below refuse the swap.
    if (tutorialSwap) tutorialSwap->SetActive(false);
    // Only an ordinary bubble can be swapped out; a loaded special one stays until it is fired.
    if (!playerBubble || playerBubble->m_Id != OBJECT_ID::BUBBLE || !playerBubble2) return;
    if (IsThreeSlots()) {
        if (!playerBubble3) return;
        // Rotates the slots: A, B, C becomes B, C, A, so three swaps restore the order. With the
        // third slot empty nothing moves.
        PlayerBubble* oldLoaded = playerBubble;
        playerBubble = playerBubble2;
        playerBubble2 = playerBubble3;
        playerBubble3 = oldLoaded;
        MoveToSlot(playerBubble, anchorDots, 1.0f);
        MoveToSlot(playerBubble2, anchorBubble22, kQueuedScaleAfterSwap);
        MoveToSlot(playerBubble3, anchorBubble32, kQueuedScaleAfterSwap);
    } else {
        std::swap(playerBubble, playerBubble2);
        MoveToSlot(playerBubble, anchorDots, 1.0f);
        MoveToSlot(playerBubble2, anchorBubble2, kNextScaleTwoSlots);
    }
    SoundPlayer::Play(SoundName::SwitchBubble);
}

// Slides whatever playerBubble now holds to the firing place at full size; the pointers must have
// been shifted beforehand.
void Gun::B2ToB1() {
    if (playerBubble) MoveToSlot(playerBubble, anchorDots, 1.0f);
}

void Gun::B3ToB2() {
    if (!playerBubble2) return;
    // Moves without scaling, so the bubble keeps its present size.
    GetScene().Tweens().MoveTo(*playerBubble2, SlotPoint(anchorBubble22), kSlotTweenSeconds, Ease::OutQuad, true);
}

void Gun::Reset() {
    // Goes through the addresses of the slots so that the members themselves are cleared. Inactive
    // bubbles are not despawned, only forgotten.
    for (PlayerBubble** slot : {&playerBubble, &playerBubble2, &playerBubble3}) {
        if (*slot && (*slot)->ActiveInHierarchy()) SimplePool::Despawn(*slot);
        *slot = nullptr;
    }
    previewCells.clear();
}

void Gun::Reset2() {
    // The explosions need the bubbles' positions, so they are spawned before Reset clears the
    // slots.
    for (PlayerBubble* bubble : {playerBubble, playerBubble2, playerBubble3})
        if (bubble && bubble->ActiveInHierarchy()) Effect::Spawn(EFFECT_ID::EXPLOSIVE, bubble->Position());
    Reset();
}

bool Gun::IsThreeSlots() const {
    const auto& p = board.Preboosters();
    return std::find(p.begin(), p.end(), BOOSTER_TYPE::PREBOOST1) != p.end();
}

// The clockwise angle from `a` to `b` in degrees: (1,0) to (0,1) gives 270, and the reverse gives
// 90. A vector of almost no length gives 0.
float Gun::AngleBetweenVectors(Vec2 a, Vec2 b) {
    const float lengths = a.Length() * b.Length();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the ratio slightly past 1, where acos would give NaN; hence the clamp.
    const float angle = std::acos(std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
    return Cross(a, b) > 0 ? 360.0f - angle : angle;
}

}  // namespace hexpop
