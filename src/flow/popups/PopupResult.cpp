/*
 * Shows the outcome of a level on one panel with two pages, won and lost, and runs the animations
 * of the won page. Setup must come first: it computes the numbers that the accessors read and
 * resets what an earlier showing left behind. ShowQuests may then fill the quest strip, and OnShow
 * starts the score count-up and the star sequence on a win. Update moves the score and the strip
 * along, while the stars advance in their own coroutine. Buttons lead to the play scene, with
 * retry also recorded in the level result.
 */
#include "flow/popups/PopupResult.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/Journey.h"
#include "flow/PlayScene.h"
#include "flow/popups/FlowPopups.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestItem.h"
#include "progress/QuestManager.h"
#include "ui/AdmobController.h"

namespace hexpop {
namespace {

// Indexed by star in coStars, so the order here is the order in which the stars light up.
constexpr SoundName kStarSounds[] = {SoundName::Star1, SoundName::Star2, SoundName::Star3};
// The quest strip's bar at its target, in screen units.
constexpr float kStripTrack = 210;

// A small line of text under a button, centred at (x, y) from the bottom.
void AddCaption(UIControl& parent, const char* text, float x, float y) {
    UIControl& caption = AddControl(parent, UIVisual::Label, {{0.5f, 1}, {x, y}, {250, 40}}, text);
    caption.m_TextSize = 26;
    caption.m_Style = UIStyle::Dark;
}

}  // namespace

PopupResult::PopupResult(Scene& scene, PlayScene& playScene)
    : UIPopup(scene, PopupName::PopupResult),
      m_PlayScene(playScene),
      m_Result(playScene.Manager().m_PlayerInfo) {
    UIControl& panel = AddControl(*this, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, {620, 780}});
    m_TextLevel = &AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {460, 100}}, "Level 1");
    BuildWin(panel);
    BuildLose(panel);
}

