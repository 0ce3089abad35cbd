#pragma once

#include <string>

#include "engine/data/JSONNode.h"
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

    static inline Masked<int> tokensCount{0};

    // Applies "profile"."adventure_competition" and the timed perks.
    static void UpdateDataFromProfile(const engine::JSONNode& answer);

    static void ResetStaticParams() { tokensCount.Set(0); }
};

}  // namespace Adventures
