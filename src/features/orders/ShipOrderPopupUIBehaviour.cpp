/*
 * Shows the order of a selected place beside that place and carries out the player's choice: fill
 * it, buy the missing goods with rubies and fill it, ask for help, or look up the goods. Set has
 * to come first, since it copies the order and slot number from the place and works out the ruby
 * price the actions rely on. An action starts closing the popup before it changes anything, and
 * isClosing turns down a second fill or help request while the hide clip plays. After a fill or a
 * help request, UpdateOrders brings the window up to date.
 */
#include "src/features/orders/ShipOrderPopupUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/ShipOrderElementUIBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/features/orders/ShipOrdersWindowLook.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/RectTransformChangeListenerBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using orders_helpers::ShowObject;
using orders_helpers::Visiting;

constexpr float kFlightSpread = 100.0f;

void Shown(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject().activeSelf() != shown) {
        part->gameObject().SetActive(shown);
    }
}

float CanvasScale() {
    UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    // Without a canvas the scale is 1, so the popup's offsets are used as they stand.
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

// The widget's gain flies to the HUD from where it stands.
void Fly(const engine::Ref<ItemCountElementUIBehaviour>& widget) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    const ItemCountElementUIBehaviour* element = widget.Get();
    // A missing HUD, widget or item only costs the effect; the fill that called this goes on.
    if (hud == nullptr || element == nullptr || !element->item()) {
        return;
    }
    if (const std::optional<HudUIBehaviour::Icon> icon = element->icon()) {
        hud->InstateMovingWithSize(*icon, element->item()->amount(), true, false, true, kFlightSpread, false, {});
    }
}

}  // namespace

// The offsets are scaled by the canvas before they are added to placeX. At scale 2 and placeX 300
// the popup stands at 300 + 2 * POPUP_OFFSET; if a visitor's popup would then need more than the
// screen width with 2 * POPUP_ROOM added, it goes to 300 - 2 * POPUP_OFFSET instead. onLeft tells
// Set which arrow to show.
ShipOrderPopupUIBehaviour::Placement ShipOrderPopupUIBehaviour::Place(float placeX, float canvasScale,
                                                                      float screenWidth, bool visiting) {
    Placement placement{placeX + canvasScale * POPUP_OFFSET, false};
    // The owner's own places stand on the left of the screen: there the
    // popup always has room on the right.
    if (visiting && placement.x + canvasScale * POPUP_ROOM > screenWidth) {
        placement = {placeX - canvasScale * POPUP_OFFSET, true};
    }
    return placement;
}

// Gives the shift that keeps a box inside a canvas of height H, where y0 is the box's centre
// measured from the canvas middle and h is half its height. With H 1000, h 300 and y0 -300 the
// bottom edge would be at -600, so the shift is 300 + 300 - 500 = 100 and the edge lands on -500.
// A box that already fits gets 0.
float ShipOrderPopupUIBehaviour::ContentOffset(float y0, float h, float H) {
    float d = 0.0f;
    if (y0 - h < -H / 2.0f) {
        d = h - y0 - H / 2.0f;
    }
    // Tested with the first shift included, and it replaces that shift. A box taller than the
    // canvas therefore keeps its top edge in view: H 1000, h 600 and y0 0 give 100 first, then
    // -100.
    if (y0 + d + h > H / 2.0f) {
        d = -(h + y0 - H / 2.0f);
    }
    return d;
}

