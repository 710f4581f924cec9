/*
 * Shows the level about to be played and lets the player choose pre-game boosters before starting
 * it. Setup fills the texts and stars and readies the selection for the level; the selection then
 * owns which boosters are equipped, and RefreshPreboosts redraws slots, badges and Play from it. A
 * slot tap goes through EquipPreboost, possibly to the buy popup. StartGame takes the equipped
 * boosters out of the selection and gives them to the play scene.
 */
#include "flow/popups/PopupLevelInfo.h"

#include <algorithm>
#include <string>

#include "core/GlobalConfig.h"
#include "flow/GameManager.h"
#include "flow/LevelInfoText.h"
#include "flow/PlayScene.h"
#include "flow/popups/FlowPopups.h"
#include "ui/UIButton.h"

namespace hexpop {
namespace {

// The index into this table is also the index into m_Preboosts and m_Badges, so its length must
// match PREBOOSTERS.
constexpr BOOSTER_TYPE kPreboosts[] = {BOOSTER_TYPE::PREBOOST1, BOOSTER_TYPE::PREBOOST2, BOOSTER_TYPE::PREBOOST3};

// The button's caption: its stock, "Free" at its introduction, "+" when
// it must be bought, nothing while locked.
std::string Caption(const BoosterMarks& marks, bool free) {
    // The order of the tests sets the priority: a booster at its introduction with a stock of 3
    // reads "Free", not "3".
    if (marks.locked) return "";
    if (free) return "Free";
    if (marks.countShown) return std::to_string(marks.count);
    return marks.add ? "+" : "";
}

}  // namespace

PopupLevelInfo::PopupLevelInfo(Scene& scene, PlayScene& playScene)
    : UIPopup(scene, PopupName::PopupLevelInfo),
      m_PlayScene(playScene),
      m_Selection(playScene.Manager()) {
    Build();
}

void PopupLevelInfo::Build() {
    UIControl& panel = AddControl(*this, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, {600, 760}});
    m_TextLevel = &AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {440, 100}}, "Level 1");
    for (int i = 0; i < 3; ++i) {
        // Raises the middle star: the outer two sit at y = 175, this one at 151.
        const float lift = i == 1 ? -24.0f : 0.0f;
        m_Stars[i] = &AddControl(panel, UIVisual::StarSlot, {{0.5f, 0}, {(i - 1) * 130.0f, 175 + lift}, {110, 110}});
    }
    m_TextMode = &AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 290}, {520, 60}}, "");
    m_TextMode->m_TextSize = 40;
    m_TextMode->m_Style = UIStyle::Dark;
    UIControl& hint = AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 365}, {520, 44}}, "Pick your boosters");
    hint.m_TextSize = 28;
    hint.m_Style = UIStyle::Dark;
    for (int i = 0; i < PREBOOSTERS; ++i) {
        UIControl& slot = AddControl(panel, UIVisual::Button, {{0.5f, 0}, {(i - 1) * 150.0f, 470}, {128, 128}}, "");
        slot.m_Style = UIStyle::Blue;
        slot.m_Image.picture = m_PlayScene.Manager().GetBoosterSprite(ToInt(kPreboosts[i]));
        slot.SetClickable(EnumName(kPreboosts[i]));
        slot.m_OnClick = [this, i](std::string_view) { EquipPreboost(kPreboosts[i]); };
        m_Preboosts[i] = &slot;
        UIControl& badge = AddControl(panel, UIVisual::Label, {{0.5f, 0}, {(i - 1) * 150.0f, 550}, {128, 40}});
        badge.m_TextSize = 28;
        badge.m_Style = UIStyle::Dark;
        m_Badges[i] = &badge;
    }
    m_Play = &AddFlowButton(panel, "StartGame", "Play", 0, -85, 340, [this] { StartGame(); });
    m_Play->m_TextSize = 48;
    UIButton& close = AddChild<UIButton>(panel, ButtonName::ButtonClose);
    close.m_Rect = {{1, 0}, {-30, 30}, {80, 80}};
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";
}

void PopupLevelInfo::Setup(int32_t level, GAME_MODE gameMode) {
    m_Level = level;
    const LevelInfoText text = MakeLevelInfoText(m_PlayScene.Manager().m_PlayerInfo, level, gameMode);
    m_TextLevel->m_Text = text.level;
    m_TextMode->m_Text = text.mode;
    // With 2 stars, the slots at 0 and 1 light up and the last is switched off, which also clears
    // what an earlier level left.
    for (int i = 0; i < 3; ++i) m_Stars[i]->m_SwitchOn = i < text.stars;
    // The selection must know the level before the redraw, which reads its marks.
    m_Selection.Setup(level);
    RefreshPreboosts();
}

void PopupLevelInfo::OnShow() {
    UIPopup::OnShow();
    // Lets Play work again in a new showing after an earlier one started a level.
    pressed = false;
    RefreshPreboosts();
}

void PopupLevelInfo::EquipPreboost(BOOSTER_TYPE type) {
    if (m_Selection.OnClick(type) == PreboostSelection::Tap::BuyPopup) m_PlayScene.ShowBuyBoost(type);
    // Redraws after either outcome; a later purchase calls RefreshPreboosts again from the buy
    // popup.
    RefreshPreboosts();
}

// The introduction of a pre-game booster hides Play until it is equipped.
void PopupLevelInfo::RefreshPreboosts() {
    for (int i = 0; i < PREBOOSTERS; ++i) {
        UIControl& slot = *m_Preboosts[i];
        const BoosterMarks marks = m_Selection.Marks(kPreboosts[i]);
        slot.m_SwitchOn = marks.tick;
        slot.m_Interactable = !marks.locked;
        slot.m_Style = marks.locked ? UIStyle::Dark : (marks.tick ? UIStyle::Green : UIStyle::Blue);
        // Set on each redraw because the lock picture replaces the booster's own in the same
        // control.
        slot.m_Image.picture =
            marks.locked ? "ui_icon_lock" : m_PlayScene.Manager().GetBoosterSprite(ToInt(kPreboosts[i]));
        m_Badges[i]->m_Text = Caption(marks, m_Selection.IntroducedBooster() == kPreboosts[i]);
    }
    m_Play->SetActive(!m_Selection.PlayHidden());
}

void PopupLevelInfo::StartGame() {
    if (pressed) return;
    // Tested before pressed is set, so Play still works in this showing once lives have been
    // refilled. The boosters also stay in the selection until the level really starts.
    if (m_PlayScene.GetCurrentLife() <= 0) {
        m_PlayScene.ShowPopup(PopupName::PopupFillLife);
        return;
    }
    // Set before the scene is called, so a second click cannot take the boosters twice.
    pressed = true;
    m_PlayScene.PlayLevel(m_Selection.TakeEquipped());
}

}  // namespace hexpop
