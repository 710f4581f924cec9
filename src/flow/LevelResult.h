// The numbers of the result popup and what a result stores in the profile.
//
// Win: the stars shown are the targets panel's stars, at least 1; the best
// star count of the level is raised to them; a level won while its crown
// is undecided earns the crown (stored 1, the crown mark shown); the stars
// gained over the best so far are the easy quest's gain; winning the
// highest unlocked level unlocks the next. Loss: "Out of Bubble", the
// continue control usable unless the level was force-lost, and the
// two-step retry (OnRetryFirstStep swaps the retry controls for their
// warning). A retry from the result popup costs the crown of a level whose
// crown is still undecided.
//
// The quest strip is a seam: ResultQuests, when given, says what each
// quest slot collected in the level and takes the gains.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace hexpop {

class PlayerInfo;

class ResultQuests {
public:
    virtual ~ResultQuests() = default;
    // Amount collected in the level by quest slot 0 (easy), 1, 2.
    virtual std::array<int32_t, 3> CollectedThisLevel() const = 0;
    virtual void AddQuestProgress(const std::array<int32_t, 3>& gains) = 0;
};

struct ResultNumbers {
    bool win = false;
    std::string levelText;
    // Stars shown (win: 1 to 3).
    int32_t stars = 0;
    // The score the count-up runs to.
    int32_t score = 0;
    int32_t previousBest = 0;
    // Won before any retry from the result popup: the crown mark shows.
    bool firstAttempts = false;
    std::array<int32_t, 3> questGains{};
    int32_t questShow = 0;
    // Loss: the continue control can be used.
    bool continueInteractable = false;
    // Loss: the retry controls (false: their warning, the second step).
    bool retryShown = false;
    bool unlockedNext = false;
};

class LevelResult {
public:
    static constexpr float QUEST_ITEM_WIDTH = 150;
    static constexpr float STAR_WAIT = 0.3f;
    static constexpr float STAR_SOUND_GAP = 0.35f;

    explicit LevelResult(PlayerInfo& profile) : m_Profile(profile) {}

    const ResultNumbers& Win(int32_t level, int32_t barStars, int32_t score, ResultQuests* quests = nullptr);
    const ResultNumbers& Lose(int32_t level, int32_t score, bool forceLost);
    void OnRetryFirstStep() { m_Numbers.retryShown = false; }
    // The result popup's retry of `level`.
    void RetryFromResult(int32_t level);
    const ResultNumbers& Numbers() const { return m_Numbers; }

    // The stars animation: "<s>star" once, then "<s>star2" looping, s held
    // to 1 .. 3.
    static std::string StarClip(int32_t stars);
    static std::string StarLoopClip(int32_t stars);
    // Seconds after the popup's ShowWin at which star sound `n` (1 .. 3)
    // plays, for s stars; negative when it does not play.
    static float StarSoundAt(int32_t stars, int32_t n);

private:
    void StoreStarsAndCrown(int32_t level);
    void QuestGains(ResultQuests* quests);

    PlayerInfo& m_Profile;
    ResultNumbers m_Numbers;
};

// The result popup's score count-up: 1.5 s from the start score to the
// target, the text the integer part of the way.
class ScoreCountUp {
public:
    static constexpr float SECONDS = 1.5f;

    void Start(int32_t from, int32_t target);
    void Update(float deltaTime);
    bool Done() const { return m_T >= 1; }
    const std::string& Text() const { return m_Text; }

private:
    int32_t m_From = 0;
    int32_t m_Target = 0;
    float m_T = 1;
    std::string m_Text = "0";
};

}  // namespace hexpop
