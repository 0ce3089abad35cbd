#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
}

namespace Adventures {

// The look the island's windows share: one palette, one curtain and panel,
// one corner cross.
namespace AdventureWindowLook {

// The dimmed screen behind a window.
inline constexpr engine::Color kCurtain{0.f, 0.f, 0.f, 0.45f};
// The deep blue panel.
inline constexpr engine::Color kPanel{0.12f, 0.16f, 0.24f, 0.96f};
// The yellow header.
inline constexpr engine::Color kHeader{0.98f, 0.82f, 0.30f, 1.f};
// The green button.
inline constexpr engine::Color kButton{0.30f, 0.62f, 0.28f, 1.f};
// The grey of a button that cannot be used yet.
inline constexpr engine::Color kButtonOff{0.36f, 0.38f, 0.42f, 1.f};
// The red corner cross.
inline constexpr engine::Color kClose{0.72f, 0.26f, 0.22f, 1.f};

// The island's name of a needed item; its id where the texts have none.
std::string ItemName(const std::string& sname);

// The panel "Panel" of `size` centred on `root`, coloured `colour`.
engine::GameObject* AddPanel(engine::GameObject& root, engine::Vector2 size, engine::Color colour = kPanel);

// The dimmed curtain on `root` (already stretched over the screen), which
// takes the taps meant for the island beneath, and the deep blue panel
// centred on it.
engine::GameObject* AddCurtainAndPanel(engine::GameObject& root, engine::Vector2 panelSize);

// The red "X" `name` in the panel's top right corner, 14 in from it.
engine::Button* AddCornerCross(engine::GameObject& panel, engine::Vector2 panelSize,
                               const std::string& name = "Close");

// The corner "X" whose tap runs `close` for as long as `clicks` holds the
// subscription.
engine::Button* AddCornerCross(engine::GameObject& panel, engine::Vector2 panelSize,
                               std::vector<engine::Subscription>& clicks, std::function<void()> close);

}  // namespace AdventureWindowLook

}  // namespace Adventures
