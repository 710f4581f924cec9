/*
 * Sends HTTP requests through one reused libcurl handle and tallies latency and status for each
 * kind of request. The constructor sets the options that hold for the handle's whole life, while
 * Perform sets URL, headers, method and body anew each time. Send adds the bookkeeping around
 * Perform and SendUnmeasured leaves it out. Nothing here is locked, so an agent must not be used
 * by two threads at once.
 */
#include "HttpAgent.h"

#include <chrono>

#include <curl/curl.h>

namespace hexpop::loadgen {

namespace {

// libcurl may call this several times per reply, so it appends; returning any other count would
// abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

int64_t SteadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

HttpAgent::HttpAgent(std::string base) : m_Curl(curl_easy_init()), m_Base(std::move(base)) {
    curl_easy_setopt(m_Curl, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(m_Curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(m_Curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(m_Curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_Curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(m_Curl, CURLOPT_PROTOCOLS_STR, "http");
}

HttpAgent::~HttpAgent() { curl_easy_cleanup(m_Curl); }

Answer HttpAgent::Perform(const char* method, const std::string& path, const std::string& body) {
    Answer answer;
    const std::string url = m_Base + path;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // An empty value removes the header libcurl may add to larger bodies, which would make it wait
    // for a 100 Continue.
    headers = curl_slist_append(headers, "Expect:");
    if (!m_Token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + m_Token).c_str());
    curl_easy_setopt(m_Curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_Curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(m_Curl, CURLOPT_CUSTOMREQUEST, method);
    const bool get = std::string(method) == "GET";
    curl_easy_setopt(m_Curl, CURLOPT_HTTPGET, get ? 1L : 0L);
    if (!get) {
        // libcurl keeps only the pointer, so `body` must live until the transfer ends.
        curl_easy_setopt(m_Curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(m_Curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(m_Curl, CURLOPT_WRITEDATA, &answer.m_Body);
    if (curl_easy_perform(m_Curl) == CURLE_OK) curl_easy_getinfo(m_Curl, CURLINFO_RESPONSE_CODE, &answer.m_Status);
    // The list is not copied either, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    return answer;
}

Answer HttpAgent::Send(const char* kind, const char* method, const std::string& path, const std::string& body,
                       int64_t startedAt) {
    Answer answer = Perform(method, path, body);
    if (m_Measuring) {
        // Requests without a reply are recorded too, under status 0.
        m_Latencies[kind].push_back(static_cast<uint32_t>(SteadyMicros() - startedAt));
        ++m_Statuses[kind][answer.m_Status];
    }
    return answer;
}

Answer HttpAgent::SendUnmeasured(const char* method, const std::string& path, const std::string& body) {
    return Perform(method, path, body);
}

}  // namespace hexpop::loadgen
