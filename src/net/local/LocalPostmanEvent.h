#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/data/JSONNode.h"

// The postman's event as the profile's "postman_event" last gave it; kept, never changed locally.
struct LocalPostmanEvent {
    LocalPostmanEvent() = default;
    LocalPostmanEvent(int _drop, std::optional<std::map<std::string, int>> _prizes) : drop(_drop), prizes(std::move(_prizes)) {}
    // "drop", and the prizes "0" to "9" the section's "prizes" names (each kept as 1).
    static LocalPostmanEvent FromJSON(const engine::JSONNode& json);

    int drop = 0;
    // None until a server section gave one.
    std::optional<std::map<std::string, int>> prizes;
};
