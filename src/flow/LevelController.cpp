/*
 * Takes a level from its start to its result. StartLevel hands the map to the board, ShowPreplay
 * runs the timed popup, any tutorial and the first bubble, and the end sequences and ShowResult
 * settle the outcome. IsPlaying reads the state these steps leave in m_Outcome and m_PlayStarted.
 * Popups go through the canvas when the flow has one, otherwise through a plain list of names, so
 * SetFlow belongs before the first popup is opened.
 */
#include "flow/LevelController.h"

#include <algorithm>
#include <utility>

#include "board/Board.h"
#include "flow/CharacterManager.h"
#include "flow/IngameBoosters.h"
#include "flow/MoveLeftBonus.h"
#include "flow/PreboostStart.h"
#include "level/LevelLayout.h"
#include "objects/TargetsPanel.h"
#include "online/Analytics.h"
#include "platform/GameEvents.h"
#include "platform/SoundPlayer.h"
#include "shooting/Gun.h"
#include "ui/UICanvas.h"
#include "ui/UIPopup.h"

namespace hexpop {
namespace {

constexpr const char* kPopupIngame = "PopupIngame";
constexpr const char* kPopupPreplay = "PopupPreplay";
constexpr const char* kPopupResult = "PopupResult";
constexpr const char* kPopupTutorial = "PopupTutorial";
// The pre-play popup of the full flow stays this long.
constexpr float kFlowPreplayTime = 2.0f;

// With Triple Swap or the Wizard the first bubbles come this much later,
// with the booster sound.
constexpr double kTripleSwapLoadDelay = CharacterManager::LATE_LOAD_SECONDS;
// Result waits while collected targets are still flying to the panel.
constexpr double kCollectWait = 1.0;
constexpr double kCollectWaitRuby = 1.3;
constexpr double kTokenQueueExtra = 1.0;
constexpr double kLoseWait = 1.5;

bool Has(const std::vector<BOOSTER_TYPE>& list, BOOSTER_TYPE type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

LevelController::LevelController(Scene& scene, Board& board, std::string name)
    : Node(scene, std::move(name)),
      m_Board(board) {}

void LevelController::StartLevel(int32_t level, const MapInfo& map, const std::vector<BOOSTER_TYPE>& preboosters) {
    // Whatever the previous level still had pending (its result popup, the
    // pre-play close) ends here.
    StopAllSequences();
    CloseAllPopups();
    // A replay can pass in the map already stored here, which then needs no copy.
    if (&map != CurrentMap()) m_CurrentMapInfo = map;
    m_Level = level;
    m_Outcome = Outcome::Playing;
    m_PlayStarted = false;
    m_Resulting = false;
    m_StartProblem.clear();
    // The board points at the controller's own copy, so the caller's map need not outlive this
    // call. The pointer has to be set before OnPlay.
    m_Board.m_CurrentMapInfo = &*m_CurrentMapInfo;
    m_Board.m_PlayingLevel = level;
    OpenPopup(kPopupIngame);
    m_Board.OnPlay(0, preboosters);
    if (m_Boosters) m_Boosters->StartLevel(level, m_Board.gameMode);
    if (m_MoveLeftBonus) m_MoveLeftBonus->Stop();
    MoveLeftBonus::Reserve(map.steps_num);
    ShowSwapTutorial(false);
}

// The shooter's swap hint: until it is hidden only a swap gesture counts.
void LevelController::ShowSwapTutorial(bool shown) {
    if (m_Board.gun && m_Board.gun->tutorialSwap) m_Board.gun->tutorialSwap->SetActive(shown);
}

// False between shots as well, while no bubble is loaded, and during the late load of
// coStartOfPlay.
bool LevelController::IsPlaying() const {
    return m_PlayStarted && m_Outcome == Outcome::Playing && !IsOpen(kPopupPreplay) && m_Board.gun &&
           m_Board.gun->playerBubble;
}

void LevelController::ShowPreplay() {
    OpenPopup(kPopupPreplay);
    StartSequence(coClosePreplay());
}

// The popup closes by itself; a mode tutorial waits for the player.
Sequence LevelController::coClosePreplay() {
    co_await WaitForSeconds(m_PreplayTime);
    ClosePopup(kPopupPreplay);
    const int32_t page = m_Flow.tutorialPage ? m_Flow.tutorialPage(m_Level) : -1;
    // Page 0 is a real tutorial; a negative number means none.
    if (page >= 0) {
        OpenPopup(kPopupTutorial);
        co_await WaitUntil([this] { return !IsOpen(kPopupTutorial); });
    }
    if (m_Flow.canvas && m_Level == SWAP_TUTORIAL_LEVEL) ShowSwapTutorial(true);
    co_await coStartOfPlay();
}

Sequence LevelController::coStartOfPlay() {
    const std::vector<BOOSTER_TYPE>& preboosters = m_Board.perLevel.m_Preboosters;
    // Preboosters and the opening ability come before GenerateNewPlayerBall, so the first bubble
    // is made with them in place.
    for (BOOSTER_TYPE type : preboosters) ApplyPrebooster(type);
    if (m_Characters) m_Characters->OpeningAbility();
    // Triple Swap itself needs nothing here: the queue keeps three slots
    // for the whole level because the board's pre-game boosters hold it.
    if (Has(preboosters, BOOSTER_TYPE::PREBOOST1) || (m_Characters && m_Characters->LoadsLate())) {
        // The delay passes once, even when both the prebooster and the character ask for it.
        co_await WaitForSeconds(kTripleSwapLoadDelay);
        SoundPlayer::Play(SoundName::Booster);
    }
    m_Board.GenerateNewPlayerBall();
    if (m_Boosters) m_Boosters->ShowIntroduction();
    // Set after the first bubble is asked for, so the delay above does not count as play.
    m_PlayStarted = true;
    // Without a loaded bubble the level would wait for a shot forever.
    if (m_Board.gun && !m_Board.gun->playerBubble) {
        // No colours to spawn is reported as its own problem; any other empty shooter gets the
        // general text. The outcome turns Lost directly, without the lose sequence or ShowResult.
        m_StartProblem = m_Board.perLevel.spawnColors.empty() ? NO_COLOUR_PROBLEM : "the shooter could not be loaded";
        m_Outcome = Outcome::Lost;
    }
}

void LevelController::ApplyPrebooster(BOOSTER_TYPE type) { PreboostStart::Apply(m_Board, type); }

void LevelController::SetFlow(Flow flow) {
    m_Flow = std::move(flow);
    // Without a canvas m_PreplayTime keeps the value it had.
    if (m_Flow.canvas) m_PreplayTime = kFlowPreplayTime;
}

// m_PlayStarted is still true from the first start, so IsPlaying can hold again as soon as a
// bubble is loaded.
void LevelController::Continue(int32_t moves) {
    m_Outcome = Outcome::Playing;
    m_Resulting = false;
    m_Board.OnContinue(moves);
}

void LevelController::EndLevel() {
    // Sequences stop before the popups close: coClosePreplay waits for the tutorial to close and
    // would otherwise go on to start play.
    StopAllSequences();
    m_Resulting = false;
    m_PlayStarted = false;
    CloseAllPopups();
}

void LevelController::ShowResult(bool isWin, float delay) {
    // The outcome is set before the waits, so IsPlaying is false while the result is pending;
    // m_Resulting stays true until coShowResult has finished them.
    m_Outcome = isWin ? Outcome::Won : Outcome::Lost;
    m_Resulting = true;
    StartSequence(coShowResult(isWin, delay));
}

Sequence LevelController::coShowResult(bool isWin, float delay) {
    co_await WaitForSeconds(delay);
    const TargetsPanel* order = m_Board.uiOrder;
    // With a delay of 0.5 and 0.4 s of collecting left, RUBY waits 0.5 + 1.3 + 0.4 + 1.0 = 3.2 s
    // and other modes 1.0 s more, 4.2 s. With nothing in flight a loss waits 0.5 + 1.5 = 2.0 s and
    // a win just the 0.5 s.
    if (order && order->WaitingForCollect()) {
        if (m_Board.gameMode == GAME_MODE::RUBY) {
            co_await WaitForSeconds(kCollectWaitRuby);
        } else {
            co_await WaitForSeconds(kCollectWait);
            co_await WaitForSeconds(kCollectWaitRuby);
        }
        // The remaining time is read after the waits above, so it is the value at this moment that
        // counts.
        co_await WaitForSeconds(m_Board.perLevel.timeCollectRemaining + kTokenQueueExtra);
    } else if (!isWin) {
        co_await WaitForSeconds(kLoseWait);
    }
    Analytics::LogEvent(isWin ? "level_completed" : "level_failed");
    m_Resulting = false;
    // An installed onResult takes the place of the result popup, which is then not opened here.
    if (m_Flow.onResult) m_Flow.onResult(isWin);
    else OpenPopup(kPopupResult);
}

void LevelController::StartWinSequence() {
    m_Outcome = Outcome::Won;
    if (m_MoveLeftBonus) m_MoveLeftBonus->Start();
    SoundPlayer::Play(SoundName::Win);
    if (m_Flow.onEndSequence) m_Flow.onEndSequence(true);
}

void LevelController::StartLoseSequence() {
    m_Outcome = Outcome::Lost;
    SoundPlayer::Play(SoundName::LoseDorothy);
    if (m_Flow.onEndSequence) m_Flow.onEndSequence(false);
}

const std::vector<std::string>& LevelController::Popups() const {
    if (m_Flow.canvas) {
        // With a canvas the list is only a snapshot, rebuilt on each call, so a reference kept
        // from an earlier call changes with it.
        m_Popups.clear();
        for (const UIPopup* popup : m_Flow.canvas->OpenPopups()) m_Popups.push_back(EnumName(popup->m_PopUpName));
    }
    return m_Popups;
}

void LevelController::PlayCharacterAnim(std::string_view anim, bool loop, bool idle) {
    if (m_Characters) m_Characters->PlayAnim(std::string(anim), loop, idle);
}

void LevelController::AddPetProgress() {
    if (m_Characters) m_Characters->m_PetMana.AddProgress();
}

void LevelController::OpenPopup(const std::string& name) {
    if (m_Flow.canvas) {
        // A name that matches no PopupName is ignored.
        if (const auto popup = ParseEnum<PopupName>(name)) m_Flow.canvas->ShowPopup(*popup);
        return;
    }
    // A name is in the list at most once, and opening it again sends no second event.
    if (IsOpen(name)) return;
    m_Popups.push_back(name);
    if (GameEvents* events = GameEvents::Current()) events->OnPopup(name, true);
}

void LevelController::ClosePopup(const std::string& name) {
    if (m_Flow.canvas) {
        if (const auto popup = ParseEnum<PopupName>(name)) m_Flow.canvas->HidePopup(*popup);
        return;
    }
    const auto it = std::find(m_Popups.begin(), m_Popups.end(), name);
    if (it == m_Popups.end()) return;
    // The name is moved out first because the event still needs it after the entry is erased.
    const std::string closed = std::move(*it);
    m_Popups.erase(it);
    if (GameEvents* events = GameEvents::Current()) events->OnPopup(closed, false);
}

bool LevelController::IsOpen(const std::string& name) const {
    if (m_Flow.canvas) {
        const auto popup = ParseEnum<PopupName>(name);
        return popup && m_Flow.canvas->IsOpen(*popup);
    }
    return std::find(m_Popups.begin(), m_Popups.end(), name) != m_Popups.end();
}

void LevelController::CloseAllPopups() {
    // Popups close from the top down. The loop needs HidePopup to take the top one off at once, or
    // TopPopup would return it again.
    if (m_Flow.canvas) {
        while (UIPopup* top = m_Flow.canvas->TopPopup()) m_Flow.canvas->HidePopup(top->m_PopUpName);
        return;
    }
    while (!m_Popups.empty()) {
        // A copy, not a reference: ClosePopup empties and erases the entry while it still uses the
        // name.
        const std::string name = m_Popups.back();
        ClosePopup(name);
    }
}

}  // namespace hexpop
