/*
 * Runs one quest per slot, each slot tied to one difficulty. Init copies the profile's quests into
 * m_CurrentQuest and must come first, since the slot calls do nothing while that list is empty.
 * During a level, matches gather in m_QuestCollecting; AddQuestProgress then moves them into the
 * profile, and a claim replaces the finished quest and opens its chest. InitQuest redraws a slot's
 * row from this state after a change.
 */
#include "progress/QuestManager.h"

#include <algorithm>
#include <utility>

#include "core/Random.h"

namespace hexpop {

QuestManager::QuestManager(PlayerInfo& profile, std::vector<QuestModel> table)
    : m_QuestConfig(std::move(table)),
      m_Profile(profile) {
    for (int32_t slot = 0; slot < SLOTS; ++slot) {
        QuestItem& row = m_QuestItems[slot];
        row.m_Id = slot;
        row.m_QuestDifficult = SlotDifficulty(slot);
        // The rows' callbacks and the progress hook hold this object's address, so the manager
        // must stay where it was built.
        row.m_OnVisible = [this](int32_t id) { InitQuest(id); };
        row.m_OnClaim = [this](int32_t id) { OnClaimQuest(id); };
    }
    // The previous hook and instance are remembered so that the destructor can put them back,
    // which it does only if this manager is still the current one.
    m_PreviousHook = QuestProgress::Current();
    QuestProgress::SetCurrent(this);
    m_PreviousInstance = std::exchange(s_Instance, this);
}

QuestManager::~QuestManager() {
    if (QuestProgress::Current() == this) QuestProgress::SetCurrent(m_PreviousHook);
    if (s_Instance == this) s_Instance = m_PreviousInstance;
}

// For each slot, one past the last table index of its difficulty, or 0 when it has none. If a
// slot's last quest is at index 4, its limit is 5.
std::array<int32_t, QuestManager::SLOTS> QuestManager::QuestIdLimits(const std::vector<QuestModel>& table) {
    std::array<int32_t, SLOTS> limits{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int32_t slot = ToInt(table[i].questDifficult) - 1;
        if (IsSlot(slot)) limits[slot] = static_cast<int32_t>(i) + 1;
    }
    return limits;
}

void QuestManager::Init() {
    // A new or short profile gets NO_QUEST with progress 0 for the missing slots, and the loop
    // below draws quests for ids that UsableId refuses.
    m_Profile.m_QuestId.resize(SLOTS, PlayerInfo::NO_QUEST);
    m_Profile.m_QuestProgress.resize(SLOTS, 0);
    m_CurrentQuest.clear();
    bool renewed = false;
    for (int32_t slot = 0; slot < SLOTS; ++slot) {
        int32_t& id = m_Profile.m_QuestId[slot];
        if (!UsableId(slot, id)) {
            id = GetRandomQuest(SlotDifficulty(slot));
            renewed = true;
        }
        m_CurrentQuest.push_back(m_QuestConfig[id]);
        int32_t& progress = m_Profile.m_QuestProgress[slot];
        // Progress is held to the target of the quest now in the slot, so a stored 12 for a target
        // of 10 becomes 10 and is saved.
        const int32_t kept = std::clamp(progress, 0, m_QuestConfig[id].target);
        renewed = renewed || kept != progress;
        progress = kept;
    }
    if (renewed) m_Profile.SaveQuests();
    for (int32_t slot = 0; slot < SLOTS; ++slot) InitQuest(slot);
}

int32_t QuestManager::GetRandomQuest(QUEST_DIFFICULT difficult) const {
    std::vector<int32_t> ids;
    for (std::size_t i = 0; i < m_QuestConfig.size(); ++i) {
        if (m_QuestConfig[i].questDifficult == difficult) ids.push_back(static_cast<int32_t>(i));
    }
    // Callers use the result directly as a row index, so with no quest of this difficulty the
    // first row stands in, and the table must have at least one row.
    if (ids.empty()) return 0;
    return ids[static_cast<std::size_t>(Random::Current().Range(0, static_cast<int32_t>(ids.size())))];
}

void QuestManager::CollectedQuestItem(int32_t questId, QUEST_TYPE questType, OBJECT_COLOR color) {
    if (!IsSlot(questId) || static_cast<std::size_t>(questId) >= m_CurrentQuest.size()) return;
    const QuestModel& quest = m_CurrentQuest[questId];
    // The colour must match as well as the type, including for quests where the colour has no
    // visible role.
    if (quest.questType != questType || quest.questColor != color) return;
    ++m_QuestCollecting[questId];
}

void QuestManager::SetStarsGained(int32_t previousBest, int32_t stars) {
    // Sets the gain instead of adding to it, so a repeated call does not count the stars twice.
    // Going from a best of 1 to 3 stars gives 2; an equal or lower result changes nothing.
    if (stars > previousBest) m_QuestCollecting[0] = stars - previousBest;
}

std::vector<QuestItemCollected> QuestManager::CollectedStrip() const {
    std::vector<QuestItemCollected> strip;
    for (int32_t slot = 0; slot < SLOTS && static_cast<std::size_t>(slot) < m_CurrentQuest.size(); ++slot) {
        if (m_QuestCollecting[slot] <= 0) continue;
        QuestItemCollected& item = strip.emplace_back();
        item.m_Slot = slot;
        item.Setup(m_CurrentQuest[slot].questIcon, m_QuestCollecting[slot]);
    }
    return strip;
}

void QuestManager::AddQuestProgress() {
    bool changed = false;
    for (int32_t slot = 0; slot < SLOTS && static_cast<std::size_t>(slot) < m_CurrentQuest.size(); ++slot) {
        if (m_QuestCollecting[slot] <= 0) continue;
        int32_t& progress = m_Profile.m_QuestProgress[slot];
        // Summed in 64 bits so that a large gain cannot overflow before it is capped. Progress 8
        // plus 5 against a target of 10 is stored as 10, and the excess is lost.
        const int64_t sum = static_cast<int64_t>(progress) + m_QuestCollecting[slot];
        progress = static_cast<int32_t>(std::min<int64_t>(sum, m_CurrentQuest[slot].target));
        InitQuest(slot);
        changed = true;
    }
    if (changed) m_Profile.SaveQuestProgressToPrep();
    // Cleared even when nothing changed, so that this level's counts cannot be added again.
    ClearCollecting();
}

bool QuestManager::IsQuestCompleted() const {
    for (int32_t slot = 0; slot < SLOTS; ++slot) {
        if (IsClaimable(slot)) return true;
    }
    return false;
}

bool QuestManager::IsClaimable(int32_t slot) const {
    if (!IsSlot(slot) || static_cast<std::size_t>(slot) >= m_CurrentQuest.size()) return false;
    return Progress(slot) >= m_CurrentQuest[slot].target;
}

bool QuestManager::OnClaimQuest(int32_t questId) {
    if (!IsClaimable(questId)) return false;
    // The quest is replaced and saved before the chest opens, so the callback already sees the new
    // quest at progress 0. Slot 0 opens chest id 1.
    RenewQuest(questId, SlotDifficulty(questId));
    InitQuest(questId);
    if (m_OpenChest) m_OpenChest(static_cast<CHEST_ID>(questId + 1));
    return true;
}

void QuestManager::RenewQuest(int32_t questId, QUEST_DIFFICULT difficult) {
    if (!IsSlot(questId) || static_cast<std::size_t>(questId) >= m_CurrentQuest.size()) return;
    const int32_t id = GetRandomQuest(difficult);
    // The copy in m_CurrentQuest, the stored id and the progress have to change together;
    // otherwise old progress would be measured against the new target. The draw may return the
    // same quest again.
    m_CurrentQuest[questId] = m_QuestConfig[id];
    m_Profile.m_QuestId[questId] = id;
    m_Profile.m_QuestProgress[questId] = 0;
    m_Profile.SaveQuests();
}

void QuestManager::InitQuest(int32_t id) {
    if (!IsSlot(id) || static_cast<std::size_t>(id) >= m_CurrentQuest.size()) return;
    const QuestModel& quest = m_CurrentQuest[id];
    m_QuestItems[id].Init(quest.questName, Progress(id), quest.target, quest.questIcon);
}

int32_t QuestManager::Progress(int32_t slot) const {
    if (!IsSlot(slot) || static_cast<std::size_t>(slot) >= m_Profile.m_QuestProgress.size()) return 0;
    return m_Profile.m_QuestProgress[slot];
}

// A stored id is an index into the table, so it is refused when the table has no such row or the
// row there has another slot's difficulty.
bool QuestManager::UsableId(int32_t slot, int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_QuestConfig.size()) return false;
    return m_QuestConfig[id].questDifficult == SlotDifficulty(slot);
}

}  // namespace hexpop
