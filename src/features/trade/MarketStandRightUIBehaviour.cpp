/*
 * Lets the player choose stored goods, a count, a price and an advertisement, and turns them into
 * an order for one slot of the own stand. Open stores the slot and shows the window; the selected
 * tab fills m_NameIds, the list's rows take their goods from it by position, and a tapped row
 * becomes the selection that the count and price pickers follow. The count drives the price range,
 * and both are checked once more in Sell before the stand gets the order. Hiding drops the tab and
 * the selection but remembers the tab for the next opening.
 */
#include "src/features/trade/MarketStandRightUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Range.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using Shared = MarketStandLeftUIBehaviour;

}  // namespace

void MarketStandRightElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    m_Chooser = gameObject().GetComponentInParent<MarketStandRightUIBehaviour>();
    // The former subscription goes first, so a row initialised again still answers a tap once.
    m_Click.Unsubscribe();
    if (engine::Button* control = button.Get()) {
        const engine::Ref<MarketStandRightElementUIBehaviour> self(this);
        m_Click = control->onClick().Subscribe([self] {
            MarketStandRightElementUIBehaviour* row = self.Get();
            // The row and its chooser are separate Refs and either may be gone when the click
            // comes, so they are tested in turn.
            if (MarketStandRightUIBehaviour* chooser = row != nullptr ? row->m_Chooser.Get() : nullptr) {
                chooser->selectedElement(row);
            }
        });
    }
}

void MarketStandRightElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const MarketStandRightUIBehaviour* chooser = m_Chooser.Get();
    if (chooser == nullptr) {
        return;
    }
    const std::vector<std::string>& names = chooser->mainScrollRectNameIds();
    // The cast lets one test cover both ends: a negative number becomes a huge one and fails like
    // a number past the end. With 3 names, row 2 gets the last one, rows 3 and -1 an empty name.
    const auto row = static_cast<std::size_t>(realNumber());
    name_id = row < names.size() ? names[row] : std::string();
    Show(chooser->SellingOf(name_id));
}

void MarketStandRightElementUIBehaviour::Show(int selling) {
    if (ItemCountElementUIBehaviour* cell = itemCountUI.Get()) {
        // Shows what would be left after the sale: 10 held and 4 being sold give 6. The stock can
        // fall below the picked count while the window is open, hence the floor at 0.
        cell->SetItem(MainManager::Item(name_id, std::max(0, StoragesManager::ItemCount(name_id) - selling)));
    }
}

MarketStandRightUIBehaviour* MarketStandRightUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->marketStandRightUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<MarketStandRightUIBehaviour>() : nullptr;
}

void MarketStandRightUIBehaviour::Open(int slot) {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->marketStandRightUI.Get() : nullptr;
    if (window == nullptr) {
        return;
    }
    // Must come before the slot is set: slotNumber shows the window through baseUI, which is
    // filled only during set-up.
    window->CheckIsInitialized();
    if (MarketStandRightUIBehaviour* chooser = window->gameObject().GetComponent<MarketStandRightUIBehaviour>()) {
        chooser->slotNumber(slot);
    }
}

void MarketStandRightUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The sell button stands for all the widgets: if the scene brought it, no look is built.
    if (!sellButton) {
        MarketStandWindowLook::BuildChooser(*this, window);
    }
}

