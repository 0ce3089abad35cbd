#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/SocketConnectionManager.h"

#include "src/core/NotInClient.h"

CoopHouseBehaviour::State CoopHouseBehaviour::state;

namespace {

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
    if (socket && socket->IsOpen()) {
        CoopChatUIBehaviour::CheckConnection(false);
    }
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
