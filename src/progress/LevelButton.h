// One button of the level map: the level it shows, its stars, crown, lock
// and chest icon, and its animation by name: "0".."3" completed with that
// many stars (looping), "0-1".."0-3" stars filling (once), the star count
// followed by "Idle" for the newest unlocked level, "unlock" just
// unlocked, "lock" locked; skin "mode1" in every case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Animation.h"
#include "platform/Vec.h"

namespace hexpop {

class PlayerInfo;

// What a button reads to lay itself out.
struct LevelButtonContext {
    const PlayerInfo* profile = nullptr;
    // The game mode of each level (element level − 1); may be short.
    const std::vector<GAME_MODE>* modes = nullptr;
};

class LevelButton {
public:
    static constexpr float CROWN_POP_SECONDS = 0.2f;

    int32_t m_LevelId = 0;
    GAME_MODE m_GameMode = GAME_MODE::DINO;
    int32_t m_Star = 0;
    std::string m_TextLevel;
    Vec2 m_TouchPos;  // screen position of the last press
    AnimationPlayer m_Anim;
    bool m_ChestIcon = false;
    bool m_CrownIcon = false;
    float m_CrownScale = 1;  // grows from 0 while the crown pops
    Vec2 m_LocalPosition;    // on its page

    // Lays the button out for `level` as the map shows it.
    void Setup(int32_t level, int32_t star, const LevelButtonContext& context);
    // Re-lays it after a result: the stars fill in, the crown pops when
    // `crownAnim`, a newly unlocked level plays its unlock.
    void Setup2(int32_t level, int32_t star, bool crownAnim, const LevelButtonContext& context);
    void Advance(float dt);

    bool Locked(const LevelButtonContext& context) const;
    // A one-shot animation or the crown's pop is playing.
    bool Animating() const;
    std::string_view Animation() const { return m_Anim.CurrentAnimation(0); }

private:
    void SetLevel(int32_t level, int32_t star);
    void SetModeAndChest(const LevelButtonContext& context);
    static std::string StarAnim(int32_t star);
    float m_CrownTime = CROWN_POP_SECONDS;
};

}  // namespace hexpop
