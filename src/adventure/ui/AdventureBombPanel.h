#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Adventures {
class AdventureBombManager;
class AdventureWindowsManager;
}

namespace Adventures::UIComponents {

class AdventureHUD;

// The island's bomb tool as the scene holds it: the HUD's bomb button, the
// panel "bonus_bomb" with the bomb counter and its use and cancel buttons,
// the floating and the placed bomb with the cross and the shadow, and the
// bomb manager that ties them together.
class AdventureBombPanel {
public:
    // Text keys of the panel and the button.
    static constexpr const char* kTitleKey = "ADVENTURE_BOMB_TITLE";
    static constexpr const char* kHintKey = "ADVENTURE_BOMB_HINT";
    static constexpr const char* kUseKey = "ADVENTURE_BOMB_USE";
    static constexpr const char* kCancelKey = "ADVENTURE_BOMB_CANCEL";
    static constexpr const char* kButtonKey = "ADVENTURE_BOMB_BUTTON";

    // The panel is one of the windows manager's stacked tool windows.
    static AdventureBombManager* Build(engine::Scene& scene, engine::GameObject& canvasRoot,
                                       AdventureHUD& hud, AdventureWindowsManager& windows);
};

}  // namespace Adventures::UIComponents
