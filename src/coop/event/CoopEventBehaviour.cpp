#include "src/coop/event/CoopEventBehaviour.h"

#include "src/services/JSONUtilities.h"

CoopEventBehaviour::State CoopEventBehaviour::state;

namespace {

bool IsRace(const engine::JSONNode& node) {
    return node.IsObject() && node["type"].Value() == "regatta" && !node["coop_id"].Value().empty();
}

void Apply(const engine::JSONNode& node) {
    if (!IsRace(node)) {
        return;
    }
    CoopEventBehaviour::SocketMessage message;
    message.coop_id = node["coop_id"].Value();
    message.points = JSONUtilities::GetIntFromJson(node, "points", 0);
    message.ts = JSONUtilities::GetIntFromJson(node, "ts", 0);
    message.coop_state = node["coop_state"].Value();
    message.uid = node["uid"].Value();
    CoopEventBehaviour::appliedMessages.push_back(std::move(message));
}

}  // namespace

void CoopEventBehaviour::SocketMessage::OnGetSocketMessage(const engine::JSONNode& json) {
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            Apply(json[i]);
        }
    } else {
        Apply(json);
    }
}

void CoopEventBehaviour::SocketMessage::OnGetDeferredSocketMessage(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (text.empty() || (text.front() != '[' && text.front() != '{')) {
            continue;
        }
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (json.IsObject() || json.IsArray()) {
            OnGetSocketMessage(json);
        }
    }
}

bool CoopEventBehaviour::SocketMessage::IsRaceMessage(const engine::JSONNode& json) {
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            if (IsRace(json[i])) {
                return true;
            }
        }
        return false;
    }
    return IsRace(json);
}
