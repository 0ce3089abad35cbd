#pragma once

#include <string>

#include "src/core/Masked.h"

namespace Adventures {

// The adventure competition (adventure competition and farm-side adventure
// windows). The wallet adds "competition_token" to its tokens; the event, its
// store and windows come with that subsystem.
class AdventureCompetitionEventManager {
public:
    // One competition event as its requests name it.
    struct EventData {
        std::string eid;
        std::string groupId;  // the player's leaderboard group
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        Masked<int> tokensCount{0};
    };
    static State state;

public:
    static inline Masked<int>& tokensCount = state.tokensCount;

    static void ResetStaticParams() { state = State{}; }
};
inline AdventureCompetitionEventManager::State AdventureCompetitionEventManager::state;

}  // namespace Adventures
