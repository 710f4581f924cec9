/*
 * Pins the number and the spelling of every enumerator in five enums. The tables below list the
 * names in value order, and ExpectRoundTrip walks each table from number to name and back to
 * number. The remaining tests cover what a table walk cannot: text that must be refused, and names
 * that several enums share. Adding, moving or renaming an enumerator means changing its table in
 * the same way.
 */
#include "core/Enums.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hexpop {
namespace {

// Names written out independently of the enum definitions, indexed by value.
const std::vector<std::string_view> kObjectIdNames = {"NONE",
                                                      "BUBBLE",
                                                      "DINO",
                                                      "BUBBLE_NO_COLOR",
                                                      "DINO_ROTATE",
                                                      "DINO_COLOR",
                                                      "STONE",
                                                      "BUBBLE_SECRET",
                                                      "DINO_IN_CAGE",
                                                      "BOMB_FIVE",
                                                      "BOMB_THREE",
                                                      "RUBY",
                                                      "BAT",
                                                      "LIGHTING",
                                                      "MOSS",
                                                      "DIAMOND",
                                                      "METEOR",
                                                      "RAINBOW_THREE",
                                                      "DINO_BUBBLE",
                                                      "BOOMERANG",
                                                      "BOMB_FIVE_BP",
                                                      "LIGHTING_BP",
                                                      "METEOR_BP",
                                                      "FIRE_FLY_BUBBLE",
                                                      "BUBBLE_CONSUME_MOVE",
                                                      "BUBBLE_ADD_MOVE",
                                                      "POISON_BUBBLE",
                                                      "BUBBLE_TREE",
                                                      "THUNDER_CLOUD",
                                                      "BUBBLE_ADD_5_MOVE",
                                                      "TORPEDO",
                                                      "DINO_BUBBLE_HEXA",
                                                      "DINO_BUBBLE_TRIANGLE",
                                                      "BALLOON",
                                                      "BLACK_HOLE",
                                                      "BALLOON_2HP",
                                                      "BUBBLE_HEXA",
                                                      "BUBBLE_TRIANGLE",
                                                      "DINO_COLOR_DIAMOND",
                                                      "BUBBLE_MAGNET",
                                                      "DINO_BUBBLE_TRIANGLE_REVERSER",
                                                      "BUBBLE_PLANE"};

// After NONE the colours run in alphabetical order from BLUE at 1 to YELLOW at 7. The BUBBLE_
// colour entries in kEffectIdNames keep this order from 32 to 38, so each is its colour's value
// plus 31: RED is 6 and BUBBLE_RED is 37.
const std::vector<std::string_view> kObjectColorNames = {"NONE", "BLUE",   "GREEN", "ORANGE",
                                                         "PINK", "PURPLE", "RED",   "YELLOW"};

// This enum has no NONE, so a zero value means DINO. Names shared with OBJECT_ID have other
// numbers here: DINO_ROTATE is 1 and not 4, RUBY is 3 and not 11. A number must not be carried
// from one enum to the other.
const std::vector<std::string_view> kGameModeNames = {"DINO", "DINO_ROTATE", "DINO_COLOR", "RUBY"};

// The order is not the one the names suggest: PREBOOST3 comes after BOOST4 at 6, and NONE is last
// at 7. A zero value is therefore PREBOOST1 and not "no booster".
const std::vector<std::string_view> kBoosterTypeNames = {"PREBOOST1", "PREBOOST2", "BOOST1",    "BOOST2",
                                                         "BOOST3",    "BOOST4",    "PREBOOST3", "NONE"};

// Spelling and order are both part of the check, so SCRET_EXPLODE stays as it is written. Numbered
// variants need not be neighbours either: LIGHTING_EXPLODE is 9 while LIGHTING_EXPLODE2 is 14.
const std::vector<std::string_view> kEffectIdNames = {"NONE",
                                                      "EXPLOSIVE",
                                                      "MOVE_LEFT",
                                                      "ADD_SCORE",
                                                      "STONE_EXPLODE",
                                                      "SCRET_EXPLODE",
                                                      "BOMB_FIVE_EXPLODE",
                                                      "BOMB_THREE_EXPLODE",
                                                      "BAT_EXPLODE",
                                                      "LIGHTING_EXPLODE",
                                                      "MOSS_EXPLODE",
                                                      "DIAMOND_EXPLODE",
                                                      "METEOR_EXPLODE",
                                                      "RAINBOW_EXPLODE",
                                                      "LIGHTING_EXPLODE2",
                                                      "METEOR_LINE",
                                                      "ORDER_COLLECT",
                                                      "ENERGY_DOT",
                                                      "FIRE_FLY_BUBBLE_FLY",
                                                      "BUBBLE_CONSUME_MOVE_FLY",
                                                      "GREAT",
                                                      "BUBBLE_IMPACT",
                                                      "FIRE_FLY_BUBBLE_EXPLODE",
                                                      "POISON_BUBBLE_EXPLODE",
                                                      "BUBBLE_TREE_EXPLODE",
                                                      "TORPEDO_EXPLODE",
                                                      "BALLOON_EXPLODE",
                                                      "BLACK_HOLE_EXPLODE",
                                                      "BALLOON_2HP_EXPLODE",
                                                      "BUBBLE_GLASS_EXPLODE",
                                                      "BALLOON_2HP_EXPLODE2",
                                                      "MAGNET_COLLECT",
                                                      "BUBBLE_BLUE",
                                                      "BUBBLE_GREEN",
                                                      "BUBBLE_ORANGE",
                                                      "BUBBLE_PINK",
                                                      "BUBBLE_PURPLE",
                                                      "BUBBLE_RED",
                                                      "BUBBLE_YELLOW",
                                                      "FLYER_COIN",
                                                      "FLYER_BOOSTER",
                                                      "DINO_ROTATE_BREAK",
                                                      "BUBBLE_TRIANGLE_EXPLODE",
                                                      "BUBBLE_HEXA_EXPLODE",
                                                      "ENERGY_DOT_2"};

// Every value has its name, every name parses back to its value, and the
// values just outside the table have no name.
template <class E>
void ExpectRoundTrip(const std::vector<std::string_view>& names) {
    // The position in the table is the expected value, so a name inserted in the middle of the
    // enum alone makes every later entry fail, and the failure message gives the number where it
    // starts.
    for (int32_t v = 0; v < static_cast<int32_t>(names.size()); ++v) {
        const E value = static_cast<E>(v);
        EXPECT_EQ(EnumName(value), names[v]) << "value " << v;
        const std::optional<E> parsed = ParseEnum<E>(names[v]);
        // A failed ASSERT leaves only this helper, so the enums that the caller checks afterwards
        // still run. It also guards the dereference on the next line.
        ASSERT_TRUE(parsed.has_value()) << names[v];
        // Compares with the number and not with EnumName again, so two names that parse to the
        // same value cannot pass unnoticed.
        EXPECT_EQ(ToInt(*parsed), v) << names[v];
    }
    // The first value after the table, for example 8 for OBJECT_COLOR, whose names cover 0 to 7.
    // EnumName must give the text "8" for it. If someone adds a named enumerator at the end and
    // forgets the table, this value has a name and the check fails.
    const auto past = static_cast<int32_t>(names.size());
    EXPECT_EQ(EnumName(static_cast<E>(past)), std::to_string(past));
    // A negative value must also come back as its decimal text and must not be used to index a
    // table of names.
    EXPECT_EQ(EnumName(static_cast<E>(-1)), "-1");
}

// The template argument and the table have to belong together; a wrong pair shows up at the first
// name that differs.
TEST(EnumsTest, EveryValueRoundTripsThroughItsName) {
    ExpectRoundTrip<OBJECT_ID>(kObjectIdNames);
    ExpectRoundTrip<OBJECT_COLOR>(kObjectColorNames);
    ExpectRoundTrip<GAME_MODE>(kGameModeNames);
    ExpectRoundTrip<BOOSTER_TYPE>(kBoosterTypeNames);
    ExpectRoundTrip<EFFECT_ID>(kEffectIdNames);
}

// Repeats a few names as plain literals next to the enumerators themselves. The table walk starts
// from numbers, so it does not show that the enumerator called FLYER_COIN in code is the one that
// prints "FLYER_COIN".
TEST(EnumsTest, NamesUsedAsPoolNames) {
    EXPECT_EQ(EnumName(OBJECT_ID::DINO_ROTATE), "DINO_ROTATE");
    EXPECT_EQ(EnumName(OBJECT_ID::BUBBLE_PLANE), "BUBBLE_PLANE");
    EXPECT_EQ(EnumName(EFFECT_ID::FLYER_COIN), "FLYER_COIN");
    EXPECT_EQ(EnumName(EFFECT_ID::SCRET_EXPLODE), "SCRET_EXPLODE");
    EXPECT_EQ(EnumName(BOOSTER_TYPE::NONE), "NONE");
    // NONE is not zero in this enum, so code that tests a booster against 0 would be testing for
    // PREBOOST1.
    EXPECT_EQ(ToInt(BOOSTER_TYPE::NONE), 7);
    // A value far outside the names still gives readable text, here its own digits, instead of an
    // empty string.
    EXPECT_EQ(EnumName(static_cast<OBJECT_ID>(1000)), "1000");
}

// Parsing needs the whole name, letter for letter. Case, a space at either end and a missing last
// letter each make it fail, and failure is an empty optional, not a default value such as NONE.
TEST(EnumsTest, ParseRejectsUnknownAndInexactNames) {
    // "4" is the number of DINO_ROTATE, yet it is refused: EnumName may print digits for an
    // unnamed value, but ParseEnum does not read digits back. The last entry gives its length of 7
    // explicitly so that the zero byte after BUBBLE belongs to the view. Without the length the
    // view would end at that byte and hold a valid name.
    const std::array<std::string_view, 8> rejected = {"",
                                                      "dino_rotate",
                                                      "Dino_Rotate",
                                                      "DINO_ROTATE ",
                                                      " DINO_ROTATE",
                                                      "DINO_ROTAT",
                                                      "4",
                                                      std::string_view("BUBBLE\0", 7)};
    for (std::string_view name : rejected) EXPECT_FALSE(ParseEnum<OBJECT_ID>(name).has_value()) << '"' << name << '"';
    EXPECT_FALSE(ParseEnum<EFFECT_ID>("flyer_coin").has_value());
    // DINO and BUBBLE are real names in OBJECT_ID, so these two lines show that each enum searches
    // only its own names.
    EXPECT_FALSE(ParseEnum<OBJECT_COLOR>("DINO").has_value());
    EXPECT_FALSE(ParseEnum<GAME_MODE>("BUBBLE").has_value());
    EXPECT_FALSE(ParseEnum<BOOSTER_TYPE>("BOOST5").has_value());
}

// The enum type given to ParseEnum picks the result, since the text alone is ambiguous: "NONE" is
// 0 as an OBJECT_ID and 7 as a BOOSTER_TYPE.
TEST(EnumsTest, SameNameInDifferentEnumsParsesToEachOwnValue) {
    EXPECT_EQ(ParseEnum<OBJECT_ID>("DINO_ROTATE"), OBJECT_ID::DINO_ROTATE);
    EXPECT_EQ(ParseEnum<GAME_MODE>("DINO_ROTATE"), GAME_MODE::DINO_ROTATE);
    EXPECT_EQ(ParseEnum<OBJECT_ID>("NONE"), OBJECT_ID::NONE);
    EXPECT_EQ(ParseEnum<BOOSTER_TYPE>("NONE"), BOOSTER_TYPE::NONE);
}

}  // namespace
}  // namespace hexpop
