/*
 * Runs the tab where a player picks an item and asks the co-op for it, free or for rubies.
 * Initialize wires the buttons once, Set starts each visit on the silo list, and Update refreshes
 * the time, price and buttons. A selected row fills name_id; RequestClick fixes speedupPrice and
 * reaches RequestAcceptClick directly or through a dialog, and that method takes the rubies and
 * sends the request. The answer arrives in OnRequestCreate or RequestRefused, and both clear
 * isOnCreate, which blocks a second send while one is on its way.
 */
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using StorageTab = CoopUnlockedAddRequestUIBehaviour::SelectedTab;

// The player's own request in his co-op, made empty when he has none; null
// without a co-op.
std::shared_ptr<CoopHouseBehaviour::Request> OwnRequest() {
    const auto& data = CoopHouseBehaviour::data;
    const auto coop = data != nullptr ? data->CurrentCoop() : nullptr;
    const auto user = data != nullptr ? data->CurrentCoopUser() : nullptr;
    return coop != nullptr && user != nullptr ? coop->GetRequest(user) : nullptr;
}

// Refresh calls this on every update, so SetActive runs only when the state really changes.
void SetButtonShown(engine::Button* button, bool shown) {
    if (button != nullptr && button->gameObject().activeSelf() != shown) {
        button->gameObject().SetActive(shown);
    }
}

void SetChildText(engine::Button* button, const std::string& text) {
    if (button != nullptr) {
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true), text);
    }
}

}  // namespace

// The list is read from its end: the more whole hours are left, the nearer the front the entry.
// With four prices {40, 30, 20, 10} and 5400 seconds left, hours is 1 and the index is 4 - 1 - 1 =
// 2, so the price is 20.
int CoopUnlockedAddRequestUIBehaviour::PriceFor(double left, const std::vector<int>& prices) {
    // Written as a negation so that a NaN also ends here with 0.
    if (!(left > 0)) {
        return 0;
    }
    const double hours = std::floor(left / 3600.0);
    const auto count = static_cast<double>(prices.size());
    // Compared as doubles before the cast below, so a very long wait cannot overflow it. An empty
    // list leaves here too, because hours is at least 0. With four prices, 14400 seconds is 4
    // hours and gives 0.
    if (hours >= count) {
        return 0;
    }
    return prices[prices.size() - static_cast<std::size_t>(hours) - 1];
}

// Without a co-op this gives 0, which Refresh and PriceFor treat as a free request.
double CoopUnlockedAddRequestUIBehaviour::leftTime() const {
    const auto request = OwnRequest();
    return request != nullptr ? request->FreeRequestLeft() : 0.0;
}

int CoopUnlockedAddRequestUIBehaviour::currentPrice() const {
    const auto& info = CoopHouseBehaviour::info();
    return info != nullptr ? PriceFor(leftTime(), info->speedupRequestPriceList) : 0;
}

// Depends on name_id, so selectedElement sets that before asking. With no item chosen or no co-op
// info the count is 0, and RequestAcceptClick then sends nothing.
int CoopUnlockedAddRequestUIBehaviour::shownCount() const {
    const auto& info = CoopHouseBehaviour::info();
    return name_id && info != nullptr ? info->GetMaxRequestCount(*name_id) : 0;
}

