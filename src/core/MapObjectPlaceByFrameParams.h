#pragma once

#include <optional>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/MapObjectPlaceByFrameCategoryParams.h"

// The configuration's "map_object_place_by_frame_params": device classes in
// file order, the class of every other device, and whether to check at all.
class MainManager::MapObjectPlaceByFrameParams {
public:
    std::vector<MapObjectPlaceByFrameCategoryParams> list;
    std::optional<MapObjectPlaceByFrameCategoryParams> other;
    // True only when "check" reads as the integer 1.
    bool isNeedCheck = false;

    MapObjectPlaceByFrameParams() = default;
    // A null node gives an empty list, no `other` and no check.
    explicit MapObjectPlaceByFrameParams(const engine::JSONNode& node);
};
