#pragma once

// The player's own market stand window (trade islands and market).
class MarketStandLeftUIBehaviour {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool startUpdatingStorageData = false;
    };
    static State state;

public:
    // Asks the window to refresh its storage data when it next shows.
    static inline bool& startUpdatingStorageData = state.startUpdatingStorageData;

    static void ResetStaticParams() { state = State{}; }
};
inline MarketStandLeftUIBehaviour::State MarketStandLeftUIBehaviour::state;
