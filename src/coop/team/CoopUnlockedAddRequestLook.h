#pragma once

#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}
class CoopUnlockedAddRequestUIBehaviour;

// The resource request tab's look when the scene brings no art: the silo
// and barn list tabs, the time left, the row of items with their stock, and
// the chosen item's card with its count and the two request buttons.
class CoopUnlockedAddRequestLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kListView{1400.0f, 250.0f};
    static constexpr float kCellPitch = 175.0f;
    static constexpr engine::Vector2 kListTabSize{240.0f, 76.0f};

    // Builds the tab on its panel object and points the tab at its controls.
    static void Build(engine::GameObject& panel, CoopUnlockedAddRequestUIBehaviour& tab);
};
