/*
 * Keeps the co-op side of each player and mirrors the local player's part of it into the
 * membership data. Server records reach a shared User object by uid, where the role has to be
 * stored before the co-op id because SetCoopId sorts the id by role into a real or a requested
 * co-op. SyncFromCoopUser then copies the result into Data, and CurrentCoop loads the co-op it
 * names. Requests, inbox items and event participation hang on the same uids. The member order and
 * the reset of the class-level state are here too.
 */
#include "src/coop/event/CoopEventBehaviour.h"
#include <algorithm>
#include <string>
#include <utility>

#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfo.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"

CoopHouseBehaviour::User::State CoopHouseBehaviour::User::state;
CoopHouseBehaviour::InboxItem::State CoopHouseBehaviour::InboxItem::state;
CoopHouseBehaviour::Data::State CoopHouseBehaviour::Data::state;

// --- a player's co-op side ---------------------------------------------------------

CoopHouseBehaviour::UserPtr CoopHouseBehaviour::User::GetUser(const std::string& uid, const engine::JSONNode& record) {
    // There is one User per uid for the life of the dictionary, and other code compares these
    // pointers to tell players apart. Only an empty uid gives null.
    if (uid.empty()) {
        return nullptr;
    }
    if (const auto found = userDictionary.find(uid); found != userDictionary.end()) {
        if (record.Exists()) {
            found->second->UpdateParams(record);
        }
        return found->second;
    }
    auto user = std::make_shared<User>(uid);
    // Entered before the record is applied, so a lookup of the same uid during that step finds
    // this object instead of making a second one.
    userDictionary.emplace(uid, user);
    if (record.Exists()) {
        user->UpdateParams(record);
    }
    return user;
}

// Looks up without creating, for callers who should act only on players already known.
CoopHouseBehaviour::UserPtr CoopHouseBehaviour::User::FindUser(const std::string& uid) {
    const auto found = userDictionary.find(uid);
    return found == userDictionary.end() ? nullptr : found->second;
}

void CoopHouseBehaviour::User::UpdateParams(const engine::JSONNode& record) {
    if (record.HasKey("role")) {
        roleRaw = record["role"].Value();
    }
    if (record.HasKey("level")) {
        if (const auto publicRecord = userData()) {
            publicRecord->SetLevel(record["level"].AsInt());
        }
    }
    if (record.HasKey("mailbox")) {
        // The record carries the whole mailbox, so the old list is dropped first. A record without
        // the key leaves it alone.
        inboxList.clear();
        const bool own = uid == WWWRequestManager::myUID;
        for (const auto& [key, entry] : record["mailbox"].Children()) {
            const int id = entry["coop_id"].AsInt();
            if (entry["type"].Value() != "invitation" || id < 1) {
                continue;
            }
            // The id is at least 1 here, so the result is not null. For an unknown co-op it is an
            // empty record.
            const CoopDataPtr coop = CoopData::GetCoopData(id);
            if (std::find(inboxList.begin(), inboxList.end(), coop) == inboxList.end()) {
                inboxList.push_back(coop);
            }
            // Only the local player's invitations are loaded in full; for other players the empty
            // record is enough and no request is sent.
            if (own) {
                coop->CheckToLoadDataAndCallback(nullptr, false, false);
            }
        }
    }
    if (record.HasKey("settings")) {
        MainManager::UserData::AddUserData(record);
    }
    if (!participation) {
        participation = std::make_shared<UserEventParticipation>(uid);
    }
    participation->UpdateParams(record);
}

void CoopHouseBehaviour::User::ParseMailbox(const engine::JSONNode& mailbox) {
    if (!mailbox.Exists()) {
        return;
    }
    inboxList.clear();
    std::vector<int> ids;
    for (const auto& [key, entry] : mailbox.Children()) {
        if (const int id = entry["coop_id"].AsInt(); id >= 1) {
            ids.push_back(id);
        }
    }
    // Has to run before the loop below. GetCoopData puts an empty record in the cache for each new
    // id, and PrepareCoopData without force skips cached ids, so in the other order nothing would
    // be requested.
    CoopData::PrepareCoopData(ids, false);
    for (const auto& [key, entry] : mailbox.Children()) {
        const int id = entry["coop_id"].AsInt();
        if (entry["type"].Value() != "invitation" || id < 1) {
            continue;
        }
        const CoopDataPtr coop = CoopData::GetCoopData(id);
        // Several invitations from one co-op show as one entry. Cached records are shared, so
        // comparing pointers is enough.
        if (std::find(inboxList.begin(), inboxList.end(), coop) == inboxList.end()) {
            inboxList.push_back(coop);
        }
    }
}

