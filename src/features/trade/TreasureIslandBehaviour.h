#pragma once

#include <string>
#include <string_view>
#include <vector>

// The trade islands' treasure (trade islands); answers neutrally until that subsystem is built.
class TreasureIslandBehaviour {
public:
    // The six island keys, in the islands' order; their icons are built in.
    static inline const std::vector<std::string> keylist = {"amber_key",   "granite_key", "pine_key",
                                                            "sequoia_key", "quartz_key",  "opal_key"};

    static void InitIslandDatas();
    static bool isTreasureInited();
    static bool IsIslandUnlocked(std::string_view islandId);
    static bool IsIslandLocked(std::string_view islandId);
    static int treasureSpeedupCost();
    static void ResetStaticParams();
};
