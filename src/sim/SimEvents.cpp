/*
 * Records what happens during a level and turns it into JSON on request. Each On... method first
 * pulls in the sounds the backend has logged since the last call, then appends its own record, so
 * the list stays in the order things happened. Names and parameters lie in one shared text buffer,
 * and records refer to them by offsets. Drain converts the records with times counted from
 * StartLevelClock, then empties everything.
 */
#include "sim/SimEvents.h"

#include "platform/headless/HeadlessBackend.h"

namespace hexpop {

SimEvents::SimEvents(HeadlessBackend& backend) : m_Backend(backend) {}

void SimEvents::StartLevelClock() {
    m_LevelStart = m_Backend.GetScene().Time().time;
    m_Backend.ClearSounds();
    // This is an index into the backend's sound list, so it must return to zero whenever that list
    // is cleared; otherwise the next sounds would be skipped.
    m_SoundsTaken = 0;
    Clear();
}

double SimEvents::LevelTime() const { return m_Backend.GetScene().Time().time - m_LevelStart; }

SimJson SimEvents::Drain() {
    // Picks up sounds played after the last recorded event, before the backend's list is emptied.
    TakeSounds();
    m_Backend.ClearSounds();
    m_SoundsTaken = 0;
    SimJson out = SimJson::array();
    for (const Record& r : m_Records) out.push_back(ToJson(r));
    Clear();
    return out;
}

// The three buffers are emptied together because records hold offsets into the other two.
void SimEvents::Clear() {
    m_Records.clear();
    m_Parameters.clear();
    m_Text.clear();
}

void SimEvents::OnEffect(EFFECT_ID id, Vec2 at) {
    TakeSounds();
    Record& r = Add(m_Backend.GetScene().Time().time, Kind::Effect);
    r.value = static_cast<int32_t>(id);
    r.at = at;
}

void SimEvents::OnScore(int points) {
    TakeSounds();
    Add(m_Backend.GetScene().Time().time, Kind::Score).value = points;
}

void SimEvents::OnPopup(std::string_view name, bool shown) {
    TakeSounds();
    // Offsets stay valid when the text buffer grows and moves, which views into it would not. With
    // 5 characters stored, the name "Pause" takes 5 to 10.
    const uint32_t begin = AddText(name);
    Record& r = Add(m_Backend.GetScene().Time().time, Kind::Popup);
    r.textBegin = begin;
    r.textEnd = static_cast<uint32_t>(m_Text.size());
    r.shown = shown;
}

void SimEvents::OnAnalytics(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    TakeSounds();
    const uint32_t begin = AddText(name);
    // Taken before the parameters are added, since their keys and values go into the same buffer
    // right after the name.
    const uint32_t end = static_cast<uint32_t>(m_Text.size());
    const uint32_t paramBegin = static_cast<uint32_t>(m_Parameters.size());
    for (const auto& [key, value] : parameters) {
        Parameter& p = m_Parameters.emplace_back();
        p.keyBegin = AddText(key);
        // A value starts where its key ends. Key "id" and value "12" added at offset 10 give a key
        // from 10 to 12 and a value from 12 to 14.
        p.keyEnd = p.valueBegin = AddText(value);
        p.valueEnd = static_cast<uint32_t>(m_Text.size());
    }
    Record& r = Add(m_Backend.GetScene().Time().time, Kind::Analytics);
    r.textBegin = begin;
    r.textEnd = end;
    r.paramBegin = paramBegin;
    r.paramEnd = static_cast<uint32_t>(m_Parameters.size());
}

void SimEvents::OnQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) {
    TakeSounds();
    Record& r = Add(m_Backend.GetScene().Time().time, Kind::Quest);
    r.value = questId;
    r.type = static_cast<int32_t>(type);
    r.color = static_cast<int32_t>(color);
}

void SimEvents::OnBanner(std::string_view text) {
    TakeSounds();
    const uint32_t begin = AddText(text);
    Record& r = Add(m_Backend.GetScene().Time().time, Kind::Banner);
    r.textBegin = begin;
    r.textEnd = static_cast<uint32_t>(m_Text.size());
}

void SimEvents::OnCoins(int32_t change) {
    TakeSounds();
    Add(m_Backend.GetScene().Time().time, Kind::Coins).value = change;
}

void SimEvents::TakeSounds() {
    const auto& sounds = m_Backend.Sounds();
    for (; m_SoundsTaken < sounds.size(); ++m_SoundsTaken) {
        const auto& s = sounds[m_SoundsTaken];
        // Keeps the time the sound was logged with, not the time it is collected here.
        Add(s.time, Kind::Sound).value = ToInt(s.name);
    }
}

// The returned reference holds only until the next Add, which may move the records. Callers
// therefore run TakeSounds, which adds records too, before they ask for their own.
SimEvents::Record& SimEvents::Add(double time, Kind kind) {
    return m_Records.emplace_back(Record{.time = time,
                                         .kind = kind,
                                         .shown = false,
                                         .value = 0,
                                         .type = 0,
                                         .color = 0,
                                         .at = {},
                                         .textBegin = 0,
                                         .textEnd = 0,
                                         .paramBegin = 0,
                                         .paramEnd = 0});
}

uint32_t SimEvents::AddText(std::string_view text) {
    const auto begin = static_cast<uint32_t>(m_Text.size());
    m_Text.append(text);
    return begin;
}

std::string_view SimEvents::Text(uint32_t begin, uint32_t end) const {
    return std::string_view(m_Text).substr(begin, end - begin);
}

SimJson SimEvents::ToJson(const Record& r) const {
    // Indexed by the numeric value of Kind, so the order here must follow that enum.
    static constexpr const char* kTypes[] = {"sound",     "effect", "score",  "popup",
                                             "analytics", "quest",  "banner", "coins"};
    SimJson e = SimJson::object();
    // Records store scene time; the level's start is subtracted only here, so they must be
    // converted before the clock is restarted.
    e["t"] = SimRound(r.time - m_LevelStart, kSimTimeDecimals);
    e["type"] = kTypes[static_cast<int>(r.kind)];
    switch (r.kind) {
        case Kind::Sound: e["name"] = EnumName(static_cast<SoundName>(r.value)); break;
        case Kind::Effect:
            e["name"] = EnumName(static_cast<EFFECT_ID>(r.value));
            e["at"] = SimPoint(r.at);
            break;
        case Kind::Score: e["points"] = r.value; break;
        case Kind::Popup:
            e["name"] = std::string(Text(r.textBegin, r.textEnd));
            e["shown"] = r.shown;
            break;
        case Kind::Analytics: {
            e["name"] = std::string(Text(r.textBegin, r.textEnd));
            SimJson params = SimJson::object();
            // An event without parameters has an equal begin and end and gets an empty object.
            for (uint32_t i = r.paramBegin; i < r.paramEnd; ++i) {
                const Parameter& p = m_Parameters[i];
                params[std::string(Text(p.keyBegin, p.keyEnd))] = std::string(Text(p.valueBegin, p.valueEnd));
            }
            e["parameters"] = std::move(params);
            break;
        }
        case Kind::Quest:
            e["slot"] = r.value;
            e["name"] = EnumName(static_cast<QUEST_TYPE>(r.type));
            e["color"] = EnumName(static_cast<OBJECT_COLOR>(r.color));
            break;
        case Kind::Banner: e["text"] = std::string(Text(r.textBegin, r.textEnd)); break;
        case Kind::Coins: e["change"] = r.value; break;
    }
    return e;
}

}  // namespace hexpop
