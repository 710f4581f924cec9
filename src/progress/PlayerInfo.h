// The player's progress in memory: levels reached, coins, booster stock,
// stars and crowns of completed levels, daily gift, rating flag, quest slots
// and chests opened. One instance lives for the whole run (the game
// manager's m_PlayerInfo). Load() reads it once from the settings store;
// afterwards it is written back piece by piece: Save() writes the scalars,
// the ...ToPrep writers write one list each, and the single-value setters
// write their entry at once. Each of these writes is one batch of the store:
// a crash never leaves part of a save behind. ToJsonString() is the cloud
// copy; a cloud copy that wins the merge is taken over with AdoptUserData().
//
// Fields are public: other subsystems set some of them directly and then
// call Save(). Lists are indexed by level − 1 (stars, crowns), BOOSTER_TYPE
// 0..6 (boosters), quest slot 0..2 (quests) and challenge index.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/SettingsStore.h"
#include "progress/KeyString.h"
#include "progress/ProfileOnlineHooks.h"
#include "progress/UserData.h"

namespace hexpop {

class PlayerInfo {
public:
    static constexpr int32_t QUEST_SLOTS = 3;
    static constexpr int32_t BOOSTER_COUNT = 7;
    static constexpr int32_t NO_QUEST = -1;
    // Quests per slot until the quest table is supplied.
    static constexpr std::array<int32_t, QUEST_SLOTS> DEFAULT_QUEST_TABLE_SIZES{4, 4, 4};

    int32_t m_CurrentLevel = 1;
    int32_t m_PlayingLevel = 1;
    int32_t m_Gold = 0;
    int32_t m_RewardProgress = 0;
    int32_t m_DailyGiftDay = 0;
    int32_t m_DailyGiftCount = 0;
    int32_t m_UserRate = 0;
    std::vector<int32_t> m_LevelStars;
    std::vector<int32_t> m_LevelCrown;
    std::vector<int32_t> m_BoostAmount;
    int32_t m_StarChestProgress = 0;
    int32_t m_LevelChestProgress = 20;
    std::vector<int32_t> m_ChallengeProgress;
    std::vector<int32_t> m_ChallengeCompleted;
    int32_t m_ChestCollected = 0;
    int32_t m_UnlimitedLife = 0;
    std::vector<int32_t> m_QuestId;
    std::vector<int32_t> m_QuestProgress;

    explicit PlayerInfo(SettingsStore& store,
                        std::array<int32_t, QUEST_SLOTS> questTableSizes = DEFAULT_QUEST_TABLE_SIZES);

    // Number of quests of each slot's difficulty in the quest table. A quest
    // id outside 0..size−1 is read as NO_QUEST; setting new sizes rechecks
    // the ids in memory (the store is left to the quests to rewrite).
    void SetQuestTableSizes(std::array<int32_t, QUEST_SLOTS> sizes);
    // Non-owning; nullptr removes the hooks.
    void SetOnlineHooks(ProfileOnlineHooks* hooks) { m_OnlineHooks = hooks; }
    // The social-network id ("none" when logged out) and the device's id.
    void SetIdentity(std::string facebookId, std::string deviceUniqueId);

    // Reads every field (missing entries give the field defaults), then
    // starts the social login. The stored level reached is clamped to
    // 1..MAX_LEVEL+1, so the star and crown passes read at most MAX_LEVEL
    // entries whatever the store holds; other entries out of range are
    // repaired as RepairProfile says and logged once.
    void Load();
    // Writes the scalar fields; lists are written by the ...ToPrep writers.
    void Save();
    // A quest update: the quest ids and their progress together.
    void SaveQuests();
    void SaveStarLevelsToPrep();
    void SaveCrownLevelsToPrep();
    void SaveQuestIdToPrep();
    void SaveQuestProgressToPrep();
    void SaveChallengeProgressToPrep();
    void SaveChallengeCompletedToPrep();
    void SaveBoostAmountToPrep();

    int32_t GetGold() const { return m_Gold; }
    void SetGold(int32_t amount);
    // Negative amounts spend; no floor at 0. Saturates at the int32 limits.
    void AddGold(int32_t amount);

