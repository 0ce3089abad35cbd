/*
 * Builds a flight record from a prize's name and amount, then sets where it starts, how long it
 * flies and its easing.
 */
#include "src/events/competitions/EventPrizeFlight.h"

#include <utility>

#include "src/ui/hud/CountedFlight.h"

MovingUIBehaviour::Data EventPrizeFlight::Of(const MainManager::Item& item, engine::Ref<engine::RectTransform> from,
                                             float flyTime, Tween::Easing easing) {
    MovingUIBehaviour::Data flight = CountedFlight::Of(item.name_id, item.amount());
    flight.withFlyText = true;
    // from is this call's own copy, so it can be moved away.
    flight.startRectTransform = std::move(from);
    flight.withSize = true;
    flight.isAbove = true;
    flight.hasSpread = false;
    flight.flyTime = flyTime;
    flight.isSpreadEqual = true;
    flight.spreadEasying = std::move(easing);
    return flight;
}
