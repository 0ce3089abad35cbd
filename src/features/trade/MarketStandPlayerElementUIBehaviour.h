#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/features/trade/MarketStandBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class MarketStandPlayerUIBehaviour;

// One slot row of another player's stand: the goods (a tap buys them), the
// price while unsold and within the player's level, the sold mark; greyed
// beyond the stand's usable slots.
class MarketStandPlayerElementUIBehaviour : public engine::Component {
public:
    engine::Ref<ItemCountElementUIBehaviour> placedItemCountElementUIBehaviour;
    engine::Ref<ItemCountElementUIBehaviour> priceItemCountElementUIBehaviour;
    engine::Ref<engine::GameObject> soldMark;
    // Optional: shown over a greyed row, outside the greyed graphics.
    engine::Ref<engine::GameObject> lockedMark;
    engine::Ref<engine::Text> soldText;
    engine::Ref<engine::Button> m_MainButton;

    void Initialize(MarketStandPlayerUIBehaviour& window, int index);
    // Binds the row to the window's slot of its index.
    void OnVirtualNumberSet();

    int index() const { return m_Index; }
    const std::optional<MarketStandBehaviour::Order>& order() const { return m_Order; }
    bool isGrey() const { return m_IsGrey; }
    bool priceShown() const;
    bool soldShown() const;

private:
    void OnGoodsClick();
    void SetGrey(bool value);

    engine::Ref<MarketStandPlayerUIBehaviour> m_Window;
    int m_Index = 0;
    std::optional<MarketStandBehaviour::Order> m_Order;
    // Every graphic under the row's first child, with its own material to go back to.
    std::vector<engine::Ref<engine::Graphic>> m_Graphics;
    std::vector<std::shared_ptr<const engine::Material>> m_OwnMaterials;
    bool m_IsGrey = false;
};
