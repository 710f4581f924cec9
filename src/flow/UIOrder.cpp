/*
 * Keeps the counts that decide a level apart from the numbers on screen, which may lag while
 * tokens and move icons fly. Reset clears score, bar and stars, while Setup sets target and moves,
 * so a new level needs both. AddScore only sets the fill to reach; Update moves the bar there
 * frame by frame and starts the star marks as it passes them.
 */
#include "flow/UIOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Saturating.h"
#include "level/MapIds.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

constexpr float kBarWidth = 310.0f;
// Bar positions of the three star marks.
constexpr float kFillStar1 = 0.47f;
// AddScore's steps of 0.28 and 0.25 join these marks: 0.47 + 0.28 = 0.75, and 0.75 + 0.25 = 1.
constexpr float kFillStar2 = 0.75f;
// Lies below 1 so the third star appears while the eased fill is still creeping towards the end.
constexpr float kFillStar3 = 0.99f;
constexpr float kStarGrowTime = 0.3f;
constexpr float kSettledFill = 0.001f;

// A kind without a picture of its own keeps the one already shown.
int32_t OrderPicture(OBJECT_ID id, int32_t previous) {
    switch (id) {
        case OBJECT_ID::DINO: return 0;
        case OBJECT_ID::DINO_ROTATE: return 1;
        case OBJECT_ID::DINO_COLOR: return 2;
        case OBJECT_ID::RUBY: return 3;
        default: return previous;
    }
}

}  // namespace

UIOrder::UIOrder(Scene& scene, std::string name)
    : Node(scene, std::move(name)),
      m_ScoreLabel(scene, "ScoreText"),
      m_OrderLabel(scene, "OrderText"),
      m_ScorePop(scene, "ScoreTextAnim"),
      m_OrderPop(scene, "OrderTextAnim") {
    // The casts give the list one element type, which deduction needs when Node and TextAnim
    // pointers are mixed.
    for (Node* child : {&m_ScoreLabel, &m_OrderLabel, static_cast<Node*>(&m_ScorePop), static_cast<Node*>(&m_OrderPop)})
        child->SetParent(this);
    m_ScorePop.textScore = &m_ScoreLabel;
    m_OrderPop.textScore = &m_OrderLabel;
}

void UIOrder::Reset() {
    m_BarWidth = 0;
    for (std::size_t i = 0; i < m_StarTweens.size(); ++i) {
        // Killed before the scale is cleared, or a running tween would write it again after the
        // reset.
        GetScene().Tweens().Kill(m_StarTweens[i]);
        m_StarTweens[i] = {};
        m_StarShown[i] = false;
        m_StarScale[i] = 0;
    }
    m_Score = 0;
    m_ScoreText = "0";
    m_Star = 0;
    targetFill = 0;
}

void UIOrder::Setup(OBJECT_ID id, int32_t target, int32_t moves, int32_t level) {
    m_OrderId = id;
    m_OrderTarget = target;
    m_OrderProgress = 0;
    m_OrderProgressText = 0;
    RefreshOrderText();
    m_Moves = moves;
    m_MovesDisplay = moves;
    RefreshMovesText();
    m_OrderPicture = OrderPicture(id, m_OrderPicture);
    m_LevelText = "Lvl." + std::to_string(level);
}

bool UIOrder::Counts(OBJECT_ID orderId, OBJECT_ID id) { return CountsForTarget(orderId, id); }

// Progress stops at the target: with a target of 3, a fourth report returns false. Each true must
// be followed by one ReportOrderText, or WaitingForCollect stays true.
bool UIOrder::ReportOrder(OBJECT_ID id) {
    if (!Counts(m_OrderId, id) || m_OrderProgress >= m_OrderTarget) return false;
    ++m_OrderProgress;
    return true;
}

void UIOrder::ReportOrderText() {
    ++m_OrderProgressText;
    RefreshOrderText();
    PopOrder();
}

