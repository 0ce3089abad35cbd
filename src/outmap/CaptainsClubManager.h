#pragma once

// The captains club (outer map). The wallet counts, takes and adds the item
// "captain_point" on its points; the club's items and windows come with the
// outer-map subsystem.
class CaptainsClubManager {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int pointsCount = 0;
    };
    static State state;

public:
    static inline int& pointsCount = state.pointsCount;

    static void ResetStaticParams() { state = State{}; }
};
inline CaptainsClubManager::State CaptainsClubManager::state;
