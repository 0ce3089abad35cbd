#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Adventures {

// An item's icon flying over the island's interface from a screen point to
// the item's HUD target: the adventure scene's own flying icon, made in the
// scene's moving-icons container. It shows the island's picture of the item
// (from the island's atlases: the farm's icon bundles are not the island's)
// and "+count" above one unit. Its landing runs the data's callback and then
// moves the adventure HUD's counter of the item.
class AdventureMovingUIAnimatedItem : public engine::Component {
public:
    static constexpr float kFlySeconds = 0.7f;
    // The icon's side when the data is not sized by its start.
    static constexpr float kIconSide = 90.f;

    // The icon under the container.
    static AdventureMovingUIAnimatedItem* Create(engine::GameObject& container);
    // Where the island's interface icons fly: the scene's moving-icons layer
    // (over the HUD, under the windows and the loading screen), else the UI
    // manager's canvas root; null without either.
    static engine::GameObject* Container();
    // The flight of `count` units of an item from a map point to the item's
    // HUD target: its start is the UI manager's spare rectangle, made a
    // square of 1080 / (the map camera's size) x 0.35 on a side at the
    // point's screen position; "+count" shows above one unit. No start or
    // end without a UI manager.
    static MovingUIBehaviour::Data FromMapPoint(const std::string& itemId, int count, engine::Vector3 worldPoint,
                                                std::function<void()> callback);
    void Set(MovingUIBehaviour::Data data);
    // The flight as set; its callback is the landing.
    const MovingUIBehaviour::Data& data() const { return m_Data; }
    engine::Image* image() const { return m_Image.Get(); }
    engine::Text* countText() const { return m_CountText.Get(); }

protected:
    // Gone before landing (the island closed): the HUD's count is not owed
    // (the gain was credited before the icon started), the data's callback
    // runs.
    void OnDestroy() override;

private:
    engine::Routine Fly();
    void Land();

    MovingUIBehaviour::Data m_Data;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Text> m_CountText;
};

}  // namespace Adventures
