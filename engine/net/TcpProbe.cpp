/*
 * Finds out whether a TCP peer accepts connections, on the calling thread or on a detached worker.
 * Run takes a request through ParseNumeric or LookUp to a numeric endpoint and on to Connect; a
 * missing endpoint becomes an ordinary result as well. Start passes Run as the body to
 * StartWorker, which posts the result to the main thread. The two atomics are the only state the
 * threads share: one counts workers, the other tells whether a result is still wanted after
 * ResetStaticParams.
 */
#include "engine/net/TcpProbe.h"

#include <cctype>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/MainThread.h"

namespace engine {
namespace {

std::atomic<std::size_t> g_runningWorkers{0};
// StartWorker remembers this number and delivers only while it still matches, so raising it
// silences outstanding callbacks without stopping a thread.
std::atomic<std::uint64_t> g_generation{0};

std::string ErrorText(int error) { return std::system_category().message(error); }

// Owns one descriptor and closes it on every return path of Connect. It is not copyable, since two
// owners would close the same number twice; the negative value of a failed ::socket is left alone.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Fd() const { return fd_; }

private:
    int fd_;
};

TcpProbeResult Outcome(const TcpEndpoint& endpoint, TcpProbeOutcome outcome, std::string error = {}) {
    TcpProbeResult result;
    result.outcome = outcome;
    result.endpoint = endpoint;
    result.error = std::move(error);
    return result;
}

// ETIMEDOUT is the system's own connect limit, so TimedOut can come back even when the caller set
// no time-out.
TcpProbeOutcome OutcomeOfError(int error) {
    switch (error) {
        case ECONNREFUSED:
        case ECONNRESET:
            return TcpProbeOutcome::Refused;
        case ETIMEDOUT:
            return TcpProbeOutcome::TimedOut;
        default:
            return TcpProbeOutcome::Failed;
    }
}

}  // namespace

const char* TcpProbeOutcomeName(TcpProbeOutcome outcome) {
    switch (outcome) {
        case TcpProbeOutcome::Connected: return "Connected";
        case TcpProbeOutcome::Refused: return "Refused";
        case TcpProbeOutcome::TimedOut: return "TimedOut";
        case TcpProbeOutcome::NotResolved: return "NotResolved";
        case TcpProbeOutcome::BadAddress: return "BadAddress";
        case TcpProbeOutcome::Failed: return "Failed";
    }
    return "?";
}

std::optional<TcpEndpoint> TcpProbe::ParseNumeric(std::string_view text, int port) {
    // inet_pton needs a terminated string, which a string_view does not promise. The port is
    // passed through unchecked here; Connect tests its range.
    const std::string address(text);
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return TcpEndpoint{address, port, false};
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
        return TcpEndpoint{address, port, true};
    }
    return std::nullopt;
}

// Ignores case and trailing dots and matches whole labels only: "Foo.INVALID." becomes
// "foo.invalid" and matches because a dot precedes the last 7 characters, while "notinvalid" does
// not.
bool TcpProbe::NeverResolves(std::string_view host) {
    std::string name(host);
    while (!name.empty() && name.back() == '.') {
        name.pop_back();
    }
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    constexpr std::string_view kReserved = "invalid";
    if (name == kReserved) {
        return true;
    }
    return name.size() > kReserved.size() &&
           name.compare(name.size() - kReserved.size(), kReserved.size(), kReserved) == 0 &&
           name[name.size() - kReserved.size() - 1] == '.';
}

std::string TcpProbe::HostOfUrl(std::string_view url) {
    std::string_view rest = url;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest = rest.substr(scheme + 3);
    }
    // The cut at path, query or fragment comes first, so an "@" or ":" further on is not taken for
    // user info or a port.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    // An IPv6 host has colons of its own, so the brackets decide: "[::1]:80" has its "]" at index
    // 4 and gives the 3 characters "::1".
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        return std::string(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(rest.substr(0, rest.find(':')));
}

std::optional<TcpEndpoint> TcpProbe::LookUp(const std::string& host, int port) {
    if (auto numeric = ParseNumeric(host, port)) {
        return numeric;
    }
    if (host.empty() || NeverResolves(host)) {
        return std::nullopt;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    // Stays empty when the first entry is of neither family or cannot be written as text; later
    // entries are not tried.
    std::optional<TcpEndpoint> endpoint;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (found->ai_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size()) != nullptr) {
            endpoint = TcpEndpoint{text.data(), port, false};
        }
    } else if (found->ai_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(found->ai_addr);
        if (inet_ntop(AF_INET6, &in6->sin6_addr, text.data(), text.size()) != nullptr) {
            endpoint = TcpEndpoint{text.data(), port, true};
        }
    }
    freeaddrinfo(found);
    return endpoint;
}

