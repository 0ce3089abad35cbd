#pragma once

#include <cstdint>
#include <map>
#include <optional>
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

    // An island's treasure search.
    struct Treasure {
        // Server seconds at which the search ends.
        int estTime = 0;
        std::string localeTitle;
        // The island the search belongs to, by its server name.
        std::string serverIslandSname;
        // Asks the server to finish the search now.
        void Speedup();
    };
    // The island's collection of treasure cards; its items fly to the
    // collection button.
    struct Collection {
        static constexpr const char* templateSname = "collection_treasure_";
        bool isRewardCollected = false;
    };
    // One trade island's state.
    struct Data {
        std::optional<Collection> collection;
        bool isUnlocked = false;
        // The island's name on the server.
        std::string serverIslandSname;
        // The key its treasure takes, and the key's text key.
        std::string treasureKeySname;
        std::string treasureKeyLocaleName;
        Treasure treasureData;
    };
    // The island of map id 251..256, or none before the islands' data arrives.
    static Data* GetDataByMapId(std::uint64_t map_id);
    // Island id to its data, and material id to the island that trades it;
    // none before the islands' data arrives.
    static const std::map<std::string, Data, std::less<>>* islandDict();
    static const std::map<std::string, std::string, std::less<>>* materialToIslandDict();
};
