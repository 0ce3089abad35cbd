/*
 * Shows one slot of another player's stand and passes a tap on its goods to the window as a
 * purchase. Initialize must run first, as it stores the window, the index and the materials that
 * greying later swaps out and puts back. OnVirtualNumberSet then copies the order for that index
 * and sets the widgets from the copy, so it has to run again whenever the window's orders or slot
 * count change.
 */
#include "src/features/trade/MarketStandPlayerElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

void MarketStandPlayerElementUIBehaviour::Initialize(MarketStandPlayerUIBehaviour& window, int index) {
    m_Window = &window;
    m_Index = index;
    BuiltInLook::SetText(soldText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_NODE_SOLD_OUT_TEXT"));
    m_Graphics.clear();
    m_OwnMaterials.clear();
    const std::vector<engine::GameObject*> children = gameObject().children();
    // Only the first child's graphics are collected, so anything placed beside it keeps its
    // colours when the row is greyed.
    if (!children.empty()) {
        for (engine::Graphic* graphic : children.front()->GetComponentsInChildren<engine::Graphic>(true)) {
            m_Graphics.emplace_back(graphic);
            // Pushed together with the graphic, so both lists share one index. Null stands for a
            // graphic without a material of its own. This has to happen before the row is greyed,
            // or the grey material would be recorded as the one to restore.
            m_OwnMaterials.push_back(graphic->hasOwnMaterial() ? graphic->material() : nullptr);
        }
    }
    if (ItemCountElementUIBehaviour* goods = placedItemCountElementUIBehaviour.Get()) {
        const engine::Ref<MarketStandPlayerElementUIBehaviour> self(this);
        goods->OnClick = [self] {
            if (self) {
                self->OnGoodsClick();
            }
        };
    }
}

void MarketStandPlayerElementUIBehaviour::OnVirtualNumberSet() {
    MarketStandPlayerUIBehaviour* window = m_Window.Get();
    // Dropped first, so a slot with no entry in the window's orders ends up without goods, price
    // or sold mark, and with its button off.
    m_Order.reset();
    if (window != nullptr) {
        const auto it = window->orders().find(m_Index);
        if (it != window->orders().end()) {
            m_Order = it->second;
        }
    }
    const bool sold = m_Order && m_Order->isSoldOut();
    if (ItemCountElementUIBehaviour* goods = placedItemCountElementUIBehaviour.Get()) {
        goods->gameObject().SetActive(m_Order && !m_Order->isEmpty());
        if (m_Order && !m_Order->isEmpty()) {
            goods->SetItem(m_Order->item);
        }
    }
    // A price of goods above the player's level means nothing to them yet.
    const bool priced = m_Order && !sold && !m_Order->isEmpty() &&
                        ProfileManager::level() >= StoreManager::GetLevel(m_Order->item->name_id);
    // For goods of level 15, a player at 14 sees no price and one at 15 does. The goods themselves
    // and the button below do not depend on the level.
    if (ItemCountElementUIBehaviour* price = priceItemCountElementUIBehaviour.Get()) {
        price->gameObject().SetActive(priced);
        if (priced) {
            price->SetItem(m_Order->price);
        }
    }
    if (engine::GameObject* mark = soldMark.Get()) {
        mark->SetActive(sold);
    }
    // Indices start at 0: with 4 usable slots, rows 0 to 3 keep their colours and row 4 is greyed.
    // A row whose window is gone is greyed too.
    SetGrey(window == nullptr || m_Index >= window->slots());
    if (engine::Button* button = m_MainButton.Get()) {
        button->SetInteractable(m_Order && !m_Order->isEmpty() && !sold);
    }
}

bool MarketStandPlayerElementUIBehaviour::priceShown() const {
    // Reads the widget's own switch, so the result tells what the last binding chose even if a
    // parent is hidden.
    const ItemCountElementUIBehaviour* price = priceItemCountElementUIBehaviour.Get();
    return price != nullptr && price->gameObject().activeSelf();
}

bool MarketStandPlayerElementUIBehaviour::soldShown() const {
    const engine::GameObject* mark = soldMark.Get();
    return mark != nullptr && mark->activeSelf();
}

void MarketStandPlayerElementUIBehaviour::OnGoodsClick() {
    MarketStandPlayerUIBehaviour* window = m_Window.Get();
    const engine::Button* button = m_MainButton.Get();
    // The tap comes from the goods widget, not from the main button, so the button's state has to
    // be checked by hand to stop taps on sold or empty slots. A row without a button has no such
    // check.
    if (window == nullptr || (button != nullptr && !button->interactable())) {
        return;
    }
    window->Purchase(*this);
}

void MarketStandPlayerElementUIBehaviour::SetGrey(bool value) {
    m_IsGrey = value;
    if (engine::GameObject* mark = lockedMark.Get()) {
        mark->SetActive(value);
    }
    const UIManager* ui = UIManager::Singleton();
    const std::shared_ptr<const engine::Material> grey = ui != nullptr ? ui->grayscaleMaterial : nullptr;
    for (std::size_t i = 0; i < m_Graphics.size(); ++i) {
        if (engine::Graphic* graphic = m_Graphics[i].Get()) {
            // Ungreying hands each graphic the material stored at its index, and null where it had
            // none of its own.
            graphic->SetMaterial(value ? grey : m_OwnMaterials[i]);
        }
    }
}
