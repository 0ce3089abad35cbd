// The feature tutorials' triggers on the farm the client opens against the
// stand-in: which tutorial each hands in for the player's stored marks, level
// and unlocked features, the fixed order of the level-up run, the second look
// when the delay has passed, and the occasions that run them (the level-up
// window's close, taps on the chef and the adventure collections).
//
// Most routines' steps come with their features, so their builders give none
// and the queue stays empty: what a trigger handed in is seen by the builder
// it asked, which reports itself as not in the client. The lessons in the
// client (the chef's, the ship orders', the pirate's) are seen in the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/MainManagerAssets.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using MapId = MapObjectsManager::MapId;
using Mark = bool MainManager::UserInfo::*;

using tutorialtests::kUid;
constexpr MapId kShipOrdersId = 9;
constexpr MapId kSanctuaryShipId = 36;
// Frames of 1/32 s: two seconds are well past any tutorial delay.
constexpr int kPastTheDelay = 64;

// The builders' reports.
constexpr const char* kShipOrder = "TutorialManager::ShipOrderTutorial";
constexpr const char* kIslandAdventures = "TutorialManager::IslandAdventuresTutorial";
constexpr const char* kPirate = "TutorialManager::PirateDrakeTutorial";
constexpr const char* kSanctuaryReach = "TutorialManager::WildSanctuaryReachLevelTutorial";
constexpr const char* kSanctuaryUnlock = "TutorialManager::WildSanctuaryUnlockTutorial";
constexpr const char* kAdventureReach = "TutorialManager::AdventureReachLevelTutorial";
constexpr const char* kCollections = "TutorialManager::AdventureCollectionsTutorial";
constexpr const char* kAvatar = "TutorialManager::AvatarTutorial";
constexpr const char* kCompetition = "TutorialManager::AdventureCompetitionTutorial";
constexpr const char* kChef = "TutorialManager::ChefTutorial";
constexpr const char* kSeason = "SeasonEventManager::TryStartTutorial";

const std::vector<const char*> kEveryBuilder = {kShipOrder,      kIslandAdventures, kPirate,  kSanctuaryReach,
                                                kSanctuaryUnlock, kAdventureReach,   kCollections, kAvatar,
                                                kCompetition,     kChef};

MainManager::UserInfo& User() { return *MainManager::myUserInfo; }

// A lesson in the client: its trigger's hand-in is seen in the engine (at
// its gate or running, or waiting behind another).
std::size_t LessonsHandedIn(const char* name) {
    std::size_t count = 0;
    if (const TutorialRoutine current = TutorialManager::TutorialCoroutine(); current && current.name() == name) {
        ++count;
    }
    for (const TutorialRoutine& queued : TutorialManager::QueuedTutorials()) {
        count += queued.name() == name ? 1 : 0;
    }
    return count;
}
std::size_t ChefLessonsHandedIn() { return LessonsHandedIn(kChef); }

// The builders whose routines are in the client.
const std::vector<const char*> kInClient = {kShipOrder,      kIslandAdventures, kPirate, kSanctuaryReach,
                                            kSanctuaryUnlock, kAvatar,           kAdventureReach};
bool InClient(const char* name) { return std::find(kInClient.begin(), kInClient.end(), name) != kInClient.end(); }

// How often a trigger handed that builder's routine in, wherever it is seen.
std::size_t HandedIn(const char* name) {
    return InClient(name) ? LessonsHandedIn(name) : NotInClient::Count(name);
}

// The engine's routines in the order they run: the current one, then the queue.
std::vector<std::string> EngineOrder() {
    std::vector<std::string> order;
    if (const TutorialRoutine current = TutorialManager::TutorialCoroutine(); current) {
        order.push_back(current.name());
    }
    for (const TutorialRoutine& queued : TutorialManager::QueuedTutorials()) {
        order.push_back(queued.name());
    }
    return order;
}