// Both counts fall together, which keeps the gap for tokens in flight: 5 collected and 3 shown
// become 4 and 2.
void UIOrder::ConsumeOrder() {
    if (m_OrderProgress <= 0) return;
    --m_OrderProgress;
    --m_OrderProgressText;
    RefreshOrderText();
}

void UIOrder::ConsumeMoves() { AddMoves(-1); }

void UIOrder::AddMoves(int32_t add) {
    m_Moves = SaturatingAdd(m_Moves, add);
    AddMovesDisplay(add);
}

// AddMovesDisplay must follow with the same amount for the shown number to catch up.
void UIOrder::AddMovesNoDisplay(int32_t add) { m_Moves = SaturatingAdd(m_Moves, add); }

void UIOrder::AddMovesDisplay(int32_t add) {
    m_MovesDisplay = SaturatingAdd(m_MovesDisplay, add);
    RefreshMovesText();
}

// With thresholds 1000, 2000 and 3000, a score of 500 gives a fill of 0.235, 1500 gives 0.61 and
// 2500 gives 0.875. A score equal to a threshold counts as having reached it.
void UIOrder::AddScore(int32_t score) {
    m_Score = SaturatingAdd(m_Score, score);
    m_ScoreText = std::to_string(m_Score);
    const float value = static_cast<float>(m_Score);
    const float s1 = static_cast<float>(m_Scores[0]);
    const float s2 = static_cast<float>(m_Scores[1]);
    const float s3 = static_cast<float>(m_Scores[2]);
    // Each branch is reached only when its divisor is positive, except the
    // first with a threshold of 0 or less, which only a negative score meets.
    if (m_Score < m_Scores[0]) {
        targetFill = s1 > 0 ? std::max(0.0f, value / s1 * kFillStar1) : 0.0f;
    } else if (m_Score < m_Scores[1]) {
        targetFill = kFillStar1 + (value - s1) / (s2 - s1) * 0.28f;
        m_Star = 1;
    } else if (m_Score < m_Scores[2]) {
        targetFill = std::min(1.0f, kFillStar2 + (value - s2) / (s3 - s2) * 0.25f);
        m_Star = 2;
    } else {
        targetFill = 1;
        m_Star = 3;
    }
    PopScore();
}

void UIOrder::Update(float deltaTime) {
    float f = m_BarWidth / kBarWidth;
    // Each frame covers a share of the remaining distance: at upSpeed 2, a frame of 0.1 s covers a
    // fifth. The clamp keeps frames longer than 0.5 s from overshooting.
    f = std::min(1.0f, f + (targetFill - f) * std::clamp(deltaTime * upSpeed, 0.0f, 1.0f));
    m_BarWidth = f * kBarWidth;
    // The fill nears its goal without end: it moves for the eye until a
    // thousandth of the bar is left.
    if (std::abs(std::min(targetFill, 1.0f) - f) > kSettledFill) GetScene().KeepAwake(deltaTime);

    int star = -1;
    if (f >= kFillStar3) star = 2;
    else if (f > kFillStar2) star = 1;
    else if (f > kFillStar1) star = 0;
    // A mark starts growing once and then stays shown until Reset.
    if (star < 0 || m_StarShown[star]) return;
    m_StarShown[star] = true;
    m_StarScale[star] = 0;
    m_StarTweens[star] = GetScene().Tweens().Value(*this, 0, 1, kStarGrowTime, Ease::OutQuad,
                                                   [this, star](float s) { m_StarScale[star] = s; });
}

// The count itself may go below zero; only the text stops at 0.
void UIOrder::RefreshMovesText() { m_MovesText = m_MovesDisplay < 0 ? "0" : std::to_string(m_MovesDisplay); }

void UIOrder::RefreshOrderText() {
    m_OrderText = std::to_string(m_OrderProgressText) + "/" + std::to_string(m_OrderTarget);
}

void UIOrder::PopScore() {
    if (m_ScorePop.TextBubbleAnim()) ++m_ScorePops;
}

void UIOrder::PopOrder() {
    if (m_OrderPop.TextBubbleAnim()) ++m_OrderPops;
}

}  // namespace hexpop
