#include "tools/testserver/lib/HttpFront.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <httplib.h>

#include "tools/testserver/lib/ListenPort.h"

namespace testserver {

namespace {

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

constexpr std::size_t kWorkers = 32;

}  // namespace

HttpFront::HttpFront(Dispatch dispatch) : dispatch_(std::move(dispatch)) {}

HttpFront::~HttpFront() { Stop(); }

bool HttpFront::Start(int port) {
    if (running_) return true;
    // A client that hangs up mid-answer must not end the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    server_ = std::make_unique<httplib::Server>();
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        // Answers go out uncompressed: the library's brotli is far slower than
        // the client it stands beside, and loopback gains nothing from it. The
        // request object is the server's own, never const, so dropping the
        // header before the answer is written is sound.
        const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
        dispatch_(request, response);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->set_payload_max_length(64u * 1024u * 1024u);
    // A kept-alive connection holds its worker until it closes: the client's
    // own connections, its socket and the other players' tests must never
    // leave a request waiting in the queue for a worker, however loaded the
    // machine.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Answers are small and the client waits for each: without this, every
    // answer on a kept connection sits out the peer's delayed ACK.
    server_->set_tcp_nodelay(true);
    // The library's default shares the port (SO_REUSEPORT): a second stand-in
    // of the same user could then bind it too, and the kernel would deal each
    // client's connections out between the two.
    server_->set_socket_options([](auto sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    const auto bind = [this](int candidate) {
        if (candidate == 0) return server_->bind_to_any_port("127.0.0.1");
        return server_->bind_to_port("127.0.0.1", candidate) ? candidate : 0;
    };
    port_ = port == 0 ? BindListenPort(bind) : bind(port);
    if (port_ <= 0) {
        server_.reset();
        port_ = 0;
        return false;
    }
    httplib::Server* server = server_.get();
    thread_ = std::thread([server] { server->listen_after_bind(); });
    // stop() is ignored until the listening loop runs, so wait for it here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    running_ = true;
    return true;
}

void HttpFront::Stop() {
    if (!server_) return;
    server_->stop();
    // Kept-alive connections would hold their workers for seconds; end them.
    ShutdownSockets(port_, -1);
    if (thread_.joinable()) thread_.join();
    server_.reset();
    running_ = false;
}

void HttpFront::DropConnection(const httplib::Request& request) {
    ShutdownSockets(request.local_port, request.remote_port);
}

void HttpFront::ShutdownSockets(int localPort, int remotePort) {
    if (localPort <= 0) return;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return;
    const int own = dirfd(fds);
    while (dirent* entry = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == own) continue;
        struct stat info {};
        if (fstat(static_cast<int>(fd), &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof(local);
        socklen_t peerLength = sizeof(peer);
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
        // The listening socket has no peer and is left to the server.
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
        if (PortOf(local) != localPort) continue;
        if (remotePort >= 0 && PortOf(peer) != remotePort) continue;
        shutdown(static_cast<int>(fd), SHUT_RDWR);
    }
    closedir(fds);
}

}  // namespace testserver