// The marks the triggers read.
const std::vector<Mark> kEveryMark = {
    &MainManager::UserInfo::newspaper_tutorial,
    &MainManager::UserInfo::coop_tutorial,
    &MainManager::UserInfo::fishing_tutorial,
    &MainManager::UserInfo::ship_orders_tutorial,
    &MainManager::UserInfo::island_adventures_tutorial,
    &MainManager::UserInfo::pirate_drake_tutorial,
    &MainManager::UserInfo::dirigible_tutorial,
    &MainManager::UserInfo::mine_tutorial,
    &MainManager::UserInfo::wild_sanctuary_reach_level_tutorial,
    &MainManager::UserInfo::wild_sanctuary_unlock_tutorial,
    &MainManager::UserInfo::chef_tutorial,
    &MainManager::UserInfo::adventure_reach_level_tutorial,
    &MainManager::UserInfo::adventure_collections_flags_tutorial,
    &MainManager::UserInfo::avatar_tutorial,
    &MainManager::UserInfo::adventure_competition_tutorial,
};

void Require(const std::string& name_id, int lvl, std::vector<MapId> unlocks = {}) {
    UnlockUIBehaviour::Info info;
    info.lvl = lvl;
    for (MapId id : unlocks) {
        info.unlocks.push_back(id);
    }
    MainManager::outmap_unlocks_info[name_id] = info;
}

// The adventures open at the player's level, their list loaded, with one
// adventure completed and the collections known.
void AdventuresOpenWithOneCompleted() {
    Adventures::AdventureMainManager::isListLoaded = true;
    Adventures::AdventureMainManager::availableLevelFromSettings = ProfileManager::level();
    Adventures::AdventureMainManager::adventureCollections = std::make_shared<Adventures::AdventureCollections>();
    auto done = std::make_shared<Adventures::AdventureMainManager::AdventureInfo>();
    done->id = "adventure_1";
    done->completed = true;
    done->level = ProfileManager::level();
    Adventures::AdventureMainManager::adventureInfos = {done};
}

void CompetitionRuns(bool active, int minLevel) {
    using Competition = Adventures::AdventureCompetitionEventManager;
    Competition::info = std::make_shared<Competition::Info>();
    Competition::info->minLevel = minLevel;
    Competition::currentEvent = std::make_shared<Competition::EventData>();
    Competition::currentEvent->eid = "competition_1";
    Competition::currentEvent->isActive = active;
}

class TutorialTriggers : public testsupport::OpenFarmFixture {
protected:
    TutorialTriggers() : OpenFarmFixture("tutorial-triggers") {}

    void SetUp() override {
        server.SetPlayerItem(kUid, "exp", 119);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return MainManagerAssets::IsAllBundlesLoaded(); }));
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        ASSERT_NE(MainManager::myUserInfo, nullptr);
        ASSERT_EQ(ProfileManager::level(), 3) << "the world's player";
        // The world's player has the harbour open; the cases start before it.
        auto& unlocked = MapObjectsManager::Singleton()->m_UnlockedBuildings;
        unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN),
                       unlocked.end());
        // Every trigger's tutorial counts as shown; each case opens what it needs.
        for (const Mark mark : kEveryMark) {
            User().*mark = true;
        }
        ASSERT_FALSE(MapObjectsManager::IsUnlocked(kShipOrdersId));
        ASSERT_FALSE(MapObjectsManager::IsUnlocked(kSanctuaryShipId));
        // Nothing of the others opens by the world alone.
        ChoosenUserAvatarData::unlockLevel = 99;
        harness->Step(kPastTheDelay);
        NotInClient::ResetStaticParams();
    }

    std::vector<const char*> Reached(const std::vector<const char*>& labels) const {
        std::vector<const char*> reached;
        for (const char* label : labels) {
            if (HandedIn(label) > 0) {
                reached.push_back(label);
            }
        }
        return reached;
    }
    // The builders not in the client in the order they were first asked.
    std::vector<std::string> BuildersInOrder() const {
        std::vector<std::string> order;
        for (const std::string& label : NotInClient::Labels()) {
            if (std::find(kEveryBuilder.begin(), kEveryBuilder.end(), label) != kEveryBuilder.end()) {
                order.push_back(label);
            }
        }
        return order;
    }
};