void CoopHouseBehaviour::User::UpdateFromFriendProfile(const engine::JSONNode& coop) {
    if (!coop.Exists()) {
        return;
    }
    // Read before the id: SetCoopId below judges by the role, and an old one could file the id
    // under the wrong field.
    if (coop.HasKey("role")) {
        roleRaw = coop["role"].Value();
    }
    if (const int id = coop["id"].AsInt(); coop.HasKey("id") && id > 0) {
        SetCoopId(id);
        // The house on a visited farm shows the neighbour's co-op once known.
        if (CoopData::IsCoopCached(id)) {
            CoopData::GetCoopData(id)->CheckToLoadDataAndCallback(nullptr, false, false);
        }
    }
}

void CoopHouseBehaviour::User::UpdateFromPlayerProfile(const std::string& uid, const engine::JSONNode& coop) {
    if (const UserPtr user = GetUser(uid)) {
        user->UpdateFromFriendProfile(coop);
    }
}

CoopHouseBehaviour::UserRole::Ptr CoopHouseBehaviour::User::role() const {
    return roleRaw.empty() ? nullptr : UserRole::GetBySname(roleRaw);
}

CoopHouseBehaviour::UserRoles CoopHouseBehaviour::User::roleType() const {
    const UserRole::Ptr own = role();
    return own ? own->role : UserRoles::None;
}

std::shared_ptr<MainManager::UserData> CoopHouseBehaviour::User::userData() const {
    return MainManager::UserData::GetUserData(uid);
}

// With coopId 0 this is null; with any valid id it creates an empty cached record if there is
// none.
CoopHouseBehaviour::CoopDataPtr CoopHouseBehaviour::User::coop() const { return CoopData::GetCoopData(coopId); }

void CoopHouseBehaviour::User::requestedCoopId(int value) {
    m_RequetseCoopId = value;
    if (value >= 1) {
        requestedCoopData = CoopData::GetCoopData(value);
        requestedCoopData->CheckToLoadDataAndCallback(nullptr, false, false);
    }
}

void CoopHouseBehaviour::User::SetCoopId(int id) {
    // Relies on roleRaw being up to date. For id 12 a waiting user gets requested id 12 and coopId
    // 0, while any other role gets coopId 12 and requested id 0, so the two are not both set by
    // this call.
    if (roleType() == UserRoles::Waiting) {
        requestedCoopId(id);
        coopId = 0;
    } else {
        coopId = id;
        m_RequetseCoopId = 0;
    }
}

bool CoopHouseBehaviour::User::CanInviteUsers() const {
    const UserRole::Ptr own = role();
    return own && own->canInvite();
}

bool CoopHouseBehaviour::User::CanRemoveTask() const {
    const UserRole::Ptr own = role();
    return own && own->canRemoveTasks();
}

bool CoopHouseBehaviour::User::CanKickMember() const {
    const UserRole::Ptr own = role();
    return own && own->canKickMember();
}

void CoopHouseBehaviour::User::RemoveInboxItem(const std::shared_ptr<InboxItem>& item) {
    if (!item || item->type != InboxType::InviteToCoop) {
        return;
    }
    // An item without a valid co-op id gives null here, and the condition below then removes
    // nothing.
    const CoopDataPtr coop = item->coop();
    if (const auto found = std::find(inboxList.begin(), inboxList.end(), coop); coop && found != inboxList.end()) {
        inboxList.erase(found);
    }
}

bool CoopHouseBehaviour::User::IsParticipateInEventId(const std::string& eventId) const {
    return participation && participation->eventId == eventId;
}

// While the event runs, a member of the player's own co-op takes part as the
// event itself knows it: the player by its own answer, another member by an
// entry of its ranking that came from the event. Otherwise the member's
// participation record names the event.
template <class EventRecord>
bool CoopHouseBehaviour::User::IsParticipateInEvent(const std::shared_ptr<EventRecord>& event) const {
    if (!event) {
        return false;
    }
    const auto& membership = CoopHouseBehaviour::data;
    // The event's own lists are used only while it is active and for the player's co-op. For other
    // co-ops and for past events the id in the participation record decides.
    if (event->state() == CoopEventBehaviour::EventState::Active && membership != nullptr &&
        coopId == membership->coopId) {
        if (uid == WWWRequestManager::myUID) {
            return event->IsParticipate(false);
        }
        return std::any_of(event->userRankingList.begin(), event->userRankingList.end(), [this](const auto& entry) {
            // Entries that did not come from the event are passed over, so a member who is merely
            // listed does not count as taking part.
            return entry && entry->isFromEvent && entry->user && entry->user->uid == uid;
        });
    }
    return !event->id.empty() && IsParticipateInEventId(event->id);
}

// The template's body is in this source file, so other sources can link only against the type
// instantiated here. Another event type needs its own line.
template bool CoopHouseBehaviour::User::IsParticipateInEvent(const std::shared_ptr<CoopEventBehaviour::Data>&) const;

