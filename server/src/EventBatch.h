// An analytics batch as the client posts it:
//   {"events":[{"id":"…","name":"level_completed","time":1714550400000,
//               "params":{"reward_type":"continue"}},…]}
// `id` is the client's own event id (a resent batch is stored once), `time`
// the client's clock in milliseconds, `params` optional. Throws ApiError
// 400 naming what is wrong.
#pragma once

#include <vector>

#include "Storage.h"
#include "TreeJson.h"

namespace hexpop::server {

constexpr std::size_t kMaxEventsPerBatch = 500;

std::vector<Event> ParseEventBatch(const Json& body);

}  // namespace hexpop::server
