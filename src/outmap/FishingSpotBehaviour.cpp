/*
 * Both queries pass their name to NotInClient::Reached and answer an empty optional whatever the
 * name id, so callers must cope with no value.
 */
#include "src/outmap/FishingSpotBehaviour.h"

#include "src/core/NotInClient.h"

std::optional<int> FishingSpotBehaviour::SpeedupCost(std::string_view /*nameId*/) {
    NotInClient::Reached("FishingSpotBehaviour::SpeedupCost");
    return std::nullopt;
}

std::optional<UnlockUIBehaviour::Info> FishingSpotBehaviour::UnlockRequirement(std::string_view /*nameId*/) {
    NotInClient::Reached("FishingSpotBehaviour::UnlockRequirement");
    return std::nullopt;
}
