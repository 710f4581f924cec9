/*
 * Builds the request bodies and paths for a simulated player and keeps its session up to date.
 * SetUpPlayer signs in first, because the uid from TakeSession forms the profile's path and the
 * token goes with later requests. The player's level, secret and event counter carry over from one
 * round to the next.
 */
#include "Scenarios.h"

namespace hexpop::loadgen {

using Json = nlohmann::json;

bool IsScenario(const std::string& name) { return name == "read" || name == "submit" || name == "mixed"; }

std::string ProfilePath(const Player& player) { return "/UserData/UserProfile/" + player.m_Uid + ".json"; }

// The star list has one entry per level up to 200: level 5 gives five 3s, and level 2'000'000'000
// gives 200.
std::string ProfileBody(const Player& player) {
    return Json{{"m_CurrentLevel", player.m_Level},
                {"m_PlayingLevel", player.m_Level},
                {"m_Gold", 250},
                {"m_LevelStars", std::vector<int>(static_cast<size_t>(player.m_Level > 200 ? 200 : player.m_Level), 3)},
                {"m_BoostAmount", {1, 2, 3, 4, 5, 6, 7}}}
        .dump();
}

std::string BoardBody(const Player& player) {
    return Json{
        {"infos",
         Json::array({{{"level", player.m_Level}, {"userName", player.m_DeviceId}, {"facebookId", player.m_Uid}}})}}
        .dump();
}

// The first sign-in has no secret to send; later ones must include the one TakeSession kept, or
// the server answers 401.
std::string DeviceBody(const Player& player) {
    Json body{{"deviceId", player.m_DeviceId}};
    if (!player.m_Secret.empty()) body["secret"] = player.m_Secret;
    return body.dump();
}

// Counts up before use, so a player's first event has id "1" and time 1 and the ids do not repeat
// within a run.
std::string EventBody(Player& player) {
    const int n = ++player.m_Events;
    return Json{{"events", Json::array({{{"id", std::to_string(n)},
                                         {"name", "play_level_" + std::to_string(player.m_Level)},
                                         {"time", n}}})}}
        .dump();
}

void TakeSession(HttpAgent& agent, Player& player, const Answer& answer) {
    if (answer.m_Status != 200) return;
    // With exceptions turned off, a malformed body yields a discarded value, and the player keeps
    // its old session.
    const Json session = Json::parse(answer.m_Body, nullptr, false);
    if (session.is_discarded()) return;
    agent.SetToken(session.value("token", ""));
    player.m_Uid = session.value("uid", player.m_Uid);
    // The server sends a secret only when it binds the device, so a reply without one must leave
    // the stored secret alone.
    if (session.contains("secret")) player.m_Secret = session["secret"];
}

bool SetUpPlayer(HttpAgent& agent, Player& player, const std::string& scenario) {
    TakeSession(agent, player, agent.SendUnmeasured("POST", "/auth/device", DeviceBody(player)));
    if (player.m_Uid.empty()) return false;
    // Submissions rise without end: their profile allows any level.
    if (scenario == "submit") player.m_Level = 2'000'000'000;
    const Answer stored = agent.SendUnmeasured("PUT", ProfilePath(player), ProfileBody(player));
    // Back to 1 once the profile with the high level is stored; the first submission then carries
    // level 2.
    if (scenario == "submit") player.m_Level = 1;
    return stored.m_Status == 200;
}

}  // namespace hexpop::loadgen
