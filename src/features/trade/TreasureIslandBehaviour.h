#pragma once

#include <string_view>

// The trade islands' treasure (trade islands); answers neutrally until that subsystem is built.
class TreasureIslandBehaviour {
public:
    static void InitIslandDatas();
    static bool isTreasureInited();
    static bool IsIslandUnlocked(std::string_view islandId);
    static bool IsIslandLocked(std::string_view islandId);
    static int treasureSpeedupCost();
    static void ResetStaticParams();
};
