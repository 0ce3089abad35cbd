#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopUnlockedInboxPanelUIBehaviour;

// The inbox tab's look when the scene brings no art: a list of rows, each
// with the co-op's logo or the player's avatar and level, its text and the
// look, accept and decline buttons; a line for an empty inbox.
class CoopUnlockedInboxPanelLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kListView{1480.0f, 560.0f};
    static constexpr engine::Vector2 kRowSize{1480.0f, 140.0f};

    // Fills the tab's panel object.
    static void Build(engine::GameObject& panel, CoopUnlockedInboxPanelUIBehaviour& inbox);
};
