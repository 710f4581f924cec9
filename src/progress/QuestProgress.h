// Where play reports items that quests count: the quest manager of the
// player's progress registers itself here; play calls CollectedQuestItem
// without knowing whether quests run. Every report is also shown to the
// game events (the sim lists them).
#pragma once

#include <cstdint>

#include "core/Enums.h"

namespace hexpop {

class QuestProgress {
public:
    virtual ~QuestProgress() = default;
    virtual void OnCollectedQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) = 0;

    static QuestProgress* Current() { return s_Current; }
    static void SetCurrent(QuestProgress* q) { s_Current = q; }

    // Reports one item of `type` and `color` for quest slot `questId`.
    static void CollectedQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color);

private:
    static inline QuestProgress* s_Current = nullptr;
};

}  // namespace hexpop
