/*
 * Converts integer ranges to and from JSON objects with the keys "from" and "to".
 */
#include "src/core/Range.h"

#include "src/services/JSONUtilities.h"

MainManager::Range::Range(const engine::JSONNode& jsonNode)
    : from(JSONUtilities::GetIntFromJson(jsonNode, "from", 0)), to(JSONUtilities::GetIntFromJson(jsonNode, "to", 0)) {}

// Missing keys keep the range's current values, whereas the constructor sets them to 0. Neither
// checks that `from` is at most `to`.
void EngineRecordRead(const engine::JSONNode& node, MainManager::Range& range) {
    range.from = JSONUtilities::GetIntFromJson(node, "from", range.from);
    range.to = JSONUtilities::GetIntFromJson(node, "to", range.to);
}

engine::JSONNode EngineRecordWrite(const MainManager::Range& range) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("from", engine::JSONNode(range.from));
    node.Add("to", engine::JSONNode(range.to));
    return node;
}
