#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The six trade islands: the class-level model every island feature reads and
// changes. It is no scene component, so its records outlive scene reloads (the
// trip to an adventure and back) and go only with a cold start.
//
// Records are owned by the model and never move: every pointer handed out
// stays valid until ResetStaticParams.
class TreasureIslandBehaviour {
public:
    struct Data;
    struct TradeItem;
    struct TreasureExchangeItem;
    struct Treasure;
    struct Collection;
    struct CollectionItem;

    // The six island keys, in the islands' order; their icons are built in.
    static inline const std::vector<std::string> keylist = {"amber_key",   "granite_key", "pine_key",
                                                            "sequoia_key", "quartz_key",  "opal_key"};
    // The icon the market window flies when reputation is gained.
    static constexpr const char* iconIslandReputation = "island_reputation";
    // What the recipe-to-key table and the map ids are built on.
    static constexpr std::uint64_t kFirstIslandMapId = 251;
    static constexpr int kIslandCount = 6;

    static void InitIslandDatas();
    static bool isTreasureInited();
    // The island of this client name exists and is (or is not) open to visits.
    static bool IsIslandUnlocked(std::string_view islandId);
    static bool IsIslandLocked(std::string_view islandId);
    static int treasureSpeedupCost();
    static void ResetStaticParams();

    // The island of map id 251..256; none for any other id or before the
    // records exist.
    static Data* GetDataByMapId(std::uint64_t map_id);
    // The records, position = index - 1.
    static const std::vector<std::unique_ptr<Data>>& islandList();
    // Client name to record, and server island id to record.
    static const std::map<std::string, Data*, std::less<>>* islandDict();
    static const std::map<std::string, Data*, std::less<>>& islandServerSnameDict();
    // The built-in recipe-to-key table in its insertion order.
    static const std::vector<std::pair<std::string, std::string>>& recipeToKeyDict();
    // Product id to the server id of the island whose market sells it.
    static const std::map<std::string, std::string, std::less<>>* materialToIslandDict();
    // Island id to the Unix seconds the trader's greeting was shown there.
    static std::map<std::string, int, std::less<>>& showGreetingsTimeList();

    // One market slot of an island.
    struct TradeItem {
        // "s" and the 1-based position in the island's "shop".
        std::string serverIndex;
        std::optional<MainManager::Item> needToExchangeMCD;
        std::optional<MainManager::Item> exchangeMCD;
        int tradeInterval = 0;
        int reputationBonus = 0;
        int reputationRequire = 0;
        int speedupCost = 0;
        // Unix seconds until which the slot rests; 0 = ready.
        int buyEST = 0;
        // A trade of this slot is on its way. Kept with the slot, not the
        // row: a market closed and opened again rebinds its rows, and the
        // slot must not be traded twice before the answer sets its rest.
        bool tradeSent = false;

        void SetParams(const engine::JSONNode& node);
    };

    // One key offer: a recipe product for keys of one island.
    struct TreasureExchangeItem {
        MainManager::Item needMaterial;
        std::string treasureKeySname;
        std::string treasureKeyLocaleName;
        int treasureKeyCount = 1;
    };

    // An island's treasure.
    struct Treasure {
        // Unix seconds from which the treasure can be dug again; 0 = now.
        int estTime = 0;
        std::string localeTitle;
        Data* parentIslandData = nullptr;

        // Ends the wait at once; the caller has taken the rubies.
        void Speedup();
        void OnSpeedup(const engine::JSONNode& /*answer*/) {}
        void SetParams(const engine::JSONNode& /*node*/) {}
    };

    // One item of an island's decor collection, four pieces.
    struct CollectionItem {
        int itemIndex = 0;
        std::string itemServerSname;
        std::string title;
        int maxCount = 4;
        // The piece numbers 1..4 held, each once.
        std::vector<int> collectedIndexList;
        int collectedCount = 0;
        Data* parentIslandData = nullptr;

        // 0: the whole item's id; 1..4: the piece's id; anything else: none.
        std::optional<std::string> GetItemSnameByIndex(int n) const;
        bool Holds(int piece) const;
        void Reset();
    };

