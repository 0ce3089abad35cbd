#include "src/features/social/SocialUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialWindowLook.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

SocialUIBehaviour::State SocialUIBehaviour::state;

namespace {

const SocialUIBehaviour::Records kNone;

bool IsVirtual(const MainManager::UserData::Ptr& record) {
    return record && record->uid() == WWWManager::VIRTUAL_NEIGHBOR_UID;
}

// Shows the count of rows without moving the list when `keep` is set.
void ShowRows(ScrollRectUIBehaviour* list, std::size_t count, bool keep) {
    if (list == nullptr) {
        return;
    }
    if (!list->isInited()) {
        list->Initialize();
    }
    const bool before = list->dontScrollToStartOnReset;
    list->dontScrollToStartOnReset = keep || before;
    list->realElementsCount(static_cast<int>(count));
    list->dontScrollToStartOnReset = before;
}

}  // namespace

SocialUIBehaviour* SocialUIBehaviour::Current() {
    const UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->socialUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<SocialUIBehaviour>() : nullptr;
}

void SocialUIBehaviour::SetMaxWaitNeighborsListDataInterval(float seconds) {
    state.maxWaitNeighborsListDataInterval = seconds;
}

void SocialUIBehaviour::ResetStaticParams() { state = State{}; }

bool SocialUIBehaviour::IsDataInited() {
    return state.mail.has_value() && state.neighbours.has_value() && state.community.has_value();
}

const SocialUIBehaviour::Records& SocialUIBehaviour::m_NeighboursUserDatas() {
    return state.neighbours ? *state.neighbours : kNone;
}

const SocialUIBehaviour::Records& SocialUIBehaviour::m_MailUserDatas() { return state.mail ? *state.mail : kNone; }

const std::vector<std::string>& SocialUIBehaviour::m_CommunityUIDs() { return state.communityUIDs; }

std::vector<std::string> SocialUIBehaviour::neighboursUIDs() {
    std::vector<std::string> uids;
    for (const auto& record : m_NeighboursUserDatas()) {
        if (record) {
            uids.push_back(record->uid());
        }
    }
    return uids;
}

MainManager::UserData::Ptr SocialUIBehaviour::GetNeighboursUserData(const std::string& uid) {
    for (const auto& record : m_NeighboursUserDatas()) {
        if (record && record->uid() == uid) {
            return record;
        }
    }
    return nullptr;
}

bool SocialUIBehaviour::IsNeighbor(const std::string& uid) { return GetNeighboursUserData(uid) != nullptr; }

void SocialUIBehaviour::LoadSocialData(const engine::JSONNode& community) {
    state.communityUIDs.clear();
    if (community.Exists() && community.IsObject()) {
        for (const auto& [uid, value] : community.Children()) {
            if (value.AsInt() > 0) {
                state.communityUIDs.push_back(uid);
            }
        }
    }
    WWWManager::Singleton().LoadMail([](const engine::JSONNode& answer) { LoadMailHandler(answer); });
    // Without a social-network login the neighbours come from their uids alone.
    if (state.communityUIDs.empty() && state.fbUIDs.empty()) {
        LoadNeighborsHandler(engine::JSONNode());
        return;
    }
    WWWManager::Singleton().LoadNeighbors(state.communityUIDs, state.fbUIDs,
                                          [](const engine::JSONNode& answer) { LoadNeighborsHandler(answer); });
}

void SocialUIBehaviour::RemoveNeighborsFromList(Records& list) {
    const Records& neighbours = m_NeighboursUserDatas();
    if (neighbours.empty()) {
        return;
    }
    std::erase_if(list, [&](const MainManager::UserData::Ptr& record) {
        return !record || std::any_of(neighbours.begin(), neighbours.end(), [&](const auto& neighbour) {
            return neighbour && neighbour->uid() == record->uid();
        });
    });
}

void SocialUIBehaviour::LoadNeighborsHandler(const engine::JSONNode& answer) {
    Records neighbours{std::make_shared<MainManager::UserData>(std::string(WWWManager::VIRTUAL_NEIGHBOR_UID))};
    if (answer.Exists() && answer["TopGamers"].Exists()) {
        for (auto& record : MainManager::UserData::ParserArray(answer["TopGamers"])) {
            neighbours.push_back(std::move(record));
        }
    }
    // Players who have barely started are not shown as neighbours.
    std::erase_if(neighbours, [](const MainManager::UserData::Ptr& record) { return !record || record->lvl() <= 1; });
    state.neighbours = std::move(neighbours);
    if (state.community && !state.community->empty()) {
        RemoveNeighborsFromList(*state.community);
    }
    if (state.mail && !state.mail->empty()) {
        RemoveNeighborsFromList(*state.mail);
        UpdateSocialIndicator();
    }
    if (SocialUIBehaviour* window = Current()) {
        window->CheckCommunityFriendsCount();
        window->UpdateNeighborsScrollRect();
    }
}

