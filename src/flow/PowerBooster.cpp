#include "flow/PowerBooster.h"

#include "core/Saturating.h"
#include "progress/QuestProgress.h"

namespace hexpop {
namespace {

constexpr Rgba kYellow{1, 0.92f, 0.016f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

}  // namespace

void PowerBooster::AddProgress(float fraction) {
    m_Progress += fraction;
    comboCount = SaturatingAdd(comboCount, 1);
    if (m_Progress >= 1) {
        if (!m_IsPowered) {
            m_ComboText = "BOMB POWER!!!";
            m_ComboColor = kYellow;
            QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
        }
        m_Progress = 1;
        m_IsPowered = true;
    } else if (comboCount >= 2) {
        m_ComboText = "ComboX" + std::to_string(comboCount);
        m_ComboColor = kWhite;
    }
}

void PowerBooster::DestroyProgress() {
    if (!m_IsPowered) ResetProgress();
}

void PowerBooster::ResetProgress() {
    m_Progress = 0;
    comboCount = 0;
}

}  // namespace hexpop