// --- one table: marks, levels and unlocked features against what is handed in

struct TriggerRow {
    const char* name;
    std::function<void()> arrange;
    std::vector<const char*> handedIn;
};

std::ostream& operator<<(std::ostream& out, const TriggerRow& row) { return out << row.name; }

class TriggerTable : public TutorialTriggers, public ::testing::WithParamInterface<TriggerRow> {};

TEST_P(TriggerTable, TheLevelUpRunHandsInWhatTheMarksLevelsAndUnlocksAllow) {
    const TriggerRow& row = GetParam();
    row.arrange();
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    harness->Step(kPastTheDelay);
    EXPECT_EQ(Reached(kEveryBuilder), row.handedIn);
    for (const std::string& name : EngineOrder()) {
        EXPECT_TRUE(std::find(row.handedIn.begin(), row.handedIn.end(), name) != row.handedIn.end())
            << name << " runs without its trigger";
    }
}

void Open(Mark mark) { User().*mark = false; }

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTable,
    ::testing::Values(
        TriggerRow{"NothingWhileEveryMarkIsSet", [] {}, {}},
        // Ship orders: at the world's level 3 with map id 9 still locked.
        TriggerRow{"ShipOrdersAtTheirLevel", [] { Open(&MainManager::UserInfo::ship_orders_tutorial); }, {kShipOrder}},
        TriggerRow{"ShipOrdersBelowTheirLevel",
                   [] {
                       Open(&MainManager::UserInfo::ship_orders_tutorial);
                       ProfileManager::SetLevel(2);
                   },
                   {}},
        TriggerRow{"ShipOrdersAlreadyUnlocked",
                   [] {
                       Open(&MainManager::UserInfo::ship_orders_tutorial);
                       MapObjectsManager::Unlock(kShipOrdersId, false, false);
                   },
                   {}},
        // Island adventures wait for their level and a locked building 27.
        TriggerRow{"IslandAdventuresAtTheirLevel",
                   [] {
                       Open(&MainManager::UserInfo::island_adventures_tutorial);
                       Require("outmap_island_adventures_main", 3);
                   },
                   {kIslandAdventures}},
        TriggerRow{"IslandAdventuresOneLevelShort",
                   [] {
                       Open(&MainManager::UserInfo::island_adventures_tutorial);
                       Require("outmap_island_adventures_main", 4);
                   },
                   {}},
        TriggerRow{"IslandAdventuresWithoutAnEntry",
                   [] {
                       Open(&MainManager::UserInfo::island_adventures_tutorial);
                       MainManager::outmap_unlocks_info.erase("outmap_island_adventures_main");
                   },
                   {}},
        // The sanctuary's two triggers exclude each other through map id 36.
        TriggerRow{"SanctuaryLockedReachesItsLevel",
                   [] {
                       Open(&MainManager::UserInfo::wild_sanctuary_reach_level_tutorial);
                       Open(&MainManager::UserInfo::wild_sanctuary_unlock_tutorial);
                       Require("outmap_sanctuary_ship", 3);
                   },
                   {kSanctuaryReach}},
        TriggerRow{"SanctuaryUnlockedShowsItsOpening",
                   [] {
                       Open(&MainManager::UserInfo::wild_sanctuary_reach_level_tutorial);
                       Open(&MainManager::UserInfo::wild_sanctuary_unlock_tutorial);
                       Require("outmap_sanctuary_ship", 3);
                       // The farm scene's island is there to sail to, so the first
                       // visit stays to be seen; the sanctuary's data is in, as
                       // after a trip.
                       SanctuaryManager::isDataInited = true;
                       MapObjectsManager::Unlock(kSanctuaryShipId, true, false);
                   },
                   {kSanctuaryUnlock}},
        // The pirate: his building's level; none needed below 1.
        TriggerRow{"PirateAtHisLevel",
                   [] {
                       Open(&MainManager::UserInfo::pirate_drake_tutorial);
                       Require("outmap_pirate_drake", 3);
                   },
                   {kPirate}},
        TriggerRow{"PirateAboveTheLevel",
                   [] {
                       Open(&MainManager::UserInfo::pirate_drake_tutorial);
                       Require("outmap_pirate_drake", 5);
                   },
                   {}},
        TriggerRow{"PirateWithoutALevel",
                   [] {
                       Open(&MainManager::UserInfo::pirate_drake_tutorial);
                       Require("outmap_pirate_drake", 0);
                       ProfileManager::SetLevel(1);
                   },
                   {kPirate}},
        // Adventures: the list must have loaded; collections need a completed one.
        TriggerRow{"AdventuresBeforeTheirListLoaded",
                   [] {
                       Open(&MainManager::UserInfo::adventure_reach_level_tutorial);
                       Open(&MainManager::UserInfo::adventure_collections_flags_tutorial);
                       AdventuresOpenWithOneCompleted();
                       Adventures::AdventureMainManager::isListLoaded = false;
                   },
                   {}},
        TriggerRow{"AdventuresOpenWithOneCompleted",
                   [] {
                       Open(&MainManager::UserInfo::adventure_reach_level_tutorial);
                       Open(&MainManager::UserInfo::adventure_collections_flags_tutorial);
                       AdventuresOpenWithOneCompleted();
                   },
                   {kAdventureReach, kCollections}},
        TriggerRow{"CollectionsWithNoAdventureCompleted",
                   [] {
                       Open(&MainManager::UserInfo::adventure_collections_flags_tutorial);
                       AdventuresOpenWithOneCompleted();
                       Adventures::AdventureMainManager::adventureInfos.front()->completed = false;
                   },
                   {}},
        TriggerRow{"CollectionsNotKnown",
                   [] {
                       Open(&MainManager::UserInfo::adventure_collections_flags_tutorial);
                       AdventuresOpenWithOneCompleted();
                       Adventures::AdventureMainManager::adventureCollections.reset();
                   },
                   {}},
        TriggerRow{"AdventuresAboveTheLevel",
                   [] {
                       Open(&MainManager::UserInfo::adventure_reach_level_tutorial);
                       AdventuresOpenWithOneCompleted();
                       Adventures::AdventureMainManager::adventureInfos.front()->level = ProfileManager::level() + 1;
                   },
                   {}},
        // The avatars open at their own level.
        TriggerRow{"AvatarsAtTheirLevel",
                   [] {
                       Open(&MainManager::UserInfo::avatar_tutorial);
                       ChoosenUserAvatarData::unlockLevel = 3;
                   },
                   {kAvatar}},
        TriggerRow{"AvatarsOneLevelShort",
                   [] {
                       Open(&MainManager::UserInfo::avatar_tutorial);
                       ChoosenUserAvatarData::unlockLevel = 4;
                   },
                   {}},
        // The adventure competition: an active event and its minimum level.
        TriggerRow{"CompetitionRunning",
                   [] {
                       Open(&MainManager::UserInfo::adventure_competition_tutorial);
                       CompetitionRuns(true, 3);
                   },
                   {kCompetition}},
        TriggerRow{"CompetitionNotRunning",
                   [] {
                       Open(&MainManager::UserInfo::adventure_competition_tutorial);
                       CompetitionRuns(false, 3);
                   },
                   {}},
        TriggerRow{"CompetitionAboveTheLevel",
                   [] {
                       Open(&MainManager::UserInfo::adventure_competition_tutorial);
                       CompetitionRuns(true, 4);
                   },
                   {}},
        // The chef is checked at the farm's start and on a tap, not after a level-up.
        TriggerRow{"ChefNotAfterALevelUp", [] { Open(&MainManager::UserInfo::chef_tutorial); }, {}}),
    [](const ::testing::TestParamInfo<TriggerRow>& info) { return std::string(info.param.name); });

