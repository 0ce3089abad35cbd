#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;

// One of the pier's nine fishing spots (map ids 15..23). A lure dropped on an
// open, rested spot sends the catch; the server chooses the fish, the client
// shows the catch no sooner than FISHING_TIME after the start, then the spot
// rests under a floating water lily until its next-ready time. Rubies end the
// rest at once. The nine spots differ only by their record of the identities
// table below and their configuration (`info`).
class FishingSpotBehaviour : public engine::Component {
public:
    static constexpr float FISHING_TIME = 1.5f;
    static constexpr const char* ANIMATION_CLIP_WATER_LILY_FLOATING = "floating_animation";
    static constexpr const char* ANIMATION_CLIP_WATER_LILY_DISAPPEAR = "fishing_spot_disappear_animation";
    // The template block of a spot's scene data (lock, bobber, lily templates).
    static constexpr const char* kTemplateBlock = "fishingSpot";
    // The template block that gives a legacy clip player its named clips.
    static constexpr const char* kClipsBlock = "fishingClips";

    // --- the nine spots -----------------------------------------------------------------
    struct Identity {
        int index;             // N, 1..9
        std::uint64_t map_id;  // 14 + N
        const char* serverId;  // "spot_" + N
        const char* name_id;
        int size;  // (N + 2) / 3: 1 small, 2 medium, 3 big
    };
    static constexpr Identity kSpots[9] = {
        {1, 15, "spot_1", "outmap_fishing_spot_small_1", 1},  {2, 16, "spot_2", "outmap_fishing_spot_small_2", 1},
        {3, 17, "spot_3", "outmap_fishing_spot_small_3", 1},  {4, 18, "spot_4", "outmap_fishing_spot_medium_1", 2},
        {5, 19, "spot_5", "outmap_fishing_spot_medium_2", 2}, {6, 20, "spot_6", "outmap_fishing_spot_medium_3", 2},
        {7, 21, "spot_7", "outmap_fishing_spot_big_1", 3},    {8, 22, "spot_8", "outmap_fishing_spot_big_2", 3},
        {9, 23, "spot_9", "outmap_fishing_spot_big_3", 3},
    };
    // The identity of a spot by its name id or server id; null for none.
    static const Identity* IdentityOf(std::string_view nameOrServerId);

    // A spot's state in the profile's "fishing_spot".
    struct Data {
        std::string name_id;
        // Unix seconds at which the spot is ready again; long past by default.
        double ts = 3600;

        // The nine spots' records from the profile's "fishing_spot" ("spot_1"
        // .. "spot_9", each a next-ready time), spot 1 first.
        static std::vector<Data> ParserArray(const engine::JSONNode& fishingSpots);
    };

    // A fish group of the fishing text asset's "fish_types": its id and
    // the name ids of its fish, in the asset's order.
    class FishType {
    public:
        std::string name_id;
        std::vector<std::string> fishList;
    };

    // A lure: per fish group an empty range or its "from" and "to".
    class Lure {
    public:
        std::string name_id;
        std::map<std::string, std::vector<std::int32_t>> fishingProbabilityDict;
    };

    class Info {
    public:
        // The spot's own record, from "Fishing/get/"'s "fishings_spots_unlock";
        // an empty name id is a key that names no spot.
        std::string serverNameId;
        std::string name_id;
        std::string spotLocaleTitle;
        std::int32_t spotIndex = 0;
        UnlockUIBehaviour::Info unlock;
        std::int32_t time = 0;
        std::int32_t speedupCost = 0;
        std::int32_t dropXp = 0;
        std::map<std::string, std::int32_t> fishingProbabilityDict;

        const std::string& GetNameId() const { return name_id; }

    private:
        // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
        struct State {
            std::vector<std::string> lureSnameList;
            std::vector<std::string> fishTypeSnameList;
            std::map<std::string, Info, std::less<>> spotDict;
            std::map<std::string, FishType, std::less<>> fishTypeDict;
            std::map<std::string, Lure, std::less<>> lureDict;
            bool fishParsed = false;
            bool spotsParsed = false;
            // The asset's spot chances, held while the configuration has not come.
            engine::JSONNode group_chances_by_spots;
        };
        static State state;

    public:
        static inline std::vector<std::string>& lureSnameList = state.lureSnameList;
        // The fish groups' ids in the asset's order, and the groups by id.
        static inline std::vector<std::string>& fishTypeSnameList = state.fishTypeSnameList;
        static inline std::map<std::string, Info, std::less<>>& spotDict = state.spotDict;
        static inline std::map<std::string, FishType, std::less<>>& fishTypeDict = state.fishTypeDict;
        static inline std::map<std::string, Lure, std::less<>>& lureDict = state.lureDict;
        static bool fishParsed() { return state.fishParsed; }
        static bool spotsParsed() { return state.spotsParsed; }
        static const engine::JSONNode& group_chances_by_spots() { return state.group_chances_by_spots; }

