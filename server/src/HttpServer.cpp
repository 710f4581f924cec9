/*
 * Runs each accepted connection as a loop of requests over a buffered socket stream that enforces
 * a deadline and a byte budget. The loop waits for input, starts a fresh allowance, lets httplib
 * parse and answer, then decides whether the connection may carry another request. Stream, error
 * handler and loop tell each other about timeouts and wanted closes through two thread-local
 * flags. That works because one thread serves a connection from start to end.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace hexpop::server {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Both flags describe the request this thread is serving. Threads are reused for other
// connections, so each flag must be reset before every request.
thread_local bool t_CloseAfterReply = false;
thread_local bool t_TimedOut = false;

const char* StatusText(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "no such path";
        case 405: return "method not allowed";
        case 408: return "the request took too long to arrive";
        case 413: return "the request is too large";
        case 414: return "the request path is too long";
        case 431: return "the request headers are too large";
        case 503: return "storage unavailable";
        default: return status >= 500 ? "internal error" : "request refused";
    }
}

// poll also reports errors and hangups, so true means only that the next recv or send will not
// block; that call finds out what happened.
bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

// On failure ip and port keep whatever the caller put in them.
void PeerText(int fd, bool remote, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int rc = remote ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                          : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// A socket read through a buffer, against the current request's deadline
// and byte budget: past either, reads fail and the request ends.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int fd, const HttpLimits& limits) : m_Fd(fd), m_Limits(limits) {}

    bool WaitForRequest(const httplib::Server& server) {
        // One recv may bring in the start of the next request too. Those bytes are no longer in
        // the socket, so polling it could wait for data that has already arrived.
        if (m_Start < m_End) return true;
        // Waits in slices of 100 ms so that a stopping server is noticed soon; the default 5000 ms
        // makes at most 50 slices.
        for (int waited = 0; waited < m_Limits.m_IdleTimeoutMs && server.is_running(); waited += 100) {
            if (WaitFor(m_Fd, POLLIN, 100)) return true;
        }
        return false;
    }

    // Must run before the first read of each request: the budget starts at 0, and with an empty
    // buffer the read would fail at once. Bytes already buffered are not charged to the new
    // budget. The broken mark is deliberately left alone, as a broken connection stays broken.
    void BeginRequest() {
        m_Deadline = SteadyClock::now() + std::chrono::milliseconds(m_Limits.m_RequestTimeoutMs);
        m_Budget = m_Limits.m_RequestBytes;
        m_Wrote = false;
        t_TimedOut = false;
    }

    bool Broken() const { return m_Broken; }
    bool Wrote() const { return m_Wrote; }

    bool is_readable() const override { return m_Start < m_End || WaitFor(m_Fd, POLLIN, RemainingMs()); }
    bool is_writable() const override { return WaitFor(m_Fd, POLLOUT, m_Limits.m_WriteTimeoutMs); }

    // Hands out at most what is buffered, so a read may return less than asked. The socket is
    // touched only when the buffer is empty, which lets Fill overwrite it from the start.
    ssize_t read(char* ptr, size_t size) override {
        if (m_Start == m_End && !Fill()) return -1;
        const size_t n = std::min(size, m_End - m_Start);
        std::memcpy(ptr, m_Buffer + m_Start, n);
        m_Start += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        m_Wrote = true;
        size_t sent = 0;
        while (sent < size) {
            // Each wait gets the full write timeout, so the limit is on a stalled client, not on
            // the total time of a long reply.
            if (!is_writable()) return MarkBroken();
            // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise
            // SIGPIPE, which by default ends the whole process.
            const ssize_t n = ::send(m_Fd, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return MarkBroken();
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { PeerText(m_Fd, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { PeerText(m_Fd, false, ip, port); }
    socket_t socket() const override { return m_Fd; }

private:
    int RemainingMs() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_Deadline - SteadyClock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

    bool Fill() {
        // MarkBroken returns -1, so the comparison is false: one expression marks the connection
        // and reports the failure.
        if (m_Budget == 0) return MarkBroken() > 0;
        const int left = RemainingMs();
        if (left == 0 || !WaitFor(m_Fd, POLLIN, left)) {
            // Set only for a missed deadline. A spent budget or a closed peer also breaks the
            // stream but must not be answered as 408.
            t_TimedOut = true;
            return MarkBroken() > 0;
        }
        ssize_t n;
        do {
            // Never takes more than the budget has left. The default of 320 KiB allows 40 full
            // buffers of 8192 bytes.
            n = ::recv(m_Fd, m_Buffer, std::min(sizeof m_Buffer, m_Budget), 0);
        } while (n < 0 && errno == EINTR);
        // Zero means the peer closed its side, which ends the request just as an error does.
        if (n <= 0) return MarkBroken() > 0;
        m_Start = 0;
        m_End = static_cast<size_t>(n);
        m_Budget -= m_End;
        return true;
    }

    // Marks the connection as done for; returns the failed read's -1.
    ssize_t MarkBroken() {
        m_Broken = true;
        return -1;
    }

    int m_Fd;
    const HttpLimits& m_Limits;
    char m_Buffer[8192];
    // Unread bytes lie from m_Start up to, not including, m_End; equal values mean an empty
    // buffer.
    size_t m_Start = 0;
    size_t m_End = 0;
    size_t m_Budget = 0;
    SteadyClock::time_point m_Deadline{};
    bool m_Broken = false;
    bool m_Wrote = false;
};

// When a request ran out of time before httplib could answer it (still in
// its request line), the 408 is written here.
void AnswerTimeout(ConnectionStream& stream) {
    // If anything was written, httplib has already begun a reply, and a second one would corrupt
    // the response.
    if (!t_TimedOut || stream.Wrote()) return;
    const std::string body = nlohmann::json{{"error", StatusText(408)}}.dump();
    const std::string reply = "HTTP/1.1 408 Request Timeout\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    stream.write(reply.data(), reply.size());
}

}  // namespace

HttpServer::HttpServer(const HttpLimits& limits) : m_Limits(limits) {
    const size_t threads = static_cast<size_t>(limits.m_Threads < 1 ? 1 : limits.m_Threads);
    // The count is captured by value because httplib calls this factory later, when it starts
    // serving.
    new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    set_payload_max_length(limits.m_RequestBytes);
    // Only for the Keep-Alive header's figures; the loop below enforces them.
    set_keep_alive_max_count(static_cast<size_t>(limits.m_RequestsPerConnection));
    set_keep_alive_timeout(limits.m_IdleTimeoutMs / 1000);
    set_error_handler(HandlerWithResponse(WriteErrorBody));
}

int HttpServer::Bind(const std::string& host, int port) {
    // Both ways of binding are brought to one result: the port in use, or -1 on failure.
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    ::listen(svr_sock_, SOMAXCONN);  // httplib's own backlog is 5
    return bound;
}

void HttpServer::Serve() { listen_after_bind(); }

void HttpServer::CloseAfterReply(httplib::Response& response) {
    // The flag makes the connection loop stop; the header tells the client.
    t_CloseAfterReply = true;
    response.set_header("Connection", "close");
}

httplib::Server::HandlerResponse HttpServer::WriteErrorBody(const httplib::Request&, httplib::Response& response) {
    // A deadline missed while reading can reach this point under another error status, so the flag
    // decides.
    if (t_TimedOut) response.status = 408;
    // A handler's own error text is kept, except after a timeout, when it would not match the 408.
    if (!response.body.empty() && !t_TimedOut) return HandlerResponse::Unhandled;
    CloseAfterReply(response);
    response.set_content(nlohmann::json{{"error", StatusText(response.status)}}.dump(), "application/json");
    return HandlerResponse::Handled;
}

bool HttpServer::process_and_close_socket(socket_t sock) {
    const int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ConnectionStream stream(sock, m_Limits);
    for (int served = 0; served < m_Limits.m_RequestsPerConnection; ++served) {
        if (!stream.WaitForRequest(*this)) break;
        stream.BeginRequest();
        t_CloseAfterReply = false;
        bool closed = false;
        // httplib is told in advance that this is the last request, so its reply can announce the
        // close. With a limit of 1000 that is the pass where served is 999.
        const bool last = served + 1 >= m_Limits.m_RequestsPerConnection;
        const bool answered = process_request(stream, last, closed, nullptr);
        // Must come before the checks below, since a timed-out stream is also broken and would
        // leave the loop without an answer.
        AnswerTimeout(stream);
        if (!answered || closed || t_CloseAfterReply || stream.Broken()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace hexpop::server
