/*
 * Holds the player's neighbours, mail and community lists in one static state and keeps the window
 * and the HUD in step with them. LoadSocialData starts the flow by reading the community uids,
 * restoring the saved community list and requesting mail. The answer handlers store the parsed
 * records, take out players who are already neighbours and refresh whatever is on screen. Much of
 * this is static and looks the window up through Current, so data can arrive while there is no
 * window. The community list is also kept in stored settings with its load time, and
 * CheckCommunityList decides whether to reuse that copy or ask the server again.
 */
#include "src/features/social/SocialUIBehaviour.h"

#include <algorithm>
#include <memory_resource>
#include <string_view>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/PlayerUIBehaviour.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

SocialUIBehaviour::State SocialUIBehaviour::state;

namespace {

// The getters return references, so they need an object that outlives the call when a list has not
// arrived. A reference taken at that time stays on this empty list and does not follow the later
// load.
const SocialUIBehaviour::Records kNone;

bool IsVirtualRecord(const MainManager::UserData::Ptr& record) {
    return record && record->uid() == WWWManager::VIRTUAL_NEIGHBOR_UID;
}

}  // namespace

// Looked up afresh on each call and null when the UI manager, the window or its component is
// absent, so callers must test the result.
SocialUIBehaviour* SocialUIBehaviour::Current() {
    const UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->socialUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<SocialUIBehaviour>() : nullptr;
}

void SocialUIBehaviour::SetMaxWaitNeighborsListDataInterval(float seconds) {
    state.maxWaitNeighborsListDataInterval = seconds;
}

// Puts back every default, including the wait interval, so SetMaxWaitNeighborsListDataInterval has
// to be called after a reset to take effect.
void SocialUIBehaviour::ResetStaticParams() { state = State{}; }

// Tests whether the lists have been set, not whether they hold anybody. A player with no invites
// has an empty mail list, which still counts as loaded.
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
            // Only uids with a positive value are kept: {"17": 1, "18": 0} yields just "17".
            if (value.AsInt() > 0) {
                state.communityUIDs.push_back(uid);
            }
        }
    }
    LoadCommunityListFromPrefs();
    WWWManager::Singleton().LoadMail([](const engine::JSONNode& answer) { LoadMailHandler(answer); });
    CheckFBInit();
}

// Also drops null records, but only when there are neighbours to compare with, because an empty
// neighbour list returns early. With neighbours A and B, a list of B and C is left with C.
void SocialUIBehaviour::RemoveNeighborsFromList(Records& list) {
    const Records& neighbours = m_NeighboursUserDatas();
    if (neighbours.empty()) {
        return;
    }
    // A set of the uids, so a long list against many neighbours stays linear;
    // the views point into records the neighbour list keeps alive. Its nodes
    // come from one block, freed at once, not one heap block a neighbour.
    std::pmr::monotonic_buffer_resource nodes(neighbours.size() * 64);
    // Declared after the memory resource so that it is destroyed first, while its nodes are still
    // valid. For 100 neighbours the first block is 6400 bytes, and the resource fetches another
    // block if that runs out.
    std::pmr::unordered_set<std::string_view> uids(&nodes);
    // The buckets are sized once, because a monotonic resource would not reuse the arrays that
    // rehashing leaves behind.
    uids.reserve(neighbours.size());
    for (const auto& neighbour : neighbours) {
        if (neighbour) {
            uids.insert(neighbour->uid());
        }
    }
    std::erase_if(list,
                  [&](const MainManager::UserData::Ptr& record) { return !record || uids.contains(record->uid()); });
}

