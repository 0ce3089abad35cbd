#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/NameIdInterfaces.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The unlock requirement of one outer-map building.
class MainManager::OutmapUnlocks : public MainManager::INameId {
public:
    OutmapUnlocks() = default;
    explicit OutmapUnlocks(const engine::JSONNode& json) { UpdateParams(json); }

    std::string GetNameId() const override { return name_id; }

    // Only objects change the record: "name_id" (kept when missing) and "unlock".
    void UpdateParams(const engine::JSONNode& json);

    // One record per object element of an array (or value of an object).
    static std::vector<OutmapUnlocks> ParseArray(const engine::JSONNode& jsonNode);

    std::string name_id;
    std::optional<UnlockUIBehaviour::Info> unlock;
};