void SocialUIBehaviour::LoadMailHandler(const engine::JSONNode& answer) {
    if (!answer.Exists() || answer.IsNull()) {
        state.mail = Records{};
        return;
    }
    state.mail = MainManager::UserData::ParserArray(answer["invites"]);
    RemoveNeighborsFromList(*state.mail);
    UpdateSocialIndicator();
}

void SocialUIBehaviour::UpdateSocialIndicator() {
    // The HUD has no invitation badge yet; the count waits in the mail list.
}

void SocialUIBehaviour::InitByStaticParams() {
    if (SocialUIBehaviour* window = Current()) {
        window->CheckCommunityFriendsCount();
    }
    UpdateSocialIndicator();
}

void SocialUIBehaviour::UpdateMark() {
    const MainManager* main = MainManager::Singleton();
    if (main == nullptr || !main->visitingSomebody()) {
        return;
    }
    if (const auto record = GetNeighboursUserData(main->visiting_uid)) {
        record->needHelp = MapObjectsManager::hasHelpShields();
    }
}

void SocialUIBehaviour::CheckCommunityFriendsCount() {
    communityFriendCount = 0;
    const Records& neighbours = m_NeighboursUserDatas();
    const auto isFriend = [](const MainManager::UserData::Ptr& record) {
        return !record->FBuid.empty() &&
               std::find(state.fbUIDs.begin(), state.fbUIDs.end(), record->FBuid) != state.fbUIDs.end();
    };
    for (const auto& record : neighbours) {
        if (record && isFriend(record)) {
            record->isFBFriend = true;
        }
    }
    if (!state.communityUIDs.empty()) {
        for (const auto& record : neighbours) {
            if (record && !IsVirtual(record) && !record->isFBFriend) {
                ++communityFriendCount;
            }
        }
    }
    BuiltInLook::SetText(friendCountText.Get(),
                         LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_FRIENDS_COUNT_TEXT",
                                                      std::to_string(neighbours.size())));
}

void SocialUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!titleText) {
        BuildLook(window);
    }
}

void SocialUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    SocialWindowLook::Build(window, *this);
    window.UpdateVisuals();
}

void SocialUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!titleText) {
        BuildLook(window);
    }
    const engine::Ref<SocialUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (SocialUIBehaviour* w = self.Get(); w != nullptr && w->baseUI) {
                w->baseUI->Hide();
            }
        }));
    }
    if (engine::Button* tab = neighborsButton.Get()) {
        m_Subscriptions.push_back(tab->onClick().Subscribe([self] {
            if (SocialUIBehaviour* w = self.Get()) {
                w->selectedTab(SelectedTab::Neighbors);
            }
        }));
        if (engine::Text* caption = tab->gameObject().GetComponentInChildren<engine::Text>(true)) {
            BuiltInLook::SetText(caption, LocalizationManager::GetText("SOCIAL_WINDOW_TAB_NEIGHBORS"));
        }
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (SocialUIBehaviour* w = self.Get()) {
            w->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (SocialUIBehaviour* w = self.Get()) {
            w->selectedTab(SelectedTab::None);
            w->openByTutorial = false;
        }
    }));
    if (ScrollRectUIBehaviour* list = neighboursScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_TITLE"));
    CheckCommunityFriendsCount();
}

void SocialUIBehaviour::OnShow() {
    SocialNeighborElementUIBehaviour::isStartVisit = false;
    selectedTab(SelectedTab::Neighbors);
    CheckCommunityFriendsCount();
}

void SocialUIBehaviour::selectedTab(SelectedTab value) {
    if (value == m_SelectedTab) {
        return;
    }
    m_SelectedTab = value;
    if (value == SelectedTab::None) {
        return;
    }
    if (value == SelectedTab::Neighbors) {
        UpdateNeighborsScrollRect();
    }
    if (engine::GameObject* panel = neighborsPanel.Get()) {
        panel->SetActive(value == SelectedTab::Neighbors);
    }
}

void SocialUIBehaviour::UpdateNeighborsScrollRect() {
    if (m_SelectedTab != SelectedTab::Neighbors) {
        return;
    }
    m_MainScrollRectUserDatas = m_NeighboursUserDatas();
    ShowRows(neighboursScrollRect.Get(), m_MainScrollRectUserDatas.size(), false);
}
