#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopUnlockedRequestsPanelUIBehaviour;

// The requests tab's look when the scene brings no art: the line of the
// timer, the allowance and the add button over the list of requests, each
// row with its own-request and member-request panels.
class CoopUnlockedRequestsPanelLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kListView{1440.0f, 560.0f};
    static constexpr engine::Vector2 kRowSize{1440.0f, 140.0f};

    // Builds the tab on its panel object; the list is a child of that object.
    static void Build(engine::GameObject& panel, CoopUnlockedRequestsPanelUIBehaviour& requests);
};
