#include "src/coop/team/CoopHouseBehaviour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/core/UserData.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/api/WWWManager.h"
#include "src/net/SocketConnectionManager.h"

#include "src/core/NotInClient.h"

CoopHouseBehaviour::State CoopHouseBehaviour::state;

namespace {

// The roles' names as the server writes them, in the order of their values.
constexpr std::array<std::string_view, 8> kRoleNames{"none",   "owner",   "deputy",    "elder",
                                                     "member", "waiting", "undefined", "visitor"};

// The ship help notices. Each one speaks for its sender alone (the record's
// author, whom the server names): a member filled a slot of a ship, which the
// pier takes only as the helper's word about the player's current trip, and
// the help request is then done; or the owner filled the slot himself. A
// notice that names another player as its sender changes nothing.
void ApplyShipNotice(const engine::JSONNode& node) {
    const std::string message = node["message"].Value();
    const std::string separator = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    if (!message.starts_with(separator)) {
        return;
    }
    const std::string author = node["uid"].Value();
    const std::vector<std::string> pieces = CoopHouseBehaviour::SplitMessage(message, separator);
    if (pieces.size() >= 7 && pieces[1] == "friend_help_to_ship" && !pieces[5].empty()) {
        if (author.empty() || pieces[2] != author) {
            return;
        }
        ShipOrdersBehaviour::ApplyFriendHelp(author, pieces[2], pieces[3], pieces[4], pieces[5]);
        CoopChatUIBehaviour::RemoveHelpMessage(pieces[3], pieces[4] + "_" + pieces[5], false);
    } else if (pieces.size() >= 6 && pieces[1] == "own_help_to_ship") {
        if (author.empty() || pieces[2] != author) {
            return;
        }
        CoopChatUIBehaviour::RemoveHelpMessage(pieces[2], pieces[3] + "_" + pieces[4], false);
    }
}

void Collect(const engine::JSONNode& node, CoopHouseBehaviour::CoopData& coop) {
    if (node.IsObject() && node["type"].Value() == "chat" && node.HasKey("message")) {
        coop.receivedCommands.push_back(node.Clone());
        ApplyShipNotice(node);
    }
}

}  // namespace

std::shared_ptr<CoopHouseBehaviour::CoopData> CoopHouseBehaviour::CurrentCoop() {
    if (!data || !data->HasCoop) {
        return nullptr;
    }
    return data->CurrentCoop;
}

void CoopHouseBehaviour::SetCurrentCoop(std::shared_ptr<CoopData> coop) {
    if (!data) {
        data = std::make_shared<Data>();
    }
    data->HasCoop = coop != nullptr;
    data->CurrentCoop = std::move(coop);
    // The chat follows the membership into the co-op's room on the open
    // socket; a socket still to be made enters the room once it opens.
    const auto& socket = SocketConnectionManager::Singleton().currentWS;
    CoopChatUIBehaviour::SetCurrentCoop(data->CurrentCoop ? data->CurrentCoop->coopId() : 0, socket && socket->IsOpen());
}

bool CoopHouseBehaviour::CoopData::HasMember(std::string_view uid) const {
    for (const User& member : memberList) {
        if (member.uid == uid) {
            return true;
        }
    }
    return false;
}

void CoopHouseBehaviour::CoopData::OnGetChatMessage(const engine::JSONNode& json) {
    const auto coop = CurrentCoop();
    if (!coop) {
        return;
    }
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            Collect(json[i], *coop);
        }
    } else {
        Collect(json, *coop);
    }
}

void CoopHouseBehaviour::CoopData::OnGetDeferredSocketMessage(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (text.empty() || (text.front() != '[' && text.front() != '{')) {
            continue;
        }
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (json.IsObject() || json.IsArray()) {
            OnGetChatMessage(json);
        }
    }
}

void CoopHouseBehaviour::CoopData::UpdateParams(const engine::JSONNode& /*coop*/) {
    NotInClient::Reached("CoopHouseBehaviour::CoopData::UpdateParams");
}

