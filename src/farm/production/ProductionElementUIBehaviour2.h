#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BaseProductionBehaviour;
class ProductBehaviour;
class ProductionUIBehaviour;
class RubyApproveBehaviour;

// One queue position in the production window: the product there with its
// timer while it runs, a ready mark once it is made (a tap collects it), or
// the lock of the next slot with its unlock price. Its ruby button finishes
// the running product or unlocks the slot.
class ProductionElementUIBehaviour2 : public engine::Component {
public:
    // Set in the slot's body.
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Button> m_Button;  // the ruby button
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Button> slotButton;
    engine::Ref<engine::GameObject> lockMark;
    engine::Ref<engine::GameObject> readyMark;
    engine::Ref<engine::GameObject> particleAnimation;
    engine::Ref<engine::Animation> readyAnimation;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<ProductionUIBehaviour> window;

    // Numbers the slot and wires its buttons.
    void Initialize(int number);
    // Binds the slot to the building (none: hidden).
    void baseProductionBehaviour(BaseProductionBehaviour* building);
    // The slot button: collects a made product.
    void OnClick();
    // The ruby button's confirmed tap.
    void OnRubyClick();

    int number() const { return m_Number; }
    bool hasTimer() const { return m_HasTimer; }
    bool isLocked() const { return m_IsLocked; }
    int rubies() const { return m_Rubies; }
    ProductBehaviour* product() const { return m_Product.Get(); }

protected:
    void Update() override;

private:
    int SpeedUpPrice() const;
    void ShowPrice(int rubies);

    int m_Number = 0;
    bool m_HasTimer = false;
    bool m_IsLocked = false;
    int m_Rubies = 0;
    bool m_PriceShown = false;
    engine::Ref<ProductBehaviour> m_Product;
    engine::Ref<BaseProductionBehaviour> m_BaseProductionBehaviour;
    engine::Subscription m_SlotClick;
};
