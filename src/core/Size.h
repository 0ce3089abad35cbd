#pragma once

#include <string>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/MainManager.h"
#include "src/core/NameIdInterfaces.h"

// The footprint of a map object kind: width and depth in tiles. In the
// configuration "value" is written [width, depth].
class MainManager::Size : public MainManager::INameId {
public:
    std::string name_id;
    engine::Vector2Int value;

    std::string GetNameId() const override { return name_id; }

    friend void EngineRecordRead(const engine::JSONNode& node, Size& size);
    friend engine::JSONNode EngineRecordWrite(const Size& size);
};
