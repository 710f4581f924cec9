// Shared game enums and their value <-> name conversion.
//
// Names are used as pool names, JSON values, protocol text and log text, so
// they are spelled exactly like the enumerators. A value without a name
// converts to its decimal digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Keeps the values of most enums as macro lists of name and number pairs and expands each list
// into its enum; the same list can be expanded again to build the name conversions. A value added
// to a list therefore reaches both the enum and its names. The numbers are written out, so
// reordering a list changes no value, while changing a number changes the meaning of integers
// stored earlier. EnumName and ParseEnum convert between value and text, and ToInt gives the bare
// number.
#define HEXPOP_OBJECT_ID(X)                                                                                           \
    X(NONE, 0)                                                                                                        \
    X(BUBBLE, 1)                                                                                                      \
    X(DINO, 2) X(BUBBLE_NO_COLOR, 3) X(DINO_ROTATE, 4) X(DINO_COLOR, 5) X(STONE, 6) X(BUBBLE_SECRET, 7)               \
        X(DINO_IN_CAGE, 8) X(BOMB_FIVE, 9) X(BOMB_THREE, 10) X(RUBY, 11) X(BAT, 12) X(LIGHTING, 13) X(MOSS, 14)       \
            X(DIAMOND, 15) X(METEOR, 16) X(RAINBOW_THREE, 17) X(DINO_BUBBLE, 18) X(BOOMERANG, 19) X(BOMB_FIVE_BP, 20) \
                X(LIGHTING_BP, 21) X(METEOR_BP, 22) X(FIRE_FLY_BUBBLE, 23) X(BUBBLE_CONSUME_MOVE, 24)                 \
                    X(BUBBLE_ADD_MOVE, 25) X(POISON_BUBBLE, 26) X(BUBBLE_TREE, 27) X(THUNDER_CLOUD, 28)               \
                        X(BUBBLE_ADD_5_MOVE, 29) X(TORPEDO, 30) X(DINO_BUBBLE_HEXA, 31) X(DINO_BUBBLE_TRIANGLE, 32)   \
                            X(BALLOON, 33) X(BLACK_HOLE, 34) X(BALLOON_2HP, 35) X(BUBBLE_HEXA, 36)                    \
                                X(BUBBLE_TRIANGLE, 37) X(DINO_COLOR_DIAMOND, 38) X(BUBBLE_MAGNET, 39)                 \
                                    X(DINO_BUBBLE_TRIANGLE_REVERSER, 40) X(BUBBLE_PLANE, 41)

// NONE is 0, so a zero-initialised colour means no colour, and the real colours run from 1 to 7
// without a gap.
#define HEXPOP_OBJECT_COLOR(X) \
    X(NONE, 0) X(BLUE, 1) X(GREEN, 2) X(ORANGE, 3) X(PINK, 4) X(PURPLE, 5) X(RED, 6) X(YELLOW, 7)

// Zero is a real mode: a zero-initialised value is DINO. Some names also occur in OBJECT_ID with
// other numbers (DINO_ROTATE is 1 here and 4 there), so integers of the two enums must not be
// mixed.
#define HEXPOP_GAME_MODE(X) X(DINO, 0) X(DINO_ROTATE, 1) X(DINO_COLOR, 2) X(RUBY, 3)

// NONE is 7 and 0 is PREBOOST1, so a variable that means "no booster" has to be set to NONE
// explicitly. PREBOOST3 is 6, apart from 0 and 1, so one range check cannot select the three
// PREBOOST values.
#define HEXPOP_BOOSTER_TYPE(X) \
    X(PREBOOST1, 0) X(PREBOOST2, 1) X(BOOST1, 2) X(BOOST2, 3) X(BOOST3, 4) X(BOOST4, 5) X(PREBOOST3, 6) X(NONE, 7)

