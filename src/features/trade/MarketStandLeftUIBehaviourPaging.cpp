/*
 * Moves between the player's own stand and the neighbours' stands as a ring, with the own record
 * at index 0. Showing the window rebuilds or empties the ring; a paging click then picks the
 * adjacent index and starts a load, and further clicks are ignored until that load ends. The own
 * stand returns to this window after a storage reload, while a neighbour's opens in the friend's
 * stand window, which is filled when the market answer arrives. Each load takes a new number, and
 * an answer carrying an older one is discarded.
 */
#include "src/features/trade/MarketStandLeftUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

BaseUIBehaviour* FriendsWindow() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->marketStandPlayerUI.Get() : nullptr;
}

// A null record is not own here, so callers that treat a missing record as the own stand test for
// that separately.
bool IsOwn(const MainManager::UserData::Ptr& record) {
    return record && record->uid() == WWWRequestManager::myUID;
}

}  // namespace

void MarketStandLeftUIBehaviour::SetPagingTarget(engine::Button* button, engine::Text* nameText,
                                                 engine::RawImage* avatar, bool shown, const UserDataPtr& target,
                                                 UserDataPtr& bound) {
    if (button != nullptr) {
        button->gameObject().SetActive(shown && target != nullptr);
    }
    // A record still loading fills every widget it was given: the one shown
    // before lets go of them, so it cannot overwrite the new target's name.
    if (bound && bound != target) {
        bound->UnsetUserInfo(nameText, avatar);
    }
    // Hiding the button also forgets the record, so a later call starts with nothing to release.
    bound = shown ? target : nullptr;
    if (bound) {
        bound->SetUserInfo(nameText, avatar);
    }
}

int MarketStandLeftUIBehaviour::PrevIndex(int index) const {
    const int count = static_cast<int>(m_NeighborList.size());
    // Wraps at the front: in a list of 4, index 0 leads to 3 and 3 leads to 2. An index out of
    // range also lands on the last entry. An empty list gives -1, so the size must be checked
    // before the result is used as a subscript.
    return index >= 1 && index < count ? index - 1 : count - 1;
}

int MarketStandLeftUIBehaviour::NextIndex(int index) const {
    const int count = static_cast<int>(m_NeighborList.size());
    // Wraps at the end: in a list of 4, index 1 leads to 2 and 3 leads to 0. An empty list also
    // gives 0, which is no valid subscript there.
    return index >= 0 && index < count - 1 ? index + 1 : 0;
}

void MarketStandLeftUIBehaviour::ShowPaging(bool shown) {
    const int count = static_cast<int>(m_NeighborList.size());
    const UserDataPtr prev = count > 0 ? m_NeighborList[static_cast<std::size_t>(PrevIndex(m_CurrentNeigborIndex))] : nullptr;
    const UserDataPtr next = count > 0 ? m_NeighborList[static_cast<std::size_t>(NextIndex(m_CurrentNeigborIndex))] : nullptr;
    // With two entries, previous and next lead to the same stand, so the previous button appears
    // only from three entries on.
    SetPagingTarget(prevNeighborButton.Get(), prevNeighborNameText.Get(), prevNeighborAvatarImage.Get(),
                    shown && count > 2, prev, m_PrevTarget);
    SetPagingTarget(nextNeighborButton.Get(), nextNeighborNameText.Get(), nextNeighborAvatarImage.Get(), shown, next,
                    m_NextTarget);
}

void MarketStandLeftUIBehaviour::SetLoading(bool value) {
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(value);
    }
}

void MarketStandLeftUIBehaviour::NextNeighborButtonClick() {
    if (!m_IsNeighborMarketDataLoaded || m_NeighborList.empty()) {
        return;
    }
    LoadNeighborMarket(NextIndex(m_CurrentNeigborIndex));
}

void MarketStandLeftUIBehaviour::PrevNeighborButtonClick() {
    if (!m_IsNeighborMarketDataLoaded || m_NeighborList.empty()) {
        return;
    }
    LoadNeighborMarket(PrevIndex(m_CurrentNeigborIndex));
}

