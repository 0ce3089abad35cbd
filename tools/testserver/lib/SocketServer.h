#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/testserver/lib/FormCodec.h"

namespace testserver {

class SocketSession;

// The web-socket side of the stand-in: a Boost.Beast server on 127.0.0.1 with
// its own port, run on one worker thread. It records every text a client
// sends, can push texts to every client and can end every connection.
class SocketServer {
public:
    using Hook = std::function<std::optional<std::string>(const std::string& text)>;

    SocketServer();
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    bool Start(int port);
    void Stop();
    int Port() const { return port_; }

    void SetHook(Hook hook);
    void Push(const std::string& text);

    // Co-op chat rooms: a client enters one with
    // "uid=<id>&coop_room_enter=1&coop_id=<co-op>", taken only when the check
    // says the player belongs to that co-op (else the client is in no room).
    using RoomCheck = std::function<bool(const std::string& uid, const std::string& coopId)>;
    void SetRoomCheck(RoomCheck check);
    // Sends the text to every client in the co-op's room.
    void PushToRoom(const std::string& coopId, const std::string& text);
    // Market stands: a client's texts name its player ("uid=<id>&..."), and
    // "market_spy=<owner>" / "market_unspy=<owner>" start and stop its watch
    // of that owner's stand. A sale goes as `ownerText` to the owner's
    // clients and as `spyText` to the clients watching the owner.
    void PushMarket(const std::string& owner, const std::string& ownerText, const std::string& spyText);
    void DropAll();                                   // the TCP connections end, no closing handshake
    void CloseAll(int code, const std::string& reason);  // a closing handshake with this code

    std::vector<std::string> Received() const;
    // The closing frames clients sent, as "<code> <reason>", in order.
    std::vector<std::string> ClosesReceived() const;
    void OnClientClosed(int code, const std::string& reason);
    // Player ids of the greetings ("uid=<id>&hello=1") clients sent, in order.
    std::vector<std::string> Greetings() const;
    void ClearReceived();
    std::size_t ClientCount() const;
    bool WaitForTexts(std::size_t count, int timeoutMs) const;
    bool WaitForClients(std::size_t count, int timeoutMs) const;

    // Called by the sessions on the worker thread.
    void OnOpened(const std::shared_ptr<SocketSession>& session);
    void OnText(const std::shared_ptr<SocketSession>& session, std::string text);
    void OnEnded(const SocketSession* session);

private:
    struct Io;
    void Accept();
    std::vector<std::weak_ptr<SocketSession>> Sessions() const;
    // Sends each open session the text `choose` picks for it (null: none),
    // on the worker thread; `choose` runs under the lock and may read the
    // sessions' rooms and watches.
    using Choice = std::function<const std::string*(const SocketSession* session)>;
    void PushEach(Choice choose);

    std::unique_ptr<Io> io_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> received_;
    std::vector<std::string> greetings_;
    std::vector<std::string> closes_;
    std::vector<std::weak_ptr<SocketSession>> sessions_;  // open sessions, written on the worker thread
    std::size_t clientCount_ = 0;
    Hook hook_;
    RoomCheck roomCheck_;
    std::map<const SocketSession*, std::string> rooms_;  // the co-op room of each client in one
    void EnterRoom(const SocketSession* session, const Pairs& pairs, const RoomCheck& check);
    std::map<const SocketSession*, std::string> players_;               // the player of each client that named one
    std::map<const SocketSession*, std::set<std::string>> marketSpies_;  // the stands each client watches
    void WatchMarket(const SocketSession* session, const Pairs& pairs);
};

}  // namespace testserver
