/*
 * Chooses a map button's animation, crown and chest icon by comparing its level with the profile's
 * current level. Setup shows the settled state at once, while Setup2 plays the change after a
 * result; both store level and stars first, because the later steps read them. Advance then moves
 * the animation and the crown's pop forward each frame, and Animating tells when both have
 * finished.
 */
#include "progress/LevelButton.h"

#include <algorithm>

#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

// Without a profile level 1 counts as current, so every higher level appears locked.
int32_t CurrentLevel(const LevelButtonContext& context) {
    return context.profile ? context.profile->m_CurrentLevel : 1;
}

int32_t Crown(const LevelButtonContext& context, int32_t level) {
    return context.profile ? context.profile->GetCrownLevel(level) : 0;
}

}  // namespace

void LevelButton::SetLevel(int32_t level, int32_t star) {
    m_LevelId = level;
    m_Star = std::clamp(star, 0, 3);
    m_TextLevel = std::to_string(level);
}

std::string LevelButton::StarAnim(int32_t star) { return std::to_string(std::clamp(star, 0, 3)); }

void LevelButton::Setup(int32_t level, int32_t star, const LevelButtonContext& context) {
    SetLevel(level, star);
    const int32_t current = CurrentLevel(context);
    if (level < current) {
        m_Anim.SetAnimation(0, StarAnim(m_Star), true);
        // A recycled button must not keep the crown of the level it showed.
        m_CrownIcon = Crown(context, level) == 1;
    } else {
        // The newest level with two stars plays "2Idle".
        m_Anim.SetAnimation(0, level == current ? StarAnim(m_Star) + "Idle" : "lock", true);
        m_CrownIcon = false;
    }
    m_CrownScale = 1;
    // A time already at its end means no pop is running, so Advance leaves the scale at 1.
    m_CrownTime = CROWN_POP_SECONDS;
    SetModeAndChest(context);
}

void LevelButton::Setup2(int32_t level, int32_t star, bool crownAnim, const LevelButtonContext& context) {
    SetLevel(level, star);
    const int32_t current = CurrentLevel(context);
    const std::string stars = StarAnim(m_Star);
    if (level < current) {
        if (m_Star == 0) {
            m_Anim.SetAnimation(0, "0", true);
        } else {
            // The filling plays once and the looping pose is queued behind it: two stars play
            // "0-2", then "2".
            m_Anim.SetAnimation(0, "0-" + stars, false);
            m_Anim.AddAnimation(0, stars, true);
        }
        // A crown that is held but not animated leaves icon and scale as the last layout set them.
        if (Crown(context, level) != 1) {
            m_CrownIcon = false;
        } else if (crownAnim) {
            m_CrownIcon = true;
            // The pop starts invisible at scale 0, and Advance grows it to 1 over
            // CROWN_POP_SECONDS.
            m_CrownScale = 0;
            m_CrownTime = 0;
        }
    } else if (level == current) {
        m_Anim.SetAnimation(0, m_Star == 0 ? "unlock" : "0-" + stars, false);
        m_Anim.AddAnimation(0, stars + "Idle", true);
        m_CrownIcon = false;
    } else {
        m_Anim.SetAnimation(0, "lock", true);
        m_CrownIcon = false;
    }
    SetModeAndChest(context);
}

void LevelButton::SetModeAndChest(const LevelButtonContext& context) {
    // Levels start at 1 and the list at 0. Level 13 with a list of twelve modes falls back to
    // DINO.
    const bool known = context.modes && m_LevelId >= 1 && static_cast<std::size_t>(m_LevelId) <= context.modes->size();
    m_GameMode = known ? (*context.modes)[static_cast<std::size_t>(m_LevelId - 1)] : GAME_MODE::DINO;
    m_Anim.SetSkin("mode1");
    // Level 20 shows its chest while the current level is 19 or lower, and loses it once level 20
    // is reached.
    m_ChestIcon = m_LevelId % 10 == 0 && CurrentLevel(context) < m_LevelId;
}

void LevelButton::Advance(float dt) {
    m_Anim.Advance(dt);
    if (m_CrownTime >= CROWN_POP_SECONDS) return;
    // Capping the time makes the scale end at exactly 1; after 0.05 s of the 0.2 s it is 0.25.
    m_CrownTime = std::min(m_CrownTime + dt, CROWN_POP_SECONDS);
    m_CrownScale = m_CrownTime / CROWN_POP_SECONDS;
}

bool LevelButton::Animating() const {
    // Looping animations never finish, so only one-shot ones count as playing.
    return m_CrownTime < CROWN_POP_SECONDS || (!m_Anim.IsLooping(0) && !m_Anim.IsComplete(0));
}

bool LevelButton::Locked(const LevelButtonContext& context) const { return m_LevelId > CurrentLevel(context); }

}  // namespace hexpop
