/*
 * Generates the name conversions for the three enums from their lists.
 */
#include "ui/UINames.h"

#include "core/EnumNaming.h"

namespace hexpop {

HEXPOP_DEFINE_ENUM_NAMES(PopupName, HEXPOP_POPUP_NAME)
HEXPOP_DEFINE_ENUM_NAMES(ButtonName, HEXPOP_BUTTON_NAME)
HEXPOP_DEFINE_ENUM_NAMES(LabelName, HEXPOP_LABEL_NAME)

}  // namespace hexpop
