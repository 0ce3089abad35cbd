/*
 * Runs a web-socket client connection on a worker thread of its own and reports its events on the
 * main thread. Connect parses the URL, builds a session for plain or TLS transport and starts the
 * worker; the session then resolves, connects, shakes hands and keeps reading until the connection
 * ends. Calls from the owner are posted to the worker's io_context, and events return through
 * MainThread::Post. The two sides share an atomic state and the handler set, which the session
 * holds only weakly, so events for a destroyed socket vanish.
 */
#include "engine/net/WebSocket.h"

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/TcpProbe.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

// The owner's handlers. They have no lock: the worker only passes a weak pointer along, and the
// handlers are read in calls posted to the main thread, so they must be set there too.
struct WebSocket::Front {
    std::function<void()> onOpen;
    std::function<void(const std::string&)> onText;
    std::function<void(int, const std::string&)> onClose;
    std::function<void(const std::string&)> onError;
};

// Outlives whichever side goes first, as both hold it. The state can run ahead of the handlers: it
// may already read Closed while onClose is still queued.
struct WebSocket::Shared {
    std::atomic<State> state{State::Idle};
};

// The I/O side of one connection. Lives on the worker thread only.
struct WebSocket::Session {
    virtual ~Session() = default;
    virtual void Start() = 0;
    virtual void Send(std::string text) = 0;
    virtual void Close(int code, std::string reason) = 0;
    // The owner is going away: end everything, raise nothing.
    virtual void Abort() = 0;
};

namespace {

constexpr int kAbnormalClosure = 1006;

struct Address {
    bool tls = false;
    std::string host;
    std::string port;
    std::string target;
};

std::optional<Address> ParseAddress(const std::string& url) {
    Address address;
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        address.tls = true;
        rest = url.substr(6);
    } else {
        return std::nullopt;
    }
    const std::size_t slash = rest.find_first_of("/?");
    std::string authority = rest.substr(0, slash);
    address.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (address.target.front() == '?') address.target.insert(0, "/");
    // A bracketed IPv6 host is cut at its "]", as its own colons would mislead the port search:
    // "[::1]:9" gives "::1" and "9".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        address.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            address.port = authority.substr(close + 2);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        address.host = authority.substr(0, colon);
        if (colon != std::string::npos) address.port = authority.substr(colon + 1);
    }
    if (address.host.empty()) return std::nullopt;
    // Covers both a URL without a port and one that ends in a bare colon.
    if (address.port.empty()) address.port = address.tls ? "443" : "80";
    for (const char c : address.port) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return address;
}

// Once started, a session runs on the one worker thread, so its members need no lock. Each pending
// operation holds a shared_ptr to the session, which keeps the buffers and the stream alive until
// its handler has run. ended_ goes from false to true once, and whoever sets it first decides the
// end: at most one of onClose and onError is raised.
template <bool Tls>
class StreamSession : public WebSocket::Session, public std::enable_shared_from_this<StreamSession<Tls>> {
    using Stream = std::conditional_t<Tls, websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
                                      websocket::stream<beast::tcp_stream>>;

public:
    StreamSession(asio::io_context& context, Address address, std::weak_ptr<WebSocket::Front> front,
                  std::shared_ptr<WebSocket::Shared> shared, int timeoutMs, const std::string& caFile)
        : resolver_(context),
          sslContext_(ssl::context::tls_client),
          ws_(MakeStream(context, sslContext_)),
          address_(std::move(address)),
          front_(std::move(front)),
          shared_(std::move(shared)),
          timeout_(std::chrono::milliseconds(timeoutMs)) {
        if constexpr (Tls) {
            sslContext_.set_default_verify_paths();
            if (!caFile.empty()) {
                beast::error_code ec;
                sslContext_.load_verify_file(caFile, ec);
                if (ec) Log::Warning("WebSocket: cannot read CA file ", caFile, ": ", ec.message());
            }
            sslContext_.set_verify_mode(ssl::verify_peer);
        }
    }

