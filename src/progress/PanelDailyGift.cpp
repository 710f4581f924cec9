/*
 * Offers one gift per day, up to DAYS gifts in all, and pays it when its button is pressed.
 * CheckDailyGift decides on the offer and lays out the slots, GetGift accepts a single press, and
 * coPay credits the gift, saves and hides the panel.
 */
#include "progress/PanelDailyGift.h"

#include <array>

#include "platform/SoundPlayer.h"

namespace hexpop {

PanelDailyGift::PanelDailyGift(Scene& scene, PlayerInfo& profile, SettingsStore& store, ChestRewards& rewards)
    : Node(scene, "PanelDailyGift"),
      m_Profile(profile),
      m_Store(store),
      m_Rewards(rewards) {}

bool PanelDailyGift::CheckDailyGift(CalendarDay today) {
    if (m_Profile.m_DailyGiftDay == today.dayOfMonth) return false;
    // After the seventh gift the count is 7 and nothing more is offered.
    if (m_Profile.m_DailyGiftCount > DAYS - 1) return false;
    // The day must be later than the stored one, so setting the clock back brings no second gift.
    if (today.daysSinceEpoch <= m_Store.GetInt(KEY_DAILY_GIFT_DATE, 0)) return false;
    m_Profile.m_DailyGiftDay = today.dayOfMonth;
    // A negative stored count is treated as zero, so the first offer is day 1.
    m_Profile.m_DailyGiftCount = std::max(m_Profile.m_DailyGiftCount, 0) + 1;
    m_OfferDate = today.daysSinceEpoch;
    Setup(m_Profile.m_DailyGiftCount);
    m_Visible = true;
    return true;
}

void PanelDailyGift::Setup(int32_t day) {
    for (int32_t slot = 1; slot <= DAYS; ++slot) {
        // On day 3, slots 1 and 2 are ticked, slot 3 can be pressed and the later ones show
        // neither.
        miniTicks[slot - 1] = slot < day;
        miniButtons[slot - 1] = slot == day;
    }
    m_CurrentDay = day;
    m_Pressed = false;
}

void PanelDailyGift::GetGift(int32_t day) {
    // m_Pressed stays set until the next Setup, so a second tap during the payment delay cannot
    // pay twice.
    if (day != m_CurrentDay || m_Pressed || day < 1 || day > DAYS) return;
    m_Pressed = true;
    SoundPlayer::Play(SoundName::ButtonClick);
    miniButtons[day - 1] = false;
    miniTicks[day - 1] = true;
    StartSequence(coPay(day));
}

int32_t PanelDailyGift::CoinsOfDay(int32_t day) {
    // The table stops one day short because the last day opens the chest instead; day 3 pays 40
    // coins.
    static constexpr std::array<int32_t, DAYS - 1> coins{20, 30, 40, 60, 70, 80};
    return day >= 1 && day < DAYS ? coins[static_cast<std::size_t>(day - 1)] : 0;
}

Sequence PanelDailyGift::coPay(int32_t day) {
    co_await WaitForSeconds(0.3);
    if (day == DAYS) {
        if (m_OpenLegendChest) m_OpenLegendChest();
    } else {
        m_Rewards.AddGold(CoinsOfDay(day));
    }
    if (m_OnAnalytics) m_OnAnalytics("get_daily_gift_day_" + std::to_string(day));
    m_Profile.Save();
    // Stored at collection, not at the offer, so the date check counts from the last gift
    // collected.
    if (m_OfferDate > 0) m_Store.SetInt(KEY_DAILY_GIFT_DATE, static_cast<int32_t>(m_OfferDate));
    m_Profile.SaveUserDataToCloud();
    m_Visible = false;
    if (m_OnHide) m_OnHide();
}

}  // namespace hexpop
