#include "flow/popups/PopupResult.h"

#include <algorithm>
#include <string>

#include "flow/GameManager.h"
#include "flow/PlayScene.h"
#include "flow/popups/FlowPopups.h"
#include "platform/SoundPlayer.h"
#include "ui/AdmobController.h"

namespace hexpop {
namespace {

constexpr SoundName kStarSounds[] = {SoundName::Star1, SoundName::Star2, SoundName::Star3};

}  // namespace

PopupResult::PopupResult(Scene& scene, PlayScene& playScene)
    : UIPopup(scene, PopupName::PopupResult),
      m_PlayScene(playScene) {
    UIControl& panel = AddControl(*this, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, {620, 780}});
    m_TextLevel = &AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {460, 100}}, "Level 1");
    BuildWin(panel);
    BuildLose(panel);
}

void PopupResult::BuildWin(UIControl& panel) {
    m_Win = &AddControl(panel, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    for (int i = 0; i < 3; ++i) {
        const float lift = i == 1 ? -30.0f : 0.0f;
        m_Stars[i] = &AddControl(*m_Win, UIVisual::StarSlot, {{0.5f, 0}, {(i - 1) * 150.0f, 200 + lift}, {130, 130}});
    }
    m_FirstApptempts = &AddControl(*m_Win, UIVisual::Icon, {{0.5f, 0}, {0, 95}, {90, 70}});
    m_FirstApptempts->m_Image.picture = "ui_icon_crown";
    UIControl& caption = AddControl(*m_Win, UIVisual::Label, {{0.5f, 0}, {0, 320}, {400, 44}}, "Score");
    caption.m_TextSize = 30;
    caption.m_Style = UIStyle::Dark;
    m_TextScore = &AddControl(*m_Win, UIVisual::Label, {{0.5f, 0}, {0, 380}, {400, 80}}, "0");
    m_TextScore->m_TextSize = 64;
    m_TextScore->m_Style = UIStyle::Orange;
    m_CollectObj = &AddControl(*m_Win, UIVisual::Bar, {{0.5f, 0}, {0, 480}, {450, 90}});
    AddFlowButton(*m_Win, "OnRetry", "Retry", -140, -90, 230, [this] { OnRetry(); }).m_Style = UIStyle::Blue;
    AddFlowButton(*m_Win, "OnNext", "Next", 140, -90, 230, [this] { OnNext(); }).m_Style = UIStyle::Green;
}

void PopupResult::BuildLose(UIControl& panel) {
    m_Lose = &AddControl(panel, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    UIControl& face = AddControl(*m_Lose, UIVisual::Icon, {{0.5f, 0}, {0, 230}, {200, 200}});
    face.m_Image.picture = "ui_face_lose";
    UIControl& offer = AddControl(*m_Lose, UIVisual::Label, {{0.5f, 0}, {0, 370}, {540, 50}}, "Keep playing?");
    offer.m_TextSize = 36;
    offer.m_Style = UIStyle::Dark;
    retryObjs = &AddControl(*m_Lose, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    buttonContinue = &AddFlowButton(*retryObjs, "OnContinue", "+3 moves", -135, -200, 240,
                                    [this] { m_PlayScene.OnContinueVideo(); });
    buttonContinue->m_Style = UIStyle::Purple;
    buttonContinue->m_Image.picture = "ui_icon_video";
    UIControl& coins = AddFlowButton(*retryObjs, "OnBuyContinue", "+8 moves  200", 135, -200, 240,
                                     [this] { m_PlayScene.OnContinueCoins(); });
    coins.m_Style = UIStyle::Orange;
    coins.m_Image.picture = "ui_icon_coin";
    AddFlowButton(*retryObjs, "OnRetryFirstStep", "Retry", 0, -80, 300, [this] { OnRetryFirstStep(); }).m_Style =
        UIStyle::Blue;
    arlertRetryObjs = &AddControl(*m_Lose, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    UIControl& warn =
        AddControl(*arlertRetryObjs, UIVisual::Label, {{0.5f, 1}, {0, -250}, {540, 90}}, "Retrying costs a life");
    warn.m_TextSize = 34;
    warn.m_Style = UIStyle::Red;
    AddFlowButton(*arlertRetryObjs, "OnRetry", "Retry", 0, -110, 300, [this] { OnRetry(); }).m_Style = UIStyle::Red;
}

void PopupResult::Setup(bool isWin, bool forceLost) {
    m_IsWin = isWin;
    const int32_t level = m_PlayScene.PlayingLevel();
    m_Win->SetActive(isWin);
    m_Lose->SetActive(!isWin);
    m_Counting = false;
    m_StarsShown = 0;
    for (UIControl* star : m_Stars) star->m_SwitchOn = false;
    m_FirstApptempts->SetActive(false);
    m_CollectObj->SetActive(false);
    if (!isWin) {
        m_TextLevel->m_Text = "Out of Bubble";
        m_Star = 0;
        buttonContinue->m_Interactable = !forceLost;
        retryObjs->SetActive(true);
        arlertRetryObjs->SetActive(false);
        return;
    }
    m_TextLevel->m_Text = "Level " + std::to_string(level);
    StoreWin(level);
}

// Stars at least 1; the best stars only ever rise; the crown is decided at
// the first win unless a retry came first; winning the highest unlocked
// level unlocks the next.
void PopupResult::StoreWin(int32_t level) {
    PlayerInfo& profile = m_PlayScene.Manager().m_PlayerInfo;
    m_Star = std::clamp(m_PlayScene.ResultStars(), 1, 3);
    m_TargetScore = m_PlayScene.ResultScore();
    m_ShownScore = 0;
    startScore = 0;
    m_TextScore->m_Text = "0";
    if (profile.GetStarLevel(level) < m_Star) profile.SetStarLevel(level, m_Star);
    firstAttempts = profile.GetCrownLevel(level) == 0;
    if (firstAttempts) profile.SetCrownLevel(level, 1);
    if (level == profile.m_CurrentLevel) {
        profile.m_CurrentLevel += 1;
        profile.Save();
    }
}

void PopupResult::OnShow() {
    UIPopup::OnShow();
    pressed = false;
    if (m_IsWin) ShowWin();
}

void PopupResult::ShowWin() {
    m_CountUp = 0;
    m_Counting = true;
    StartSequence(coStars());
    if (AdmobController* ads = AdmobController::Instance()) ads->ShowInterstitial(0.1f);
}

Sequence PopupResult::coStars() {
    co_await WaitForSeconds(STARS_DELAY);
    m_FirstApptempts->SetActive(firstAttempts);
    for (int32_t i = 0; i < m_Star; ++i) {
        if (i > 0) co_await WaitForSeconds(STAR_STEP);
        m_Stars[i]->m_SwitchOn = true;
        m_StarsShown = i + 1;
        SoundPlayer::Play(kStarSounds[i]);
    }
}

void PopupResult::Update(float deltaTime) {
    UIPopup::Update(deltaTime);
    if (!m_Counting) return;
    m_CountUp += deltaTime / static_cast<float>(COUNT_UP_SECONDS);
    if (m_CountUp >= 1) {
        m_Counting = false;
        m_ShownScore = m_TargetScore;
    } else {
        m_ShownScore = startScore + static_cast<int32_t>((m_TargetScore - startScore) * m_CountUp);
    }
    m_TextScore->m_Text = std::to_string(m_ShownScore);
}

bool PopupResult::TakePress() {
    if (pressed) return false;
    pressed = true;
    return true;
}

void PopupResult::OnRetryFirstStep() {
    retryObjs->SetActive(false);
    arlertRetryObjs->SetActive(true);
}

// A retry from the result popup costs the crown of a level not yet won.
void PopupResult::OnRetry() {
    if (!TakePress()) return;
    PlayerInfo& profile = m_PlayScene.Manager().m_PlayerInfo;
    const int32_t level = m_PlayScene.PlayingLevel();
    if (profile.GetCrownLevel(level) == 0) profile.SetCrownLevel(level, -1);
    m_PlayScene.OnRetry();
    m_PlayScene.m_HomeType = 1;
}

void PopupResult::OnNext() {
    if (!TakePress()) return;
    m_PlayScene.OnNextLevel();
}

}  // namespace hexpop
