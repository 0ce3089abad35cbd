#pragma once

#include "engine/core/Component.h"
#include "src/events/season/SeasonEventManager.h"

// The season's event-over window; its body comes with the finish windows.
class SeasonEventFinishFailedUIBehaviour : public engine::Component {
public:
    // Fills the window from its layout.
    void Set(const SeasonEventManager::WindowConfig& /*config*/) {}
    // Fills and shows the registered window; false while the interface has none.
    static bool SetAndShow(const SeasonEventManager::WindowConfig& /*config*/) { return false; }
};
