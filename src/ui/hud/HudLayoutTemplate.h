#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

// The farm HUD's look as template data: its counters, buttons, icon rows,
// layers and landing rectangles, each a node the HUD finds by name. The
// farm interface's template carries the elements as the HUD node's
// children; a HUD made without that template builds them under itself.
// Sizes and colours are the data's; the corner layouts then move the
// elements along their rows and columns.
//
// The HUD's objects made at run time are templates of their own: the flying
// item icon (in its two kinds), the rising text, the friend's help bubble,
// the build-progress bubble and the adventure energy bar. Their makers build
// one and bind their fields to its parts by name; tuning (times, curves)
// stays with the code.
class HudLayoutTemplate {
public:
    enum class Kind { MovingIcon, MovingLocalIcon, RisingText, HelpBubble, BuildProgressBubble, EnergyBar };

    // The element nodes as a JSON list (the HUD node's children, in draw
    // order).
    static std::string_view Elements();
    // The elements' nodes without the list's brackets, to join into the
    // children of a larger template.
    static std::string_view ElementNodes();
    // The elements' pictures: the "/"-separated path of each image whose
    // data names one ("image": {"sprite": ...}) and the icon's name. The
    // pictures come with the content, after the elements are built.
    static const std::vector<std::pair<std::string, std::string>>& Icons();
    // Builds every element as the last children of `hud`.
    static void BuildElements(engine::GameObject& hud);
    // The kind's template text.
    static std::string_view KindTemplate(Kind kind);
    // The kind's pictures, as `Icons` gives the elements', by their paths
    // under the kind's root.
    static const std::vector<std::pair<std::string, std::string>>& KindIcons(Kind kind);
    // A new object of the kind as the last child of `parent`, its pictures
    // put in from the loaded content; its root, or null when the parent is
    // gone.
    static engine::GameObject* Build(Kind kind, engine::GameObject& parent);

    // The object at a "/"-separated path of child names under `root`
    // (`root` itself for an empty path); null when a name is missing.
    static engine::GameObject* Find(engine::GameObject& root, std::string_view path);
    template <typename T>
    static T* Find(engine::GameObject& root, std::string_view path) {
        engine::GameObject* object = Find(root, path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};
