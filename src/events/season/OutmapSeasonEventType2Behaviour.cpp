/*
 * Reads the type-2 event's prices from a list of goods and tells whether the event is running now
 * for the player's level, next to the flag that keeps the answer from load time.
 */
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"

#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"

// Each element of "require", places named "-" skipped.
template <>
std::vector<MainManager::Item> OutmapSeasonEventReward<2>::ReadPrice(const engine::JSONNode& prize) {
    std::vector<MainManager::Item> price;
    const engine::JSONNode require = prize["require"];
    // A "require" that is not an array gives an empty price.
    if (require.IsArray()) {
        for (const auto& [key, element] : require.Children()) {
            if (element["name"].Value() != "-") {
                price.emplace_back(element);
            }
        }
    }
    return price;
}

bool OutmapSeasonEventType2Data::IsActive() const {
    const double now = TimeManager::currentTime();
    // With start_ts 100 and end_ts 200, time 100 is inside and time 200 is already outside.
    return ProfileManager::level() >= level && start_ts <= now && now < end_ts;
}

void OutmapSeasonEventType2Data::ReadOwn(const engine::JSONNode&, bool running) { isActiveOnLoad = running; }
