// The neighbours window itself: its set-up, tabs, lists, the community's
// countdown, the mail's accept and decline, removing a neighbour and the
// search by a player's code.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/social/SocialWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using Tab = SocialUIBehaviour::SelectedTab;

// Shows the count of rows; with `keep` the list stays where it stands. A list
// that shows no rows yet has no place to keep: its rows start at the top.
void ShowRows(ScrollRectUIBehaviour* list, std::size_t count, bool keep = false) {
    // A window whose look lacks this list is left alone, so callers may pass a null pointer
    // straight from Get().
    if (list == nullptr) {
        return;
    }
    if (!list->isInited()) {
        list->Initialize();
    }
    // The list's own setting is borrowed for this one reset and put back at the end, so a later
    // call without `keep` isn't affected by this one.
    const bool before = list->dontScrollToStartOnReset;
    // The old count has to be read here, before the next line replaces it. With `keep`, a list
    // that held 12 rows stays where it is, while one that held 0 starts at the top. A list whose
    // own setting was already on keeps its place even without `keep`.
    list->dontScrollToStartOnReset = (keep || before) && list->realElementsCount() > 0;
    list->realElementsCount(static_cast<int>(count));
    list->dontScrollToStartOnReset = before;
}

// Takes its argument by value so that the caller's text stays as it was. "12-34" becomes "1234",
// the form that ApplySearch compares with the player's uid and sends to the server.
std::string WithoutDashes(std::string code) {
    std::erase(code, '-');
    return code;
}

}  // namespace

void SocialUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // titleText doubles as the mark that the look exists. Initialize calls this method again, and
    // without the test the look would be built a second time.
    if (!titleText) {
        BuildLook(window);
    }
}

void SocialUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    SocialWindowLook::Build(window, *this);
    window.UpdateVisuals();
}

void SocialUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    // The window reference above is renewed on each call, but the wiring below must happen once: a
    // second pass would double the subscriptions, and one tap would then run its action twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    WireButtons();
    // The callbacks hold this reference and test Get() each time they run, rather than capturing a
    // bare `this` that could outlive the component.
    const engine::Ref<SocialUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (SocialUIBehaviour* w = self.Get()) {
            w->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (SocialUIBehaviour* w = self.Get()) {
            // Going back to None matters for the next opening: selectedTab returns early when the
            // value hasn't changed, so a tab left selected here would not have its list filled
            // again.
            w->selectedTab(SelectedTab::None);
            w->openByTutorial = false;
            w->m_PerSecond.Unsubscribe();
        }
    }));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_TITLE"));
    BuiltInLook::SetText(codeText.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_COMMUNITY_CODE",
                                                                      MainManager::GetReadableUID(WWWManager::myUID())));
    if (engine::InputField* field = inputField.Get()) {
        if (engine::GameObject* placeholder = field->gameObject().FindChild("Placeholder")) {
            BuiltInLook::SetText(placeholder->GetComponent<engine::Text>(),
                                 LocalizationManager::GetText("SOCIAL_WINDOW_COMMUNITY_INPUT_FIELD"));
        }
    }
    UpdateInputFieldButtons();
    const auto& settings = MainManager::settings;
    // Missing settings and a limit of zero or less both fall back to 50; a configured 30 stays 30.
    // This has to come before the limit text below, which prints the number.
    const int most = settings ? settings->communityFriendCountMax : 0;
    communityFriendCountMax = most > 0 ? most : 50;
    BuiltInLook::SetText(communityFriendLimitReachedText.Get(),
                         LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_COMMUNITY_FRIENDS_LIMIT_REACHED_TEXT",
                                                      std::to_string(communityFriendCountMax)));
    BuiltInLook::SetText(noNeedHelpFriendText.Get(),
                         LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_NO_NEED_HELP_TEXT"));
    BuiltInLook::SetText(noRecentFriendText.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_NO_RECENT_TEXT"));
    for (engine::Text* desc : {neighborPanelGiftDescText.Get(), recentPanelGiftDescText.Get()}) {
        BuiltInLook::SetText(desc, LocalizationManager::GetText("SOCIAL_WINDOW_GIFT_HINT_TEXT"));
    }
    BuiltInLook::SetText(recentFriendTabText.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_TAB_RECENT_GIFTERS"));
    if (TargetUIBehaviour* target = neighborPanelGiftTargetUI.Get()) {
        target->OnHintShow = [self] {
            if (SocialUIBehaviour* w = self.Get()) {
                w->NeighborGiftImagePointerDown();
            }
        };
    }
    if (TargetUIBehaviour* target = recentPanelGiftTargetUI.Get()) {
        target->OnHintShow = [self] {
            if (SocialUIBehaviour* w = self.Get()) {
                w->RecentGiftImagePointerDown();
            }
        };
    }
    // The loop further down takes rows out of these lists' pools, so the lists are initialised
    // first. A list that is already initialised is skipped.
    for (ScrollRectUIBehaviour* list : {neighboursScrollRect.Get(), needHelpNeighboursScrollRect.Get(),
                                        recentGifterNeighboursScrollRect.Get(), communityScrollRect.Get(),
                                        mailScrollRect.Get()}) {
        if (list != nullptr && !list->isInited()) {
            list->Initialize();
        }
    }
    using RowType = SocialNeighborElementUIBehaviour::UIType;
    const std::pair<ScrollRectUIBehaviour*, RowType> kinds[] = {
        {needHelpNeighboursScrollRect.Get(), RowType::NeedHelp},
        {recentGifterNeighboursScrollRect.Get(), RowType::Recent},
    };
    // Pooled rows are reused for different records, so their kind is set once on the row itself
    // and not per record. The other lists' rows keep the kind they were created with, and an
    // element of another class is passed over.
    for (const auto& [list, kind] : kinds) {
        for (int i = 0; list != nullptr && i < list->poolSize(); ++i) {
            if (auto* row = dynamic_cast<SocialNeighborElementUIBehaviour*>(list->GetElement(i))) {
                row->uiType = kind;
            }
        }
    }
    CheckCommunityFriendsCount();
    UpdateSocialIndicator();
}

void SocialUIBehaviour::WireButtons() {
    const engine::Ref<SocialUIBehaviour> self(this);
    // Ties a button to an action on the window. A null button is skipped, so a look without it
    // still works, and the subscription is stored in the component, which keeps it for later
    // clicks.
    const auto on = [this, self](engine::Button* button, auto action) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (SocialUIBehaviour* w = self.Get()) {
                    action(*w);
                }
            }));
        }
    };
    if (baseUI) {
        on(baseUI->backButton.Get(), [](SocialUIBehaviour& w) {
            if (w.baseUI) {
                w.baseUI->Hide();
            }
        });
    }
    const std::pair<engine::Button*, std::pair<const char*, Tab>> tabs[] = {
        {neighborsButton.Get(), {"SOCIAL_WINDOW_TAB_NEIGHBORS", Tab::Neighbors}},
        {needHelpButton.Get(), {"SOCIAL_WINDOW_TAB_NEED_HELP", Tab::NeedHelp}},
        // Its caption is the window's recentFriendTabText.
        {giftSenderButton.Get(), {nullptr, Tab::GiftSender}},
        {communityButton.Get(), {"SOCIAL_WINDOW_TAB_COMMUNITY", Tab::Community}},
        {mailButton.Get(), {"SOCIAL_WINDOW_TAB_MAIL", Tab::Mail}},
    };
    for (const auto& [button, entry] : tabs) {
        // The tab is copied out of the local table because the click arrives long after this
        // function has returned.
        const Tab tab = entry.second;
        if (entry.first != nullptr) {
            SocialWindowLook::SetCaption(button, entry.first);
        }
        on(button, [tab](SocialUIBehaviour& w) { w.selectedTab(tab); });
    }
    on(applyButton.Get(), [](SocialUIBehaviour& w) { w.ApplySearch(); });
    on(cancelButton.Get(), [](SocialUIBehaviour& w) { w.CancelSearch(); });
    on(inviteButton.Get(), [](SocialUIBehaviour& w) { w.InviteFriends(); });
    SocialWindowLook::SetCaption(inviteButton.Get(), "SOCIAL_WINDOW_BUTTON_INVITE_FRIENDS");
    SocialWindowLook::SetCaption(applyButton.Get(), "SOCIAL_WINDOW_COMMUNITY_SEARCH_BUTTON");
    SocialWindowLook::SetCaption(cancelButton.Get(), "SOCIAL_WINDOW_COMMUNITY_CANCEL_BUTTON");
    if (engine::InputField* field = inputField.Get()) {
        m_Subscriptions.push_back(field->onValueChanged().Subscribe([self](const std::string& value) {
            if (SocialUIBehaviour* w = self.Get()) {
                w->UpdateInputFieldButton(value);
            }
        }));
    }
}

