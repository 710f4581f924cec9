/*
 * Merges what the agents recorded into one set of latencies and status counts, prints them as text
 * and returns the number of failed replies. The agents are read without locking, so their threads
 * must have been joined before WriteReport is called.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>

namespace hexpop::loadgen {

namespace {

// Needs ascending input and turns µs into ms. With 200 samples, a share of 0.99 picks index 198,
// the second largest; min keeps a share of 1 from running past the end.
double Percentile(const std::vector<uint32_t>& sorted, double share) {
    if (sorted.empty()) return 0;
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())));
    return sorted[at] / 1000.0;
}

// Arguments the format does not use are ignored, and text beyond 159 characters is cut off.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// Sorts the caller's vector in place, which Percentile and the maximum from back() rely on. An
// empty vector prints zeros.
std::string Percentiles(std::vector<uint32_t>& latencies) {
    std::sort(latencies.begin(), latencies.end());
    return Format("p50 %.2f  p90 %.2f  p99 %.2f  max %.2f", Percentile(latencies, 0.5), Percentile(latencies, 0.9),
                  Percentile(latencies, 0.99), latencies.empty() ? 0 : latencies.back() / 1000.0);
}

}  // namespace

int64_t WriteReport(const RunFacts& facts, const std::vector<HttpAgent*>& agents, std::ostream& out) {
    std::vector<uint32_t> latencies;
    std::map<std::string, std::vector<uint32_t>> byKind;
    std::map<std::string, std::map<long, int64_t>> statuses;
    for (const HttpAgent* agent : agents) {
        for (const auto& [kind, times] : agent->m_Latencies) {
            latencies.insert(latencies.end(), times.begin(), times.end());
            byKind[kind].insert(byKind[kind].end(), times.begin(), times.end());
        }
        for (const auto& [kind, counts] : agent->m_Statuses) {
            for (const auto& [status, count] : counts) statuses[kind][status] += count;
        }
    }
    const double total = static_cast<double>(latencies.size());
    out << facts.m_Label << "\n";
    out << Format("  %.0f requests in %.1f s: %.0f requests/s\n", total, facts.m_Seconds, total / facts.m_Seconds);
    out << "  latency ms: " << Percentiles(latencies) << "\n";
    int64_t failures = 0;
    for (const auto& [kind, counts] : statuses) {
        out << "  " << kind << ":";
        for (const auto& [status, count] : counts) {
            // Status 0 stands for a request without a reply; being below 200, it counts as a
            // failure too.
            out << " " << (status == 0 ? std::string("no reply") : std::to_string(status)) << " x" << count;
            if (status < 200 || status >= 300) failures += count;
            if (status == 200) out << Format(" (%.0f/s)", static_cast<double>(count) / facts.m_Seconds);
        }
        // A kind that has statuses but no latencies gets an empty vector from operator[] here, and
        // so zeros.
        out << "; ms " << Percentiles(byKind[kind]) << "\n";
    }
    out << "  errors: " << failures << "\n";
    return failures;
}

}  // namespace hexpop::loadgen
