/*
 * Runs the unlocked co-op window: it finds and wires the panels, switches between tabs and keeps
 * the inbox and request badges. Initialize subscribes the buttons and the window's show and hide
 * events, and from then on tab changes go through selectedTab, which refreshes the target panel,
 * moves the highlight and activates the matching panel. Showing the window picks the first tab and
 * hiding it returns to None, so the next opening refreshes again. Data comes from
 * CoopHouseBehaviour::data, which may be null, and panels or buttons may be absent, so both are
 * checked before use.
 */
#include "src/coop/team/CoopUnlockedUIBehaviour.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopTrophiesPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedWindowLook.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopWindowScale.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;

void SetButtonCaption(engine::Button* button, const char* key) {
    if (button != nullptr) {
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText(key));
    }
}

// A count of zero or less hides the badge and leaves its old number in the text, so a reader has
// to check that the badge is active before trusting the text.
void ShowBadge(engine::RectTransform* badge, int count) {
    if (badge == nullptr) {
        return;
    }
    badge->gameObject().SetActive(count > 0);
    if (count > 0) {
        BuiltInLook::SetText(badge->gameObject().GetComponentInChildren<engine::Text>(true), std::to_string(count));
    }
}

// The house's attention shield follows the badges.
void UpdateHouseShield() {
    if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
        house->UpdateShieldState();
    }
}

// The badge itself is the store of the count: its text is parsed back into a number. A missing or
// hidden badge gives 0, and so does text that doesn't begin with a number, because from_chars then
// leaves count untouched.
int BadgeCount(const engine::RectTransform* badge) {
    if (badge == nullptr || !badge->gameObject().activeSelf()) {
        return 0;
    }
    const engine::Text* text = badge->gameObject().GetComponentInChildren<engine::Text>(true);
    int count = 0;
    if (text != nullptr) {
        std::from_chars(text->text().data(), text->text().data() + text->text().size(), count);
    }
    return count;
}

}  // namespace

// Null when there is no UI manager or it holds no such window, so callers have to check.
CoopUnlockedUIBehaviour* CoopUnlockedUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->coopUnlockedUIBehaviour.Get() : nullptr;
}

bool CoopUnlockedUIBehaviour::hasCoop() {
    const auto& data = CoopHouseBehaviour::data;
    return data != nullptr && data->HasCoop();
}

void CoopUnlockedUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    CoopUnlockedWindowLook::Build(window, *this);
    window.UpdateVisuals();
}

// Prepares the look and the search panel ahead of the full Initialize. The search panel is
// initialised here while the window isn't inited; Initialize leaves it out if the window is
// already inited when it starts.
void CoopUnlockedUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // An unset titleText is the sign that no look exists yet. A scene that brings its own art, or
    // an earlier call, has set it, and then nothing is built twice.
    if (!titleText) {
        BuildLook(window);
    }
    if (!searchPanel) {
        searchPanel = gameObject().GetComponentInChildren<CoopSearchPanelUIBehaviour>(true);
    }
    if (CoopSearchPanelUIBehaviour* search = searchPanel.Get(); search != nullptr && !window.isInited()) {
        search->Initialize();
    }
}

// Has to run after BuildLook, which may be what creates the panels. It overwrites the references
// on each call.
void CoopUnlockedUIBehaviour::FindPanels() {
    engine::GameObject& self = gameObject();
    requestsPanel = self.GetComponentInChildren<CoopUnlockedRequestsPanelUIBehaviour>(true);
    m_EditCoopPanel = self.GetComponentInChildren<CoopUnlockedEditCoopPanelUIBehaviour>(true);
    inboxPanel = self.GetComponentInChildren<CoopUnlockedInboxPanelUIBehaviour>(true);
    myCoopPanel = self.GetComponentInChildren<CoopUnlockedMyCoopPanelUIBehaviour>(true);
    searchPanel = self.GetComponentInChildren<CoopSearchPanelUIBehaviour>(true);
    addRequestPanel = self.GetComponentInChildren<CoopUnlockedAddRequestUIBehaviour>(true);
    trophiesPanel = self.GetComponentInChildren<CoopTrophiesPanelUIBehaviour>(true);
}

