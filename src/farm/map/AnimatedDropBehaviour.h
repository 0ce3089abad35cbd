#pragma once

#include "engine/core/Component.h"

// One item flying from a point of the map to the HUD or a storage (farm map).
// The flight, its drawing and its landing come with the farm map; the map
// object registry spawns it (MapObjectsManager::InstateAnimatedDrop).
class AnimatedDropBehaviour : public engine::Component {};
