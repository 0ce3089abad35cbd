#pragma once

#include <string>
#include <vector>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectBehaviour.h"

// Offer buildings that produce by themselves (production and farming); only
// the list the id forms read exists until built.
class AutoBuildingBehaviour : public engine::Component {
public:
    // An automatic building's map item: "ts", "build_ts".
    struct Data {
        MapObjectBehaviour::Data tile;
        double ts = 0;
        double build_ts = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id)
            : tile(item, map_id), ts(item["ts"].AsDouble()), build_ts(item["build_ts"].AsDouble()) {}
    };

    class Info {
    private:
        // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
        struct State {
            std::vector<std::string> serverNameList;
        };
        static State state;

    public:
        // Server ids of the offer buildings.
        static inline std::vector<std::string>& serverNameList = state.serverNameList;

        static void ResetStaticParams() { state = State{}; }
    };

    static void ResetStaticParams() { Info::ResetStaticParams(); }

    static void UpdateMapObjectsFromOfferList(const engine::JSONNode& settings);

    const Data& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

protected:
    Data m_Data;
};
inline AutoBuildingBehaviour::Info::State AutoBuildingBehaviour::Info::state;
