#pragma once

#include <string_view>

#include "engine/data/JSONNode.h"

// The captains club (outer map). The wallet counts, takes and adds the item
// "captain_point" on its points; the club's items and windows come with the
// outer-map subsystem.
class CaptainsClubManager {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void InitConfigFromSettings(const engine::JSONNode& settings);
    static void InitConfigFromBundle();
    static void PlaceItemsOnMap();
    static bool HasItem(std::string_view itemId);
    static bool IsItemCollected(std::string_view itemId);
    // The club's server configuration, carried by the co-op event reply.
    static void InitConfigFromServer(const engine::JSONNode& jsonNode);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int pointsCount = 0;
    };
    static State state;

public:
    static inline int& pointsCount = state.pointsCount;

    // Reads the club points of "profile"."coop"."wheels".
    static void UpdateDataFromProfile(const engine::JSONNode& answer);

    static void ResetStaticParams() { state = State{}; }
};
inline CaptainsClubManager::State CaptainsClubManager::state;
