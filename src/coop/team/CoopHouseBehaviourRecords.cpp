/*
 * Caches one record per co-op id, loads it from the server and merges each answer into it. A load
 * check either serves its callback at once from the cached record or queues it, and SendLoad
 * starts a request when none is in flight. OnLoadData then applies the answer through UpdateParams
 * and runs the queued callbacks. Member, join and invite lists hold the shared User objects, so
 * adding or removing a member also changes that user's own co-op id and role. Donation counts
 * belong to a single day and start from zero when the day key changes.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/net/api/WWWManager.h"

CoopHouseBehaviour::CoopData::State CoopHouseBehaviour::CoopData::state;

namespace {

using CoopData = CoopHouseBehaviour::CoopData;
using UserPtr = CoopHouseBehaviour::UserPtr;

constexpr double kDay = 86400.0;

// Matches by uid and passes over null entries, so it is usable on a list before its users are
// checked.
bool Lists(const std::vector<UserPtr>& list, std::string_view uid) {
    return std::any_of(list.begin(), list.end(), [uid](const UserPtr& user) { return user && user->uid == uid; });
}

// Compares pointers, not uids. That is enough to keep out duplicates because User::GetUser hands
// out one object per uid; a User made in another way would slip through.
void AppendAbsent(std::vector<UserPtr>& list, const UserPtr& user) {
    if (user && std::find(list.begin(), list.end(), user) == list.end()) {
        list.push_back(user);
    }
}

// The device's UTC date as the donation day key ("2026-03-05").
std::string UtcDayKey() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{today};
    char key[16];
    std::snprintf(key, sizeof key, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return key;
}

// Takes the callbacks by value, and OnLoadData empties the member queue before calling. A callback
// that starts another load can therefore add to the queue without disturbing this loop.
void RunAll(std::vector<CoopData::Callback> callbacks) {
    for (const auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

}  // namespace

CoopHouseBehaviour::CoopData::CoopData(int id) : coopId(id) {}

// --- the cache ------------------------------------------------------------------

CoopHouseBehaviour::CoopDataPtr CoopHouseBehaviour::CoopData::GetCoopData(int id, const engine::JSONNode& record) {
    // An id below 1 means no co-op and gives null. For any other id the result is never null, and
    // callers that have checked the id use it without a test.
    if (id < 1) {
        return nullptr;
    }
    CoopDataPtr coop;
    if (const auto found = coopDictionary.find(id); found != coopDictionary.end()) {
        coop = found->second;
    } else {
        // An unknown id gets an empty record at once, without a request. Whoever needs its
        // contents has to go through one of the load checks.
        coop = Create(id, false);
    }
    if (record.Exists()) {
        coop->UpdateParams(record);
    }
    return coop;
}

bool CoopHouseBehaviour::CoopData::IsCoopCached(int id) { return coopDictionary.contains(id); }

std::vector<CoopHouseBehaviour::CoopDataPtr> CoopHouseBehaviour::CoopData::GetAllCoopData() {
    std::vector<CoopDataPtr> all;
    all.reserve(coopDictionary.size());
    for (const auto& [id, coop] : coopDictionary) {
        all.push_back(coop);
    }
    return all;
}

// Asks for several co-ops in one request. For ids 7, 7, 0 and 9 with 9 already cached and no
// force, only 7 is sent: the repeat, the invalid id and the cached one are passed over, and an
// empty result sends nothing.
void CoopHouseBehaviour::CoopData::PrepareCoopData(const std::vector<int>& ids, bool force) {
    std::vector<std::string> missing;
    for (const int id : ids) {
        if (id < 1 || std::find(missing.begin(), missing.end(), std::to_string(id)) != missing.end()) {
            continue;
        }
        if (IsCoopCached(id) && !force) {
            continue;
        }
        // The empty record is in the cache before the answer arrives, so lookups in between find
        // it. For a forced id this puts a new object in the dictionary, while pointers taken
        // earlier go on naming the old one.
        Create(id, false);
        missing.push_back(std::to_string(id));
    }
    if (!missing.empty()) {
        WWWManager::Singleton().Coop_GetSelectedIDs(missing, &UpdateLoadListHandler, false);
    }
}

void CoopHouseBehaviour::CoopData::PrepareCoopData(int id, bool force) { PrepareCoopData(std::vector<int>{id}, force); }

void CoopHouseBehaviour::CoopData::UpdateLoadListHandler(const engine::JSONNode& answer) { ParserArray(answer["list"]); }

// The result has one entry per list element in the same order, so an element with an id below 1
// leaves a null in its slot.
std::vector<CoopHouseBehaviour::CoopDataPtr> CoopHouseBehaviour::CoopData::ParserArray(const engine::JSONNode& list) {
    std::vector<CoopDataPtr> records;
    for (const auto& [key, element] : list.Children()) {
        records.push_back(GetCoopData(element["id"].AsInt(), element));
    }
    return records;
}

CoopHouseBehaviour::CoopDataPtr CoopHouseBehaviour::CoopData::Create(int id, bool needLoadData) {
    auto coop = std::make_shared<CoopData>(id);
    // Assignment replaces a record already cached under this id. GetCoopData therefore calls
    // Create only after its lookup has failed.
    coopDictionary[id] = coop;
    if (needLoadData) {
        coop->CheckToLoadDataAndCallback(nullptr, false, false);
    }
    return coop;
}

CoopHouseBehaviour::CoopDataPtr CoopHouseBehaviour::CoopData::Create(const engine::JSONNode& record) {
    auto coop = Create(record["id"].AsInt(), false);
    coop->UpdateParams(record);
    return coop;
}

// Drops the cache's references only; a record that someone else still holds lives on, but lookups
// no longer find it.
void CoopHouseBehaviour::CoopData::ResetStaticParams() { state = State{}; }

// --- loading ----------------------------------------------------------------------

bool CoopHouseBehaviour::CoopData::CheckToLoadDataAndCallback(Callback callback, bool reset, bool ignoreCache) {
    // Returns true when the members were already loaded and the callback has run inside this call,
    // false when it was queued. A reset makes the loaded members count as stale, so the call takes
    // the loading path.
    if (reset) {
        isMembersInited = false;
    } else if (isMembersInited) {
        if (const InfoPtr& current = CoopHouseBehaviour::info()) {
            current->m_CoopDataRecieved = true;
        }
        if (callback) {
            callback();
        }
        return true;
    }
    // Queued before the test for a load in flight, so a caller who comes during a load is served
    // by that load's answer instead of sending a second request.
    if (callback) {
        OnMemberDataReceived.push_back(std::move(callback));
    }
    if (isWaitLoadData || RecentlyRefused()) {
        return false;
    }
    SendLoad(ignoreCache, true);
    return false;
}

// Needs only logo and title, which a summary record can supply without the member list. Its
// callbacks wait in the same queue as those of whole loads, so either kind of answer releases
// both.
bool CoopHouseBehaviour::CoopData::CheckToLoadBaseDataAndCallback(Callback callback) {
    if (isLogoAndTitleInited || isMembersInited) {
        if (callback) {
            callback();
        }
        return true;
    }
    if (callback) {
        OnMemberDataReceived.push_back(std::move(callback));
    }
    if (isWaitLoadData || RecentlyRefused()) {
        return false;
    }
    SendLoad(false, false);
    return false;
}

bool CoopHouseBehaviour::CoopData::RecentlyRefused() const {
    // Holds back new requests for a while after an answer without a co-op record. The time is
    // empty until the first such answer and is emptied again by a good one.
    return loadRefusedTime && TimeManager::currentTime() - *loadRefusedTime < LOAD_RETRY_AFTER_REFUSAL;
}

void CoopHouseBehaviour::CoopData::SendLoad(bool ignoreCache, bool needConfig) {
    // Set before the request goes out, because the answer handler clears it: were the handler to
    // run inside the call, setting it afterwards would block later loads of this co-op.
    isWaitLoadData = true;
    if (ignoreCache) {
        lastUpdateSendTime = TimeManager::currentTime();
    }
    // The reply may come after a cold start replaced this record: it then
    // serves nobody.
    const std::weak_ptr<CoopData> weak = weak_from_this();
    WWWManager::Singleton().Coop_GetData(
        std::to_string(coopId),
        [weak, needConfig](const engine::JSONNode& answer) {
            if (const auto self = weak.lock()) {
                self->OnLoadData(answer, needConfig);
            }
        },
        ignoreCache);
}

void CoopHouseBehaviour::CoopData::OnLoadData(const engine::JSONNode& answer, bool needConfig) {
    isWaitLoadData = false;
    // Without an answer, or (for a whole load) before the configuration is
    // known, the waiting callbacks stay for the next load of this co-op. So
    // they do for an answer without a co-op record (a refusal): read as a
    // record it would say the co-op has no members, that is, is gone.
    const bool noRecord = !answer.Exists() || !answer["coop"].IsObject();
    if (noRecord) {
        loadRefusedTime = TimeManager::currentTime();
    }
    // A good record that comes before the configuration is dropped without a refusal time, so the
    // next check can send again at once.
    if (noRecord || (needConfig && !CoopHouseBehaviour::info())) {
        return;
    }
    loadRefusedTime.reset();
    // Applied before isMembersInited is set. On a first load memberCount() therefore still gives
    // the server's figure while UpdateParams decides whether the co-op is gone.
    UpdateParams(answer["coop"]);
    isMembersInited = true;
    if (!onCoopDataRecieved.empty()) {
        if (const InfoPtr& current = CoopHouseBehaviour::info()) {
            current->m_CoopDataRecieved = true;
        }
        // The queue is emptied before its callbacks run, so one that queues itself again waits for
        // the next load.
        RunAll(std::exchange(onCoopDataRecieved, {}));
    }
    RunAll(std::exchange(OnMemberDataReceived, {}));
    memberDataReceivedTime = answer["current_ts"].AsInt();
}

// --- applying a record --------------------------------------------------------------

void CoopHouseBehaviour::CoopData::UpdateParams(const engine::JSONNode& record) {
    const InfoPtr& config = CoopHouseBehaviour::info();
    // Name, type, language and minimum level are read from every record. The optional fields are
    // guarded by HasKey, so a summary that lacks them leaves the earlier values standing.
    title = record["name"].Value();
    if (record.HasKey("description")) {
        description = record["description"].Value();
    }
    inviteType = InviteType::GetBySname(record["type"].Value());
    language = Language::GetBySname(record["lang"].Value());
    if (record.HasKey("logo_id")) {
        logo = CoopIcon::GetByLocalTitle(record["logo_id"].Value());
    }
    minLevel = record["level"].AsInt();
    // The configured level is a floor: with a configured 10, a record asking for 5 gives 10. This
    // has to come before the wait list, which is filtered by the result.
    if (config && minLevel < config->lvl) {
        minLevel = config->lvl;
    }
    if (record.HasKey("members_count")) {
        m_MemberCount = record["members_count"].AsInt();
    }
    const engine::JSONNode members = record["members"];
    if (record.HasKey("members")) {
        // An unset list means the members are not known yet, an empty one that there are none. A
        // record with the key replaces the whole list, so members who left drop out.
        memberList.emplace();
        for (const auto& [key, member] : members.Children()) {
            if (!member.HasKey("uid")) {
                continue;
            }
            const UserPtr user = User::GetUser(member["uid"].Value(), member);
            if (!user) {
                continue;
            }
            // The member's record has been applied by now, which matters because SetCoopId looks
            // at the role: for a waiting user the id becomes the requested co-op instead of his
            // own.
            user->SetCoopId(coopId);
            AppendAbsent(*memberList, user);
        }
    }
    if (record.HasKey("wait_list")) {
        joinList.clear();
        for (const auto& [key, element] : record["wait_list"].Children()) {
            // An applicant comes either as an object with uid and level or as a bare uid. The bare
            // form carries no level, so it is listed without the level test.
            if (element.IsObject()) {
                if (!element.HasKey("uid")) {
                    continue;
                }
                const std::string uid = element["uid"].Value();
                const int level = element["level"].AsInt();
                if (level >= minLevel) {
                    AppendAbsent(joinList, User::GetUser(uid));
                }
                // The level is stored even for an applicant too low to be listed: with a minimum
                // of 10, one at level 8 stays out of joinList but his user record still learns the
                // 8.
                if (const auto user = MainManager::UserData::GetUserData(uid)) {
                    user->SetLevel(level);
                }
            } else if (element.IsString() || element.IsNumber()) {
                AppendAbsent(joinList, User::GetUser(element.Value()));
            }
        }
    }
    if (record.HasKey("invites")) {
        invitedList.clear();
        for (const auto& [key, element] : record["invites"].Children()) {
            AppendAbsent(invitedList, User::GetUser(element.Value()));
        }
    }
    // Both signs are needed: no known member count and no members in this record. A summary
    // without members but with a positive count leaves the co-op alive.
    if (memberCount() <= 0 && members.Count() == 0) {
        isRemoved = true;
    } else {
        const engine::JSONNode requests = record["requests"];
        if (memberList) {
            for (const UserPtr& member : *memberList) {
                // Members come from AppendAbsent, which rejects null, so GetRequest always returns
                // an object here.
                const auto request = GetRequest(member);
                if (requests.HasKey(member->uid)) {
                    request->UpdateParams(requests[member->uid]);
                } else {
                    request->ResetParams();
                }
            }
            // Covers requests by users who are not in the member list. For members it applies the
            // same entry a second time, which changes nothing.
            for (const auto& [uid, entry] : requests.Children()) {
                if (const UserPtr user = User::GetUser(uid)) {
                    GetRequest(user)->UpdateParams(entry);
                }
            }
        }
        // Leaves the entries of former members as they are; readers ask HasMember first, so those
        // are not shown.
        const auto zeroMembers = [this] {
            if (memberList) {
                for (const UserPtr& member : *memberList) {
                    donatedDictionary[member->uid] = 0;
                }
            }
        };
        // Comes before the history is read, so counts from an earlier day are gone when today's
        // are filled in.
        if (const std::string today = currentDonateHistoryDay(); today != donateHistoryDay) {
            zeroMembers();
            donateHistoryDay = today;
        }
        if (record.HasKey("donation_history")) {
            const engine::JSONNode history = record["donation_history"];
            const std::string date = history["date"].Value();
            // The day keys are compared as text, which works because year, month and day stand in
            // that order with leading zeros. A history later than the stored day moves the day on
            // and clears the counts; an older one fails the next test and is ignored.
            if (donateHistoryDay.empty() || donateHistoryDay < date) {
                donateHistoryDay = date;
                zeroMembers();
            }
            if (donateHistoryDay == date && memberList) {
                for (const auto& [uid, count] : history["members"].Children()) {
                    if (Lists(*memberList, uid)) {
                        donatedDictionary[uid] = count.IsNumber() || count.IsString() ? count.AsInt() : 0;
                    }
                }
            }
        }
        const int leagueBefore = league ? league->index : -1;
        bool leagueChanged = false;
        // An index that is not among the configured leagues is treated like a record without a
        // league.
        if (const auto named = record.HasKey("league") ? CoopLeague::GetByIndex(record["league"].AsInt()) : nullptr) {
            // Judged against what the server named before, not the event's
            // guess now shown, so the reloads after a race go on until the
            // server has really moved the co-op.
            leagueChanged = named->index != serverLeagueIndex.value_or(leagueBefore);
            // Suppose the server named 4 earlier and the event's guess shows 3. A record with 4
            // brings 4 back into view and is no change, while a record with 3 is one and sets
            // lastLeagueChanged.
            serverLeagueIndex = named->index;
            league = named;
        } else {
            if (!league && !CoopLeague::leagueList.empty()) {
                // Without a league from the server the co-op starts in the last one of the list. A
                // league already set is kept.
                league = CoopLeague::leagueList.back();
            }
            leagueChanged = (league ? league->index : -1) != leagueBefore;
        }
        if (leagueChanged) {
            lastLeagueChanged = TimeManager::currentTime();
        }
        // Taken before the update, which works in place; read afterwards, the old and new sums
        // would be the same.
        const int trophiesBefore = trophies ? trophies->GetTrophiesCount() : 0;
        if (record.HasKey("trophies")) {
            // A table built while no leagues were configured has no rows to update, so it is built
            // anew. Otherwise the object is kept, and with it the counts of leagues the record
            // leaves out.
            if (trophies && !trophies->itemByLeagueList.empty()) {
                trophies->UpdateParams(record["trophies"]);
            } else {
                trophies = std::make_shared<CoopTrophy>(record["trophies"]);
            }
        }
        if ((trophies ? trophies->GetTrophiesCount() : 0) != trophiesBefore) {
            lastLeagueChanged = TimeManager::currentTime();
        }
    }
    // The whole load in flight clears its own mark when it answers: a summary
    // read meanwhile must not let a second load of this co-op start.
    if (!title.empty() && !logo.localeTitle.empty()) {
        isLogoAndTitleInited = true;
    }
}

// --- members and donations --------------------------------------------------------------

int CoopHouseBehaviour::CoopData::memberCount() const {
    // The list is trusted only after a whole load; until then the count sent by the server stands.
    return isMembersInited && memberList ? static_cast<int>(memberList->size()) : m_MemberCount;
}

bool CoopHouseBehaviour::CoopData::HasMember(std::string_view uid) const {
    return memberList && Lists(*memberList, uid);
}

std::vector<CoopHouseBehaviour::UserPtr> CoopHouseBehaviour::CoopData::SortedMembers() {
    if (!memberList) {
        return {};
    }
    // Sorts the stored list itself and returns a copy, so the caller can walk the result while
    // members join or leave.
    std::stable_sort(memberList->begin(), memberList->end(),
                     [](const UserPtr& a, const UserPtr& b) { return CompareMembers(a, b) < 0; });
    return *memberList;
}

std::shared_ptr<CoopHouseBehaviour::Request> CoopHouseBehaviour::CoopData::GetRequest(const UserPtr& user) {
    if (!user) {
        return nullptr;
    }
    // A new uid gets a null entry that is filled right below. After that the same Request is
    // reused, so a screen holding it sees later updates.
    auto& request = requestDictionary[user->uid];
    if (!request) {
        request = std::make_shared<Request>(user);
    }
    return request;
}

int CoopHouseBehaviour::CoopData::GetUserDonatedCount(const std::string& uid) {
    // Counts stored for another day are answered with 0 but not cleared; clearing happens when a
    // record or a new donation comes in.
    if (!HasMember(uid) || donateHistoryDay != currentDonateHistoryDay()) {
        return 0;
    }
    const auto found = donatedDictionary.find(uid);
    return found == donatedDictionary.end() ? 0 : found->second;
}

void CoopHouseBehaviour::CoopData::UpdateUserDonateCount(const std::string& uid, int count) {
    if (!HasMember(uid)) {
        return;
    }
    // The day has to change before the count is added. A member with 12 from yesterday who gives 3
    // now ends at 3, not 15.
    if (const std::string today = currentDonateHistoryDay(); today != donateHistoryDay) {
        donateHistoryDay = today;
        for (const UserPtr& member : *memberList) {
            donatedDictionary[member->uid] = 0;
        }
    }
    donatedDictionary[uid] += count;
}

void CoopHouseBehaviour::CoopData::AddUserToInvitedList(const std::string& uid) {
    AppendAbsent(invitedList, User::GetUser(uid));
}

void CoopHouseBehaviour::CoopData::RemoveUserFromInvitedList(const std::string& uid) {
    std::erase_if(invitedList, [&uid](const UserPtr& user) { return user && user->uid == uid; });
}

void CoopHouseBehaviour::CoopData::RemoveUserFromJoinList(const std::string& uid) {
    std::erase_if(joinList, [&uid](const UserPtr& user) { return user && user->uid == uid; });
}

void CoopHouseBehaviour::CoopData::RemoveInboxItem(const std::shared_ptr<InboxItem>& item) {
    // Acts only on a join request that is still listed. The same player's invitation is then
    // dropped too, since the one answer settles both.
    if (!item || item->type != InboxType::RequestJoinToCoop || !Lists(joinList, item->requestFromUid)) {
        return;
    }
    RemoveUserFromJoinList(item->requestFromUid);
    RemoveUserFromInvitedList(item->requestFromUid);
}

CoopHouseBehaviour::CoopUserInviteType CoopHouseBehaviour::CoopData::CanInviteUser(const std::string& uid,
                                                                                   const engine::JSONNode& coop) {
    // The virtual neighbour is never invited, and gets no record for it.
    if (uid == WWWManager::VIRTUAL_NEIGHBOR_UID) {
        return CoopUserInviteType::NotReady;
    }
    // The profile goes in first, so the co-op test below sees the player's present membership and
    // not an older cached one.
    User::UpdateFromPlayerProfile(uid, coop);
    const UserPtr user = User::GetUser(uid);
    if (!user) {
        return CoopUserInviteType::NotReady;
    }
    // The first test that applies decides the answer. Any co-op id counts here, that of this co-op
    // included.
    if (user->coopId != 0) {
        return CoopUserInviteType::BelongsToOtherCoop;
    }
    // Stands before the size test, so an invited player still shows as invited when the co-op is
    // full, whereas one who has asked to join shows as not ready.
    if (Lists(invitedList, uid)) {
        return CoopUserInviteType::Invited;
    }
    const InfoPtr& config = CoopHouseBehaviour::info();
    if (memberCount() >= (config ? config->maxMemberCount : Info().maxMemberCount)) {
        return CoopUserInviteType::NotReady;
    }
    if (Lists(joinList, uid)) {
        return CoopUserInviteType::Requested;
    }
    // A player whose record is unknown is not held back by the level.
    if (const auto record = user->userData(); record && record->lvl() < minLevel) {
        return CoopUserInviteType::NotReady;
    }
    return CoopUserInviteType::ReadyToInvite;
}

std::shared_ptr<CoopHouseBehaviour::InboxItem> CoopHouseBehaviour::CoopData::GetInboxItem_RequestToJoin(
    const std::string& /*uid*/) const {
    return nullptr;
}

