#pragma once

// The captains club (outer map). The wallet counts, takes and adds the item
// "captain_point" on its points; the club's items and windows come with the
// outer-map subsystem.
class CaptainsClubManager {
public:
    static inline int pointsCount = 0;

    static void ResetStaticParams() { pointsCount = 0; }
};
