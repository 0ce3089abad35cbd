#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <optional>
#include "src/farm/map/UnlockUIBehaviourInfo.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include <string_view>
#include <vector>

class BaseMapObjectBehaviour;

// The fishing pier's spots (outer map). What the storages and the wallet read
// today is the configuration's list of lure name ids, which the pier fills
// from its text asset; the spots themselves come with the outer-map subsystem.
class FishingSpotBehaviour : public engine::Component {
public:
    // A spot's state in the profile's "fishing_spot".
    struct Data {
        std::string name_id;
        double ts = 0;

        // The nine spots' records from the profile's "fishing_spot" ("spot_1"
        // .. "spot_9", each a next-ready time), spot 1 first.
        static std::vector<Data> ParserArray(const engine::JSONNode& fishingSpots);
    };

    // Reached before the subsystem is built; neutral answers until then.
    static std::optional<int> SpeedupCost(std::string_view nameId);
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement(std::string_view nameId);
    // The spot takes its unlocked state; its lock marker comes with the pier.
    void SetUnlocked(bool unlocked, bool loading);

    // A fish group of the fishing text asset's "fish_types": its id and
    // the name ids of its fish, in the asset's order.
    class FishType {
    public:
        std::string name_id;
        std::vector<std::string> fishList;
    };

    class Info {
    public:
        // The spot's own record, from "Fishing/get/"'s "fishings_spots_unlock";
        // an empty name id is a spot without configuration.
        std::string serverNameId;
        std::string name_id;
        std::string spotLocaleTitle;
        std::int32_t spotIndex = 0;
        UnlockUIBehaviour::Info unlock;
        std::int32_t time = 0;
        std::int32_t speedupCost = 0;
        std::int32_t dropXp = 0;
        std::map<std::string, std::int32_t> fishingProbabilityDict;

    private:
        // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
        struct State {
            std::vector<std::string> lureSnameList;
            std::vector<std::string> fishTypeSnameList;
            std::map<std::string, FishType, std::less<>> fishTypeDict;
        };
        static State state;

    public:
        static inline std::vector<std::string>& lureSnameList = state.lureSnameList;
        // The fish groups' ids in the asset's order, and the groups by id.
        static inline std::vector<std::string>& fishTypeSnameList = state.fishTypeSnameList;
        static inline std::map<std::string, FishType, std::less<>>& fishTypeDict = state.fishTypeDict;

        static bool IsLure(std::string_view name_id) {
            for (const auto& lure : lureSnameList) {
                if (lure == name_id) {
                    return true;
                }
            }
            return false;
        }
        // The fish groups of the fishing text asset's "fish_types" and its
        // lures ("improve_group_prob_by_lure"), in the asset's order (empty
        // ids skipped). The lure's chances are the server's business: the
        // client keeps only which items are lures and which are fish.
        static void PreParseFishData(const engine::JSONNode& root);
        static void ResetStaticParams() { state = State{}; }
    };

    // --- what the radial menu asks of a spot --------------------------------------
    Info info;
    std::uint64_t map_id = 0;
    // The spot's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The spot's record as the farm's state keeps it, and the record of a
    // load taken (its next-ready time).
    Data data() const { return Data{info.name_id, m_ts}; }
    void data(const Data& record);
    bool isUnlocked = false;
    // No catch is under way.
    bool isIdle = true;
    // Server seconds at which the spot's wait ends.
    double m_ts = 0;
    double leftTime() const;
    // Unlocked, idle and the wait over.
    bool canFishing() const;
    // Unlocked, idle and still waiting.
    bool canSpeedUp() const;
    // Starts fishing with that lure.
    void Place(const std::string& lure);
    // Ends the wait at once.
    void SpeedUp();
};
inline FishingSpotBehaviour::Info::State FishingSpotBehaviour::Info::state;