// May be called again: the panels are looked up anew each time, but m_Wired keeps the
// subscriptions, captions and panel initialisation to a single run. A second wiring would make one
// tap act twice.
void CoopUnlockedUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Read at entry, so the decision about the search panel at the end rests on the state in which
    // the window arrived.
    const bool searchInited = window.isInited();
    baseUI = &window;
    if (!titleText) {
        BuildLook(window);
    }
    FindPanels();
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<CoopUnlockedUIBehaviour> self(this);
    // Subscribes an action to a button and keeps the subscription with the window. The plain this
    // is used only during this call, to reach m_Subscriptions; the stored handler goes through the
    // Ref, because it can run much later. A null button is skipped.
    const auto on = [this, self](engine::Button* button, auto action) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (CoopUnlockedUIBehaviour* w = self.Get()) {
                    action(*w);
                }
            }));
        }
    };
    // One table serves both the click handlers and the captions, so a tab's button, text key and
    // target stay together. Its order has no effect on the screen, where UpdateTabs sets the
    // positions.
    const std::pair<engine::Button*, std::pair<const char*, Tab>> tabs[] = {
        {myCoopButton.Get(), {"COOP_WINDOW_TAB_MY_COOP", Tab::MyCoop}},
        {requestsButton.Get(), {"COOP_WINDOW_TAB_REQUEST", Tab::Requests}},
        {inboxButton.Get(), {"COOP_WINDOW_TAB_INBOX", Tab::Inbox}},
        {searchButton.Get(), {"COOP_WINDOW_TAB_SEARCH", Tab::Search}},
        {createButton.Get(), {"COOP_WINDOW_TAB_CREATE", Tab::Create}},
        {trophiesButton.Get(), {"COOP_WINDOW_TAB_TROPHIES", Tab::Trophies}},
    };
    for (const auto& [button, entry] : tabs) {
        // Copied into a plain local because C++17 can't capture a structured binding, and the
        // handler outlives this array anyway.
        const Tab tab = entry.second;
        on(button, [tab](CoopUnlockedUIBehaviour& w) { w.selectedTab(tab); });
    }
    on(window.backButton.Get(), [](CoopUnlockedUIBehaviour& w) { w.Close(); });
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (CoopUnlockedUIBehaviour* w = self.Get()) {
            w->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (CoopUnlockedUIBehaviour* w = self.Get()) {
            w->OnHidden();
        }
    }));
    for (const auto& [button, entry] : tabs) {
        SetButtonCaption(button, entry.first);
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("COOP_WINDOW_TITLE"));
    if (CoopUnlockedMyCoopPanelUIBehaviour* panel = myCoopPanel.Get()) {
        panel->Initialize();
    }
    if (CoopUnlockedRequestsPanelUIBehaviour* panel = requestsPanel.Get()) {
        panel->Initialize();
    }
    if (CoopUnlockedEditCoopPanelUIBehaviour* panel = m_EditCoopPanel.Get()) {
        panel->Initialize();
    }
    if (CoopUnlockedAddRequestUIBehaviour* panel = addRequestPanel.Get()) {
        panel->Initialize();
    }
    if (CoopUnlockedInboxPanelUIBehaviour* panel = inboxPanel.Get()) {
        panel->Initialize();
    }
    if (CoopSearchPanelUIBehaviour* panel = searchPanel.Get(); panel != nullptr && !searchInited) {
        panel->Initialize();
    }
    if (CoopTrophiesPanelUIBehaviour* panel = trophiesPanel.Get()) {
        panel->Initialize();
    }
    // Short screens get a smaller body, so the tabs and the buttons stay on them.
    CoopWindowScale::Apply(windowPanel.Get());
    on(backgroundButton.Get(), [](CoopUnlockedUIBehaviour& w) { w.BackgroundClick(); });
    // Gives the buttons their member or non-member layout before the window is first shown,
    // without selecting a tab.
    UpdateTabs(false);
}

// A player may count as a member while the co-op's record isn't there yet; he then starts on
// Search, since the My Coop tab would have nothing to show.
void CoopUnlockedUIBehaviour::OnShow() {
    CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
    const auto& data = CoopHouseBehaviour::data;
    // hasCoop() is false for null data, so the short circuit also guards the dereference after it.
    const bool withRecord = hasCoop() && data->CurrentCoop() != nullptr;
    selectedTab(withRecord ? Tab::MyCoop : Tab::Search);
    UpdateInboxIndicator();
    UpdateRequestIndicator();
}

