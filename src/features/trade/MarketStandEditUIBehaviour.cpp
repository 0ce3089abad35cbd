/*
 * Runs the editor window for one slot of the player's own stand, where its goods can be withdrawn
 * or promoted. Open readies the window and passes the slot to slotNumber, which fills the elements
 * from the stand's orders and shows the window. The handlers bound in Initialize then act on the
 * slot remembered in m_SlotNumber, and changes to the order go through the stand. A promotion runs
 * at once when no wait is left; otherwise rubies are taken first and the promotion follows the
 * server's answer. m_HasPromo and m_SpeedUpPending both keep a promotion from being started twice.
 */
#include "src/features/trade/MarketStandEditUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using Shared = MarketStandLeftUIBehaviour;

// The pointer leads into the stand's class-level map, so use it at once and don't keep it across a
// call that may change the orders. Null means no orders are held or the slot has no entry.
const MarketStandBehaviour::Order* OrderAt(int slot) {
    const auto& orders = MarketStandBehaviour::orders();
    if (!orders) {
        return nullptr;
    }
    const auto it = orders->find(slot);
    return it != orders->end() ? &it->second : nullptr;
}

}  // namespace

MarketStandEditUIBehaviour* MarketStandEditUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->marketStandEditUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<MarketStandEditUIBehaviour>() : nullptr;
}

void MarketStandEditUIBehaviour::Open(int slot) {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->marketStandEditUI.Get() : nullptr;
    if (window == nullptr) {
        return;
    }
    // This has to come before slotNumber, which skips elements that are still null: filled too
    // early, the editor would show nothing of the slot.
    window->CheckIsInitialized();
    if (MarketStandEditUIBehaviour* editor = window->gameObject().GetComponent<MarketStandEditUIBehaviour>()) {
        editor->slotNumber(slot);
    }
}

void MarketStandEditUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A set removeButton counts as proof that the window already has its elements. Only without it
    // is the layout built in code, so the repeated call from Initialize builds nothing once the
    // button exists.
    if (!removeButton) {
        MarketStandWindowLook::BuildEditor(*this, window);
    }
}

void MarketStandEditUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe every handler again, and one tap on the remove button would
    // then run Remove twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    PreInitialize(window);
    const engine::Ref<MarketStandEditUIBehaviour> self(this);
    Shared::Wire(m_Subscriptions, window.ShowAction, self, &MarketStandEditUIBehaviour::OnShow);
    Shared::Wire(m_Subscriptions, window.HideAction, self, &MarketStandEditUIBehaviour::OnHide);
    if (engine::Button* b = backButton.Get()) {
        Shared::Wire(m_Subscriptions, b->onClick(), self, &MarketStandEditUIBehaviour::Back);
    }
    if (engine::Button* b = removeButton.Get()) {
        Shared::Wire(m_Subscriptions, b->onClick(), self, &MarketStandEditUIBehaviour::Remove);
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize(
            [self] {
                if (self) self->Promote();
            },
            [] { return Shared::PromotionFree(); });
    }
    BuiltInLook::SetText(m_PromoPriceText.Get(), std::to_string(MarketStandBehaviour::info().promo_speedup));
    BuiltInLook::SetText(title.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_TITLE"));
    BuiltInLook::SetText(removeText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_NODE_REMOVE_BUTTON"));
}

// More than a setter: it redraws the editor and shows the window. A slot without an order clears
// both counters and counts as unpromoted. The pending flag is left alone: if the end of the wait
// was bought from slot 2 and slot 4 is opened before the answer, the promotion button is disabled
// there too.
void MarketStandEditUIBehaviour::slotNumber(int value) {
    m_SlotNumber = value;
    const MarketStandBehaviour::Order* order = OrderAt(value);
    if (ItemCountElementUIBehaviour* goods = itemCountUI.Get()) {
        goods->SetItem(order != nullptr ? order->item : std::nullopt);
    }
    if (ItemCountElementUIBehaviour* price = coinsCountUI.Get()) {
        price->SetItem(order != nullptr ? std::optional(order->price) : std::nullopt);
    }
    m_HasPromo = order != nullptr && order->hasPromo();
    if (engine::GameObject* mark = promoMark.Get()) mark->SetActive(m_HasPromo);
    if (engine::GameObject* back = promoBackground.Get()) back->SetActive(!m_HasPromo);
    if (engine::Button* button = promoButton.Get()) button->SetInteractable(!m_HasPromo && !m_SpeedUpPending);
    UpdatePromoText();
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
    }
}

