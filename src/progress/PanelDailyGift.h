// The daily gift: offered on up to seven distinct days, coins on days 1 to
// 6 and a LEGEND chest on day 7. CheckDailyGift decides at the game's
// first showing whether today's offer is due and lays the panel out; the
// player takes it with GetGift. The offer is kept in memory until taken,
// then stored with the profile.
//
// Only the day of the month is compared with the last offer, as the
// profile keeps it; besides, the date of the last gift taken is kept, and
// a clock set back to that date or before it offers nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Node.h"
#include "platform/SettingsStore.h"
#include "progress/CalendarDay.h"
#include "progress/ChestServices.h"
#include "progress/PlayerInfo.h"

namespace hexpop {

class PanelDailyGift : public Node {
public:
    static constexpr int32_t DAYS = 7;
    // Days since 1970-01-01 of the last gift taken.
    static constexpr char KEY_DAILY_GIFT_DATE[] = "key_daily_gift_date";

    PanelDailyGift(Scene& scene, PlayerInfo& profile, SettingsStore& store, ChestRewards& rewards);

    // Per day slot (index day − 1): its button, its tick.
    std::array<bool, DAYS> miniButtons{};
    std::array<bool, DAYS> miniTicks{};
    int32_t m_CurrentDay = 1;
    bool m_Pressed = false;
    bool m_Visible = false;

    // Opens the day-7 LEGEND chest; sends the analytics event
    // ("get_daily_gift_day_" + day); hides the popup.
    std::function<void()> m_OpenLegendChest;
    std::function<void(const std::string&)> m_OnAnalytics;
    std::function<void()> m_OnHide;

    // At the game's first showing (not the very first start): when today is
    // not the day of the last offer, fewer than seven gifts were offered and
    // the clock is past the last gift's date, counts the offer in memory,
    // lays the panel out for it and shows it. True when it offered.
    bool CheckDailyGift(CalendarDay today);
    // Lays out the seven days for offer `day`: earlier days ticked, `day`
    // with its button, later days neither.
    void Setup(int32_t day);
    // Takes the gift of `day` once, when it is today's offer: 0.3 s later
    // pays it, stores the profile and sends it to the cloud.
    void GetGift(int32_t day);
    // Coins of days 1 to 6; 0 for day 7 (the chest) and any other day.
    static int32_t CoinsOfDay(int32_t day);

private:
    Sequence coPay(int32_t day);

    PlayerInfo& m_Profile;
    SettingsStore& m_Store;
    ChestRewards& m_Rewards;
    int64_t m_OfferDate = 0;
};

}  // namespace hexpop