void ShipOrderPopupUIBehaviour::Set(ShipOrdersArrivedUIBehaviour& owner, ShipOrderElementUIBehaviour& place,
                                    engine::RectTransform* placeRect) {
    if (!popupRect) {
        ShipOrdersWindowLook::BuildPopup(*this);
    }
    m_Owner = &owner;
    // Disarms the delayed close of an earlier hide, which checks this flag when its time is up.
    isClosing = false;
    if (engine::Animation* clips = popupAnimation.Get(); clips != nullptr && clips->HasClip(HIDE_CLIP)) {
        // A hide cut short by a new selection: the popup stands whole again.
        clips->Sample(HIDE_CLIP, 0.0f);
        clips->Stop();
    }
    m_Visiting = Visiting();
    if (engine::RectTransform* popup = popupRect.Get()) {
        const engine::Transform& at = placeRect != nullptr ? static_cast<const engine::Transform&>(*placeRect)
                                                           : *engine::Transform::Of(place.gameObject());
        const engine::Vector3 from = at.position();
        const Placement placement =
            Place(from.x, CanvasScale(), static_cast<float>(engine::Screen::width()), m_Visiting);
        popup->SetPosition(engine::Vector3{placement.x, from.y, popup->position().z});
        ShowObject(arrowLeft, !placement.onLeft);
        ShowObject(arrowRight, placement.onLeft);
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    // A copy, so later changes to the shared map do not reach the popup until the next Set.
    order = place.order;
    m_OrderId = place.m_OrderId;
    // Wires the callbacks on the first Set only, and after BuildPopup, so that the widgets they
    // attach to exist.
    if (!isInitialized) {
        Initialize();
    }
    const std::optional<MainManager::Item> goods =
        order && !order->items.empty() ? std::optional<MainManager::Item>(order->items.front()) : std::nullopt;
    if (ItemProgressElementUIBehaviour* progress = itemProgressUI.Get()) {
        // needRubies is read from this widget further down, so the goods have to be set first.
        progress->SetItem(goods);
    }
    if (engine::Button* button = itemProgressButton.Get()) {
        button->SetInteractable(!m_Visiting);
    }
    // Stays 0 when there is nothing to fill here: no order, a completed one, or, on another farm,
    // one not marked for help.
    m_Rubies = 0;
    if (order && !order->isCompleted && (!m_Visiting || order->isNeedHelp)) {
        const ItemProgressElementUIBehaviour* progress = itemProgressUI.Get();
        m_Rubies = progress != nullptr ? progress->needRubies() : 0;
        BuiltInLook::SetText(completePriceText.Get(), std::to_string(m_Rubies));
        const int helps = ShipOrdersBehaviour::helps();
        if (engine::Button* help = helpButton.Get()) {
            // Help can be asked while the count is below the limit: at 2 of 3 the button works, at
            // 3 of 3 it does not. An order already marked cannot be marked again.
            help->SetInteractable(helps < ShipOrdersBehaviour::info.help_limit && !order->isNeedHelp);
            Shown(help, !m_Visiting);
        }
        BuiltInLook::SetText(m_HelpText.Get(), LocalizationManager::GetText("ORDER_SHIP_WINDOW_INFO_ASK_HELP_BUTTON",
                                                                            helps,
                                                                            ShipOrdersBehaviour::info.help_limit));
        engine::Button* load = loadButton.Get();
        engine::Button* ruby = m_CompleteButton.Get();
        if (m_Visiting && m_Rubies > 0) {
            // A helping player fills from what they hold: nothing is bought on another farm.
            if (load != nullptr) {
                Shown(load, true);
                load->SetInteractable(false);
            }
            Shown(ruby, false);
        } else {
            // Here one button stands in for the other: nothing missing shows the plain fill, a
            // price above 0 shows the ruby button.
            if (load != nullptr) {
                load->SetInteractable(m_Rubies == 0);
                Shown(load, m_Rubies == 0);
            }
            Shown(ruby, m_Rubies > 0);
        }
    }
    if (ItemCountElementUIBehaviour* coins = priceCountUI.Get()) {
        coins->SetItem(order && !order->price.empty() ? std::optional<MainManager::Item>(order->price.front())
                                                      : std::nullopt);
    }
    if (ItemCountElementUIBehaviour* xp = xpCountUI.Get()) {
        xp->SetItem(order ? std::optional<MainManager::Item>(MainManager::Item("xp", order->xp)) : std::nullopt);
    }
    // Switched off and on so that a popup already open for another place is activated anew. The
    // content is fitted last, because that reads the position set above.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    UpdateSizesAndPositions();
}

void ShipOrderPopupUIBehaviour::Initialize() {
    isInitialized = true;
    m_Subscriptions.clear();
    const engine::Ref<ShipOrderPopupUIBehaviour> self(this);
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        // The first callback buys and fills. The second is true when no rubies are due, and also
        // when the popup is gone.
        approve->Initialize(
            [self] {
                if (ShipOrderPopupUIBehaviour* popup = self.Get()) {
                    popup->CompleteWithRubies();
                }
            },
            [self] {
                const ShipOrderPopupUIBehaviour* popup = self.Get();
                return popup == nullptr || popup->m_Rubies == 0;
            },
            [self] {
                // The first tap is inside the popup: it keeps the selection.
                ShipOrderPopupUIBehaviour* popup = self.Get();
                if (ShipOrdersArrivedUIBehaviour* window = popup != nullptr ? popup->Owner() : nullptr) {
                    window->m_SelectedEvent = true;
                }
            });
    }
    // Subscribes one button to one method. A button the popup does not have is skipped, and the
    // handler tests its Ref before calling, as the other callbacks here do.
    const auto wire = [&](const engine::Ref<engine::Button>& button, void (ShipOrderPopupUIBehaviour::*action)()) {
        if (engine::Button* control = button.Get()) {
            m_Subscriptions.push_back(control->onClick().Subscribe([self, action] {
                if (ShipOrderPopupUIBehaviour* popup = self.Get()) {
                    (popup->*action)();
                }
            }));
        }
    };
    wire(loadButton, &ShipOrderPopupUIBehaviour::Complete);
    wire(itemProgressButton, &ShipOrderPopupUIBehaviour::ShowHandler);
    wire(helpButton, &ShipOrderPopupUIBehaviour::AskHelp);
    if (RectTransformChangeListenerBehaviour* listener = contentSizeListener.Get()) {
        // The content can change its size after Set has fitted it, so it is fitted again at each
        // reported change.
        listener->OnRectTransformDimensionsChangeAction = [self] {
            if (ShipOrderPopupUIBehaviour* popup = self.Get()) {
                popup->UpdateSizesAndPositions();
            }
        };
    }
    const std::string fill = LocalizationManager::GetText("ORDER_SHIP_WINDOW_INFO_COMPLETE_BUTTON");
    BuiltInLook::SetText(completeDescText.Get(), fill);
    BuiltInLook::SetText(completeDescWithoutRubyText.Get(), fill);
}

