#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"

// One race message pushed over the socket: a co-op of the group reached new
// points ("coop_state" "normal") or left the race ("removed"). A frame holds
// one object or an array of them, possibly beside chat lines.
class CoopEventBehaviour::SocketMessage {
public:
    SocketMessage() = default;
    explicit SocketMessage(const engine::JSONNode& jsonNodeMessage);

    int coopId = 0;
    int newPoints = 0;
    int ts = 0;
    std::string coopState;
    std::string type;
    std::string uid;
    // True exactly for "type" "regatta".
    bool isInited = false;

    // One message per element of an array, else one from the node itself.
    static std::vector<SocketMessage> ParseArray(const engine::JSONNode& jsonNode);
    // The live entry: every parsed socket frame comes here.
    static void OnGetSocketMessage(const engine::JSONNode& jsonNodeMessages);
    static void OnGetSocketMessages(const std::vector<SocketMessage>& messages);
    // The replay of texts held while the farm loaded: only departures from
    // the race are applied, held points are stale.
    static void OnGetDeferredSocketMessage(const std::vector<std::string>& texts);
    static void OnGetDeferredSocketMessages(const std::vector<SocketMessage>& messages);
    // True when the node is, or an array holds, a race message: the pump
    // keeps such texts.
    static bool IsRaceMessage(const engine::JSONNode& json);
};
