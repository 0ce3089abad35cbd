/*
 * Builds the socket messages as plain strings, with no state and no sending. Help and market sales
 * are form-style "key=value" texts whose values go in as given, without percent-encoding; chat and
 * regatta are JSON, where the library does the escaping.
 */
#include "tools/testserver/lib/SocketTexts.h"

#include <nlohmann/json.hpp>

namespace testserver {

namespace {

std::string JoinParts(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (const auto& part : parts) {
        // Tests the text so far, not the position, so leading empty parts add no separator.
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

// An empty list leaves its parameter out. Trees t1 and t2 with the object pair (12, 3) end in
// "&chop_help=t1,t2&object_help=12-3".
std::string SocketTexts::Help(const std::string& uid, const std::string& friendId,
                              const std::vector<std::string>& trees,
                              const std::vector<std::pair<std::string, std::string>>& objects) {
    std::vector<std::string> entries;
    for (const auto& [object, key] : objects) entries.push_back(object + "-" + key);
    std::string text = "uid=" + uid + "&friend_id=" + friendId;
    if (!trees.empty()) text += "&chop_help=" + JoinParts(trees, ',');
    if (!entries.empty()) text += "&object_help=" + JoinParts(entries, ',');
    return text;
}

std::string SocketTexts::MarketSale(const std::string& uid, const std::string& owner, const std::string& buyer,
                                    int slot, const std::string& status) {
    return "type=market&uid=" + uid + "&owner=" + owner + "&buyer=" + buyer + "&slot=" + std::to_string(slot) +
           "&status=" + status;
}

// Level and membership are fixed and the name comes from the uid: "7" gives "Farmer 7". dump()
// throws if a string is not valid UTF-8.
std::string SocketTexts::ChatLine(const std::string& uid, const std::string& message, const std::string& coopId,
                                  long long ts, bool asArray) {
    nlohmann::json line = {{"type", "chat"},      {"uid", uid},          {"message", message},
                           {"coop_id", coopId},    {"ts", ts},            {"player_level", 10},
                           {"player_name", "Farmer " + uid}, {"membership_type", 0}};
    return asArray ? nlohmann::json::array({line}).dump() : line.dump();
}

// The numbers stay unquoted, and keys come out in alphabetical order, not as listed here.
std::string SocketTexts::Regatta(const std::string& coopId, int points, long long ts, const std::string& coopState,
                                 const std::string& uid) {
    return nlohmann::json{{"type", "regatta"}, {"coop_id", coopId},        {"points", points},
                          {"ts", ts},          {"coop_state", coopState}, {"uid", uid}}
        .dump();
}

}  // namespace testserver
