#pragma once

#include <optional>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// The chef on the farm (production and farming); answers neutrally until built.
class MapObjectBehaviour;

class ChefBehaviour {
public:
    // Shows or hides the character on the map as its data now says.
    static void CheckIsShow();
    // The chef is on the farm with its data.
    static bool HasData();
    // The goods asked by the chef's order at an index, none without it.
    static std::optional<MainManager::Item> OrderFirstItem(int index);

    static void Initialize(const engine::JSONNode& answer);
    static void InitByStaticParams();
    static bool isIdle();

    // The map object of the chef while it stands on the farm with its data;
    // null otherwise. The map's draw order puts it first.
    static MapObjectBehaviour* ActiveMapObject();
};