void SocialUIBehaviour::LoadNeighborsHandler(const engine::JSONNode& answer) {
    // The virtual neighbour's record opens the list, and a missing answer still sets
    // state.neighbours, so IsDataInited is not held up by it. The level filter below runs over
    // this record too.
    Records neighbours{std::make_shared<MainManager::UserData>(std::string(WWWManager::VIRTUAL_NEIGHBOR_UID))};
    if (answer.Exists() && answer["TopGamers"].Exists()) {
        for (auto& record : MainManager::UserData::ParserArray(answer["TopGamers"])) {
            neighbours.push_back(std::move(record));
        }
    }
    // Players who have barely started are not shown as neighbours.
    std::erase_if(neighbours, [](const MainManager::UserData::Ptr& record) { return !record || record->lvl() <= 1; });
    // Must be stored before the removals below, since RemoveNeighborsFromList reads the static
    // list. The answers can arrive in either order, so the mail handler and the community check do
    // the same removal on their side.
    state.neighbours = std::move(neighbours);
    if (state.community && !state.community->empty()) {
        RemoveNeighborsFromList(*state.community);
    }
    if (state.mail && !state.mail->empty()) {
        RemoveNeighborsFromList(*state.mail);
        UpdateSocialIndicator();
    }
    if (SocialUIBehaviour* window = Current()) {
        // The count comes first because it sets isFBFriend, which the neighbour rows read for
        // their icon when they are bound.
        window->CheckCommunityFriendsCount();
        window->UpdateNeighborsScrollRect();
        window->UpdateNeedHelpNeighbors();
    }
}

void SocialUIBehaviour::LoadMailHandler(const engine::JSONNode& answer) {
    if (!answer.Exists() || answer.IsNull()) {
        // A missing answer is stored as an empty list, so IsDataInited does not keep waiting for
        // mail.
        state.mail = Records{};
        return;
    }
    state.mail = MainManager::UserData::ParserArray(answer["invites"]);
    // Taken out before the indicator is updated, so that invites from existing neighbours are not
    // counted.
    RemoveNeighborsFromList(*state.mail);
    UpdateSocialIndicator();
}

void SocialUIBehaviour::UpdateSocialIndicator() {
    if (!MainManager::IsOnMainScene()) {
        return;
    }
    const std::size_t count = m_MailUserDatas().size();
    const std::string shown = std::to_string(count);
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        if (engine::Text* text = hud->socialIndicatorText.Get()) {
            BuiltInLook::SetText(text, shown);
            // The badge is the text's parent object, so hiding it at a count of 0 hides the number
            // with it.
            if (engine::GameObject* badge = text->gameObject().parent()) {
                badge->SetActive(count > 0);
            }
        }
    }
    // The window's own mail tab says it too.
    if (SocialUIBehaviour* window = Current()) {
        BuiltInLook::SetShown(window->mailCountText.Get(), count > 0);
        BuiltInLook::SetText(window->mailCountText.Get(), shown);
    }
}

// Empty when nobody is being visited, so a row with a uid is not mistaken for the current farm.
std::string SocialUIBehaviour::VisitedUid() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visitingSomebody() ? main->visiting_uid : std::string();
}

void SocialUIBehaviour::InitByStaticParams() {
    CheckCommunityList();
    if (SocialUIBehaviour* window = Current()) {
        window->CheckCommunityFriendsCount();
    }
    UpdateSocialIndicator();
}

const SocialUIBehaviour::Records& SocialUIBehaviour::m_CommunityUserDatas() {
    return state.community ? *state.community : kNone;
}

namespace {

// In seconds, as it is added to a load time. A missing setting, zero or a negative value gives
// 1200, which is 20 minutes, so the result is always positive.
int ReloadInterval() {
    const int interval = MainManager::settings ? MainManager::settings->communityReloadInterval : 0;
    return interval > 0 ? interval : 1200;
}

}  // namespace

void SocialUIBehaviour::LoadCommunityListFromPrefs() {
    if (engine::StoredSettings::HasKey(KEY_LIST)) {
        const engine::JSONNode stored = engine::JSONNode::Parse(engine::StoredSettings::GetString(KEY_LIST));
        Records records = MainManager::UserData::ParserArray(stored);
        // The stored time is taken only together with records. An empty or unreadable copy thus
        // cannot pass as a fresh one.
        if (!records.empty()) {
            state.communitySaved = std::move(records);
            state.communityLoadTime = engine::StoredSettings::GetInt(KEY_TIME);
        }
    }
    CheckCommunityList();
}

