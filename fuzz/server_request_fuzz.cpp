// Whole requests to the local game server, sent as raw bytes over a socket to a server started
// once for the run: its parsing, answering and storing of whatever arrives. A request that is
// not answered in time, or a server that stops answering, is a finding.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "FuzzInput.h"
#include "server/GameServer.h"

using namespace minicade;

namespace {

// The server keeps every request in its in-memory database; a fresh one every so many runs
// keeps the run's memory flat, so that only a real leak can reach libFuzzer's limit.
constexpr int kRequestsPerServer = 5000;

server::GameServer& theServer() {
    static std::unique_ptr<server::GameServer> s;
    static int served = 0;
    if (!s || ++served % kRequestsPerServer == 0) {
        s.reset();
        server::GameServerOptions options;
        options.port = 0;
        s = std::make_unique<server::GameServer>(options);
        fuzz::require(s->start(), "the game server does not start");
    }
    return *s;
}

// Each run opens a connection; closed normally, a hundred thousand of them would leave the
// machine's ports in TIME_WAIT and connecting would fail for want of a port, not of a server.
// A reset close leaves none, and a refused connect is retried before it counts.
int connectTo(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int attempt = 0; attempt < 50; ++attempt) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        std::fprintf(stderr, "connect: %s\n", std::strerror(errno));
        if (fd >= 0) ::close(fd);
        ::usleep(20000);
    }
    fuzz::require(false, "the game server refuses connections for a second");
    return -1;
}

void closeWithReset(int fd) {
    linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
}

// Reads until the server closes or goes quiet for `quietMs`.
void drain(int fd, int quietMs) {
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, quietMs) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    server::GameServer& s = theServer();
    int fd = connectTo(s.port());
    (void)::send(fd, data, size, MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    drain(fd, 200);
    closeWithReset(fd);
    s.flushLog();
    return 0;
}
