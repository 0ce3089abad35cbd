/*
 * Drives the window shown while the ship is away. Initialize ties the window's show and hide
 * events to the preview and the ruby button, and collects the preview widgets that ShowPreview
 * later fills. The trip, its price and its countdown are read from the static state of
 * ShipOrdersBehaviour, so this component keeps no trip data of its own. Update redraws the time
 * and closes the window once the ship is in.
 */
#include "src/features/orders/ShipOrdersAwayUIBehaviour.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/ShipOrdersWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

ShipOrdersAwayUIBehaviour* ShipOrdersAwayUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->shipOrdersAwayUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ShipOrdersAwayUIBehaviour>() : nullptr;
}

void ShipOrdersAwayUIBehaviour::FixTimers() {
    // The countdowns are stored values, so they are recomputed before the window reads them.
    ShipOrdersBehaviour::UpdateTimers();
    if (ShipOrdersAwayUIBehaviour* window = Current()) {
        window->UpdateTime();
    }
}

int ShipOrdersAwayUIBehaviour::PreviewSlot(int widget, int widgets, int orderCount) {
    if (widgets <= 0 || orderCount <= 0 || widget < 0) {
        return -1;
    }
    // Spreads the widgets evenly over the orders: 9 orders and 3 widgets give a step of 3, so
    // widgets 0, 1 and 2 show slots 0, 3 and 6. Widget 3 would land on 9, past the last slot, and
    // gets -1.
    const int slot = (orderCount / widgets) * widget;
    return slot < orderCount ? slot : -1;
}

void ShipOrdersAwayUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!rubyApproveBehaviour || !timeText) {
        ShipOrdersWindowLook::BuildAway(*this, window);
    }
}

void ShipOrdersAwayUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second call would subscribe to the window's events again, so binding happens once.
    if (m_Bound) {
        return;
    }
    baseUI = &window;
    // The body is built here if PreInitialize has not already done so.
    if (!rubyApproveBehaviour || !timeText) {
        ShipOrdersWindowLook::BuildAway(*this, window);
    }
    m_Bound = true;
    // The callbacks hold this reference and test it when they run, since the component may be gone
    // by then.
    const engine::Ref<ShipOrdersAwayUIBehaviour> self(this);
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (ShipOrdersAwayUIBehaviour* away = self.Get()) {
                away->SpeedUp();
            }
        });
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (ShipOrdersAwayUIBehaviour* away = self.Get()) {
            away->ShowPreview();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        ShipOrdersAwayUIBehaviour* away = self.Get();
        if (RubyApproveBehaviour* approve = away != nullptr ? away->rubyApproveBehaviour.Get() : nullptr) {
            approve->ResetState();
        }
    }));
    m_CountUIs.clear();
    for (ItemCountElementUIBehaviour* widget : window.gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_CountUIs.emplace_back(widget);
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("ORDER_SHIP_SPEEDUP_WINDOW_TITLE"));
    BuiltInLook::SetText(speedUpText.Get(), LocalizationManager::GetText("ORDER_SHIP_SPEEDUP_WINDOW_SPEEDUP_BUTTON_TEXT"));
    BuiltInLook::SetText(orderText.Get(), LocalizationManager::GetText("ORDER_SHIP_NEXT_ORDER_WINDOW_NEXT_ORDER_TEXT"));
}

void ShipOrdersAwayUIBehaviour::ShowPreview() {
    // The price may have come with the settings after the window was set up.
    BuiltInLook::SetText(countText.Get(), std::to_string(ShipOrdersBehaviour::info.speed_up));
    const auto& orders = ShipOrdersBehaviour::orders;
    const int count = orders ? static_cast<int>(orders->size()) : 0;
    const int widgets = static_cast<int>(m_CountUIs.size());
    for (int i = 0; i < widgets; ++i) {
        ItemCountElementUIBehaviour* widget = m_CountUIs[static_cast<std::size_t>(i)].Get();
        if (widget == nullptr) {
            continue;
        }
        std::optional<MainManager::Item> goods;
        const int slot = PreviewSlot(i, widgets, count);
        if (slot >= 0) {
            // Slots are map keys and may have gaps, so a slot below the count can still be
            // missing. Such a widget, like one whose order has no goods, is given an empty item.
            if (const auto it = orders->find(slot); it != orders->end() && !it->second.items.empty()) {
                goods = it->second.items.front();
            }
        }
        widget->SetItem(goods);
    }
    UpdateTime();
}

void ShipOrdersAwayUIBehaviour::SpeedUp() {
    if (ProfileManager::TryTakeItem("ruby", ShipOrdersBehaviour::info.speed_up, false)) {
        ShipOrdersBehaviour::SpeedUpShip();
    } else {
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->bankUI) {
            ui->bankUI->Show("ruby");
        }
        MainManager::block_curtain_hide = true;
    }
    // Closes in both cases, whether the rubies were taken or the bank was offered.
    if (baseUI) {
        baseUI->Hide();
    }
}

void ShipOrdersAwayUIBehaviour::UpdateTime() {
    engine::Text* text = timeText.Get();
    if (text == nullptr) {
        return;
    }
    const std::string shown =
        LocalizationManager::GetText("ORDER_SHIP_SPEEDUP_WINDOW_TIME",
                                     MainManagerFormatters::SecondsToTimeLapseHMS(ShipOrdersBehaviour::leftTimeUnitilArrive()));
    // Runs from Update, so the text is set again only when the wording changes.
    if (text->text() != shown) {
        BuiltInLook::SetText(text, shown);
    }
}

void ShipOrdersAwayUIBehaviour::Update() {
    UpdateTime();
    // IsMidUpdate stands last because it can send a request for the next trip; the cheaper tests
    // keep it from being reached while the ship is still on its way. When both countdowns are at
    // zero it returns true, and the window stays open.
    if (ShipOrdersBehaviour::leftTimeUnitilArrive() == 0 && baseUI && !baseUI->isInTransition() &&
        !ShipOrdersBehaviour::IsMidUpdate()) {
        baseUI->PressBackButton();
    }
}
