// The reward flights drawn: the coins flying to the coin counter and the
// booster icons flying to the Play button, at their nodes' positions in the
// play scene's world, so the frame must be begun on the play scene's
// camera. The level screen and the map both draw them through it.
#pragma once

#include <vector>

#include "assets/art/PictureId.h"
#include "platform/SimplePool.h"

namespace hexpop {

class Node;
class PictureCache;
class ViewFrame;

class FlyerView {
public:
    explicit FlyerView(PictureCache& names);

    // The coins, then the booster icons, over what is drawn already.
    void Add(ViewFrame& frame);

private:
    void AddCoins(ViewFrame& frame);
    void AddBoosters(ViewFrame& frame);
    const std::vector<Node*>& Active(PoolRef& pool);

    PictureCache& m_Names;
    PoolRef m_CoinPool;
    PoolRef m_BoosterPool;
    PictureId m_Coin;
    std::vector<Node*> m_Instances;
};

}  // namespace hexpop
