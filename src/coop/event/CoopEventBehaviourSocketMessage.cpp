/*
 * Turns the JSON of the co-op event's socket messages into SocketMessage values and hands them one
 * by one to the record in CoopEventBehaviour::data; with no record they are dropped. Live nodes
 * and deferred texts take separate paths, and both end in Data::OnGetSocketMessage, which acts on
 * "regatta" messages. There a "removed" co-op leaves the ranking and then the race panel, while a
 * "normal" one is passed on to the panel. The deferred path lets nothing but removals through.
 */
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/services/JSONUtilities.h"

using Message = CoopEventBehaviour::SocketMessage;

namespace {

std::string TextOf(const engine::JSONNode& node, std::string_view key) {
    // A missing key reads as an empty string, so a message without a type simply fails the
    // "regatta" tests.
    const engine::JSONNode value = node[key];
    return value.Exists() ? value.Value() : std::string();
}

}  // namespace

// Members are initialised in the order they are declared, and isInited reads type, so type must
// stay declared before it.
CoopEventBehaviour::SocketMessage::SocketMessage(const engine::JSONNode& node)
    : coopId(JSONUtilities::GetIntFromJson(node, "coop_id", 0)),
      newPoints(JSONUtilities::GetIntFromJson(node, "points", 0)),
      ts(JSONUtilities::GetIntFromJson(node, "ts", 0)),
      coopState(TextOf(node, "coop_state")),
      type(TextOf(node, "type")),
      uid(TextOf(node, "uid")),
      isInited(type == "regatta") {}

// An array gives one message per element, and an empty array none; anything else is wrapped as a
// single message.
std::vector<Message> CoopEventBehaviour::SocketMessage::ParseArray(const engine::JSONNode& jsonNode) {
    std::vector<Message> messages;
    if (jsonNode.IsArray()) {
        messages.reserve(jsonNode.Count());
        for (std::size_t i = 0; i < jsonNode.Count(); ++i) {
            messages.emplace_back(jsonNode[i]);
        }
    } else {
        messages.emplace_back(jsonNode);
    }
    return messages;
}

void CoopEventBehaviour::SocketMessage::OnGetSocketMessage(const engine::JSONNode& jsonNodeMessages) {
    OnGetSocketMessages(ParseArray(jsonNodeMessages));
}

void CoopEventBehaviour::SocketMessage::OnGetSocketMessages(const std::vector<SocketMessage>& messages) {
    for (const SocketMessage& message : messages) {
        // Read anew for each message: one may end the record's life.
        if (const std::shared_ptr<Data> record = CoopEventBehaviour::data) {
            record->OnGetSocketMessage(message);
        }
    }
}

void CoopEventBehaviour::SocketMessage::OnGetDeferredSocketMessage(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        // The empty test must come first, for front() is undefined on an empty string. A text with
        // a leading space is skipped too.
        if (text.empty() || (text.front() != '[' && text.front() != '{')) {
            continue;
        }
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (!json.IsObject() && !json.IsArray()) {
            continue;
        }
        OnGetDeferredSocketMessages(ParseArray(json));
    }
}

void CoopEventBehaviour::SocketMessage::OnGetDeferredSocketMessages(const std::vector<SocketMessage>& messages) {
    for (const SocketMessage& message : messages) {
        if (const std::shared_ptr<Data> record = CoopEventBehaviour::data) {
            record->OnGetDeferredSocketMessage(message);
        }
    }
}

bool CoopEventBehaviour::SocketMessage::IsRaceMessage(const engine::JSONNode& json) {
    // The object test guards the lookup of "type", so an array holding numbers or strings is
    // searched without trouble.
    auto isRace = [](const engine::JSONNode& node) { return node.IsObject() && node["type"].Value() == "regatta"; };
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            if (isRace(json[i])) {
                return true;
            }
        }
        return false;
    }
    return isRace(json);
}

void CoopEventBehaviour::Data::OnGetSocketMessage(const SocketMessage& socketMessage) {
    if (socketMessage.type != "regatta") {
        return;
    }
    if (socketMessage.coopState == "removed") {
        // The ranking goes first because its result tells the panel what to take off.
        const auto removed =
            EventCoopRanking::RemoveCoopRanking(eventRankingList, raceCoopRankingDict, socketMessage.coopId);
        CoopEventDerbyPanelUIBehaviour::RemoveCoopFromRace(removed);
    } else if (socketMessage.coopState == "normal") {
        CoopEventDerbyPanelUIBehaviour::OnGetSocketMessages(socketMessage);
    }
}

void CoopEventBehaviour::Data::OnGetDeferredSocketMessage(const SocketMessage& socketMessage) {
    // Held points are stale by the time the farm has loaded; a departure is not.
    if (socketMessage.type == "regatta" && socketMessage.coopState == "removed") {
        OnGetSocketMessage(socketMessage);
    }
}

void CoopEventBehaviour::ResetRaceScale() { CoopEventDerbyPanelUIBehaviour::ResetStaticParams(); }
