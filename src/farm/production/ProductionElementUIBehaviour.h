#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
class ProductionUIBehaviour;

// One recipe in the production window's scroll list: its icon, the batch
// size while it is unlocked and a lock mark while the level or a story
// holds it back. It grows and fades with its distance from the list's
// selection point; the one standing there is the window's shown recipe.
class ProductionElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    // Set in the element's body.
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> lockMark;
    engine::Ref<engine::Button> button;
    engine::Ref<ProductionUIBehaviour> window;
    float scaleK = 0.5f;
    float alphaK = 0.5f;
    // Of the distance factor (0 at the selection point): 1 there, less away.
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.6f);

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void OnUpdatePositionHandler();
    void OnPointerClick();

    const std::optional<ProductBehaviour::Info>& product() const { return m_Product; }

private:
    std::optional<ProductBehaviour::Info> m_Product;
    engine::Vector3 m_DefaultScale{1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<engine::Graphic>> m_Graphics;
    std::vector<float> m_DefaultAlphas;
    engine::Subscription m_Click;
};