// Selecting None deactivates the panels and drops the highlight. It also makes the next OnShow a
// real change of tab; with the old value kept, selectedTab would return early and show stale data.
void CoopUnlockedUIBehaviour::OnHidden() { selectedTab(Tab::None); }

void CoopUnlockedUIBehaviour::Close() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
    if (CoopSearchPanelUIBehaviour* search = searchPanel.Get()) {
        search->Reset();
    }
    ClosePopupAtOnce();
}

void CoopUnlockedUIBehaviour::BackgroundClick() { ClosePopupAtOnce(); }

void CoopUnlockedUIBehaviour::ClosePopupAtOnce() {
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->CloseWindow(true);
    }
}

// Subpages light the tab they were opened from: EditCoop lights My Coop and AddRequest lights
// Requests. Tabs without a button, such as Loading, give null and leave nothing highlighted.
engine::Button* CoopUnlockedUIBehaviour::HighlightedButton(SelectedTab tab) const {
    switch (tab) {
        case Tab::MyCoop:
        case Tab::EditCoop:
            return myCoopButton.Get();
        case Tab::Requests:
        case Tab::AddRequest:
            return requestsButton.Get();
        case Tab::Inbox:
            return inboxButton.Get();
        case Tab::Search:
            return searchButton.Get();
        case Tab::Create:
            return createButton.Get();
        case Tab::Trophies:
            return trophiesButton.Get();
        default:
            return nullptr;
    }
}

// Values without a case, such as None, Loading and Details, refresh nothing; their panel is only
// shown or hidden by selectedTab.
void CoopUnlockedUIBehaviour::RunRefresh(SelectedTab tab) {
    switch (tab) {
        case Tab::MyCoop:
            UpdateMyCoopTab();
            break;
        case Tab::Requests:
            UpdateRequestsTab();
            break;
        case Tab::Inbox:
            UpdateInboxTab();
            break;
        case Tab::Search:
            UpdateSearchTab();
            break;
        case Tab::EditCoop:
            UpdateEditCoopTab();
            break;
        case Tab::AddRequest:
            UpdateAddRequestTab();
            break;
        case Tab::Create:
            UpdateCreateCoopTab();
            break;
        case Tab::Trophies:
            UpdateTrophiesTab();
            break;
        default:
            break;
    }
}

// Switches tabs in a fixed order: drop the old highlight, refresh the new tab's data, light its
// button, toggle the panels, then record the value.
void CoopUnlockedUIBehaviour::selectedTab(SelectedTab value) {
    // Runs even when the tab doesn't change, since membership may have. The false argument
    // matters: true would select a tab from in here and recurse.
    UpdateTabs(false);
    // Selecting the current tab again doesn't refresh it. Code that needs new data on an open tab
    // has to call that tab's update method.
    if (value == m_SelectedTab) {
        return;
    }
    // The old highlight goes before the new one is set, because two tabs can share a button: from
    // Requests to AddRequest the same target turns Normal and then Selected. The other order would
    // leave it Normal.
    if (m_SelectedTab != Tab::None && m_SelectedTabTargetUI) {
        m_SelectedTabTargetUI->SetState(TargetUIBehaviour::State::Normal);
    }
    m_SelectedTabTargetUI = nullptr;
    if (engine::Button* button = HighlightedButton(value)) {
        // A button whose graphic isn't a TargetUIBehaviour gives null here, so the tab still opens
        // but without a highlight.
        m_SelectedTabTargetUI = dynamic_cast<TargetUIBehaviour*>(button->targetGraphic());
    }
    // The refresh runs before the panel shows and before the tab changes: a
    // refresh that selects a tab itself (the loading picture) is overridden
    // below unless it comes later, from a load's callback.
    RunRefresh(value);
    if (TargetUIBehaviour* target = m_SelectedTabTargetUI.Get()) {
        target->SetState(TargetUIBehaviour::State::Selected);
    }
    // Two panels serve two tabs each: My Coop also shows Details, and the edit panel also shows
    // Create. A tab value matches at most one entry, so at most one of these panels is active, and
    // with None or Loading none is.
    const std::pair<engine::Component*, bool> panels[] = {
        {myCoopPanel.Get(), value == Tab::MyCoop || value == Tab::Details},
        {requestsPanel.Get(), value == Tab::Requests},
        {inboxPanel.Get(), value == Tab::Inbox},
        {searchPanel.Get(), value == Tab::Search},
        {m_EditCoopPanel.Get(), value == Tab::EditCoop || value == Tab::Create},
        {addRequestPanel.Get(), value == Tab::AddRequest},
        {trophiesPanel.Get(), value == Tab::Trophies},
    };
    for (const auto& [panel, shown] : panels) {
        if (panel != nullptr) {
            panel->gameObject().SetActive(shown);
        }
    }
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(value == Tab::Loading);
    }
    // Written last, so while the refresh runs m_SelectedTab still names the tab being left.
    m_SelectedTab = value;
    ClosePopupAtOnce();
}

