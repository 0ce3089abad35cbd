#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Adventures {

// A stacked tool window of the adventure scene (the bomb panel is one): the
// windows manager shows and hides it; its own callbacks follow.
class AdventureWindow : public engine::Component {
public:
    std::string id;
    engine::Event<> onWindowShow;
    engine::Event<> onWindowHide;
    // Asks the windows manager to hide this window.
    void HideFromLocal();
    // The manager's show and hide: the window's object turns on or off and
    // the callbacks run.
    void ShowNow();
    void HideNow();
};

}  // namespace Adventures
