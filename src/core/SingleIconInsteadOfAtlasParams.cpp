/*
 * Converts the single-icon parameters from JSON in the constructors and back in EngineRecordWrite,
 * under the same keys. Reading is lenient: entries of the wrong kind are skipped one by one and
 * the rest still count. isActivated is not written, so it does not survive a round trip.
 */
#include "src/core/SingleIconInsteadOfAtlasParams.h"

#include "src/services/JSONUtilities.h"

MainManager::SingleIconInsteadOfAtlasCategoryParams::SingleIconInsteadOfAtlasCategoryParams(
    const engine::JSONNode& jsonNode)
    : deviceName(JSONUtilities::GetStringFromJson(jsonNode, "device_name", "")),
      systemMemorySize(JSONUtilities::GetIntFromJson(jsonNode, "system_memory_size", 0)) {}

MainManager::SingleIconInsteadOfAtlasParams::SingleIconInsteadOfAtlasParams(const engine::JSONNode& jsonNode) {
    // Anything but an object leaves the defaults: no check, empty lists and no `other`.
    if (!jsonNode.IsObject()) {
        return;
    }
    // Only 1 switches the check on; 2 reads as off.
    isNeedCheck = JSONUtilities::GetIntFromJson(jsonNode, "check", 0) == 1;
    for (const auto& [unused, entry] : jsonNode["list"].Children()) {
        if (entry.IsObject()) {
            list.emplace_back(entry);
        }
    }
    if (jsonNode["other"].IsObject()) {
        other = SingleIconInsteadOfAtlasCategoryParams(jsonNode["other"]);
    }
    for (const auto& [unused, entry] : jsonNode["atlas_list"].Children()) {
        // From ["a", "", 5] only "a" is kept, so the list holds no empty names.
        if (entry.IsString() && !entry.Value().empty()) {
            ignoredAtlasList.push_back(entry.Value());
        }
    }
}

namespace {
// The keys must match those read by the category constructor above.
engine::JSONNode WriteIconCategory(const MainManager::SingleIconInsteadOfAtlasCategoryParams& category) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("device_name", engine::JSONNode(category.deviceName));
    node.Add("system_memory_size", engine::JSONNode(category.systemMemorySize));
    return node;
}
}  // namespace

engine::JSONNode EngineRecordWrite(const MainManager::SingleIconInsteadOfAtlasParams& value) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("check", engine::JSONNode(value.isNeedCheck ? 1 : 0));
    engine::JSONNode list = engine::JSONNode::Array();
    for (const auto& category : value.list) {
        list.Add(WriteIconCategory(category));
    }
    node.Add("list", list);
    // An absent `other` is written as null, which fails the reader's IsObject test and so comes
    // back as absent.
    node.Add("other", value.other ? WriteIconCategory(*value.other) : engine::JSONNode(nullptr));
    engine::JSONNode atlases = engine::JSONNode::Array();
    for (const auto& atlas : value.ignoredAtlasList) {
        atlases.Add(engine::JSONNode(atlas));
    }
    node.Add("atlas_list", atlases);
    return node;
}
