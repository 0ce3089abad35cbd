#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The window that sells missing items for rubies: a title, a line saying
// what is short, one element per item and a buy button with the price. The
// price is each item's first instant price count times its amount, summed.
//
// The buy button pays and hands the items over before it confirms, so the
// caller's confirmation always finds them held; short of rubies it opens the
// bank instead and confirms nothing. A merged purchase sends no request of
// its own: the caller's request buys the items with what it does.
class BuyResourcesUIBehaviour : public engine::Component,
                                public BaseUIBehaviour::IPreInitialize,
                                public BaseUIBehaviour::IInitialize {
public:
    // Fills the window; the caller shows it.
    void Set(std::string header, std::string description, std::vector<MainManager::Item> items,
             std::function<void()> OnBuy, std::function<void()> OnBack, bool isMerged,
             std::string buyButtonTextFormat, bool useMovings);

    // The rubies the shown items cost.
    static int RubyPrice(const std::vector<MainManager::Item>& items);
    // Whether every item shown has a ruby price: a good the catalogue does
    // not price is never offered for nothing.
    static bool HasRubyPrice(const std::vector<MainManager::Item>& items);

    // What a merged purchase took and gave locally: put back when the
    // request it was for never went out.
    struct MergedPurchase {
        std::vector<MainManager::Item> goods;
        int rubies = 0;
        void Undo() const;
    };
    // The purchase of `bought` as the shown window priced it (its own price
    // when no window is there).
    static MergedPurchase Paid(const std::vector<MainManager::Item>& bought);

    // What the buy button does.
    void Buy();
    // What the back button does: the back action, then the window closes.
    void Back();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::vector<MainManager::Item>& items() const { return m_Items; }
    int rubyCount() const { return m_RubyCount; }
    // False when Set was given a good without a price: the window then sells nothing.
    bool offersToBuy() const { return m_OffersToBuy; }
    bool isMerged() const { return m_IsMerged; }
    bool useMovings() const { return m_UseMovings; }

    // --- the window's body ---------------------------------------------------
    engine::Ref<engine::Text> headerText, descriptionText, buyButtonText, priceText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::GameObject> itemsPanel;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> elements;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    ItemCountElementUIBehaviour& Element(std::size_t index);
    void Close();

    std::vector<MainManager::Item> m_Items;
    std::function<void()> m_OnBuy;
    std::function<void()> m_OnBack;
    int m_RubyCount = 0;
    bool m_OffersToBuy = false;
    bool m_IsMerged = false;
    bool m_UseMovings = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
