// Names of the UI shell: the popups of the canvas, the generic buttons
// whose click action is chosen by their value, and the labels. Like the
// game's other enums they convert to and from the exact enumerator text
// (the sim's protocol and the popup registry address popups and controls
// by these names).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Enums.h"

// Each X(name, value) pair feeds both the enum below and the name conversions, so a popup added
// here gets its number and its text together. Values are written out and have gaps (no entry has
// 4, 26 or 27), so reordering the entries changes no number.
#define HEXPOP_POPUP_NAME(X)                                                                                         \
    X(PopupSetting, 0)                                                                                               \
    X(PopupMainMenu, 1)                                                                                              \
    X(PopupResult, 2)                                                                                                \
    X(PopupIngame, 3)                                                                                                \
    X(PopupConfirm, 5) X(PopupPause, 6) X(PopupStats, 7) X(PopupMessage, 8) X(PopupWaiting, 9) X(PopupLevelInfo, 10) \
        X(PopupLoseLife, 11) X(PopupPreplay, 12) X(PopupPreresult, 13) X(PopupHeart, 14) X(PopupRateUs, 15)          \
            X(PopupOpenChest, 16) X(PopupBuyBoost, 17) X(PopupMessageChest, 18) X(PopupDailyGift, 19)                \
                X(PopupLeaderboard, 20) X(PopupLifeShop, 21) X(PopupTutorialBoost, 22) X(PopupTutorial, 23)          \
                    X(PopupComingSoon, 24) X(PopupFillLife, 25) X(PopupQuest, 28) X(PopupSaveData, 29)

// The enumerator's text is also its lookup name, so renaming an entry changes what callers must
// pass as text. The numbers skip 8, 9, 12, 30 and 31; a new entry needs a value of its own, or two
// names would compare equal.
#define HEXPOP_BUTTON_NAME(X)                                                                                          \
    X(ButtonSound, 0)                                                                                                  \
    X(ButtonMusic, 1)                                                                                                  \
    X(ButtonVibrate, 2)                                                                                                \
    X(ButtonSetting, 3)                                                                                                \
    X(ButtonClose, 4) X(ButtonStart, 5) X(ButtonRetry, 6) X(ButtonLeaderboard, 7) X(ButtonHome, 10) X(ButtonPause, 11) \
        X(ButtonMainMenu, 13) X(ButtonResume, 14) X(ButtonShare, 15) X(ButtonRate, 16) X(ButtonQuit, 17)               \
            X(ButtonAddLife, 18) X(ButtonAdsPreboost, 19) X(ButtonHomeRetry, 20) X(ButtonHomeConfirm, 21)              \
                X(ButtonPolicy, 22) X(ButtonInfiniteLife, 23) X(ButtonRewardCoin, 24) X(ButtonFacebook, 25)            \
                    X(ButtonFacebookLogout, 26) X(ButtonFacebookPage, 27) X(ButtonRewadLife, 28) X(ButtonQuest, 29)    \
                        X(ButtonSaveData, 32)

// A label added here gets no content by itself: UILabel::Redraw returns early for any value but
// LabelAllGold.
#define HEXPOP_LABEL_NAME(X) X(LabelScore, 0) X(LabelHighScore, 1) X(LabelAllGold, 2)

namespace hexpop {

// Turns X(PopupResult, 2) into "PopupResult = 2," where the comma separates it from the next
// entry; an enum allows one after the last. This macro is undefined again after the enums, while
// the lists stay defined for UINames.cpp.
#define HEXPOP_ENUMERATOR(name, value) name = value,
enum class PopupName : int32_t { HEXPOP_POPUP_NAME(HEXPOP_ENUMERATOR) };
enum class ButtonName : int32_t { HEXPOP_BUTTON_NAME(HEXPOP_ENUMERATOR) };
enum class LabelName : int32_t { HEXPOP_LABEL_NAME(HEXPOP_ENUMERATOR) };
#undef HEXPOP_ENUMERATOR

// UIPopup and UILabel pass this text on as their node name.
std::string EnumName(PopupName v);
std::string EnumName(ButtonName v);
std::string EnumName(LabelName v);

// These specialisations must be declared before ParseEnum is first used with these types, or the
// primary template could be instantiated instead.
template <>
std::optional<PopupName> ParseEnum<PopupName>(std::string_view name);
template <>
std::optional<ButtonName> ParseEnum<ButtonName>(std::string_view name);
template <>
std::optional<LabelName> ParseEnum<LabelName>(std::string_view name);

}  // namespace hexpop
