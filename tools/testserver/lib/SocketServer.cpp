/*
 * Runs a socket server for tests on the loopback address, with one thread driving all network
 * work. Calls from other threads post their sends, drops and closes to that thread, and sessions
 * report back through OnOpened, OnText, OnClientClosed and OnEnded. The mutex guards what both
 * sides read: the session list, the received texts, and the maps of rooms, players and watched
 * markets. Those maps are keyed by session pointer and filled from the texts clients send, and
 * targeted pushes use them to choose receivers.
 */
#include "tools/testserver/lib/SocketServer.h"

#include <chrono>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>

#include "tools/testserver/lib/FormCodec.h"
#include "tools/testserver/lib/ListenPort.h"
#include "tools/testserver/lib/SocketSession.h"

namespace testserver {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The acceptor is declared after the context it uses, so it is destroyed first.
struct SocketServer::Io {
    asio::io_context context{1};
    tcp::acceptor acceptor{context};
};

SocketServer::SocketServer() = default;

SocketServer::~SocketServer() { Stop(); }

bool SocketServer::Start(int port) {
    // A running server is left as it is, and the port asked for is not looked at.
    if (io_) return true;
    io_ = std::make_unique<Io>();
    // Returns the bound port, or 0 on failure. Each step runs only if the one before it succeeded,
    // and the acceptor is closed on failure so it can be opened again for another candidate.
    const auto bind = [this](int candidate) {
        boost::system::error_code ec;
        const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(candidate));
        io_->acceptor.open(endpoint.protocol(), ec);
        if (!ec) io_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec) io_->acceptor.bind(endpoint, ec);
        if (!ec) io_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            boost::system::error_code ignored;
            io_->acceptor.close(ignored);
            return 0;
        }
        return static_cast<int>(io_->acceptor.local_endpoint().port());
    };
    if ((port == 0 ? BindListenPort(bind) : bind(port)) <= 0) {
        io_.reset();
        return false;
    }
    port_ = io_->acceptor.local_endpoint().port();
    // Must come before the thread starts: run() returns at once when the context has no work
    // pending.
    Accept();
    thread_ = std::thread([this] { io_->context.run(); });
    return true;
}

void SocketServer::Stop() {
    if (!io_) return;
    // The acceptor and sessions are used on the network thread, so they are closed there and not
    // from the caller's.
    asio::post(io_->context, [this] {
        boost::system::error_code ec;
        io_->acceptor.close(ec);
        for (const auto& weak : Sessions()) {
            if (auto session = weak.lock()) session->Drop();
        }
        // Sessions still waiting on aborted operations go with the context.
        io_->context.stop();
    });
    // Waits for the network thread, so Stop must not be called from that thread, for instance from
    // a hook. Only after the join can the context be destroyed without a handler still running on
    // it.
    if (thread_.joinable()) thread_.join();
    io_.reset();
    std::lock_guard lock(mutex_);
    sessions_.clear();
    rooms_.clear();
    clientCount_ = 0;
}

std::vector<std::weak_ptr<SocketSession>> SocketServer::Sessions() const {
    std::lock_guard lock(mutex_);
    // A copy of weak pointers lets callers loop without holding the lock. A session that ends
    // meanwhile just fails to lock and is skipped.
    return sessions_;
}

void SocketServer::Accept() {
    io_->acceptor.async_accept(io_->context, [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) return;  // the acceptor was closed
        // The session list holds weak pointers only, so the list does not keep a session alive.
        std::make_shared<SocketSession>(std::move(socket), *this)->Run();
        // One call accepts one client, so the next wait is started here.
        Accept();
    });
}

