/*
 * Builds the event from a profile section, keeping which prizes are present rather than their
 * values.
 */
#include "src/net/local/LocalBallonSellerEvent.h"

#include "src/services/JSONUtilities.h"

LocalBallonSellerEvent LocalBallonSellerEvent::FromJSON(const engine::JSONNode& json) {
    std::map<std::string, int> prizes;
    if (json.HasKey("prizes")) {
        const engine::JSONNode given = json["prizes"];
        // Given {"2": 0, "12": 5}, the result is {"2": 1}.
        for (int k = 0; k <= 9; ++k) {
            if (given.HasKey(std::to_string(k))) {
                prizes[std::to_string(k)] = 1;
            }
        }
    }
    // The map is passed even when empty, so prizes has a value after any read.
    return {JSONUtilities::GetIntFromJson(json, "drop", 0), std::move(prizes)};
}