int SocialUIBehaviour::CommunityListLeftSeconds() {
    if (state.communityLoadTime <= 0) {
        return 0;
    }
    // Whole seconds on both sides: a Unix time rounded to a 32-bit float is
    // off by minutes, which would keep a stale copy or drop a fresh one.
    const long long now = static_cast<long long>(TimeManager::time());
    // Loaded at 10000 with an interval of 1200, the copy has 300 seconds left at 10900 and none
    // from 11200 on. The sum is done in 64 bits, so a late load time cannot overflow an int.
    const long long left = static_cast<long long>(state.communityLoadTime) + ReloadInterval() - now;
    return left > 0 ? static_cast<int>(left) : 0;
}

void SocialUIBehaviour::CheckCommunityList() {
    SocialUIBehaviour* window = Current();
    if (CommunityListLeftSeconds() <= 0) {
        if (window != nullptr) {
            window->LoadCommunityList();
        } else {
            WWWManager::Singleton().LoadCommunity([](const engine::JSONNode& answer) {
                // A window may have appeared since the request was sent, so it is looked up again
                // and gets the answer if it exists. Otherwise the answer is stored here, and a
                // missing one leaves the current list alone.
                if (SocialUIBehaviour* w = Current()) {
                    w->LoadCommunityHandler(answer);
                    return;
                }
                if (answer.Exists() && !answer.IsNull()) {
                    state.community = MainManager::UserData::ParserArray(answer["list"]);
                    SaveCommunityListToPrefs(answer["list"]);
                }
            });
        }
        return;
    }
    // A copy is made so that the removal below leaves communitySaved whole. A player who stops
    // being a neighbour can then show up again at a later check without a new request.
    state.community = state.communitySaved ? *state.communitySaved : Records{};
    RemoveNeighborsFromList(*state.community);
    if (window == nullptr) {
        return;
    }
    if (window->m_SelectedTab != SelectedTab::Community) {
        window->m_IsCommunityListLoading = false;
        return;
    }
    const double now = TimeManager::time();
    const bool showing = window->baseUI && window->baseUI->gameObject().activeInHierarchy();
    if (showing && now - window->lastSendRequestCommunitylist < 1.0) {
        // The waiting picture stays a moment, so a quick answer does not flicker.
        const engine::Ref<SocialUIBehaviour> self(window);
        // Waits for the rest of one second since the request: sent at 50.0 and answered at 50.3,
        // the list appears 0.7 seconds later. The loading flag stays set until then.
        window->StartRoutine(MainManager::DelayedInvoke(
            [self] {
                if (SocialUIBehaviour* w = self.Get()) {
                    w->ShowUpdatedCommunityList();
                }
            },
            static_cast<float>(window->lastSendRequestCommunitylist + 1.0 - now)));
        return;
    }
    window->m_IsCommunityListLoading = false;
    window->UpdateCommunityScrollRect();
}

// Expects state.community to have just been parsed from this same list and not yet stripped of
// neighbours, because both the memory copy and the stored one are meant to be complete.
void SocialUIBehaviour::SaveCommunityListToPrefs(const engine::JSONNode& list) {
    state.communityLoadTime = static_cast<int>(TimeManager::time());
    state.communitySaved = state.community ? *state.community : Records{};
    engine::StoredSettings::SetString(KEY_LIST, list.ToString());
    engine::StoredSettings::SetInt(KEY_TIME, state.communityLoadTime);
    engine::StoredSettings::Save();
    // The load time was just set to now and the interval is positive, so this check takes the
    // reuse branch and does not send another request, even when CheckCommunityList itself led
    // here.
    CheckCommunityList();
}

