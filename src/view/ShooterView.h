// The shooter and what stands around it: the swap zone's mark while there
// is a next bubble to swap with (the swap tutorial's larger mark and words
// while it waits), the first level's shooting hint until the first touch, the character (each its own figure) with its pre-boost
// icon, the pet over its mana ring (a star when full, a hop while it
// plays), the shooter turned to its aim, the queue of bubbles (loaded,
// next, the one after) and the shots in flight.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "assets/art/PictureId.h"
#include "platform/SimplePool.h"
#include "platform/Vec.h"

namespace hexpop {

class CharacterManager;
class Gun;
class KindPictures;
class Node;
class PictureCache;
class PlayerBubble;
class ViewFrame;

class ShooterView {
public:
    ShooterView(PictureCache& names, const KindPictures& kinds);

    void Add(ViewFrame& frame);

private:
    void AddBubble(ViewFrame& frame, const PlayerBubble& bubble);
    void AddFlyingShots(ViewFrame& frame);
    void AddCharacter(ViewFrame& frame, const CharacterManager& characters);
    void AddSwapTutorial(ViewFrame& frame, const Gun& gun);
    void AddShootTutorial(ViewFrame& frame, Vec2 shooter);

    PictureCache& m_Names;
    const KindPictures& m_Kinds;
    PictureId m_SwapHint, m_Pet, m_Shooter, m_Star, m_LightningIcon, m_BombIcon, m_AimArrow;
    std::array<PictureId, 5> m_Characters;  // by CHARACTER_TYPE
    std::vector<PictureId> m_ManaRing;      // the pet's ring by step, empty to full
    std::vector<PoolRef> m_ShotPools;       // the shooter's pools by OBJECT_ID
    std::vector<Node*> m_Instances;
};

}  // namespace hexpop
