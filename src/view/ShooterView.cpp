#include "view/ShooterView.h"

#include "assets/art/ArtSynth.h"
#include "board/Board.h"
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

// World sizes of the pieces around the shooter.
constexpr float kShooterSize = 1.9f;
constexpr float kCharacterSize = 2.2f;
constexpr float kPetSize = 1.25f;
constexpr Vec2 kCharacterOffset{2.55f, -0.35f};
constexpr Vec2 kPetOffset{4.35f, -0.75f};
constexpr float kSwapHintSize = 1.5f;

}  // namespace

ShooterView::ShooterView(PictureCache& names, const KindPictures& kinds)
    : m_Names(names),
      m_Kinds(kinds),
      m_SwapHint(ArtSynth::Id("swap_hint")),
      m_Character(ArtSynth::Id("character")),
      m_Pet(ArtSynth::Id("pet")),
      m_Shooter(ArtSynth::Id("shooter")) {
    for (int k = 0; k <= ToInt(OBJECT_ID::BUBBLE_PLANE); ++k)
        m_ShotPools.emplace_back(GameManager::GetPlayerBubbePoolNameById(static_cast<OBJECT_ID>(k)));
    m_Instances.reserve(512);
}

void ShooterView::Add(ViewFrame& frame) {
    const Gun& gun = *frame.Game().gun;
    if (!gun.ActiveInHierarchy()) return;
    const Vec2 at = gun.Position().xy();
    // The swap zone is marked while there is a next bubble to swap with.
    if (gun.bigCircle && gun.playerBubble2)
        frame.Picture(m_SwapHint, gun.bigCircle->Position().xy(), kSwapHintSize, 0, {1, 1, 1, 0.8f});
    frame.Picture(m_Character, at + kCharacterOffset, kCharacterSize);
    frame.Picture(m_Pet, at + kPetOffset, kPetSize);
    frame.Picture(m_Shooter, at, kShooterSize, gun.AimAngle());
    for (const PlayerBubble* b : {gun.playerBubble3, gun.playerBubble2, gun.playerBubble})
        if (b) AddBubble(frame, *b);
    if (PlayerBubble::FlyingCount() > 0) AddFlyingShots(frame);
}

void ShooterView::AddFlyingShots(ViewFrame& frame) {
    for (const PoolPlayerBubbleModel& m : frame.Game().manager.m_PoolPlayerBubbles) {
        const auto kind = static_cast<std::size_t>(ToInt(m.id));
        if (kind < m_ShotPools.size()) SimplePool::GetActiveInstances(m_ShotPools[kind], m_Instances);
        else SimplePool::GetActiveInstances(GameManager::GetPlayerBubbePoolNameById(m.id), m_Instances);
        for (const Node* n : m_Instances)
            if (const auto* b = dynamic_cast<const PlayerBubble*>(n); b && b->IsFlying()) AddBubble(frame, *b);
    }
}

void ShooterView::AddBubble(ViewFrame& frame, const PlayerBubble& bubble) {
    if (!bubble.ActiveInHierarchy() || !bubble.m_Sprite.enabled) return;
    const PictureId picture = bubble.m_Sprite.picture.empty() ? m_Kinds.Of(bubble.m_Id, OBJECT_COLOR::NONE)
                                                              : m_Names.Of(bubble.m_Sprite.picture);
    const float size =
        ArtSynth::Width(picture) * frame.Game().board->tileSize / ArtSynth::kCellPixels * bubble.LossyScale().x;
    frame.Picture(picture, bubble.Position().xy(), size, bubble.Rotation(), bubble.m_Sprite.color);
}

}  // namespace hexpop
