/*
 * Runs the order window: it lists the board's slots as rows, shows the selected order's needs and
 * customer, and starts deliveries, cancellations, speed-ups and the video order. Orders, prices
 * and the waiting slot stay in OrderBoardBehaviour, and the window reads them anew at each
 * refresh. Initialize binds rows, buttons and window events once; after that each showing
 * refreshes the rows first and then the selection, which relies on what the rows have just worked
 * out. Button handlers act on the selected row and look up the board on the farm when they run, as
 * there may be none.
 */
#include "src/features/orders/OrderBoardUIBehaviour.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/CancellationSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardElementUIBehaviour.h"
#include "src/features/orders/OrderBoardWindowLook.h"
#include "src/features/orders/OrderRowSelection.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/settings/GameAnalytics.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using orders_helpers::IsShown;
using orders_helpers::kVisitorKind;
using orders_helpers::SetText;
using orders_helpers::ShowObject;
using orders_helpers::ShowPart;

// One name serves as the text key, the skeleton name and the portrait name: "maria" gives
// "visitor_maria".
std::string HeroName(const std::string& hero) {
    return "visitor_" + hero;
}

}  // namespace

// --- opening -------------------------------------------------------------------------

void OrderBoardUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->orderBoardUI.Get() : nullptr;
    if (window == nullptr) {
        engine::Log::Warning("OrderBoardUIBehaviour: no board window to show");
        return;
    }
    UIManager::ShowAfterStoragesReload(*window);
}

// Null without a UI manager, without a board window, or if the window's object does not carry this
// component, so callers have to check the result.
OrderBoardUIBehaviour* OrderBoardUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->orderBoardUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<OrderBoardUIBehaviour>() : nullptr;
}

bool OrderBoardUIBehaviour::IsShownAndNotHiding() const {
    const BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>();
    return window != nullptr && window->isActive() && !window->isHiding();
}

// --- start-up ------------------------------------------------------------------------

void OrderBoardUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The look is built in code only if the window's body did not bring both parts. Initialize
    // repeats the test, so it also works on a window that did not pass through here.
    if (!startButton || !detailsPanel) {
        OrderBoardWindowLook::Build(*this, window);
    }
}

void OrderBoardUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second run would subscribe every button and window event again, and one tap would then act
    // twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!startButton || !detailsPanel) {
        OrderBoardWindowLook::Build(*this, window);
    }
    m_OrdersUI.clear();
    int slot = 0;
    for (OrderBoardElementUIBehaviour* row :
         window.gameObject().GetComponentsInChildren<OrderBoardElementUIBehaviour>(true)) {
        // The slot number is simply the row's place in the search result: the first row gets 0,
        // the second 1. Reordering the rows in the window's body therefore changes which order
        // each of them shows.
        row->Initialize(*this, slot++);
        m_OrdersUI.emplace_back(row);
    }
    m_ItemsUI.clear();
    // Requirement lines are taken from the details panel alone, so lines elsewhere in the window
    // are not filled by the selection.
    if (engine::GameObject* details = detailsPanel.Get()) {
        for (ItemProgressElementUIBehaviour* line :
             details->GetComponentsInChildren<ItemProgressElementUIBehaviour>(true)) {
            m_ItemsUI.emplace_back(line);
        }
    }
    const engine::Ref<OrderBoardUIBehaviour> self(this);
    // Binds a button to a method of this window. A button the look does not have is skipped, and
    // the Ref keeps a late click from reaching a destroyed window.
    const auto wire = [&](const engine::Ref<engine::Button>& button,
                          void (OrderBoardUIBehaviour::*action)()) {
        if (engine::Button* control = button.Get()) {
            m_Subscriptions.push_back(control->onClick().Subscribe([self, action] {
                if (OrderBoardUIBehaviour* board = self.Get()) {
                    (board->*action)();
                }
            }));
        }
    };
    wire(cancelButton, &OrderBoardUIBehaviour::Cancel);
    wire(startButton, &OrderBoardUIBehaviour::OnStartButton);
    wire(showVideoButton, &OrderBoardUIBehaviour::TryShowVideo);
    // Does the same for the window's own events, which are always there and so need no null check.
    const auto on = [&](engine::Event<>& event, void (OrderBoardUIBehaviour::*action)()) {
        m_Subscriptions.push_back(event.Subscribe([self, action] {
            if (OrderBoardUIBehaviour* board = self.Get()) {
                (board->*action)();
            }
        }));
    };
    on(window.ShowAction, &OrderBoardUIBehaviour::OnShow);
    on(window.HideAction, &OrderBoardUIBehaviour::OnHide);
    on(window.HideCallback, &OrderBoardUIBehaviour::OnHidden);
    SetText(titleText, LocalizationManager::GetText("ORDER_BOARD_WINDOW_TITLE"));
    SetText(noteText, LocalizationManager::GetText("ORDER_BOARD_WINDOW_EMPTY_TEXT"));
    SetText(startButtonText, LocalizationManager::GetText("ORDER_BOARD_WINDOW_BUTTON_DELIVER"));
    SetText(showVideoButtonText, LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_BUTTON_WATCH_VIDEO"));
    SetText(videoLoadingText, LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_VIDEO_LOADING"));
}

void OrderBoardUIBehaviour::OnShow() {
    // A window made while the truck was away still knows it.
    const TruckBehaviour* truck = TruckBehaviour::Current();
    // Without a truck the button is usable. This comes before UpdateAll because the selection
    // refreshes the button's ready look only while the button takes taps.
    SetStartButtonInteractable(truck == nullptr || truck->hasArrived());
    UpdateAll();
}

void OrderBoardUIBehaviour::OnHide() {
    // A speed-up left half approved is reset, so the next showing starts with the approval
    // unopened.
    for (const auto& row : m_OrdersUI) {
        if (OrderBoardElementUIBehaviour* element = row.Get();
            element != nullptr && element->rubyApproveBehaviour) {
            element->rubyApproveBehaviour->ResetState();
        }
    }
    engine::SkeletonGraphic* view = skeletonView.Get();
    if (view != nullptr && view->skeletonDataAsset()) {
        view->Clear();
        // The hero's skeleton is replaced by an empty one, so the old figure does not flash up at
        // the next showing.
        view->SetSkeletonDataAsset(
            MainManagerAssetLoaders::LoadSkeletonDataAsset("character_empty", "character", false));
        view->Initialize(true);
        // The view now holds the empty figure: the next hero is put in anew,
        // even the one shown last.
        lastSkeletonVisitorNameId.clear();
    }
}

void OrderBoardUIBehaviour::OnHidden() {
    if (engine::Image* portrait = characterImage.Get()) {
        portrait->SetSprite(nullptr);
    }
}

void OrderBoardUIBehaviour::OnDestroy() {}

void OrderBoardUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

// --- rows and selection ----------------------------------------------------------------

void OrderBoardUIBehaviour::UpdateAll() {
    // The order matters: the selection reads isVideo and canBeCompleted, which UpdateValues sets
    // on each row.
    UpdateOrders();
    UpdateSelectedElement();
}

void OrderBoardUIBehaviour::UpdateOrders() {
    for (const auto& row : m_OrdersUI) {
        if (OrderBoardElementUIBehaviour* element = row.Get()) {
            element->UpdateValues();
        }
    }
}

void OrderBoardUIBehaviour::UpdateSelectedElement() {
    // The result may be null, and then selectedElement hides the details and shows the note.
    selectedElement(FirstRowToSelect(m_OrdersUI));
}

// Makes a row the selected one and redraws everything that depends on it; null clears the
// selection. It is also called with the row already selected, to refresh the details after its
// order changed.
void OrderBoardUIBehaviour::selectedElement(OrderBoardElementUIBehaviour* value) {
    // The old row is reset before the new one is marked. If both are the same row, it thus ends up
    // Selected; the other way round it would lose its mark.
    if (OrderBoardElementUIBehaviour* previous = m_SelectedElement.Get();
        previous != nullptr && previous->targetUI) {
        previous->targetUI->SetState(TargetUIBehaviour::State::Normal);
    }
    if (value != nullptr && value->targetUI) {
        value->targetUI->SetState(TargetUIBehaviour::State::Selected);
    }
    const auto emptyLines = [this] {
        for (const auto& line : m_ItemsUI) {
            if (ItemProgressElementUIBehaviour* element = line.Get()) {
                element->SetItem(std::nullopt);
                element->gameObject().SetActive(false);
            }
        }
    };
    if (value != nullptr && value->isVideo()) {
        // The video order needs no goods, so the lines are emptied as well as hidden: StartOrder
        // reads their items, not their visibility.
        emptyLines();
        if (ItemCountElementUIBehaviour* bonus = videoBonusElementUI.Get()) {
            const auto& info = OrderBoardBehaviour::info;
            bonus->SetItem(info ? info->bonusItem : std::nullopt);
        }
        SetText(charcaterText, "");
        ShowPart(characterImage, false);
        ShowPart(skeletonView, false);
        ShowPart(startButton, false);
        ShowPart(showVideoButton, true);
    } else if (value != nullptr) {
        ShowPart(startButton, true);
        ShowPart(showVideoButton, false);
        if (ItemCountElementUIBehaviour* bonus = videoBonusElementUI.Get()) {
            bonus->SetItem(std::nullopt);
        }
        const auto found = OrderBoardBehaviour::orders.find(value->orderId());
        // A copy, with a default order if the slot has gone from the map. The default has no
        // items, so all requirement lines are then hidden.
        const OrderBoardBehaviour::Order order =
            found != OrderBoardBehaviour::orders.end() ? found->second : OrderBoardBehaviour::Order();
        for (std::size_t i = 0; i < m_ItemsUI.size(); ++i) {
            if (ItemProgressElementUIBehaviour* line = m_ItemsUI[i].Get()) {
                const bool needed = i < order.items.size();
                line->gameObject().SetActive(needed);
                line->SetItem(needed ? std::optional(order.items[i]) : std::nullopt);
            }
        }
        const std::string hero = HeroName(order.character);
        SetText(charcaterText, LocalizationManager::GetText(hero));
        if (engine::Image* portrait = characterImage.Get()) {
            engine::RectTransform& place = portrait->rectTransform();
            // Only the height is set; the horizontal place from the layout is kept.
            place.SetAnchoredPosition({place.anchoredPosition().x, defaultCharacterPosY});
        }
        // The animated figure is preferred, and the still portrait is the fallback if no skeleton
        // loads. Each branch hides the other's view, so the two never overlap.
        if (MainManagerAssetLoaders::LoadSkeletonDataAsset(hero, kVisitorKind, true)) {
            // Selecting another order of the same hero keeps the loaded figure and only shows it
            // again.
            if (order.character != lastSkeletonVisitorNameId) {
                if (engine::SkeletonGraphic* view = skeletonView.Get()) {
                    view->Clear();
                }
                // Stored before the routine starts, because UpdateCharacter reads the name after
                // the wait. If two heroes are picked within two frames, both routines load the
                // later one.
                lastSkeletonVisitorNameId = order.character;
                ShowPart(skeletonView, false);
                engine::RoutineScheduler::Start(
                    CharacterAfterTwoFrames(engine::Ref<OrderBoardUIBehaviour>(this)));
            } else {
                ShowPart(skeletonView, true);
            }
            ShowPart(characterImage, false);
        } else {
            if (engine::Image* portrait = characterImage.Get()) {
                portrait->SetSprite(MainManagerSprites::LoadSpriteCharacter(hero));
            }
            ShowPart(characterImage, true);
            ShowPart(skeletonView, false);
        }
    }
    ShowObject(detailsPanel, value != nullptr);
    ShowPart(noteText, value == nullptr);
    m_SelectedElement = value;
    // While the button takes no taps, its look stays as SetStartButtonInteractable left it, even
    // if the new row could be completed.
    if (startButtonInteractable()) {
        UpdateStartButton();
    }
}

// Static and given a Ref, so the wait does not depend on the window: if it is destroyed within the
// two frames, the routine ends without touching it.
engine::Routine OrderBoardUIBehaviour::CharacterAfterTwoFrames(engine::Ref<OrderBoardUIBehaviour> self) {
    co_await engine::WaitFrames(2);
    if (OrderBoardUIBehaviour* window = self.Get()) {
        window->UpdateCharacter();
    }
}

void OrderBoardUIBehaviour::UpdateCharacter() {
    engine::SkeletonGraphic* view = skeletonView.Get();
    // The name is empty if OnHide put the empty figure in during the wait; loading a hero now
    // would undo that.
    if (view == nullptr || lastSkeletonVisitorNameId.empty()) {
        return;
    }
    ShowPart(skeletonView, true);
    view->SetSkeletonDataAsset(MainManagerAssetLoaders::LoadSkeletonDataAsset(
        HeroName(lastSkeletonVisitorNameId), kVisitorKind, true));
    // Skin, animation and loop are set before Initialize, which builds the figure from them.
    view->SetInitialSkinName("head_small");
    view->SetStartingAnimation("idle");
    view->SetStartingLoop(true);
    view->Initialize(true);
}

// Changes only the look. An order with goods missing leaves the button plain but still tappable,
// because StartOrder can offer to buy the rest.
void OrderBoardUIBehaviour::UpdateStartButton() {
    const OrderBoardElementUIBehaviour* selected = m_SelectedElement.Get();
    if (TargetUIBehaviour* look = startButtonTarget.Get()) {
        look->SetState(selected != nullptr && selected->canBeCompleted() ? TargetUIBehaviour::State::Selected
                                                                         : TargetUIBehaviour::State::Normal);
    }
}

// Switching off also clears the ready look, but switching on does not restore it: that takes
// UpdateStartButton or a new selection.
void OrderBoardUIBehaviour::SetStartButtonInteractable(bool interactable) {
    if (engine::Button* button = startButton.Get()) {
        button->SetInteractable(interactable);
    }
    // A button that takes no taps never looks ready.
    if (TargetUIBehaviour* look = startButtonTarget.Get(); look != nullptr && !interactable) {
        look->SetState(TargetUIBehaviour::State::Normal);
    }
}

bool OrderBoardUIBehaviour::startButtonInteractable() const {
    const engine::Button* button = startButton.Get();
    return button != nullptr && button->interactable();
}

// --- delivering, cancelling, speeding up ----------------------------------------------------

void OrderBoardUIBehaviour::OnStartButton() {
    // A window on its way out takes no second delivery of the same order.
    if (!startButtonInteractable() || !IsShownAndNotHiding()) {
        return;
    }
    // The earlier delivery is collected first, and the new one starts from the callback.
    // StartOrder checks progressId again there, so it goes on only once the waiting slot is free.
    if (TruckBehaviour::canComplete()) {
        const engine::Ref<OrderBoardUIBehaviour> self(this);
        OrderBoardBehaviour::CompleteOrder([self] {
            if (OrderBoardUIBehaviour* window = self.Get()) {
                window->StartOrder();
            }
        });
        return;
    }
    StartOrder();
}

// Delivers the selected order if its goods are there, otherwise opens the purchase window. It is
// reached directly or from the callback of CompleteOrder, so it checks the selection and the board
// itself.
void OrderBoardUIBehaviour::StartOrder() {
    OrderBoardElementUIBehaviour* row = m_SelectedElement.Get();
    OrderBoardBehaviour* board = OrderBoardBehaviour::Current();
    // While a delivered order's reward waits, a second delivery would take
    // its slot's place and lose that reward.
    if (row == nullptr || row->isVideo() || board == nullptr ||
        OrderBoardBehaviour::progressId != OrderBoardBehaviour::DEFAULT_ORDER_ID) {
        return;
    }
    const int slot = row->orderId();
    // What is short as the holdings stand now, not as they stood when the
    // row was drawn: one entry per requirement line, empty where nothing is.
    std::vector<MainManager::Item> missing;
    bool anyMissing = false;
    for (const auto& line : m_ItemsUI) {
        ItemProgressElementUIBehaviour* element = line.Get();
        if (element != nullptr && element->item()) {
            // Setting the line's own item again refreshes needItem, which is read just below;
            // without this an old shortage could be offered for sale.
            element->SetItem(element->item());
        }
        if (element != nullptr && element->item() && element->needItem) {
            missing.push_back(*element->needItem);
            anyMissing = true;
        } else {
            // Keeps the places aligned: with three lines and only the second short, the list is
            // empty, item, empty.
            missing.emplace_back();
        }
    }
    UIManager* ui = UIManager::Singleton();
    BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    if (!anyMissing || buy == nullptr) {
        if (!anyMissing) {
            // Nothing had to be bought, hence false; the purchase callback below passes true for
            // the same slot.
            board->StartOrder(slot, false);
        }
        Hide();
        return;
    }
    const engine::Ref<BaseUIBehaviour> window = baseUI;
    buy->Set(
        LocalizationManager::GetText("ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_TITLE"),
        LocalizationManager::GetText(missing.size() == 1 ? "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC_1"
                                                         : "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC"),
        missing,
        [slot] {
            // The board is looked up again after the purchase and not captured, since the farm
            // scene may have been rebuilt while the purchase window was open. The slot number
            // stays valid across that.
            if (OrderBoardBehaviour* current = OrderBoardBehaviour::Current()) {
                current->StartOrder(slot, true);
            }
        },
        [window] {
            if (UIManager* registry = UIManager::Singleton(); registry != nullptr && window) {
                // Brings this window back under its object's name, which is the key the registry's
                // Show takes.
                registry->Show(window->gameObject().name());
            }
            MainManager::block_curtain_hide = true;
        },
        true, "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_COMPLETE_BUTTON", false);
    buy->Open();
    // Set before Hide, so the flag already holds while this window closes behind the purchase
    // window.
    MainManager::block_curtain_hide = true;
    Hide();
}

void OrderBoardUIBehaviour::Cancel() {
    const OrderBoardElementUIBehaviour* row = m_SelectedElement.Get();
    OrderBoardBehaviour* board = OrderBoardBehaviour::Current();
    // A video row passes this check too, as CancellOrder takes the slot of either kind.
    if (row == nullptr || board == nullptr) {
        return;
    }
    const engine::Ref<OrderBoardUIBehaviour> self(this);
    board->CancellOrder(row->orderId(), [self] {
        if (OrderBoardUIBehaviour* window = self.Get()) {
            // The window is redrawn from the callback, not right after the call, so the rows show
            // the board as the cancellation left it.
            window->UpdateAll();
        }
    });
}

void OrderBoardUIBehaviour::SpeedUpOrder(OrderBoardElementUIBehaviour& row) {
    OrderBoardBehaviour* board = OrderBoardBehaviour::Current();
    const int slot = row.orderId();
    // Checked before any rubies are taken, so a slot without an order costs nothing.
    if (board == nullptr || OrderBoardBehaviour::orders.count(slot) == 0) {
        return;
    }
    // The price is taken here and the cooldown ends at once on the client; the request goes out
    // last, and nothing here waits for its answer.
    if (ProfileManager::TryTakeItem("ruby", OrderBoardBehaviour::speedUpRubies, false)) {
        board->UpdateOrder(slot);
        // The row is refreshed before it is selected, because the start button's look comes from
        // its new canBeCompleted value.
        row.UpdateValues();
        selectedElement(&row);
        WWWManager::Singleton().SpeedUp_OrdersBoard(slot);
        return;
    }
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->bankUI) {
        // Too few rubies: the order stays as it is, and the bank opens on its ruby page while this
        // window closes.
        ui->bankUI->Show("ruby");
    }
    MainManager::block_curtain_hide = true;
    Hide();
}

