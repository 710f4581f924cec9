/*
 * Moves the player's progress between memory, the settings store and the cloud copy. Load fills
 * the public fields entry by entry, has them repaired and then starts the social login; after
 * that, memory is the working copy. Writes take two routes: the Add... methods gather entries into
 * a SettingsBatch that Write hands over as a whole, while the single-value setters write one entry
 * directly. The cloud route goes through UserData, where two opposite copiers walk the same field
 * list. The challenge setters ignore ids outside their lists, so they have no effect until Load or
 * a cloud copy has filled those lists.
 */
#include "progress/PlayerInfo.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "core/DebugLog.h"
#include "core/GlobalConfig.h"
#include "core/Saturating.h"
#include "progress/ProfileFields.h"
#include "progress/ProfileRepair.h"

namespace hexpop {

namespace {

// Highest value of m_CurrentLevel: every level completed.
constexpr int32_t LAST_LEVEL_REACHED = GlobalConfig::MAX_LEVEL + 1;

int32_t ClampLevelReached(int32_t level) { return std::clamp(level, 1, LAST_LEVEL_REACHED); }

BOOSTER_TYPE BoosterAt(int32_t index) { return static_cast<BOOSTER_TYPE>(index); }

// Copies a UserData into a PlayerInfo field by field.
struct CopyFromUserData {
    // Takes the fields whose type is the same on both sides. The quest lists are optional in
    // UserData, so overload resolution sends them to the operator below.
    template <class T>
    void operator()(const char*, T& to, const T& from) const {
        to = from;
    }
    // A missing or short list leaves the one in memory untouched: a copy with 2 entries changes
    // nothing, one with 5 supplies its first 3.
    void operator()(const char*, std::vector<int32_t>& to, const std::optional<std::vector<int32_t>>& from) const {
        if (!from || from->size() < static_cast<std::size_t>(PlayerInfo::QUEST_SLOTS)) return;
        to.assign(from->begin(), from->begin() + PlayerInfo::QUEST_SLOTS);
    }
};

// Copies a PlayerInfo into a UserData field by field.
struct CopyToUserData {
    template <class T>
    void operator()(const char*, T& to, const T& from) const {
        to = from;
    }
    // The optional holds a value afterwards even when the list is empty, so a copy made here has
    // its quest lists present.
    void operator()(const char*, std::optional<std::vector<int32_t>>& to, const std::vector<int32_t>& from) const {
        to = from;
    }
};

}  // namespace

PlayerInfo::PlayerInfo(SettingsStore& store, std::array<int32_t, QUEST_SLOTS> questTableSizes)
    : m_Store(store),
      m_QuestTableSizes(questTableSizes) {}

// The sizes are stored first because CheckedQuestId reads them. Before Load the id list is empty
// and the loop does nothing; Load then checks against the new sizes. An id dropped to NO_QUEST
// does not come back when a later call enlarges the table.
void PlayerInfo::SetQuestTableSizes(std::array<int32_t, QUEST_SLOTS> sizes) {
    m_QuestTableSizes = sizes;
    for (std::size_t slot = 0; slot < m_QuestId.size() && slot < sizes.size(); ++slot) {
        m_QuestId[slot] = CheckedQuestId(static_cast<int32_t>(slot), m_QuestId[slot]);
    }
}

void PlayerInfo::SetIdentity(std::string facebookId, std::string deviceUniqueId) {
    m_FacebookId = std::move(facebookId);
    m_DeviceUniqueId = std::move(deviceUniqueId);
}

void PlayerInfo::Load() {
    // The raw value is kept beside the clamped one so that the Repair call below can tell whether
    // the clamp changed it.
    const int32_t storedLevel = m_Store.GetInt(KeyString::KEY_CURRENT_LEVEL, 1);
    m_CurrentLevel = ClampLevelReached(storedLevel);
    m_PlayingLevel = m_Store.GetInt(KeyString::KEY_PLAYING_LEVEL, 1);
    m_Gold = m_Store.GetInt(KeyString::KEY_GOLD, 0);
    m_RewardProgress = m_Store.GetInt(KeyString::KEY_REWARD_PROGRESS, 0);
    m_DailyGiftDay = m_Store.GetInt(KeyString::KEY_DAILY_GIFT, 0);
    m_DailyGiftCount = m_Store.GetInt(KeyString::KEY_DAILY_COUNT, 0);
    m_UserRate = m_Store.GetInt(KeyString::KEY_RATE_US, 0);
    m_StarChestProgress = m_Store.GetInt(KeyString::KEY_STAR_CHEST_PROGRESS, 0);
    m_LevelChestProgress = m_Store.GetInt(KeyString::KEY_LEVEL_CHEST_PROGRESS, 20);
    m_ChestCollected = m_Store.GetInt(KeyString::KEY_CHEST_COLLECTED, 0);
    m_UnlimitedLife = m_Store.GetInt(KeyString::KEY_UNLIMITED_LIFE, 0);

    ReadList(m_QuestId, QUEST_SLOTS, 0, &KeyString::QuestIdKey, NO_QUEST);
    for (int32_t slot = 0; slot < QUEST_SLOTS; ++slot) {
        m_QuestId[slot] = CheckedQuestId(slot, m_QuestId[slot]);
    }
    ReadList(m_QuestProgress, QUEST_SLOTS, 0, &KeyString::QuestProgressKey, 0);

    // Reaching level 5 means levels 1 to 4 are completed: four entries, read from keys 1 to 4 into
    // elements 0 to 3. Level 1 gives empty lists. The count relies on the clamp above, which
    // bounds the number of store reads.
    const int32_t completedLevels = m_CurrentLevel - 1;
    ReadList(m_LevelStars, completedLevels, 1, &KeyString::StarLevelKey, 0);
    ReadList(m_LevelCrown, completedLevels, 1, &KeyString::CrownLevelKey, 0);

    m_BoostAmount.clear();
    for (int32_t type = 0; type < BOOSTER_COUNT; ++type) {
        m_BoostAmount.push_back(m_Store.GetInt(KeyString::BoosterKey(BoosterAt(type)), 0));
    }

    ReadList(m_ChallengeProgress, GlobalConfig::MAX_CHALLENGE, 0, &KeyString::ChallengeProgressKey, 0);
    ReadList(m_ChallengeCompleted, GlobalConfig::MAX_CHALLENGE, 0, &KeyString::ChallengeCompletedKey, 0);
    // Comes after all the reads, since the repair looks at the whole profile. The clamp is passed
    // along so that one log line covers both.
    Repair("the settings store", storedLevel != m_CurrentLevel ? "level reached" : "");

    // Runs last, so that whatever the login sets off meets a fully read profile.
    if (m_OnlineHooks) m_OnlineHooks->StartSocialLogin();
}

void PlayerInfo::Save() { Write({&PlayerInfo::AddScalars}); }

void PlayerInfo::SaveStarLevelsToPrep() { Write({&PlayerInfo::AddStars}); }
void PlayerInfo::SaveCrownLevelsToPrep() { Write({&PlayerInfo::AddCrowns}); }
void PlayerInfo::SaveQuestIdToPrep() { Write({&PlayerInfo::AddQuestIds}); }
void PlayerInfo::SaveQuestProgressToPrep() { Write({&PlayerInfo::AddQuestProgress}); }
void PlayerInfo::SaveChallengeProgressToPrep() { Write({&PlayerInfo::AddChallengeProgress}); }
void PlayerInfo::SaveChallengeCompletedToPrep() { Write({&PlayerInfo::AddChallengeCompleted}); }
void PlayerInfo::SaveBoostAmountToPrep() { Write({&PlayerInfo::AddBoosts}); }

// Both lists share a batch so that a new quest is not stored beside the progress of the one it
// replaced.
void PlayerInfo::SaveQuests() { Write({&PlayerInfo::AddQuestIds, &PlayerInfo::AddQuestProgress}); }

void PlayerInfo::AddScalars(SettingsBatch& batch) const {
    batch.SetInt(KeyString::KEY_CURRENT_LEVEL, m_CurrentLevel);
    batch.SetInt(KeyString::KEY_PLAYING_LEVEL, m_PlayingLevel);
    batch.SetInt(KeyString::KEY_GOLD, m_Gold);
    batch.SetInt(KeyString::KEY_REWARD_PROGRESS, m_RewardProgress);
    batch.SetInt(KeyString::KEY_DAILY_GIFT, m_DailyGiftDay);
    batch.SetInt(KeyString::KEY_DAILY_COUNT, m_DailyGiftCount);
    batch.SetInt(KeyString::KEY_RATE_US, m_UserRate);
    batch.SetInt(KeyString::KEY_STAR_CHEST_PROGRESS, m_StarChestProgress);
    batch.SetInt(KeyString::KEY_LEVEL_CHEST_PROGRESS, m_LevelChestProgress);
    batch.SetInt(KeyString::KEY_CHEST_COLLECTED, m_ChestCollected);
    batch.SetInt(KeyString::KEY_UNLIMITED_LIFE, m_UnlimitedLife);
}

// Stars and crowns use 1 as their first key, since levels count from 1: element 0 goes to the key
// of level 1. The quest and challenge lists start at key 0.
void PlayerInfo::AddStars(SettingsBatch& batch) const { AddList(batch, m_LevelStars, 1, &KeyString::StarLevelKey); }
void PlayerInfo::AddCrowns(SettingsBatch& batch) const { AddList(batch, m_LevelCrown, 1, &KeyString::CrownLevelKey); }
void PlayerInfo::AddQuestIds(SettingsBatch& batch) const { AddList(batch, m_QuestId, 0, &KeyString::QuestIdKey); }

void PlayerInfo::AddQuestProgress(SettingsBatch& batch) const {
    AddList(batch, m_QuestProgress, 0, &KeyString::QuestProgressKey);
}

void PlayerInfo::AddChallengeProgress(SettingsBatch& batch) const {
    AddList(batch, m_ChallengeProgress, 0, &KeyString::ChallengeProgressKey);
}

void PlayerInfo::AddChallengeCompleted(SettingsBatch& batch) const {
    AddList(batch, m_ChallengeCompleted, 0, &KeyString::ChallengeCompletedKey);
}

void PlayerInfo::AddFirstTime(SettingsBatch& batch) const { batch.SetInt(KeyString::KEY_FIRST_TIME, 1); }

// BoosterKey takes a BOOSTER_TYPE and not an integer, so AddList does not fit here. The minimum
// keeps a list longer than BOOSTER_COUNT from producing keys for types that do not exist.
void PlayerInfo::AddBoosts(SettingsBatch& batch) const {
    const auto count = std::min<std::size_t>(m_BoostAmount.size(), BOOSTER_COUNT);
    for (std::size_t type = 0; type < count; ++type) {
        batch.SetInt(KeyString::BoosterKey(BoosterAt(static_cast<int32_t>(type))), m_BoostAmount[type]);
    }
}

void PlayerInfo::SetGold(int32_t amount) {
    m_Gold = amount;
    m_Store.SetInt(KeyString::KEY_GOLD, m_Gold);
}

// With 30 coins, an amount of -50 leaves -20. With 2147483600 coins, adding 100 stops at
// 2147483647, where a plain signed addition would overflow, which is undefined behaviour.
void PlayerInfo::AddGold(int32_t amount) {
    m_Gold = SaturatingAdd(m_Gold, amount);
    m_Store.SetInt(KeyString::KEY_GOLD, m_Gold);
}

int32_t PlayerInfo::GetBoostAmount(int32_t boostType) const {
    if (boostType < 0 || boostType >= BOOSTER_COUNT) return 0;
    return IndexElement(m_BoostAmount, boostType);
}

// The type is checked before anything else, because it selects the store key and later indexes the
// list without a bounds check.
void PlayerInfo::SetBoostAmount(int32_t boostType, int32_t amount) {
    if (boostType < 0 || boostType >= BOOSTER_COUNT) return;
    m_Store.SetInt(KeyString::BoosterKey(BoosterAt(boostType)), amount);
    // An adopted copy may carry a short booster list; the missing stocks read 0.
    if (m_BoostAmount.size() < static_cast<std::size_t>(BOOSTER_COUNT)) {
        m_BoostAmount.resize(BOOSTER_COUNT, 0);
    }
    m_BoostAmount[boostType] = amount;
}

// The key is built before the level is checked, so StarLevelKey is also called for levels below 1;
// SetLevelElement then drops them without writing.
void PlayerInfo::SetStarLevel(int32_t level, int32_t star) {
    SetLevelElement(m_LevelStars, KeyString::StarLevelKey(level), level, star);
}

void PlayerInfo::SetCrownLevel(int32_t level, int32_t crown) {
    SetLevelElement(m_LevelCrown, KeyString::CrownLevelKey(level), level, crown);
}

void PlayerInfo::SetChallengeProgress(int32_t id, int32_t progress) {
    SetIndexElement(m_ChallengeProgress, KeyString::ChallengeProgressKey(id), id, progress);
}

void PlayerInfo::SetChallengeCompleted(int32_t id, int32_t comp) {
    SetIndexElement(m_ChallengeCompleted, KeyString::ChallengeCompletedKey(id), id, comp);
}

std::string PlayerInfo::ToJsonString() const { return ToUserData().ToJsonString(); }

// The visitor gets the destination first and the source second, here as in FromUserData. Both
// directions share one field list, so a field added to it is copied both ways.
UserData PlayerInfo::ToUserData() const {
    UserData data;
    ForEachProfileField(CopyToUserData{}, data, *this);
    return data;
}

// Repair and the quest check run after the copy because they judge the values now in memory. This
// method calls no store write itself; AdoptUserData adds that.
void PlayerInfo::FromUserData(const UserData& data) {
    ForEachProfileField(CopyFromUserData{}, *this, data);
    Repair("a cloud copy", "");
    for (std::size_t slot = 0; slot < m_QuestId.size() && slot < m_QuestTableSizes.size(); ++slot) {
        m_QuestId[slot] = CheckedQuestId(static_cast<int32_t>(slot), m_QuestId[slot]);
    }
}

void PlayerInfo::AdoptUserData(const UserData& data) {
    FromUserData(data);
    // The adders read the fields, so the copy has to be in memory by now. Splitting this list over
    // several writes could leave the store with a mix of the old profile and the adopted one after
    // a crash.
    Write({&PlayerInfo::AddScalars, &PlayerInfo::AddQuestIds, &PlayerInfo::AddQuestProgress, &PlayerInfo::AddStars,
           &PlayerInfo::AddCrowns, &PlayerInfo::AddBoosts, &PlayerInfo::AddChallengeProgress,
           &PlayerInfo::AddChallengeCompleted, &PlayerInfo::AddFirstTime});
}

// An empty id and the default id both count as logged out, so the device id is returned before
// SetIdentity has supplied a network id, and after a logout.
std::string PlayerInfo::GetUniqueID() const {
    const bool loggedIn = !m_FacebookId.empty() && m_FacebookId != KeyString::DEFAULT_FACEBOOK_ID;
    return loggedIn ? m_FacebookId : m_DeviceUniqueId;
}

void PlayerInfo::SaveUserDataToCloud() {
    if (m_OnlineHooks) m_OnlineHooks->SaveUserDataToCloud(ToJsonString());
}

// The separator is added only between two non-empty parts: "level reached" and a repair reported
// as "gold" would give "level reached, gold". When both are empty nothing is logged.
void PlayerInfo::Repair(const char* source, std::string repaired) {
    const std::string more = RepairProfile(*this);
    if (!repaired.empty() && !more.empty()) repaired += ", ";
    repaired += more;
    if (!repaired.empty())
        DebugLog::LogWarning("PlayerInfo: ", source, " held entries out of range, reset: ", repaired);
}

// Level 3 reads element 2. Testing for levels below 1 first keeps a negative number from being
// cast to a huge unsigned one.
int32_t PlayerInfo::LevelElement(const std::vector<int32_t>& list, int32_t level) {
    if (level < 1 || static_cast<std::size_t>(level) > list.size()) return 0;
    return list[level - 1];
}

int32_t PlayerInfo::IndexElement(const std::vector<int32_t>& list, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return 0;
    return list[index];
}

// With 4 elements and level 7, the list grows to 7: elements 4 and 5 are 0 and element 6 takes the
// value. The store receives the entry of level 7 alone.
void PlayerInfo::SetLevelElement(std::vector<int32_t>& list, const std::string& key, int32_t level, int32_t value) {
    if (level < 1) return;
    m_Store.SetInt(key, value);
    // A level past the end of the list keeps its own place: the levels
    // between read 0, as their missing entries do.
    if (list.size() < static_cast<std::size_t>(level)) list.resize(static_cast<std::size_t>(level), 0);
    list[level - 1] = value;
}

// Unlike SetLevelElement, this does not grow the list. The range check comes before the store
// write, so a refused index changes neither the store nor memory.
void PlayerInfo::SetIndexElement(std::vector<int32_t>& list, const std::string& key, int32_t index, int32_t value) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    m_Store.SetInt(key, value);
    list[index] = value;
}

