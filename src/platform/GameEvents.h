// Observer of what happens in play that is not game state: effects shown,
// scores added, popups opened and closed, banners, analytics events. The headless
// backend records them for the sim's replies and the tests; the SDL game
// ignores them. Registered explicitly; with none registered nothing is
// reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "platform/Vec.h"

namespace hexpop {

class GameEvents {
public:
    virtual ~GameEvents() = default;
    virtual void OnEffect(EFFECT_ID id, Vec2 at) = 0;
    virtual void OnScore(int points) = 0;
    virtual void OnPopup(std::string_view name, bool shown) = 0;
    virtual void OnAnalytics(std::string_view name,
                             const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
    // A banner of the flow appeared with `text` (the win and lose banners,
    // the no-internet banner).
    virtual void OnBanner(std::string_view /*text*/) {}
    // An item counted towards quest slot `questId` (a popped bubble of a
    // colour, a charged power booster).
    virtual void OnQuestItem(int32_t /*questId*/, QUEST_TYPE /*type*/, OBJECT_COLOR /*color*/) {}

    static GameEvents* Current() { return s_Current; }
    static void SetCurrent(GameEvents* e) { s_Current = e; }

private:
    static inline GameEvents* s_Current = nullptr;
};

}  // namespace hexpop
