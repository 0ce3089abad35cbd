// The world's advanced player ("advanced" of scripts/run) opens his farm:
// every level gate of the farm is met and the features behind them are open,
// with the means to use them.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kAdvancedUid = "100020";

class AdvancedPlayerFarm : public testsupport::OpenFarmFixture {
protected:
    AdvancedPlayerFarm() : OpenFarmFixture("advanced_player_farm") {}

    void SetUp() override {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        // The data folder names the player as scripts/run's --player writes it.
        engine::StoredSettings::SetString(WWWManager::KEY_UID, kAdvancedUid);
        engine::StoredSettings::SetString(
            WWWManager::KEY_UHASH, engine::Crypto::Md5Hex(std::string("player ") + kAdvancedUid).substr(0, 20));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
    }
};

TEST_F(AdvancedPlayerFarm, EveryLevelGateIsMetAndItsFeatureOpen) {
    EXPECT_EQ(engine::StoredSettings::GetString(WWWManager::KEY_UID), kAdvancedUid);
    const int level = ProfileManager::level();
    EXPECT_GE(level, 20);
    for (const char* gated : {"outmap_fishing", "outmap_captains_club", "outmap_global_event",
                              "outmap_island_adventures_main", "outmap_pirate_drake", "outmap_sanctuary_ship",
                              "outmap_newspaper", "outmap_coop_event", "outmap_market_stand"}) {
        SCOPED_TRACE(gated);
        const auto unlock = MainManager::OutmapUnlockInfo(gated);
        if (unlock) {
            EXPECT_LE(unlock->lvl, level);
        }
    }
    using M = MapObjectsManager;
    for (const M::MapId feature : {M::MAP_ID_FISHING, M::MAP_ID_COOP_HOUSE, M::MAP_ID_ISLAND_ADVENTURES_MAIN,
                                   M::MAP_ID_MARKET_STAND, M::MAP_ID_SHIP_ORDERS, M::MAP_ID_DIRIGIBLE,
                                   M::MAP_ID_SANCTUARY_SHIP}) {
        EXPECT_TRUE(M::IsUnlocked(feature)) << feature;
    }

    ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
    const auto* islands = TreasureIslandBehaviour::islandDict();
    ASSERT_NE(islands, nullptr);
    EXPECT_EQ(islands->size(), 6u);
    for (const auto& [id, island] : *islands) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(island->isUnlocked) << "every trade island is open";
        EXPECT_LE(island->unlock.lvl, level);
    }
    for (const char* key : {"amber_key", "granite_key", "pine_key", "sequoia_key", "quartz_key", "opal_key"}) {
        EXPECT_GT(ProfileManager::ItemCount(key), 0) << key;
    }
    EXPECT_GE(ProfileManager::ItemCount("coins"), 10000);
    EXPECT_GE(ProfileManager::ItemCount("ruby"), 1000);
}

}  // namespace
