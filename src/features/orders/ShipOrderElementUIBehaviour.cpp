/*
 * Drives one place in the grid of ship orders: it works out which order belongs there, copies it
 * out of the shared map ShipOrdersBehaviour::orders and sets the widgets to match. Initialize
 * wires the callbacks; UpdateValues has to run again after a change to the map, since the place's
 * own copy does not follow it. CanBeCompleted and the hint handler read what the last UpdateValues
 * left behind. Thank writes to the map rather than to the copy, then calls for a refresh.
 */
#include "src/features/orders/ShipOrderElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/Tween.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using orders_helpers::ShowObject;
using orders_helpers::Visiting;

constexpr int kThankFontSize = 42;
constexpr float kThankSeconds = 2.0f;

// The helping player's record when the cache holds one, its name loaded or
// not: a record still loading fills the name and the avatar as they come.
MainManager::UserData::Ptr KnownHelper(const ShipOrdersBehaviour::Order& order) {
    if (!order.isHelped()) {
        return nullptr;
    }
    return MainManager::UserData::GetUserData(order.helper_uid);
}

constexpr float kBackgroundFadeSeconds = 0.2f;

}  // namespace

// Positions count down columns of ROWS places, but the orders use only as many rows as they need,
// so the two numberings differ. With 4 rows, 3 columns and 6 orders, two rows are used: position 5
// is column 1, row 1 and gets slot 1 + 2 * 1 = 3, while position 2 lies in row 2 and gets -1. The
// result can still pass the last order: with 7 orders position 10 gives slot 8, so a caller must
// look the slot up.
int ShipOrderElementUIBehaviour::SlotFor(int positionId, int orderCount) {
    constexpr int rowsPerColumn = ShipOrdersBehaviour::ROWS;
    constexpr int columns = ShipOrdersBehaviour::COLUMNS;
    if (positionId < 0 || orderCount <= 0) {
        return -1;
    }
    // Rounds up, so that a partly filled row counts: 7 orders need 3 rows.
    const int rows = (orderCount + columns - 1) / columns;
    const int column = positionId / rowsPerColumn;
    const int row = positionId % rowsPerColumn;
    return row < rows ? row + rows * column : -1;
}

void ShipOrderElementUIBehaviour::Initialize(ShipOrdersArrivedUIBehaviour& owner, int positionId) {
    m_Owner = &owner;
    m_PositionId = positionId;
    // The goods and hint handlers below are assigned and replace their predecessors, but the thank
    // subscription is appended, so the old one is dropped first.
    m_Subscriptions.clear();
    // The callbacks hold this Ref and test it when they run, so one that fires after the place is
    // gone does nothing.
    const engine::Ref<ShipOrderElementUIBehaviour> self(this);
    if (ItemProgressElementUIBehaviour* goods = itemProgressUI.Get()) {
        goods->OnClick = [self] {
            ShipOrderElementUIBehaviour* place = self.Get();
            ShipOrdersArrivedUIBehaviour* window = place != nullptr ? place->m_Owner.Get() : nullptr;
            if (window != nullptr) {
                window->selectedElement(place);
            }
        };
    }
    if (engine::Button* button = thankButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (ShipOrderElementUIBehaviour* place = self.Get()) {
                place->Thank();
            }
        }));
    }
    BuiltInLook::SetText(helpedMarkerText.Get(), LocalizationManager::GetText("ORDER_SHIP_WINDOW_HELPED_LINE_TEXT"));
    BuiltInLook::SetText(filledMarkerText.Get(),
                         LocalizationManager::GetText("ORDER_SHIP_WINDOW_COMPLETED_LINE_TEXT"));
    if (TargetUIBehaviour* target = targetUI.Get()) {
        target->OnHintShow = [self] {
            if (ShipOrderElementUIBehaviour* place = self.Get()) {
                place->OnHintShowHandler();
            }
        };
    }
}

// Only the first item of an order counts as its goods. No order and an order without items give
// the same empty result.
std::optional<MainManager::Item> ShipOrderElementUIBehaviour::Goods() const {
    if (!order || order->items.empty()) {
        return std::nullopt;
    }
    return order->items.front();
}

