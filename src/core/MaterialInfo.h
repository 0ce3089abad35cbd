#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/NameIdInterfaces.h"
#include "src/core/Range.h"

// A material of the catalogue: its market price range and its price to buy at once.
class MainManager::MaterialInfo : public MainManager::INameId {
public:
    MaterialInfo() = default;
    explicit MaterialInfo(const engine::JSONNode& jsonNode);

    std::string GetNameId() const override { return name_id; }

    // The objects with "material_sell" and an "sname" beginning with "material".
    static std::vector<MaterialInfo> ParseArray(const engine::JSONNode& jsonNode);

    std::string name_id;
    Range market;
    std::vector<Item> instant;
};
