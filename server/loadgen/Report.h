// The load run's figures: requests, throughput, latency percentiles, and
// the replies of each kind of request by status.
#pragma once

#include <ostream>
#include <vector>

#include "HttpAgent.h"

namespace hexpop::loadgen {

struct RunFacts {
    std::string m_Label;
    double m_Seconds = 0;
};

// Writes the report; returns the number of replies that were not 2xx.
int64_t WriteReport(const RunFacts& facts, const std::vector<HttpAgent*>& agents, std::ostream& out);

}  // namespace hexpop::loadgen
