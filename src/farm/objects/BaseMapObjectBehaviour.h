#pragma once

#include <cstdint>
#include <string>

#include "engine/data/JSONNode.h"

// A placed map object (map objects); answers neutrally until built.
class BaseMapObjectBehaviour {
public:
    // The object with that map id takes taps or ignores them.
    static void SetInteractable(std::uint64_t map_id, bool isInteractable);
    // The bought object's component of that tag reads the purchase answer.
    static void FillFromBuy(const engine::JSONNode& answer, std::uint64_t map_id, const std::string& tag);

    static void InitStaticParams();
};
