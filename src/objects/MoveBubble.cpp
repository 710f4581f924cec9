/*
 * Pops a bubble in two steps: EffectBeforeExplode changes the move count and remembers whether it
 * did, then EffectExplode launches the icon only if that was so.
 */
#include "objects/MoveBubble.h"

#include <utility>

#include "objects/BubbleConsumeMoveFly.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {

MoveBubble::MoveBubble(Scene& scene, std::string name, const Change& change)
    : IconBubble(scene, std::move(name), change.icon),
      m_Change(change) {}

void MoveBubble::EffectBeforeExplode() { m_MovesGiven = BubbleConsumeMoveFly::GiveMoves(Position(), m_Change.moves); }

// The icon leaves between the quest item and the pop's sound.
void MoveBubble::EffectExplode() {
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
    // Reads and clears the flag in one go, so a later pop of a reused instance cannot launch an
    // icon left owing.
    if (std::exchange(m_MovesGiven, false))
        BubbleConsumeMoveFly::Launch(Position(), m_Color, m_Change.iconType, m_Change.endType);
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