// BUBBLE_BLUE to BUBBLE_YELLOW (32 to 38) follow the order of OBJECT_COLOR 1 to 7 at a constant
// distance of 31: RED is 6 and BUBBLE_RED is 37. The distance holds only while both lists keep
// these numbers.
#define HEXPOP_EFFECT_ID(X)                                                                                           \
    X(NONE, 0)                                                                                                        \
    X(EXPLOSIVE, 1)                                                                                                   \
    X(MOVE_LEFT, 2) X(ADD_SCORE, 3) X(STONE_EXPLODE, 4) X(SCRET_EXPLODE, 5) X(BOMB_FIVE_EXPLODE, 6)                   \
        X(BOMB_THREE_EXPLODE, 7) X(BAT_EXPLODE, 8) X(LIGHTING_EXPLODE, 9) X(MOSS_EXPLODE, 10) X(DIAMOND_EXPLODE, 11)  \
            X(METEOR_EXPLODE, 12) X(RAINBOW_EXPLODE, 13) X(LIGHTING_EXPLODE2, 14) X(METEOR_LINE, 15)                  \
                X(ORDER_COLLECT, 16) X(ENERGY_DOT, 17) X(FIRE_FLY_BUBBLE_FLY, 18) X(BUBBLE_CONSUME_MOVE_FLY, 19)      \
                    X(GREAT, 20) X(BUBBLE_IMPACT, 21) X(FIRE_FLY_BUBBLE_EXPLODE, 22) X(POISON_BUBBLE_EXPLODE, 23)     \
                        X(BUBBLE_TREE_EXPLODE, 24) X(TORPEDO_EXPLODE, 25) X(BALLOON_EXPLODE, 26)                      \
                            X(BLACK_HOLE_EXPLODE, 27) X(BALLOON_2HP_EXPLODE, 28) X(BUBBLE_GLASS_EXPLODE, 29)          \
                                X(BALLOON_2HP_EXPLODE2, 30) X(MAGNET_COLLECT, 31) X(BUBBLE_BLUE, 32)                  \
                                    X(BUBBLE_GREEN, 33) X(BUBBLE_ORANGE, 34) X(BUBBLE_PINK, 35) X(BUBBLE_PURPLE, 36)  \
                                        X(BUBBLE_RED, 37) X(BUBBLE_YELLOW, 38) X(FLYER_COIN, 39) X(FLYER_BOOSTER, 40) \
                                            X(DINO_ROTATE_BREAK, 41) X(BUBBLE_TRIANGLE_EXPLODE, 42)                   \
                                                X(BUBBLE_HEXA_EXPLODE, 43) X(ENERGY_DOT_2, 44)

// Collected (2) and Collect (30) are separate values, and parsing compares the whole text, so one
// does not match the other. Zero is ButtonClick; the list has no value for "no sound".
#define HEXPOP_SOUND_NAME(X)                                                                                           \
    X(ButtonClick, 0)                                                                                                  \
    X(Unlocked, 1)                                                                                                     \
    X(Collected, 2) X(Win, 3) X(LoseDorothy, 4) X(LoseLion, 5) X(LoseScareCrow, 6) X(LoseTinMan, 7) X(LoseWizard, 8)   \
        X(BubblePop, 9) X(BubbleImpact, 10) X(FireFly, 11) X(MouseBreak, 12) X(Bomb, 13) X(Lighting, 14) X(Meteor, 15) \
            X(Transform, 16) X(Moss, 17) X(Diamond, 18) X(SpecialShot, 19) X(Booster, 20) X(SwitchBubble, 21)          \
                X(Star1, 22) X(Star2, 23) X(Star3, 24) X(Cheer1, 25) X(Cheer2, 26) X(Cheer3, 27) X(Cheer4, 28)         \
                    X(Open_Ads, 29) X(Collect, 30)

#define HEXPOP_QUEST_TYPE(X) X(STAR, 0) X(FIRST_ATTEMPTS, 1) X(BOMB, 2) X(USE_BOOSTER, 3) X(WIN_STREAK, 4) X(BUBBLE, 5)

#define HEXPOP_QUEST_DIFFICULT(X) X(NOT_AVAILABLE, 0) X(EASY, 1) X(HARD, 2) X(LEGEND, 3)

