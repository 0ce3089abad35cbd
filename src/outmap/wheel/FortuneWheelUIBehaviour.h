#pragma once

#include "src/ui/BaseWindowUIBehaviour.h"

class FortuneWheelWindowPrefab;

// The fortune wheel window's shell, known to the window system as
// fortuneWheelUI: it loads the body "FortuneWheelWindowPrefab" of the bundle
// "fortune_wheel" on first use, keeps it for the scene and forwards showing
// and hiding to it. The window cannot be closed while the wheel spins.
class FortuneWheelUIBehaviour : public BaseWindowUIBehaviour {
public:
    static constexpr const char* kBundle = "fortune_wheel";
    static constexpr const char* kPrefab = "FortuneWheelWindowPrefab";

    // The component on the registry's window, or null.
    static FortuneWheelUIBehaviour* Current();

    void Initialize(BaseUIBehaviour& window) override;
    void OnStartShow() override;
    void Close() override;
    // Hides unless a transition runs, the window is hidden or the wheel spins.
    void Hide();
    // The body's refresh.
    void UpdateUI();

    FortuneWheelWindowPrefab* mainPrefabWindow() const;
};
