/*
 * Keeps the client's web socket connection: limits how often it is tried, greets the server with
 * the player's uid and asks for a new connection when the current one is gone. Initialize creates
 * webSocket, the latest attempt, and OnOpen makes it currentWS, the one SendText writes to. Once
 * AttachToTimeManager has run, PerSecondUpdate checks the connection each second and turns to
 * CoopChatUIBehaviour when it needs renewing. ForgetConnection undoes all of this, including the
 * ticks.
 */
#include "src/net/SocketConnectionManager.h"

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/NetHelpers.h"
#include "src/net/WWWRequestManager.h"

SocketConnectionManager::State SocketConnectionManager::state;

SocketConnectionManager& SocketConnectionManager::Singleton() {
    static SocketConnectionManager manager;
    return manager;
}

void SocketConnectionManager::InitParams(const MainManager::Settings& settings) {
    isFeatureActive = settings.socket_active;
    waitForConnectTimeInterval = settings.socket_wait_for_connect_time;
    reloadTimeInterval = settings.socket_reload_time_interval;
    reloadAfterMessage = settings.socket_reload_after_message;
    waitForConnectTimeIntervalMin = settings.socket_min_wait_for_connect_time;
    blockForConnectAfterQueue = settings.socket_block_connect_after_queue;
    maxCountInQueue = settings.socket_max_count_connect_in_queue;
    // The host is kept on the instance, and Initialize reads it again from MainManager::settings
    // on each attempt when settings exist.
    Singleton().address = settings.socket_host;
}

void SocketConnectionManager::ResetStaticParams() {
    state = State{};
    Singleton().ForgetConnection();
}

// Handlers are removed before Close, so this shutdown does not run them. The ticks end here too
// and start again only with a new call to AttachToTimeManager.
void SocketConnectionManager::ForgetConnection() {
    for (auto* socket : {&webSocket, &currentWS}) {
        if (*socket) {
            (*socket)->RemoveAllHandlers();
            (*socket)->Close(1000, "going away");
            socket->reset();
        }
    }
    webSocketHandlers_.clear();
    perSecond_.Unsubscribe();
    address.clear();
    lastConnectedTime = 0;
    lastStartConnectTime = 0;
    lastGetMessageTime = 0;
    lastTryStartConnectTime = 0;
    currentIndexOfTryConnectRow = 0;
    firstTryStartConnectTime = 0;
    blockConnectStartTime = 0;
    RefreshMirrors();
}

std::string SocketConnectionManager::GreetingFrame(const std::string& uid) {
    return "uid=" + engine::Url::Encode(uid) + "&hello=1";
}

void SocketConnectionManager::CloseSockets() {
    // Both are judged before either is closed (they are often the same socket).
    const bool webSocketOpen = webSocket && webSocket->IsOpen();
    const bool currentOpen = currentWS && currentWS->IsOpen();
    if (webSocketOpen) {
        // A deliberate close must not set off anyone's reconnect handlers.
        webSocket->RemoveAllHandlers();
        webSocketHandlers_.clear();
        webSocket->Close();
    }
    // When both pointers share one socket, it has just been closed above and may no longer report
    // open; the flag taken earlier still gets currentWS released.
    if (currentOpen) {
        currentWS->RemoveAllHandlers();
        currentWS->Close();
        currentWS.reset();
    }
}

// Returns the socket while it is still connecting, or null when no attempt was made, so callers
// must check. An open connection is closed before the address and timing tests, so a refused
// attempt still ends it; only a switched-off feature leaves it alone.
std::shared_ptr<ClientWebSocket> SocketConnectionManager::Initialize() {
    if (MainManager::settings) {
        address = MainManager::settings->socket_host;
    }
    if (!isFeatureActive) {
        return nullptr;
    }
    CloseSockets();
    TimeManager::UpdateLastRequestAndSocketTime();
    if (address.empty()) {
        return nullptr;
    }
    const double now = NetHelpers::Now();
    // Two separate waits: a minimum gap after the last counted try, and a longer pause after too
    // many tries in a row.
    if (now < lastTryStartConnectTime + waitForConnectTimeIntervalMin ||
        now < blockConnectStartTime + blockForConnectAfterQueue) {
        return nullptr;
    }
    // A new row starts when the first try is too old or a connection has succeeded since. With a
    // minimum gap of 10 s and a maximum of 5, a row expires 2 * 10 * 5 = 100 s after its first
    // try.
    if (firstTryStartConnectTime + 2.0 * waitForConnectTimeIntervalMin * maxCountInQueue < now ||
        firstTryStartConnectTime < lastConnectedTime || currentIndexOfTryConnectRow < 0) {
        currentIndexOfTryConnectRow = 0;
    }
    ++currentIndexOfTryConnectRow;
    // With a maximum of 5, tries 1 to 4 go on and the fifth starts the pause instead of
    // connecting.
    if (currentIndexOfTryConnectRow >= maxCountInQueue) {
        engine::Log::Info("socket: too many connection tries in a row, pausing for ", blockForConnectAfterQueue, " s");
        blockConnectStartTime = now;
        currentIndexOfTryConnectRow = 0;
        return nullptr;
    }
    if (currentIndexOfTryConnectRow == 1) {
        firstTryStartConnectTime = now;
    }
    // Recorded before the internet and maintenance checks, so a try made offline also uses up the
    // gap and a place in the row.
    lastTryStartConnectTime = now;
    if (!CheckInternetManager::hasInternet || CheckMaintenanceManager::isServerMaintenance) {
        return nullptr;
    }
    lastStartConnectTime = static_cast<int>(now);
    webSocketHandlers_.clear();
    webSocket = ClientWebSocket::Create(address);
    webSocketHandlers_.push_back(webSocket->OnOpen.Subscribe([this](ClientWebSocket& s) { OnOpen(s); }));
    webSocketHandlers_.push_back(webSocket->OnMessage.Subscribe(
        [this](ClientWebSocket& s, const std::string& text) { OnMessageReceived(s, text); }));
    webSocketHandlers_.push_back(webSocket->OnClosed.Subscribe(
        [this](ClientWebSocket& s, int code, const std::string& text) { OnClosed(s, code, text); }));
    webSocketHandlers_.push_back(
        webSocket->OnError.Subscribe([this](ClientWebSocket& s, const std::string& error) { OnError(s, error); }));
    // Opened only after all four handlers are subscribed, so no event of the connection can be
    // missed.
    webSocket->Open();
    return webSocket;
}

