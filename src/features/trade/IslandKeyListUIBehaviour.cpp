/*
 * Runs the window where goods are exchanged for island keys. Opening stores the wanted tab in
 * m_SelectedTabDelayed, and OnShow later turns it into the real selection, which points
 * currentKeyList at that island's offers and binds the rows to them. An exchange takes the goods
 * and adds the keys locally, sends the request, then flies a key icon to the tab, whose count is
 * redrawn on landing. Two flags hold back further exchanges: one on the row while its request is
 * unanswered, one on the window while a key is in flight. Hiding clears the selection so that the
 * next show binds everything anew.
 */
#include "src/features/trade/IslandKeyListUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/features/trade/IslandKeyListElementUIBehaviour.h"
#include "src/features/trade/IslandKeyListTabUIBehaviour.h"
#include "src/features/trade/IslandWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

IslandKeyListUIBehaviour* IslandKeyListUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->islandKeyListUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<IslandKeyListUIBehaviour>() : nullptr;
}

void IslandKeyListUIBehaviour::Show(int tab) {
    IslandKeyListUIBehaviour* window = Current();
    if (window == nullptr) {
        engine::Log::Warning("IslandKeyListUIBehaviour: no key list window to show");
        return;
    }
    window->Open(tab);
}

// --- start-up ------------------------------------------------------------------------

void IslandKeyListUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Initialize makes the same test, so the tabs and rows are built by whichever of the two runs
    // first and are not built twice.
    if (m_Tabs.empty()) {
        IslandWindowLook::BuildKeyList(*this, window);
    }
}

void IslandKeyListUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would add the subscriptions again, and one show would then run OnShow twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (m_Tabs.empty()) {
        IslandWindowLook::BuildKeyList(*this, window);
    }
    const engine::Ref<IslandKeyListUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (IslandKeyListUIBehaviour* owner = self.Get()) {
                owner->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (IslandKeyListUIBehaviour* owner = self.Get()) {
            owner->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (IslandKeyListUIBehaviour* owner = self.Get()) {
            owner->OnHidden();
        }
    }));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_TITLE"));
    BuiltInLook::SetText(descriptionText.Get(),
                         LocalizationManager::GetText("ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_DESC"));
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (IslandKeyListElementUIBehaviour* row = m_Elements[i].Get()) {
            row->Initialize(*this, static_cast<int>(i));
        }
    }
    // The island list may still be empty here, which leaves the tabs without records; OnShow
    // repeats this call for those.
    for (std::size_t i = 0; i < m_Tabs.size(); ++i) {
        if (IslandKeyListTabUIBehaviour* tab = m_Tabs[i].Get()) {
            tab->Initialize(*this, static_cast<int>(i));
        }
    }
}

void IslandKeyListUIBehaviour::Open(int tab) {
    // The range check below reads m_Tabs, which is empty until the window is built. With no tabs,
    // any requested index would fall back to 0.
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->CheckIsInitialized();
    }
    // The request is only stored here and is applied in OnShow. With three tabs, 2 is kept, while
    // 3 and -1 become 0.
    m_SelectedTabDelayed = tab >= 0 && tab < static_cast<int>(m_Tabs.size()) ? tab : 0;
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
}

void IslandKeyListUIBehaviour::OnShow() {
    isOnKeyToTabAnimation = false;
    // The islands arrive after start-up: the tabs take their records now.
    for (std::size_t i = 0; i < m_Tabs.size(); ++i) {
        if (IslandKeyListTabUIBehaviour* tab = m_Tabs[i].Get(); tab != nullptr && tab->islandData == nullptr) {
            tab->Initialize(*this, static_cast<int>(i));
        }
    }
    // Counts and looks are refreshed before the selection, because UpdateTab picks a look of its
    // own; selectedTab then puts the Selected look on the chosen tab.
    UpdateTabs();
    const int index = m_SelectedTabDelayed >= 0 && m_SelectedTabDelayed < static_cast<int>(m_Tabs.size())
                          ? m_SelectedTabDelayed
                          : 0;
    selectedTab(m_Tabs.empty() ? nullptr : m_Tabs[static_cast<std::size_t>(index)].Get());
}

void IslandKeyListUIBehaviour::OnHidden() {
    // Without this, showing the same tab again would stop at the equality test in selectedTab and
    // the rows would not be bound again. It also sets m_SelectedTabDelayed back to 0.
    selectedTab(nullptr);
    isOnKeyToTabAnimation = false;
}

// --- tabs and rows -------------------------------------------------------------------

void IslandKeyListUIBehaviour::selectedTab(IslandKeyListTabUIBehaviour* tab) {
    // Stored even when the tab is already selected, so the index follows the latest call. Exchange
    // reads it to know which tab to come back to.
    m_SelectedTabDelayed = tab != nullptr ? tab->index : 0;
    if (m_SelectedTab.Get() == tab) {
        return;
    }
    if (TargetUIBehaviour* previous = m_SelectedTabTargetUI.Get()) {
        previous->SetState(TargetUIBehaviour::State::Normal);
    }
    // This points into the island's own record, and the rows get pointers to its items. The list
    // must not be resized or replaced while rows are bound to it, or those pointers would dangle.
    currentKeyList = tab != nullptr && tab->islandData != nullptr ? &tab->islandData->treasureKeyPriceList : nullptr;
    m_SelectedTabTargetUI = tab != nullptr ? tab->targetUI.Get() : nullptr;
    if (TargetUIBehaviour* look = m_SelectedTabTargetUI.Get()) {
        look->SetState(TargetUIBehaviour::State::Selected);
    }
    m_SelectedTab = tab;
    UpdateElements();
}