        static bool IsLure(std::string_view name_id) {
            for (const auto& lure : lureSnameList) {
                if (lure == name_id) {
                    return true;
                }
            }
            return false;
        }
        // The configured record of the spot with that name id; null for none.
        static const Info* Find(std::string_view nameId);
        // The fish groups of the fishing text asset's "fish_types", its lures
        // ("improve_group_prob_by_lure") and, once the configuration is in,
        // the spots' chances ("group_chances_by_spots"); empty ids skipped.
        static void PreParseFishData(const engine::JSONNode& root);
        // The records of "config"'s "fishings_spots_unlock", in key order,
        // each kept in spotDict; a missing or shapeless config gives none
        // and changes nothing.
        static std::vector<Info> ParseArray(const engine::JSONNode& config);
        static void ResetStaticParams() { state = State{}; }
    };

    // The outer map's speed-up price and unlock requirement of a spot by its
    // name id; none for a name no configured spot has.
    static std::optional<int> SpeedupCost(std::string_view nameId);
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement(std::string_view nameId);

    // --- the component --------------------------------------------------------------
    Info info;
    std::uint64_t map_id = 0;
    // The spot's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The scene data: the lock marker, the bobber and the water lily (with
    // the clips "floating_animation" and "fishing_spot_disappear_animation").
    engine::JSONNode lockPrefab, bobberPrefab, waterLilyPrefab;
    engine::Ref<engine::GameObject> lockObject, bobberObject, waterLilyObject;
    engine::Ref<engine::Animation> waterLilyAnimation;

    // The spot's record as the farm's state keeps it.
    Data data() const { return Data{info.name_id, m_ts}; }
    // The record of a load: its next-ready time, and the lily's staggered start.
    void data(const Data& record);
    double estTime() const { return m_ts; }
    // Mirrors the registry's unlock of the spot's map id.
    bool isUnlocked = false;
    // Unix seconds (server clock) at which the spot is ready again.
    double m_ts = 0;
    // Seconds left of the rest now; 0 once the time has passed.
    double leftTime() const;
    // Unlocked, no fishing running and rested.
    bool canFishing() const;
    // Unlocked, no fishing running and still resting.
    bool canSpeedUp() const;

    // The lock marker shown or removed; the lily checked anew either way.
    void SetUnlocked(bool unlocked, bool isFromLoadMap);
    // Starts fishing with that lure (taken from the player by the caller).
    void Place(const std::string& lure);
    // Ends the rest at once (the rubies were taken by the caller).
    void SpeedUp();
    // The map's reset: a fishing still in its first wait shows what it has.
    void ResetMapObjectState();

    // --- state of a catch ---------------------------------------------------------------
    bool isWaitFishingResponse = false;
    bool isStartFishing = false;
    // The catch window's show is due within the next 0.3 s.
    bool isCatchShowPending = false;
    float currentTimer = 0;
    engine::JSONNode jsonNodeLastDrop;
    double delayWaterLilyFloatingOnStart = 0;
    // The running fishing routine's first wait; none after it.
    std::optional<engine::RoutineHandle> fishingTransition;

    // The catch answer (before the common handler sees it).
    void StartHandler(const engine::JSONNode& answer);
    // Shows (or, away from the player's own fishing, credits) the held answer.
    void AnimateDrop();
    // The spot takes taps again and its bobber is gone.
    void FreeSpot();
    // The water lily's look for the spot's state now.
    void CheckWaterLily(bool fromUnlock);

    // Class-wide: the last floating delay handed out and the last start.
    static float lastDelay() { return spotState.lastDelay; }
    static double lastStart() { return spotState.lastStart; }
    static void ResetStaticParams();
    // The template blocks of the spot's scene data.
    static void RegisterTemplateBlocks();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Fishing(std::string lure);
    engine::Routine RecheckAfter(double seconds);
    engine::Transform& m_Transform();
    void RemoveWaterLily();
    engine::GameObject* Make(const engine::JSONNode& prefab);

    std::optional<engine::RoutineHandle> recheck_;
    struct SpotState {
        float lastDelay = 0;
        double lastStart = 0;
    };
    static SpotState spotState;
};
inline FishingSpotBehaviour::Info::State FishingSpotBehaviour::Info::state;
inline FishingSpotBehaviour::SpotState FishingSpotBehaviour::spotState;
