#pragma once

#include "src/ui/BaseWindowUIBehaviour.h"

class ChooseAvatarWindowPrefabUIBehaviour;

// The avatar choice window of the farm: a frame whose body (the grid of
// options and the selected option's panel) is the template
// "ChooseAvatarWindowUI" of the bundle "avatar_window", created the first
// time the window is asked for and kept. The HUD's avatar button opens it.
class ChooseAvatarUIBehaviour : public BaseWindowUIBehaviour {
public:
    static constexpr const char* kBundle = "avatar_window";
    static constexpr const char* kTemplate = "ChooseAvatarWindowUI";

    // The component on the registry's window, or null.
    static ChooseAvatarUIBehaviour* Current();
    // Asks the registry to show the window under its object name.
    static void Show();

    void Initialize(BaseUIBehaviour& window) override;
    // Clears the selection, so the next opening starts from the current avatar.
    void OnEndHide() override;
    // Closes the window unless it is in a transition.
    void CloseWindow() { Close(); }
    void Hide() { Close(); }

    ChooseAvatarWindowPrefabUIBehaviour* mainPrefabWindow() const;
    // The body exists and was initialised.
    bool isPrefabsInited() const { return mainPrefabWindow() != nullptr; }
};
