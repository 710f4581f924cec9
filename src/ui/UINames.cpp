#include "ui/UINames.h"

namespace hexpop {

#define HEXPOP_NAME_CASE(name, value) \
    case value:                       \
        return #name;
#define HEXPOP_PARSE_CASE(name, value) \
    if (text == #name) return static_cast<E>(value);

#define HEXPOP_DEFINE_UI_NAMES(Type, LIST)                          \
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

HEXPOP_DEFINE_UI_NAMES(PopupName, HEXPOP_POPUP_NAME)
HEXPOP_DEFINE_UI_NAMES(ButtonName, HEXPOP_BUTTON_NAME)
HEXPOP_DEFINE_UI_NAMES(LabelName, HEXPOP_LABEL_NAME)

}  // namespace hexpop