// EASY, HARD and LEGEND have the same numbers as in QUEST_DIFFICULT, but 0 is LEVEL here and
// NOT_AVAILABLE there, so a plain cast between the two keeps the name only from 1 to 3.
#define HEXPOP_CHEST_ID(X) X(LEVEL, 0) X(EASY, 1) X(HARD, 2) X(LEGEND, 3) X(TIME, 4)

namespace hexpop {

// A comma after the last enumerator is legal, so the lists need no special last entry.
#define HEXPOP_ENUMERATOR(name, value) name = value,

// The fixed int32_t type lets the enum hold any 32-bit number, even one without a name, which the
// digits fallback of EnumName relies on. Scoping keeps names that occur in several lists, such as
// NONE, apart.
enum class OBJECT_ID : int32_t { HEXPOP_OBJECT_ID(HEXPOP_ENUMERATOR) };
enum class OBJECT_COLOR : int32_t { HEXPOP_OBJECT_COLOR(HEXPOP_ENUMERATOR) };
enum class GAME_MODE : int32_t { HEXPOP_GAME_MODE(HEXPOP_ENUMERATOR) };
enum class BOOSTER_TYPE : int32_t { HEXPOP_BOOSTER_TYPE(HEXPOP_ENUMERATOR) };
enum class EFFECT_ID : int32_t { HEXPOP_EFFECT_ID(HEXPOP_ENUMERATOR) };
enum class SoundName : int32_t { HEXPOP_SOUND_NAME(HEXPOP_ENUMERATOR) };
enum class QUEST_TYPE : int32_t { HEXPOP_QUEST_TYPE(HEXPOP_ENUMERATOR) };
enum class QUEST_DIFFICULT : int32_t { HEXPOP_QUEST_DIFFICULT(HEXPOP_ENUMERATOR) };
enum class CHEST_ID : int32_t { HEXPOP_CHEST_ID(HEXPOP_ENUMERATOR) };
// What an energy dot does when it arrives: ADD_MOVE adds one move; the
// others only arrive and their sender acts.
enum class ENERY_DOT_END : int32_t { NONE = 0, ADD_MOVE = 1, THREE_BUBBLE = 2 };

#undef HEXPOP_ENUMERATOR

// Name of a value; a value without a name gives its decimal digits.
std::string EnumName(OBJECT_ID v);
std::string EnumName(OBJECT_COLOR v);
std::string EnumName(GAME_MODE v);
std::string EnumName(BOOSTER_TYPE v);
std::string EnumName(EFFECT_ID v);
std::string EnumName(SoundName v);
std::string EnumName(QUEST_TYPE v);
std::string EnumName(QUEST_DIFFICULT v);
std::string EnumName(CHEST_ID v);

// Value of a name (exact, case-sensitive match); nullopt for an unknown name.
template <class E>
std::optional<E> ParseEnum(std::string_view name);

// The primary template has no body here, so parsing into an enum without a specialisation compiles
// but has nothing to link to. A new enum needs a declaration here as well as its definition.
template <>
std::optional<OBJECT_ID> ParseEnum<OBJECT_ID>(std::string_view name);
template <>
std::optional<OBJECT_COLOR> ParseEnum<OBJECT_COLOR>(std::string_view name);
template <>
std::optional<GAME_MODE> ParseEnum<GAME_MODE>(std::string_view name);
template <>
std::optional<BOOSTER_TYPE> ParseEnum<BOOSTER_TYPE>(std::string_view name);
template <>
std::optional<EFFECT_ID> ParseEnum<EFFECT_ID>(std::string_view name);
template <>
std::optional<SoundName> ParseEnum<SoundName>(std::string_view name);
template <>
std::optional<QUEST_TYPE> ParseEnum<QUEST_TYPE>(std::string_view name);
template <>
std::optional<QUEST_DIFFICULT> ParseEnum<QUEST_DIFFICULT>(std::string_view name);
template <>
std::optional<CHEST_ID> ParseEnum<CHEST_ID>(std::string_view name);

// Usable in constant expressions: ToInt(OBJECT_COLOR::RED) is 6 at compile time.
template <class E>
constexpr int32_t ToInt(E v) {
    return static_cast<int32_t>(v);
}

}  // namespace hexpop
