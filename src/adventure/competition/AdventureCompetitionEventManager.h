#pragma once

#include <string>
#include <string_view>

#include "engine/data/JSONNode.h"
#include "src/core/Masked.h"

namespace Adventures {

// The adventure competition (adventure competition and farm-side adventure
// windows). The wallet adds "competition_token" to its tokens; the event, its
// store and windows come with that subsystem.
class AdventureCompetitionEventManager {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void InitConfigFromSettings(const engine::JSONNode& config, const engine::JSONNode& profile);
    static void ReInitStaticParams();
    static void CheckShowHUDIcon();
    static void BindTryTravelAdventure(bool (*travel)(std::string_view));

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

    // Applies "profile"."adventure_competition" and the timed perks.
    static void UpdateDataFromProfile(const engine::JSONNode& answer);

    static void ResetStaticParams() { state = State{}; }
};
inline AdventureCompetitionEventManager::State AdventureCompetitionEventManager::state;

}  // namespace Adventures
