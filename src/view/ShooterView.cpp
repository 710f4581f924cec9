/*
 * Draws the shooter, its companions, the queued bubbles and the shots in flight. Add sets the
 * order from back to front and leaves early when the gun is inactive, which hides the flying shots
 * too. Queue and shots share AddBubble, so a bubble looks the same before and after it is fired.
 * Fixed pictures and pool references are looked up once in the constructor; a bubble's own picture
 * is resolved as it is drawn.
 */
#include "view/ShooterView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/art/ArtSynth.h"
#include "board/Board.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "platform/SimplePool.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "view/PictureCache.h"
#include "view/ViewFrame.h"
#include "view/looks/KindLook.h"

namespace hexpop {
namespace {

// Steps of the ring pictures ("ui_charge_0" to "ui_charge_24").
constexpr int kChargeSteps = 24;

// World sizes of the pieces around the shooter.
constexpr float kShooterSize = 1.9f;
constexpr float kCharacterSize = 2.2f;
constexpr float kPetSize = 1.25f;
constexpr float kManaRingSize = 1.75f;
constexpr float kIconSize = 0.95f;
constexpr float kSwapHintSize = 1.5f;
constexpr float kSwapTutorialSize = 2.3f;
constexpr float kHopHeight = 0.35f;

// The pet hops while one of its one-off animations plays.
float PetHop(const CharacterManager& c) {
    // Other animations follow the absolute value of a sine, so the pet leaves the ground and lands
    // on it again: one arc peaking at 0.35 units halfway through, or for "combo" two arcs peaking
    // at a quarter and three quarters.
    if (c.m_PetAnim == "idle1") return 0;
    const float t = std::clamp(c.m_PetAnimTime / CharacterManager::PET_ANIM_SECONDS, 0.0f, 1.0f);
    const float hops = c.m_PetAnim == "combo" ? 2.0f : 1.0f;
    return kHopHeight * std::abs(std::sin(t * hops * 3.14159265f));
}

}  // namespace

// Both loops include their last value. The ring needs 25 pictures for steps 0 to 24, and the pools
// are added in id order so that a bubble's id is its index in m_ShotPools.
ShooterView::ShooterView(PictureCache& names, const KindPictures& kinds)
    : m_Names(names),
      m_Kinds(kinds),
      m_SwapHint(ArtSynth::Id("swap_hint")),
      m_Pet(ArtSynth::Id("pet")),
      m_Shooter(ArtSynth::Id("shooter")),
      m_Star(ArtSynth::Id("star")),
      m_LightningIcon(ArtSynth::Id("booster_boost2")),
      m_BombIcon(ArtSynth::Id("booster_boost4")),
      m_AimArrow(ArtSynth::Id("aim_arrow")),
      m_Characters{ArtSynth::Id("character"), ArtSynth::Id("character_1"), ArtSynth::Id("character_2"),
                   ArtSynth::Id("character_3"), ArtSynth::Id("character_4")} {
    for (int step = 0; step <= kChargeSteps; ++step)
        m_ManaRing.push_back(ArtSynth::Id("ui_charge_" + std::to_string(step)));
    for (int k = 0; k <= ToInt(OBJECT_ID::BUBBLE_PLANE); ++k)
        m_ShotPools.emplace_back(GameManager::GetPlayerBubbePoolNameById(static_cast<OBJECT_ID>(k)));
    m_Instances.reserve(512);
}

void ShooterView::Add(ViewFrame& frame) {
    const Gun& gun = *frame.Game().gun;
    if (!gun.ActiveInHierarchy()) return;
    const Vec2 at = gun.Position().xy();
    // The swap zone is marked while there is a next bubble to swap with.
    if (gun.bigCircle && gun.playerBubble2 && !(gun.tutorialSwap && gun.tutorialSwap->ActiveSelf()))
        frame.Picture(m_SwapHint, gun.bigCircle->Position().xy(), kSwapHintSize, 0, {1, 1, 1, 0.8f});
    // This test is the opposite of the one for the plain mark, so the two swap marks are never
    // drawn together.
    if (gun.tutorialSwap && gun.tutorialSwap->ActiveSelf() && gun.bigCircle) AddSwapTutorial(frame, gun);
    if (gun.shootTutorial && gun.shootTutorial->ActiveSelf() && gun.playerBubble) AddShootTutorial(frame, at);
    AddCharacter(frame, *frame.Game().characters);
    frame.Picture(m_Shooter, at, kShooterSize, gun.AimAngle());
    // Drawn from the back of the queue forward, so the loaded bubble ends up on top where they
    // overlap. Any of the three may be null.
    for (const PlayerBubble* b : {gun.playerBubble3, gun.playerBubble2, gun.playerBubble})
        if (b) AddBubble(frame, *b);
    // Skips the walk through the pools on frames with no shot in the air.
    if (PlayerBubble::FlyingCount() > 0) AddFlyingShots(frame);
}

// The character, its pre-boost icon until used, and the pet over its mana
// ring, with the full-ring star.
void ShooterView::AddCharacter(ViewFrame& frame, const CharacterManager& c) {
    // Keeps the index within the five character pictures.
    const auto who = static_cast<std::size_t>(std::clamp(ToInt(c.m_CurrentCharacter), 0, 4));
    frame.Picture(m_Characters[who], c.GetCharacterPosition(), kCharacterSize);
    if (c.PreboostIconShown() && c.m_IconScale > 0) {
        const bool lion = c.m_CurrentCharacter == CHARACTER_TYPE::LION;
        frame.Picture(lion ? m_BombIcon : m_LightningIcon, c.AnchorPreboost(), kIconSize * c.m_IconScale);
    }
    const Vec2 body = c.PetPosition() + CharacterManager::PET_FIGURE;
    const PetMana& mana = c.m_PetMana;
    // A target of zero would divide by zero; it counts as a full ring instead.
    const float share = mana.target > 0 ? static_cast<float>(mana.progress) / static_cast<float>(mana.target) : 1.0f;
    // Rounds to the nearest step: 5 of 12 gives step 10. The ring can therefore look full just
    // before the target, as 49 of 50 gives 23.52 and so step 24; the star follows StatusShown, not
    // this step.
    const auto step = static_cast<std::size_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * kChargeSteps));
    frame.Picture(m_ManaRing[step], body, kManaRingSize);
    frame.Picture(m_Pet, body + Vec2{0, PetHop(c)}, kPetSize);
    if (mana.StatusShown()) frame.Picture(m_Star, body + Vec2{0.62f, 0.62f}, 0.6f);
}

