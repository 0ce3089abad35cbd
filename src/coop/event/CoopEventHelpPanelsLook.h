#pragma once

#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopEventHelpInfoPanelUIBehaviour;
class CoopEventLoadingUIBehaviour;
class CoopEventNoEventPanelUIBehaviour;

// The built-in look of the event window's three quiet panels: the help's
// chapter card between its arrows over a row of page dots, the no-event
// sentence with its two buttons, and the loading card. Each is built on the
// panel object the window made for it.
class CoopEventHelpPanelsLook : public BuiltInLook {
public:
    // The page dots the help has room for.
    static constexpr int kDots = 8;

    static CoopEventHelpInfoPanelUIBehaviour* BuildHelp(engine::GameObject& panel);
    static CoopEventNoEventPanelUIBehaviour* BuildNoEvent(engine::GameObject& panel);
    static CoopEventLoadingUIBehaviour* BuildLoading(engine::GameObject& panel);
};