// --- the pirate's required level

struct PirateLevelRow {
    const char* name;
    const char* entry;  // the name the requirement stands under, or none
    int lvl;
    bool needsZone;     // its unlocks name the world's first locked land zone
    bool featureFirst;  // ... after a locked feature
    int zoneLevel;      // that zone's own level, 0 for none
    int expected;
};

std::ostream& operator<<(std::ostream& out, const PirateLevelRow& row) { return out << row.name; }

class PirateLevel : public TutorialTriggers, public ::testing::WithParamInterface<PirateLevelRow> {};

TEST_P(PirateLevel, IsHisBuildingsLevelRaisedToTheFirstLockedLand) {
    const PirateLevelRow& row = GetParam();
    MainManager::outmap_unlocks_info.erase("outmap_pirate_drake");
    MainManager::outmap_unlocks_info.erase("production_pottery");
    std::vector<MapId> unlocks;
    if (row.needsZone) {
        // The first land zone the world has not unlocked.
        MapId zone = 0;
        for (const auto& [number, info] : MainManager::lands_info) {
            if (number > 0 && !MapObjectsManager::IsUnlocked(301 + static_cast<MapId>(number))) {
                zone = 301 + static_cast<MapId>(number);
                break;
            }
        }
        ASSERT_NE(zone, 0u) << "the world has a locked land zone";
        GrassBehaviour::Info& land = MainManager::lands_info[static_cast<int>(zone - 301)];
        if (row.zoneLevel > 0) {
            auto unlock = std::make_shared<UnlockUIBehaviour::Info>();
            unlock->lvl = row.zoneLevel;
            land.unlock = unlock;
        } else {
            land.unlock.reset();
        }
        unlocks = row.featureFirst ? std::vector<MapId>{kShipOrdersId, zone} : std::vector<MapId>{zone};
    }
    if (row.entry != nullptr) {
        Require(row.entry, row.lvl, unlocks);
    }
    EXPECT_EQ(TutorialManager::PirateDrakeRequiredLevel(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PirateLevel,
                         ::testing::Values(
                             PirateLevelRow{"NoEntryNeedsNoLevel", nullptr, 0, false, false, 0, -1},
                             PirateLevelRow{"HisOwnEntry", "outmap_pirate_drake", 6, false, false, 0, 6},
                             PirateLevelRow{"ThePotteryStandsIn", "production_pottery", 7, false, false, 0, 7},
                             PirateLevelRow{"ALevelBelowOneIsNone", "outmap_pirate_drake", 0, false, false, 0, -1},
                             PirateLevelRow{"TheFirstLockedLandsLevel", "outmap_pirate_drake", 4, true, false, 9, 9},
                             PirateLevelRow{"ALockedFeatureFirstKeepsHis", "outmap_pirate_drake", 4, true, true, 9, 4},
                             PirateLevelRow{"ALandWithoutARequirementKeepsHis", "outmap_pirate_drake", 4, true, false, 0,
                                       4}),
                         [](const ::testing::TestParamInfo<PirateLevelRow>& info) { return std::string(info.param.name); });

// --- the run's order, its start-up form and its absence without a user info

// A second level-up run while the first run's lessons still wait hands in
// none of them again: each lesson waits once, running or queued.
TEST_F(TutorialTriggers, ASecondRunQueuesNoLessonTwice) {
    Open(&MainManager::UserInfo::ship_orders_tutorial);
    Open(&MainManager::UserInfo::pirate_drake_tutorial);
    Require("outmap_pirate_drake", 3);

    TutorialManager::TryStartTutorialsOnLevelUp(false);
    harness->Step(kPastTheDelay);
    ASSERT_EQ(EngineOrder(), (std::vector<std::string>{kShipOrder, kPirate}));
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    harness->Step(kPastTheDelay);
    EXPECT_EQ(EngineOrder(), (std::vector<std::string>{kShipOrder, kPirate})) << "the queued pirate once";
}

TEST_F(TutorialTriggers, TheLevelUpRunAsksInItsFixedOrder) {
    Open(&MainManager::UserInfo::ship_orders_tutorial);
    Open(&MainManager::UserInfo::island_adventures_tutorial);
    Open(&MainManager::UserInfo::pirate_drake_tutorial);
    Open(&MainManager::UserInfo::wild_sanctuary_reach_level_tutorial);
    Open(&MainManager::UserInfo::adventure_reach_level_tutorial);
    Open(&MainManager::UserInfo::adventure_collections_flags_tutorial);
    Open(&MainManager::UserInfo::avatar_tutorial);
    Open(&MainManager::UserInfo::adventure_competition_tutorial);
    Require("outmap_island_adventures_main", 3);
    Require("outmap_pirate_drake", 3);
    Require("outmap_sanctuary_ship", 3);
    AdventuresOpenWithOneCompleted();
    ChoosenUserAvatarData::unlockLevel = 3;
    CompetitionRuns(true, 3);

    TutorialManager::TryStartTutorialsOnLevelUp(false);
    harness->Step(kPastTheDelay);
    EXPECT_EQ(BuildersInOrder(), (std::vector<std::string>{kCollections, kCompetition}));
    // The adventures' introduction ranks above the avatar's, which waits for a later run.
    EXPECT_EQ(EngineOrder(),
              (std::vector<std::string>{kShipOrder, kIslandAdventures, kPirate, kSanctuaryReach, kAdventureReach}))
        << "the lessons in the client";
    EXPECT_EQ(SeasonEventManager::lastCheckedLevel, ProfileManager::level())
        << "the season events decide their own, all bundles being in";
}

TEST_F(TutorialTriggers, WithoutAUserInfoNothingIsAskedNorPreloaded) {
    Open(&MainManager::UserInfo::ship_orders_tutorial);
    const std::shared_ptr<MainManager::UserInfo> kept = MainManager::myUserInfo;
    MainManager::myUserInfo.reset();
    TutorialManager::TryStartTutorialsOnLevelUp(true);
    harness->Step(kPastTheDelay);
    MainManager::myUserInfo = kept;
    EXPECT_TRUE(Reached(kEveryBuilder).empty());
    EXPECT_FALSE(NotInClient::WasReached(kSeason));
}

TEST_F(TutorialTriggers, AtTheFarmsStartTheyHandInAtOnce) {
    TutorialManager::isWaitStartTutorialAtPreloader = true;
    if (TutorialManager::GetTutorialDelay() > 0.f) {
        TutorialManager::isWaitStartTutorialAtPreloader = false;
        GTEST_SKIP() << "the engine gives no start-up delay of 0 s";
    }
    Open(&MainManager::UserInfo::ship_orders_tutorial);
    TutorialManager::TryStartTutorialsOnLevelUp(true);
    // Within the call: the start-up's queue rules order them before the
    // farm's data starts the queue.
    EXPECT_EQ(HandedIn(kShipOrder), 1u);
    TutorialManager::isWaitStartTutorialAtPreloader = false;
}

// --- the deferred call looks again

TEST_F(TutorialTriggers, TheDeferredCallLooksAgainSoATriggerFiredTwiceHandsInOnce) {
    Open(&MainManager::UserInfo::ship_orders_tutorial);
    ASSERT_GT(TutorialManager::GetTutorialDelay(), 0.f);

    // Fired, then the mark is stored before the delay has passed (the routine
    // ran meanwhile): nothing is handed in.
    TutorialManager::TryStartShipOrderTutorial();
    TutorialManager::TryStartShipOrderTutorial();
    EXPECT_EQ(HandedIn(kShipOrder), 0u) << "not before the delay";
    User().ship_orders_tutorial = true;
    harness->Step(kPastTheDelay);
    EXPECT_EQ(HandedIn(kShipOrder), 0u);

    // Fired, handed in; its mark stored; fired again: handed in once.
    User().ship_orders_tutorial = false;
    TutorialManager::TryStartShipOrderTutorial();
    harness->Step(kPastTheDelay);
    EXPECT_EQ(HandedIn(kShipOrder), 1u);
    User().ship_orders_tutorial = true;
    TutorialManager::TryStartShipOrderTutorial();
    harness->Step(kPastTheDelay);
    EXPECT_EQ(HandedIn(kShipOrder), 1u);

    // A feature unlocked during the delay stops it too. The lesson handed in
    // above is put aside first, as an error window's reset does. The pier is
    // unlocked as a player's tap does, through the stand-in: opened on the
    // client alone, the stand-in would refuse its load and the error window
    // would lock it again at a moment of the network's own.
    TutorialManager::ResetTutorialsWhenError();
    ASSERT_EQ(HandedIn(kShipOrder), 0u);
    User().ship_orders_tutorial = false;
    TutorialManager::TryStartShipOrderTutorial();
    MapObjectsManager::Unlock(kShipOrdersId, false, false);
    harness->Step(kPastTheDelay);
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(kShipOrdersId));
    EXPECT_EQ(HandedIn(kShipOrder), 0u);
}

// --- the occasions

TEST_F(TutorialTriggers, ClosingTheLevelUpWindowRunsTheTriggersAtTheNewLevel) {
    Open(&MainManager::UserInfo::wild_sanctuary_reach_level_tutorial);
    Require("outmap_sanctuary_ship", 4);
    // Collecting the feed mill's finished product pays past the level's cap.
    BaseProductionBehaviour* mill = nullptr;
    for (const auto& [mapId, key] : WWWManager::Singleton().map_id_server_id) {
        if (key == "building_feed_mill_1") {
            mill = MapObjectsManager::GetMapObject<BaseProductionBehaviour>(mapId);
        }
    }
    ASSERT_NE(mill, nullptr);
    ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
    ASSERT_TRUE(StepUntil([] { return ProfileManager::level() == 4; }));
    LevelUpUIBehaviour* window = UIManager::Singleton()->levelUpUI.Get();
    ASSERT_NE(window, nullptr);
    const BaseUIBehaviour* base = window->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
    harness->Step(kPastTheDelay);
    EXPECT_EQ(HandedIn(kSanctuaryReach), 0u) << "not before the close";

    ASSERT_TRUE(window->closeButton);
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*window->closeButton)),
              &window->closeButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return HandedIn(kSanctuaryReach) > 0; }, 3 * kPastTheDelay));
    EXPECT_EQ(HandedIn(kSanctuaryReach), 1u);
    EXPECT_EQ(ChefLessonsHandedIn(), 0u) << "the chef is asked only at the farm's start";
}