std::shared_ptr<QuestEntity> CoopHouseBehaviour::Info::GetQuest() {
    NotInClient::Reached("CoopHouseBehaviour::Info::GetQuest");
    return nullptr;
}

void CoopHouseBehaviour::Info::SetTaskHelpCoopMember(int /*count*/) {
    NotInClient::Reached("CoopHouseBehaviour::Info::SetTaskHelpCoopMember");
}

void CoopHouseBehaviour::Info::SetTaskVisitCoopMember() {
    NotInClient::Reached("CoopHouseBehaviour::Info::SetTaskVisitCoopMember");
}

void CoopHouseBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("CoopHouseBehaviour::UpdateProfileData");
}

bool CoopHouseBehaviour::m_IsUnlocked() {
    NotInClient::Reached("CoopHouseBehaviour::m_IsUnlocked");
    return false;
}

bool CoopHouseBehaviour::isInfoInited() {
    NotInClient::Reached("CoopHouseBehaviour::isInfoInited");
    return true;
}

void CoopHouseBehaviour::OnUpdateInfo() {
    NotInClient::Reached("CoopHouseBehaviour::OnUpdateInfo");
}

std::optional<UnlockUIBehaviour::Info> CoopHouseBehaviour::UnlockRequirement() {
    NotInClient::Reached("CoopHouseBehaviour::UnlockRequirement");
    return std::nullopt;
}

void CoopHouseBehaviour::User::SetUserLevel(const std::string& /*uid*/, int /*level*/) {
    NotInClient::Reached("CoopHouseBehaviour::User::SetUserLevel");
}

CoopHouseBehaviour::UserRoles CoopHouseBehaviour::User::GetRoleType(const std::string& sname) {
    if (sname.size() < 2) {
        return UserRoles::Undefined;
    }
    // The first letter may come capitalised.
    std::string name = sname;
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const auto found = std::find(kRoleNames.begin(), kRoleNames.end(), name);
    return found != kRoleNames.end() ? static_cast<UserRoles>(found - kRoleNames.begin())
                                     : UserRoles::Undefined;
}

bool CoopHouseBehaviour::User::CanInviteUsers() const {
    const UserRoles own = role();
    return own == UserRoles::Owner || own == UserRoles::Deputy || own == UserRoles::Elder;
}

void CoopHouseBehaviour::User::SetCoopId(int id) {
    if (role() == UserRoles::Waiting) {
        requestedCoopId = id;
        coopId = 0;
    } else {
        coopId = id;
        requestedCoopId = 0;
    }
}

void CoopHouseBehaviour::User::UpdateFromFriendProfile(const engine::JSONNode& coop) {
    if (!coop.IsObject()) {
        return;
    }
    if (coop.HasKey("role")) {
        roleRaw = coop["role"].Value();
    }
    if (const int id = coop["id"].AsInt(); coop.HasKey("id") && id > 0) {
        SetCoopId(id);
    }
}

std::shared_ptr<CoopHouseBehaviour::User> CoopHouseBehaviour::User::GetUser(const std::string& uid) {
    if (uid.empty()) {
        return nullptr;
    }
    auto& record = state.users[uid];
    if (!record) {
        record = std::make_shared<User>();
        record->uid = uid;
    }
    return record;
}

void CoopHouseBehaviour::User::UpdateFromPlayerProfile(const std::string& uid, const engine::JSONNode& coop) {
    if (const auto user = GetUser(uid)) {
        user->UpdateFromFriendProfile(coop);
    }
}

int CoopHouseBehaviour::Info::maxMemberCount() { return state.maxMemberCount; }

int CoopHouseBehaviour::CoopData::coopId() const {
    int value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    return error == std::errc() && end == id.data() + id.size() ? value : 0;
}

int CoopHouseBehaviour::CoopData::memberCount() const {
    return std::max(m_MemberCount, static_cast<int>(memberList.size()));
}

