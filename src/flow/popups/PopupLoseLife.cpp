/*
 * Asks for confirmation before a level is left or restarted, and passes the choice to the play
 * scene. OnShow reads the scene's m_HomeType to pick the wording and the button, so that value
 * must be set before the popup shows. Update cycles the booster on offer until a choice is made.
 * The shared pressed flag lets one of home, restart or the video's reward through per showing.
 */
#include "flow/popups/PopupLoseLife.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/PlayScene.h"
#include "flow/YouWillLose.h"
#include "flow/popups/FlowPopups.h"
#include "platform/Scene.h"
#include "ui/AdmobController.h"
#include "ui/UIButton.h"

namespace hexpop {

PopupLoseLife::PopupLoseLife(Scene& scene, PlayScene& playScene)
    : UIPopup(scene, PopupName::PopupLoseLife),
      m_PlayScene(playScene) {
    UIControl& panel = AddControl(*this, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, {600, 720}});
    m_Title = &AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {440, 100}}, "Go Home");
    UIControl& lose = AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 130}, {520, 50}}, "You will lose:");
    lose.m_TextSize = 34;
    lose.m_Style = UIStyle::Dark;
    UIControl& heart = AddControl(panel, UIVisual::Icon, {{0.5f, 0}, {-80, 230}, {110, 110}});
    heart.m_Image.picture = "ui_icon_heart";
    m_CrownWarning = &AddControl(panel, UIVisual::Icon, {{0.5f, 0}, {80, 230}, {110, 90}});
    m_CrownWarning->m_Image.picture = "ui_icon_crown";
    m_Booster =
        &AddFlowButton(panel, "OnRestartWithBooster", "Restart with", 0, -250, 380, [this] { OnRestartWithBooster(); });
    m_Booster->m_Style = UIStyle::Purple;
    m_Booster->m_Image.picture = m_PlayScene.Manager().GetBoosterSprite(ToInt(m_Types[0]));
    m_ButtonHome = &AddFlowButton(panel, "OnHome", "Go Home", 0, -110, 340, [this] { OnHome(); });
    m_ButtonHome->m_Style = UIStyle::Red;
    // Lies exactly where the home button does; OnShow leaves one of the two active.
    m_ButtonRetry = &AddFlowButton(panel, "OnRestart", "Restart", 0, -110, 340, [this] { OnRestart(); });
    m_ButtonRetry->m_Style = UIStyle::Red;
    UIButton& close = AddChild<UIButton>(panel, ButtonName::ButtonClose);
    close.m_Rect = {{1, 0}, {-30, 30}, {80, 80}};
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";
}

void PopupLoseLife::OnShow() {
    UIPopup::OnShow();
    pressed = false;
    const bool restart = m_PlayScene.m_HomeType == 1;
    m_Title->m_Text = restart ? "Restart?" : "Go Home";
    m_ButtonRetry->SetActive(restart);
    m_ButtonHome->SetActive(!restart);
    // Each showing begins with the first booster and a full interval, so the picture must be reset
    // along with the index.
    m_Offer = 0;
    m_OfferTime = 0;
    m_Booster->m_Image.picture = m_PlayScene.Manager().GetBoosterSprite(ToInt(m_Types[0]));
    // What the quests collected in the level joins with the quests.
    const YouWillLose lose = MakeYouWillLose(m_PlayScene.Manager().m_PlayerInfo, m_PlayScene.PlayingLevel(), {});
    m_CrownWarning->SetActive(lose.crown);
}

void PopupLoseLife::Update(float deltaTime) {
    UIPopup::Update(deltaTime);
    // Once a choice is made the offer stands still and no more wake-ups are requested.
    if (pressed) return;
    m_OfferTime += deltaTime;
    if (m_OfferTime < OFFER_SECONDS) {
        // Asks the scene to wake when the offer is due to change: 1.2 s into the interval, that is
        // 1.8 s from now.
        GetScene().WakeAt(GetScene().Time().time + (OFFER_SECONDS - m_OfferTime));
        return;
    }
    // Subtracting keeps the overshoot, so the rhythm does not drift: at 3.05 s the next interval
    // starts at 0.05. A frame moves the offer by one step at most, however long it was.
    m_OfferTime -= OFFER_SECONDS;
    // Wraps from the last booster to the first; m_Types must not be empty.
    m_Offer = (m_Offer + 1) % m_Types.size();
    m_Booster->m_Image.picture = m_PlayScene.Manager().GetBoosterSprite(ToInt(m_Types[m_Offer]));
}

void PopupLoseLife::OnHome() {
    if (pressed) return;
    // Set before the scene is called, so a repeated click cannot confirm twice.
    pressed = true;
    m_PlayScene.OnConfirmLeave(false);
}

void PopupLoseLife::OnRestart() {
    if (pressed) return;
    pressed = true;
    m_PlayScene.OnConfirmLeave(true);
}

void PopupLoseLife::OnRestartWithBooster() {
    AdmobController* ads = AdmobController::Instance();
    if (!ads) return;
    if (!ads->IsRewardVideoLoaded()) {
        m_PlayScene.ShowNoInternet();
        return;
    }
    // Only starts the video. pressed stays false until OnRewarded, so without a reward the other
    // buttons still work.
    ads->ShowRewardVideo(RewardVideoType::RESTART_W_BOOSTER);
}

void PopupLoseLife::OnRewarded() {
    // Ignores a reward that comes after home or restart was chosen, or a second one in the same
    // showing.
    if (pressed) return;
    pressed = true;
    m_PlayScene.OnRestartWithBooster(OfferedBooster());
}

}  // namespace hexpop
