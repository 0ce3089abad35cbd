#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class MapObjectBehaviour;
class RaycastBlockerUIBehaviour;

// The tools panel over the object being placed or moved: apply, rotate,
// cancel, and for a placed object sell and to-inventory. Apply is offered
// only while the object stands on a free spot.
class ToolsUIBehaviour : public engine::Component {
public:
    MapObjectBehaviour* mapObjectBehaviour() const { return m_MapObjectBehaviour.Get(); }
    // Opens the panel for the object, or closes it for none.
    void mapObjectBehaviour(MapObjectBehaviour* mapObject);

    engine::Ref<MapObjectBehaviour> m_MapObjectBehaviour;
    engine::Ref<RaycastBlockerUIBehaviour> raycastBlockerUIBehaviour;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::Button> rotateButton;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Button> inventoryButton;
    engine::Ref<engine::Button> cancelButton;

    void Awake() override;
    // Follows the object and offers apply only on a free spot.
    void Update() override;

private:
    void Build();
    void Layout();
    // Reference pixels of the canvas.
    static constexpr float kBlockerSize = 128.f;
    static constexpr float kButtonSize = 80.f;
    static constexpr float kButtonStep = 96.f;
    static constexpr float kButtonsAbove = 150.f;
    std::vector<engine::Subscription> m_Clicks;
    bool m_Built = false;
};