void SocialUIBehaviour::LoadCommunityList() {
    lastSendRequestCommunitylist = TimeManager::time();
    isWaitCommunitylist = true;
    m_IsCommunityListLoading = true;
    // Emptied before the redraw, so old entries are not shown while the request is under way.
    state.community = Records{};
    if (m_SelectedTab == SelectedTab::Community) {
        UpdateCommunityScrollRect();
    }
    const engine::Ref<SocialUIBehaviour> self(this);
    WWWManager::Singleton().LoadCommunity([self](const engine::JSONNode& answer) {
        if (SocialUIBehaviour* w = self.Get()) {
            w->LoadCommunityHandler(answer);
        }
    });
}

void SocialUIBehaviour::LoadCommunityHandler(const engine::JSONNode& answer) {
    isWaitCommunitylist = false;
    if (!answer.Exists() || answer.IsNull()) {
        // Nothing is saved here, so the load time stays as it was and an expired copy is still
        // expired at the next check.
        state.community = Records{};
        return;
    }
    state.community = MainManager::UserData::ParserArray(answer["list"]);
    // The fresh copy shows through the check that follows the save, which
    // also takes the neighbours out.
    SaveCommunityListToPrefs(answer["list"]);
}

// Unlike CheckCommunityList, this leaves the shown list untouched while the copy is fresh.
void SocialUIBehaviour::CheckLoadCommunityList() {
    if (CommunityListLeftSeconds() > 0) {
        return;
    }
    LoadCommunityList();
}

void SocialUIBehaviour::ShowUpdatedCommunityList() {
    m_IsCommunityListLoading = false;
    UpdateCommunityScrollRect();
}

void SocialUIBehaviour::UpdateMark() {
    const MainManager* main = MainManager::Singleton();
    if (main == nullptr || !main->visitingSomebody()) {
        return;
    }
    // The record is shared with the neighbour rows, so they pick up the new mark when next bound.
    // A stranger's farm has no record here, yet the player panel is still updated.
    if (const auto record = GetNeighboursUserData(main->visiting_uid)) {
        record->needHelp = MapObjectsManager::hasHelpShields();
    }
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (PlayerUIBehaviour* panel =
            hud != nullptr && hud->playerUI ? hud->playerUI->GetComponent<PlayerUIBehaviour>() : nullptr) {
        panel->UpdateMark();
    }
}

void SocialUIBehaviour::CheckCommunityFriendsCount() {
    communityFriendCount = 0;
    const Records& neighbours = m_NeighboursUserDatas();
    // Reads the record without a null test, so callers check it first. A record with an empty
    // FBuid is not a match.
    const auto isFriend = [](const MainManager::UserData::Ptr& record) {
        return !record->FBuid.empty() &&
               std::find(state.fbUIDs.begin(), state.fbUIDs.end(), record->FBuid) != state.fbUIDs.end();
    };
    for (const auto& record : neighbours) {
        if (record && isFriend(record)) {
            record->isFBFriend = true;
        }
    }
    // Relies on the marks set by the loop above. With the virtual neighbour, two marked friends
    // and three others, the count is 3, while the text below shows the full list size of 6.
    // Without community uids the count stays 0.
    if (!state.communityUIDs.empty()) {
        for (const auto& record : neighbours) {
            if (record && !IsVirtualRecord(record) && !record->isFBFriend) {
                ++communityFriendCount;
            }
        }
    }
    BuiltInLook::SetText(friendCountText.Get(),
                         LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_FRIENDS_COUNT_TEXT",
                                                      std::to_string(neighbours.size())));
    // Past the limit there is nobody left to invite: the note takes the list's place.
    const bool room = communityFriendCount < communityFriendCountMax;
    if (ScrollRectUIBehaviour* list = communityScrollRect.Get()) {
        list->gameObject().SetActive(room);
    }
    BuiltInLook::SetShown(communityUpdateTimeText.Get(), room);
    BuiltInLook::SetShown(communityFriendLimitReachedText.Get(), !room);
}

