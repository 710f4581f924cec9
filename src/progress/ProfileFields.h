// The profile's fields in declaration order, shared by PlayerInfo and
// UserData (both have members of these names). ForEachProfileField calls
// visit(name, record.field...) once per field, in that order, passing the
// same member of every record given; the JSON copy and the conversions
// between the two records are written on top of it so that the field list
// exists once.
#pragma once

namespace hexpop {

template <class Visit, class... Records>
void ForEachProfileField(Visit&& visit, Records&... records) {
    visit("m_CurrentLevel", records.m_CurrentLevel...);
    visit("m_PlayingLevel", records.m_PlayingLevel...);
    visit("m_Gold", records.m_Gold...);
    visit("m_RewardProgress", records.m_RewardProgress...);
    visit("m_DailyGiftDay", records.m_DailyGiftDay...);
    visit("m_DailyGiftCount", records.m_DailyGiftCount...);
    visit("m_UserRate", records.m_UserRate...);
    visit("m_LevelStars", records.m_LevelStars...);
    visit("m_LevelCrown", records.m_LevelCrown...);
    visit("m_BoostAmount", records.m_BoostAmount...);
    visit("m_StarChestProgress", records.m_StarChestProgress...);
    visit("m_LevelChestProgress", records.m_LevelChestProgress...);
    visit("m_ChallengeProgress", records.m_ChallengeProgress...);
    visit("m_ChallengeCompleted", records.m_ChallengeCompleted...);
    visit("m_ChestCollected", records.m_ChestCollected...);
    visit("m_UnlimitedLife", records.m_UnlimitedLife...);
    visit("m_QuestId", records.m_QuestId...);
    visit("m_QuestProgress", records.m_QuestProgress...);
}

}  // namespace hexpop
