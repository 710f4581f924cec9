// What the load generator's connections do. Each connection is one
// simulated player on its own keep-alive connection:
//   read    GET /Leaderboard.json, again and again;
//   submit  PUT /Leaderboard.json with a rising level of its own;
//   mixed   whole sessions: device sign-in, read profile, read remote
//           configuration, read the leaderboard, submit, five single-event
//           posts, write the profile (11 requests).
#pragma once

#include <string>

#include "HttpAgent.h"

namespace hexpop::loadgen {

struct Player {
    std::string m_DeviceId;
    std::string m_Secret;
    std::string m_Uid;
    int m_Level = 1;
    int m_Events = 0;
};

bool IsScenario(const std::string& name);

// Signs the player in and stores its first profile (not measured). False
// when the server refused.
bool SetUpPlayer(HttpAgent& agent, Player& player, const std::string& scenario);

// One round of the scenario: one request for read and submit, one session
// for mixed. `due` gives each request's due time in µs (steady clock), and
// may wait for it.
template <class Due>
void RunRound(HttpAgent& agent, Player& player, const std::string& scenario, Due&& due);

}  // namespace hexpop::loadgen

#include "ScenariosImpl.h"