// The outer-map feature placed as the farm's templates build one and tapped
// as the map's router hands a tap over.
class TutorialTriggerTaps : public TutorialTriggers {
protected:
    void TapOn(const std::string& name_id, MapId map_id) {
        MapObjectsManager* registry = MapObjectsManager::Singleton();
        ASSERT_NE(registry, nullptr);
        engine::GameObject* root = registry->static_objects->CreateChild(name_id);
        root->SetTag("Outmap");
        auto* base = root->AddComponent<BaseMapObjectBehaviour>();
        base->name_id(name_id);
        engine::GameObject* own = root->CreateChild("MapObject");
        auto* mapObject = own->AddComponent<MapObjectBehaviour>();
        mapObject->baseMapObjectBehaviour = base;
        root->CreateChild("TapAreaFrame")->CreateChild("TapArea")->AddComponent<engine::BoxCollider2D>()->SetSize(
            {2.f, 2.f});
        registry->RegisterMapObjectBehaviour(mapObject, map_id);
        MapTapContext context;
        context.hud = UIManager::Singleton()->hudUI;
        context.mapObject = base;
        context.hit = root;
        context.root = root;
        context.name_id = name_id;
        context.map_id = base->map_id;
        context.tag = std::string("Outmap");
        OutmapTapReactions::Click(context);
    }
};

