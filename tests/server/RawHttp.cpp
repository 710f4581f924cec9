/*
 * Speaks to the server over a bare loopback TCP socket, so a test decides exactly which bytes go
 * out and when. Sending and reading share one closed flag: a failed send or an ended read sets it,
 * and later reads then return at once. The one-shot exchange connects, sends, and collects the
 * reply until close or timeout.
 */
#include "RawHttp.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace hexpop::server::test {

RawConnection::RawConnection(int port) {
    m_Fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the server");
    }
}

RawConnection::~RawConnection() { close(m_Fd); }

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // The kernel may take part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error return; otherwise SIGPIPE would end the test process.
        const ssize_t n = send(m_Fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            m_Closed = true;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string RawConnection::ReadUntilClosed(int timeoutMs) {
    std::string received;
    // One deadline covers the whole read, so a reply trickling in cannot extend it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_Closed) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd entry{m_Fd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t n = recv(m_Fd, buffer, sizeof buffer, 0);
        if (n <= 0) m_Closed = true;
        else received.append(buffer, static_cast<size_t>(n));
    }
    return received;
}

std::string RawExchange(int port, const std::string& request, int timeoutMs) {
    RawConnection connection(port);
    connection.Send(request);
    return connection.ReadUntilClosed(timeoutMs);
}

int StatusOf(const std::string& reply) {
    // Twelve characters are the least that hold a status: in "HTTP/1.1 404" the code starts at
    // index 9.
    if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
    return std::stoi(reply.substr(9, 3));
}

}  // namespace hexpop::server::test
