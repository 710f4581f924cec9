// The scenarios' rounds (templates on the pacing of their requests).
#pragma once

#include <nlohmann/json.hpp>

namespace hexpop::loadgen {

// Declared here because the template below calls them from whichever file instantiates it; their
// bodies are in Scenarios.cpp.
std::string ProfilePath(const Player& player);
std::string ProfileBody(const Player& player);
std::string BoardBody(const Player& player);
std::string DeviceBody(const Player& player);
std::string EventBody(Player& player);
void TakeSession(HttpAgent& agent, Player& player, const Answer& answer);

// due() is an argument of each Send, so any pacing sleep is over before Send is entered, and Send
// receives the planned time.
template <class Due>
void RunRound(HttpAgent& agent, Player& player, const std::string& scenario, Due&& due) {
    if (scenario == "read") {
        agent.Send("read leaderboard", "GET", "/Leaderboard.json", "", due());
        return;
    }
    if (scenario == "submit") {
        ++player.m_Level;
        agent.Send("submit", "PUT", "/Leaderboard.json", BoardBody(player), due());
        return;
    }
    // Comes first because the requests after it use the new token and the uid.
    TakeSession(agent, player, agent.Send("device sign-in", "POST", "/auth/device", DeviceBody(player), due()));
    agent.Send("read profile", "GET", ProfilePath(player), "", due());
    agent.Send("read config", "GET", "/RemoteConfig.json", "", due());
    agent.Send("read leaderboard", "GET", "/Leaderboard.json", "", due());
    agent.Send("submit", "PUT", "/Leaderboard.json", BoardBody(player), due());
    for (int i = 0; i < 5; ++i) agent.Send("event", "POST", "/Events.json", EventBody(player), due());
    // Raised between the submission and the profile: the first session submits level 1 and stores
    // a profile at level 2, which the next session then submits.
    ++player.m_Level;
    agent.Send("write profile", "PUT", ProfilePath(player), ProfileBody(player), due());
}

}  // namespace hexpop::loadgen