void MarketStandEditUIBehaviour::OnShow() {
    if (promoGroup) {
        promoGroup->SetActive(Shared::PromotionsOpen());
    }
    // The wait left counts down while the editor shows an unpromoted slot.
    m_PerSecond.Unsubscribe();
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<MarketStandEditUIBehaviour> self(this);
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
            if (MarketStandEditUIBehaviour* owner = self.Get(); owner != nullptr && !owner->m_HasPromo) {
                owner->UpdatePromoText();
            }
        });
    }
}

// m_SpeedUpPending survives hiding on purpose of the flow: the answer can still arrive while the
// window is closed, and the answer's callbacks clear it.
void MarketStandEditUIBehaviour::OnHide() {
    if (rubyApproveBehaviour) {
        rubyApproveBehaviour->ResetState();
    }
    m_PerSecond.Unsubscribe();
}

void MarketStandEditUIBehaviour::UpdatePromoText() {
    Shared::ShowPromoText(promoDescText.Get(), rubyPriceImage.Get(), m_PromoPriceText.Get(), m_HasPromo);
}

void MarketStandEditUIBehaviour::Remove() {
    if (MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand()) {
        stand->RemoveOrder(m_SlotNumber);
    }
    Back();
}

// With 120 seconds left and promo_speedup at 2, two rubies are taken and PromotionStep waits for
// the server. With 0 seconds left, nothing is paid and PromotionStep runs directly.
void MarketStandEditUIBehaviour::Promote() {
    MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    if (stand == nullptr || m_HasPromo || m_SpeedUpPending) {
        return;
    }
    if (stand->leftTime() > 0) {
        if (!ProfileManager::TryTakeItem("ruby", MarketStandBehaviour::info().promo_speedup, true)) {
            // The stand has not been asked for anything yet and the pending flag is still false,
            // so closing is enough. The flag is raised before Hide so that code run by the hiding
            // already sees it.
            MainManager::block_curtain_hide = true;
            if (baseUI) baseUI->Hide();
            return;
        }
        // The advertisement follows once the server ended the wait; until
        // then a second tap would pay twice.
        SpeedUpPending(true);
        const engine::Ref<MarketStandEditUIBehaviour> self(this);
        // Copied now, because m_SlotNumber may point to another slot by the time the answer comes.
        const int slot = m_SlotNumber;
        // The pending flag must be set before this call: if a callback ran at once, setting the
        // flag afterwards would leave it raised with nothing to clear it.
        stand->SpeedUp(
            [self, slot] {
                if (self) self->PromotionStep(slot);
            },
            [self] {
                if (self) {
                    self->SpeedUpPending(false);
                    self->UpdatePromoText();
                }
            });
        UpdatePromoText();
        return;
    }
    PromotionStep(m_SlotNumber);
}

void MarketStandEditUIBehaviour::SpeedUpPending(bool value) {
    m_SpeedUpPending = value;
    if (engine::Button* button = promoButton.Get()) button->SetInteractable(!value && !m_HasPromo);
}

// The promotion goes to the slot it was bought for, not to the one on screen. If slot 2 was paid
// for and the editor now shows slot 4, slot 2 is promoted and the method returns before touching
// m_HasPromo, which describes slot 4 by then.
void MarketStandEditUIBehaviour::PromotionStep(int slot) {
    m_SpeedUpPending = false;
    if (MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand()) {
        stand->PromoteOrder(slot, false);
    }
    // A late answer finds the editor closed or showing another slot: the
    // promotion is made, the windows stay as the player left them.
    if (slot != m_SlotNumber || !baseUI || !baseUI->isActive()) {
        return;
    }
    // Set by hand, since the order's own promotion is read only in slotNumber; UpdatePromoText
    // below needs the new value.
    m_HasPromo = true;
    if (engine::Button* button = promoButton.Get()) button->SetInteractable(false);
    UpdatePromoText();
    Back();
}

void MarketStandEditUIBehaviour::Back() { Shared::Back(baseUI.Get()); }
