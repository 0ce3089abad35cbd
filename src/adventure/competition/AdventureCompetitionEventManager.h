#pragma once

#include <cstdint>
#include <memory>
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
        // The island the event is held on; its HUD icon is made from that island's template.
        std::string islandId;
        bool isActive = false;
        bool IsActive() const { return isActive; }
    };
    // The competition configuration.
    struct Info {
        std::int32_t minLevel = 0;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        Masked<int> tokensCount{0};
        std::shared_ptr<EventData> currentEvent;
        std::shared_ptr<Info> info;
    };
    static State state;

public:
    static inline Masked<int>& tokensCount = state.tokensCount;
    // The current competition event, or null; the configuration, or null.
    static inline std::shared_ptr<EventData>& currentEvent = state.currentEvent;
    static std::shared_ptr<EventData> GetCurrentEvent() { return currentEvent; }
    static inline std::shared_ptr<Info>& info = state.info;

    // Applies "profile"."adventure_competition" and the timed perks.
    static void UpdateDataFromProfile(const engine::JSONNode& answer);

    static void ResetStaticParams() { state = State{}; }
};
inline AdventureCompetitionEventManager::State AdventureCompetitionEventManager::state;

}  // namespace Adventures
