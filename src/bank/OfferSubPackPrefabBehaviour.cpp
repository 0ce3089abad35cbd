/*
 * Shows one sub-pack on a tile and sends a click on its buy button to the bank. Initialize comes
 * first, since it gathers the item widgets that Set fills and wires the button. Set stores the
 * sub-pack, and UpdateSubPack derives the button, price and bought mark from it, so it can be
 * called again by itself after a purchase.
 */
#include "src/bank/OfferSubPackPrefabBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/BankManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

void OfferSubPackPrefabBehaviour::Initialize() {
    // The widget list is rebuilt on each call, while the click below is wired on the first call
    // alone; buyButton therefore has to be assigned before then.
    productElements.clear();
    for (ItemCountElementUIBehaviour* element : gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        productElements.emplace_back(element);
    }
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    if (engine::Button* buy = buyButton.Get()) {
        // The handler looks the tile up and reads its sub-pack at the moment of the click, so one
        // subscription serves whatever Set stored last, and a click on an empty or bought tile
        // does nothing.
        const engine::Ref<OfferSubPackPrefabBehaviour> self(this);
        m_BuyClick = buy->onClick().Subscribe([self] {
            OfferSubPackPrefabBehaviour* tile = self.Get();
            if (tile == nullptr || !tile->offerSubPackData || tile->offerSubPackData->isPurchased) {
                return;
            }
            // The sub-pack itself is the bank's element: the bank reports the
            // purchase back to it, whatever became of this tile meanwhile.
            BankManager::Purchase(*tile->offerSubPackData);
        });
    }
}

void OfferSubPackPrefabBehaviour::Set(std::shared_ptr<OfferWithTimerManager::SubPackData> subPack) {
    offerSubPackData = std::move(subPack);
    if (!offerSubPackData) {
        // An unused tile keeps what the body shows; only its buttons follow.
        UpdateSubPack();
        return;
    }
    const std::vector<MainManager::Item>& items = offerSubPackData->items;
    for (std::size_t i = 0; i < productElements.size(); ++i) {
        if (ItemCountElementUIBehaviour* element = productElements[i].Get()) {
            // Widgets past the last item are given none: with 2 items and 3 widgets the third is
            // emptied. Items beyond the widgets are not shown.
            element->SetItem(i < items.size() ? std::optional<MainManager::Item>(items[i]) : std::nullopt);
        }
    }
    BuiltInLook::SetText(discountText.Get(), LocalizationManager::GetText("OFFER_WITH_TIMER_WINDOW_OFFER_DISCOUNT_TEXT",
                                                                          offerSubPackData->discount));
    BuiltInLook::SetText(priceText.Get(), "");
    UpdateSubPack();
}

void OfferSubPackPrefabBehaviour::UpdateSubPack() {
    const bool has = static_cast<bool>(offerSubPackData);
    // Without a sub-pack this is false as well, so an unused tile shows neither price nor mark and
    // its button is inert.
    const bool bought = has && offerSubPackData->isPurchased;
    if (engine::Button* buy = buyButton.Get()) {
        buy->SetInteractable(has && !bought);
    }
    if (engine::GameObject* price = priceButton.Get()) {
        price->SetActive(has && !bought);
    }
    if (engine::GameObject* mark = purchasedMark.Get()) {
        mark->SetActive(bought);
    }
}

ItemCountElementUIBehaviour* OfferSubPackPrefabBehaviour::GetElement(int index) const {
    if (index < 0 || index >= static_cast<int>(productElements.size())) {
        return nullptr;
    }
    // A valid index can still give null, when the widget behind the reference is gone.
    return productElements[static_cast<std::size_t>(index)].Get();
}