    // The lookup has no limit of its own. After it, timeout_ starts afresh for each step, so 5000
    // ms allows a wss connection up to 15 s for connect, TLS and web-socket handshake together.
    void Start() override {
        shared_->state = WebSocket::State::Connecting;
        if (TcpProbe::NeverResolves(address_.host)) {
            return Fail("resolve", boost::asio::error::host_not_found);
        }
        resolver_.async_resolve(address_.host, address_.port,
                                [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                                    if (ec) return self->Fail("resolve", ec);
                                    self->OnResolved(results);
                                });
    }

    void Send(std::string text) override {
        // The state is tested again here because it may have changed since the owner's call was
        // posted. Texts that come after a close was queued are dropped.
        if (ended_ || shared_->state != WebSocket::State::Open || closeQueued_) return;
        outbox_.push_back(std::move(text));
        if (!writing_) WriteNext();
    }

    void Close(int code, std::string reason) override {
        // A second close (the owner's own, then its destructor's) leaves the
        // handshake already under way to finish.
        if (ended_ || closeQueued_) return;
        if (shared_->state != WebSocket::State::Open) {
            // Still connecting: give the attempt up quietly.
            ended_ = true;
            // No event is raised. The cancelled step still completes, but its handler finds ended_
            // set and returns.
            shared_->state = WebSocket::State::Closed;
            CloseTransport();
            return;
        }
        closeQueued_ = true;
        closeCode_ = code;
        closeReason_ = std::move(reason);
        shared_->state = WebSocket::State::Closing;
        // With a write under way the close waits for the queue: after Send a, Send b and Close,
        // both texts go out before WriteNext starts the closing handshake.
        if (!writing_) StartClose();
    }

    void Abort() override {
        ended_ = true;
        shared_->state = WebSocket::State::Closed;
        resolver_.cancel();
        CloseTransport();
    }

private:
    static Stream MakeStream(asio::io_context& context, ssl::context& sslContext) {
        if constexpr (Tls) {
            return Stream(context, sslContext);
        } else {
            (void)sslContext;
            return Stream(context);
        }
    }

    // Callers set ended_ first, because closing the socket completes the pending operations with
    // errors that must not be reported. The error codes are ignored, as the socket may never have
    // been connected.
    void CloseTransport() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

