#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace Adventures {

// An item's icon flying over the island's interface from a screen point to
// the item's HUD target: the adventure scene's own flying icon, made in the
// scene's moving-icons container. Its landing runs the data's callback and
// then moves the adventure HUD's counter of the item.
class AdventureMovingUIAnimatedItem : public engine::Component {
public:
    // The icon under the container (the UI manager's canvas without one).
    static AdventureMovingUIAnimatedItem* Create(engine::GameObject& container);
    void Set(MovingUIBehaviour::Data data);
    // The flight as set; its callback is the landing.
    const MovingUIBehaviour::Data& data() const { return m_Data; }
    // The icon's flight on the canvas; null once it has landed.
    MovingUIBehaviour* flight() const { return m_Flight.Get(); }

protected:
    // The flight looks its picture up among the farm's icons; an island
    // item's icon is in the island's atlases, put in while none shows.
    void LateUpdate() override;

private:
    MovingUIBehaviour::Data m_Data;
    std::shared_ptr<const engine::Sprite> m_Picture;
    engine::Ref<MovingUIBehaviour> m_Flight;
};

}  // namespace Adventures
