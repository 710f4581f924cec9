#include "flow/popups/PopupLevelInfo.h"

#include <algorithm>
#include <string>

#include "core/GlobalConfig.h"
#include "flow/GameManager.h"
#include "flow/PlayScene.h"
#include "flow/popups/FlowPopups.h"
#include "ui/UIButton.h"

namespace hexpop {
namespace {

constexpr BOOSTER_TYPE kPreboosts[] = {BOOSTER_TYPE::PREBOOST1, BOOSTER_TYPE::PREBOOST2, BOOSTER_TYPE::PREBOOST3};
// The level on which each pre-game booster is introduced, and free.
constexpr int32_t kIntroductionLevel[] = {8, 12, 20};

int32_t SlotOf(BOOSTER_TYPE type) {
    for (int32_t i = 0; i < PopupLevelInfo::PREBOOSTERS; ++i)
        if (kPreboosts[i] == type) return i;
    return -1;
}

}  // namespace

PopupLevelInfo::PopupLevelInfo(Scene& scene, PlayScene& playScene)
    : UIPopup(scene, PopupName::PopupLevelInfo),
      m_PlayScene(playScene) {
    Build();
}

void PopupLevelInfo::Build() {
    UIControl& panel = AddControl(*this, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, {600, 760}});
    m_TextLevel = &AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {440, 100}}, "Level 1");
    for (int i = 0; i < 3; ++i) {
        const float lift = i == 1 ? -24.0f : 0.0f;
        m_Stars[i] = &AddControl(panel, UIVisual::StarSlot, {{0.5f, 0}, {(i - 1) * 130.0f, 175 + lift}, {110, 110}});
    }
    m_TextMode = &AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 290}, {520, 60}}, ModeText(GAME_MODE::DINO));
    m_TextMode->m_TextSize = 40;
    m_TextMode->m_Style = UIStyle::Dark;
    UIControl& hint = AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 365}, {520, 44}}, "Pick your boosters");
    hint.m_TextSize = 28;
    hint.m_Style = UIStyle::Dark;
    for (int i = 0; i < PREBOOSTERS; ++i) {
        UIControl& slot = AddControl(panel, UIVisual::Button, {{0.5f, 0}, {(i - 1) * 150.0f, 470}, {128, 128}}, "");
        slot.m_Style = UIStyle::Blue;
        slot.m_Image.picture = "ui_booster_" + std::to_string(i);
        slot.SetClickable(EnumName(kPreboosts[i]));
        slot.m_OnClick = [this, i](std::string_view) { EquipPreboost(kPreboosts[i]); };
        m_Preboosts[i] = &slot;
    }
    UIControl& play = AddFlowButton(panel, "StartGame", "Play", 0, -85, 340, [this] { StartGame(); });
    play.m_Style = UIStyle::Green;
    play.m_TextSize = 48;
    UIButton& close = AddChild<UIButton>(panel, ButtonName::ButtonClose);
    close.m_Rect = {{1, 0}, {-30, 30}, {80, 80}};
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";
}

const char* ModeText(GAME_MODE mode) {
    switch (mode) {
        case GAME_MODE::DINO_ROTATE: return "Collect all gems!";
        case GAME_MODE::RUBY: return "Clear the top!";
        default: return "Collect all gems";
    }
}

void PopupLevelInfo::Setup(int32_t level, GAME_MODE gameMode) {
    m_Level = level;
    m_TextLevel->m_Text = "Level " + std::to_string(level);
    m_TextMode->m_Text = ModeText(gameMode);
    const int32_t best = m_PlayScene.Manager().m_PlayerInfo.GetStarLevel(level);
    for (int i = 0; i < 3; ++i) m_Stars[i]->m_SwitchOn = i < best;
    m_Equipped.clear();
    RefreshPreboosts();
}

void PopupLevelInfo::OnShow() {
    UIPopup::OnShow();
    pressed = false;
    RefreshPreboosts();
}

bool PopupLevelInfo::IsFree(BOOSTER_TYPE type) const {
    const int32_t slot = SlotOf(type);
    return slot >= 0 && kIntroductionLevel[slot] == m_Level;
}

void PopupLevelInfo::EquipPreboost(BOOSTER_TYPE type) {
    if (SlotOf(type) < 0) return;
    const auto it = std::find(m_Equipped.begin(), m_Equipped.end(), type);
    if (it != m_Equipped.end()) {
        m_Equipped.erase(it);
    } else if (IsFree(type) || m_PlayScene.Manager().m_PlayerInfo.GetBoostAmount(type) > 0) {
        m_Equipped.push_back(type);
    }
    RefreshPreboosts();
}

void PopupLevelInfo::RefreshPreboosts() {
    const PlayerInfo& profile = m_PlayScene.Manager().m_PlayerInfo;
    for (int i = 0; i < PREBOOSTERS; ++i) {
        UIControl& slot = *m_Preboosts[i];
        const bool equipped = std::find(m_Equipped.begin(), m_Equipped.end(), kPreboosts[i]) != m_Equipped.end();
        slot.m_SwitchOn = equipped;
        slot.m_Style = equipped ? UIStyle::Green : UIStyle::Blue;
        const int32_t stock = profile.GetBoostAmount(kPreboosts[i]);
        slot.m_Text = IsFree(kPreboosts[i]) ? "Free" : (stock > 0 ? std::to_string(stock) : "+");
    }
}

void PopupLevelInfo::StartGame() {
    if (pressed) return;
    if (m_PlayScene.GetCurrentLife() <= 0) {
        m_PlayScene.ShowPopup(PopupName::PopupFillLife);
        return;
    }
    pressed = true;
    GameManager& manager = m_PlayScene.Manager();
    for (BOOSTER_TYPE type : m_Equipped)
        if (!IsFree(type)) manager.ConsumeBooster(ToInt(type), 1);
    const std::vector<BOOSTER_TYPE> preboosters = m_Equipped;
    m_PlayScene.PlayLevel(preboosters);
}

}  // namespace hexpop
