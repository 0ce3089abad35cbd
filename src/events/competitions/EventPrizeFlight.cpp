#include "src/events/competitions/EventPrizeFlight.h"

#include <string>
#include <utility>

#include "src/net/ProfileManager.h"

MovingUIBehaviour::Data EventPrizeFlight::Of(const MainManager::Item& item, engine::Ref<engine::RectTransform> from,
                                             float flyTime, Tween::Easing easing) {
    MovingUIBehaviour::Data flight;
    flight.name_id = item.name_id;
    const int count = item.amount();
    flight.withCountText = count > 0;
    flight.resourceCount = count;
    flight.createAtLevel = ProfileManager::levelShow();
    flight.withFlyText = true;
    flight.flyText = "+" + std::to_string(count);
    flight.startRectTransform = std::move(from);
    flight.withSize = true;
    flight.isAbove = true;
    flight.hasSpread = false;
    flight.flyTime = flyTime;
    flight.isSpreadEqual = true;
    flight.spreadEasying = std::move(easing);
    return flight;
}
