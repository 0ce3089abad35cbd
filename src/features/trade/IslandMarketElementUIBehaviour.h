#pragma once

#include <string>
#include <vector>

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
class IslandMarketUIBehaviour;
class ItemCountElementUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// One trade slot of the island market: what it gives and takes, the
// reputation it adds, and, while it rests, the time left with the ruby
// price that ends the rest. A slot closed by reputation says why when
// tapped.
class IslandMarketElementUIBehaviour : public engine::Component {
public:
    static constexpr const char* kExchangeAnimation = "island_market_exchange";

    // Wires the buttons to the window's island.
    void Initialize(IslandMarketUIBehaviour& window);
    // Binds the slot (none hides the row: the island has fewer slots than the
    // window has rows).
    void data(TreasureIslandBehaviour::TradeItem* value);
    TreasureIslandBehaviour::TradeItem* data() const { return m_Data; }
    // The row again from its slot.
    void UpdateParams();

    // The slot's state now, decided in this order.
    bool isBlockedByReputation() const;
    bool isResting() const;

    // The buttons' actions.
    void Exchange();
    void OnNodeClick();
    void Speedup();

    TreasureIslandBehaviour::TradeItem* m_Data = nullptr;
    bool isOnExchange = false;
    bool isOnSpeedup = false;
    bool isOverTextNeedToShow = false;
    bool isOverTextDontHide = false;
    std::string overItemTextString;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Text> itemText, itemFromCountText, itemReputationText;
    engine::Ref<engine::Text> speedupButtonText, speedupButtonCountText, exchangeButtonText, overItemText;
    engine::Ref<engine::Image> itemImage, itemImageFrom, reputationImage, arrowImage;
    engine::Ref<ItemCountElementUIBehaviour> itemCountElement, itemNeedElement;
    engine::Ref<engine::Button> exchangeButton, speedupButton, nodeButton;
    engine::Ref<TargetUIBehaviour> exchangeButtonTargetUI, nodeTargetUI;
    engine::Ref<engine::Animation> exchangeButtonAnimation;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;

protected:
    void Update() override;

private:
    // The exchange button's look: greyed when it cannot be tapped, pulsing
    // while the whole stack is held.
    void UpdateExchangeButton();
    // The time left of the rest, as the block text writes it.
    std::string RestText() const;
    // An answer for the slot sent, on whichever slot the row shows by then.
    static void OnExchangeAnswer(IslandMarketElementUIBehaviour* row, TreasureIslandBehaviour::TradeItem* traded);
    static void OnSpeedupAnswer(IslandMarketElementUIBehaviour* row, TreasureIslandBehaviour::TradeItem* spedUp);
    bool Shown() const;

    engine::Ref<IslandMarketUIBehaviour> m_Window;
    std::vector<engine::Subscription> m_Subscriptions;
};
