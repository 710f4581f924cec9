/*
 * Draws the daily gift's model as a dialog of day tiles and sends a tap on a tile's button back to
 * it. The constructor builds the tiles once; after that LateUpdate copies the model's flags to
 * them each frame, so no gift state is kept here. Take only calls the model, and its effect
 * appears with the next Refresh. Wanted reports the model's own visibility.
 */
#include "flow/popups/PopupDailyGiftShell.h"

#include <string>

#include "flow/popups/FlowPopups.h"
#include "progress/PanelDailyGift.h"
#include "ui/ShellPopups.h"

namespace hexpop {
namespace {

constexpr float kTile = 150;
constexpr float kGap = 14;
constexpr float kRowGap = 80;  // room for the button under today's tile

// Days 1-4 on the first row, 5-6 and the wide day 7 on the second.
UIRect TileRect(int32_t day) {
    // Columns are 164 apart (tile 150 plus gap 14) and centred on the panel. Day 1 has column
    // -1.5, so x = -246 and y = 290; day 5 starts the second row at the same x with y = 290 + 290
    // = 580.
    const int32_t index = day - 1;
    const float row = index < 4 ? 0.0f : 1.0f;
    const float y = 290 + row * (kTile + 60 + kRowGap);
    // The wide tile fills the third and fourth columns: x = 164 is midway between their centres at
    // 82 and 246, and its width of 314 is two tiles and the gap.
    if (day == PopupDailyGiftShell::DAYS)
        return {{0.5f, 0}, {(kTile + kGap) * 1.0f, y}, {2 * kTile + kGap, kTile + 60}};
    const float column = index < 4 ? static_cast<float>(index) - 1.5f : static_cast<float>(index - 4) - 1.5f;
    return {{0.5f, 0}, {column * (kTile + kGap), y}, {kTile, kTile + 60}};
}

}  // namespace

PopupDailyGiftShell::PopupDailyGiftShell(Scene& scene, PanelDailyGift& model)
    : UIPopup(scene, PopupName::PopupDailyGift),
      m_Model(model) {
    UIControl& panel = AddDialog(*this, {680, 760}, "Daily gift", "Come back every day for a gift");
    for (int32_t day = 1; day <= DAYS; ++day) BuildTile(panel, day);
}

void PopupDailyGiftShell::BuildTile(UIControl& panel, int32_t day) {
    Tile& tile = m_Tiles[static_cast<std::size_t>(day - 1)];
    tile.box = &AddControl(panel, UIVisual::Bar, TileRect(day));
    tile.box->m_Style = UIStyle::Dark;
    UIControl& title =
        AddControl(*tile.box, UIVisual::Label, {{0.5f, 0}, {0, 30}, {140, 40}}, "Day " + std::to_string(day));
    title.m_TextSize = 28;
    const bool chest = day == DAYS;
    UIControl& icon = AddControl(*tile.box, UIVisual::Icon, {{0.5f, 0.5f}, {0, 4}, {84, 84}});
    icon.m_Image.picture = chest ? "map_chest" : "coin";
    std::string text = chest ? std::string("Chest") : std::to_string(PanelDailyGift::CoinsOfDay(day));
    if (!chest) text.insert(text.begin(), 'x');
    UIControl& amount = AddControl(*tile.box, UIVisual::Label, {{0.5f, 1}, {0, -30}, {140, 40}}, std::move(text));
    amount.m_TextSize = 30;
    tile.tick = &AddControl(*tile.box, UIVisual::Icon, {{1, 0.5f}, {-28, 18}, {56, 56}});
    tile.tick->m_Image.picture = "ui_icon_tick";
    tile.button = &AddControl(*tile.box, UIVisual::Button, {{0.5f, 1}, {0, 44}, {140, 70}}, "Take");
    tile.button->m_Style = UIStyle::Green;
    tile.button->m_TextSize = 30;
    tile.button->SetClickable("GetGift");
    // The day is captured by value, so each button keeps its own tile's day as the fallback.
    tile.button->m_OnClick = [this, day](std::string_view argument) { Take(day, argument); };
}

void PopupDailyGiftShell::Take(int32_t day, std::string_view argument) {
    // An argument that is not a whole number gives nullopt and the tap does nothing.
    if (const std::optional<int32_t> chosen = ClickNumber(argument, day)) m_Model.GetGift(*chosen);
}

bool PopupDailyGiftShell::Wanted() const { return m_Model.m_Visible; }

void PopupDailyGiftShell::LateUpdate(float) { Refresh(); }

// Today's tile is the bright one; taken days are ticked.
void PopupDailyGiftShell::Refresh() {
    for (std::size_t i = 0; i < m_Tiles.size(); ++i) {
        Tile& tile = m_Tiles[i];
        // The model's arrays count from 0 like m_Tiles, so index 0 is day 1.
        const bool today = m_Model.miniButtons[i];
        tile.box->m_Style = today ? UIStyle::Blue : UIStyle::Dark;
        tile.button->SetActive(today);
        tile.tick->SetActive(m_Model.miniTicks[i]);
    }
}

}  // namespace hexpop
