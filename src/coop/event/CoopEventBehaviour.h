#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"

// The co-op event building and its race (co-op event). The event, its tasks
// and rankings come with the co-op event subsystem; today the race updates
// that arrive over the socket are checked and recorded.
class CoopEventBehaviour : public engine::Component {
public:
    class SocketMessage {
    public:
        std::string coop_id;
        int points = 0;
        int ts = 0;
        std::string coop_state;
        std::string uid;

        // Reads a JSON object or array of race messages ("type" "regatta")
        // and applies the valid ones (a co-op id is required).
        static void OnGetSocketMessage(const engine::JSONNode& json);
        // The same for each held text that begins with "[" or "{".
        static void OnGetDeferredSocketMessage(const std::vector<std::string>& texts);
        // True when the node is, or an array holds, a race message.
        static bool IsRaceMessage(const engine::JSONNode& json);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<SocketMessage> appliedMessages;
    };
    static State state;

public:
    // The race updates applied, in arrival order.
    static inline std::vector<SocketMessage>& appliedMessages = state.appliedMessages;

    static void ResetStaticParams() { state = State{}; }
};
