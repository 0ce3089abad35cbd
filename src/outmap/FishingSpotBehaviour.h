#pragma once

#include "engine/core/Component.h"
#include <optional>
#include "src/farm/map/UnlockUIBehaviourInfo.h"

#include <cstdint>
#include <string>

#include "engine/data/JSONNode.h"
#include <string_view>
#include <vector>

// The fishing pier's spots (outer map). What the storages and the wallet read
// today is the configuration's list of lure name ids; the pier itself comes
// with the outer-map subsystem, which fills the list from its configuration.
// A spot stands on the map as a component of its map object.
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
    // The spot with that map id takes its unlocked state and lock marker.
    static void SetUnlocked(std::uint64_t map_id, bool unlocked, bool loading);

    class Info {
    private:
        // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
        struct State {
            std::vector<std::string> lureSnameList;
        };
        static State state;

    public:
        static inline std::vector<std::string>& lureSnameList = state.lureSnameList;

        static bool IsLure(std::string_view name_id) {
            for (const auto& lure : lureSnameList) {
                if (lure == name_id) {
                    return true;
                }
            }
            return false;
        }
        static void ResetStaticParams() { state = State{}; }
    };
};
inline FishingSpotBehaviour::Info::State FishingSpotBehaviour::Info::state;