// Hides the popup after its hide clip, or at once when asked to or when there is no clip to play.
// isClosing is set even if the popup is already inactive, so Fill and AskHelp refuse until the
// next Set.
void ShipOrderPopupUIBehaviour::CloseWindow(bool immediate) {
    isClosing = true;
    if (!gameObject().activeSelf()) {
        return;
    }
    const float length =
        popupAnimation ? popupAnimation->GetClipLength(HIDE_CLIP) : 0.0f;
    if (immediate || length <= 0.0f) {
        OnCloseWindow();
        return;
    }
    // popupAnimation cannot be null here: without it the length is 0 and the method has already
    // returned.
    popupAnimation->Play(HIDE_CLIP);
    const engine::Ref<ShipOrderPopupUIBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            // A popup set for another place in the meantime stays open.
            if (ShipOrderPopupUIBehaviour* popup = self.Get(); popup != nullptr && popup->isClosing) {
                popup->OnCloseWindow();
            }
        },
        length));
}

void ShipOrderPopupUIBehaviour::OnCloseWindow() {
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

void ShipOrderPopupUIBehaviour::UpdateSizesAndPositions() {
    engine::RectTransform* popup = popupRect.Get();
    engine::RectTransform* box = contentBox.Get();
    if (popup == nullptr || box == nullptr) {
        return;
    }
    // ContentOffset wants half the height. Only the vertical position of the box is changed; the
    // popup itself stays level with its place.
    const float d = ContentOffset(popup->anchoredPosition().y, box->rect().height / 2.0f, BuiltInLook::CanvasHeight());
    box->SetAnchoredPosition(engine::Vector2{box->anchoredPosition().x, d});
}

void ShipOrderPopupUIBehaviour::ShowHandler() {
    if (!order || order->items.empty()) {
        return;
    }
    // Copied before the popup and the window close, so the help does not depend on what closing
    // does to the order.
    const std::string goods = order->items.front().name_id;
    CloseWindow(false);
    if (ShipOrdersArrivedUIBehaviour* window = Owner()) {
        window->ClickBack();
    }
    TutorialManager::ShowHelp(goods);
}

void ShipOrderPopupUIBehaviour::CompleteWithRubies() { Fill(true); }

void ShipOrderPopupUIBehaviour::Complete() { Fill(false); }

// Both fill buttons end here. The slot, the price and the order are those of the last Set.
void ShipOrderPopupUIBehaviour::Fill(bool buy) {
    if (isClosing || !order) {
        return;
    }
    // Closing first sets isClosing, so a second tap during the hide clip cannot pay or fill again.
    CloseWindow(false);
    bool bought = false;
    // With a price of 0 this block is skipped and the order is filled as an ordinary one, with
    // bought left false.
    if (buy && m_Rubies >= 1) {
        // When the rubies cannot be taken, the method ends before any goods are added or the order
        // is filled.
        if (!ProfileManager::TryTakeItem("ruby", m_Rubies, true)) {
            MainManager::block_curtain_hide = true;
            if (UIManager* ui = UIManager::Singleton()) {
                ui->Hide(0);
            }
            return;
        }
        if (const ItemProgressElementUIBehaviour* progress = itemProgressUI.Get(); progress && progress->needItem) {
            // The bought goods join the holdings before CompleterOrder is called for the slot.
            ProfileManager::AddItem(*progress->needItem);
        }
        bought = true;
    }
    const int slot = m_OrderId;
    // Kept for the choice of notice at the end, after the order has been filled and the window
    // updated.
    const bool markedForHelp = order->isNeedHelp;
    ShipOrdersBehaviour::CompleterOrder(slot, bought);
    if (bought) {
        // Has to follow CompleterOrder directly, before a later call can move lastRequestId on.
        ProfileManager::lastRubyRequestId = WWWRequestManager::lastRequestId;
    }
    Fly(priceCountUI);
    Fly(xpCountUI);
    auto& orders = ShipOrdersBehaviour::orders;
    if (m_Visiting && orders) {
        // Looked up again after CompleterOrder, since the slot may no longer be there. A helper
        // already recorded is not overwritten.
        if (const auto it = orders->find(slot); it != orders->end() && it->second.helper_uid.empty()) {
            // The visitor's own place shows them as the player who helped.
            it->second.helper_uid = WWWRequestManager::myUID;
        }
    }
    ShipOrdersArrivedUIBehaviour::UpdateOrders();
    // A visitor reports the help given. The owner sends a notice only for an order that had been
    // marked for help; filling any other order sends none from here.
    if (m_Visiting) {
        ShipOrdersBehaviour::SendHelpedNotice(slot);
    } else if (markedForHelp) {
        ShipOrdersBehaviour::SendOwnerFilledNotice(slot);
    }
}

void ShipOrderPopupUIBehaviour::AskHelp() {
    if (isClosing) {
        return;
    }
    CloseWindow(false);
    // The slot comes from the last Set, so the request and its notice concern the order shown even
    // after the selection is cleared below.
    const int slot = m_OrderId;
    ShipOrdersBehaviour::AskHelp(slot);
    ShipOrdersBehaviour::SendHelpAskedNotice(slot);
    if (ShipOrdersArrivedUIBehaviour* window = Owner()) {
        // Null in place of an element leaves no place selected once the popup is closing.
        window->selectedElement(nullptr);
    }
    ShipOrdersArrivedUIBehaviour::UpdateOrders();
}