    // Booster types 0..6 only; other types read 0 and are not written.
    int32_t GetBoostAmount(int32_t boostType) const;
    int32_t GetBoostAmount(BOOSTER_TYPE boostType) const { return GetBoostAmount(ToInt(boostType)); }
    void SetBoostAmount(int32_t boostType, int32_t amount);
    void SetBoostAmount(BOOSTER_TYPE boostType, int32_t amount) { SetBoostAmount(ToInt(boostType), amount); }

    // Levels count from 1; a level beyond the list (or below 1) reads 0.
    int32_t GetStarLevel(int32_t level) const { return LevelElement(m_LevelStars, level); }
    int32_t GetCrownLevel(int32_t level) const { return LevelElement(m_LevelCrown, level); }
    // Writes the entry, then appends when the list is shorter than `level`,
    // else replaces element level − 1; a level further past the end pads
    // the levels between with 0. A level below 1 is ignored.
    void SetStarLevel(int32_t level, int32_t star);
    void SetCrownLevel(int32_t level, int32_t crown);

    // Outside the list: getters read 0, setters do nothing.
    int32_t GetChallengeProgress(int32_t id) const { return IndexElement(m_ChallengeProgress, id); }
    int32_t GetChallengeCompleted(int32_t id) const { return IndexElement(m_ChallengeCompleted, id); }
    void SetChallengeProgress(int32_t id, int32_t progress);
    void SetChallengeCompleted(int32_t id, int32_t comp);

    std::string ToJsonString() const;
    UserData ToUserData() const;
    // Takes over a copy in memory: scalars and lists wholesale; the quest
    // lists only when the copy has them with at least QUEST_SLOTS elements
    // (extra elements are dropped, ids outside the table become NO_QUEST).
    // Entries out of range are repaired as in Load.
    void FromUserData(const UserData& data);
    // FromUserData, then rewrites every entry of the profile and marks the
    // game as having appeared ("key_first_time" = 1), all in one batch.
    void AdoptUserData(const UserData& data);

    // The cloud id: the social-network id when logged in, else the device id.
    std::string GetUniqueID() const;
    // Hands the JSON copy to the online hooks, when installed.
    void SaveUserDataToCloud();

private:
    static int32_t LevelElement(const std::vector<int32_t>& list, int32_t level);
    static int32_t IndexElement(const std::vector<int32_t>& list, int32_t index);
    void SetLevelElement(std::vector<int32_t>& list, const std::string& key, int32_t level, int32_t value);
    void SetIndexElement(std::vector<int32_t>& list, const std::string& key, int32_t index, int32_t value);
    void ReadList(std::vector<int32_t>& list, int32_t count, int32_t first, std::string (*key)(int32_t),
                  int32_t defaultValue);

    // The entries of one part of the profile, added to a batch.
    using Adder = void (PlayerInfo::*)(SettingsBatch&) const;
    void AddScalars(SettingsBatch& batch) const;
    void AddStars(SettingsBatch& batch) const;
    void AddCrowns(SettingsBatch& batch) const;
    void AddQuestIds(SettingsBatch& batch) const;
    void AddQuestProgress(SettingsBatch& batch) const;
    void AddChallengeProgress(SettingsBatch& batch) const;
    void AddChallengeCompleted(SettingsBatch& batch) const;
    void AddBoosts(SettingsBatch& batch) const;
    // Marks the game as having appeared ("key_first_time" = 1).
    void AddFirstTime(SettingsBatch& batch) const;
    static void AddList(SettingsBatch& batch, const std::vector<int32_t>& list, int32_t first,
                        std::string (*key)(int32_t));
    // The parts, in order, written as one batch.
    void Write(std::initializer_list<Adder> parts);
    int32_t CheckedQuestId(int32_t slot, int32_t id) const;
    // Holds out-of-range entries to their defaults (RepairProfile) and logs
    // what `source` held wrong (`repaired` already, and the rest), once.
    void Repair(const char* source, std::string repaired);

    SettingsStore& m_Store;
    std::array<int32_t, QUEST_SLOTS> m_QuestTableSizes;
    ProfileOnlineHooks* m_OnlineHooks = nullptr;
    std::string m_FacebookId = KeyString::DEFAULT_FACEBOOK_ID;
    std::string m_DeviceUniqueId;
};

}  // namespace hexpop
