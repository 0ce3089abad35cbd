#pragma once

#include "engine/data/JSONNode.h"

// The captains club (outer map). The wallet counts, takes and adds the item
// "captain_point" on its points; the club's items and windows come with the
// outer-map subsystem.
class CaptainsClubManager {
public:
    static inline int pointsCount = 0;

    // Reads the club points of "profile"."coop"."wheels".
    static void UpdateDataFromProfile(const engine::JSONNode& answer);

    static void ResetStaticParams() { pointsCount = 0; }
};
