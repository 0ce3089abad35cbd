#include "src/features/trade/MarketStandEditUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

bool PromotionsOpen() {
    const auto requirement = MainManager::OutmapUnlockInfo("outmap_newspaper");
    return ProfileManager::level() >= (requirement ? requirement->lvl : 0);
}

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
    window->CheckIsInitialized();
    if (MarketStandEditUIBehaviour* editor = window->gameObject().GetComponent<MarketStandEditUIBehaviour>()) {
        editor->slotNumber(slot);
    }
}

void MarketStandEditUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!removeButton) {
        MarketStandWindowLook::BuildEditor(*this, window);
    }
}

void MarketStandEditUIBehaviour::Initialize(BaseUIBehaviour& window) {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    PreInitialize(window);
    const engine::Ref<MarketStandEditUIBehaviour> self(this);
    const auto wire = [&](engine::Event<>& event, void (MarketStandEditUIBehaviour::*action)()) {
        m_Subscriptions.push_back(event.Subscribe([self, action] {
            if (MarketStandEditUIBehaviour* owner = self.Get()) {
                (owner->*action)();
            }
        }));
    };
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (self && self->promoGroup) self->promoGroup->SetActive(PromotionsOpen());
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (self && self->rubyApproveBehaviour) self->rubyApproveBehaviour->ResetState();
    }));
    if (engine::Button* b = backButton.Get()) {
        wire(b->onClick(), &MarketStandEditUIBehaviour::Back);
    }
    if (engine::Button* b = removeButton.Get()) {
        wire(b->onClick(), &MarketStandEditUIBehaviour::Remove);
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize(
            [self] {
                if (self) self->Promote();
            },
            [] {
                const MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
                return stand == nullptr || stand->leftTime() <= 0;
            });
    }
    BuiltInLook::SetText(m_PromoPriceText.Get(), std::to_string(MarketStandBehaviour::info().promo_speedup));
    BuiltInLook::SetText(title.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_TITLE"));
    BuiltInLook::SetText(removeText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_NODE_REMOVE_BUTTON"));
}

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

void MarketStandEditUIBehaviour::Update() {
    if (!m_HasPromo && baseUI && baseUI->isActive()) {
        UpdatePromoText();
    }
}

void MarketStandEditUIBehaviour::UpdatePromoText() {
    const MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    const double left = stand != nullptr ? stand->leftTime() : 0;
    if (m_HasPromo) {
        BuiltInLook::SetText(promoDescText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_AD_TEXT"));
    } else if (left > 0) {
        BuiltInLook::SetText(promoDescText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_AD_TEXT_EST",
                                                                               MainManager::SecondsToTimeLapseMS(left)));
    } else {
        BuiltInLook::SetText(promoDescText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_AD_TEXT_DESC"));
    }
    // The price and its ruby show only while ending the wait costs rubies.
    const bool priced = !m_HasPromo && left > 0;
    if (engine::GameObject* ruby = rubyPriceImage.Get()) {
        ruby->SetActive(priced);
    }
    if (engine::Text* price = m_PromoPriceText.Get()) {
        price->gameObject().SetActive(priced);
    }
}

void MarketStandEditUIBehaviour::Remove() {
    if (MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand()) {
        stand->RemoveOrder(m_SlotNumber);
    }
    Back();
}

void MarketStandEditUIBehaviour::Promote() {
    MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    if (stand == nullptr || m_HasPromo || m_SpeedUpPending) {
        return;
    }
    if (stand->leftTime() > 0) {
        if (!ProfileManager::TryTakeItem("ruby", MarketStandBehaviour::info().promo_speedup, true)) {
            MainManager::block_curtain_hide = true;
            if (baseUI) baseUI->Hide();
            return;
        }
        // The advertisement follows once the server ended the wait; until
        // then a second tap would pay twice.
        SpeedUpPending(true);
        const engine::Ref<MarketStandEditUIBehaviour> self(this);
        const int slot = m_SlotNumber;
        stand->SpeedUp(
            [self, slot] {
                if (self) self->PromotionStep(slot);
            },
            [self] {
                if (self) self->SpeedUpPending(false);
            });
        return;
    }
    PromotionStep(m_SlotNumber);
}

void MarketStandEditUIBehaviour::SpeedUpPending(bool value) {
    m_SpeedUpPending = value;
    if (engine::Button* button = promoButton.Get()) button->SetInteractable(!value && !m_HasPromo);
}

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
    m_HasPromo = true;
    if (engine::Button* button = promoButton.Get()) button->SetInteractable(false);
    Back();
}

void MarketStandEditUIBehaviour::Back() {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->marketStandLeftUI) {
        ui->Show(ui->marketStandLeftUI->gameObject().name());
    }
    MainManager::block_curtain_hide = true;
    if (baseUI) baseUI->Hide();
}