void MarketStandRightUIBehaviour::Initialize(BaseUIBehaviour& window) {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    PreInitialize(window);
    // A look built only now missed the window's start-up of its lists.
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
        window.UpdateVisuals();
    }
    const engine::Ref<MarketStandRightUIBehaviour> self(this);
    if (engine::Button* b = siloButton.Get()) {
        m_Subscriptions.push_back(b->onClick().Subscribe([self] {
            if (self) self->selectedTab(SelectedTab::Silo);
        }));
    }
    if (engine::Button* b = barnButton.Get()) {
        m_Subscriptions.push_back(b->onClick().Subscribe([self] {
            if (self) self->selectedTab(SelectedTab::Barn);
        }));
    }
    if (engine::Button* b = backButton.Get()) {
        Shared::Wire(m_Subscriptions, b->onClick(), self, &MarketStandRightUIBehaviour::Back);
    }
    if (engine::Button* b = sellButton.Get()) {
        Shared::Wire(m_Subscriptions, b->onClick(), self, &MarketStandRightUIBehaviour::Sell);
    }
    Shared::Wire(m_Subscriptions, window.ShowAction, self, &MarketStandRightUIBehaviour::OnShow);
    Shared::Wire(m_Subscriptions, window.HideAction, self, &MarketStandRightUIBehaviour::OnHide);
    Shared::Wire(m_Subscriptions, window.HideCallback, self, &MarketStandRightUIBehaviour::OnHidden);
    if (InputRangeUIBehaviour* count = itemInputRangeUI.Get()) {
        count->Initialize();
        count->OnValueChanged = [self](int value) {
            if (self) self->OnCountChanged(value);
        };
    }
    if (InputRangeUIBehaviour* price = coinsInputRangeUI.Get()) {
        // No handler is set for the price: nothing else follows it, and Sell reads it when tapped.
        price->Initialize();
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        // PromotionFree is passed as a function, so the answer is worked out when it is asked for
        // and not fixed at set-up, when a wait may still be running.
        approve->Initialize(
            [self] {
                if (self) self->TogglePromotion();
            },
            [] { return Shared::PromotionFree(); });
    }
    BuiltInLook::SetText(m_PromoPriceText.Get(), std::to_string(MarketStandBehaviour::info().promo_speedup));
    BuiltInLook::SetText(sellText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_NODE_SELL_BUTTON"));
    BuiltInLook::SetText(siloText.Get(), LocalizationManager::GetText("storage_silo"));
    BuiltInLook::SetText(barnText.Get(), LocalizationManager::GetText("storage_barn"));
    BuiltInLook::SetText(title.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_TITLE"));
}

void MarketStandRightUIBehaviour::slotNumber(int value) {
    // Sell places the order into this slot, which holds until the next Open.
    m_SlotNumber = value;
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
    }
    if (engine::GameObject* mark = promoMark.Get()) {
        mark->SetActive(false);
    }
    UpdatePromoText();
}

void MarketStandRightUIBehaviour::OnShow() {
    const bool open = Shared::PromotionsOpen();
    if (engine::GameObject* group = promoGroup.Get()) {
        group->SetActive(open);
    }
    const MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    // A new order is advertised by default while a promotion is free.
    if (open && stand != nullptr && stand->leftTime() <= 0) {
        if (engine::GameObject* mark = promoMark.Get()) {
            mark->SetActive(true);
        }
    }
    // Fills the list anew at each opening, because OnHidden left None as the selected tab; with
    // the old tab still set this call would return early and show outdated goods.
    selectedTab(m_PreviousTab);
    // The wait left counts down while the chooser shows.
    m_PerSecond.Unsubscribe();
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<MarketStandRightUIBehaviour> self(this);
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
            if (MarketStandRightUIBehaviour* owner = self.Get()) {
                owner->UpdatePromoText();
            }
        });
    }
    // The first tick is up to a second away, so the text is set once by hand.
    UpdatePromoText();
}

void MarketStandRightUIBehaviour::OnHide() {
    // An approval begun but not finished must not carry over into the next opening.
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    m_PerSecond.Unsubscribe();
}

void MarketStandRightUIBehaviour::OnHidden() {
    // The order matters: the tab is remembered before None overwrites it. Selecting None also
    // empties the list and drops the selection.
    m_PreviousTab = m_SelectedTab;
    selectedTab(SelectedTab::None);
}

void MarketStandRightUIBehaviour::UpdatePromoText() {
    Shared::ShowPromoText(promoDescText.Get(), rubyPriceImage.Get(), m_PromoPriceText.Get(), false);
}

MarketStandRightUIBehaviour::SelectedTab MarketStandRightUIBehaviour::GetTab(const std::string& name_id) {
    // Storage 0 is the silo and 1 the barn, the pairing nonEmptyTab and selectedTab rely on too,
    // so the three have to change together. Goods with any other number have no tab here.
    switch (StoragesManager::GetStorageNumber(name_id)) {
        case 0:
            return SelectedTab::Silo;
        case 1:
            return SelectedTab::Barn;
        default:
            return SelectedTab::None;
    }
}

MarketStandRightUIBehaviour::SelectedTab MarketStandRightUIBehaviour::nonEmptyTab() {
    // The silo is asked first and wins when both hold something. Entries with a count of 0 do not
    // make a storage non-empty: a silo with one entry at 0 and a barn with one at 3 give Barn.
    for (const auto& [tab, number] : {std::pair{SelectedTab::Silo, 0}, std::pair{SelectedTab::Barn, 1}}) {
        const auto& storage = StoragesManager::storages[static_cast<std::size_t>(number)];
        if (storage) {
            for (const auto& [name, count] : storage->items()) {
                if (count > 0) {
                    return tab;
                }
            }
        }
    }
    return SelectedTab::None;
}

