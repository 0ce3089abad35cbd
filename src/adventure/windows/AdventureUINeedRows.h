#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace Adventures {

// Pieces the island's need windows share.
namespace AdventureUINeedRows {

// The island's name of a needed item; its id where the texts have none.
std::string ItemName(const std::string& sname);

// The "X" in the panel's top right corner, 14 in from it; a tap runs `close`
// for as long as `clicks` holds the subscription.
void AddCornerCross(engine::GameObject& panel, engine::Vector2 panelSize, engine::Color colour,
                    std::vector<engine::Subscription>& clicks, std::function<void()> close);

}  // namespace AdventureUINeedRows

}  // namespace Adventures