TEST_F(TutorialTriggerTaps, ATapOnTheAdventureCollectionsAsksForItsTutorialUntilShown) {
    Open(&MainManager::UserInfo::adventure_collections_flags_tutorial);
    AdventuresOpenWithOneCompleted();
    TapOn("outmap_adventure_collections", MapObjectsManager::MAP_ID_ADVENTURE_COLLECTIONS);
    ASSERT_TRUE(StepUntil([] { return NotInClient::WasReached(kCollections); }, 3 * kPastTheDelay));

    // Once shown, the tap opens the collections instead.
    User().adventure_collections_flags_tutorial = true;
    NotInClient::ResetStaticParams();
    TapOn("outmap_adventure_collections", MapObjectsManager::MAP_ID_ADVENTURE_COLLECTIONS);
    harness->Step(kPastTheDelay);
    EXPECT_FALSE(NotInClient::WasReached(kCollections));
}

TEST_F(TutorialTriggers, TheHudsAdventureButtonAsksForTheReachLevelTutorialUntilShown) {
    Open(&MainManager::UserInfo::adventure_reach_level_tutorial);
    AdventuresOpenWithOneCompleted();
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    hud->UpdateButtonsVisibility();
    ASSERT_TRUE(hud->adventureButton);
    ASSERT_TRUE(hud->adventureButton->interactable());
    engine::GameObject& button = hud->adventureButton->gameObject();
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*hud->adventureButton)), &button);
    ASSERT_TRUE(StepUntil([] { return HandedIn(kAdventureReach) > 0; }, 3 * kPastTheDelay));

    EXPECT_EQ(HandedIn(kAdventureReach), 1u);

    // Once shown (the lesson over), the button opens the adventure list instead.
    TutorialManager::ResetTutorialsWhenError();
    harness->Step(kPastTheDelay);
    User().adventure_reach_level_tutorial = true;
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*hud->adventureButton)), &button);
    harness->Step(kPastTheDelay);
    EXPECT_EQ(HandedIn(kAdventureReach), 0u) << "not asked again";
    EXPECT_TRUE(UIManager::Singleton()->pickAdventureUI->isActive()) << "the pick window opened";
}