void SocketServer::SetHook(Hook hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

void SocketServer::Push(const std::string& text) {
    if (!io_) return;
    // The text is captured by value because this function returns before the sending happens.
    asio::post(io_->context, [this, text] {
        for (const auto& weak : Sessions()) {
            if (auto session = weak.lock()) session->Send(text);
        }
    });
}

void SocketServer::SetRoomCheck(RoomCheck check) {
    std::lock_guard lock(mutex_);
    roomCheck_ = std::move(check);
}

void SocketServer::PushEach(Choice choose) {
    if (!io_) return;
    asio::post(io_->context, [this, choose = std::move(choose)] {
        for (const auto& weak : Sessions()) {
            auto session = weak.lock();
            if (!session) continue;
            const std::string* text = nullptr;
            {
                // The choice runs under the lock, so it may read the maps directly but must not
                // call a method that takes the mutex. Sending waits until the lock is released.
                std::lock_guard lock(mutex_);
                text = choose(session.get());
            }
            if (text != nullptr) session->Send(*text);
        }
    });
}

void SocketServer::PushToRoom(const std::string& coopId, const std::string& text) {
    if (!io_ || coopId.empty()) return;
    PushEach([this, coopId, text](const SocketSession* session) -> const std::string* {
        const auto it = rooms_.find(session);
        // Points at the lambda's own copy of the text, which lives as long as the posted handler
        // that holds the lambda. A pointer to the caller's string could dangle by then.
        return it != rooms_.end() && it->second == coopId ? &text : nullptr;
    });
}

void SocketServer::WatchMarket(const SocketSession* session, const Pairs& pairs) {
    std::lock_guard lock(mutex_);
    // Pairs apply in the order sent. "uid=7&market_spy=9" records the session as player 7 and adds
    // 9 to what it watches; several market_spy pairs add up.
    for (const auto& [key, value] : pairs) {
        if (key == "uid" && !value.empty()) {
            players_[session] = value;
        } else if (key == "market_spy" && !value.empty()) {
            marketSpies_[session].insert(value);
        } else if (key == "market_unspy") {
            // Removing an owner that was not watched does nothing.
            marketSpies_[session].erase(value);
        }
    }
}

void SocketServer::PushMarket(const std::string& owner, const std::string& ownerText, const std::string& spyText) {
    if (!io_ || owner.empty()) return;
    PushEach([this, owner, ownerText, spyText](const SocketSession* session) -> const std::string* {
        const auto player = players_.find(session);
        // The owner check comes first, so a session gets one text at most, and an owner who also
        // watches itself gets the owner's.
        if (player != players_.end() && player->second == owner) return &ownerText;
        const auto watch = marketSpies_.find(session);
        return watch != marketSpies_.end() && watch->second.count(owner) != 0 ? &spyText : nullptr;
    });
}

// Called without the lock held: the check may read the world.
void SocketServer::EnterRoom(const SocketSession* session, const Pairs& pairs, const RoomCheck& check) {
    // A missing pair reads as an empty string, so the checks below treat absent and empty alike.
    const auto value = [&pairs](std::string_view name) {
        const std::string* found = FormCodec::Find(pairs, name);
        return found != nullptr ? *found : std::string();
    };
    // Any other text leaves the session in the room it has.
    if (value("coop_room_enter") != "1") return;
    const std::string uid = value("uid");
    const std::string coopId = value("coop_id");
    // A room the player has no place in is refused: the client stays out of
    // every room rather than in the one it was in.
    const bool member = !uid.empty() && !coopId.empty() && check && check(uid, coopId);
    std::lock_guard lock(mutex_);
    if (member) {
        // A session has one room at a time; entering another replaces it.
        rooms_[session] = coopId;
    } else {
        rooms_.erase(session);
    }
}

void SocketServer::DropAll() {
    if (!io_) return;
    asio::post(io_->context, [this] {
        for (const auto& weak : Sessions()) {
            if (auto session = weak.lock()) session->Drop();
        }
    });
}

void SocketServer::CloseAll(int code, const std::string& reason) {
    if (!io_) return;
    asio::post(io_->context, [this, code, reason] {
        for (const auto& weak : Sessions()) {
            if (auto session = weak.lock()) session->Close(code, reason);
        }
    });
}

std::vector<std::string> SocketServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> SocketServer::ClosesReceived() const {
    std::lock_guard lock(mutex_);
    return closes_;
}

void SocketServer::OnClientClosed(int code, const std::string& reason) {
    {
        std::lock_guard lock(mutex_);
        // Stored as code and reason in one string, such as "1000 bye".
        closes_.push_back(std::to_string(code) + " " + reason);
    }
    changed_.notify_all();
}

std::vector<std::string> SocketServer::Greetings() const {
    std::lock_guard lock(mutex_);
    return greetings_;
}

void SocketServer::ClearReceived() {
    std::lock_guard lock(mutex_);
    // WaitForTexts counts from zero after this. The recorded closes are kept.
    received_.clear();
    greetings_.clear();
}

std::size_t SocketServer::ClientCount() const {
    std::lock_guard lock(mutex_);
    return clientCount_;
}

bool SocketServer::WaitForTexts(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received_.size() >= count; });
}

bool SocketServer::WaitForClients(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // Waits for the exact count, unlike the texts above, so it can also wait for clients to leave:
    // a count of 0 waits until the last is gone.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return clientCount_ == count; });
}

void SocketServer::OnOpened(const std::shared_ptr<SocketSession>& session) {
    {
        std::lock_guard lock(mutex_);
        sessions_.push_back(session);
        ++clientCount_;
    }
    changed_.notify_all();
}

void SocketServer::OnText(const std::shared_ptr<SocketSession>& session, std::string text) {
    // Both callbacks are copied under the lock and called after it is released. They may then use
    // methods that take the mutex, and replacing one from another thread cannot destroy it during
    // the call.
    Hook hook;
    RoomCheck check;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(text);
        // A client greets with its player id before anything else.
        static const std::string kHello = "&hello=1";
        if (text.rfind("uid=", 0) == 0 && text.size() > kHello.size() &&
            text.compare(text.size() - kHello.size(), kHello.size(), kHello) == 0) {
            // For "uid=42&hello=1" the length is 14, so 14 - 4 - 8 = 2 characters from index 4
            // give "42". The prefix and suffix cannot overlap, so the length never goes below
            // zero.
            greetings_.push_back(text.substr(4, text.size() - 4 - kHello.size()));
        }
        hook = hook_;
        check = roomCheck_;
    }
    const Pairs pairs = FormCodec::Parse(text);
    // Room and watches are updated before the hook runs, so a push started by the hook already
    // finds the session in its new place.
    EnterRoom(session.get(), pairs, check);
    WatchMarket(session.get(), pairs);
    changed_.notify_all();
    if (hook) {
        // A hook that returns no value sends no reply.
        if (auto reply = hook(text)) session->Send(std::move(*reply));
    }
}

void SocketServer::OnEnded(const SocketSession* session) {
    {
        std::lock_guard lock(mutex_);
        for (auto it = sessions_.begin(); it != sessions_.end();) {
            // Finds the session by locking each weak pointer, so this must be called while a
            // shared pointer still owns it; an expired entry gives null and matches nothing. The
            // count drops only when an entry is found, so a second call for the same session
            // changes nothing.
            if (it->lock().get() == session) {
                --clientCount_;
                // The map entries go with the session, because a later one could be created at the
                // same address and would otherwise inherit its room, player and watches.
                rooms_.erase(session);
                players_.erase(session);
                marketSpies_.erase(session);
                it = sessions_.erase(it);
            } else {
                ++it;
            }
        }
    }
    changed_.notify_all();
}

}  // namespace testserver
