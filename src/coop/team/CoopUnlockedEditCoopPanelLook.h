#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class CoopUnlockedEditCoopPanelUIBehaviour;

// The create and edit tab's built-in look: the caption and its line, the
// name and description fields, the language, admission and level
// selectors, the logo picker, and the create (with its price) or save
// button beside the way back.
class CoopUnlockedEditCoopPanelLook {
public:
    static void Build(engine::GameObject& panel, CoopUnlockedEditCoopPanelUIBehaviour& edit);
};
