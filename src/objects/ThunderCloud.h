// The thunder cloud (THUNDER_CLOUD): an obstacle that counts the shots
// while it is in view and, at the fifth, strikes one of the two cells below
// it, which becomes a new cloud; so clouds spread downwards. It strikes
// once, then stays as a plain obstacle until an area effect destroys it or
// it falls. Drawn by its animation player, with the count as text. Pooled
// as "THUNDER_CLOUD".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Sequence.h"
#include "objects/KindTraits.h"
#include "objects/SkeletonObject.h"

namespace hexpop {

class ThunderCloud : public SkeletonObject, public HasCountdown {
public:
    static constexpr int32_t kStartCount = 5;
    // The count's text follows the replayed bloom this much later.
    static constexpr float kTextDelay = 0.33f;

    explicit ThunderCloud(Scene& scene, std::string name = "THUNDER_CLOUD");
    ~ThunderCloud() override;

    // Count 5, the skeleton shown, then UpdateSprite.
    void Init() override;
    // Skeleton hidden; after `delay` shown again with UpdateSprite.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // Text = count (blank at 0 or less); "bloom1" once, then "idle" looping.
    void UpdateSprite() override;
    // BubblePop and SCRET_EXPLODE.
    void EffectExplode() override;
    int32_t GetThunderCount() const override { return m_Count; }

    // One shot counted: the count drops (the strike runs on the board when
    // it reaches 0); after `maxDelay` the bloom replays and, 0.33 s later,
    // the text shows the count. At 0 only the animation replays.
    void CountDown(Tile& tile, float maxDelay) override;

    // Whether the skeleton is drawn (hidden while a strike's new cloud
    // waits to appear).
    bool SkeletonShown() const { return m_Skeleton->ActiveSelf(); }
    static std::string CountText(int32_t count);

    int32_t m_Count = kStartCount;
    std::string m_Text;
    // The skeleton's own node.
    Node* m_Skeleton = nullptr;

private:
    void PlayBloom();
    Sequence coAppear(float delay);
    Sequence coCountDownShow(float delay);

    std::unique_ptr<Node> m_SkeletonNode;
};

}  // namespace hexpop
