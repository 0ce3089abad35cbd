#pragma once

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "src/farm/objects/MovingObjectBehaviour.h"

// Small pieces that several of the production tests use alike. The folder's
// tests are compiled together in batches, so each is kept once here rather
// than in every test's anonymous namespace.
namespace productiontests {

// Two of the default world's buildings: the workshop's name id and the
// bakery's server key.
inline constexpr const char* kWorkshop = "building_workshop_1";
inline constexpr const char* kBakery = "m1008";

inline engine::JSONNode Json(const std::string& text) {
    return engine::JSONNode::Parse(text);
}

// How many flying icons of the item there are now.
inline int IconsOf(const std::string& name_id) {
    int count = 0;
    for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
        count += icon->data().name_id == name_id ? 1 : 0;
    }
    return count;
}

}  // namespace productiontests
