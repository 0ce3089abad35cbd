#pragma once

#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalQuestEvent.h"

// The local quest engine: turns the events of one local answer into the
// answer's quest progress. Only the event list is in the client; the quest
// rules answer no progress until they are built.
class LocalQuests {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<LocalQuestEvent> events;
    };
    static State state;

public:
    // The events raised during the current routing, in the order raised.
    static inline std::vector<LocalQuestEvent>& events = state.events;

    // The answer's "Events" array: the quest progress the events made.
    static engine::JSONNode fireEvents();
    static void ResetStaticParams() { state = State{}; }
};
