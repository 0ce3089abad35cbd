#pragma once

// The rate-the-game window (settings); answers neutrally until that subsystem is built.
class RateTheGameUIBehaviour {
public:
    // What asks the window whether it should show.
    enum class TriggerType { None = 0, AfterFirstChest = 1, AfterUpdate = 2, AfterChest = 3 };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isShown = false;
        // The trigger of the last check, whose setting decides the showing.
        TriggerType lastCheckedTrigger = TriggerType::None;
    };
    static State state;

public:
    // The window has been shown in this run.
    static inline bool& isShown = state.isShown;
    static inline TriggerType& lastCheckedTrigger = state.lastCheckedTrigger;

    // Shows the window when the player has not rated a newer version and the
    // trigger is enabled in the game settings.
    static void CheckToShow(TriggerType type);

    static void ResetStaticParams();
};
