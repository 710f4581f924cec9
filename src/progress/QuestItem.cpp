/*
 * Turns quest numbers into the texts, bar width and flags that the popups draw. Both row kinds go
 * through QuestRow::Fill; QuestItem then chooses between progress text and claim button, while
 * QuestItemResult runs a sequence that calls ShowProgress for each step.
 */
#include "progress/QuestItem.h"

#include <algorithm>

namespace hexpop {

void QuestRow::Fill(const std::string& questName, int32_t current, int32_t target, const std::string& icon) {
    m_QuestNameText = questName;
    m_TargetCountText = "x" + std::to_string(target);
    if (!icon.empty()) m_TargetIcon = icon;
    ShowProgress(current, target);
}

void QuestRow::ShowProgress(int32_t current, int32_t target) {
    m_ProgressText = ProgressText(current, target);
    // A target of 0 or less counts as full, which also avoids dividing by zero. 5 of 10 gives a
    // width of 140, and 12 of 10 stops at 280.
    const float ratio = target > 0 ? std::min(static_cast<float>(current) / static_cast<float>(target), 1.0f) : 1.0f;
    m_ProgressWidth = FULL_BAR_WIDTH * std::max(ratio, 0.0f);
    m_ProgressShown = ratio > 0;
}

std::string QuestRow::ProgressText(int32_t current, int32_t target) {
    return std::to_string(current) + "/<color=\"white\">" + std::to_string(target) + "</color>";
}

std::string QuestRow::PlainText(std::string_view rich) {
    std::string plain;
    bool inTag = false;
    // The order of the tests drops both brackets along with the tag. A '<' that is never closed
    // drops the rest of the text.
    for (const char c : rich) {
        if (c == '<') inTag = true;
        if (!inTag) plain.push_back(c);
        if (c == '>') inTag = false;
    }
    return plain;
}

void QuestItemCollected::Setup(const std::string& icon, int32_t amount) {
    m_Icon = icon;
    m_Amount = "x" + std::to_string(amount);
}

void QuestItem::Init(const std::string& questName, int32_t current, int32_t target, const std::string& icon) {
    Fill(questName, current, target, icon);
    m_ClaimShown = current >= target;
    m_ProgressTextShown = !m_ClaimShown;
}

void QuestItem::OnVisible() {
    if (m_OnVisible) m_OnVisible(m_Id);
}

void QuestItem::OnClaim() {
    if (m_OnClaim) m_OnClaim(m_Id);
}

void QuestItemResult::Init(const std::string& questName, int32_t oldCurrent, int32_t current, int32_t target,
                           const std::string& icon) {
    // An earlier count would go on writing to the same row, so it is stopped before the new values
    // are laid out.
    StopAllSequences();
    Fill(questName, oldCurrent, target, icon);
    // Set before the sequence starts, which works out the gain from it.
    m_Shown = oldCurrent;
    m_TickAlpha = TICK_DIM_ALPHA;
    m_Counting = true;
    StartSequence(coCountUp(current, target));
}

Sequence QuestItemResult::coCountUp(int32_t current, int32_t target) {
    const int32_t offset = current - m_Shown;
    co_await WaitForSeconds(0.25);
    while (m_Shown < current) {
        ++m_Shown;
        ShowProgress(m_Shown, target);
        if (offset < 10) {
            co_await WaitForSeconds(0.05);
        } else {
            for (int frame = 0; frame < 3; ++frame) co_await WaitForFrame{};
        }
    }
    // Also covers a value that did not rise: the loop is skipped and the row still ends on
    // `current`.
    ShowProgress(current, target);
    m_TickAlpha = current >= target ? 1.0f : TICK_DIM_ALPHA;
    m_Counting = false;
}

}  // namespace hexpop
