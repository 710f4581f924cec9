/*
 * Expands the value lists of the header into EnumName overloads and ParseEnum specialisations, so
 * the names stay in step with the enumerators. With OBJECT_COLOR, value 6 gives "RED", value 9
 * gives "9", and parsing "red" gives nullopt.
 */
#include "core/Enums.h"

namespace hexpop {

// Each name becomes a case label, so two names with the same value in one list do not compile.
#define HEXPOP_NAME_CASE(name, value) \
    case value:                       \
        return #name;
#define HEXPOP_PARSE_CASE(name, value) \
    if (text == #name) return static_cast<E>(value);

// The local alias E lets the parse helper cast to the right enum without taking the type as an
// argument.
#define HEXPOP_DEFINE_ENUM_NAMES(Type, LIST)                        \
    std::string EnumName(Type v) {                                  \
        switch (static_cast<int32_t>(v)) { LIST(HEXPOP_NAME_CASE) } \
        return std::to_string(static_cast<int32_t>(v));             \
    }                                                               \
    template <>                                                     \
    std::optional<Type> ParseEnum<Type>(std::string_view text) {    \
        using E = Type;                                             \
        LIST(HEXPOP_PARSE_CASE)                                     \
        return std::nullopt;                                        \
    }

HEXPOP_DEFINE_ENUM_NAMES(OBJECT_ID, HEXPOP_OBJECT_ID)
HEXPOP_DEFINE_ENUM_NAMES(OBJECT_COLOR, HEXPOP_OBJECT_COLOR)
HEXPOP_DEFINE_ENUM_NAMES(GAME_MODE, HEXPOP_GAME_MODE)
HEXPOP_DEFINE_ENUM_NAMES(BOOSTER_TYPE, HEXPOP_BOOSTER_TYPE)
HEXPOP_DEFINE_ENUM_NAMES(EFFECT_ID, HEXPOP_EFFECT_ID)
HEXPOP_DEFINE_ENUM_NAMES(SoundName, HEXPOP_SOUND_NAME)
HEXPOP_DEFINE_ENUM_NAMES(QUEST_TYPE, HEXPOP_QUEST_TYPE)
HEXPOP_DEFINE_ENUM_NAMES(QUEST_DIFFICULT, HEXPOP_QUEST_DIFFICULT)
HEXPOP_DEFINE_ENUM_NAMES(CHEST_ID, HEXPOP_CHEST_ID)

}  // namespace hexpop