void PopupResult::BuildWin(UIControl& panel) {
    // Parent of everything on the won page, so Setup can switch the page with a single SetActive.
    m_Win = &AddControl(panel, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    for (int i = 0; i < 3; ++i) {
        // The middle star sits 30 units higher, giving centres at heights 200, 170 and 200.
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
    m_TextScore->m_Style = UIStyle::Dark;
    m_CollectObj = &AddControl(*m_Win, UIVisual::None, {{0.5f, 0}, {0, 530}, {540, 190}});
    for (std::size_t i = 0; i < m_QuestRows.size(); ++i) BuildQuestRow(i);
    // Retry on the won page goes straight to OnRetry, without the warning step of the lost page.
    AddFlowButton(*m_Win, "OnRetry", "Retry", -140, -90, 230, [this] { OnRetry(); }).m_Style = UIStyle::Blue;
    AddFlowButton(*m_Win, "OnNext", "Next", 140, -90, 230, [this] { OnNext(); }).m_Style = UIStyle::Green;
}

// Icon, the quest's name over its bar with the progress text, the tick.
void PopupResult::BuildQuestRow(std::size_t index) {
    QuestStripRow& row = m_QuestRows[index];
    // The scene creates the row's model once; ShowQuests later runs Init on it again for each new
    // result instead of creating another.
    row.model = &GetScene().Create<QuestItemResult>();
    // Rows are centred at -64, 0 and 64, so boxes 58 high leave 6 units between them.
    const float y = -64 + 64 * static_cast<float>(index);
    row.box = &AddControl(*m_CollectObj, UIVisual::Bar, {{0.5f, 0.5f}, {0, y}, {540, 58}});
    row.box->m_Style = UIStyle::Dark;
    row.icon = &AddControl(*row.box, UIVisual::Icon, {{0, 0.5f}, {34, 0}, {50, 50}});
    row.name = &AddControl(*row.box, UIVisual::Label, {{0, 0.5f}, {170, 0}, {210, 40}});
    row.name->m_TextSize = 20;
    UIControl& track = AddControl(*row.box, UIVisual::Bar, {{1, 0.5f}, {-160, 0}, {kStripTrack + 10, 36}});
    track.m_Style = UIStyle::Dark;
    row.fill = &AddControl(track, UIVisual::Button, {{0, 0.5f}, {5, 0}, {0, 26}});
    row.fill->m_Style = UIStyle::Green;
    row.progress = &AddControl(track, UIVisual::Label, {{0.5f, 0.5f}, {0, 0}, {kStripTrack, 32}});
    row.progress->m_TextSize = 24;
    row.tick = &AddControl(*row.box, UIVisual::Icon, {{1, 0.5f}, {-20, 0}, {40, 40}});
    row.tick->m_Image.picture = "ui_icon_tick";
}

void PopupResult::ShowQuests(Journey& journey) {
    QuestManager& quests = journey.Quests();
    std::array<int32_t, 3> before{};
    // Progress has to be read before OnLevelWon counts the level, otherwise the strip would have
    // no earlier value to count up from.
    for (int32_t slot = 0; slot < 3; ++slot) before[static_cast<std::size_t>(slot)] = quests.Progress(slot);
    const std::vector<QuestItemCollected> strip = journey.OnLevelWon(Numbers().previousBest, Stars());
    m_QuestRowsShown = 0;
    for (const QuestItemCollected& item : strip) {
        // The unsigned cast turns a negative slot into a huge number, so the single upper bound
        // check below rejects it as well.
        const auto slot = static_cast<std::size_t>(item.m_Slot);
        if (slot >= quests.m_CurrentQuest.size() || m_QuestRowsShown >= 3) continue;
        const QuestModel& quest = quests.m_CurrentQuest[slot];
        // Rows are filled from the top whatever the slot: gains in slots 0 and 2 use rows 0 and 1.
        QuestStripRow& row = m_QuestRows[static_cast<std::size_t>(m_QuestRowsShown++)];
        row.model->Init(quest.questName, before[slot], quests.Progress(item.m_Slot), quest.target, quest.questIcon);
    }
    RefreshQuestRows();
}

void PopupResult::RefreshQuestRows() {
    m_CollectObj->SetActive(m_QuestRowsShown > 0);
    for (std::size_t i = 0; i < m_QuestRows.size(); ++i) {
        QuestStripRow& row = m_QuestRows[i];
        row.box->SetActive(static_cast<int32_t>(i) < m_QuestRowsShown);
        if (!row.box->ActiveSelf()) continue;
        const QuestItemResult& model = *row.model;
        row.icon->m_Image.picture = model.m_TargetIcon;
        row.name->m_Text = model.m_QuestNameText;
        // Scales the model's width to this narrower track: a full bar becomes 210 and half a bar
        // 105. The line below then centres the half bar at 5 + 52.5 = 57.5, which keeps its left
        // edge at 5.
        row.fill->m_Rect.size.x = model.m_ProgressWidth * (kStripTrack / QuestRow::FULL_BAR_WIDTH);
        row.fill->m_Rect.offset.x = 5 + row.fill->m_Rect.size.x * 0.5f;
        row.fill->SetActive(model.m_ProgressShown);
        row.progress->m_Text = QuestRow::PlainText(model.m_ProgressText);
        // The tick has no partial fade here; it appears once the model's alpha has reached 1.
        row.tick->SetActive(model.m_TickAlpha >= 1.0f);
    }
}

bool PopupResult::IsCounting() const {
    // Only rows in use are asked, as the others may still hold a model from an earlier result.
    for (int32_t i = 0; i < m_QuestRowsShown; ++i)
        if (m_QuestRows[static_cast<std::size_t>(i)].model->m_Counting) return true;
    return !m_CountUp.Done() || m_StarsShown < Stars();
}

void PopupResult::BuildLose(UIControl& panel) {
    m_Lose = &AddControl(panel, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    UIControl& face = AddControl(*m_Lose, UIVisual::Icon, {{0.5f, 0}, {0, 230}, {200, 200}});
    face.m_Image.picture = "ui_face_lose";
    UIControl& offer = AddControl(*m_Lose, UIVisual::Label, {{0.5f, 0}, {0, 370}, {540, 50}}, "Keep playing?");
    offer.m_TextSize = 36;
    offer.m_Style = UIStyle::Dark;
    // First step of the lost page: both continue offers and a retry that only leads on to the
    // warning.
    retryObjs = &AddControl(*m_Lose, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    AddCaption(*retryObjs, "Watch a video", -135, -150);
    AddCaption(*retryObjs, "200 coins", 135, -150);
    buttonContinue =
        &AddFlowButton(*retryObjs, "OnContinue", "+3", -135, -215, 240, [this] { m_PlayScene.OnContinueVideo(); });
    buttonContinue->m_Style = UIStyle::Purple;
    buttonContinue->m_Image.picture = "ui_icon_video";
    UIControl& coins =
        AddFlowButton(*retryObjs, "OnBuyContinue", "+8", 135, -215, 240, [this] { m_PlayScene.OnContinueCoins(); });
    coins.m_Style = UIStyle::Orange;
    coins.m_Image.picture = "coin";
    AddFlowButton(*retryObjs, "OnRetryFirstStep", "Retry", 0, -80, 300, [this] { OnRetryFirstStep(); }).m_Style =
        UIStyle::Blue;
    // Second step, swapped in for retryObjs; its Retry button is the one that really restarts.
    arlertRetryObjs = &AddControl(*m_Lose, UIVisual::None, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    UIControl& warn =
        AddControl(*arlertRetryObjs, UIVisual::Label, {{0.5f, 1}, {0, -250}, {540, 90}}, "Retrying costs a life");
    warn.m_TextSize = 34;
    warn.m_Style = UIStyle::Dark;
    AddFlowButton(*arlertRetryObjs, "OnRetry", "Retry", 0, -110, 300, [this] { OnRetry(); }).m_Style = UIStyle::Red;
}

void PopupResult::Setup(bool isWin, bool forceLost) {
    const int32_t level = m_PlayScene.PlayingLevel();
    const int32_t score = m_PlayScene.ResultScore();
    // Win or Lose must run before OnShow, which reads IsWin() to decide whether to start the
    // animations.
    const ResultNumbers& numbers =
        isWin ? m_Result.Win(level, m_PlayScene.ResultStars(), score) : m_Result.Lose(level, score, forceLost);
    m_TextLevel->m_Text = numbers.levelText;
    m_Win->SetActive(isWin);
    m_Lose->SetActive(!isWin);
    m_StarsShown = 0;
    // The controls are reused between showings, so stars, crown and strip are cleared here and
    // switched on again later.
    for (UIControl* star : m_Stars) star->m_SwitchOn = false;
    m_FirstApptempts->SetActive(false);
    m_QuestRowsShown = 0;
    m_CollectObj->SetActive(false);
    m_TextScore->m_Text.assign(1, '0');  // the count-up starts from 0
    buttonContinue->m_Interactable = numbers.continueInteractable;
    retryObjs->SetActive(numbers.retryShown);
    // A loss shows exactly one of the two steps: if the result doesn't offer the first, the
    // warning appears at once.
    arlertRetryObjs->SetActive(!isWin && !numbers.retryShown);
}

void PopupResult::OnShow() {
    UIPopup::OnShow();
    // Reopens the press guard, so the buttons respond again in the new showing.
    pressed = false;
    if (IsWin()) ShowWin();
}

void PopupResult::ShowWin() {
    m_CountUp.Start(0, Score());
    StartSequence(coStars());
    if (AdmobController* ads = AdmobController::Instance()) ads->ShowInterstitial(0.1f);
}

Sequence PopupResult::coStars() {
    co_await WaitForSeconds(LevelResult::STAR_WAIT);
    // The crown appears together with the first star, after the opening wait.
    m_FirstApptempts->SetActive(Crown());
    for (int32_t i = 0; i < Stars(); ++i) {
        // The gap comes only between stars: with three, the last lights after STAR_WAIT plus two
        // gaps.
        if (i > 0) co_await WaitForSeconds(LevelResult::STAR_SOUND_GAP);
        m_Stars[i]->m_SwitchOn = true;
        // Counted as each star lights, so IsCounting stays true until the last one is on.
        m_StarsShown = i + 1;
        SoundPlayer::Play(kStarSounds[i]);
    }
}

void PopupResult::Update(float deltaTime) {
    UIPopup::Update(deltaTime);
    // Comes before the early return below, because the quest rows may still be counting when the
    // score has finished.
    if (m_QuestRowsShown > 0) RefreshQuestRows();
    if (m_CountUp.Done()) return;
    GetScene().KeepAwake(deltaTime);
    m_CountUp.Update(deltaTime);
    m_TextScore->m_Text = m_CountUp.Text();
}

bool PopupResult::TakePress() {
    // OnRetry and OnNext share this flag, so whichever is pressed first blocks the other and a
    // double click can't act twice.
    if (pressed) return false;
    pressed = true;
    return true;
}

void PopupResult::OnRetryFirstStep() {
    // Doesn't take the press guard; if it did, the real retry that follows would be refused.
    m_Result.OnRetryFirstStep();
    retryObjs->SetActive(false);
    arlertRetryObjs->SetActive(true);
}

void PopupResult::OnRetry() {
    if (!TakePress()) return;
    m_Result.RetryFromResult(m_PlayScene.PlayingLevel());
    m_PlayScene.OnRetry();
    m_PlayScene.m_HomeType = 1;
}

void PopupResult::OnNext() {
    if (!TakePress()) return;
    m_PlayScene.OnNextLevel();
}

}  // namespace hexpop
