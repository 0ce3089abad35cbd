#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A numeric address and port; small and copyable, so a worker gets its own.
struct TcpEndpoint {
    std::string address;  // numeric IPv4 or IPv6 text
    int port = 0;
    bool ipv6 = false;
};

enum class TcpProbeOutcome {
    Connected,    // the peer accepted the connection (it was closed again at once)
    Refused,      // the peer answered with a reset
    TimedOut,     // no answer within the probe's time-out
    NotResolved,  // the host name gave no address
    BadAddress,   // not a usable numeric address or port
    Failed,       // any other socket error
};

const char* TcpProbeOutcomeName(TcpProbeOutcome outcome);

struct TcpProbeResult {
    std::uint64_t tag = 0;  // copied from the request, so a caller can drop superseded results
    TcpProbeOutcome outcome = TcpProbeOutcome::Failed;
    TcpEndpoint endpoint;   // the address tried; empty address when none was found
    std::string error;      // empty when connected

    bool Connected() const { return outcome == TcpProbeOutcome::Connected; }
};

struct TcpProbeRequest {
    std::string host;  // a host name, or a numeric IPv4/IPv6 address
    int port = 0;
    // Limit of the connect attempt; zero or negative leaves it to the system.
    // The host-name lookup is bounded by the system resolver alone.
    std::chrono::milliseconds timeout{0};
    // Take the host only as a numeric address, never look it up.
    bool numericOnly = false;
    std::uint64_t tag = 0;
};

// Reachability probes: a host-name lookup and one TCP connect, either blocking
// on the calling thread or on a detached worker whose result comes back to the
// main thread through MainThread::Post. Workers touch nothing but their own
// copy of the request, so the main thread never waits for them.
class TcpProbe {
public:
    using Callback = std::function<void(const TcpProbeResult&)>;

    // A numeric IPv4 or IPv6 address, as is; nullopt for anything else.
    static std::optional<TcpEndpoint> ParseNumeric(std::string_view text, int port);
    // A numeric address as is, otherwise the first address the system
    // resolver gives for the name. Blocking.
    static std::optional<TcpEndpoint> LookUp(const std::string& host, int port);
    // Names under the reserved top-level domain "invalid" never resolve:
    // every caller fails them at once instead of asking the resolver.
    static bool NeverResolves(std::string_view host);
    // The host part of a URL ("https://user@host:443/path" gives "host").
    static std::string HostOfUrl(std::string_view url);
    // One blocking connect attempt, closed again at once when it succeeds.
    static TcpProbeResult Connect(const TcpEndpoint& endpoint, std::chrono::milliseconds timeout);
    // Lookup (unless numericOnly) and connect: the body of a probe worker.
    static TcpProbeResult Run(const TcpProbeRequest& request);

    // Runs the request on a new detached worker thread; onResult is called on
    // the main thread from MainThread::Drain with the request's tag. Results
    // of workers started before the last ResetStaticParams are dropped.
    static void Start(TcpProbeRequest request, Callback onResult);
    // The same for a body of the caller's own (for instance a lookup with a
    // fallback); the body runs on the worker and must touch only what it owns.
    static void StartWorker(std::function<TcpProbeResult()> body, Callback onResult);

    // Workers that have not yet handed back their result.
    static std::size_t RunningWorkers();

    static void ResetStaticParams();
};

}  // namespace engine
