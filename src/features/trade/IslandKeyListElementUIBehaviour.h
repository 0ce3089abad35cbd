#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine
class IslandKeyListUIBehaviour;
class ItemProgressElementUIBehaviour;
class TargetUIBehaviour;

// One key offer of the selected island: the goods it takes, held against
// needed, and the keys it gives.
class IslandKeyListElementUIBehaviour : public engine::Component {
public:
    static constexpr const char* kExchangeAnimation = "island_key_exchange_button";

    void Initialize(IslandKeyListUIBehaviour& window, int position);
    // Binds the offer (none hides the row).
    void data(TreasureIslandBehaviour::TreasureExchangeItem* value);
    TreasureIslandBehaviour::TreasureExchangeItem* data() const { return m_Data; }
    // The exchange button's state and look.
    void UpdateExchangeButton();

    int elementIndex = 0;
    TreasureIslandBehaviour::TreasureExchangeItem* m_Data = nullptr;
    bool isOnExchange = false;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Text> itemText, itemCountText, exchangeButtonText;
    engine::Ref<engine::Image> itemImage, needItemImage;
    engine::Ref<ItemProgressElementUIBehaviour> itemButton;
    engine::Ref<engine::Button> exchangeButton;
    engine::Ref<TargetUIBehaviour> exchangeButtonTargetUI;
    engine::Ref<engine::Animation> exchangeButtonAnimation;

private:
    engine::Ref<IslandKeyListUIBehaviour> m_Window;
    engine::Subscription m_Click;
};