void CoopUnlockedAddRequestUIBehaviour::Initialize() {
    // A second pass would subscribe each button again, and one tap would then run its action
    // twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<CoopUnlockedAddRequestUIBehaviour> self(this);
    // The action is a plain function pointer, so the lambdas passed in below must capture nothing.
    // The tab is looked up through the Ref when the click arrives, and nothing runs if it is gone.
    const auto on = [this, self](engine::Button* button, void (*action)(CoopUnlockedAddRequestUIBehaviour&)) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (CoopUnlockedAddRequestUIBehaviour* tab = self.Get()) {
                    action(*tab);
                }
            }));
        }
    };
    on(siloButton.Get(), [](CoopUnlockedAddRequestUIBehaviour& tab) { tab.selectedTab(StorageTab::Silo); });
    on(barnButton.Get(), [](CoopUnlockedAddRequestUIBehaviour& tab) { tab.selectedTab(StorageTab::Barn); });
    on(backButton.Get(), [](CoopUnlockedAddRequestUIBehaviour&) {
        if (CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current()) {
            window->ReturnFromAddRequestPanel();
        }
    });
    on(requestButton.Get(), [](CoopUnlockedAddRequestUIBehaviour& tab) { tab.RequestClick(); });
    on(requestForRubyButton.Get(), [](CoopUnlockedAddRequestUIBehaviour& tab) { tab.RequestClick(); });
    SetChildText(requestButton.Get(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_CREATE_REQUEST_BUTTON"));
    SetChildText(siloButton.Get(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_CREATE_SILO_TAB"));
    SetChildText(barnButton.Get(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_CREATE_BARN_TAB"));
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
}

void CoopUnlockedAddRequestUIBehaviour::Set() {
    isOnCreate = false;
    // Made here when the player has none yet, so the tab reads a request time.
    static_cast<void>(OwnRequest());
    selectedElement(nullptr);
    // The list is read afresh on every visit: stock and level may have changed.
    m_SelectedTab = StorageTab::None;
    // The setter returns at once when the value is unchanged, so the None stored just before is
    // what lets a second visit rebuild the silo list.
    selectedTab(StorageTab::Silo);
    Refresh();
}

void CoopUnlockedAddRequestUIBehaviour::Update() { Refresh(); }

// Moves the highlight, takes the new list's names, resizes and redraws the scroll list, then drops
// the selection, which belonged to the list before. None leaves the list empty.
void CoopUnlockedAddRequestUIBehaviour::selectedTab(SelectedTab value) {
    if (value == m_SelectedTab) {
        return;
    }
    if (TargetUIBehaviour* target = m_SelectedTabTargetUI.Get()) {
        target->SetState(TargetUIBehaviour::State::Normal);
    }
    m_SelectedTabTargetUI = nullptr;
    mainScrollRectNameIds.clear();
    if (value == StorageTab::Silo || value == StorageTab::Barn) {
        engine::Button* button = value == StorageTab::Silo ? siloButton.Get() : barnButton.Get();
        if (auto* target = button != nullptr ? dynamic_cast<TargetUIBehaviour*>(button->targetGraphic()) : nullptr) {
            m_SelectedTabTargetUI = target;
            target->SetState(TargetUIBehaviour::State::Selected);
        }
        // GetList returns one shared vector that its next call clears, so the names are copied
        // into the tab's own.
        mainScrollRectNameIds = AddRequestElementItem::GetList(value == StorageTab::Barn ? 1 : 0);
    }
    m_SelectedTab = value;
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        list->realElementsCount(static_cast<int>(mainScrollRectNameIds.size()));
        list->RefreshAll();
    }
    selectedElement(nullptr);
}

// Gives the former row its full stock back, then fills the card from the new row. Null, or a row
// with an empty name id, clears the card and shows the prompt to pick an item; the closing Refresh
// then hides both request buttons.
void CoopUnlockedAddRequestUIBehaviour::selectedElement(CoopUnlockedAddRequestElementUIBehaviour* value) {
    if (CoopUnlockedAddRequestElementUIBehaviour* before = m_SelectedElement.Get()) {
        before->UpdateItemCountUI(0);
    }
    m_SelectedElement = value;
    int count = 0;
    if (value != nullptr && !value->nameId().empty()) {
        name_id = value->nameId();
        count = shownCount();
        if (engine::Image* image = itemImage.Get()) {
            image->SetSprite(MainManagerSprites::LoadSpriteIcon(*name_id));
            image->gameObject().SetActive(true);
        }
        BuiltInLook::SetShown(itemCount.Get(), true);
        BuiltInLook::SetText(itemName.Get(), LocalizationManager::GetTextByNameId(*name_id));
    } else {
        m_SelectedElement = nullptr;
        name_id.reset();
        BuiltInLook::SetShown(itemImage.Get(), false);
        BuiltInLook::SetShown(itemCount.Get(), false);
        BuiltInLook::SetText(itemName.Get(),
                             LocalizationManager::GetText("COOP_WINDOW_REQUEST_CREATE_SELECT_MATERIAL_TEXT"));
    }
    BuiltInLook::SetText(itemCount.Get(), std::to_string(count));
    const bool can = m_SelectedElement && count > 0;
    // Both buttons get the same state although one shows at a time, because Refresh can swap them
    // later, as the price changes, without coming through here.
    for (engine::Button* button : {requestButton.Get(), requestForRubyButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(can);
        }
    }
    Refresh();
}

void CoopUnlockedAddRequestUIBehaviour::Refresh() {
    const double left = leftTime();
    const int price = currentPrice();
    const bool selected = m_SelectedElement.Get() != nullptr;
    if (engine::Text* text = timeText.Get()) {
        const std::string shown =
            left > 0 ? LocalizationManager::GetText("COOP_WINDOW_REQUEST_CREATE_TIME_TEXT",
                                                    MainManagerFormatters::SecondsToTimeLapseHMS(left))
                     : LocalizationManager::GetText("COOP_WINDOW_REQUEST_CREATE_FREE_REQUEST_TEXT");
        if (text->text() != shown) {
            BuiltInLook::SetText(text, shown);
        }
        BuiltInLook::SetShown(text, left > 0 && selected);
    }
    // The two conditions exclude each other: price 0 shows the free button, price 20 the ruby one,
    // and with no row selected both are hidden.
    SetButtonShown(requestButton.Get(), selected && price < 1);
    SetButtonShown(requestForRubyButton.Get(), selected && price > 0);
    if (price > 0) {
        if (engine::Button* paid = requestForRubyButton.Get()) {
            engine::Text* label = paid->gameObject().GetComponentInChildren<engine::Text>(true);
            if (label != nullptr && label->text() != std::to_string(price)) {
                BuiltInLook::SetText(label, std::to_string(price));
            }
        }
    }
}

void CoopUnlockedAddRequestUIBehaviour::RequestClick() {
    const double left = leftTime();
    // The price is fixed here and RequestAcceptClick charges this stored value, so the player pays
    // what the dialog named even if the hour changes while it is open.
    speedupPrice = currentPrice();
    if (speedupPrice < 1) {
        RequestAcceptClick();
        return;
    }
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogOverUI.Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    // The text counts the hour already begun: 5400 seconds gives 1 + 1 = 2.
    const int hours = static_cast<int>(std::floor(left / 3600.0)) + 1;
    const engine::Ref<CoopUnlockedAddRequestUIBehaviour> self(this);
    dialog->Set({},
                LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_FOR_RUBY", hours,
                                             speedupPrice),
                LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_YES"),
                LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_NO"),
                [self] {
                    if (CoopUnlockedAddRequestUIBehaviour* tab = self.Get()) {
                        tab->RequestAcceptClick();
                    }
                },
                {}, {}, true, {}, {}, 40, false);
    ui->Show(dialog->gameObject().name());
}

void CoopUnlockedAddRequestUIBehaviour::RequestAcceptClick() {
    // The selection is checked again because it may have been cleared while the dialog was open,
    // and isOnCreate turns away a second tap until the first request is answered.
    if (isOnCreate || !name_id) {
        return;
    }
    const auto& data = CoopHouseBehaviour::data;
    const auto coop = data != nullptr ? data->CurrentCoop() : nullptr;
    const int count = shownCount();
    if (coop == nullptr || count < 1) {
        return;
    }
    // The rubies are taken last, after the co-op and count checks, so a request stopped by those
    // costs nothing. A price of 0 skips the wallet altogether.
    if (speedupPrice > 0 && !ProfileManager::TryTakeItem(std::string(MainManager::NAME_ID_RUBY), speedupPrice, true)) {
        // The ruby check opened the bank: it shows over the hidden window.
        MainManager::block_curtain_hide = true;
        if (CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current()) {
            if (BaseUIBehaviour* base = window->baseUI.Get()) {
                base->Hide();
            }
        }
        return;
    }
    isOnCreate = true;
    // The item is copied into the answer's callback, so the request started there is the one that
    // was sent, even if another row has been selected since.
    const MainManager::Item item(*name_id, count);
    m_SentItem = item;
    const engine::Ref<CoopUnlockedAddRequestUIBehaviour> self(this);
    WWWManager::Singleton().Coop_RequestCreate(
        coop->coopId, item, speedupPrice > 0 ? 1 : 0,
        [self, item](const engine::JSONNode& answer) {
            if (CoopUnlockedAddRequestUIBehaviour* tab = self.Get()) {
                tab->m_SentItem = item;
                tab->OnRequestCreate(answer);
            }
        },
        [self] {
            if (CoopUnlockedAddRequestUIBehaviour* tab = self.Get()) {
                tab->RequestRefused();
            }
        });
}

void CoopUnlockedAddRequestUIBehaviour::RequestRefused() {
    // Nothing started: the wallet is read again as the server holds it, so
    // rubies taken for a refused request come back.
    isOnCreate = false;
}

// Starts the request locally first and applies the answer's co-op data after it, so the server's
// values have the last word. An answer without a "coop" object leaves the local start as it
// stands.
void CoopUnlockedAddRequestUIBehaviour::OnRequestCreate(const engine::JSONNode& answer) {
    isOnCreate = false;
    if (const auto request = OwnRequest()) {
        request->StartNewRequest(m_SentItem);
    }
    const auto& data = CoopHouseBehaviour::data;
    if (answer.Exists() && !answer.IsNull() && answer["coop"].IsObject()) {
        if (const auto coop = data != nullptr ? data->CurrentCoop() : nullptr) {
            coop->UpdateParams(answer["coop"]);
        }
    }
    if (CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current()) {
        window->ReturnFromAddRequestPanel();
    }
    // Read after UpdateParams, so the command carries the name, count and bonus as they stand once
    // the answer has been applied.
    if (const auto request = OwnRequest()) {
        CoopHouseBehaviour::SendCommand("request", {request->sname, std::to_string(request->requestedCount),
                                                    std::to_string(request->bonusXP)});
    }
}
