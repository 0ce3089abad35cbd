// Icons flown between interface rectangles. The HUD does not draw them yet;
// each one still arrives after its flight time, so a window waiting for an
// icon to land (a recipe flying into its slot) goes on as it will with the
// drawn flight.
#include <algorithm>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "src/core/NotInClient.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

engine::Routine Land(std::function<void()> callback, double seconds) {
    co_await engine::WaitForSeconds(std::max(seconds, 0.0));
    callback();
}

}  // namespace

void HudUIBehaviour::LandAfter(std::function<void()> callback, float seconds) {
    if (!callback || IsDestroyed()) {
        return;
    }
    StartRoutine(Land(std::move(callback), static_cast<double>(seconds)));
}

void HudUIBehaviour::InstateMovingBaseWithCallback(MovingUIBehaviour::Data data) {
    NotInClient::Reached("HudUIBehaviour::InstateMovingBaseWithCallback");
    const float seconds = data.flyTime > 0.0f ? data.flyTime : MovingUIBehaviour::timeMove();
    std::function<void()> callback = data.callback;
    movingBasesWithCallback.push_back(std::move(data));
    LandAfter(std::move(callback), seconds);
}
