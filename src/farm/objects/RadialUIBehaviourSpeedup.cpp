#include "src/farm/objects/RadialUIBehaviour.h"

void RadialUIBehaviour::OnUpdatePosition(const std::string& /*title*/, const std::string& /*desc*/, bool /*isFirst*/,
                                         bool /*isSpeedup*/, bool /*isSpeedupAd*/, bool /*isTimerWithoutSpeedup*/,
                                         bool /*isTimer2Remove*/, bool /*isProduction*/,
                                         int /*multiProductionCount*/) {
    // The panel's layout comes with its speed-ups; until then it keeps the
    // scene's sizes.
}
