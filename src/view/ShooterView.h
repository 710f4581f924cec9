// The shooter and what stands around it: the swap zone's mark while there
// is a next bubble to swap with, the character and the pet, the shooter
// turned to its aim, the queue of bubbles (loaded, next, the one after)
// and the shots in flight.
#pragma once

#include <string>
#include <vector>

#include "assets/art/PictureId.h"
#include "platform/SimplePool.h"

namespace hexpop {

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

    PictureCache& m_Names;
    const KindPictures& m_Kinds;
    PictureId m_SwapHint, m_Character, m_Pet, m_Shooter;
    std::vector<PoolRef> m_ShotPools;  // the shooter's pools by OBJECT_ID
    std::vector<Node*> m_Instances;
};

}  // namespace hexpop
