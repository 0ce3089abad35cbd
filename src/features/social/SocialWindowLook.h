#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine

class BaseUIBehaviour;
class SocialUIBehaviour;

// What the neighbours window builds its look from when the scene brings no
// art: the title, the tab buttons, the friend count, each tab's list of rows
// and, on the two gift tabs, the gifts left with their hint.
class SocialWindowLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1560.0f, 940.0f};
    static constexpr engine::Vector2 kListView{1440.0f, 640.0f};
    static constexpr engine::Vector2 kRowSize{1440.0f, 150.0f};
    static constexpr engine::Vector2 kSmallListView{1440.0f, 480.0f};
    // The gift tabs' list, under their bar of gifts left.
    static constexpr engine::Vector2 kGiftListView{1440.0f, 600.0f};
    static constexpr engine::Color kTab{0.80f, 0.64f, 0.40f, 1.0f};
    static constexpr engine::Color kTabSelected{0.99f, 0.76f, 0.30f, 1.0f};
    static constexpr engine::Color kBlue{0.24f, 0.52f, 0.84f, 1.0f};
    static constexpr engine::Color kRemove{0.86f, 0.30f, 0.24f, 1.0f};
    static constexpr engine::Color kGift{0.84f, 0.36f, 0.62f, 1.0f};

    static void Build(BaseUIBehaviour& window, SocialUIBehaviour& social);
    // A neighbour row of the community rows' kind (visit, and visit or
    // remove); the window's own lists use the neighbour rows.
    static engine::GameObject* NeighbourPlayerRow(engine::GameObject& holder);
    // The button's caption: the localised text of `key`.
    static void SetCaption(engine::Button* button, const std::string& key);
};
