#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// Offer buildings that produce by themselves (production and farming); only
// the list the id forms read exists until built.
class AutoBuildingBehaviour {
public:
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
};
inline AutoBuildingBehaviour::Info::State AutoBuildingBehaviour::Info::state;