    void OnResolved(const tcp::resolver::results_type& results) {
        if (ended_) return;
        beast::get_lowest_layer(ws_).expires_after(timeout_);
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                if (ec) return self->Fail("connect", ec);
                self->OnConnected();
            });
    }

    void OnConnected() {
        if (ended_) return;
        if constexpr (Tls) {
            auto& tlsStream = ws_.next_layer();
            // The server name travels in the first handshake message, so it has to be set before
            // async_handshake starts.
            if (!SSL_set_tlsext_host_name(tlsStream.native_handle(), address_.host.c_str())) {
                return Fail("tls", beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
            }
            tlsStream.set_verify_callback(ssl::host_name_verification(address_.host));
            beast::get_lowest_layer(ws_).expires_after(timeout_);
            tlsStream.async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
                if (ec) return self->Fail("tls handshake", ec);
                self->Handshake();
            });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        if (ended_) return;
        // From here the web-socket layer keeps its own time limits.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeouts{};
        // The web-socket layer applies this limit to the closing handshake as well, so a silent
        // peer cannot hold up a close for good.
        timeouts.handshake_timeout = timeout_;
        // An open connection may stay silent for any length of time without being dropped.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        // The Host header names the port only when it is not the scheme's own: "h" for wss on 443,
        // "h:8443" for wss on 8443.
        const bool defaultPort = address_.port == (Tls ? "443" : "80");
        const std::string host = defaultPort ? address_.host : address_.host + ":" + address_.port;
        ws_.async_handshake(host, address_.target, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return self->Fail("handshake", ec);
            self->OnOpened();
        });
    }

    void OnOpened() {
        if (ended_) return;
        // Set before the event is posted, so a Send from inside onOpen is accepted.
        shared_->state = WebSocket::State::Open;
        Post([](WebSocket::Front& front) {
            if (auto handler = front.onOpen) handler();
        });
        Read();
    }

    // Keeps exactly one read pending for as long as the connection lives. It is also the place
    // where a lost connection or the peer's close shows up, through Finish.
    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Finish(ec);
            std::string text = beast::buffers_to_string(self->buffer_.data());
            // The text has been copied out; without this the next message would be appended to it.
            self->buffer_.consume(self->buffer_.size());
            if (self->ended_) return;
            self->Post([text = std::move(text)](WebSocket::Front& front) {
                if (auto handler = front.onText) handler(text);
            });
            self->Read();
        });
    }

    // Sends the queue one text at a time, because the stream allows a single pending write.
    // writing_ stays true from the first text until the queue is empty, and only then may a queued
    // close start.
    void WriteNext() {
        if (ended_) return;
        if (outbox_.empty()) {
            writing_ = false;
            if (closeQueued_) StartClose();
            return;
        }
        writing_ = true;
        ws_.text(true);
        // The buffer refers to the string in the queue, so the entry is removed only after the
        // write has completed. Adding to the back of a deque leaves it in place.
        ws_.async_write(asio::buffer(outbox_.front()), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->writing_ = false;
                self->outbox_.clear();
                // The read loop reports the end of the connection.
                return;
            }
            self->outbox_.pop_front();
            self->WriteNext();
        });
    }

    void StartClose() {
        // WriteNext and Close can both lead here, but the closing handshake may be started only
        // once.
        if (ended_ || closeStarted_) return;
        closeStarted_ = true;
        websocket::close_reason reason(static_cast<websocket::close_code>(closeCode_), closeReason_);
        ws_.async_close(reason, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return self->Finish(ec);
            self->Finish(websocket::error::closed);
        });
    }

    // The read loop and the closing handshake can both report the same end; ended_ lets the first
    // through.
    void Finish(beast::error_code ec) {
        if (ended_) return;
        ended_ = true;
        shared_->state = WebSocket::State::Closed;
        int code = kAbnormalClosure;
        std::string reason = ec.message();
        if (ec == websocket::error::closed) {
            const websocket::close_reason& received = ws_.reason();
            // The peer's code and reason win if it sent a code, otherwise the ones kept here are
            // used, with 1000 as the default. Any other error, such as a reset connection, keeps
            // 1006 and the error's text.
            code = received.code != websocket::close_code::none ? static_cast<int>(received.code) : closeCode_;
            reason = received.code != websocket::close_code::none ? std::string(received.reason.c_str()) : closeReason_;
        }
        CloseTransport();
        Post([code, reason](WebSocket::Front& front) {
            if (auto handler = front.onClose) handler(code, reason);
        });
    }

    // For failures before the connection is open: the owner gets onError with the step in front,
    // as in "connect: ...", and no onClose.
    void Fail(const char* step, beast::error_code ec) {
        if (ended_) return;
        ended_ = true;
        shared_->state = WebSocket::State::Closed;
        CloseTransport();
        std::string message = std::string(step) + ": " + ec.message();
        Post([message](WebSocket::Front& front) {
            if (auto handler = front.onError) handler(message);
        });
    }

    template <typename Fn>
    void Post(Fn fn) {
        // The lock is taken on the main thread, where the socket is destroyed, and keeps the
        // handlers alive during the call. The callers run a copy of the handler, so it may replace
        // itself or destroy its socket.
        MainThread::Post([front = front_, fn = std::move(fn)]() {
            // The socket may have been destroyed since: then there is no one to tell.
            if (const auto alive = front.lock()) fn(*alive);
        });
    }

    tcp::resolver resolver_;
    // Has to stay above ws_: members are built in declaration order, and the stream is made from
    // this context.
    ssl::context sslContext_;
    Stream ws_;
    Address address_;
    std::weak_ptr<WebSocket::Front> front_;
    std::shared_ptr<WebSocket::Shared> shared_;
    std::chrono::milliseconds timeout_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    bool ended_ = false;
    bool closeQueued_ = false;
    bool closeStarted_ = false;
    int closeCode_ = 1000;
    std::string closeReason_;
};

}  // namespace

// The context is declared first and so destroyed last, after the session whose resolver and socket
// depend on it.
struct WebSocket::Worker {
    asio::io_context context{1};
    std::shared_ptr<Session> session;
    std::thread thread;

