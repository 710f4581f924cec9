// Quests: the player always has three open, one per slot (slot 0 easy,
// 1 hard, 2 legend). During play the manager counts what each slot's quest
// collects (it is the QuestProgress hook play reports to); a won level adds
// the counts to the quests' progress, capped at each target. A quest at its
// target can be claimed: a new random quest of the same difficulty takes
// its slot and a chest of that tier is opened (through m_OpenChest, the
// chest popup's seam). The chosen quests and their progress live in the
// profile, which the manager writes itself.
//
// One per game; while it lives it is QuestProgress::Current() and
// QuestManager::Instance().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "progress/PlayerInfo.h"
#include "progress/QuestItem.h"
#include "progress/QuestModel.h"
#include "progress/QuestProgress.h"

namespace hexpop {

class QuestManager final : public QuestProgress {
public:
    static constexpr int32_t SLOTS = PlayerInfo::QUEST_SLOTS;

    // `table` must hold at least one quest of each difficulty EASY, HARD
    // and LEGEND.
    explicit QuestManager(PlayerInfo& profile, std::vector<QuestModel> table = DefaultQuestTable());
    ~QuestManager() override;
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    static QuestManager* Instance() { return s_Instance; }
    // One past the highest table index of each slot's difficulty: the
    // bound the profile checks stored quest ids against when it loads.
    static std::array<int32_t, SLOTS> QuestIdLimits(const std::vector<QuestModel>& table);

    std::vector<QuestModel> m_QuestConfig;
    std::vector<QuestModel> m_CurrentQuest;
    std::array<QuestItem, SLOTS> m_QuestItems;
    // Collected per slot since the last win; in memory only.
    std::array<int32_t, SLOTS> m_QuestCollecting{};
    // Opens the chest of a claimed quest (EASY, HARD or LEGEND, amount 1,
    // no continuation of the level flow).
    std::function<void(CHEST_ID)> m_OpenChest;

    // Fills the three slots from the profile: a slot without a usable quest
    // (none, not in the table, or of another difficulty) gets a random one
    // of its difficulty, written at once; stored progress outside
    // 0..target is brought back into it. Then refreshes the three rows.
    void Init();
    // A uniformly random table index among the quests of `difficult`.
    int32_t GetRandomQuest(QUEST_DIFFICULT difficult) const;
    // Counts one item for slot `questId` when its quest has this type and
    // colour.
    void CollectedQuestItem(int32_t questId, QUEST_TYPE questType, OBJECT_COLOR color);
    void OnCollectedQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) override {
        CollectedQuestItem(questId, type, color);
    }
    // The easy slot's count on a won level: the stars gained over the
    // level's previous best (nothing when not more).
    void SetStarsGained(int32_t previousBest, int32_t stars);
    // The result popup's strip: one icon per slot with a positive count,
    // in slot order (read before AddQuestProgress clears the counts).
    std::vector<QuestItemCollected> CollectedStrip() const;
    // Adds each slot's positive count to its progress (capped at the
    // target), writes it and refreshes the slot's row; then clears the
    // counts.
    void AddQuestProgress();
    bool IsQuestCompleted() const;
    bool IsClaimable(int32_t slot) const;
    // Claims a slot at its target: renews it, refreshes its row and opens
    // the chest of its tier. False (nothing done) below the target.
    bool OnClaimQuest(int32_t questId);
    // A random quest of `difficult` in slot `questId` with progress 0; both
    // entries written.
    void RenewQuest(int32_t questId, QUEST_DIFFICULT difficult);
    // Row `id` from slot `id`: name, progress, target, icon.
    void InitQuest(int32_t id);
    void ClearCollecting() { m_QuestCollecting.fill(0); }

    int32_t Progress(int32_t slot) const;
    static QUEST_DIFFICULT SlotDifficulty(int32_t slot) { return static_cast<QUEST_DIFFICULT>(slot + 1); }

private:
    bool UsableId(int32_t slot, int32_t id) const;
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < SLOTS; }

    PlayerInfo& m_Profile;
    QuestProgress* m_PreviousHook = nullptr;
    QuestManager* m_PreviousInstance = nullptr;
    static inline QuestManager* s_Instance = nullptr;
};

}  // namespace hexpop
