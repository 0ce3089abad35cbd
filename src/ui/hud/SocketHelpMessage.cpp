/*
 * Turns one line of socket text into a help record, or into nullopt when it carries no usable
 * help. The same splitter cuts the text into pairs and then the lists inside the values, so empty
 * pieces are dropped at both levels. Keys it does not know are skipped.
 */
#include "src/ui/hud/SocketHelpMessage.h"

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // A trailing separator leaves start equal to the size, where substr still gives an empty part:
    // "a,,b," yields "a" and "b".
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!part.empty()) {
            parts.emplace_back(part);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<SocketHelpMessage> SocketHelpMessage::Parse(std::string_view text) {
    if (text.empty() || text.front() == '[' || text.find("type=market") != std::string_view::npos) {
        return std::nullopt;
    }
    SocketHelpMessage message;
    for (const std::string& pair : Split(text, '&')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            return std::nullopt;
        }
        const std::string key = pair.substr(0, equals);
        const std::string value = pair.substr(equals + 1);
        if (key == "uid") {
            message.uid = value;
        } else if (key == "friend_id") {
            message.friend_id = value;
        } else if (key == "chop_help") {
            message.chopHelp = Split(value, ',');
        } else if (key == "object_help") {
            for (const std::string& entry : Split(value, ',')) {
                // Cuts at the first dash, so "12-a-b" gives object "12" and key "a-b".
                const std::size_t dash = entry.find('-');
                if (dash == std::string::npos || dash == 0 || dash + 1 == entry.size()) {
                    continue;  // an entry without object id and key helps nothing
                }
                message.objectHelp.emplace_back(entry.substr(0, dash), entry.substr(dash + 1));
            }
        }
    }
    // Checked after parsing, because dropped entries such as "12-" can leave both lists empty.
    if (message.chopHelp.empty() && message.objectHelp.empty()) {
        return std::nullopt;
    }
    return message;
}
