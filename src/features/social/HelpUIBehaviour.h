#pragma once

#include <memory>

#include "engine/data/JSONNode.h"

// Friends' help on the player's objects (social and visiting); only the
// configuration the requests read exists until built.
class HelpUIBehaviour {
public:
    // Configuration section "help".
    class Info {
    public:
        bool getThankTree = false;  // "get_envelope_tree"
        bool sendThankTree = false;  // "send_envelope_tree"
        bool getThankShip = false;  // "get_envelope_ship"

        static void InitConfig(const engine::JSONNode& help);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Info> info;
    };
    static State state;

public:
    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info>& info = state.info;

    static void ResetStaticParams() { state = State{}; }
};
inline HelpUIBehaviour::State HelpUIBehaviour::state;
