/*
 * Reads and writes the returning player's reward as JSON, with the same item keys in both
 * directions.
 */
#include "src/core/ComebackReward.h"

#include "engine/data/JSONRecord.h"

void MainManager::ComebackReward::ParseBonus(const engine::JSONNode& jsonNode) {
    // Without the key, `bonus` keeps its earlier items rather than being emptied.
    if (!jsonNode.Exists() || !jsonNode.HasKey("bonus")) {
        return;
    }
    bonus = Item::ParserArray(jsonNode["bonus"], Item::DEFAULT_N, Item::DEFAULT_C);
}

void EngineRecordRead(const engine::JSONNode& node, MainManager::ComebackReward& value) {
    // A null counts as absent: `show` keeps its value, false on a new object.
    if (node.HasKey("show") && !node["show"].IsNull()) {
        value.show = node["show"].AsBool();
    }
    value.ParseBonus(node);
}

engine::JSONNode EngineRecordWrite(const MainManager::ComebackReward& value) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("show", engine::JSONNode(value.show));
    engine::JSONNode bonus = engine::JSONNode::Array();
    for (const MainManager::Item& item : value.bonus) {
        engine::JSONNode entry = engine::JSONNode::Object();
        entry.Add(MainManager::Item::DEFAULT_N, engine::JSONNode(item.name_id));
        entry.Add(MainManager::Item::DEFAULT_C, engine::JSONNode(item.amount()));
        bonus.Add(entry);
    }
    // Added even with no items, so that reading the node back replaces an older list.
    node.Add("bonus", bonus);
    return node;
}
