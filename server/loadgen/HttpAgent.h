// One load-generator connection: a libcurl handle that keeps its
// connection alive, records the latency of every request and counts the
// replies by status.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef void CURL;

namespace hexpop::loadgen {

struct Answer {
    long m_Status = 0;  // 0: no reply
    std::string m_Body;
};

class HttpAgent {
public:
    explicit HttpAgent(std::string base);
    ~HttpAgent();
    HttpAgent(const HttpAgent&) = delete;
    HttpAgent& operator=(const HttpAgent&) = delete;

    void SetToken(const std::string& token) { m_Token = token; }
    // `kind` names the request in the report; `startedAt` (µs, steady
    // clock) is when it was due, so a late start counts in its latency.
    Answer Send(const char* kind, const char* method, const std::string& path, const std::string& body,
                int64_t startedAt);
    // Outside the measured run (setting players up).
    Answer SendUnmeasured(const char* method, const std::string& path, const std::string& body);

    bool m_Measuring = false;
    std::map<std::string, std::vector<uint32_t>> m_Latencies;   // kind → µs
    std::map<std::string, std::map<long, int64_t>> m_Statuses;  // kind → status → count

private:
    Answer Perform(const char* method, const std::string& path, const std::string& body);

    CURL* m_Curl;
    std::string m_Base;
    std::string m_Token;
};

int64_t SteadyMicros();

}  // namespace hexpop::loadgen
