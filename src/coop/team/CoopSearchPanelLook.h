#pragma once

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopSearchPanelUIBehaviour;

// The search tab's built-in look: the query field with its search and
// cancel buttons over the list of co-ops, a row each.
class CoopSearchPanelLook {
public:
    static constexpr engine::Vector2 kListView{1440.0f, 560.0f};
    static constexpr engine::Vector2 kRowSize{1440.0f, 112.0f};

    static void Build(engine::GameObject& panel, CoopSearchPanelUIBehaviour& search);
};
