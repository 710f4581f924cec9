/*
 * Passes a reported quest item to the game events, then to the registered hook, skipping whichever
 * is absent.
 */
#include "progress/QuestProgress.h"

#include "platform/GameEvents.h"

namespace hexpop {

void QuestProgress::CollectedQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) {
    if (GameEvents* events = GameEvents::Current()) events->OnQuestItem(questId, type, color);
    if (s_Current) s_Current->OnCollectedQuestItem(questId, type, color);
}

}  // namespace hexpop
