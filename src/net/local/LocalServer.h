#pragma once

#include <memory>

#include "src/net/local/LocalPlayerProfile.h"

// The local answer server: a copy of the player's state that frequent farm
// actions are answered from first. Only the state copy exists today; the
// handlers routed by command come later.
class LocalServer {
public:
    // Creates the parts of the local copy that do not exist yet; idempotent.
    static void init();
    static bool inited() { return player != nullptr; }

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<LocalPlayerProfile> player;
    };
    static State state;

public:
    // The local copy's profile part; null until init.
    static inline std::shared_ptr<LocalPlayerProfile>& player = state.player;

    static void ResetStaticParams();
};
