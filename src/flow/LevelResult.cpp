/*
 * Works out what a finished level shows and writes its lasting effects to the profile. Win and
 * Lose each rebuild the one m_Numbers record from scratch and return a reference to it, so a later
 * call changes what an earlier caller still holds. ScoreCountUp is separate: it only turns elapsed
 * time into the score text.
 */
#include "flow/LevelResult.h"

#include <algorithm>
#include <cmath>

#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

constexpr int32_t kMaxStars = 3;
constexpr int32_t kCrownUndecided = 0;
constexpr int32_t kCrown = 1;
constexpr int32_t kNoCrown = -1;

}  // namespace

const ResultNumbers& LevelResult::Win(int32_t level, int32_t barStars, int32_t score, ResultQuests* quests) {
    m_Numbers = ResultNumbers{};
    m_Numbers.win = true;
    m_Numbers.levelText = "Level " + std::to_string(level);
    m_Numbers.stars = std::clamp(barStars, 1, kMaxStars);
    m_Numbers.score = score;
    StoreStarsAndCrown(level);
    QuestGains(quests);
    // Replaying an older level must not move the progress on, so only a win on the current level
    // counts it up.
    if (level == m_Profile.m_CurrentLevel) {
        ++m_Profile.m_CurrentLevel;
        m_Profile.Save();
        m_Numbers.unlockedNext = true;
    }
    return m_Numbers;
}

void LevelResult::StoreStarsAndCrown(int32_t level) {
    // The old best is read before the new one is stored, because QuestGains needs the difference:
    // 3 stars over a best of 1 give a gain of 2.
    m_Numbers.previousBest = m_Profile.GetStarLevel(level);
    if (m_Numbers.previousBest < m_Numbers.stars) m_Profile.SetStarLevel(level, m_Numbers.stars);
    if (m_Profile.GetCrownLevel(level) == kCrownUndecided) {
        m_Numbers.firstAttempts = true;
        m_Profile.SetCrownLevel(level, kCrown);
    }
}

void LevelResult::QuestGains(ResultQuests* quests) {
    if (quests) m_Numbers.questGains = quests->CollectedThisLevel();
    const int32_t starGain = m_Numbers.stars - m_Numbers.previousBest;
    // A star gain replaces what the quests reported for slot 0; without one their own amount
    // stays.
    if (starGain > 0) m_Numbers.questGains[0] = starGain;
    m_Numbers.questShow = static_cast<int32_t>(
        std::count_if(m_Numbers.questGains.begin(), m_Numbers.questGains.end(), [](int32_t g) { return g > 0; }));
    if (quests) quests->AddQuestProgress(m_Numbers.questGains);
}

const ResultNumbers& LevelResult::Lose(int32_t level, int32_t score, bool forceLost) {
    m_Numbers = ResultNumbers{};
    m_Numbers.levelText = "Out of Bubble";
    m_Numbers.score = score;
    m_Numbers.previousBest = m_Profile.GetStarLevel(level);
    m_Numbers.continueInteractable = !forceLost;
    m_Numbers.retryShown = true;
    return m_Numbers;
}

void LevelResult::RetryFromResult(int32_t level) {
    if (m_Profile.GetCrownLevel(level) == kCrownUndecided) m_Profile.SetCrownLevel(level, kNoCrown);
}

std::string LevelResult::StarClip(int32_t stars) { return std::to_string(std::clamp(stars, 1, kMaxStars)) + "star"; }

std::string LevelResult::StarLoopClip(int32_t stars) { return StarClip(stars) + "2"; }

float LevelResult::StarSoundAt(int32_t stars, int32_t n) {
    if (n < 1 || n > kMaxStars || stars < n) return -1;
    // The third star sounds at 0.3 + 0.35 × 2 = 1.0 s.
    return STAR_WAIT + STAR_SOUND_GAP * static_cast<float>(n - 1);
}

void ScoreCountUp::Start(int32_t from, int32_t target) {
    m_From = from;
    m_Target = target;
    m_T = 0;
    m_Text = std::to_string(from);
}

void ScoreCountUp::Update(float deltaTime) {
    if (Done()) return;
    m_T = std::min(1.0f, m_T + deltaTime / SECONDS);
    const double value = m_From + (static_cast<double>(m_Target) - m_From) * m_T;
    // Done() is asked again after the step, so the last frame shows the exact target and not a
    // truncated value.
    m_Text = std::to_string(Done() ? m_Target : static_cast<int64_t>(std::trunc(value)));
}

}  // namespace hexpop
