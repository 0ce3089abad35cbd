#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BaseMapObjectBehaviour;
class HudUIBehaviour;

// What one default tap on the map found, kept for the tap and for the
// callbacks it leaves behind (unlock windows, camera glides, windows opened
// after a storage refresh). References go null once their object is gone, so
// a late callback sees the object as missing instead of touching freed memory.
struct MapTapContext {
    engine::Ref<HudUIBehaviour> hud;
    // The tapped map object; null when the tap found none.
    engine::Ref<BaseMapObjectBehaviour> mapObject;
    // The scene object the camera reported under the finger.
    engine::Ref<engine::GameObject> hit;
    // The parent of the object that carries the map object component (or of
    // the hit object when there is none); kind components sit under it.
    engine::Ref<engine::GameObject> root;
    std::optional<std::string> name_id;
    // The target map id; the outer-map reactions may replace it.
    std::uint64_t map_id = 0;
    std::optional<std::string> tag;
};
