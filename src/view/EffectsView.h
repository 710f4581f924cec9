// The pooled effects and what flies over the field: each effect by its
// kind's look (EffectLook), aging from the frame it first showed in its
// current placement; the flights; the target tokens flying to the panel.
// The coins and booster icons are FlyerView's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/art/PictureId.h"
#include "core/Enums.h"
#include "platform/SimplePool.h"
#include "view/PictureCache.h"

namespace hexpop {

class Effect;
struct EffectLook;
class KindPictures;
class Node;
class ViewFrame;

class EffectsView {
public:
    EffectsView(PictureCache& names, const KindPictures& kinds);

    void AddEffects(ViewFrame& frame);
    void AddTokens(ViewFrame& frame);

private:
    void AddAging(ViewFrame& frame, const Effect& effect, const EffectLook& look, PictureId picture);
    void AddFlight(ViewFrame& frame, const Effect& effect);
    PictureId PictureOf(const Effect& effect, PictureId own);
    // The pool's active nodes (the pool's list is read only when it has
    // any); valid until the next call.
    const std::vector<Node*>& Active(EFFECT_ID id);
    // Seconds since `node` showed first in its current placement.
    double Age(const Node& node, double now);
    PictureId TokenPicture(std::string_view token) const;

    PictureCache& m_Names;
    PictureCache m_TokenNames;  // token names resolve by TokenPicture
    const KindPictures& m_Kinds;
    std::vector<PictureId> m_EffectPictures;  // by EFFECT_ID
    std::vector<PoolRef> m_EffectPools;       // by EFFECT_ID
    std::array<PictureId, 4> m_OrderPictures;

    struct Seen {
        uint32_t generation = 0;
        double since = 0;
    };
    std::unordered_map<const Node*, Seen> m_Seen;
    std::vector<Node*> m_Instances;
};

}  // namespace hexpop
