/*
 * Ties the popup's visible state to the after-level chain: Show refreshes the manager's rows
 * before it calls m_OnShow, and OnClose uses up the mark once.
 */
#include "progress/PopupQuest.h"

#include "progress/QuestManager.h"

namespace hexpop {

PopupQuest::PopupQuest(Scene& scene, QuestManager& quests) : Node(scene, "PopupQuest"), m_Quests(quests) {}

void PopupQuest::Show(bool letGo) {
    // An earlier mark is kept, so a later unmarked Show cannot drop the chain.
    m_LetGo = m_LetGo || letGo;
    m_Visible = true;
    for (QuestItem& row : m_Quests.m_QuestItems) row.OnVisible();
    if (m_OnShow) m_OnShow();
}

void PopupQuest::ShowAfter(double delay, bool letGo) { StartSequence(coShowAfter(delay, letGo)); }

Sequence PopupQuest::coShowAfter(double delay, bool letGo) {
    co_await WaitForSeconds(delay);
    Show(letGo);
}

void PopupQuest::OnClose() {
    if (!m_Visible) return;
    m_Visible = false;
    if (!m_LetGo) return;
    m_LetGo = false;
    if (m_OnLetGo) m_OnLetGo();
}

}  // namespace hexpop
