// The serialisable copy of the player profile: the cloud copy is read back
// into it, and the profile is written out through it. Same fields, names and
// order as PlayerInfo. A new record holds 0 in every scalar, empty lists, and
// no quest lists at all (m_QuestId and m_QuestProgress stay absent until a
// copy that has them is read).
//
// JSON copy: one compact object, keys = field names in declaration order,
// integers as numbers, lists as arrays of numbers; an absent quest list is
// left out. Reading fills the fields whose keys are present, skips unknown
// keys and keeps the new-record value of every missing field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hexpop {

struct UserData {
    int32_t m_CurrentLevel = 0;
    int32_t m_PlayingLevel = 0;
    int32_t m_Gold = 0;
    int32_t m_RewardProgress = 0;
    int32_t m_DailyGiftDay = 0;
    int32_t m_DailyGiftCount = 0;
    int32_t m_UserRate = 0;
    std::vector<int32_t> m_LevelStars;
    std::vector<int32_t> m_LevelCrown;
    std::vector<int32_t> m_BoostAmount;
    int32_t m_StarChestProgress = 0;
    int32_t m_LevelChestProgress = 0;
    std::vector<int32_t> m_ChallengeProgress;
    std::vector<int32_t> m_ChallengeCompleted;
    int32_t m_ChestCollected = 0;
    int32_t m_UnlimitedLife = 0;
    std::optional<std::vector<int32_t>> m_QuestId;
    std::optional<std::vector<int32_t>> m_QuestProgress;

    std::string ToJsonString() const;

    // Reads a JSON copy. Malformed text, a non-object, or a known key whose
    // value is not a 32-bit integer (or an array of them) gives nullopt and,
    // when `error` is given, a one-line reason. Never throws.
    static std::optional<UserData> FromJsonString(const std::string& text, std::string* error = nullptr);

    bool operator==(const UserData&) const = default;
};

}  // namespace hexpop