CoopHouseBehaviour::CoopUserInviteType CoopHouseBehaviour::CoopData::CanInviteUser(const std::string& uid,
                                                                                   const engine::JSONNode& coop) {
    // The virtual neighbour is never invited, and gets no record for it.
    if (uid == WWWManager::VIRTUAL_NEIGHBOR_UID) {
        return CoopUserInviteType::NotReady;
    }
    User::UpdateFromPlayerProfile(uid, coop);
    const auto lists = [&uid](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), uid) != list.end();
    };
    const auto user = User::GetUser(uid);
    if (user && user->coopId != 0) {
        return CoopUserInviteType::BelongsToOtherCoop;
    }
    if (lists(invitedList)) {
        return CoopUserInviteType::Invited;
    }
    if (memberCount() >= Info::maxMemberCount()) {
        return CoopUserInviteType::NotReady;
    }
    if (lists(joinList)) {
        return CoopUserInviteType::Requested;
    }
    const auto record = MainManager::UserData::GetUserData(uid);
    if (record && record->lvl() < minLevel) {
        return CoopUserInviteType::NotReady;
    }
    return CoopUserInviteType::ReadyToInvite;
}

std::shared_ptr<CoopHouseBehaviour::InboxItem> CoopHouseBehaviour::CoopData::GetInboxItem_RequestToJoin(
    const std::string& /*uid*/) const {
    return nullptr;
}

void CoopHouseBehaviour::CoopData::AddUserToInvitedList(const std::string& uid) {
    if (!uid.empty() && std::find(invitedList.begin(), invitedList.end(), uid) == invitedList.end()) {
        invitedList.push_back(uid);
    }
}

void CoopHouseBehaviour::CoopData::RemoveInboxItem(const std::shared_ptr<InboxItem>& item) {
    if (!item || item->type != InboxType::RequestJoinToCoop ||
        std::find(joinList.begin(), joinList.end(), item->requestFromUid) == joinList.end()) {
        return;
    }
    std::erase(joinList, item->requestFromUid);
    std::erase(invitedList, item->requestFromUid);
}

void CoopHouseBehaviour::CoopData::CheckToLoadDataAndCallback(std::function<void()> callback, bool reset,
                                                               bool ignoreCache) {
    if (!reset) {
        if (callback) {
            callback();
        }
        return;
    }
    if (callback) {
        OnMemberDataReceived.push_back(std::move(callback));
    }
    if (isWaitLoadData) {
        return;
    }
    isWaitLoadData = true;
    const std::weak_ptr<CoopData> weak = weak_from_this();
    WWWManager::Singleton().Coop_GetData(
        id,
        [weak](const engine::JSONNode& answer) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->isWaitLoadData = false;
            if (answer["coop"].IsObject()) {
                self->UpdateParams(answer["coop"]);
            }
            auto callbacks = std::move(self->OnMemberDataReceived);
            self->OnMemberDataReceived.clear();
            for (const auto& call : callbacks) {
                call();
            }
        },
        ignoreCache);
}

void CoopHouseBehaviour::CoopData::AddUserToCoop(int coopId, const std::string& uid, UserRoles role) {
    const auto coop = CurrentCoop();
    const auto user = User::GetUser(uid);
    if (!coop || !user || coop->coopId() != coopId || coopId < 1 || coop->HasMember(uid)) {
        return;
    }
    User member(uid);
    member.coopId = coopId;
    coop->memberList.push_back(std::move(member));
    if (user->coopId == coopId) {
        return;
    }
    user->roleRaw = std::string(kRoleNames[static_cast<std::size_t>(role)]);
    user->SetCoopId(coopId);
}

void CoopHouseBehaviour::isUnlocked(bool /*value*/) { NotInClient::Reached("CoopHouseBehaviour::isUnlocked"); }

void CoopHouseBehaviour::HandleClick() { NotInClient::Reached("CoopHouseBehaviour::HandleClick"); }

std::vector<std::string> CoopHouseBehaviour::SplitMessage(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
}
