// Records what play reports besides game state: effects with their world
// point, scores, popups, analytics event names, banners. Shared by the play fixtures.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GameEvents.h"

namespace hexpop::test {

// Appends each reported event to a list of its own kind, which tests read directly afterwards.
// Order is kept within a list but not between lists, and nothing is cleared, so counts cover the
// recorder's whole life. Text arriving as a string_view is copied into a std::string, because a
// view may not outlive the call.
class RecordingEvents final : public GameEvents {
public:
    void OnEffect(EFFECT_ID id, Vec2 at) override { effects.emplace_back(id, at); }
    void OnScore(int points) override { scores.push_back(points); }
    void OnPopup(std::string_view name, bool shown) override { popups.emplace_back(std::string(name), shown); }
    // Only the event name is kept; the parameters are dropped.
    void OnAnalytics(std::string_view name, const std::vector<std::pair<std::string, std::string>>&) override {
        analytics.emplace_back(name);
    }
    void OnBanner(std::string_view text) override { banners.emplace_back(text); }
    void OnQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) override {
        quests.push_back({questId, type, color});
    }

    int Count(EFFECT_ID id) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : effects) n += e.first == id;
        return n;
    }

    std::vector<std::pair<EFFECT_ID, Vec2>> effects;
    std::vector<int> scores;
    std::vector<std::pair<std::string, bool>> popups;
    std::vector<std::string> analytics;
    std::vector<std::string> banners;
    struct Quest {
        // Filled from the questId argument of OnQuestItem.
        int32_t slot;
        QUEST_TYPE type;
        OBJECT_COLOR color;
    };
    std::vector<Quest> quests;
};

}  // namespace hexpop::test
