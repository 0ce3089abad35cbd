#pragma once

// The co-op search panel (co-op team). Until the panel is built it keeps only
// its mark to scroll back to the list's start when next shown.
class CoopSearchPanelUIBehaviour {
public:
    // Set when the player's co-op changed under the list (a member joined).
    static bool& isNeedToScrollToStart() { return state.isNeedToScrollToStart; }
    static void ResetStaticParams() { state = State{}; }

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isNeedToScrollToStart = false;
    };
    static State state;
};
