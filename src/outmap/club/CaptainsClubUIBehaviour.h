#pragma once

#include "src/ui/BaseWindowUIBehaviour.h"

class CaptainsClubPrefabUIBehaviour;

// The captains club window's shell, known to the window system as
// captainsClubUI: it loads the body "CaptainsClubWindowUI" of the bundle
// "captains_club" on first use and keeps it for the scene. A body that
// arrives while the window is up is filled then.
class CaptainsClubUIBehaviour : public BaseWindowUIBehaviour {
public:
    static constexpr const char* kBundle = "captains_club";
    static constexpr const char* kPrefab = "CaptainsClubWindowUI";

    // The component on the registry's window, or null.
    static CaptainsClubUIBehaviour* Current();
    // Opens the club window (the building's tap).
    static void Show();

    void Initialize(BaseUIBehaviour& window) override;
    // The back button and the body's close button.
    void Close() override;
    // Hides unless a transition runs (a purchase's decoration closes it too).
    void CloseWindow();
    void Hide();

    CaptainsClubPrefabUIBehaviour* mainPrefabWindow() const;
};