void IslandKeyListUIBehaviour::UpdateTabs() {
    for (const engine::Ref<IslandKeyListTabUIBehaviour>& tab : m_Tabs) {
        if (IslandKeyListTabUIBehaviour* t = tab.Get()) {
            t->UpdateTab();
        }
    }
}

void IslandKeyListUIBehaviour::UpdateElements() {
    // With no list, as when OnHidden clears the selection, the rows keep the binding they had.
    if (currentKeyList == nullptr) {
        return;
    }
    // An island with fewer offers than the window has rows leaves the rest hidden.
    for (std::size_t k = 0; k < m_Elements.size(); ++k) {
        if (IslandKeyListElementUIBehaviour* row = m_Elements[k].Get()) {
            // With four rows and two offers, rows 0 and 1 are bound and rows 2 and 3 get null.
            // Offers beyond the last row are not shown.
            row->data(k < currentKeyList->size() ? &(*currentKeyList)[k] : nullptr);
        }
    }
}

// --- exchanging ------------------------------------------------------------------------

void IslandKeyListUIBehaviour::Exchange(IslandKeyListElementUIBehaviour& row) {
    TreasureIslandBehaviour::TreasureExchangeItem* offer = row.data();
    // An offer that gives no keys would take the goods for nothing.
    if (row.isOnExchange || isOnKeyToTabAnimation || offer == nullptr || offer->needMaterial.name_id.empty() ||
        offer->treasureKeyCount <= 0 || offer->treasureKeySname.empty()) {
        return;
    }
    // Copied before Hide, since OnHidden sets the member to 0. An exchange begun on tab 2 thus
    // comes back to tab 2 and not to the first.
    const int tab = m_SelectedTabDelayed;
    const auto back = [tab] {
        MainManager::block_curtain_hide = true;
        IslandKeyListUIBehaviour::Show(tab);
    };
    // If the goods cannot be taken, nothing is sent and no key is added. The window hides, and the
    // callbacks given to TryTakeItem can open it again on the same tab.
    if (!ProfileManager::TryTakeItem(offer->needMaterial, true, back, back)) {
        MainManager::block_curtain_hide = true;
        Hide();
        return;
    }
    row.isOnExchange = true;
    // The answer arrives later, so the row is held through a Ref and looked up again then, in case
    // it is gone.
    const engine::Ref<IslandKeyListElementUIBehaviour> bound(&row);
    TreasureIslandBehaviour::TreasureExchangeItem* const answered = offer;
    WWWManager::Singleton().Island_KeyExchange(
        offer->needMaterial.name_id,
        [bound, answered](const engine::JSONNode&) {
            if (IslandKeyListElementUIBehaviour* element = bound.Get()) {
                // Cleared before the row is bound again, so that data() already finds the row
                // free.
                element->isOnExchange = false;
                // The row may show another island's offer by now.
                element->data(element->data() == answered ? answered : element->data());
            }
        },
        offer->needMaterial);
    // The keys are added without waiting for the answer, and before the animation, because landing
    // redraws the tab counts and can happen within the next call. Holding 3 keys and gaining 2,
    // the profile has 5 at once while the tab shows 3 until the icon lands.
    ProfileManager::AddItem(offer->treasureKeySname, offer->treasureKeyCount);
    AnimateKeyToTab(row.elementIndex);
}

void IslandKeyListUIBehaviour::AnimateKeyToTab(int elementIndex) {
    // Raised before the flight is started, since the landing code below may run within this same
    // call and must be the last to write the flag.
    isOnKeyToTabAnimation = true;
    const engine::Ref<IslandKeyListUIBehaviour> self(this);
    const auto landed = [self] {
        if (IslandKeyListUIBehaviour* owner = self.Get()) {
            owner->isOnKeyToTabAnimation = false;
            if (AudioManager* audio = AudioManager::Singleton()) {
                audio->Play("island_key_exchange");
            }
            owner->UpdateTabs();
        }
    };
    IslandKeyListTabUIBehaviour* tab = m_SelectedTab.Get();
    IslandKeyListElementUIBehaviour* row =
        elementIndex >= 0 && elementIndex < static_cast<int>(m_Elements.size())
            ? m_Elements[static_cast<std::size_t>(elementIndex)].Get()
            : nullptr;
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    engine::Image* from = row != nullptr ? row->itemImage.Get() : nullptr;
    engine::Image* to = tab != nullptr ? tab->keyImage.Get() : nullptr;
    // A non-null target image implies a non-null tab, so the tab can be read here. If no flight
    // can be started, landed is called directly; otherwise the flag would stay up and Exchange
    // would refuse the rows until the window is hidden or shown again.
    if (hud == nullptr || from == nullptr || to == nullptr || tab->islandData == nullptr ||
        hud->InstateMovingBase(tab->islandData->treasureKeySname, &from->rectTransform(), &to->rectTransform(), true,
                               false, true, landed, {1.0f, 1.0f}, false, 1.0f) == nullptr) {
        landed();
    }
}

void IslandKeyListUIBehaviour::Hide() {
    // A window that is inactive or already hiding is left alone, so a second call does not start
    // another hide.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