void CoopHouseBehaviour::User::SetUserLevel(const std::string& uid, int level) {
    // A level of 0 or less is taken as unknown and must not overwrite a known one, nor create a
    // User.
    if (level <= 0) {
        return;
    }
    if (const UserPtr user = GetUser(uid)) {
        if (const auto record = user->userData()) {
            record->SetLevel(level);
        }
    }
}

// --- requests, event stance, inbox ------------------------------------------------------

void CoopHouseBehaviour::Request::UpdateParams(const engine::JSONNode& record) {
    sname = record["sname"].Value();
    requestedCount = record["count"].AsInt();
    collectedCount = record["collected"].AsInt();
    donatedCount = record["donated"].AsInt();
    ts = record["ts"].AsInt();
    bonusXP = record["xp"].AsInt();
}

// Leaves ts alone on purpose: the waiting time for the next free request runs on after the request
// itself has ended.
void CoopHouseBehaviour::Request::ResetParams() {
    sname.clear();
    requestedCount = 0;
    collectedCount = 0;
    donatedCount = 0;
    bonusXP = 0;
}

void CoopHouseBehaviour::Request::StartNewRequest(const MainManager::Item& item) {
    sname = item.name_id;
    requestedCount = item.amount();
    collectedCount = 0;
    donatedCount = 0;
    bonusXP = 0;
    // Starts the waiting time that FreeRequestLeft measures.
    ts = static_cast<int>(TimeManager::currentTime());
}

double CoopHouseBehaviour::Request::FreeRequestLeft() const {
    const auto& config = CoopHouseBehaviour::info();
    const double period = config ? config->request_period : 0;
    // In seconds: with ts 1000 and a period of 600, at time 1400 there are 200 left, and from 1600
    // on it stays at 0. A ts of 0 means no request was made, so nothing is left to wait.
    return ts > 0 ? std::max(0.0, ts + period - TimeManager::currentTime()) : 0.0;
}

void CoopHouseBehaviour::UserEventParticipation::UpdateParams(const engine::JSONNode& record) {
    if (!record.Exists()) {
        return;
    }
    // Compared as text, so only an explicit "0" is a refusal; a missing value is not read as one.
    declineByUser = record["regatta"].Value() == "0";
    declineByUserTime = record["regatta_ts"].AsInt();
    declineByCoop = record["regatta_ban"].AsInt() != 0;
    eventId = record["eid"].Value();
}

std::shared_ptr<CoopHouseBehaviour::InboxItem> CoopHouseBehaviour::InboxItem::CreateInboxItem(
    const std::string& fromUid, int fromCoop, InboxType type) {
    // An item with the same sender, co-op and type is handed out again, so repeated messages do
    // not pile up and holders share one object.
    for (const auto& item : allInboxItems) {
        if (item->requestFromUid == fromUid && item->inviteFromCoopId == fromCoop && item->type == type) {
            return item;
        }
    }
    auto item = std::make_shared<InboxItem>(type);
    item->requestFromUid = fromUid;
    item->inviteFromCoopId = fromCoop;
    allInboxItems.push_back(item);
    return item;
}

CoopHouseBehaviour::UserPtr CoopHouseBehaviour::InboxItem::user() const { return User::GetUser(requestFromUid); }

CoopHouseBehaviour::CoopDataPtr CoopHouseBehaviour::InboxItem::coop() const {
    return CoopData::GetCoopData(inviteFromCoopId);
}

// --- the player's membership ----------------------------------------------------------------

CoopHouseBehaviour::UserPtr CoopHouseBehaviour::Data::CurrentCoopUser() const {
    return User::GetUser(WWWRequestManager::myUID);
}

CoopHouseBehaviour::UserRole::Ptr CoopHouseBehaviour::Data::CurrentRole() const {
    const UserPtr user = CurrentCoopUser();
    return user ? user->role() : nullptr;
}

CoopHouseBehaviour::UserRoles CoopHouseBehaviour::Data::CurrentRoleType() const {
    const UserRole::Ptr role = CurrentRole();
    return role ? role->role : UserRoles::None;
}

// The id alone is not enough: the role must be one that counts as a co-op user.
bool CoopHouseBehaviour::Data::HasCoop() const { return coopId >= 1 && UserRole::IsCoopUser(CurrentRoleType()); }

