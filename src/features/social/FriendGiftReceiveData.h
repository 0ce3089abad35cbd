#pragma once

#include "engine/data/JSONNode.h"

// The gifts the player received (social and visiting); answers neutrally until built.
class FriendGiftReceiveData {
public:
    static void UpdateFromProfile(const engine::JSONNode& answer);
    // Replaces the friends' gift objects on the map by one per gift not collected yet.
    static void PlaceGiftObjectsOnMap();
    // The gift balloons stand only on the own farm; a visit takes them away.
    static void RemoveGiftObjectsOnMap();

    static void ResetParams();
};
