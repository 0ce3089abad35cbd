#include "src/coop/team/CoopHouseBehaviour.h"

#include <utility>

#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/api/WWWManager.h"

#include "src/core/NotInClient.h"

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

// --- command lines -------------------------------------------------------------------

void CoopHouseBehaviour::CoopData::OnGetChatMessage(const engine::JSONNode& json) {
    const auto coop = data->CurrentCoop();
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
