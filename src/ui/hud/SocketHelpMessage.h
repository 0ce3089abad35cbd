#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A friend's help as the socket brings it: pairs key=value joined by "&",
// "uid", "friend_id", "chop_help" (tree ids joined by ",") and "object_help"
// (entries "objectId-key" joined by ","). The HUD turns it into help bubbles.
class SocketHelpMessage {
public:
    std::string uid;
    std::string friend_id;
    std::vector<std::string> chopHelp;
    std::vector<std::pair<std::string, std::string>> objectHelp;

    // Nullopt for a text that is not a help text: empty, JSON (begins with
    // "["), a market message (contains "type=market"), a pair without "=",
    // or no help at all.
    static std::optional<SocketHelpMessage> Parse(std::string_view text);
};
