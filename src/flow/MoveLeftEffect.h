// A bonus bubble of the move-left bonus (pool "MOVE_LEFT"): shown with a
// random bubble picture, it jumps up under a random force and falls back;
// once falling at most 1.2 above the shooter it bursts (EXPLOSIVE, sound
// BubblePop), pays the board's bonus score (type 2) in the colour of its
// picture and returns to its pool.
#pragma once

#include <cstdint>

#include "objects/Effect.h"
#include "platform/Sprite.h"

namespace hexpop {

class Body2D;

class MoveLeftEffect : public Effect {
public:
    static constexpr float THROW_X = 150;
    static constexpr float BURST_ABOVE_SHOOTER = 1.2f;

    explicit MoveLeftEffect(Scene& scene);
    ~MoveLeftEffect() override;

    void Update(float deltaTime) override;

    Sprite m_Sprite;
    Body2D* m_RigidBody = nullptr;
    int32_t spriteId = 0;
    float minY = 400;
    float maxY = 500;

protected:
    void OnShown() override;

private:
    void Burst();
};

}  // namespace hexpop
