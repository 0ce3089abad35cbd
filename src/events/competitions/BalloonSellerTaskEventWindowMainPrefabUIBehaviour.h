#pragma once

#include "engine/core/Component.h"

// The balloon seller task event window's own screen (the window bodies come
// with the event windows; neutral until then).
class BalloonSellerTaskEventWindowMainPrefabUIBehaviour : public engine::Component {
public:
    // The server answered the task pack's refresh, or the refresh failed.
    void TaskListUpdated();
};