int CoopHouseBehaviour::CoopData::GetParticipantCount(const std::string& eventId) const {
    if (!memberList) {
        return 0;
    }
    return static_cast<int>(std::count_if(memberList->begin(), memberList->end(), [&eventId](const UserPtr& member) {
        return member->participation && member->participation->eventId == eventId;
    }));
}

// Tells whether the member data predates the event. It does when no other member names this event
// but at least one takes part in another. With no participation known for the others the answer is
// false, so that alone starts no reload.
bool CoopHouseBehaviour::CoopData::CheckToUpdateMembersAfterStartRegatta(const std::string& eventId) const {
    if (!memberList) {
        return false;
    }
    bool anyTakesPart = false;
    for (const UserPtr& member : *memberList) {
        // The player's own record names the event from his profile, not
        // from the co-op's member data: it says nothing about the others.
        if (!member->participation || (!member->uid.empty() && member->uid == WWWRequestManager::myUID)) {
            continue;
        }
        if (member->participation->eventId == eventId) {
            return false;
        }
        anyTakesPart = anyTakesPart || member->participation->isParticipate();
    }
    return anyTakesPart;
}

void CoopHouseBehaviour::CoopData::AddUserToCoop(int coopId, const std::string& uid, UserRoles role) {
    AddUserToCoop(coopId, uid, UserRole::SnameOf(role));
}

