/*
 * Checks a player's profile JSON against two fixed lists of field names, one for single integers
 * and one for arrays of them. The first bad field ends the check with an ApiError 400, so the
 * level is returned only once both lists have passed.
 */
#include "ProfileCopy.h"

#include <algorithm>
#include <string_view>

#include "ServerError.h"

namespace hexpop::server {

namespace {

constexpr std::string_view kScalarFields[] = {
    "m_CurrentLevel",       "m_PlayingLevel",   "m_Gold",          "m_RewardProgress",
    "m_DailyGiftDay",       "m_DailyGiftCount", "m_UserRate",      "m_StarChestProgress",
    "m_LevelChestProgress", "m_ChestCollected", "m_UnlimitedLife",
};

constexpr std::string_view kListFields[] = {
    "m_LevelStars",         "m_LevelCrown", "m_BoostAmount",   "m_ChallengeProgress",
    "m_ChallengeCompleted", "m_QuestId",    "m_QuestProgress",
};

void CheckList(const Json& copy, std::string_view field) {
    auto it = copy.find(std::string(field));
    if (it == copy.end()) return;
    // all_of is true for an empty range, so [] passes.
    const bool good = it->is_array() && std::all_of(it->begin(), it->end(), IsInt32);
    if (!good) throw ApiError(400, "\"" + std::string(field) + "\" is not an array of 32-bit integers");
}

}  // namespace

int CheckProfileCopy(const Json& copy) {
    if (!copy.is_object()) throw ApiError(400, "the profile copy is a JSON object");
    // The value read is dropped; the call is made for its refusal of a bad field.
    for (std::string_view field : kScalarFields) ReadInt32(copy, std::string(field).c_str(), 0);
    for (std::string_view field : kListFields) CheckList(copy, field);
    return ReadInt32(copy, "m_CurrentLevel", 1);
}

}  // namespace hexpop::server
