#pragma once

#include "src/ui/BaseWindowUIBehaviour.h"

class CoopEventResultWindowPrefabUI;

// The weekly results window (UIManager::coopEventResultWindowUI), opened from
// the world leaderboard tab. Its body is the template
// "CoopEventResultWindowPrefabUI", loaded the first time and kept; a body that
// fails to load leaves the window empty and the next opening tries again.
class CoopEventResultWindowUI : public BaseWindowUIBehaviour {
public:
    static constexpr const char* kTemplate = "CoopEventResultWindowPrefabUI";

    CoopEventResultWindowUI() { prefabName = kTemplate; }

    // The registry's window, or null.
    static CoopEventResultWindowUI* Current();

    // Opens the window; nothing while it opens or closes.
    void Show();
    void Initialize(BaseUIBehaviour& window) override;
    void EndInitializePrefabWindow() override;
    void OnStartShow() override;
    void OnEndShow() override { InitPrefabs(); }
    void OnEndHide() override {}
    void CloseWindow();
    void StartHide() { CloseWindow(); }

    CoopEventResultWindowPrefabUI* mainPrefabWindow() const;
};