void MarketStandLeftUIBehaviour::LoadNeighborMarket(int index) {
    if (index < 0 || index >= static_cast<int>(m_NeighborList.size())) {
        return;
    }
    m_CurrentNeigborIndex = index;
    m_CurrentNeigborData = m_NeighborList[static_cast<std::size_t>(index)];
    // Lowered before any request starts, so a second click cannot begin another load. Each way out
    // of this method must end with the flag raised again, either here or in the load's callback.
    m_IsNeighborMarketDataLoaded = false;
    // The callbacks keep this number by value. If load 3 is pending and the window is shown again,
    // the counter becomes 4 and the answer to 3 no longer matches.
    const int load = ++m_LoadNumber;
    const UserDataPtr prev = m_NeighborList[static_cast<std::size_t>(PrevIndex(index))];
    const UserDataPtr next = m_NeighborList[static_cast<std::size_t>(NextIndex(index))];
    BaseUIBehaviour* friends = FriendsWindow();
    MarketStandPlayerUIBehaviour* friendsStand =
        friends != nullptr ? friends->gameObject().GetComponent<MarketStandPlayerUIBehaviour>() : nullptr;
    const engine::Ref<MarketStandLeftUIBehaviour> self(this);

    // A missing record falls back to the own stand, so the code below this branch can use the
    // record without a null test.
    if (IsOwn(m_CurrentNeigborData) || !m_CurrentNeigborData) {
        SetLoading(true);
        if (friendsStand != nullptr) {
            friendsStand->LeavePaging();
        }
        if (friends != nullptr) {
            friends->SetIsActive(false);
        }
        if (BaseUIBehaviour* window = baseUI.Get()) {
            window->SetIsActive(true);
        }
        // The holdings may have changed on another stand: the own one shows
        // once the storages are read again.
        StoragesManager::UpdateData(
            [self, load] {
                if (MarketStandLeftUIBehaviour* stand = self.Get()) {
                    stand->OnOwnStandLoaded(load);
                }
            },
            false);
        // Runs without waiting for the reload, so the buttons name the neighbours of the new index
        // at once. The other branch passes prev and next to the friend's stand instead, as the
        // paging is then shown there.
        ShowPaging(true);
        return;
    }

    if (friends == nullptr || friendsStand == nullptr) {
        engine::Log::Warning("MarketStandLeftUIBehaviour: no window for a neighbour's stand");
        // No request will be sent, so no callback would raise the flag; left down, it would block
        // paging until the window is next shown.
        m_IsNeighborMarketDataLoaded = true;
        return;
    }
    friends->CheckIsInitialized();
    // Emptied before the new load, so the orders of the stand visited before are not shown under
    // the new neighbour while the answer is pending.
    friendsStand->ClearMarket();
    friendsStand->LoadNeighborMarket(m_CurrentNeigborData, prev, next);
    friends->ShowWithoutAnimation();
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->SetIsActive(false);
    }
    friends->SetIsActive(true);
    // For the virtual neighbour only the requested id changes. The current record stays the
    // virtual one, so the answer still goes to the friend's stand window and not to the own-stand
    // branch of the handler.
    const std::string uid = m_CurrentNeigborData->uid();
    // The virtual neighbour's stand comes with the player's own list.
    WWWManager::Singleton().LoadMarket(
        uid == WWWManager::VIRTUAL_NEIGHBOR_UID ? WWWRequestManager::myUID : uid,
        [self, load](const engine::JSONNode& answer) {
            MarketStandLeftUIBehaviour* stand = self.Get();
            if (stand != nullptr && stand->m_LoadNumber == load) {
                stand->LoadNeighborMarketHandler(answer);
            }
        },
        false);
}

void MarketStandLeftUIBehaviour::OnOwnStandLoaded(int load) {
    // An outdated reload must leave the loading flag alone, because a newer load may still be
    // waiting for its own answer.
    if (load != m_LoadNumber) {
        return;
    }
    m_IsNeighborMarketDataLoaded = true;
    SetLoading(false);
    OnOrdersChanged();
}

void MarketStandLeftUIBehaviour::LoadNeighborMarketHandler(const engine::JSONNode& answer) {
    // Raised before the branches, so paging is possible again whichever of them runs.
    m_IsNeighborMarketDataLoaded = true;
    if (IsOwn(m_CurrentNeigborData) || !m_CurrentNeigborData) {
        SetLoading(false);
        return;
    }
    if (MarketStandPlayerUIBehaviour* friendsStand = MarketStandPlayerUIBehaviour::Current()) {
        friendsStand->LoadNeighborMarketHandler(answer);
    }
}

void MarketStandLeftUIBehaviour::RebuildNeighborList() {
    m_NeighborList.clear();
    m_NeighborList.push_back(MainManager::UserData::GetUserData(WWWRequestManager::myUID));
    for (const UserDataPtr& record : SocialUIBehaviour::m_NeighboursUserDatas()) {
        // The own record already heads the list; skipping it here keeps the own stand from turning
        // up twice in the ring.
        if (record && !IsOwn(record)) {
            m_NeighborList.push_back(record);
        }
    }
    m_IsNeighborMarketDataLoaded = true;
    m_CurrentNeigborIndex = 0;
    // The list holds at least the entry pushed above, so front() is valid even without neighbours.
    m_CurrentNeigborData = m_NeighborList.front();
}

void MarketStandLeftUIBehaviour::OnShowPaging() {
    // A stand asked for before the window closed shows nothing now.
    ++m_LoadNumber;
    if (QuestsManager::canVisitVirtualNeighbor) {
        RebuildNeighborList();
        ShowPaging(true);
    } else {
        // Cleared before ShowPaging: with no entries both targets are null, which makes
        // SetPagingTarget release the records the buttons showed before.
        m_NeighborList.clear();
        m_CurrentNeigborIndex = 0;
        m_CurrentNeigborData = nullptr;
        m_IsNeighborMarketDataLoaded = true;
        ShowPaging(false);
    }
}