// --- the video order ----------------------------------------------------------------------

void OrderBoardUIBehaviour::CancelVideoWait() {
    // The source is dropped after the cancel, so a repeated call finds none and does nothing.
    if (state.cancellationTokenSource) {
        state.cancellationTokenSource->Cancel();
        state.cancellationTokenSource.reset();
    }
}

void OrderBoardUIBehaviour::TryShowVideo() { video.Tap(); }

void OrderBoardUIBehaviour::CompleteVideo() {
    // This local name hides the object that TryShowVideo and Update use: here it is the board's
    // video order state, not the player of the video.
    auto& video = OrderBoardBehaviour::staticData;
    // Only an offered video order pays: a late or repeated end of a video
    // already paid credits nothing more.
    if (video && video->adOrderActive) {
        video->CompleteAdOrder();
        const auto& info = OrderBoardBehaviour::info;
        if (info && info->bonusItem) {
            ItemCountElementUIBehaviour* widget = videoBonusElementUI.Get();
            UIManager* ui = UIManager::Singleton();
            HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
            // The icon is read before the refresh at the end, which may empty the bonus cell once
            // the video row is no longer selected.
            const std::optional<HudUIBehaviour::Icon> icon =
                widget != nullptr ? widget->icon() : std::nullopt;
            // The flying icon is decoration. If the HUD, the icon or a visible cell is lacking, it
            // is left out, and the reward is still added below.
            if (hud != nullptr && icon && widget->gameObject().activeInHierarchy()) {
                hud->InstateMovingWithSize(*icon, info->bonusItem->amount(), true, false, false, 100.f, false,
                                           {});
            }
            ProfileManager::AddItem(*info->bonusItem);
        }
    }
    // Runs even if nothing was paid, so the window drops a video row that is no longer offered.
    UpdateOrders();
    UpdateSelectedElement();
    // The wait ends on every path, paid or not, so no token source outlives the video.
    CancelVideoWait();
}

// The video's own logic is driven once per frame from here, so it advances only while this
// component is updated.
void OrderBoardUIBehaviour::Update() { video.Update(); }
