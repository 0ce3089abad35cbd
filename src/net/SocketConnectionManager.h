#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "src/core/MainManager.h"

class ClientWebSocket;
class TimeManager;

// The one web-socket connection to the game's socket server. Connects through
// a throttle (tries at least waitForConnectTimeIntervalMin apart, at most
// maxCountInQueue - 1 in a row, then a block of blockForConnectAfterQueue),
// greets the server with the player id, stamps the times of connection and
// of the last incoming text, sends "uid=<uid>&<command>" frames and, once per
// second, decides whether the connection must be made again. The co-op chat
// drives reconnection and binds the router of incoming texts to each socket
// it makes (CoopChatUIBehaviour::CheckConnection). Main thread only.
class SocketConnectionManager {
public:
    static SocketConnectionManager& Singleton();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isFeatureActive = false;
        int waitForConnectTimeInterval = 30;
        int reloadTimeInterval = 600;
        bool reloadAfterMessage = true;
        double waitForConnectTimeIntervalMin = 2.0;
        double blockForConnectAfterQueue = 30.0;
        int maxCountInQueue = 5;
    };
    static State state;

public:
    // --- tunables (class-level; copied from the game settings) ---------------
    static inline bool& isFeatureActive = state.isFeatureActive;
    static inline int& waitForConnectTimeInterval = state.waitForConnectTimeInterval;
    static inline int& reloadTimeInterval = state.reloadTimeInterval;
    static inline bool& reloadAfterMessage = state.reloadAfterMessage;
    static inline double& waitForConnectTimeIntervalMin = state.waitForConnectTimeIntervalMin;
    static inline double& blockForConnectAfterQueue = state.blockForConnectAfterQueue;
    static inline int& maxCountInQueue = state.maxCountInQueue;

    // Copies the socket fields of the game settings.
    static void InitParams(const MainManager::Settings& settings);
    // Cold start: the tunables return to their defaults (the feature is off),
    // and the connection of the previous session is closed and its stamps
    // forgotten, so a new session (possibly of another player) starts with
    // a socket greeted under its own id.
    static void ResetStaticParams();

    // --- the connection --------------------------------------------------------
    std::string address;
    std::shared_ptr<ClientWebSocket> webSocket;  // made by the last attempt
    std::shared_ptr<ClientWebSocket> currentWS;  // the one that last opened; all sending goes through it
    int lastConnectedTime = 0;
    int lastStartConnectTime = 0;
    int lastGetMessageTime = 0;
    double lastTryStartConnectTime = 0;
    int currentIndexOfTryConnectRow = 0;
    double firstTryStartConnectTime = 0;
    double blockConnectStartTime = 0;
    bool isWebsocketExist = false;
    bool isWebsocketOpen = false;
    bool isCurrentSocketExist = false;
    bool isCurrentSocketOpen = false;

    // One throttled connection attempt; the socket it made, or null.
    std::shared_ptr<ClientWebSocket> Initialize();
    void CloseSockets();
    // Sends "uid=<uid>&<text>" on currentWS; nothing for an empty text or
    // without a current socket.
    void SendText(const std::string& text);
    // The once-per-second check.
    void PerSecondUpdate();
    // Subscribes PerSecondUpdate to the clock's one-second tick (one
    // subscription at a time; a new clock replaces the old one).
    void AttachToTimeManager(TimeManager& timeManager);

    // Handlers of a socket made by Initialize (attached before anyone else's).
    void OnOpen(ClientWebSocket& socket);
    void OnMessageReceived(ClientWebSocket& socket, const std::string& text);
    void OnClosed(ClientWebSocket& socket, int code, const std::string& text);
    void OnError(ClientWebSocket& socket, const std::string& error);

    // The greeting frame for a player id.
    static std::string GreetingFrame(const std::string& uid);

private:
    SocketConnectionManager() = default;
    void RefreshMirrors();
    void ForgetConnection();

    std::vector<engine::Subscription> webSocketHandlers_;
    engine::Subscription perSecond_;
};