void SocketConnectionManager::OnOpen(ClientWebSocket& socket) {
    // Set only once the connection is up. Until the first one opens, currentWS is null and
    // SendText drops its text, so the greeting is the first frame sent.
    currentWS = socket.shared_from_this();
    currentWS->Send(GreetingFrame(WWWRequestManager::myUID));
    lastConnectedTime = static_cast<int>(NetHelpers::Now());
    engine::Log::Info("socket: connected");
}

void SocketConnectionManager::OnMessageReceived(ClientWebSocket&, const std::string&) {
    lastGetMessageTime = static_cast<int>(NetHelpers::Now());
}

// Only logs; the closed socket is noticed by the next PerSecondUpdate.
void SocketConnectionManager::OnClosed(ClientWebSocket&, int code, const std::string&) {
    engine::Log::Info("socket: closed with code ", code);
}

void SocketConnectionManager::OnError(ClientWebSocket& socket, const std::string& error) {
    engine::Log::Warning("socket: ", error);
    // A late error from an older socket must not drop the newer one that has taken its place.
    if (webSocket.get() == &socket) {
        webSocket.reset();
    }
}

void SocketConnectionManager::SendText(const std::string& text) {
    if (!currentWS || text.empty()) {
        return;
    }
    if (!currentWS->IsOpen()) {
        engine::Log::Debug("socket: not open, a command text is lost");
    }
    // Only the uid is encoded here; the text is appended as it stands, so it must already be in
    // key=value form. For uid 42 and "a=1" the frame is "uid=42&a=1".
    currentWS->Send("uid=" + engine::Url::Encode(WWWRequestManager::myUID) + "&" + text);
}

void SocketConnectionManager::PerSecondUpdate() {
    const double now = NetHelpers::Now();
    bool reloadDue = false;
    // An interval below 1 turns the timed reload off; a missing or closed socket still leads to a
    // reconnect check.
    if (reloadTimeInterval >= 1) {
        reloadDue = reloadAfterMessage
                        ? lastConnectedTime >= 1 && now > lastConnectedTime + reloadTimeInterval
                        : lastGetMessageTime >= 1 && now > lastGetMessageTime + reloadTimeInterval;
    }
    if (reloadDue || !webSocket || !webSocket->IsOpen()) {
        // With no currentWS, an attempt may still be under way, so it gets
        // waitForConnectTimeInterval seconds before another is asked for.
        if (CheckInternetManager::hasInternet && !CheckMaintenanceManager::isServerMaintenance &&
            (currentWS || now > lastStartConnectTime + waitForConnectTimeInterval)) {
            CoopChatUIBehaviour::CheckConnection(true);
        }
    }
    RefreshMirrors();
}

void SocketConnectionManager::AttachToTimeManager(TimeManager& timeManager) {
    perSecond_ = timeManager.UpdatePerSecondAction.Subscribe([this] { PerSecondUpdate(); });
}

// Copies of the pointers' state, taken at each tick and on a reset, so between ticks they can lag
// behind the sockets.
void SocketConnectionManager::RefreshMirrors() {
    isWebsocketExist = webSocket != nullptr;
    isWebsocketOpen = webSocket && webSocket->IsOpen();
    isCurrentSocketExist = currentWS != nullptr;
    isCurrentSocketOpen = currentWS && currentWS->IsOpen();
}
