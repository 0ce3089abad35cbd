/*
 * Declares a window component that edits one stand slot at a time. It keeps the slot number and
 * two flags but no copy of the order, which is looked up again when a slot is set. The element
 * references are public so that layout code outside the class can fill them.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class RubyApproveBehaviour;

// The slot editor: an occupied, unsold slot, promoted or withdrawn here.
class MarketStandEditUIBehaviour : public engine::Component,
                                   public BaseUIBehaviour::IPreInitialize,
                                   public BaseUIBehaviour::IInitialize {
public:
    // Null when the UI manager, the window or the component on it is missing.
    static MarketStandEditUIBehaviour* Current();
    static void Open(int slot);

    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> m_PromoPriceText, promoDescText, title, removeText;
    engine::Ref<engine::GameObject> promoGroup, promoBackground, promoMark, rubyPriceImage;
    engine::Ref<engine::Button> removeButton, backButton, promoButton;
    engine::Ref<ItemCountElementUIBehaviour> itemCountUI, coinsCountUI;
    engine::Ref<BaseUIBehaviour> baseUI;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Also redraws the editor and shows its window.
    void slotNumber(int value);
    int slotNumber() const { return m_SlotNumber; }
    bool hasPromo() const { return m_HasPromo; }
    bool speedUpPending() const { return m_SpeedUpPending; }
    void Remove();
    void Promote();
    void Back();

private:
    void PromotionStep(int slot);
    void SpeedUpPending(bool value);
    void OnShow();
    void OnHide();
    void UpdatePromoText();

    // As read when the slot was set, or raised after a promotion made here.
    bool m_HasPromo = false;
    // A bought end of the wait is asked and not answered yet.
    bool m_SpeedUpPending = false;
    int m_SlotNumber = 0;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
    // Held only between OnShow and OnHide.
    engine::Subscription m_PerSecond;
};
