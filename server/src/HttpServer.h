// The HTTP front: cpp-httplib parses and routes requests; this class owns
// the connections. Each whole request must arrive within a deadline (a
// client that trickles bytes is cut off with 408 and the connection
// closed), and within a byte budget; replies go out without Nagle delays;
// the listen backlog is deep; a connection serves a bounded number of
// requests. Handlers may ask for their connection to close after the reply
// (for instance when they refused a body without reading it).
#pragma once

#include <cstddef>
#include <string>

#include <httplib.h>

namespace hexpop::server {

struct HttpLimits {
    int m_Threads = 128;                      // connections served at once
    int m_RequestTimeoutMs = 10'000;          // from a request's first byte to its last
    int m_IdleTimeoutMs = 5'000;              // waiting for the next request on a connection
    int m_WriteTimeoutMs = 5'000;             // each write of a reply
    std::size_t m_RequestBytes = 320 * 1024;  // request line, headers and body together
    int m_RequestsPerConnection = 1000;
};

class HttpServer : public httplib::Server {
public:
    explicit HttpServer(const HttpLimits& limits);

    // Binds host:port (port 0: any free port) and returns the port; throws
    // std::runtime_error when the address cannot be bound.
    int Bind(const std::string& host, int port);
    // Serves until stop(); call after Bind.
    void Serve();

    // For handlers: close this request's connection once `response` is out
    // (and tell the client so).
    static void CloseAfterReply(httplib::Response& response);

private:
    bool process_and_close_socket(socket_t sock) override;
    static HandlerResponse WriteErrorBody(const httplib::Request& request, httplib::Response& response);

    HttpLimits m_Limits;
};

}  // namespace hexpop::server