void CoopHouseBehaviour::CoopData::AddUserToCoop(int coopId, const std::string& uid, const std::string& role) {
    const auto found = coopDictionary.find(coopId);
    // FindUser creates nothing: a player never seen before, like a co-op that is not cached, makes
    // the call do nothing.
    const UserPtr user = User::FindUser(uid);
    if (found == coopDictionary.end() || !user) {
        return;
    }
    CoopData& coop = *found->second;
    if (!coop.memberList || Lists(*coop.memberList, uid)) {
        return;
    }
    coop.memberList->push_back(user);
    // A user who already carries this co-op id keeps his present role and is only added to the
    // list.
    if (user->coopId == coop.coopId) {
        return;
    }
    // The role goes first because SetCoopId decides by it. With an old waiting role still in
    // place, the id would be stored as a request and coopId would become 0.
    user->roleRaw = role;
    user->SetCoopId(coopId);
    if (uid == WWWRequestManager::myUID) {
        // The player has just become a member, so the next load check fetches the whole record
        // again.
        coop.isMembersInited = false;
        user->joinCoopTime = static_cast<int>(TimeManager::currentTime());
    }
}

void CoopHouseBehaviour::CoopData::RemoveUserFromCoop(int coopId, const std::string& uid) {
    const auto found = coopDictionary.find(coopId);
    const UserPtr user = User::FindUser(uid);
    if (found == coopDictionary.end() || !user) {
        return;
    }
    CoopData& coop = *found->second;
    if (!coop.memberList || !Lists(*coop.memberList, uid)) {
        return;
    }
    std::erase(*coop.memberList, user);
    // A user who has meanwhile joined another co-op keeps that id and role; he only leaves this
    // list.
    if (user->coopId == coop.coopId) {
        user->roleRaw = UserRole::SnameOf(UserRoles::None);
        user->SetCoopId(0);
    }
}

