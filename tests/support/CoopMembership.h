#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/net/WWWRequestManager.h"

// Puts the signed-in player into a co-op the client holds as loaded, the
// way a profile and a "Coop/get_info" answer would leave it, without asking
// the server: for tests of features that only read the membership.
namespace coop_test {

// The roles as the default world configures them, when none are yet.
inline void EnsureRoles() {
    if (!CoopHouseBehaviour::UserRole::roleList.empty()) {
        return;
    }
    CoopHouseBehaviour::UserRole::Initialize(engine::JSONNode::Parse(
        R"([{"sname": "owner"}, {"sname": "deputy"}, {"sname": "elder"}, {"sname": "member"},
            {"sname": "waiting"}])"));
}

// The player (his uid set to `myUid` when none is known yet) as a `role`
// of co-op `coopId`, whose members are `members` (the player among them).
inline CoopHouseBehaviour::CoopDataPtr Join(int coopId, std::vector<std::string> members = {},
                                            const std::string& role = "member",
                                            const std::string& myUid = "100001") {
    EnsureRoles();
    if (WWWRequestManager::myUID.empty()) {
        WWWRequestManager::myUID = myUid;
    }
    const std::string& me = WWWRequestManager::myUID;
    const auto coop = CoopHouseBehaviour::CoopData::GetCoopData(coopId);
    coop->memberList.emplace();
    if (std::find(members.begin(), members.end(), me) == members.end()) {
        members.insert(members.begin(), me);
    }
    for (const std::string& uid : members) {
        const auto user = CoopHouseBehaviour::User::GetUser(uid);
        if (user->roleRaw.empty()) {
            user->roleRaw = uid == me ? role : "member";
        }
        user->coopId = coopId;
        coop->memberList->push_back(user);
    }
    CoopHouseBehaviour::User::GetUser(me)->roleRaw = role;
    coop->isMembersInited = true;
    coop->title = "Coop " + std::to_string(coopId);
    auto& membership = CoopHouseBehaviour::data;
    membership->coopId = coopId;
    membership->roleRaw = role;
    membership->m_CurrentCoop = coop;
    // The chat follows, as it does every membership the record confirms.
    membership->SyncFromCoopUser();
    return coop;
}

// The uids of a list of co-op players, in its order.
inline std::vector<std::string> Uids(const std::vector<CoopHouseBehaviour::UserPtr>& users) {
    std::vector<std::string> uids;
    for (const auto& user : users) {
        uids.push_back(user ? user->uid : std::string());
    }
    return uids;
}

// A command line as clients post it: each field after the separator, and a
// closing separator.
inline std::string Command(const std::vector<std::string>& fields) {
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    std::string text = s;
    for (const std::string& field : fields) {
        text += field + s;
    }
    return text;
}

// The player in no co-op.
inline void Leave() {
    auto& membership = CoopHouseBehaviour::data;
    membership->coopId = 0;
    membership->m_CurrentCoop = nullptr;
    if (const auto me = membership->CurrentCoopUser()) {
        me->coopId = 0;
        me->roleRaw.clear();
    }
    membership->SyncFromCoopUser();
}

}  // namespace coop_test
