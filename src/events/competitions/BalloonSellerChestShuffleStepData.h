#pragma once

#include <vector>

// One step of the chests' shuffle animation: where each chest moves and
// whether it passes over the others.
class BalloonSellerChestShuffleStepData {
public:
    std::vector<int> chestPositionIndexList;
    std::vector<bool> chestAnimationOverList;
};
