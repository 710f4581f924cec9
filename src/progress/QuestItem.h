// The rows that show a quest: QuestItem, one row of the quest popup with
// its claim button, and QuestItemResult, one slot's row on the result popup
// that counts the progress up from its value before the level. Both lay out
// the same texts and bar (QuestRow); the popups bind them to their labels
// and images.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "platform/Node.h"

namespace hexpop {

struct QuestRow {
    static constexpr float FULL_BAR_WIDTH = 280;

    std::string m_QuestNameText;
    std::string m_ProgressText;  // "5/<color="white">10</color>": a slash, then the target in white
    std::string m_TargetIcon;    // picture name
    std::string m_TargetCountText;
    float m_ProgressWidth = 0;  // the bar's width; its height is the popup's
    bool m_ProgressShown = false;

    // Name, "x" + target, the icon when given, and the progress at `current`.
    void Fill(const std::string& questName, int32_t current, int32_t target, const std::string& icon);
    // The progress text and the bar at `current`; the bar is hidden at 0.
    void ShowProgress(int32_t current, int32_t target);
    static std::string ProgressText(int32_t current, int32_t target);
    // A rich text without its markup ("5/10" of the progress text).
    static std::string PlainText(std::string_view rich);
};

// One icon of the result popup's strip of what the level collected for the
// quests: the icon and "x" + the amount.
struct QuestItemCollected {
    int32_t m_Slot = 0;
    std::string m_Icon;
    std::string m_Amount;
    void Setup(const std::string& icon, int32_t amount);
};

class QuestItem : public QuestRow {
public:
    int32_t m_Id = 0;  // slot
    QUEST_DIFFICULT m_QuestDifficult = QUEST_DIFFICULT::NOT_AVAILABLE;
    bool m_ProgressTextShown = true;
    bool m_ClaimShown = false;
    // Refills the row from its slot (the quest manager's InitQuest) when
    // it becomes visible; claims the slot when the claim button is pressed.
    std::function<void(int32_t)> m_OnVisible;
    std::function<void(int32_t)> m_OnClaim;

    // The row as Fill lays it out; below the target the progress text
    // shows, at the target the claim button instead.
    void Init(const std::string& questName, int32_t current, int32_t target, const std::string& icon);
    void OnVisible();
    void OnClaim();
};

class QuestItemResult : public Node, public QuestRow {
public:
    static constexpr float TICK_DIM_ALPHA = 100.0f / 255.0f;

    explicit QuestItemResult(Scene& scene) : Node(scene, "QuestItemResult") {}

    // Lays the row out at `oldCurrent`, dims the tick, then counts up to
    // `current`: after 0.25 s one step every 0.05 s (every three frames
    // when the gain is 10 or more); the tick lights at the target.
    void Init(const std::string& questName, int32_t oldCurrent, int32_t current, int32_t target,
              const std::string& icon);

    int32_t m_Shown = 0;  // the value the row shows now
    float m_TickAlpha = TICK_DIM_ALPHA;
    bool m_Counting = false;

private:
    Sequence coCountUp(int32_t current, int32_t target);
};

}  // namespace hexpop
