/*
 * Fills the common fields of a flight; a count of 5 turns the count text on and writes "+5".
 */
#include "src/ui/hud/CountedFlight.h"

#include "src/net/ProfileManager.h"

MovingUIBehaviour::Data CountedFlight::Of(const std::string& name_id, int count) {
    MovingUIBehaviour::Data data;
    data.name_id = name_id;
    data.withCountText = count > 0;
    data.resourceCount = count;
    data.createAtLevel = ProfileManager::levelShow();
    data.flyText = "+" + std::to_string(count);
    return data;
}
