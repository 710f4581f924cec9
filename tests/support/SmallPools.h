// The shipped scene's pool lists with fewer instances each, for fixtures
// that build the play scene: pools make more on demand, and a small level
// needs few.
#pragma once

#include <algorithm>
#include <cstdint>

#include "flow/DefaultPools.h"
#include "flow/GameManager.h"

namespace hexpop::test {

inline void AddSmallDefaultPools(GameManager& manager, Scene& scene, int32_t size) {
    AddDefaultPools(manager, scene);
    for (auto& m : manager.m_PoolBoardObjects) m.count = std::min(m.count, size);
    for (auto& m : manager.m_PoolEffects) m.count = std::min(m.count, size);
    for (auto& m : manager.m_PoolPlayerBubbles) m.count = std::min(m.count, size);
}

}  // namespace hexpop::test
