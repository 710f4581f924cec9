// The level flow as far as play needs it: starts a level from its record,
// keeps the list of open popups, closes the pre-play popup and runs the
// start-of-play step (the first bubbles), and records the outcome when the
// result popup is due. The full flow (PlayScene) plugs in through SetFlow:
// its canvas then holds the popups, a mode tutorial may follow the pre-play
// popup, and the flow sets up and shows the result itself. Without it the
// controller plays a bare level (the sim's load, the bot, the benchmarks).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelHooks.h"
#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/MapInfo.h"
#include "platform/Node.h"

namespace hexpop {

class Board;
class CharacterManager;
class IngameBoosters;
class MoveLeftBonus;
class UICanvas;

class LevelController : public Node, public LevelHooks {
public:
    enum class Outcome { Playing, Won, Lost };

    struct Flow {
        UICanvas* canvas = nullptr;
        // Called when the result is due, instead of opening PopupResult.
        std::function<void(bool isWin)> onResult;
        // The tutorial page shown after the pre-play popup of `level`, or -1.
        std::function<int32_t(int32_t level)> tutorialPage;
        // The win or lose sequence started (the flow's banner).
        std::function<void(bool isWin)> onEndSequence;
    };

    // The level whose start shows the shooter's swap tutorial (in the full
    // flow), after its pre-play popup; it waits for the player's swap.
    static constexpr int32_t SWAP_TUTORIAL_LEVEL = 2;

    LevelController(Scene& scene, Board& board, std::string name = "PlayScene");

    // Starts `level` from `map` with the pre-game boosters: the in-game bar
    // opens, the board builds the level and the opening scroll runs.
    void StartLevel(int32_t level, const MapInfo& map, const std::vector<BOOSTER_TYPE>& preboosters);
    // True once the pre-play popup has closed, the start-of-play step has
    // run and the shooter is loaded, while the level is still undecided.
    bool IsPlaying() const;
    Outcome GetOutcome() const { return m_Outcome; }
    // Why the level ended before play could begin (the shooter could not be
    // loaded, e.g. a level without any colour), or empty. Such a level ends
    // at once as lost, without a result popup.
    const std::string& StartProblem() const { return m_StartProblem; }
    const std::vector<std::string>& Popups() const;

    void SetFlow(Flow flow);
    // Play resumes on the same board with `moves` more (a continue).
    void Continue(int32_t moves);

    const MapInfo* CurrentMap() const { return m_CurrentMapInfo ? &*m_CurrentMapInfo : nullptr; }
    int32_t Level() const { return m_Level; }

    void ShowPreplay() override;
    void ShowResult(bool isWin, float delay) override;
    void StartWinSequence() override;
    void StartLoseSequence() override;
    void PlayCharacterAnim(std::string_view anim, bool loop, bool idle) override;
    void AddPetProgress() override;

    void OpenPopup(const std::string& name);
    void ClosePopup(const std::string& name);
    // A result is pending: from the end-of-shot decision until the result
    // popup is due.
    bool ResultPending() const { return m_Resulting; }
    // The level is left: nothing it still had pending runs and its popups
    // close.
    void EndLevel();

    // Seconds the pre-play popup stays before it closes by itself.
    float m_PreplayTime = 0.5f;
    // The in-game bar's boosters, set by the scene's wiring (may be null).
    IngameBoosters* m_Boosters = nullptr;
    // The character and its pet, set by the scene's wiring (may be null).
    CharacterManager* m_Characters = nullptr;
    // The bonus of the moves left after a win (may be null).
    MoveLeftBonus* m_MoveLeftBonus = nullptr;

private:
    void ShowSwapTutorial(bool shown);
    Sequence coClosePreplay();
    Sequence coShowResult(bool isWin, float delay);
    // The board's start-of-play step: pre-game boosters, then the first
    // shooter bubbles.
    Sequence coStartOfPlay();
    void ApplyPrebooster(BOOSTER_TYPE type);
    bool IsOpen(const std::string& name) const;
    void CloseAllPopups();

    Board& m_Board;
    std::optional<MapInfo> m_CurrentMapInfo;
    mutable std::vector<std::string> m_Popups;
    Flow m_Flow;
    bool m_Resulting = false;
    Outcome m_Outcome = Outcome::Playing;
    int32_t m_Level = 0;
    bool m_PlayStarted = false;
    std::string m_StartProblem;
};

}  // namespace hexpop
