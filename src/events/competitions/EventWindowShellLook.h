#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// An event window's layout: the main area with the container its screen is
// made under, and the help area, closed at first, with the container of the
// help panel. Both fill the window's body.
class EventWindowShellLook {
public:
    struct Parts {
        engine::Ref<engine::RectTransform> windowPanel;
        engine::Ref<engine::RectTransform> mainWindowPanelContainer;
        engine::Ref<engine::RectTransform> hintPanelContainer;
        engine::Ref<engine::GameObject> panelHint;
    };
    static Parts Build(engine::GameObject& window);

    // Gives a shell the parts its layout sets, once.
    template <typename Shell>
    static void Lay(engine::GameObject& window, Shell& shell) {
        if (shell.windowPanel) {
            return;
        }
        Parts parts = Build(window);
        shell.windowPanel = parts.windowPanel;
        shell.mainWindowPanelContainer = parts.mainWindowPanelContainer;
        shell.hintPanelContainer = parts.hintPanelContainer;
        shell.panelHint = parts.panelHint;
    }
};
