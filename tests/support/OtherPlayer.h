#pragma once

#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/net/Url.h"
#include "src/coop/team/CoopHouseBehaviour.h"

// Requests as another player's client sends them, straight to the stand-in:
// his uid, the command's query. Tests play the other members and buyers so.
namespace testsupport {

// The answer read as JSON; null when none came.
inline nlohmann::json AsPlayer(httplib::Client& client, const std::string& uid, const std::string& query) {
    auto result = client.Get(("/201/over_http.php?uid=" + uid + "&" + query).c_str());
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
}

// Whether the stand-in carried the request out.
inline bool Accepted(const nlohmann::json& answer) {
    return answer.is_object() && answer.value("status", false) == true;
}

// A line to the player's co-op chat as his client posts it: the text escaped
// once more, a command that goes as a system line with its flag.
inline nlohmann::json PostChatLine(httplib::Client& client, const std::string& uid, const std::string& message) {
    return AsPlayer(client, uid,
                    "url_path=Coop/chat_send&message=" + engine::Url::Encode(engine::Url::Encode(message)) +
                        (CoopHouseBehaviour::IsSystemLine(message) ? "&system=1" : ""));
}

}  // namespace testsupport
