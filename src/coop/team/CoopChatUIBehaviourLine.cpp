// Reading a chat line: the record, and how a command line reads in the chat.
#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/net/Url.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfo.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"

namespace {

// A whole decimal number, or nothing: a count that is not one must not stop
// the other lines of a batch.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::uint64_t ParseUInt64(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

// A member's name from a command's fields: sent percent-encoded, shown
// decoded and, like every shown name, with its brackets replaced.
std::string FieldName(const std::string& field) {
    return CoopChatUIBehaviour::Data::DisplayName(engine::Url::DecodeText(field));
}

}  // namespace

CoopChatUIBehaviour::Data::Data(const engine::JSONNode& json) {
    uid = json["uid"].Value();
    message = json["message"].Value();
    coop_id = JSONUtilities::GetIntFromJson(json, "coop_id", 0);
    if (coop_id < 1) {
        bool hasRecord = false;
        const int own = MembershipCoopId(&hasRecord);
        if (hasRecord) {
            coop_id = own;
        }
    }
    ts = JSONUtilities::GetIntFromJson(json, "ts", 0);
    player_level = JSONUtilities::GetIntFromJson(json, "player_level", 0);
    player_name = json["player_name"].Value();
    member_type = json["membership_type"].Value();
    membership_type = CoopHouseBehaviour::UserRole::DefaultTitle(member_type);
    type = json["type"].Value();
    messageOrderIndex = lastMessageIndex++;
}

std::string CoopChatUIBehaviour::Data::DisplayName(const std::string& name) {
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        if (c == '<') {
            shown += "\u3008";
        } else if (c == '>') {
            shown += "\u3009";
        } else {
            shown += c;
        }
    }
    return shown;
}

std::vector<CoopChatUIBehaviour::Data> CoopChatUIBehaviour::Data::ParseArray(const engine::JSONNode& json) {
    std::vector<Data> lines;
    const auto read = [&lines](const engine::JSONNode& node) {
        if (!node.IsObject()) {
            return;
        }
        // Converted before the type check: a help request is registered
        // even from a line that is not kept.
        Data line = ParseSystemMessage(Data(node));
        if (line.type != "chat") {
            return;
        }
        if (line.isHelp && CheckRemoveHelpMessage(line.uid, line.helpRequestID)) {
            return;
        }
        lines.push_back(std::move(line));
    };
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            read(json[i]);
        }
    } else {
        read(json);
    }
    return lines;
}

CoopChatUIBehaviour::Data CoopChatUIBehaviour::Data::ParseSystemMessage(Data line) {
    if (line.message.empty()) {
        return line;
    }
    const std::vector<std::string> parts =
        CoopHouseBehaviour::SplitMessage(line.message, CoopHouseBehaviour::MESSAGE_SEPARATOR);
    if (parts.size() < 2) {
        return line;
    }
    const std::string& command = parts[1];
    const std::size_t count = parts.size();
    const std::string name = DisplayName(line.player_name);
    using L = LocalizationManager;
    if (command == "participating") {
        line.message = L::GetText("COOP_CHAT_NODE_TASK_PARTICIPATING_TEXT", name);
        line.isCoopEvent = true;
    } else if (command == "request" && count >= 5) {
        int requested = 0;
        if (!ParseInt(parts[3], requested)) {
            return line;
        }
        line.isRequest = true;
        line.requestSname = parts[2];
        line.requestCount = requested;
        line.message = L::GetText("COOP_CHAT_NODE_REQUEST_TEXT", L::GetTextByNameId(parts[2]), requested);
    } else if (command == "milestone_reached" && count >= 3) {
        line.message = L::GetText("COOP_CHAT_NODE_TASK_MILESTONE_REACHED_TEXT", CurrentCoopTitle(), parts[2]);
        line.isCoopEvent = true;
    } else if ((command == "leave" || command == "kick" || command == "join") && count >= 4) {
        line.message = L::GetText(command == "join" ? "COOP_CHAT_NODE_JOIN_COOP_TEXT" : "COOP_CHAT_NODE_LEFT_COOP_TEXT",
                                  FieldName(parts[3]));
        // A removal keeps its author's name and time: someone did it.
        line.isCoopEvent = command != "kick";
    } else if (command == "task_complete" && count >= 6) {
        line.message = L::GetText("COOP_CHAT_NODE_TASK_COMPLETE_TEXT", name, parts[5]);
        line.isCoopEvent = true;
    } else if (command == "help_order_ship") {
        // The request is the author's own: it is registered under the line's
        // author, whom the server names, never under a name the text gives.
        line.isHelp = true;
        if (count >= 6) {
            line.helpID = parts[2];
            line.helpRequestID = parts[3] + "_" + parts[4];
            AddHelpMessage(line.uid, line.helpRequestID, false);
        }
        line.message = L::GetText("COOP_CHAT_NODE_HELP_SHIP_TEXT", name);
    } else if (command == "help_tree_remove") {
        line.isHelp = true;
        if (count >= 4) {
            line.helpSID = ParseUInt64(parts[2]);
            line.helpRequestID = parts[2];
            AddHelpMessage(line.uid, line.helpRequestID, true);
        }
        line.message = L::GetText("COOP_CHAT_NODE_HELP_TREE_REMOVE_TEXT", name);
    }
    return line;
}

// --- what the chat reads of the membership and the configuration ------------------------

int CoopChatUIBehaviour::MembershipCoopId(bool* hasRecord) {
    const auto& data = CoopHouseBehaviour::data;
    if (hasRecord != nullptr) {
        *hasRecord = data != nullptr;
    }
    return data ? std::max(data->coopId, 0) : 0;
}

std::string CoopChatUIBehaviour::CurrentCoopTitle() {
    const auto& data = CoopHouseBehaviour::data;
    const auto coop = data ? data->CurrentCoop() : nullptr;
    return coop ? coop->title : std::string();
}

int CoopChatUIBehaviour::MessagesLimit(bool* configured) {
    const auto& info = CoopHouseBehaviour::info();
    if (configured != nullptr) {
        *configured = info != nullptr;
    }
    // A negative limit from the server would leave no row to drop from.
    return std::max(0, info ? info->chat_messages_limit : DEFAULT_CHAT_MESSAGES_LIMIT);
}

float CoopChatUIBehaviour::ScrollDiff() {
    const auto& info = CoopHouseBehaviour::info();
    return info ? static_cast<float>(info->chat_scroll_diff) : 25.0f;
}

void CoopChatUIBehaviour::ReloadCoopMembersBefore(int ts, std::function<void()> done) {
    const auto& data = CoopHouseBehaviour::data;
    const auto coop = data ? data->CurrentCoop() : nullptr;
    if (!coop || coop->memberDataReceivedTime >= ts) {
        return;
    }
    coop->CheckToLoadDataAndCallback(std::move(done), true, true);
}