using tutorialtests::kChefNoon;

class TutorialTriggersWithTheChef : public TutorialTriggers {
protected:
    void SetUp() override {
        server.SetTime(kChefNoon);
        TutorialTriggers::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        chef = ChefBehaviour::Instance();
        ASSERT_NE(chef, nullptr) << "the running client made the chef";
        ASSERT_TRUE(StepUntil([] { return ChefBehaviour::isIdle(); }));
        Open(&MainManager::UserInfo::chef_tutorial);
    }

    // The chef's tap area tapped as the HUD hands a tap on the map to the router.
    void TapTheChef() {
        engine::GameObject* tapArea = chef->baseMapObjectBehaviour->gameObject().FindChild("TapAreaFrame");
        tapArea = tapArea != nullptr ? tapArea->FindChild("TapArea") : nullptr;
        ASSERT_NE(tapArea, nullptr);
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, tapArea);
    }

    ChefBehaviour* chef = nullptr;
};

TEST_F(TutorialTriggersWithTheChef, ATapOnTheIdleChefAsksForHisTutorialUntilShown) {
    TapTheChef();
    ASSERT_TRUE(StepUntil([] { return ChefLessonsHandedIn() > 0; }, 3 * kPastTheDelay));
    EXPECT_EQ(ChefLessonsHandedIn(), 1u);
    // The error window's reset stops the lesson before it is seen.
    TutorialManager::ResetTutorialsWhenError();

    // Once shown, the tap opens his window instead.
    User().chef_tutorial = true;
    TapTheChef();
    BaseUIBehaviour* window = UIManager::Singleton()->chefUI.Get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(StepUntil([&] { return window->isActive(); }));
    EXPECT_EQ(ChefLessonsHandedIn(), 0u);
}

TEST_F(TutorialTriggersWithTheChef, OnlyTheFarmsStartAsksTheChef) {
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    harness->Step(kPastTheDelay);
    EXPECT_EQ(ChefLessonsHandedIn(), 0u);

    TutorialManager::TryStartTutorialsOnLevelUp(true);
    harness->Step(kPastTheDelay);
    EXPECT_EQ(ChefLessonsHandedIn(), 1u);
}

}  // namespace
