#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The farm HUD's look as template data: its counters, buttons, icon rows,
// layers and landing rectangles, each a node the HUD finds by name. The
// farm interface's template carries the elements as the HUD node's
// children; a HUD made without that template builds them under itself.
// Sizes and colours are the data's; the corner layouts then move the
// elements along their rows and columns.
class HudLayoutTemplate {
public:
    // The element nodes as a JSON list (the HUD node's children, in draw
    // order).
    static std::string_view Elements();
    // The elements' nodes without the list's brackets, to join into the
    // children of a larger template.
    static std::string_view ElementNodes();
    // Registers the component types and value readers the HUD's templates
    // name; again is harmless.
    static void RegisterComponentTypes();
    // Builds every element as the last children of `hud`.
    static void BuildElements(engine::GameObject& hud);
};
