// The character beside the shooter and its pet. The character gives an
// opening ability at the start of play (Scare Crow: five moves; Wizard: a
// shooter loaded half a second later) and, for the Lion and the Tin Man, a
// pre-boost icon the player taps once per run of the game for a Bomb or a
// Lightning shot. The pet's mana fills by one per landed shot; tapping a
// full pet (above level 15) earns a random special shot by an
// advertisement (AdmobController), or shows the no-internet banner of the
// scene controller when none is loaded.
//
// Touches come in world coordinates while the in-game bar is the only
// popup. The character in effect is m_CurrentCharacter as the scene places
// it; Setup leaves it unchanged. Animation requests are kept by name for
// the view (m_PetAnim, m_CharacterAnim).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "flow/PetMana.h"
#include "platform/Node.h"
#include "platform/Vec.h"

namespace hexpop {

class Board;
class IngameBoosters;
class SceneControl;

#define HEXPOP_CHARACTER_TYPE(X) X(DOROTHY, 0) X(LION, 1) X(SCARE_CROW, 2) X(TIN_MAN, 3) X(WIZARD, 4)
#define HEXPOP_CHARACTER_ENUMERATOR(name, value) name = value,
enum class CHARACTER_TYPE : int32_t { HEXPOP_CHARACTER_TYPE(HEXPOP_CHARACTER_ENUMERATOR) };
#undef HEXPOP_CHARACTER_ENUMERATOR

std::string EnumName(CHARACTER_TYPE v);
template <>
std::optional<CHARACTER_TYPE> ParseEnum<CHARACTER_TYPE>(std::string_view name);

class CharacterManager : public Node {
public:
    // The pet answers taps only above this level.
    static constexpr int32_t PET_FROM_LEVEL = 16;
    static constexpr int32_t OPENING_DOTS = 5;
    static constexpr float OPENING_DOT_GAP = 0.2f;
    static constexpr Vec2 OPENING_DOTS_FROM{1.5f, 3.5f};
    static constexpr float ICON_SHRINK_SECONDS = 0.4f;
    // The Wizard's (and Triple Swap's) later first load.
    static constexpr float LATE_LOAD_SECONDS = 0.5f;
    // How long the pet's one-off animations play before "idle1" loops again.
    static constexpr float PET_ANIM_SECONDS = 1.0f;
    // The pet's figure stands this far above its position (its tap box
    // starts 0.5 above it).
    static constexpr Vec2 PET_FIGURE{0.0f, 2.0f};

    CharacterManager(Scene& scene, Board& board, IngameBoosters& boosters);

    void Setup(CHARACTER_TYPE /*type*/) {}
    // World points of the character, the pet and the pre-boost icon.
    Vec2 GetCharacterPosition() const { return AtShooter(m_CharacterOffset); }
    Vec2 PetPosition() const { return AtShooter(m_PetOffset); }
    Vec2 AnchorPreboost() const { return AtShooter(m_AnchorPreboostOffset); }
    void PlayAnim(std::string anim, bool loop, bool idle);

    // The opening ability, at the start-of-play step after the pre-game
    // boosters.
    void OpeningAbility();
    // The shooter's first load waits LATE_LOAD_SECONDS (the Wizard).
    bool LoadsLate() const { return m_CurrentCharacter == CHARACTER_TYPE::WIZARD; }

    // A press and a release of the finger at `world`. `level` is the level
    // being played; `aiming` whether the shooter is being aimed.
    void OnPress(Vec2 world, int32_t level, bool aiming);
    void OnRelease(Vec2 world, int32_t level, bool aiming);

    // The pre-boost icon of the current character (Lion, Tin Man) is on
    // screen, at m_IconScale, until it has been used.
    bool PreboostIconShown() const;
    // The pet's one-off animation ends in "idle1".
    void Update(float deltaTime) override;

    CHARACTER_TYPE m_CurrentCharacter = CHARACTER_TYPE::DOROTHY;
    PetMana m_PetMana;
    // Where the figures sit, as offsets from the shooter (they ride with
    // it): the character right of the shooter, the pet beside it, the
    // pre-boost icon at the character's feet; the tap boxes of the pet and
    // the icon lie below the aiming cone, so a tap on them never aims.
    Vec2 m_CharacterOffset{2.55f, -0.22f};
    Vec2 m_PetOffset{4.3f, -3.0f};
    Vec2 m_AnchorPreboostOffset{1.45f, -1.25f};
    bool usedPreBooster = false;
    bool selectedPet = false;
    float m_IconScale = 1.0f;
    std::string m_PetAnim = "idle1";
    // Seconds the pet's current animation has played.
    float m_PetAnimTime = 0;
    std::string m_CharacterAnim;
    // The scene controller that shows the no-internet banner (may be null).
    SceneControl* m_SceneControl = nullptr;

private:
    Vec2 AtShooter(Vec2 offset) const;
    bool InPetBox(Vec2 p) const;
    bool InPreboostBox(Vec2 p) const;
    void TapPet();
    void PlayPetAnim(const char* anim);
    void TapPreboost();
    Sequence coHideIcon();
    Vec3 LoadedBubblePosition() const;
    bool BubbleLoaded() const;

    Board& m_Board;
    IngameBoosters& m_Boosters;
    bool m_IconHidden = false;
};

}  // namespace hexpop