    ~Worker() {
        if (session) {
            // Posted because the session may be touched only on its own thread. Capturing this is
            // sound, since the destructor joins that thread before anything goes away. If run()
            // has already returned, the call is never made, and no operation is pending either.
            asio::post(context, [this] {
                session->Abort();
                context.stop();
            });
        }
        if (thread.joinable()) thread.join();
        // Handlers left in the context hold the session; they go with it.
        session.reset();
    }
};

WebSocket::WebSocket(std::string url)
    : url_(std::move(url)), front_(std::make_shared<Front>()), shared_(std::make_shared<Shared>()) {}

WebSocket::~WebSocket() {
    // An open connection says goodbye with a closing frame rather than
    // vanishing under the peer; the wait for the peer's answer is bounded.
    if (worker_ && (shared_->state == State::Open || shared_->state == State::Closing)) {
        if (shared_->state == State::Open) {
            Close(1000, "going away");
        }
        // Blocks the main thread for about half a second at most. The worker sets Closed without
        // help from the main thread, so the wait cannot lock up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (shared_->state != State::Closed && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Handlers go first, so events already queued find no one to call; then the worker is aborted
    // and joined.
    front_.reset();
    worker_.reset();
}

void WebSocket::OnOpen(std::function<void()> handler) { front_->onOpen = std::move(handler); }
void WebSocket::OnText(std::function<void(const std::string&)> handler) { front_->onText = std::move(handler); }
void WebSocket::OnClose(std::function<void(int, const std::string&)> handler) { front_->onClose = std::move(handler); }
void WebSocket::OnError(std::function<void(const std::string&)> handler) { front_->onError = std::move(handler); }

// Works once per object: a started worker stays until destruction, and a bad URL leaves the state
// at Closed. Time-out and CA file are copied into the session here, so later changes have no
// effect on it.
bool WebSocket::Connect() {
    if (worker_ || shared_->state != State::Idle) return false;
    const std::optional<Address> address = ParseAddress(url_);
    if (!address) {
        shared_->state = State::Closed;
        const std::string message = "not a web-socket URL";
        // Posted rather than called, so that onError never runs inside Connect.
        MainThread::Post([front = std::weak_ptr<Front>(front_), message] {
            if (const auto alive = front.lock()) {
                if (auto handler = alive->onError) handler(message);
            }
        });
        return false;
    }
    worker_ = std::make_unique<Worker>();
    if (address->tls) {
        worker_->session = std::make_shared<StreamSession<true>>(worker_->context, *address, front_, shared_,
                                                                 connectTimeoutMs_, caFile_);
    } else {
        worker_->session = std::make_shared<StreamSession<false>>(worker_->context, *address, front_, shared_,
                                                                  connectTimeoutMs_, caFile_);
    }
    shared_->state = State::Connecting;
    // Queued before the thread starts, because run() returns at once when it finds no work.
    asio::post(worker_->context, [session = worker_->session] { session->Start(); });
    worker_->thread = std::thread([context = &worker_->context] { context->run(); });
    return true;
}

void WebSocket::Send(std::string text) {
    // A text sent while the socket is not open is dropped without an error.
    if (!worker_ || shared_->state != State::Open) return;
    asio::post(worker_->context, [session = worker_->session, text = std::move(text)]() mutable {
        session->Send(std::move(text));
    });
}

// Returns at once; the state changes only when the worker gets to the request.
void WebSocket::Close(int code, std::string reason) {
    if (!worker_) return;
    asio::post(worker_->context, [session = worker_->session, code, reason = std::move(reason)]() mutable {
        session->Close(code, std::move(reason));
    });
}

bool WebSocket::IsOpen() const { return shared_->state == State::Open; }
WebSocket::State WebSocket::GetState() const { return shared_->state; }
// Zero and negative values become 1 ms, so there is no way to ask for an unlimited wait.
void WebSocket::SetConnectTimeoutMs(int milliseconds) { connectTimeoutMs_ = milliseconds > 0 ? milliseconds : 1; }
void WebSocket::SetCaFile(std::string path) { caFile_ = std::move(path); }

}  // namespace engine
