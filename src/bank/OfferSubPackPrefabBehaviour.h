#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/bank/OfferWithTimerManager.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One sub-pack's tile in the timed offer pack window: its items, discount,
// price and bought mark. Its buy button hands the sub-pack to the bank.
class OfferSubPackPrefabBehaviour : public engine::Component {
public:
    // Collects the tile's item widgets (inactive ones included) and wires
    // the buy button once.
    void Initialize();
    // The sub-pack shown, none for an unused tile: item i on widget i, the
    // discount, the price emptied until the bank's prices come.
    void Set(std::shared_ptr<OfferWithTimerManager::SubPackData> subPack);
    // Buy button and price shown exactly while the sub-pack is unbought,
    // the bought mark exactly while it is bought.
    void UpdateSubPack();
    // The item widget at `index`, none out of range.
    ItemCountElementUIBehaviour* GetElement(int index) const;
    int ElementCount() const { return static_cast<int>(productElements.size()); }

    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> priceButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::GameObject> purchasedMark;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> productElements;
    std::shared_ptr<OfferWithTimerManager::SubPackData> offerSubPackData;

private:
    engine::Subscription m_BuyClick;
    bool m_Initialized = false;
};
