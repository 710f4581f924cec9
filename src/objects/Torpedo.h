// The torpedo (TORPEDO): an obstacle that counts the shots while it is in
// view and fires at every third: the moves drop by three at once and a red
// "-3" icon flies to the moves counter. A thunder cloud cannot strike it;
// area effects destroy it. Drawn by its animation player, whose skin names
// the count. Pooled as "TORPEDO".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Sequence.h"
#include "objects/KindTraits.h"
#include "objects/SkeletonObject.h"

namespace hexpop {

class Torpedo : public SkeletonObject, public HasCountdown {
public:
    static constexpr int32_t kStartCount = 3;
    static constexpr int32_t kMovesTaken = 3;
    // After firing the skin shows "0" this much longer than the shot's delay.
    static constexpr float kReloadShown = 0.5f;

    explicit Torpedo(Scene& scene, std::string name = "TORPEDO");
    ~Torpedo() override;

    // Count 3, the skeleton shown, then UpdateSprite.
    void Init() override;
    // Skeleton hidden; after `delay` shown again with UpdateSprite.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // Skin = the count in decimal.
    void UpdateSprite() override;
    // Bomb and TORPEDO_EXPLODE.
    void EffectExplode() override;
    int32_t GetThunderCount() const override { return m_Count; }

    // One shot counted. At 0 it fires (moves −3, the icon) and reloads to 3,
    // the skin showing "0" until `maxDelay` + 0.5 s. Nothing at 0 or below.
    void CountDown(Tile& tile, float maxDelay) override;

    bool SkeletonShown() const { return m_Skeleton->ActiveSelf(); }

    int32_t m_Count = kStartCount;
    Node* m_Skeleton = nullptr;

private:
    void ShowCount(int32_t count);
    Sequence coAppear(float delay);
    Sequence coReload(float delay);

    std::unique_ptr<Node> m_SkeletonNode;
};

}  // namespace hexpop
