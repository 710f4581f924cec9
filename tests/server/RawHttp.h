// Plain sockets for requests an HTTP library would not send: bad paths,
// huge headers, bytes trickled one at a time.
#pragma once

#include <string>

namespace hexpop::server::test {

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server has closed the connection.
    bool Send(const std::string& bytes);
    // Everything that arrives until the server closes or `timeoutMs` passes.
    std::string ReadUntilClosed(int timeoutMs);
    bool Closed() const { return m_Closed; }

private:
    int m_Fd = -1;
    bool m_Closed = false;
};

// Sends `request` whole and returns the reply (up to the server's close).
std::string RawExchange(int port, const std::string& request, int timeoutMs = 10'000);

// The status of the first reply in `reply`, or 0.
int StatusOf(const std::string& reply);

}  // namespace hexpop::server::test
