// The map's side of a won level, the next-level sequence, run by the scene
// controller once the result popup has gone, with touches blocked
// throughout. When the newest level was won: the avatar stands on it, the
// stars fill and the crown pops, the avatar walks to the level unlocked,
// that level's unlock plays and, every tenth level, its chest is given.
// When an older level was replayed: its stars fill and the profile is
// saved. The hooks are the scene controller's: the touch blocker, the cloud
// copy every twentieth level, the LEVEL chest popup (the chain then waits
// for it) and the rest of the chain after a newly unlocked level without a
// chest (quest popup, rating prompt or the next level's offer).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Node.h"

namespace hexpop {

class PlayerInfo;
class ProgressMap;

class MapNextLevel : public Node {
public:
    static constexpr int32_t CLOUD_SAVE_EVERY = 20;
    static constexpr int32_t CHEST_EVERY = 10;

    MapNextLevel(Scene& scene, ProgressMap& map, PlayerInfo& profile);

    std::function<void(bool)> m_BlockTouches;
    std::function<void()> m_SendToCloud;
    std::function<void()> m_OpenLevelChest;
    std::function<void()> m_ContinueChain;

    // Runs the sequence for the level just played (m_PlayingLevel).
    void Start();
    bool Running() const { return m_Running; }

private:
    Sequence coNewestWon();
    Sequence coReplayed();
    void End();

    ProgressMap& m_Map;
    PlayerInfo& m_Profile;
    bool m_Running = false;
};

}  // namespace hexpop