void CoopHouseBehaviour::CoopData::RemoveUsersFromCoop(int coopId) {
    const auto found = coopDictionary.find(coopId);
    if (found == coopDictionary.end()) {
        return;
    }
    CoopData& coop = *found->second;
    // Set even when the members are unknown, because Data::CurrentCoop reads this mark to end the
    // player's own membership.
    coop.isRemoved = true;
    if (!coop.memberList) {
        return;
    }
    for (const UserPtr& member : *coop.memberList) {
        if (member->coopId == coop.coopId) {
            member->roleRaw = UserRole::SnameOf(UserRoles::None);
            member->SetCoopId(0);
        }
        member->coopId = 0;
    }
    coop.memberList->clear();
}

// Returns a stored key that is read from the device's date only when the time mark is first set or
// moves.
std::string CoopHouseBehaviour::CoopData::currentDonateHistoryDay() {
    bool renew = state.currentDonateHistoryDay.empty();
    if (state.currentDonateHistoryDayTime <= 0) {
        state.currentDonateHistoryDayTime = std::floor(
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
        renew = true;
    }
    // The key follows the server clock one day at a time from its first use.
    const double now = TimeManager::currentTime();
    // With both clocks at 1000 the mark goes from 1000 to 87400 and stops. It moves on when the
    // server time passes 1000, and from 173800 when that time passes 87400. After a long pause the
    // loop makes up several days in one call.
    while (state.currentDonateHistoryDayTime < now + kDay) {
        state.currentDonateHistoryDayTime += kDay;
        renew = true;
    }
    if (renew) {
        state.currentDonateHistoryDay = UtcDayKey();
    }
    return state.currentDonateHistoryDay;
}
