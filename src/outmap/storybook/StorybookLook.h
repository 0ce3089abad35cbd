#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BaseUIBehaviour;

// What the storybook windows share of their look beside the built-in one:
// colours, the framed panel under the red ribbon.
struct StorybookLook {
    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    // The title on the windows' red ribbon.
    static constexpr engine::Color kRibbonInk{1.0f, 0.97f, 0.88f, 1.0f};
    // A story's time while it runs.
    static constexpr engine::Color kTimeInk{0.20f, 0.45f, 0.15f, 1.0f};

    // The window's panel `name` of `size` in its body, with the ribbon and
    // its title (`title`, of `titleSize`) along the top.
    static engine::GameObject& RibbonPanel(BaseUIBehaviour& window, const char* name, engine::Vector2 size,
                                           engine::Ref<engine::Text>& title, int titleSize);
};
