#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalPlayerProfile.h"

// The local answer server: a copy of the player's state that frequent farm
// actions are answered from first. Only the state copy exists today; the
// handlers routed by command come later.
class LocalServer {
public:
    // Creates the parts of the local copy that do not exist yet; idempotent.
    static void init();
    // The local copy of the player's state from a sync answer.
    static void UpdateDataFromSync(const engine::JSONNode& answer);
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

    // The local answer to a request, none while no handler answers it.
    static std::optional<engine::JSONNode> Router(const std::string& requestName,
                                                  const std::map<std::string, std::string>& pairs);
    // The local copy's coins and experience change; the new amount.
    static int changePlayerCoins(int coins);
    static int changePlayerXP(int xp);

    static void ResetStaticParams();
};
