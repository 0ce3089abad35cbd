#pragma once

#include "engine/core/Ref.h"
#include "src/core/Item.h"
#include "src/services/Tween.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace engine {
class RectTransform;
}  // namespace engine

// A won prize's flight from its widget in an event window to the HUD: its
// count on the icon and written beside it, at the widget's size, above the
// windows, not spread.
class EventPrizeFlight {
public:
    static MovingUIBehaviour::Data Of(const MainManager::Item& item, engine::Ref<engine::RectTransform> from,
                                      float flyTime, Tween::Easing easing);
};
