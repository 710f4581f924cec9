/*
 * Brings a loaded profile back into range field by field, counting each correction as it goes. The
 * helpers change their argument in place and return how much they changed, and Note turns those
 * results into the text that RepairProfile returns.
 */
#include "progress/ProfileRepair.h"

#include <algorithm>
#include <vector>

#include "core/GlobalConfig.h"
#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

constexpr int32_t kMaxStars = 3;

// Collects what was repaired as "what (count)" items.
class Repairs {
public:
    // A count of 0 adds nothing, so callers can pass a helper's result without testing it. One
    // gold repair and three star repairs read "negative coins, stars out of range (3)".
    void Note(const char* what, std::size_t count = 1) {
        if (count == 0) return;
        m_Text += m_Text.empty() ? "" : ", ";
        m_Text += what;
        if (count > 1) m_Text += " (" + std::to_string(count) + ")";
    }
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

bool Clamp(int32_t& value, int32_t lo, int32_t hi) {
    const int32_t held = std::clamp(value, lo, hi);
    const bool changed = held != value;
    value = held;
    return changed;
}

std::size_t ClampEach(std::vector<int32_t>& list, int32_t lo, int32_t hi) {
    std::size_t changed = 0;
    for (int32_t& v : list) changed += Clamp(v, lo, hi);
    return changed;
}

// Clamping would turn a 5 into 1, a decided crown; resetting to 0 leaves it undecided.
std::size_t UndecideOddCrowns(std::vector<int32_t>& crowns) {
    std::size_t changed = 0;
    for (int32_t& c : crowns) {
        if (c >= -1 && c <= 1) continue;
        c = 0;
        ++changed;
    }
    return changed;
}

std::size_t Truncate(std::vector<int32_t>& list, std::size_t size) {
    if (list.size() <= size) return 0;
    const std::size_t dropped = list.size() - size;
    list.resize(size);
    return dropped;
}

}  // namespace

std::string RepairProfile(PlayerInfo& p) {
    Repairs r;
    constexpr auto maxLevel = static_cast<std::size_t>(GlobalConfig::MAX_LEVEL);
    if (Clamp(p.m_CurrentLevel, 1, GlobalConfig::MAX_LEVEL + 1)) r.Note("level reached");
    if (Clamp(p.m_PlayingLevel, 1, GlobalConfig::MAX_LEVEL + 1)) r.Note("level played");
    if (Clamp(p.m_Gold, 0, INT32_MAX)) r.Note("negative coins");
    // Counted before the resize, which drops the extra entries and fills missing ones with 0.
    if (p.m_BoostAmount.size() > static_cast<std::size_t>(PlayerInfo::BOOSTER_COUNT))
        r.Note("stock of unknown boosters", p.m_BoostAmount.size() - PlayerInfo::BOOSTER_COUNT);
    p.m_BoostAmount.resize(PlayerInfo::BOOSTER_COUNT, 0);
    r.Note("negative booster stock", ClampEach(p.m_BoostAmount, 0, INT32_MAX));
    // Cutting comes before the range checks, so that a dropped entry is not counted a second time
    // as out of range.
    r.Note("stars past the last level", Truncate(p.m_LevelStars, maxLevel));
    r.Note("crowns past the last level", Truncate(p.m_LevelCrown, maxLevel));
    r.Note("stars out of range", ClampEach(p.m_LevelStars, 0, kMaxStars));
    r.Note("crowns out of range", UndecideOddCrowns(p.m_LevelCrown));
    return r.Text();
}

}  // namespace hexpop
