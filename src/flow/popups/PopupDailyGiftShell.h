// The daily gift on the canvas (PopupName PopupDailyGift): seven day
// tiles, days 1 to 6 with their coins and day 7 with the legend chest;
// the days already taken carry a tick, today's tile is the button that
// takes the gift. It opens and closes with the daily gift's model
// (PanelDailyGift) and cannot be closed otherwise.
//
// Operation: GetGift (argument: the day; without one, the tile's day).
#pragma once

#include <array>

#include "ui/UIPopup.h"

namespace hexpop {

class PanelDailyGift;

class PopupDailyGiftShell : public UIPopup {
public:
    static constexpr int32_t DAYS = 7;

    PopupDailyGiftShell(Scene& scene, PanelDailyGift& model);

    // After the frame's sequences, so that what is drawn and hit-tested
    // is the model as it stands.
    void LateUpdate(float deltaTime) override;
    bool Wanted() const;

private:
    struct Tile {
        UIControl* box = nullptr;
        UIControl* button = nullptr;
        UIControl* tick = nullptr;
    };

    void BuildTile(UIControl& panel, int32_t day);
    void Take(int32_t day, std::string_view argument);
    void Refresh();

    PanelDailyGift& m_Model;
    std::array<Tile, DAYS> m_Tiles{};
};

}  // namespace hexpop
