#include "sim/SimEvents.h"

#include "platform/headless/HeadlessBackend.h"

namespace hexpop {

SimEvents::SimEvents(HeadlessBackend& backend) : m_Backend(backend) {}

void SimEvents::StartLevelClock() {
    m_LevelStart = m_Backend.GetScene().Time().time;
    m_Backend.ClearSounds();
    m_SoundsTaken = 0;
    m_Events = SimJson::array();
}

double SimEvents::LevelTime() const { return m_Backend.GetScene().Time().time - m_LevelStart; }

SimJson SimEvents::Drain() {
    TakeSounds();
    m_Backend.ClearSounds();
    m_SoundsTaken = 0;
    SimJson out = std::move(m_Events);
    m_Events = SimJson::array();
    return out;
}

void SimEvents::OnEffect(EFFECT_ID id, Vec2 at) {
    TakeSounds();
    SimJson e = Stamp(m_Backend.GetScene().Time().time, "effect");
    e["name"] = EnumName(id);
    e["at"] = SimPoint(at);
    m_Events.push_back(std::move(e));
}

void SimEvents::OnScore(int points) {
    TakeSounds();
    SimJson e = Stamp(m_Backend.GetScene().Time().time, "score");
    e["points"] = points;
    m_Events.push_back(std::move(e));
}

void SimEvents::OnPopup(std::string_view name, bool shown) {
    TakeSounds();
    SimJson e = Stamp(m_Backend.GetScene().Time().time, "popup");
    e["name"] = std::string(name);
    e["shown"] = shown;
    m_Events.push_back(std::move(e));
}

void SimEvents::OnAnalytics(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    TakeSounds();
    SimJson e = Stamp(m_Backend.GetScene().Time().time, "analytics");
    e["name"] = std::string(name);
    SimJson params = SimJson::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    e["parameters"] = std::move(params);
    m_Events.push_back(std::move(e));
}

void SimEvents::OnQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) {
    TakeSounds();
    SimJson e = Stamp(m_Backend.GetScene().Time().time, "quest");
    e["slot"] = questId;
    e["name"] = EnumName(type);
    e["color"] = EnumName(color);
    m_Events.push_back(std::move(e));
}

void SimEvents::OnBanner(std::string_view text) {
    TakeSounds();
    SimJson e = Stamp(m_Backend.GetScene().Time().time, "banner");
    e["text"] = std::string(text);
    m_Events.push_back(std::move(e));
}

void SimEvents::OnCoins(int32_t change) {
    TakeSounds();
    SimJson e = Stamp(m_Backend.GetScene().Time().time, "coins");
    e["change"] = change;
    m_Events.push_back(std::move(e));
}

void SimEvents::TakeSounds() {
    const auto& sounds = m_Backend.Sounds();
    for (; m_SoundsTaken < sounds.size(); ++m_SoundsTaken) {
        const auto& s = sounds[m_SoundsTaken];
        SimJson e = Stamp(s.time, "sound");
        e["name"] = EnumName(s.name);
        m_Events.push_back(std::move(e));
    }
}

SimJson SimEvents::Stamp(double time, const char* type) const {
    SimJson e = SimJson::object();
    e["t"] = SimRound(time - m_LevelStart, kSimTimeDecimals);
    e["type"] = type;
    return e;
}

}  // namespace hexpop
