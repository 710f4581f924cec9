/*
 * Handles the scrolling of the map and vets presses on the quest, chest and daily-gift popups.
 * Dispatch() gives a finished reply or nullopt, and for a press nullopt can also mean that the
 * checks passed, so the caller has to hand the command on. Where a command moves the game itself,
 * it runs the backend until the settled function agrees or the time limit is reached, then asks
 * for the state.
 */
#include "sim/SimJourney.h"

#include <charconv>

#include "core/GlobalConfig.h"
#include "flow/Journey.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/PanelDailyGift.h"
#include "progress/PanelOpenChest.h"
#include "progress/PlayerInfo.h"
#include "progress/PopupQuest.h"
#include "progress/ProgressMap.h"
#include "progress/QuestManager.h"

namespace hexpop {
namespace {

// Separate from SimFlow::MAX_RUN_SECONDS, though equal to it; a change to one does not reach the
// other.
constexpr double kMaxRunSeconds = 60.0;
constexpr const char* kQuestPopup = "PopupQuest";
constexpr const char* kChestPopup = "PopupOpenChest";
constexpr const char* kGiftPopup = "PopupDailyGift";

SimJson Error(std::string message) { return SimJson{{"ok", false}, {"error", std::move(message)}}; }

// Stricter than the parser in SimFlow.cpp: a leading plus is refused, so slot +1 gets the usage
// error.
bool ParseInt(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// from_chars also reads inf and nan, which the last test refuses; 1e3 passes as 1000.
bool ParseReal(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

SimJourney::SimJourney(Journey& journey, HeadlessBackend& backend, std::function<bool()> settled)
    : m_Journey(journey),
      m_Backend(backend),
      m_Settled(std::move(settled)) {}

SimJourney::~SimJourney() = default;

// Needs at least one word. A press with fewer than three is left to the flow, which answers with
// its usage text.
std::optional<SimJson> SimJourney::Dispatch(const Words& w) {
    if (w[0] == "scroll") return Scroll(w);
    // The other popups' controls are the flow's.
    if (w[0] == "press" && w.size() >= 3 && m_Journey.MapShown()) return Press(w);
    return std::nullopt;
}

SimJson SimJourney::Scroll(const Words& w) {
    if (w.size() != 2) return Error("usage: scroll DY");
    double pixels = 0;
    if (!ParseReal(w[1], pixels)) return Error("scroll: \"" + w[1] + "\" is not a number");
    if (!m_Journey.MapShown()) return Error("scroll: the map is not shown");
    ProgressMap& map = m_Journey.Map();
    map.ScrollBy(static_cast<float>(pixels));
    // The ring follows one page a frame.
    RunUntil([&] { return map.AtRest() && map.RingSettled() && m_Settled(); });
    return StateReply();
}

// Checks what the popups' own controls would silently ignore; the press
// itself goes through the canvas like any other (nullopt).
std::optional<SimJson> SimJourney::Press(const Words& w) {
    if (w[1] == kQuestPopup && w[2] == "OnClaimQuest") return PressQuest(w);
    if (w[1] == kChestPopup) return PressChest(w);
    if (w[1] == kGiftPopup && w[2] == "GetGift") return PressDailyGift(w);
    return std::nullopt;
}

// A wrong slot is refused even while the popup is hidden. Once the slot is valid, a hidden popup
// gives nullopt, so the flow's press can report that it is not open.
std::optional<SimJson> SimJourney::PressQuest(const Words& w) {
    int32_t slot = 0;
    if (w.size() != 4 || !ParseInt(w[3], slot)) return Error("usage: press PopupQuest OnClaimQuest SLOT");
    if (slot < 0 || slot >= QuestManager::SLOTS) return Error("press: quest slot must be 0, 1 or 2");
    if (!m_Journey.QuestPopup().m_Visible) return std::nullopt;
    if (!m_Journey.Quests().IsClaimable(slot)) return Error("press: quest " + w[3] + " has not reached its target");
    return std::nullopt;
}

// While the chest opens, each of its controls is refused. The double is carried out here and
// answered with a reply, so it must not be pressed again through the canvas; other controls pass
// on as nullopt.
std::optional<SimJson> SimJourney::PressChest(const Words& w) {
    PanelOpenChest& chest = m_Journey.Chest();
    if (!chest.m_Visible) return std::nullopt;
    if (!chest.Revealed()) return Error("press: the chest is still opening");
    if (w[2] != "OnOpenDoubleRewarded") return std::nullopt;
    // The double's video reward, as the ads deliver it.
    chest.OnOpenDoubleRewarded();
    RunUntil([&] { return m_Settled(); });
    return StateReply();
}

std::optional<SimJson> SimJourney::PressDailyGift(const Words& w) {
    const PanelDailyGift& gift = m_Journey.DailyGift();
    int32_t day = 0;
    if (w.size() != 4 || !ParseInt(w[3], day)) return Error("usage: press PopupDailyGift GetGift DAY");
    if (!gift.m_Visible) return std::nullopt;
    // With day 3 on offer, asking for day 4 is answered with "today's gift is day 3".
    if (day != gift.m_CurrentDay) return Error("press: today's gift is day " + std::to_string(gift.m_CurrentDay));
    return std::nullopt;
}

template <class Done>
void SimJourney::RunUntil(Done done) {
    m_Backend.RunUntil(done, kMaxRunSeconds);
}

void SimJourney::AddState(SimJson& reply, bool onMap) const {
    if (!m_Journey.MapShown() || !onMap) return;
    reply["map"] = MapState();
    // Adds to the profile that SimFlow::AddState wrote, or starts an empty one if there is none.
    SimJson& profile = reply["profile"];
    if (!profile.is_object()) profile = SimJson::object();
    profile["quests"] = QuestState();
    profile["daily_gift"] = DailyGiftState();
}

SimJson SimJourney::MapState() const {
    const ProgressMap& map = m_Journey.Map();
    const PlayerInfo& profile = *map.m_Context.profile;
    SimJson buttons = SimJson::array();
    const float reach = ProgressMap::HALF_HEIGHT;
    for (const Map* page : map.m_Maps) {
        for (const LevelButton& b : page->m_LevelButtons) {
            // A button's height is its page's height plus its own offset: a page at 20 and an
            // offset of 3 give 23, which is 5 from a camera at 18. A button exactly at the reach
            // is still listed.
            const float y = page->m_Height + b.m_LocalPosition.y;
            if (std::abs(y - map.CameraHeight()) > reach || b.m_LevelId > GlobalConfig::MAX_LEVEL) continue;
            buttons.push_back({{"level", b.m_LevelId},
                               {"stars", b.m_Star},
                               {"crown", b.m_CrownIcon},
                               {"locked", b.Locked(map.m_Context)},
                               {"chest", b.m_ChestIcon},
                               {"anim", std::string(b.Animation())}});
        }
    }
    // The level comes from the profile, not from where the avatar stands; a hidden avatar gives
    // null, so the key is present either way.
    const bool avatar = map.m_PlayerAvatar.m_Shown;
    return {{"blocks", SimJson::array({map.min, map.max})},
            {"avatar", avatar ? SimJson(profile.m_CurrentLevel) : SimJson(nullptr)},
            {"buttons", std::move(buttons)}};
}

SimJson SimJourney::QuestState() const {
    const QuestManager& quests = m_Journey.Quests();
    SimJson list = SimJson::array();
    // Bounded by both counts, so fewer quests than slots give a shorter list.
    for (int32_t slot = 0; slot < QuestManager::SLOTS && slot < static_cast<int32_t>(quests.m_CurrentQuest.size());
         ++slot) {
        const QuestModel& q = quests.m_CurrentQuest[static_cast<std::size_t>(slot)];
        list.push_back({{"slot", slot},
                        {"difficulty", EnumName(q.questDifficult)},
                        {"type", EnumName(q.questType)},
                        {"color", EnumName(q.questColor)},
                        {"progress", quests.Progress(slot)},
                        {"target", q.target},
                        {"claimable", quests.IsClaimable(slot)}});
    }
    return list;
}

SimJson SimJourney::DailyGiftState() const {
    const PlayerInfo& profile = *m_Journey.Map().m_Context.profile;
    const PanelDailyGift& gift = m_Journey.DailyGift();
    // The count already includes the gift on offer, so that one is taken off while the popup
    // shows: a count of 3 means 2 claimed. The reply keeps the result from going below 0.
    const int32_t claimed = profile.m_DailyGiftCount - (gift.m_Visible ? 1 : 0);
    return {{"days_claimed", std::max(claimed, 0)}, {"last_day", profile.m_DailyGiftDay}, {"offered", gift.m_Visible}};
}

}  // namespace hexpop