void SocialUIBehaviour::OnShow() {
    if (engine::InputField* field = inputField.Get()) {
        // Setting the text this way raises no change event, so the button update is called by
        // hand. If the cancel button is still up from the last opening, that call also drops the
        // old search through CancelSearch.
        field->SetTextWithoutNotify("");
        UpdateInputFieldButton(field->text());
    }
    // Invites accepted just before the window closed may still be in the mail list. They go before
    // the tab is chosen, because the choice tests whether mail is empty: if the last invite was
    // already accepted, the window opens on Neighbors. No animation is needed, as the list is not
    // filled yet.
    TakeOutAcceptedInvites(false);
    // The condition groups as (no mail or tutorial), so an opening by the tutorial lands on
    // Neighbors even when invites are waiting.
    selectedTab(m_MailUserDatas().empty() || openByTutorial ? Tab::Neighbors : Tab::Mail);
    // The countdown text reads both flags. Left over from an earlier opening, the first would hold
    // it on the updating message and the second would stop it from starting a check when the
    // stored copy runs out.
    m_IsCommunityListLoading = false;
    isWaitCommunitylist = false;
    CheckLoadCommunityList();
    if (engine::GameObject* bar = communitySearchBar.Get()) {
        // Without settings the search bar needs level 3. Reaching the level exactly is enough.
        const int minLevel = MainManager::settings ? MainManager::settings->min_friends_add_level : 3;
        bar->SetActive(ProfileManager::level() >= minLevel);
    }
    SocialNeighborElementUIBehaviour::isStartVisit = false;
    CheckCommunityFriendsCount();
    StartUpdateNeighborsData();
    // The countdown to the next community reload moves in whole seconds:
    // once a second while the window is up is enough.
    UpdateCommunityTimeText();
    // The old subscription is dropped first, so two openings without a hide between them still
    // leave a single tick per second.
    m_PerSecond.Unsubscribe();
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<SocialUIBehaviour> self(this);
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
            if (SocialUIBehaviour* w = self.Get()) {
                w->UpdateCommunityTimeText();
            }
        });
    }
}

// Asks for the neighbours again unless a request is under way or the last one began too recently.
// The interval runs from the sending, not from the answer: with the default 10 seconds, a request
// sent at 100 blocks another until 110, when one may go out. A start time of 0 means nothing was
// asked yet, so the first opening always passes.
void SocialUIBehaviour::StartUpdateNeighborsData() {
    const double now = TimeManager::time();
    if (isWaitNeighborsListData ||
        (startWaitNeighborsListDataTime > 0 &&
         startWaitNeighborsListDataTime + state.maxWaitNeighborsListDataInterval > now)) {
        return;
    }
    isWaitNeighborsListData = true;
    startWaitNeighborsListDataTime = now;
    const engine::Ref<SocialUIBehaviour> self(this);
    WWWManager::Singleton().LoadNeighbors(state.communityUIDs, state.fbUIDs, [self](const engine::JSONNode& answer) {
        if (SocialUIBehaviour* w = self.Get()) {
            w->OnLoadNeighborsHandler(answer);
        }
    });
}

// Refreshes known neighbours in place; it neither adds nor removes any. The records are shared by
// pointer with the lists the rows are bound to, so those lists see the new values too.
void SocialUIBehaviour::OnLoadNeighborsHandler(const engine::JSONNode& answer) {
    // Cleared before the answer is examined, so an answer without a usable list still ends the
    // wait and a later opening can ask again.
    isWaitNeighborsListData = false;
    if (!state.neighbours || !answer["TopGamers"].IsArray()) {
        return;
    }
    for (const auto& [key, entry] : answer["TopGamers"].Children()) {
        (void)key;
        // An entry that is no object, or has no uid, comes out as an empty string and is skipped
        // without stopping the rest.
        const std::string uid = entry.IsObject() ? entry["uid"].Value() : std::string();
        if (uid.empty()) {
            continue;
        }
        if (const auto record = GetNeighboursUserData(uid)) {
            record->UpdateFromNeighborsData(entry);
        }
    }
    // Help marks may have changed, which can move a neighbour into or out of the filtered lists,
    // so these are rebuilt rather than just redrawn.
    UpdateNeighborsList();
}