// The swap tutorial: a large pulsing swap mark on the swap zone and its
// words above it.
void ShooterView::AddSwapTutorial(ViewFrame& frame, const Gun& gun) {
    const Vec2 at = gun.bigCircle->Position().xy();
    // The factor swings between 0.88 and 1.12, so the mark's size runs from about 2.02 to 2.58
    // units.
    const float pulse = 1.0f + 0.12f * static_cast<float>(std::sin(frame.Time() * 6.0));
    frame.Picture(m_SwapHint, at, kSwapTutorialSize * pulse, 0, {1, 0.95f, 0.5f, 1});
    const PixelPoint words = frame.ToPixels(at + Vec2{0.4f, 1.75f});
    frame.Text("Tap here to swap!", 34, words.x, words.y, TextAlign::Centre, {255, 236, 120, 255});
}

// The shooting hint of the first level: an arrow that rises from the
// shooter and its words, until the first touch.
void ShooterView::AddShootTutorial(ViewFrame& frame, Vec2 shooter) {
    // Climbs from 0 to 0.5 and jumps back every 1.2 of frame time. The same value fades the arrow:
    // halfway through it is 0.25, so the arrow stands 2.45 units above the shooter at 0.75
    // opacity.
    const float rise = 0.5f * static_cast<float>(std::fmod(frame.Time(), 1.2) / 1.2);
    frame.Picture(m_AimArrow, shooter + Vec2{0, 2.2f + rise}, 1.1f, 0, {1, 1, 1, 1.0f - rise});
    const PixelPoint words = frame.ToPixels(shooter + Vec2{0, 4.0f});
    frame.Text("Drag to aim, release to shoot!", 34, words.x, words.y, TextAlign::Centre, {255, 236, 120, 255});
}

void ShooterView::AddFlyingShots(ViewFrame& frame) {
    for (const PoolPlayerBubbleModel& m : frame.Game().manager.m_PoolPlayerBubbles) {
        const auto kind = static_cast<std::size_t>(ToInt(m.id));
        // Ids past the prepared pools, and negative ones, which become huge once unsigned, are
        // looked up by name instead. m_Instances is reused for each pool, so the call has to
        // replace its contents or earlier shots would be drawn again.
        if (kind < m_ShotPools.size()) SimplePool::GetActiveInstances(m_ShotPools[kind], m_Instances);
        else SimplePool::GetActiveInstances(GameManager::GetPlayerBubbePoolNameById(m.id), m_Instances);
        // Active bubbles that are not flying are passed over here, since Add draws the queue
        // itself.
        for (const Node* n : m_Instances)
            if (const auto* b = dynamic_cast<const PlayerBubble*>(n); b && b->IsFlying()) AddBubble(frame, *b);
    }
}

void ShooterView::AddBubble(ViewFrame& frame, const PlayerBubble& bubble) {
    if (!bubble.ActiveInHierarchy() || !bubble.m_Sprite.enabled) return;
    // A sprite without a picture name of its own falls back to the look of its kind, with no
    // colour.
    const PictureId picture = bubble.m_Sprite.picture.empty() ? m_Kinds.Of(bubble.m_Id, OBJECT_COLOR::NONE)
                                                              : m_Names.Of(bubble.m_Sprite.picture);
    // A picture kCellPixels wide covers one board tile at scale 1; one twice as wide at scale 0.5
    // covers one tile as well.
    const float size =
        ArtSynth::Width(picture) * frame.Game().board->tileSize / ArtSynth::kCellPixels * bubble.LossyScale().x;
    frame.Picture(picture, bubble.Position().xy(), size, bubble.Rotation(), bubble.m_Sprite.color);
}

}  // namespace hexpop
