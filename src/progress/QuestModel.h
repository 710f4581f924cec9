// One entry of the quest table: what a quest asks for and how much of it.
// A quest is identified by its index in the table; the difficulty decides
// the slot it can occupy (slot s holds difficulty s + 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace hexpop {

struct QuestModel {
    std::string questName;
    QUEST_TYPE questType = QUEST_TYPE::STAR;
    // The colour a BUBBLE quest counts; NONE for the other types.
    OBJECT_COLOR questColor = OBJECT_COLOR::NONE;
    QUEST_DIFFICULT questDifficult = QUEST_DIFFICULT::EASY;
    std::string questIcon;  // picture name of the collected thing
    int32_t target = 1;
};

// The game's quest table: easy quests collect stars, hard ones pop bubbles
// of one colour (one per colour), legend ones charge the bomb.
const std::vector<QuestModel>& DefaultQuestTable();

}  // namespace hexpop
