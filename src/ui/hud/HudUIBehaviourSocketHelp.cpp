// Friends' help that arrives over the web socket: help texts become chop and
// object bubbles, and the co-op commands held while the farm loaded mark a
// chopped tree or a filled ship slot. Only what is meant for this player
// counts: a help text for another uid is dropped, and a co-op command counts
// only when the chat record it came in was written by the helping player, so
// nobody can type another member's help into the chat.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using SocketMessageHelp = HudUIBehaviour::SocketMessageHelp;

// Every piece, empty ones included, as the text's own separators cut it.
std::vector<std::string> SplitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + separator.size();
    }
}

std::vector<std::string> SplitAll(std::string_view text, char separator) {
    return SplitAll(text, std::string_view(&separator, 1));
}

bool IsMe(const std::string& uid) { return !WWWRequestManager::myUID.empty() && uid == WWWRequestManager::myUID; }

bool ForThisPlayer(const SocketMessageHelp& help) { return IsMe(help.uid); }

// The chat records of a held text: its objects, or the one object it is.
std::vector<engine::JSONNode> ChatRecords(const std::string& text) {
    std::vector<engine::JSONNode> records;
    if (text.empty() || (text.front() != '[' && text.front() != '{')) {
        return records;
    }
    const engine::JSONNode json = engine::JSONNode::Parse(text);
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            if (json[i].IsObject()) {
                records.push_back(json[i]);
            }
        }
    } else if (json.IsObject()) {
        records.push_back(json);
    }
    return records;
}

}  // namespace

// --- the help text ------------------------------------------------------------------------

HudUIBehaviour::SocketMessageHelp::SocketMessageHelp(std::string_view socketMessage) {
    // A JSON text is chat, a market text a stand's sale: neither is help.
    if (socketMessage.empty() || socketMessage.front() == '[' ||
        socketMessage.find("type=market") != std::string_view::npos) {
        return;
    }
    for (const std::string& part : SplitAll(socketMessage, PARAMETER_SEPARATOR)) {
        const std::vector<std::string> pair = SplitAll(part, KEY_VALUE_SEPARATOR);
        if (pair.size() < 2) {
            return;
        }
        const std::string& name = pair[0];
        const std::string& value = pair[1];
        if (name == "uid") {
            uid = value;
        } else if (name == "friend_id") {
            friend_uid = value;
        } else if (name == "chop_help") {
            chop_ids = SplitAll(value, LIST_SEPARATOR);
        } else if (name == "object_help") {
            object_ids = SplitAll(value, LIST_SEPARATOR);
        }
    }
    for (const std::string& entry : object_ids) {
        const std::vector<std::string> pieces = SplitAll(entry, OBJECT_HELP_SEPARATOR);
        if (pieces.size() < 2) {
            continue;
        }
        bool replaced = false;
        for (auto& [id, key] : objectIdKeyDict) {
            if (id == pieces[0]) {
                key = pieces[1];
                replaced = true;
            }
        }
        if (!replaced) {
            objectIdKeyDict.emplace_back(pieces[0], pieces[1]);
        }
    }
    isInited = true;
}

std::vector<HudUIBehaviour::SocketMessageHelp> HudUIBehaviour::SocketMessageHelp::ParseArray(
    const engine::JSONNode& node) {
    std::vector<SocketMessageHelp> helps;
    if (!node.IsArray()) {
        return helps;
    }
    for (std::size_t i = 0; i < node.Count(); ++i) {
        helps.emplace_back(node[i].Value());
    }
    return helps;
}

HelpUIBehaviour::Data HudUIBehaviour::SocketMessageHelp::ChopRecord(const std::string& chopId) const {
    engine::JSONNode record = engine::JSONNode::Object();
    record["id"] = engine::JSONNode(chopId);
    record["help"] = engine::JSONNode(friend_uid);
    return HelpUIBehaviour::Data(record, true);
}

HelpUIBehaviour::Data HudUIBehaviour::SocketMessageHelp::ObjectRecord(const std::string& objectId,
                                                                      const std::string& key) const {
    engine::JSONNode record = engine::JSONNode::Object();
    record["object_id"] = engine::JSONNode(objectId);
    record["uid"] = engine::JSONNode(friend_uid);
    record["key"] = engine::JSONNode(key);
    return HelpUIBehaviour::Data(record, false);
}

// --- live and held texts ----------------------------------------------------------------

void HudUIBehaviour::OnGetSocketStringMessages(const std::string& message) {
    const SocketMessageHelp help(message);
    if (!help.isInited || !ForThisPlayer(help)) {
        return;
    }
    socketHelps.push_back(help);
    for (const std::string& chopId : help.chop_ids) {
        if (!chopId.empty()) {
            AddNewHelpToTree(help.ChopRecord(chopId));
        }
    }
    for (const auto& [objectId, key] : help.objectIdKeyDict) {
        if (!objectId.empty()) {
            AddNewHelpToMapObject(help.ObjectRecord(objectId, key));
        }
    }
}

void HudUIBehaviour::AddNewHelpFromSockets(const std::vector<std::string>& messageList) {
    const std::string separator = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    int handled = 0;
    for (const std::string& text : messageList) {
        const SocketMessageHelp help(text);
        if (help.isInited) {
            // Held help is checked like live help: another player's is not ours.
            if (!ForThisPlayer(help)) {
                continue;
            }
            socketHelps.push_back(help);
            for (const std::string& chopId : help.chop_ids) {
                AddNewHelpToTree(help.ChopRecord(chopId));
                ++handled;
            }
            for (const auto& [objectId, key] : help.objectIdKeyDict) {
                AddNewHelpToMapObject(help.ObjectRecord(objectId, key));
                ++handled;
            }
            continue;
        }
        for (const engine::JSONNode& record : ChatRecords(text)) {
            const std::string message = record["message"].Value();
            // A command is the whole message, opened by the separator.
            if (!message.starts_with(separator)) {
                continue;
            }
            const std::vector<std::string> pieces = SplitAll(message, separator);
            if (pieces.size() < 2) {
                continue;
            }
            const std::string& command = pieces[1];
            const std::string author = record["uid"].Value();
            if (command == "friend_help_to_tree") {
                if (pieces.size() >= 5 && IsMe(pieces[3]) && !pieces[2].empty() &&
                    pieces[2] == author) {
                    engine::JSONNode tree = engine::JSONNode::Object();
                    tree["id"] = engine::JSONNode(pieces[4]);
                    tree["help"] = engine::JSONNode(pieces[2]);
                    AddNewHelpToTree(HelpUIBehaviour::Data(tree, true));
                }
            } else if (command == "friend_help_to_ship") {
                // The pier applies it only from its helper, for its own trip and slot.
                if (pieces.size() >= 6) {
                    ShipOrdersBehaviour::ApplyFriendHelp(author, pieces[2], pieces[3], pieces[4], pieces[5]);
                }
            }
        }
    }
    if (handled > 0) {
        ResortHelpUIBehaviours();
    }
}
