// The operator's commands on a store: config set/show, events count/tail,
// leaderboard show, user show. Output goes to `out`, one fact or record a
// line; a bad command writes why to `err` and returns 2. Secrets (password
// hashes, token and device digests) are never printed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Storage.h"

namespace hexpop::server {

int RunOperatorCommand(Storage& storage, const std::vector<std::string>& command, std::ostream& out, std::ostream& err);

}  // namespace hexpop::server
