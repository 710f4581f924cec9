// The targets panel of the in-game bar and the bookkeeper of a level's
// goal: the target kind and count, the count collected (decides the win)
// and the count shown (rises as tokens arrive), the moves left (decides the
// end) and shown, the score with its bar and stars. Every counter
// saturates at the limits of int32_t.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "objects/TargetsPanel.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/TextAnim.h"

namespace hexpop {

class UIOrder : public Node, public TargetsPanel {
public:
    explicit UIOrder(Scene& scene, std::string name = "UIOrder");

    void Reset() override;
    void Setup(OBJECT_ID id, int32_t target, int32_t moves, int32_t level) override;
    // Score thresholds of stars 1 to 3 (the level's target_scores).
    void SetScores(const std::array<int32_t, 3>& scores) override { m_Scores = scores; }

    bool ReportOrder(OBJECT_ID id) override;
    bool IsOrderCompleted() const override { return m_OrderProgress >= m_OrderTarget; }
    bool WaitingForCollect() const override { return m_OrderProgressText < m_OrderProgress; }
    void ReportOrderText() override;
    void ConsumeOrder() override;
    int32_t MovesLeft() const override { return m_Moves; }
    void ConsumeMoves() override;
    void AddMoves(int32_t add) override;
    void AddMovesNoDisplay(int32_t add) override;
    void AddMovesDisplay(int32_t add) override;
    void AddScore(int32_t score) override;
    Node* OrderImage() const override { return m_OrderImage; }
    Node* MovesCounter() const override { return m_MovesCounter; }

    // Whether a report of kind `id` counts for target `orderId`.
    static bool Counts(OBJECT_ID orderId, OBJECT_ID id);

    // The score bar and its star marks.
    void Update(float deltaTime) override;

    OBJECT_ID m_OrderId = OBJECT_ID::NONE;
    int32_t m_OrderTarget = 0;
    int32_t m_OrderProgress = 0;
    int32_t m_OrderProgressText = 0;
    int32_t m_Moves = 0;
    int32_t m_MovesDisplay = 0;
    int32_t m_Score = 0;
    std::array<int32_t, 3> m_Scores{1, 2, 3};
    int32_t m_Star = 0;
    float targetFill = 0;
    float upSpeed = 2;
    // Shown state, read by the renderer.
    float m_BarWidth = 0;                // score bar width, fill × 310
    std::array<bool, 3> m_StarShown{};   // star marks shown
    std::array<float, 3> m_StarScale{};  // their current scale
    int32_t m_OrderPicture = 0;          // 0 dino, 1 rotating dino, 2 colour dino, 3 ruby
    std::string m_OrderText;             // "shown/target"
    std::string m_MovesText;
    std::string m_ScoreText;
    std::string m_LevelText;  // "Lvl." + level
    int32_t m_ScorePops = 0;  // pop animations started (score text)
    int32_t m_OrderPops = 0;  // pop animations started (picture and count)
    // The score text and the target count (with its picture) as scene
    // nodes: the renderer draws them at these nodes' scale, which their
    // pops animate.
    Node m_ScoreLabel;
    Node m_OrderLabel;
    // The target picture on screen: where tokens fly to.
    Node* m_OrderImage = nullptr;
    // The moves counter on screen: where move icons and energy dots fly to.
    Node* m_MovesCounter = nullptr;

private:
    void RefreshMovesText();
    void RefreshOrderText();
    // Pops of the score text and of the target picture with its count
    // (TextAnim: a pop asked for while one runs is ignored).
    void PopScore();
    void PopOrder();

    std::array<TweenHandle, 3> m_StarTweens{};
    TextAnim m_ScorePop;
    TextAnim m_OrderPop;
};

}  // namespace hexpop