// A count of 3 with first 1 reads keys 1, 2 and 3. A negative count reads nothing, and the maximum
// keeps it from turning into an enormous reserve request.
void PlayerInfo::ReadList(std::vector<int32_t>& list, int32_t count, int32_t first, std::string (*key)(int32_t),
                          int32_t defaultValue) {
    list.clear();
    list.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) list.push_back(m_Store.GetInt(key(first + i), defaultValue));
}

void PlayerInfo::AddList(SettingsBatch& batch, const std::vector<int32_t>& list, int32_t first,
                         std::string (*key)(int32_t)) {
    for (std::size_t i = 0; i < list.size(); ++i) batch.SetInt(key(first + static_cast<int32_t>(i)), list[i]);
}

// The store is not touched until every part has added its entries, which is what makes a save of
// several parts a single write.
void PlayerInfo::Write(std::initializer_list<Adder> parts) {
    SettingsBatch batch;
    for (Adder add : parts) (this->*add)(batch);
    m_Store.WriteBatch(batch);
}

// With a table size of 4, ids 0 to 3 pass and 4 becomes NO_QUEST. NO_QUEST is negative and maps to
// itself, so checking an id twice changes nothing. An unknown slot has no size to compare with,
// and its id is returned as it is.
int32_t PlayerInfo::CheckedQuestId(int32_t slot, int32_t id) const {
    if (slot < 0 || slot >= QUEST_SLOTS) return id;
    return (id < 0 || id >= m_QuestTableSizes[slot]) ? NO_QUEST : id;
}

}  // namespace hexpop
