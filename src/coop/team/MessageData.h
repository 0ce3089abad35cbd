#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

// One chat message the web socket pushed, read as a possible co-op command
// line: who sent it (the server names the sender; the text never does), in
// which co-op, and the line cut at the separator.
class CoopHouseBehaviour::MessageData {
public:
    MessageData() = default;
    explicit MessageData(const engine::JSONNode& json);

    // One record per element of an array, in order; otherwise one record of
    // the node itself.
    static std::vector<MessageData> ParseArray(const engine::JSONNode& json);

    // The command a line carries: part 1, or empty text for a plain line.
    const std::string& command() const;

    int ts = 0;
    std::string message;
    std::string uid;
    int coop_id = 0;
    // The sender's role as the player's language names it; empty for a
    // role the co-op does not have.
    std::string membership_type;
    int player_level = 0;
    std::string player_name;
    std::string type;
    bool request = false;
    // `message` cut at every separator, empty pieces kept: a command line's
    // part 0 is empty, part 1 the command, then the fields, then an empty
    // closing part. Plain text is one part; no message, no parts.
    std::vector<std::string> messageParts;
};
