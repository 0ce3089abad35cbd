/*
 * Shows one position of a building's queue and turns its taps into collecting, speeding up or
 * unlocking. The number given to Initialize decides everything at binding: whether the position is
 * hidden, holds a product or is the locked next slot. Binding sets the marks, the buttons and the
 * first price; Update then keeps the timer, the tap state and the speed-up price current.
 * OnRubyClick charges the price held in m_Rubies, so the shown and the charged amount come from
 * the same field.
 */
#include "src/farm/production/ProductionElementUIBehaviour2.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"

namespace {

using ProductionHelpers::Shown;

}  // namespace

void ProductionElementUIBehaviour2::Initialize(int number) {
    m_Number = number;
    const engine::Ref<ProductionElementUIBehaviour2> self(this);
    if (engine::Button* button = slotButton.Get()) {
        m_SlotClick = button->onClick().Subscribe([self] {
            if (ProductionElementUIBehaviour2* slot = self.Get()) {
                slot->OnClick();
            }
        });
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (ProductionElementUIBehaviour2* slot = self.Get()) {
                slot->OnRubyClick();
            }
        });
    }
}

void ProductionElementUIBehaviour2::baseProductionBehaviour(BaseProductionBehaviour* building) {
    const int n = m_Number;
    m_HasTimer = false;
    m_IsLocked = false;
    m_BaseProductionBehaviour = building;
    const bool hasSlots = building != nullptr && building->info().has_value();
    const int maxSlots = hasSlots ? building->info()->maxSlots() : 0;
    // One position past the open slots is shown as the lock, unless the maximum is reached. With 3
    // slots of 5, numbers 0 to 2 are usable, 3 is the lock and 4 is hidden; with 5 of 5 all are
    // usable and no lock shows.
    const bool visible = hasSlots && n <= building->slots() && n < maxSlots;
    if (!visible) {
        m_Product = nullptr;
        if (engine::Button* button = slotButton.Get()) {
            button->SetInteractable(false);
        }
        gameObject().SetActive(false);
        return;
    }
    // The product list can be shorter than the number of open slots; a position past its end is an
    // empty slot.
    ProductBehaviour* product =
        n < static_cast<int>(building->productBehaviours.size()) ? building->productBehaviours[static_cast<std::size_t>(n)].Get()
                                                                 : nullptr;
    m_Product = product;
    m_IsLocked = n < maxSlots && n == building->slots();
    if (product != nullptr) {
        if (engine::Image* image = itemImage.Get()) {
            image->SetSprite(MainManagerSprites::LoadSpriteIcon(product->info().name_id));
        }
        if (engine::Text* count = countText.Get()) {
            count->SetText("x" + std::to_string(product->info().count));
        }
        // Only the front of the queue counts down; later products wait without a timer or a
        // speed-up price.
        m_HasTimer = n == 0 && !product->isProduced();
    }
    bool priced = false;
    m_Rubies = 0;
    if (m_IsLocked) {
        const auto prices = building->upgradableBehaviour().upgradeItems();
        // Without an upgrade price, priced stays false, so the ruby button is hidden rather than
        // offering the unlock for 0.
        if (prices && !prices->empty()) {
            m_Rubies = prices->front().amount();
            priced = true;
        }
    } else if (m_HasTimer && !TutorialManager::m_IsTutorial()) {
        m_Rubies = SpeedUpPrice();
    }
    ShowPrice(m_Rubies);
    const bool produced = product != nullptr && product->isProduced();
    Shown(particleAnimation.Get(), m_HasTimer);
    if (engine::Animation* animation = readyAnimation.Get()) {
        if (produced) {
            animation->Play("production_ready_jump");
        } else {
            animation->Stop();
        }
    }
    Shown(countText.Get(), product != nullptr && product->info().count > 1);
    Shown(m_Button.Get(), m_HasTimer || (m_IsLocked && priced));
    Shown(itemImage.Get(), product != nullptr);
    Shown(lockMark.Get(), m_IsLocked);
    Shown(timerText.Get(), m_HasTimer);
    Shown(readyMark.Get(), produced);
    if (engine::Button* button = slotButton.Get()) {
        button->SetInteractable(produced);
    }
    gameObject().SetActive(true);
}

int ProductionElementUIBehaviour2::SpeedUpPrice() const {
    const BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    const ProductBehaviour* product = m_Product.Get();
    if (building == nullptr || product == nullptr) {
        return 0;
    }
    return MainManager::GetSpeedupCostByTime(product->info().name_id, static_cast<int>(building->CurrentLeftTime()));
}

void ProductionElementUIBehaviour2::ShowPrice(int rubies) {
    m_Rubies = rubies;
    m_PriceShown = true;
    if (engine::Text* text = buttonText.Get()) {
        text->SetText(std::to_string(rubies));
    }
}

void ProductionElementUIBehaviour2::Update() {
    const BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    if (m_HasTimer && building != nullptr) {
        if (engine::Text* timer = timerText.Get()) {
            timer->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(building->CurrentLeftTime()));
        }
    }
    const ProductBehaviour* product = m_Product.Get();
    if (product == nullptr) {
        return;
    }
    if (engine::Button* button = slotButton.Get()) {
        // Tested on each update, so the slot becomes tappable when the product is finished,
        // without a new binding.
        button->SetInteractable(product->isProduced());
    }
    // A locked slot keeps the unlock price set at binding; the speed-up rule below must not
    // replace it.
    if (m_IsLocked) {
        return;
    }
    const int price = m_Number == 0 && !product->isProduced() && !TutorialManager::m_IsTutorial() ? SpeedUpPrice() : 0;
    // The text is written only when the price differs from the one held, or when none was written
    // yet.
    if (price != m_Rubies || !m_PriceShown) {
        ShowPrice(price);
    }
}

void ProductionElementUIBehaviour2::OnClick() {
    BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    const ProductBehaviour* product = m_Product.Get();
    if (building == nullptr || product == nullptr || !product->isProduced()) {
        return;
    }
    // Collects by the product's own slot, not by this element's number.
    building->TryCollect(-1, false, product->slot, false, 0, 0);
}

void ProductionElementUIBehaviour2::OnRubyClick() {
    ProductionUIBehaviour* owner = window.Get();
    BaseProductionBehaviour* building = m_BaseProductionBehaviour.Get();
    // No rubies are spent while the window is placing a recipe, since both would change the same
    // queue.
    if (building == nullptr || (owner != nullptr && owner->isPlacing())) {
        return;
    }
    // In the tutorial speeding up costs 0, while unlocking keeps its price.
    const int rubies = TutorialManager::m_IsTutorial() && !m_IsLocked ? 0 : m_Rubies;
    // The payment comes first: if it is refused the window closes and the building is left
    // unchanged.
    if (!ProfileManager::TryTakeItem("ruby", rubies, true)) {
        if (owner != nullptr) {
            owner->Hide();
        }
        return;
    }
    if (m_IsLocked) {
        building->MakeUpgrade();
    } else {
        building->SpeedUp();
    }
}