void MarketStandRightUIBehaviour::selectedTab(SelectedTab value) {
    // Tapping the open tab again keeps its scroll position and selection; it also means that stock
    // changes reach m_NameIds only when the tab changes.
    if (value == m_SelectedTab) {
        return;
    }
    m_NameIds.clear();
    if (value != SelectedTab::None) {
        const auto& storage = StoragesManager::storages[value == SelectedTab::Silo ? 0 : 1];
        if (storage) {
            for (const std::string& name : storage->sortedNameIds()) {
                // Goods that ran out are left out, so a row can offer at least one piece when the
                // tab is filled.
                if (StoragesManager::ItemCount(name) > 0) {
                    m_NameIds.push_back(name);
                }
            }
        }
    }
    if (CapacityIndicatorUIBehaviour* indicator = capacityIndicator.Get(); indicator != nullptr && value != SelectedTab::None) {
        indicator->storageNumber(value == SelectedTab::Silo ? StoragesManager::SILO_STORAGE_NUMBER
                                                            : StoragesManager::BARN_STORAGE_NUMBER);
    }
    for (const auto& [tab, target] : {std::pair{SelectedTab::Silo, siloTarget.Get()}, std::pair{SelectedTab::Barn, barnTarget.Get()}}) {
        if (target != nullptr) {
            target->SetState(tab == value ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
        }
    }
    // The old choice belongs to the tab being left. Dropping it also sets both pickers to 0 and
    // disables the sell button until a row is tapped.
    selectedElement(nullptr);
    // A new tab starts its list at the top.
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && list->isInited()) {
        // m_NameIds has to be complete by now, since the rows look up their goods in it as the
        // list numbers them.
        list->realElementsCount(static_cast<int>(m_NameIds.size()));
    }
    m_SelectedTab = value;
}