// Shows the tab buttons that fit the player's membership and puts them in order. With kickFromCoop
// it also moves him to Search, since the member tabs have just lost their co-op.
void CoopUnlockedUIBehaviour::UpdateTabs(bool kickFromCoop) {
    const bool member = hasCoop();
    const auto place = [](engine::Button* button, bool shown, std::size_t index) {
        if (button == nullptr) {
            return;
        }
        button->gameObject().SetActive(shown);
        // A hidden button keeps its sibling index, so the 0 passed for hidden ones is only a
        // filler.
        if (shown) {
            button->gameObject().SetSiblingIndex(index);
        }
    };
    // Shown buttons are placed in rising index order, so a later placement doesn't push an earlier
    // one out of its slot. Members get My Coop, Requests, Inbox, Search, Trophies; others get
    // Search, Create, Inbox.
    if (member) {
        place(myCoopButton.Get(), true, 0);
        place(requestsButton.Get(), true, 1);
        place(inboxButton.Get(), true, 2);
        place(searchButton.Get(), true, 3);
        place(trophiesButton.Get(), true, 4);
        place(createButton.Get(), false, 0);
    } else {
        place(myCoopButton.Get(), false, 0);
        place(requestsButton.Get(), false, 0);
        place(trophiesButton.Get(), false, 0);
        place(searchButton.Get(), true, 0);
        place(createButton.Get(), true, 1);
        place(inboxButton.Get(), true, 2);
    }
    if (kickFromCoop) {
        // selectedTab calls this method once more, with false, so the recursion ends after one
        // step.
        selectedTab(Tab::Search);
    }
}

// m_IsCreationOrJoin is good for one refresh: it is passed to the panel and then cleared, even
// without a panel, so a later visit to the tab doesn't count as a fresh creation or join.
void CoopUnlockedUIBehaviour::UpdateMyCoopTab() {
    if (CoopUnlockedMyCoopPanelUIBehaviour* panel = myCoopPanel.Get()) {
        const auto& data = CoopHouseBehaviour::data;
        panel->Set(data != nullptr ? data->CurrentCoop() : nullptr, {}, m_IsCreationOrJoin, false, Tab::None, false);
    }
    m_IsCreationOrJoin = false;
}

void CoopUnlockedUIBehaviour::UpdateEditCoopTab() {
    if (CoopUnlockedEditCoopPanelUIBehaviour* panel = m_EditCoopPanel.Get()) {
        const auto& data = CoopHouseBehaviour::data;
        panel->Set(data != nullptr ? data->CurrentCoop() : nullptr);
    }
}

void CoopUnlockedUIBehaviour::UpdateCreateCoopTab() {
    if (CoopUnlockedEditCoopPanelUIBehaviour* panel = m_EditCoopPanel.Get()) {
        // The same panel as for editing; the null co-op is what tells it that there is no existing
        // one to edit.
        panel->Set(nullptr);
    }
}

void CoopUnlockedUIBehaviour::UpdateRequestsTab() {
    // Panel's Set rebuilds the list from its start, so opening the tab loses an earlier scroll
    // position.
    if (CoopUnlockedRequestsPanelUIBehaviour* panel = requestsPanel.Get()) {
        panel->Set();
    }
}

