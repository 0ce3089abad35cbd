/*
 * Converts the bundle download tuning from JSON to records and back. Reading tolerates missing or
 * misshapen parts by keeping defaults. Writing uses the keys the constructors read, so a written
 * node can be read again.
 */
#include "src/core/BundleLoadParams.h"

#include "src/services/JSONUtilities.h"

MainManager::BundleLoadCategoryParams::BundleLoadCategoryParams(const engine::JSONNode& jsonNode)
    : deviceName(JSONUtilities::GetStringFromJson(jsonNode, "device_name", "")),
      systemMemorySize(JSONUtilities::GetIntFromJson(jsonNode, "system_memory_size", 0)),
      concurrentLoaderCount(JSONUtilities::GetIntFromJson(jsonNode, "load_count", 0)) {}

MainManager::BundleLoadParams::BundleLoadParams(const engine::JSONNode& jsonNode) {
    if (!jsonNode.IsObject()) {
        return;
    }
    isNeedCheck = JSONUtilities::GetIntFromJson(jsonNode, "check", 0) == 1;
    // Entries that are not objects are skipped and the rest keep their order: an object, a number
    // and an object give two categories.
    for (const auto& [unused, entry] : jsonNode["list"].Children()) {
        if (entry.IsObject()) {
            list.emplace_back(entry);
        }
    }
    if (jsonNode["other"].IsObject()) {
        other = BundleLoadCategoryParams(jsonNode["other"]);
    }
    // The current value is passed as the fallback, so a missing key keeps 5.
    crcTryCount = JSONUtilities::GetIntFromJson(jsonNode, "crc_try_count", crcTryCount);
}

namespace {
engine::JSONNode WriteCategory(const MainManager::BundleLoadCategoryParams& category) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("device_name", engine::JSONNode(category.deviceName));
    node.Add("system_memory_size", engine::JSONNode(category.systemMemorySize));
    node.Add("load_count", engine::JSONNode(category.concurrentLoaderCount));
    return node;
}
}  // namespace

engine::JSONNode EngineRecordWrite(const MainManager::BundleLoadParams& value) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("check", engine::JSONNode(value.isNeedCheck ? 1 : 0));
    engine::JSONNode list = engine::JSONNode::Array();
    for (const auto& category : value.list) {
        list.Add(WriteCategory(category));
    }
    node.Add("list", list);
    // An absent category is written as null, which the object check in the constructor reads back
    // as absent.
    node.Add("other", value.other ? WriteCategory(*value.other) : engine::JSONNode(nullptr));
    node.Add("crc_try_count", engine::JSONNode(value.crcTryCount));
    return node;
}
