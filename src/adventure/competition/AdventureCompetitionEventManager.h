#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Masked.h"

namespace Adventures {

class AdventureInfo;

// The adventure competition (adventure competition and farm-side adventure
// windows). The wallet adds "competition_token" to its tokens; the event, its
// store and windows come with that subsystem.
class AdventureCompetitionEventManager {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void InitConfigFromSettings(const engine::JSONNode& config, const engine::JSONNode& profile);
    static void ReInitStaticParams();
    static void CheckShowHUDIcon();
    // The travel the competition sends its player on (the scene's own: the
    // farm's, or the adventure scene's manager's); unbound it refuses.
    static void BindTryTravelAdventure(bool (*travel)(std::string_view));
    static bool TryTravelAdventure(std::string_view id);
    // Asks for the competition list; its answer enters the competition islands in the adventure list.
    static void LoadEventsFromServer();

    // One competition event as its requests name it.
    struct EventData {
        std::string eid;
        std::string groupId;  // the player's leaderboard group
        // The island the event is held on; its HUD icon is made from that island's template.
        std::string islandId;
        bool isActive = false;
        bool IsActive() const { return isActive; }
        // The item id of the event's points.
        std::string pointSnameToCollect;
        // The event's end, server seconds.
        double endTime = 0;
        // Counts the points and tokens still on the island from the map's
        // "objects" and the progress; comes with the competition.
        void CalculateMapObjects(const engine::JSONNode& jsonMap, const engine::JSONNode& jsonSave);
        // The points and tokens the player collected in the event and the
        // server second the points were last collected; they come with the
        // competition (none collected until then).
        int GetCollectedPoints() const;
        void SetCollectedPoints(int points);
        std::int32_t GetCollectedTime() const;
        void SetCollectedTime(std::int32_t seconds);
        int GetCollectedTokens() const;
        void SetCollectedTokens(int tokens);
        // The points reached the event's maximum: its rewards window is made ready.
        void CheckMaxPoints();
    };
    // The competition configuration.
    struct Info {
        std::int32_t minLevel = 0;
        // The two fog alphas of fence cells on islands with the new fence.
        float alpha2 = 0.5f;
        float alpha3 = 0.25f;
        // Island templates that keep the old fence.
        std::vector<std::string> oldFence;
        // Reads "level", "fog_alpha_2", "fog_alpha_3" and
        // "old_fence_island_templates" of the "adventure_competition_event"
        // node, keeping the current value where one is missing or no number.
        void UpdateConfig(const engine::JSONNode& node);
        // The adventure belongs to a competition event whose island id is
        // set and not among oldFence; false without an adventure or event.
        bool IsNewFence(const AdventureInfo* advInfo) const;
    };

    // How many first, second and third places the player has won.
    struct CompetitionTrophy {
        int placeCount1 = 0;
        int placeCount2 = 0;
        int placeCount3 = 0;
        // Reads "place1".."place3" of the profile's "place" node, each count
        // kept where its key is missing or no number.
        void Set(const engine::JSONNode& place);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        Masked<int> tokensCount{0};
        std::shared_ptr<EventData> currentEvent;
        // The running event among the loaded ones, or null.
        std::shared_ptr<EventData> activeEvent;
        std::shared_ptr<Info> info;
        CompetitionTrophy userTrophy;
        bool (*tryTravelAdventure)(std::string_view) = nullptr;
    };
    static State state;

public:
    static inline Masked<int>& tokensCount = state.tokensCount;
    // The current competition event, or null; the configuration, or null.
    static inline std::shared_ptr<EventData>& currentEvent = state.currentEvent;
    static std::shared_ptr<EventData> GetCurrentEvent() { return currentEvent; }
    static inline std::shared_ptr<EventData>& activeEvent = state.activeEvent;
    // The running event, or null when none runs now.
    static std::shared_ptr<EventData> GetActiveEvent() {
        return activeEvent && activeEvent->IsActive() ? activeEvent : nullptr;
    }
    static inline std::shared_ptr<Info>& info = state.info;
    static inline CompetitionTrophy& userTrophy = state.userTrophy;

    // Applies "profile"."adventure_competition" and the timed perks.
    static void UpdateDataFromProfile(const engine::JSONNode& answer);
    // The profile's "adventure_competition" node: its tokens and the places
    // won; the farm's trophy stand shows the places at once.
    static void UpdateStaticDataFromJsonProfile(const engine::JSONNode& node);

    static void ResetStaticParams() { state = State{}; }
};
inline AdventureCompetitionEventManager::State AdventureCompetitionEventManager::state;

}  // namespace Adventures
