/*
 * Builds the default quest table from three small makers, one per difficulty, and shares one copy
 * of it through DefaultQuestTable. A quest's id is its position in the list Build returns, and
 * profiles store that id. The order of the entries is therefore saved data.
 */
#include "progress/QuestModel.h"

namespace hexpop {
namespace {

QuestModel Easy(int32_t target) {
    return {"Collect " + std::to_string(target) + " stars",
            QUEST_TYPE::STAR,
            OBJECT_COLOR::NONE,
            QUEST_DIFFICULT::EASY,
            "star",
            target};
}

QuestModel Hard(OBJECT_COLOR color, int32_t target) {
    std::string name = EnumName(color);
    // Leaves the first letter and shifts the rest to lower case, so BLUE reads "Blue". The
    // arithmetic holds for A to Z only.
    for (std::size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return {"Pop " + std::to_string(target) + " " + name + " bubbles",
            QUEST_TYPE::BUBBLE,
            color,
            QUEST_DIFFICULT::HARD,
            "kind_BUBBLE_" + EnumName(color),
            target};
}

QuestModel Legend(int32_t target) {
    return {"Charge the bomb " + std::to_string(target) + " times",
            QUEST_TYPE::BOMB,
            OBJECT_COLOR::NONE,
            QUEST_DIFFICULT::LEGEND,
            "booster_boost4",
            target};
}

// Inserting or reordering entries changes what stored ids mean; appending keeps them.
std::vector<QuestModel> Build() {
    return {
        Easy(3),
        Easy(5),
        Easy(8),
        Easy(10),
        Hard(OBJECT_COLOR::BLUE, 50),
        Hard(OBJECT_COLOR::GREEN, 60),
        Hard(OBJECT_COLOR::ORANGE, 80),
        Hard(OBJECT_COLOR::PINK, 100),
        Hard(OBJECT_COLOR::PURPLE, 120),
        Hard(OBJECT_COLOR::RED, 70),
        Hard(OBJECT_COLOR::YELLOW, 150),
        Legend(2),
        Legend(3),
        Legend(4),
        Legend(5),
    };
}

}  // namespace

const std::vector<QuestModel>& DefaultQuestTable() {
    // Built on the first call; the reference stays valid afterwards.
    static const std::vector<QuestModel> table = Build();
    return table;
}

}  // namespace hexpop
