#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class RubyApproveBehaviour;

// The window that sells missing items for rubies: a title, a line saying
// what is short, one widget per item in a row the window's width follows,
// and a buy button with the price behind a two-tap ruby confirmation. The
// price is each item's first instant price count times its amount, summed.
//
// The confirmed tap pays and hands the items over before the server hears
// of it, so the caller's action always finds them held; short of rubies it
// opens the bank instead and runs nothing. A merged purchase sends no
// request of its own: the caller's request buys the items with what it does.
// A refused purchase re-synchronises the player's state (WWWManager::Buy).
class BuyResourcesUIBehaviour : public engine::Component,
                                public BaseUIBehaviour::IPreInitialize,
                                public BaseUIBehaviour::IInitialize {
public:
    // Fills the window; the caller shows it. A format that is empty or
    // "{0}" shows the price alone on a narrow button.
    void Set(std::string header, std::string description, std::vector<MainManager::Item> items,
             std::function<void()> OnBuy, std::function<void()> OnBack, bool isMerged,
             std::string buyButtonTextFormat, bool useMovings);
    void Set(std::string header, std::string description, const MainManager::Item& item, std::function<void()> OnBuy,
             std::function<void()> OnBack, bool isMerged, std::string buyButtonTextFormat, bool useMovings);

    // The rubies the shown items cost.
    static int RubyPrice(const std::vector<MainManager::Item>& items);
    // Whether every item shown has a ruby price: a good the catalogue does
    // not price is never offered for nothing.
    static bool HasRubyPrice(const std::vector<MainManager::Item>& items);

    // Whether coins the catalogue does not sell for rubies are among the
    // items: the bank's Coins tab is where they are bought.
    static bool MissesUnsoldCoins(const std::vector<MainManager::Item>& items);

    // Shows what Set filled: the bank on its Coins tab when unsold coins are
    // missing, else this window (with its buy button, or with the line that
    // says its goods are not sold for rubies).
    void Open();

    // The buy button's look for a price and a format.
    struct ButtonLayout {
        bool countShown = false;
        float countWidth = 0.0f;  // 0: the label keeps its width (hidden)
        float rubyWidth = 0.0f;
        engine::Vector2 buttonSize{};
    };
    static ButtonLayout LayoutFor(int price, const std::string& buyButtonTextFormat);
    // The label in front of the price: the localised format filled with two
    // blanks, trimmed; empty for no format or "{0}".
    static std::string CountLabel(const std::string& buyButtonTextFormat);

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

    // The confirmed tap: pays and hands over, or opens the bank; the window
    // closes either way.
    void Buy();
    // What the back button does: the back action, then the window closes.
    void Back();
    // The item row laid out and the window as wide as it.
    void RebuildLayout();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::vector<MainManager::Item>& items() const { return m_Items; }
    int rubyCount() const { return m_RubyCount; }
    // False when Set was given a good without a price: the window then sells nothing.
    bool offersToBuy() const { return m_OffersToBuy; }
    // True when Set was given coins it cannot sell: Open shows the bank instead.
    bool sendsToTheBank() const { return m_SendsToTheBank; }
    bool isMerged() const { return m_IsMerged; }
    bool useMovings() const { return m_UseMovings; }
    // The buy button, the confirmation's own.
    engine::Button* m_Button() const;

    // --- the window's body ---------------------------------------------------
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> headerText, descriptionText, countText, rubyText;
    // Where the buy button stands when a good has no ruby price.
    engine::Ref<engine::Text> notForRubiesText;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::RectTransform> m_MainRectTransform;
    engine::Ref<engine::RectTransform> m_PanelRectTransform;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;

private:
    void BuildLook(BaseUIBehaviour& window);
    ItemCountElementUIBehaviour& Element(std::size_t index);
    void ApplyButtonLayout(const std::string& buyButtonTextFormat);
    void Close();

    std::vector<MainManager::Item> m_Items;
    std::function<void()> m_OnBuy;
    std::function<void()> m_OnBack;
    int m_RubyCount = 0;
    bool m_OffersToBuy = false;
    bool m_SendsToTheBank = false;
    bool m_IsMerged = false;
    bool m_UseMovings = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
