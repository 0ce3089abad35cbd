#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/data/JSONNode.h"

// The balloon seller's event as the profile's "balloon_event" last gave it; kept, never changed locally.
struct LocalBallonSellerEvent {
    LocalBallonSellerEvent() = default;
    LocalBallonSellerEvent(int _drop, std::optional<std::map<std::string, int>> _prizes) : drop(_drop), prizes(std::move(_prizes)) {}
    // "drop", and the prizes "0" to "9" the section's "prizes" names (each kept as 1).
    static LocalBallonSellerEvent FromJSON(const engine::JSONNode& json);

    int drop = 0;
    // None until a server section gave one.
    std::optional<std::map<std::string, int>> prizes;
};