// The main neighbour list is refreshed only while its tab is selected. The help and gifter lists
// have record lists of their own and are rebuilt whichever tab is showing.
void SocialUIBehaviour::UpdateNeighborsList() {
    UpdateGiftLeftCount();
    UpdateNeighborsScrollRect(true);
    UpdateNeedHelpNeighbors(true);
    UpdateRecentGifterNeighbors(true);
}

void SocialUIBehaviour::SendGift(const std::string& uid) {
    // The gift is sent before the refresh because the refresh reads the remaining count and the
    // gifters from the same gift data.
    FriendGiftSendData::SendGift(uid);
    UpdateNeighborsList();
}

void SocialUIBehaviour::UpdateGiftLeftCount() {
    const std::string left = std::to_string(FriendGiftSendData::GiftLeftToSend());
    BuiltInLook::SetText(neighborPanelGiftLeftText.Get(), left);
    BuiltInLook::SetText(recentPanelGiftLeftText.Get(), left);
}

// Switches the tab: puts the old button back to Normal, fills the new tab's list, then shows its
// panel and marks its button. None, used when the window hides, does the first step only and
// leaves panels and lists as they are.
void SocialUIBehaviour::selectedTab(SelectedTab value) {
    if (value == m_SelectedTab) {
        return;
    }
    if (m_SelectedTab != SelectedTab::None) {
        if (TargetUIBehaviour* previous = m_SelectedTabTargetUI.Get()) {
            previous->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    // This must be set before the lists are filled: the neighbour, community and mail updates
    // compare it with their own tab and would otherwise skip their rows.
    m_SelectedTab = value;
    if (value == SelectedTab::None) {
        return;
    }
    // Cleared so that, if the new tab's button has no such graphic, the final step doesn't mark
    // the previous tab as selected.
    m_SelectedTabTargetUI = nullptr;
    const std::pair<engine::Button*, Tab> buttons[] = {{neighborsButton.Get(), Tab::Neighbors},
                                                       {communityButton.Get(), Tab::Community},
                                                       {needHelpButton.Get(), Tab::NeedHelp},
                                                       {giftSenderButton.Get(), Tab::GiftSender},
                                                       {mailButton.Get(), Tab::Mail}};
    for (const auto& [button, tab] : buttons) {
        if (button != nullptr && tab == value) {
            m_SelectedTabTargetUI = dynamic_cast<TargetUIBehaviour*>(button->targetGraphic());
        }
    }
    // The list is filled before its panel is switched on below, so the panel doesn't appear with
    // the rows of an earlier visit.
    switch (value) {
        case Tab::Neighbors:
            UpdateNeighborsScrollRect();
            UpdateGiftLeftCount();
            break;
        case Tab::Community:
            UpdateCommunityScrollRect();
            break;
        case Tab::NeedHelp:
            UpdateNeedHelpNeighbors();
            break;
        case Tab::GiftSender:
            UpdateRecentGifterNeighbors();
            UpdateGiftLeftCount();
            break;
        case Tab::Mail:
            UpdateMailScrollRect();
            break;
        default:
            break;
    }
    const std::pair<engine::GameObject*, Tab> panels[] = {{neighborsPanel.Get(), Tab::Neighbors},
                                                          {communityPanel.Get(), Tab::Community},
                                                          {needHelpPanel.Get(), Tab::NeedHelp},
                                                          {giftSenderPanel.Get(), Tab::GiftSender},
                                                          {mailPanel.Get(), Tab::Mail}};
    for (const auto& [panel, tab] : panels) {
        if (panel != nullptr) {
            panel->SetActive(tab == value);
        }
    }
    if (TargetUIBehaviour* target = m_SelectedTabTargetUI.Get()) {
        target->SetState(TargetUIBehaviour::State::Selected);
    }
}

void SocialUIBehaviour::UpdateNeighborsScrollRect(bool keep) {
    // m_MainScrollRectUserDatas is shared by the Neighbors, Community and Mail tabs. Without this
    // test, a refresh arriving while Mail is open would replace the records that the mail rows are
    // bound to.
    if (m_SelectedTab != SelectedTab::Neighbors) {
        return;
    }
    m_MainScrollRectUserDatas = m_NeighboursUserDatas();
    ShowRows(neighboursScrollRect.Get(), m_MainScrollRectUserDatas.size(), keep);
}

// Filters the neighbours into a list of its own, so it may run on any tab. The virtual neighbour
// is left out even if marked, and the explanatory text appears when nobody remains.
void SocialUIBehaviour::UpdateNeedHelpNeighbors(bool keep) {
    m_NeedHelpUserDatas.clear();
    for (const auto& record : m_NeighboursUserDatas()) {
        if (record && record->uid() != WWWManager::VIRTUAL_NEIGHBOR_UID && record->needHelp) {
            m_NeedHelpUserDatas.push_back(record);
        }
    }
    ShowRows(needHelpNeighboursScrollRect.Get(), m_NeedHelpUserDatas.size(), keep);
    BuiltInLook::SetShown(noNeedHelpFriendText.Get(), m_NeedHelpUserDatas.empty());
}

// Works like the help list, but asks the gift data who counts as a recent gifter. The order of the
// neighbour list is kept.
void SocialUIBehaviour::UpdateRecentGifterNeighbors(bool keep) {
    m_RecentGifterUserDatas.clear();
    for (const auto& record : m_NeighboursUserDatas()) {
        if (record && record->uid() != WWWManager::VIRTUAL_NEIGHBOR_UID &&
            FriendGiftSendData::IsRecentGifter(record->uid())) {
            m_RecentGifterUserDatas.push_back(record);
        }
    }
    ShowRows(recentGifterNeighboursScrollRect.Get(), m_RecentGifterUserDatas.size(), keep);
    BuiltInLook::SetShown(noRecentFriendText.Get(), m_RecentGifterUserDatas.empty());
}

void SocialUIBehaviour::UpdateCommunityScrollRect() {
    if (m_SelectedTab == SelectedTab::Community) {
        // What counts is whether a search is set, not whether it found anything: an empty result
        // shows no rows and does not fall back to the proposed players.
        m_MainScrollRectUserDatas = m_SearchUserDatas ? *m_SearchUserDatas : m_CommunityUserDatas();
        ShowRows(communityScrollRect.Get(), m_MainScrollRectUserDatas.size());
    }
    // Stands outside the tab test so that the waiting picture is right by the time the tab is
    // opened. During a search it stays hidden, since the rows then don't depend on the list being
    // loaded.
    if (engine::GameObject* waiting = waitCommunityListImage.Get()) {
        waiting->SetActive(!m_SearchUserDatas && m_IsCommunityListLoading);
    }
}

void SocialUIBehaviour::UpdateMailScrollRect(bool keep) {
    if (m_SelectedTab == SelectedTab::Mail) {
        m_MainScrollRectUserDatas = m_MailUserDatas();
        ShowRows(mailScrollRect.Get(), m_MainScrollRectUserDatas.size(), keep);
    }
    // The indicator counts waiting invitations on the HUD, so it follows the mail list whichever
    // tab is selected.
    UpdateSocialIndicator();
}

void SocialUIBehaviour::Update() {
    // An accepted invite stays visible for showAcceptedInviteTime. With the default 0.5, one
    // accepted at 20.0 leaves in the first frame after 20.5.
    if (isMailScrollRectDirty && TimeManager::time() > mailScrollRectUpdateTime) {
        TakeOutAcceptedInvites(true);
    }
    UpdateGiftHint(neighborGiftHint, neighborPanelGiftHintPanel.Get());
    UpdateGiftHint(recentGiftHint, recentPanelGiftHintPanel.Get());
}

void SocialUIBehaviour::NeighborGiftImagePointerDown() { StartGiftHint(neighborGiftHint, neighborPanelGiftHintPanel.Get()); }

void SocialUIBehaviour::RecentGiftImagePointerDown() { StartGiftHint(recentGiftHint, recentPanelGiftHintPanel.Get()); }

void SocialUIBehaviour::StartGiftHint(GiftHint& hint, engine::GameObject* panel) {
    // Hiding the panel first lets a new press start over: UpdateGiftHint raises the panel only
    // when it finds it inactive.
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    // UpdateGiftHint lowers this before testing it, so the panel appears on the fifth update after
    // the press.
    hint.waitFrame = 5;
    hint.startTime = TimeManager::time();
}

void SocialUIBehaviour::UpdateGiftHint(GiftHint& hint, engine::GameObject* panel) {
    // The counter goes on below zero when idle. Since the test is for exactly 0, a press raises
    // the panel once and the negative values that follow do nothing.
    --hint.waitFrame;
    if (panel == nullptr) {
        return;
    }
    if (hint.waitFrame == 0 && !panel->activeSelf()) {
        panel->SetActive(true);
        // The time is taken again here, so the display period runs from the moment the panel
        // appears and not from the press.
        hint.startTime = TimeManager::time();
    } else if (panel->activeSelf() && hint.startTime > 1 &&
               TimeManager::time() >= hint.startTime + FriendGiftInfo::giftHintDuration()) {
        panel->SetActive(false);
        hint.startTime = 0;
    }
}

void SocialUIBehaviour::UpdateCommunityTimeText() {
    const int left = CommunityListLeftSeconds();
    std::string shown;
    if (m_IsCommunityListLoading || left <= 0) {
        shown = LocalizationManager::GetText("SOCIAL_WINDOW_COMMUNITY_ON_UPDATING_TEXT");
    } else {
        // Exactly 3600 seconds still uses the minutes form; hours appear from 3601 on.
        shown = LocalizationManager::GetText("SOCIAL_WINDOW_COMMUNITY_UPDATE_TIME_TEXT",
                                             left > 3600 ? MainManagerFormatters::SecondsToTimeLapseHMS(left)
                                                         : MainManagerFormatters::SecondsToTimeLapseMS(left));
    }
    // Runs every second, so the text is replaced only when it differs from what is shown.
    if (engine::Text* text = communityUpdateTimeText.Get(); text != nullptr && text->text() != shown) {
        text->SetText(shown);
    }
    // This is how the list renews itself while the window stays open: the tick that finds no time
    // left starts the check, and isWaitCommunitylist holds back further ticks while it is set.
    if (left <= 0 && !isWaitCommunitylist) {
        CheckLoadCommunityList();
    }
}

void SocialUIBehaviour::TakeOutAcceptedInvites(bool animate) {
    isMailScrollRectDirty = false;
    if (state.mail) {
        for (const auto& record : mailInvitesToRemoveList) {
            // Records are matched by pointer. One that is no longer in the mail list, for example
            // because the list was rebuilt, is passed over.
            const auto it = std::find(state.mail->begin(), state.mail->end(), record);
            if (it == state.mail->end()) {
                continue;
            }
            // The index is taken before the erase and refers to the list as already shortened by
            // earlier removals. If the rows at 1 and 3 were accepted in that order, the list is
            // told 1 and then 2.
            const int index = static_cast<int>(it - state.mail->begin());
            state.mail->erase(it);
            if (ScrollRectUIBehaviour* list = mailScrollRect.Get(); animate && list != nullptr) {
                list->SetRemovedIndex(index);
            }
        }
    }
    // Emptied even when there is no mail list, so old records can't be looked for again on the
    // next pass.
    mailInvitesToRemoveList.clear();
    if (animate && m_SelectedTab == SelectedTab::Mail) {
        UpdateMailScrollRect(true);
    }
}

void SocialUIBehaviour::ChangeMail(const MainManager::UserData::Ptr& record, bool accept) {
    if (!record || !state.mail) {
        return;
    }
    // Accepting makes the player a neighbour at once but leaves the mail row in place for a
    // moment. Until TakeOutAcceptedInvites runs, the same record is in both lists.
    if (accept) {
        WWWManager::Singleton().AcceptInvite(record->uid());
        if (state.neighbours) {
            state.neighbours->push_back(record);
        }
        // StartUpdateNeighborsData sends these uids, so the new neighbour is included in the next
        // refresh.
        state.communityUIDs.push_back(record->uid());
        isMailScrollRectDirty = true;
        // One time serves all pending rows, so a further accept moves it on: with a delay of 0.5,
        // accepts at 20.0 and 20.3 both leave after 20.8.
        mailScrollRectUpdateTime = TimeManager::time() + showAcceptedInviteTime;
        mailInvitesToRemoveList.push_back(record);
        CheckCommunityFriendsCount();
        // The count is unchanged; the reset makes the rows show the accepted state without moving
        // the list.
        ShowRows(mailScrollRect.Get(), m_MainScrollRectUserDatas.size(), true);
        UpdateSocialIndicator();
        return;
    }
    WWWManager::Singleton().DeclineInvite(record->uid());
    // A declined invite goes at once, with no delay or removal animation. UpdateMailScrollRect
    // then also renews the indicator, which the accept branch has to do itself.
    std::erase(*state.mail, record);
    CheckCommunityFriendsCount();
    UpdateMailScrollRect();
}

void SocialUIBehaviour::RemoveNeighbor(const MainManager::UserData::Ptr& record) {
    if (!record || !state.neighbours) {
        return;
    }
    WWWManager::Singleton().RemoveNeighbor(record->uid());
    // The neighbour leaves the local list right after the request is sent, without waiting for an
    // answer.
    std::erase(*state.neighbours, record);
    CheckCommunityFriendsCount();
    UpdateNeighborsScrollRect(true);
}

void SocialUIBehaviour::ApplySearch() {
    const std::string code = WithoutDashes(inputField ? inputField->text() : std::string());
    // An empty but set result marks the search as running. It swaps the two buttons, and
    // SearchHandler takes its presence as the sign that the answer is still wanted.
    m_SearchUserDatas = Records{};
    UpdateInputFieldButtons();
    // The player's own code is answered locally with no rows, and nothing is sent.
    if (code == WWWManager::myUID()) {
        UpdateCommunityScrollRect();
        return;
    }
    const engine::Ref<SocialUIBehaviour> self(this);
    WWWManager::Singleton().FindUser(code, [self](const engine::JSONNode& answer) {
        if (SocialUIBehaviour* w = self.Get()) {
            w->SearchHandler(answer);
        }
    });
}

void SocialUIBehaviour::SearchHandler(const engine::JSONNode& answer) {
    if (!m_SearchUserDatas) {
        // The search was cancelled while its answer was under way.
        return;
    }
    m_SearchUserDatas = MainManager::UserData::ParserArray(answer["list"]);
    RemoveNeighborsFromList(*m_SearchUserDatas);
    if (m_SelectedTab == SelectedTab::Community) {
        UpdateCommunityScrollRect();
    }
    UpdateInputFieldButtons();
}

void SocialUIBehaviour::CancelSearch() {
    // The search must be cleared and the cancel button hidden before UpdateInputFieldButton is
    // called below. That method calls back here while the button is active, so another order would
    // make the two call each other without end.
    m_SearchUserDatas.reset();
    UpdateInputFieldButtons();
    if (engine::InputField* field = inputField.Get()) {
        field->SetTextWithoutNotify("");
        UpdateInputFieldButton(field->text());
    }
    UpdateCommunityScrollRect();
}

void SocialUIBehaviour::UpdateInputFieldButtons() {
    BuiltInLook::SetShown(applyButton.Get(), !m_SearchUserDatas);
    BuiltInLook::SetShown(cancelButton.Get(), m_SearchUserDatas.has_value());
}

void SocialUIBehaviour::UpdateInputFieldButton(const std::string& value) {
    if (engine::Button* cancel = cancelButton.Get(); cancel != nullptr && cancel->gameObject().activeSelf()) {
        // Typing over a shown result starts a new search.
        const std::string typed = value;
        // CancelSearch empties the field, which is why the typed text was copied beforehand. It is
        // put back without a change event, as an event would enter this method again.
        CancelSearch();
        if (engine::InputField* field = inputField.Get()) {
            field->SetTextWithoutNotify(typed);
        }
    }
    if (engine::Button* apply = applyButton.Get()) {
        // CancelSearch may have just disabled this button for the emptied field, so it is set
        // again here for the text typed.
        apply->SetInteractable(!value.empty());
    }
    if (engine::InputField* field = inputField.Get()) {
        if (engine::GameObject* placeholder = field->gameObject().FindChild("Placeholder")) {
            // Reads the field rather than the argument, so the hint text follows what the field
            // holds after a cancelled search.
            placeholder->SetActive(field->text().empty());
        }
    }
}