    // An island's decor collection of five items.
    struct Collection {
        static constexpr const char* templateSname = "collection_treasure_";
        static constexpr int kItemCount = 5;

        std::string collectionLocaleTitle;
        std::string collectionLocaleDesc;
        std::vector<CollectionItem> itemList;
        std::string rewardDecorationSname;
        bool isRewardCollected = false;
        Data* parentIslandData = nullptr;

        void SetParams(const engine::JSONNode& texts);
        void UpdateParams(const engine::JSONNode& progressCollections);
        // Records one piece a dig found ("i_<item>_<piece>").
        void CollectItem(std::string_view dropSname);
        int CollectedItemCount() const;
        std::string GetItemSnameByDropSname(std::string_view dropSname) const;
        void Reset();
        static std::string GetBitmapDataSnameByItemSname(std::string_view itemSname);
    };

    // One trade island.
    struct Data {
        Data();
        Data(const Data&) = delete;
        Data& operator=(const Data&) = delete;

        int index = 0;
        std::string sname;
        std::string serverIslandSname;
        std::string islandTitle;
        UnlockUIBehaviour::Info unlock;
        bool isUnlocked = false;
        bool isUnlockAnimated = false;
        // A later answer may add slots; the market rows keep pointing at theirs.
        std::deque<TradeItem> tradeList;
        int reputationCollected = 0;
        int reputationNeed = 0;
        int greetingsShowTime = 0;
        std::string treasureKeySname;
        std::string treasureKeyLocaleName;
        std::vector<TreasureExchangeItem> treasureKeyPriceList;
        Treasure treasureData;
        Collection collectionData;

        // Layout and texts from the game settings' "islandsData".
        int shipPosX = 0, shipPosY = 0;
        std::string traderSname;
        int traderPosX = 0, traderPosY = 0;
        std::string marketSname;
        int marketPosX = 0, marketPosY = 0;
        int marketSizeX = 0, marketSizeY = 0;
        int signPosX = 0, signPosY = 0;
        int stonePosX = 0, stonePosY = 0;
        std::string treasureSname;
        int treasurePosX = 0, treasurePosY = 0;
        std::string islandLocaleTitle;
        std::string islandLocaleMarketTitle;
        std::string islandLocaleMarketDesc;
        std::string islandLocaleTraderName;
        std::string islandLocaleGreetingsDesc;
        std::string islandLocaleGreetingsDesc2;
        std::string islandLocaleGreetingsNextButton = "ISLAND_GREETINGS_WINDOW_NEXT_BUTTON";
        std::string islandLocaleUnlockSlotDesc;

        std::uint64_t GetMapId() const { return 250 + static_cast<std::uint64_t>(index); }
        std::string islandLocalizedTitle() const;

        void SetSettingsParams(const engine::JSONNode& entry);
        void SetStaticParams(const engine::JSONNode& entry, const engine::JSONNode& answer);
        void UpdateParams(const engine::JSONNode& progress);
        void UpdateKeyPrice(const engine::JSONNode& exchangeKeys);
        void SetCollectionParams(const engine::JSONNode& node) { collectionData.SetParams(node); }

        // --- the model as a whole ---------------------------------------------
        // The record at a 0-based position, made (with any before it) when missing;
        // none beyond the sixth island.
        static Data* GetDataForIndex(int position);
        static void InitSettings(const engine::JSONNode& gameSettings);
        static void OnGetIslandStaticData(const engine::JSONNode& answer);
        static void UpdateDynamicParams(const engine::JSONNode& islands);
        static void UpdateShowGreetingsTimeList(const engine::JSONNode& settings);
        static std::string GetShowGreetingsTimeListJSON();
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<std::unique_ptr<Data>> islandList;
        std::map<std::string, Data*, std::less<>> islandDict;
        std::map<std::string, Data*, std::less<>> islandServerSnameDict;
        std::vector<std::pair<std::string, std::string>> recipeToKeyDict;
        std::map<std::string, std::string, std::less<>> materialToIslandDict;
        std::map<std::string, int, std::less<>> showGreetingsTimeList;
        bool isTreasureInited = false;
        int treasureSpeedupCost = 0;
    };
    static State state;
};
inline TreasureIslandBehaviour::State TreasureIslandBehaviour::state;