void ShipOrderElementUIBehaviour::UpdateValues() {
    const auto& orders = ShipOrdersBehaviour::orders;
    const int count = orders ? static_cast<int>(orders->size()) : 0;
    m_OrderId = SlotFor(m_PositionId, count);
    // Dropped before the lookup, so a slot without an order leaves the place empty instead of
    // showing the previous one.
    order.reset();
    if (orders && m_OrderId >= 0) {
        if (const auto it = orders->find(m_OrderId); it != orders->end()) {
            order = it->second;
        }
    }
    const std::optional<MainManager::Item> goods = Goods();
    m_Visiting = Visiting();

    if (engine::Image* image = background.Get()) {
        // The running fade is stopped before the alpha is read: the new one starts from the
        // opacity now on screen, and two fades never pull against each other.
        StopRoutine(m_BackgroundFade);
        const float from = image->color().a;
        const float to = goods ? 1.0f : BACKGROUND_ALPHA_DEC;
        // An inactive place takes its opacity at once; the routine is started only on an active
        // one, and only when the alpha has to change.
        if (!gameObject().activeInHierarchy()) {
            Tween::Alpha(image, to);
        } else if (from != to) {
            m_BackgroundFade = StartRoutine(
                Tween::Alpha(kBackgroundFadeSeconds, engine::Ref<engine::Graphic>(image), from, to));
        }
    }
    if (ItemProgressElementUIBehaviour* progress = itemProgressUI.Get()) {
        progress->gameObject().SetActive(goods.has_value());
        // CanBeCompleted reads needRubies from this widget, so its answer is only as fresh as the
        // item set here.
        progress->SetItem(goods);
        if (progress->itemButton) {
            progress->itemButton->SetInteractable(goods.has_value());
        }
        BuiltInLook::SetShown(progress->countText.Get(), goods && !order->isCompleted);
    }
    if (TargetUIBehaviour* target = targetUI.Get()) {
        target->SetEnabled(goods.has_value());
    }
    ShowObject(normalMarker, goods.has_value());

    const bool filled = order && order->isCompleted;
    const bool helped = order && order->isHelped();
    ShowObject(filledMarker, filled);
    ShowObject(helpMarker, order && order->isNeedHelp);
    ShowObject(helpedMarker, false);
    ShowObject(helpingPlayerMarker, helped);
    // Offered only on the own farm, for a helped order not yet thanked. isOnHelpThanks covers the
    // time between the press and the reply.
    ShowObject(thankMarker, helped && !order->isHelpThanks && !order->isOnHelpThanks && !m_Visiting);
    ShowObject(progressMarker, order.has_value());
    ShowObject(readyMarker, false);
    if (order) {
        // A known helper's name and avatar replace the progress marker, so this comes after the
        // line that shows it. Without a record the marker stays.
        if (MainManager::UserData::Ptr helper = KnownHelper(*order)) {
            helper->SetUserInfo(helpedText.Get(), helpedAvatar.Get());
            ShowObject(progressMarker, false);
        }
    }
}

// Judges by the copy and the widget as last updated. Any needRubies other than 0 means goods are
// missing; a visitor may fill only an order marked for help, the owner any open one.
bool ShipOrderElementUIBehaviour::CanBeCompleted() const {
    if (!order || order->isCompleted || order->isHelped()) {
        return false;
    }
    const ItemProgressElementUIBehaviour* progress = itemProgressUI.Get();
    if (progress != nullptr && progress->needRubies() != 0) {
        return false;
    }
    return !m_Visiting || order->isNeedHelp;
}

void ShipOrderElementUIBehaviour::OnHintShowHandler() {
    ItemProgressElementUIBehaviour* progress = itemProgressUI.Get();
    if (order && order->isHelped()) {
        UIManager* ui = UIManager::Singleton();
        HintUIBehaviour* hint = ui != nullptr ? ui->hintUI.Get() : nullptr;
        if (hint == nullptr) {
            return;
        }
        // Taken down before the helper is looked up, so no earlier hint stays up when the helper
        // is unknown.
        hint->Deactivate();
        if (MainManager::UserData::Ptr helper = KnownHelper(*order)) {
            hint->ActivateCustomText(helper->username(), "", helpingPlayerRect.Get(),
                                     hintConstraintsType == HintUIBehaviour::PositionConstraintsType::Width);
        }
        return;
    }
    if (progress != nullptr) {
        progress->DefaultHintShow();
    }
}

void ShipOrderElementUIBehaviour::Thank() {
    if (!order || !order->isHelped() || order->isHelpThanks || order->isOnHelpThanks || Visiting()) {
        return;
    }
    auto& orders = ShipOrdersBehaviour::orders;
    if (!orders) {
        return;
    }
    const auto it = orders->find(m_OrderId);
    if (it == orders->end()) {
        return;
    }
    // Set in the shared map before the request is made: the next UpdateValues copies it from
    // there, hides the button and makes the check at the top turn down another press.
    it->second.isOnHelpThanks = true;
    const int slot = m_OrderId;
    // The reply keeps only the slot number and looks the order up again, because the map may be
    // gone or changed by then and the iterator no longer valid.
    WWWManager::Singleton().Thank_ShipOrders(
        [slot](const engine::JSONNode&) {
            auto& current = ShipOrdersBehaviour::orders;
            if (!current) {
                return;
            }
            if (const auto found = current->find(slot); found != current->end()) {
                found->second.isHelpThanks = true;
            }
        },
        {"slot_" + std::to_string(slot)});
    // Read before UpdateOrders, so the flying text names the helper shown when the button was
    // pressed.
    const std::string name = helpedText ? helpedText->text() : std::string();
    ShipOrdersArrivedUIBehaviour::UpdateOrders();
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        hud->InstateFlying(LocalizationManager::GetText("ORDER_SHIP_WINDOW_HELPED_THANK_SENT") + "\n" + name,
                           &gameObject(), engine::Vector2{0.0f, 0.0f}, engine::Color{1.0f, 1.0f, 1.0f, 1.0f},
                           FlyingTextBehaviour::defaultOutlineColor2(),
                           FlyingTextBehaviour::defaultOutlineEffectDistance() * 2.0f,
                           kThankFontSize, kThankSeconds, 0.0f, thankIconText);
    }
}