void CoopUnlockedUIBehaviour::UpdateInboxTab() {
    if (CoopUnlockedInboxPanelUIBehaviour* panel = inboxPanel.Get()) {
        panel->Set(false);
    }
}

void CoopUnlockedUIBehaviour::UpdateSearchTab() {
    if (CoopSearchPanelUIBehaviour* panel = searchPanel.Get()) {
        panel->Set();
    }
}

void CoopUnlockedUIBehaviour::UpdateAddRequestTab() {
    if (CoopUnlockedAddRequestUIBehaviour* panel = addRequestPanel.Get()) {
        panel->Set();
    }
}

void CoopUnlockedUIBehaviour::UpdateTrophiesTab() {
    if (CoopTrophiesPanelUIBehaviour* panel = trophiesPanel.Get()) {
        panel->Set();
    }
}

void CoopUnlockedUIBehaviour::ShowAddRequestPanel() { selectedTab(Tab::AddRequest); }
void CoopUnlockedUIBehaviour::ShowEditCoopPanel() { selectedTab(Tab::EditCoop); }
void CoopUnlockedUIBehaviour::ReturnFromCreateCoopPanel() {
    // Has to be set before the tab is selected, because selectedTab runs UpdateMyCoopTab, which
    // reads the flag and clears it.
    m_IsCreationOrJoin = true;
    selectedTab(Tab::MyCoop);
}
void CoopUnlockedUIBehaviour::ReturnFromEditCoopPanel() { selectedTab(Tab::MyCoop); }
void CoopUnlockedUIBehaviour::ReturnFromJoinToCoopPanel() { selectedTab(Tab::MyCoop); }
void CoopUnlockedUIBehaviour::AcceptInviteAndReturnFromInboxPanel() {
    // An accepted invite counts as a join, so the flag is set first here as well.
    m_IsCreationOrJoin = true;
    selectedTab(Tab::MyCoop);
}
void CoopUnlockedUIBehaviour::ReturnFromLeaveCoopPanel() { selectedTab(Tab::Search); }
void CoopUnlockedUIBehaviour::ReturnFromRemoveCoopPanel() { selectedTab(Tab::Search); }
void CoopUnlockedUIBehaviour::ReturnFromAddRequestPanel() { selectedTab(Tab::Requests); }
void CoopUnlockedUIBehaviour::ReturnToSearchFromCoopDetailsPanel() { selectedTab(Tab::Search); }
void CoopUnlockedUIBehaviour::ReturnToInboxFromCoopDetailsPanel() { selectedTab(Tab::Inbox); }

// The panel is set first because the badge's number is the size of the item list it holds
// afterwards. Without a panel the badge and the shield stay as they were.
void CoopUnlockedUIBehaviour::UpdateInboxIndicator() {
    CoopUnlockedInboxPanelUIBehaviour* inbox = inboxPanel.Get();
    if (inbox == nullptr) {
        return;
    }
    inbox->Set(true);
    ShowBadge(inboxIndicator.Get(), static_cast<int>(inbox->inboxItems().size()));
    UpdateHouseShield();
}

// The badge counts what was donated but not yet collected: 7 donated and 4 collected give 3.
// Without a co-op, a user or a request the count stays 0, which hides the badge.
void CoopUnlockedUIBehaviour::UpdateRequestIndicator() {
    int ready = 0;
    const auto& data = CoopHouseBehaviour::data;
    const auto coop = data != nullptr ? data->CurrentCoop() : nullptr;
    const auto user = data != nullptr ? data->CurrentCoopUser() : nullptr;
    if (coop != nullptr && user != nullptr) {
        if (const auto request = coop->GetRequest(user)) {
            ready = request->donatedCount - request->collectedCount;
        }
    }
    ShowBadge(requestIndicator.Get(), ready);
    UpdateHouseShield();
}

// Both counts are read back from the badges, so they are as recent as the last indicator update
// and not computed from the data.
int CoopUnlockedUIBehaviour::inboxIndicatorCount() const { return BadgeCount(inboxIndicator.Get()); }
int CoopUnlockedUIBehaviour::requestIndicatorCount() const { return BadgeCount(requestIndicator.Get()); }
