/*
 * Reads and writes a Size as JSON. Reading passes the current fields as fallbacks, so a missing
 * key leaves its field unchanged.
 */
#include "src/core/Size.h"

#include "src/services/JSONUtilities.h"

void EngineRecordRead(const engine::JSONNode& node, MainManager::Size& size) {
    size.name_id = JSONUtilities::GetStringFromJson(node, "name_id", size.name_id);
    size.value = JSONUtilities::GetVector2IntFromJson(node, "value", size.value);
}

engine::JSONNode EngineRecordWrite(const MainManager::Size& size) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("name_id", engine::JSONNode(size.name_id));
    engine::JSONNode value = engine::JSONNode::Array();
    // Order matters: x is the width, so 2 wide by 3 deep becomes [2, 3].
    value.Add(size.value.x);
    value.Add(size.value.y);
    node.Add("value", value);
    return node;
}
