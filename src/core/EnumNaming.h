// Defines EnumName and ParseEnum for an enum whose values are listed by an
// X-macro LIST(X) of X(name, value): the name of a value is its enumerator's
// text, a value without a name its decimal digits; parsing is an exact,
// case-sensitive match. For the .cpp files that define the conversions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#define HEXPOP_NAME_CASE(name, value) \
    case value:                       \
        return #name;
#define HEXPOP_PARSE_CASE(name, value) \
    if (text == #name) return static_cast<E>(value);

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
