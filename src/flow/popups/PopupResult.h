// The result popup of a level. Won (Setup(true)): "Level N", the stars
// (at least 1) shown one by one with their sounds, the score counting up
// from 0 over 1.5 s, the crown of a first-attempt win, the quest strip (a
// row per quest slot that collected something in the level, its progress
// counting up from before the level: QuestItemResult), and the Next and
// Retry controls; the best
// stars, the crown and the level reached are stored. Lost (Setup(false)):
// "Out of Bubble", the lose face, the continue by video (OnContinue, not
// interactable after a forced loss) and by coins (OnBuyContinue), and the
// two-step retry: OnRetryFirstStep shows the warning with the real retry
// (OnRetry). Each control acts once per showing.
#pragma once

#include <array>
#include <cstdint>

#include "core/Sequence.h"
#include "flow/LevelResult.h"
#include "ui/UIPopup.h"

namespace hexpop {

class Journey;
class PlayScene;
class QuestItemResult;

class PopupResult : public UIPopup {
public:
    PopupResult(Scene& scene, PlayScene& playScene);

    void Setup(bool isWin, bool forceLost);
    // After a won Setup: the journey counts the level for the quests, and
    // the strip shows the slots that gained.
    void ShowQuests(Journey& journey);
    int32_t QuestRowsShown() const { return m_QuestRowsShown; }
    void OnShow() override;
    void Update(float deltaTime) override;

    void ShowWin();
    void OnRetryFirstStep();
    void OnRetry();
    void OnNext();
    // The press guard: true the first time in a showing.
    bool TakePress();

    const ResultNumbers& Numbers() const { return m_Result.Numbers(); }
    bool IsWin() const { return Numbers().win; }
    int32_t Stars() const { return Numbers().stars; }
    int32_t Score() const { return Numbers().score; }
    bool Crown() const { return Numbers().firstAttempts; }
    int32_t StarsShown() const { return m_StarsShown; }
    // The stars sequence or the count-up still runs.
    bool IsCounting() const;

    UIControl* m_Win = nullptr;
    UIControl* m_Lose = nullptr;
    UIControl* m_TextLevel = nullptr;
    UIControl* m_TextScore = nullptr;
    UIControl* m_FirstApptempts = nullptr;
    UIControl* m_CollectObj = nullptr;
    UIControl* buttonContinue = nullptr;
    UIControl* retryObjs = nullptr;
    UIControl* arlertRetryObjs = nullptr;
    std::array<UIControl*, 3> m_Stars{};

private:
    struct QuestStripRow {
        QuestItemResult* model = nullptr;
        UIControl* box = nullptr;
        UIControl* icon = nullptr;
        UIControl* name = nullptr;
        UIControl* fill = nullptr;
        UIControl* progress = nullptr;
        UIControl* tick = nullptr;
    };

    void BuildWin(UIControl& panel);
    void BuildQuestRow(std::size_t index);
    void RefreshQuestRows();
    void BuildLose(UIControl& panel);
    Sequence coStars();

    PlayScene& m_PlayScene;
    LevelResult m_Result;
    ScoreCountUp m_CountUp;
    int32_t m_StarsShown = 0;
    bool pressed = false;
    std::array<QuestStripRow, 3> m_QuestRows{};
    int32_t m_QuestRowsShown = 0;
};

}  // namespace hexpop
