// What play asks of the level flow around it: the popups, the characters
// and their pet, the end-of-level sequences. The level controller
// implements it; each call says what happened, the controller decides what
// to show. Defaults do nothing, for a board driven without a flow.
#pragma once

#include <cstdint>
#include <string_view>

namespace hexpop {

class LevelHooks {
public:
    virtual ~LevelHooks() = default;

    // The opening scroll ended (or a rotating level was built): show the
    // pre-play popup.
    virtual void ShowPreplay() {}
    // The level is decided; the result popup comes after `delay` seconds.
    virtual void ShowResult(bool /*isWin*/, float /*delay*/) {}
    // Win: the leftover-moves effect, the win animation sequence and sound.
    virtual void StartWinSequence() {}
    // Loss: the lose animation sequence and the character's lose sound.
    virtual void StartLoseSequence() {}
    // The characters play `anim` (looped or once, then idle).
    virtual void PlayCharacterAnim(std::string_view /*anim*/, bool /*loop*/, bool /*idle*/) {}
    // A shot arrived: the current character's pet gains progress.
    virtual void AddPetProgress() {}
    // Level setup: characters set up for this level.
    virtual void SetupCharacters(int32_t /*characterType*/) {}
    // Level setup hides the in-game tutorial panel.
    virtual void HideIngameTutorial() {}
    // The shooter was refilled by a transformation on the booster-tutorial
    // level: show the in-game booster tutorial.
    virtual void ShowTutorialBoost() {}
};

}  // namespace hexpop