std::vector<MarketStandRightElementUIBehaviour*> MarketStandRightUIBehaviour::shownRows() const {
    std::vector<MarketStandRightElementUIBehaviour*> rows;
    if (const ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        for (int i = 0; i < list->poolSize(); ++i) {
            auto* row = dynamic_cast<MarketStandRightElementUIBehaviour*>(list->GetElement(i));
            // The list works with a pool that can be larger than the number of goods; its spare
            // rows are inactive and must not be redrawn.
            if (row != nullptr && row->gameObject().activeSelf()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

int MarketStandRightUIBehaviour::SellingOf(const std::string& name_id) const {
    const InputRangeUIBehaviour* count = itemInputRangeUI.Get();
    // The picker's count belongs to a row only if the selection and the picker both name its
    // goods. While the selection changes, the picker may still hold the former goods' count, which
    // must not be taken off the new goods' stock; until they agree the answer is 0.
    if (!m_SelectedElement || count == nullptr || name_id.empty() || name_id != m_SelectedNameId ||
        count->nameId() != name_id) {
        return 0;
    }
    return count->inputValue();
}

void MarketStandRightUIBehaviour::ShowCounts() {
    // All shown rows are redrawn, not just the chosen one: the goods chosen before have to show
    // their full stock again.
    for (MarketStandRightElementUIBehaviour* row : shownRows()) {
        row->Show(SellingOf(row->name_id));
    }
}

void MarketStandRightUIBehaviour::selectedElement(MarketStandRightElementUIBehaviour* row) {
    // The rows are views the list rebinds as it scrolls: the chosen goods are
    // kept by name, and every shown row of them shows the count being sold.
    m_SelectedElement = row;
    m_SelectedNameId = row != nullptr ? row->name_id : std::string();
    InputRangeUIBehaviour* count = itemInputRangeUI.Get();
    if (count != nullptr) {
        if (row != nullptr) {
            // The name goes in ahead of the range, as OnCountChanged prices the goods by the
            // picker's name and may run as soon as the range is set.
            count->SetNameId(row->name_id);
            const int held = StoragesManager::ItemCount(row->name_id);
            // The upper end is the stock or the slot's limit, whichever is lower: with a limit of
            // 10, 25 held give 1 to 10 and 3 held give 1 to 3.
            count->Set(1, std::min(held, MarketStandBehaviour::info().max_items_per_slot));
        } else {
            count->SetNameId("");
            count->Set(0, 0);
        }
        // Called by hand, since two kinds of goods may start with the same count: the value would
        // not change, yet the price range must. Without a row it brings the price to 0.
        OnCountChanged(count->inputValue());
    }
    ShowCounts();
    if (engine::Button* sell = sellButton.Get()) {
        sell->SetInteractable(row != nullptr);
    }
}

void MarketStandRightUIBehaviour::OnCountChanged(int n) {
    InputRangeUIBehaviour* count = itemInputRangeUI.Get();
    InputRangeUIBehaviour* price = coinsInputRangeUI.Get();
    MarketStandRightElementUIBehaviour* row = m_SelectedElement.Get();
    if (count == nullptr || price == nullptr) {
        return;
    }
    if (row == nullptr) {
        price->Set(0, 0);
        return;
    }
    if (m_SelectedNameId == count->nameId()) {
        for (MarketStandRightElementUIBehaviour* shown : shownRows()) {
            if (shown->name_id == m_SelectedNameId) {
                shown->Show(n);
            }
        }
    }
    // Read before the new range is set, which may move the value and lose the price the player had
    // chosen.
    const int before = price->inputValue();
    if (const auto range = StoreManager::GetMarketCostRange(count->nameId())) {
        // The range is per unit: from 2 to 5 at a count of 5 gives total prices of 10 to 25.
        price->Set(n * range->from, n * range->to);
        // The price per unit stays as the player left it.
        if (count->prevNameId() == count->nameId() && count->prevValue() > 0) {
            // Example: 17 coins for 4 pieces are 4.25 each, rounded down to 4, so 5 pieces cost
            // 20. The remainder is lost: going back to 4 pieces gives 16, not 17. The test for a
            // previous count above 0 also keeps this from dividing by zero.
            price->SetInputValue(n * static_cast<int>(std::floor(static_cast<double>(before) / count->prevValue())));
        }
    } else {
        price->Set(0, 0);
        price->SetInputValue(0);
    }
    // Naming the goods anew is for prevNameId, which the test above compares: the first count
    // after a new choice starts a fresh price, later ones carry the unit price along.
    count->SetNameId(count->nameId());
}

// The mark on screen is itself the state, with no flag beside it: code that hides the mark also
// withdraws the advertisement from the order.
bool MarketStandRightUIBehaviour::promoted() const { return promoMark && promoMark->activeSelf(); }

void MarketStandRightUIBehaviour::Sell() {
    InputRangeUIBehaviour* countPicker = itemInputRangeUI.Get();
    InputRangeUIBehaviour* pricePicker = coinsInputRangeUI.Get();
    MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    if (countPicker == nullptr || pricePicker == nullptr || stand == nullptr) {
        return;
    }
    const std::string name = countPicker->nameId();
    const int count = countPicker->inputValue();
    int price = pricePicker->inputValue();
    bool refused = false;
    // The refusal is noted and not returned at once, so the same tap can also correct the price.
    if (count <= 0) {
        countPicker->SetInputValue(1);
        refused = true;
    }
    // Example with 2 to 5 coins a piece and 3 pieces: a price of 4 is raised to 6 and one of 20
    // lowered to 15, both without placing the order, while 6 to 15 go through. Goods without a
    // range cannot be priced and are not sold.
    const auto range = StoreManager::GetMarketCostRange(name);
    if (!range) {
        return;
    }
    // A corrected value is only shown: the next tap places the goods.
    if (price < range->from * count) {
        pricePicker->SetInputValue(range->from * count);
        refused = true;
    } else if (price < 1) {
        // Reached when the lower bound is itself 0: a price of 0 then meets the range but still
        // does not place an order.
        refused = true;
    }
    if (price > range->to * count) {
        pricePicker->SetInputValue(range->to * count);
        return;
    }
    if (refused) {
        return;
    }
    // The window closes only if the stand took the order; otherwise the choice stays for another
    // try.
    if (stand->PlaceOrder(m_SlotNumber, MainManager::Item(name, count), price, promoted())) {
        Back();
    }
}

void MarketStandRightUIBehaviour::TogglePromotion() {
    MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    if (stand == nullptr) {
        return;
    }
    // A running wait has to be paid off before the mark can change. If the ruby cannot be taken,
    // the window closes and the mark stays as it was.
    if (stand->leftTime() > 0) {
        if (!ProfileManager::TryTakeItem("ruby", MarketStandBehaviour::info().promo_speedup, true)) {
            MainManager::block_curtain_hide = true;
            if (baseUI) baseUI->Hide();
            return;
        }
        stand->SpeedUp({});
        UpdatePromoText();
    }
    // Asked again instead of using an else, so the tap that pays off the wait also flips the mark.
    // Once no wait is left, taps switch the mark on and off without taking ruby.
    if (stand->leftTime() <= 0) {
        if (engine::GameObject* mark = promoMark.Get()) {
            mark->SetActive(!mark->activeSelf());
        }
    }
}

void MarketStandRightUIBehaviour::Back() { Shared::Back(baseUI.Get()); }
