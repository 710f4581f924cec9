// The in-game boosters: the four buttons of the in-game bar (Fire Bubble,
// Lightning Bubble, and the power buttons Nuclear and Bomb), what a tap on
// each does, and the loading, unloading and switching of their special
// shots in the shooter (EquipBooster), with the colour of the ordinary
// bubble a booster shot replaced (savedColor) and the give-back of a booster
// that is unloaded. It also puts the special shots the game gives
// (EquipPreboost, RandomIngameBooster) into the shooter, and keeps the
// introduction panel of a booster at its introduction level.
//
// The stock lives in the profile and goes through the game manager
// (ConsumeBooster, AddBooster). With m_FreePlay (a bare level that must not
// change the profile) every unlocked button acts as at its introduction
// level. A tap that needs the buy popup calls onBuyRequest; the level flow
// shows PopupBuyBoost for it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "flow/BoosterAccess.h"
#include "flow/PowerBooster.h"
#include "flow/UIButtonBooster.h"
#include "platform/Node.h"

namespace hexpop {

class GameManager;
class Gun;
class PlayerBubble;

class IngameBoosters : public Node {
public:
    static constexpr float SHRINK_SECONDS = 0.2f;
    static constexpr float GIVE_DELAY = 0.8f;
    // The level whose pet reward is always the Bomb.
    static constexpr int32_t BOMB_REWARD_LEVEL = 16;
    // The shots RandomIngameBooster picks from.
    static constexpr std::array<OBJECT_ID, 3> REWARD_SHOTS{OBJECT_ID::LIGHTING, OBJECT_ID::METEOR,
                                                           OBJECT_ID::BOMB_FIVE};

    enum class Tap { Nothing, Equip, BuyPopup, Busy };

    IngameBoosters(Scene& scene, Gun& gun, GameManager& manager, PowerBooster& nuclear, PowerBooster& bomb);

    // The special shot of an in-game booster (NONE for any other value),
    // and the booster of a loaded special shot (any other kind: BOOST1).
    static OBJECT_ID ShotKind(BOOSTER_TYPE type);
    static BOOSTER_TYPE BoosterOfShot(OBJECT_ID kind);

    // The in-game bar is shown for `level`: the power buttons start
    // uncharged, nothing is being equipped, the introduction panel hides.
    void StartLevel(int32_t level, GAME_MODE mode);
    // Start of play: the introduction panel for a button whose
    // introduction level is being played (Bomb, then Fire, then Lightning;
    // a later one wins).
    void ShowIntroduction();

    // A tap on the button of `type` (BOOST1..BOOST4): locked does nothing;
    // at the introduction level the shot loads and unloads for free; above
    // it the stock pays, a charged power button pays nothing, and an empty
    // stock asks for the buy popup unless the tap unloads this booster's
    // own shot. A tap while a load is still under way is Busy and ignored.
    Tap OnClick(BOOSTER_TYPE type);
    // Loads the shot of `type` in place of a loaded ordinary bubble, or
    // unloads a loaded booster shot (switching to `type` when it is another
    // booster's). `free`: the load takes nothing. An unloaded shot goes back
    // where its load took it from: the stock, or the charge of a powered
    // button; a free or given shot gives nothing back. Timed.
    void EquipBooster(BOOSTER_TYPE type, bool fromPower, bool free);
    // After 0.8 s a shot of kind `id` replaces the loaded bubble (or the
    // next one when none is loaded); sound Booster in every case. Free.
    void EquipPreboost(OBJECT_ID id);
    // EquipPreboost with LIGHTING, METEOR or BOMB_FIVE at equal chance
    // (only BOMB_FIVE in DINO_ROTATE mode and at level 16).
    void RandomIngameBooster();
    bool IsEquipping() const { return m_Equipping; }
    // The booster whose special shot is loaded in the shooter, or NONE
    // (an ordinary bubble, or nothing loaded).
    BOOSTER_TYPE LoadedBooster() const;

    BoosterAccess Access(BOOSTER_TYPE type) const;
    // The introduction level of the button of `type` (0 for no button).
    int32_t LevelToUnlock(BOOSTER_TYPE type) const;
    BoosterMarks Marks(BOOSTER_TYPE type) const;
    // Once a frame: the power buttons' drawn charge and labels.
    void Update(float deltaTime) override;

    UIButtonBooster m_Booster1{BOOSTER_TYPE::BOOST1, DefaultLevelToUnlock(BOOSTER_TYPE::BOOST1)};
    UIButtonBooster m_Booster2{BOOSTER_TYPE::BOOST2, DefaultLevelToUnlock(BOOSTER_TYPE::BOOST2)};
    PowerBooster& m_PowerBooster1;
    PowerBooster& m_PowerBooster2;
    OBJECT_COLOR savedColor = OBJECT_COLOR::NONE;
    // The introduction panel: shown, its text and the button its mask is on.
    bool m_TutorialIngame = false;
    std::string m_TutorialIngameText;
    BOOSTER_TYPE m_TutorialIngameMask = BOOSTER_TYPE::NONE;
    bool m_FreePlay = false;
    std::function<void(BOOSTER_TYPE)> onBuyRequest;

private:
    Tap TapStocked(BOOSTER_TYPE type);
    Sequence coEquipBooster(BOOSTER_TYPE type, bool free);
    Sequence coEquipPreboost(OBJECT_ID id);
    void LoadShot(BOOSTER_TYPE type, bool free);
    void UnloadShot(BOOSTER_TYPE was);
    void GiveBack(BOOSTER_TYPE booster);
    void Pay(BOOSTER_TYPE type);
    void Grow(PlayerBubble* bubble, float scale);
    void ShrinkQueue();
    int32_t Stock(BOOSTER_TYPE type) const;
    PowerBooster* PowerButton(BOOSTER_TYPE type) const;

    Gun& m_Gun;
    GameManager& m_Manager;
    int32_t m_PlayingLevel = 1;
    GAME_MODE m_GameMode = GAME_MODE::DINO;
    bool m_Equipping = false;
    // The loaded booster shot was paid from the stock (and so is given back
    // to it when unloaded).
    bool m_LoadedPaid = false;
};

}  // namespace hexpop