CoopHouseBehaviour::CoopDataPtr CoopHouseBehaviour::Data::CurrentCoop() {
    CoopDataPtr current;
    if (HasCoop()) {
        current = CoopData::GetCoopData(coopId);
        // Compares objects, not ids, so a cache record that was replaced under the same id is
        // fetched again too.
        if (current != m_CurrentCoop) {
            // A co-op that has just become current is reloaded past the cache, even if its members
            // were loaded earlier.
            current->CheckToLoadDataAndCallback(nullptr, true, true);
        } else {
            // For an unchanged co-op this costs nothing once its members are loaded, so the method
            // can be called often.
            current->CheckToLoadDataAndCallback(nullptr, false, false);
        }
        // A removed co-op ends the membership here, which makes HasCoop false from now on.
        if (current->isRemoved) {
            coopId = 0;
            current = nullptr;
        }
    }
    // Stored also when null, so a co-op that becomes current again later counts as new and is
    // fetched afresh.
    m_CurrentCoop = current;
    return current;
}

// The User is the source and this object the copy. After a change of the player's role or co-op it
// has to be called again, or HasCoop keeps answering from the old values.
void CoopHouseBehaviour::Data::SyncFromCoopUser() {
    if (const UserPtr user = CurrentCoopUser()) {
        coopId = user->coopId;
        requestCoopId = user->requestedCoopId();
        roleRaw = user->roleRaw;
        // Runs on every sync without a co-op, not only at the moment of leaving.
        if (coopId < 1) {
            CoopEventBehaviour::OnLeaveCoop();
        }
    }
    // The chat follows the membership into the co-op's room on the open
    // socket; a socket still to be made enters the room once it opens.
    const auto& socket = SocketConnectionManager::Singleton().currentWS;
    CoopChatUIBehaviour::SetCurrentCoop(std::max(coopId, 0), socket && socket->IsOpen());
}

// --- the class-level state -------------------------------------------------------------------

CoopHouseBehaviour::State CoopHouseBehaviour::FreshState() {
    State fresh;
    fresh.data = std::make_shared<Data>();
    return fresh;
}

CoopHouseBehaviour::State CoopHouseBehaviour::state = CoopHouseBehaviour::FreshState();

const CoopHouseBehaviour::InfoPtr& CoopHouseBehaviour::info() { return state.info; }

void CoopHouseBehaviour::info(InfoPtr value) {
    // Null is ignored, so a configuration once set cannot be taken away through this call.
    if (!value) {
        return;
    }
    // An unlock already known is carried over when the new configuration brings none.
    if (state.info && !value->unlock) {
        value->unlock = state.info->unlock;
    }
    state.info = std::move(value);
    LoadStaticData();
}

// Negative puts user1 first. The order is role, then level, then the local player, then join time,
// and each test is reached only when the ones before it are equal.
int CoopHouseBehaviour::CompareMembers(const UserPtr& user1, const UserPtr& user2) {
    const UserRoles role1 = user1 ? user1->roleType() : UserRoles::None;
    const UserRoles role2 = user2 ? user2->roleType() : UserRoles::None;
    // Users without a role, null ones among them, go to the end. Past this block both pointers are
    // valid, since a null user has role None.
    if (role1 == UserRoles::None || role2 == UserRoles::None) {
        return role1 == role2 ? 0 : (role1 == UserRoles::None ? 1 : -1);
    }
    if (role1 != role2) {
        // Roles rank by their enum value, lowest first, so reordering the enum reorders the member
        // list.
        return static_cast<int>(role1) < static_cast<int>(role2) ? -1 : 1;
    }
    const auto data1 = user1->userData();
    const auto data2 = user2->userData();
    const int level1 = data1 ? data1->lvl() : 0;
    const int level2 = data2 ? data2->lvl() : 0;
    if (level1 != level2) {
        return level1 > level2 ? -1 : 1;
    }
    const std::string& me = WWWRequestManager::myUID;
    if ((user1->uid == me) != (user2->uid == me)) {
        return user1->uid == me ? -1 : 1;
    }
    // Join times count only when both are above 1; the longer-standing member then comes first.
    if (user1->joinCoopTime > 1 && user2->joinCoopTime > 1 && user1->joinCoopTime != user2->joinCoopTime) {
        return user1->joinCoopTime < user2->joinCoopTime ? -1 : 1;
    }
    // The uid settles what is left, so 0 comes back only for the same uid.
    return user1->uid.compare(user2->uid) < 0 ? -1 : (user1->uid == user2->uid ? 0 : 1);
}

void CoopHouseBehaviour::ResetStaticParams() {
    Language::ResetStaticParams();
    InviteType::ResetStaticParams();
    UserRole::ResetStaticParams();
    User::ResetStaticParams();
    CoopLeague::ResetStaticParams();
    InboxItem::ResetStaticParams();
    CoopData::ResetStaticParams();
    // The join and leave marks go with the membership they describe.
    Data::ResetStaticParams();
    state = FreshState();
    // FreshState sets no configuration; a default one is added here so that info() is not null
    // after a reset.
    state.info = std::make_shared<Info>();
}