TcpProbeResult TcpProbe::Connect(const TcpEndpoint& endpoint, std::chrono::milliseconds timeout) {
    if (endpoint.port <= 0 || endpoint.port > 65535) {
        return Outcome(endpoint, TcpProbeOutcome::BadAddress, "Port out of range");
    }
    // Large enough for either address family; length later tells connect how much of it is in use.
    sockaddr_storage storage{};
    socklen_t length = 0;
    const auto port = htons(static_cast<std::uint16_t>(endpoint.port));
    if (endpoint.ipv6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = port;
        if (inet_pton(AF_INET6, endpoint.address.c_str(), &in6->sin6_addr) != 1) {
            return Outcome(endpoint, TcpProbeOutcome::BadAddress, "Not a numeric IPv6 address");
        }
        length = sizeof(sockaddr_in6);
    } else {
        auto* in = reinterpret_cast<sockaddr_in*>(&storage);
        in->sin_family = AF_INET;
        in->sin_port = port;
        if (inet_pton(AF_INET, endpoint.address.c_str(), &in->sin_addr) != 1) {
            return Outcome(endpoint, TcpProbeOutcome::BadAddress, "Not a numeric IPv4 address");
        }
        length = sizeof(sockaddr_in);
    }

    // Non-blocking, so connect returns at once and the poll below can keep the caller's limit.
    Socket socket(::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.Fd() < 0) {
        // Copied first, because a later library call may overwrite errno.
        const int error = errno;
        return Outcome(endpoint, TcpProbeOutcome::Failed, ErrorText(error));
    }
    if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&storage), length) == 0) {
        return Outcome(endpoint, TcpProbeOutcome::Connected);
    }
    // EINPROGRESS is the normal answer of a non-blocking connect; anything else is already the
    // final failure.
    if (errno != EINPROGRESS) {
        const int error = errno;
        return Outcome(endpoint, OutcomeOfError(error), ErrorText(error));
    }

    using Clock = std::chrono::steady_clock;
    const bool limited = timeout.count() > 0;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int waitMs = -1;
        if (limited) {
            // Worked out anew on each turn, so a signal does not lengthen the wait: with a 250 ms
            // limit and an interruption after 100 ms, the next poll gets at most 150 ms. The cast
            // rounds down, so less than 1 ms left counts as expired.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return Outcome(endpoint, TcpProbeOutcome::TimedOut, "Connect timed out");
            }
            waitMs = static_cast<int>(left.count());
        }
        pollfd watch{socket.Fd(), POLLOUT, 0};
        const int ready = ::poll(&watch, 1, waitMs);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            return Outcome(endpoint, TcpProbeOutcome::Failed, ErrorText(error));
        }
        if (ready == 0) {
            continue;  // the deadline test above decides
        }
        // A failed connect also wakes the poll, so being ready proves nothing; SO_ERROR holds how
        // the attempt ended, with 0 for connected.
        int error = 0;
        socklen_t errorLength = sizeof(error);
        if (::getsockopt(socket.Fd(), SOL_SOCKET, SO_ERROR, &error, &errorLength) != 0) {
            error = errno;
        }
        if (error == 0) {
            return Outcome(endpoint, TcpProbeOutcome::Connected);
        }
        return Outcome(endpoint, OutcomeOfError(error), ErrorText(error));
    }
}

TcpProbeResult TcpProbe::Run(const TcpProbeRequest& request) {
    std::optional<TcpEndpoint> endpoint =
        request.numericOnly ? ParseNumeric(request.host, request.port) : LookUp(request.host, request.port);
    TcpProbeResult result;
    if (!endpoint) {
        result.outcome = request.numericOnly ? TcpProbeOutcome::BadAddress : TcpProbeOutcome::NotResolved;
        result.error = request.numericOnly ? "Not a numeric address: " + request.host
                                           : "Cannot resolve " + request.host;
        // Only the port is filled in; the empty address tells the caller that nothing was tried.
        result.endpoint.port = request.port;
    } else {
        result = Connect(*endpoint, request.timeout);
    }
    // Set last because Connect builds a fresh result, which would overwrite a tag set earlier.
    result.tag = request.tag;
    return result;
}

void TcpProbe::Start(TcpProbeRequest request, Callback onResult) {
    StartWorker([request = std::move(request)] { return Run(request); }, std::move(onResult));
}

void TcpProbe::StartWorker(std::function<TcpProbeResult()> body, Callback onResult) {
    const std::uint64_t generation = g_generation.load();
    // The generation is compared on the main thread at delivery, so a reset also drops results
    // that are already posted but not yet run. An empty callback is skipped.
    auto deliver = [generation, onResult = std::move(onResult)](TcpProbeResult result) mutable {
        MainThread::Post([generation, onResult = std::move(onResult), result = std::move(result)] {
            if (onResult && generation == g_generation.load()) {
                onResult(result);
            }
        });
    };
    // Counted before the thread exists, so a quick worker cannot take the count below zero; the
    // catch takes it back when no thread started.
    ++g_runningWorkers;
    try {
        // The thread gets its own copy of deliver, so the original still holds the callback if the
        // constructor throws.
        std::thread([body = std::move(body), deliver]() mutable {
            // The result is posted before the count drops, so a worker that is no longer counted
            // has its result queued already.
            deliver(body ? body() : Outcome({}, TcpProbeOutcome::Failed, "No probe body"));
            --g_runningWorkers;
        }).detach();
    } catch (const std::system_error& error) {
        --g_runningWorkers;
        deliver(Outcome({}, TcpProbeOutcome::Failed, std::string("Cannot start a probe thread: ") + error.what()));
    }
}

std::size_t TcpProbe::RunningWorkers() { return g_runningWorkers.load(); }

// Running workers go on to their end and stay counted; only their callbacks are dropped.
void TcpProbe::ResetStaticParams() { ++g_generation; }

}  // namespace engine
