// One reset of the whole client puts every class's state back to what a
// fresh process has. Each row changes one member (or one class's state
// through its own API) as a first run would, and checks that it is back at
// its default after ClientReset::ResetAll. A class whose state is structured
// gets a row here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/BaseItem.h"
#include "src/core/ClientReset.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/Item.h"
#include "src/core/LimitsManager.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MainManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/core/MigrateData.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "engine/core/CancellationSource.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/net/api/TimezoneGroup.h"
#include "src/net/local/LocalPlayerProfile.h"
#include "src/net/local/LocalServer.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "src/services/AtlasSpriteData.h"
#include "src/services/AudioManager.h"
#include "src/services/AudioManagerInfo.h"
#include "src/services/Bundle.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerAssets.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"

namespace {

// One line of the table: a label, a way to move some state off its default, and a test for that
// default. Both functions work on global state and take no arguments, so the tests can run them in
// separate passes. The two belong together: atDefault has to turn false once change has run, or
// the row proves nothing about the reset.
struct StateRow {
    // Streamed into each failure message, where it is the only thing that tells which row failed.
    const char* label;
    // Not always a filling-in: migrateData, loaderScaleConfigAdventure and the storages start as
    // live objects, so their rows empty them instead.
    std::function<void()> change;     // as a first run would
    // Tests the values a reset must give. Many are not zero, so a reset that simply clears
    // everything would fail. Where the fresh value is not fixed, a bound is tested: the clock is
    // synced to a start of 4000000000000 ms, and after the reset currentTime() has to read below
    // 1.0e9.
    std::function<bool()> atDefault;  // what a fresh process has
};

using MM = MainManager;

// Listeners a first run leaves on class-level events; their tokens stay alive
// here, so only a reset of the event itself can drop them.
std::vector<engine::Subscription>& KeptSubscriptions() {
    // A function-local static outlives a single test, so a token pushed here stays alive until
    // TearDown clears the list.
    static std::vector<engine::Subscription> kept;
    return kept;
}

// The order of the rows counts, because all changes run one after another before anything is
// checked. A new row must leave the changes of earlier rows in place, and one whose change resets
// something itself belongs at the top, like the first two. Each call builds a new vector, but the
// rows act on the same static state, so two calls do not give two independent sets.
std::vector<StateRow> Rows() {
    return {
        // First: its change runs the cold start's resets, which would undo the
        // changes of the rows before it.
        {"ColdStartSteps run records", [] { ColdStartSteps::RunResets(); },
         [] { return ColdStartSteps::Ran(ColdStartSteps::Kind::ResetStaticParams).empty(); }},
        // Early: its frame loop resets the engine's classes, which would undo
        // engine changes of the rows before it.
        {"FruitBehaviour picture requests",
         [] {
             // Declared first, so that the engine is up when the game object is created, and gone
             // when the lambda returns. What the check reads afterwards is therefore state of the
             // class itself, not of an object in a scene.
             const testsupport::FrameHarness harness;
             auto* renderer = engine::GameObject::Create("Fruit")->AddComponent<engine::SpriteRenderer>();
             // It is enough that a picture is asked for. The check looks at the record of requests
             // and at the last request number, not at what the renderer shows.
             FruitBehaviour::ShowMapPicture(*renderer, renderer, "tree_apple_2");
         },
         [] {
             // Both parts count: with the requests emptied but the counter left as it was, later
             // requests would be numbered differently from those of a fresh process.
             return FruitBehaviour::classState().pictureRequests.empty() &&
                    FruitBehaviour::classState().lastPictureRequest == 0;
         }},
        // --- the farm root ------------------------------------------------------------------
        {"MainManager::hostSelectionTimeoutSeconds", [] { MM::hostSelectionTimeoutSeconds = 0.5; },
         [] { return MM::hostSelectionTimeoutSeconds == 30.0; }},
        {"MainManager::localizationRetrySeconds", [] { MM::localizationRetrySeconds = 0.1; },
         [] { return MM::localizationRetrySeconds == 1.0; }},
        {"MainManager::maintenanceRepollSeconds", [] { MM::maintenanceRepollSeconds = 0.1; },
         [] { return MM::maintenanceRepollSeconds == 10.0; }},
        {"MainManager::coldStartOutcome", [] { MM::coldStartOutcome = MM::ColdStartOutcome::ChainFinished; },
         [] { return MM::coldStartOutcome == MM::ColdStartOutcome::Running; }},
        {"MainManager::isShuttingDown", [] { MM::isShuttingDown = true; },
         [] { return !MM::isShuttingDown; }},
        {"MainManager::VERSION_CODE_URL", [] { MM::VERSION_CODE_URL = "999"; },
         [] { return MM::VERSION_CODE_URL == "201"; }},
        {"MainManager::isInitialInitialized", [] { MM::isInitialInitialized = true; },
         [] { return !MM::isInitialInitialized; }},
        {"MainManager::isLoadAfterAdventure", [] { MM::isLoadAfterAdventure = true; },
         [] { return !MM::isLoadAfterAdventure; }},
        {"MainManager::lastLevel", [] { MM::lastLevel = 7; }, [] { return MM::lastLevel == 0; }},
        {"MainManager::monthNames", [] { MM::monthNames = {"Jan"}; }, [] { return MM::monthNames.empty(); }},
        {"MainManager::block_curtain_hide", [] { MM::block_curtain_hide = true; },
         [] { return !MM::block_curtain_hide; }},
        {"MainManager::engineLogLevel", [] { MM::engineLogLevel = engine::LogLevel::Info; },
         [] { return MM::engineLogLevel == engine::LogLevel::None; }},
        {"MainManager::placedObjectByFrameCountInFrame", [] { MM::placedObjectByFrameCountInFrame = 40; },
         [] { return MM::placedObjectByFrameCountInFrame == MM::kDefaultPlacedObjectByFrame; }},
        {"MainManager::farmInitOutcome", [] { MM::farmInitOutcome = MM::FarmInitOutcome::BadData; },
         [] { return MM::farmInitOutcome == MM::FarmInitOutcome::Running; }},
        {"MainManager::travelBarValue", [] { MM::travelBarValue = 0.75f; },
         [] { return MM::travelBarValue == 0.f; }},
        {"MainManager::pingTimeDict", [] { MM::pingTimeDict["http://127.0.0.1:1/"] = 0.2; },
         [] { return MM::pingTimeDict.empty(); }},
        {"MainManager::startTime", [] { MM::startTime = std::tm{}; },
         [] { return !MM::startTime.has_value(); }},
        {"MainManager::migrateData", [] { MM::migrateData.reset(); },
         [] { return MM::migrateData != nullptr; }},
        {"MainManager::quitParams",
         [] { MM::quitParams->quitType = MM::ApplicationQuitParams::QuitType::UnloadScene; },
         [] { return MM::quitParams && MM::quitParams->quitType == MM::ApplicationQuitParams().quitType; }},
        {"MainManager::loaderScaleConfigAdventure", [] { MM::loaderScaleConfigAdventure.reset(); },
         [] { return MM::loaderScaleConfigAdventure != nullptr; }},
        {"MainManager::BuiltInServerList", [] { MM::SetBuiltInServerList({"http://127.0.0.1:9/"}); },
         [] { return MM::BuiltInServerList() == MM::DefaultServerList(); }},
        {"MainManager catalogue (productsOrder, isCatalogueInstalled)",
         [] {
             // The order and the flag are tested together, as a flag left true beside an empty
             // order would announce a catalogue that is no longer there.
             MM::productsOrder = {"product_bread"};
             MM::isCatalogueInstalled = true;
         },
         [] { return MM::productsOrder.empty() && !MM::isCatalogueInstalled; }},
        {"MainManager random source", [] { MM::SetRandomSource([](int, int max) { return max; }); },
         [] {
             // The device's draw over a wide range is not pinned to its top.
             for (int i = 0; i < 64; ++i) {
                 // The planted source returns the upper bound every time, so under it each of the
                 // 64 draws gives 1048576 and the loop runs to its end. With the device's own draw
                 // a single other number is enough to return true, and 64 hits on the top value in
                 // a row are practically out of the question.
                 if (MM::RandomRange(0, 1 << 20) != (1 << 20)) {
                     return true;
                 }
             }
             // Reached only when every draw hit the top, which means the planted source is still
             // in place.
             return false;
         }},
        {"MainManager::BaseItem registry", [] { MM::BaseItem::AddNewBaseItem(MM::Item("material_wood", 1)); },
         [] { return !MM::BaseItem::Contains("material_wood"); }},
        {"MainManager::UserData", [] { MM::UserData::avatarHostAllowList = {"pictures.example.org"}; },
         [] { return MM::UserData::avatarHostAllowList.empty(); }},
        {"LimitsManager",
         [] {
             // LimitsManager takes a whole record, so a default one is made and a single field
             // moved. That field, at 9 here and 0 when fresh, stands for the record in the check.
             LimitsManager::Info info;
             info.fields_start = 9;
             LimitsManager::SetLimitsInfo(info);
         },
         [] { return LimitsManager::LimitsInfo().fields_start == 0; }},
        {"GrassBehaviour::GrassCoords", [] { GrassBehaviour::GrassCoords::grassCoords.resize(3); },
         [] { return GrassBehaviour::GrassCoords::grassCoords.empty(); }},
        {"TerrainManager",
         [] {
             TerrainManager::Initialize();
             // Set after Initialize(), so that nothing done there can overwrite the planted
             // offset.
             TerrainManager::m_TilesOffsetIsland = engine::Vector3{1.f, 2.f, 3.f};
         },
         [] {
             // The two offsets have different defaults: the farm's is the zero vector, the
             // island's is (-5.4, -205.3, 0). Clearing both to zero would fail here, and so would
             // restoring the offsets while tiles of the old map stay in either table.
             return TerrainManager::m_Tiles.empty() && TerrainManager::m_TilesIsland.empty() &&
                    TerrainManager::m_TilesOffset == engine::Vector3{} &&
                    TerrainManager::m_TilesOffsetIsland == engine::Vector3{-5.4f, -205.3f, 0.f};
         }},
        {"TimeManager",
         [] { TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms":4000000000000})")); },
         [] { return TimeManager::currentTime() < 1.0e9; }},
        {"NotInClient", [] { NotInClient::Reached("ClientResetTest::Row"); },
         [] { return NotInClient::Labels().empty(); }},

        // --- the request layer, checks, socket and profile ----------------------------------
        {"WWWRequestManager identity",
         [] {
             // The uid and the request counter go back together, so a new session starts without
             // an owner and counts its requests from 0 again.
             WWWRequestManager::SetMyUID("uid-1");
             WWWRequestManager::lastRequestId = 12.0;
         },
         [] { return WWWRequestManager::myUID.empty() && WWWRequestManager::lastRequestId == 0; }},
        {"WWWRequestManager tunables",
         [] {
             WWWRequestManager::responseMaxWaitTime = 2.f;
             WWWRequestManager::bundleCrcTryCount = 3;
         },
         [] {
             return WWWRequestManager::responseMaxWaitTime == 30.f && !WWWRequestManager::bundleCrcTryCount;
         }},
        {"WWWRequestManager counters", [] { WWWRequestManager::checkInternetRequests = 4; },
         [] { return WWWRequestManager::checkInternetRequests == 0; }},
        {"WWWRepeatRequestManager", [] { WWWRepeatRequestManager::maxRequestsInGroup = 1; },
         [] { return WWWRepeatRequestManager::maxRequestsInGroup == 5; }},
        {"CheckInternetManager",
         [] {
             CheckInternetManager::hasInternet = false;
             CheckInternetManager::ipList = {"127.0.0.9"};
             CheckInternetManager::totalPingedCount = 2;
         },
         [] {
             // A fresh client takes the internet to be there, so hasInternet goes back to true,
             // not to false. The address list returns to the built-in one and not to empty; it is
             // compared with DefaultIpList(), so a change to that list needs no edit here.
             return CheckInternetManager::hasInternet && CheckInternetManager::totalPingedCount == 0 &&
                    CheckInternetManager::ipList == CheckInternetManager::DefaultIpList();
         }},
        {"WWWRequestManager endpoint and signing (kept by a cold start)",
         [] {
             // A label that says "kept by a cold start" marks state that a cold start leaves
             // alone. ResetAll has to restore it all the same, or an address set by one test would
             // be used by the next.
             WWWRequestManager::SetUrlDomain("http://127.0.0.1:9/");
             WWWRequestManager::SetHashPrefix("prefix");
         },
         [] {
             // URL_FOR_API is a derived value: the default domain, then "201/", then URL_PATH. The
             // middle part is the default of VERSION_CODE_URL, which an earlier row has set to
             // "999". The check therefore holds only if the URL is composed again with the domain
             // and the version both back at their defaults; composed too early it would still
             // contain "999/".
             return WWWRequestManager::URL_DOMAIN == WWWRequestManager::DEFAULT_URL_DOMAIN &&
                    WWWRequestManager::URL_FOR_API ==
                        std::string(WWWRequestManager::DEFAULT_URL_DOMAIN) + "201/" + WWWRequestManager::URL_PATH &&
                    WWWRequestManager::HashPrefix() == WWWRequestManager::DEFAULT_HASH_PREFIX;
         }},
        {"CheckInternetManager control check (kept by a cold start)",
         [] {
             CheckInternetManager::domainList = {"http://127.0.0.1:9/blank.html"};
             CheckInternetManager::responceList = {""};
             CheckInternetManager::gameServerPingWait = true;
             CheckInternetManager::isControlCheckOk = true;
             // emplace() gives the member a value, even if an empty one. The default is no value
             // at all, so clearing the content alone would not satisfy the check.
             CheckInternetManager::checkDatas.emplace();
         },
         [] {
             // Both lists return to one entry each and not to empty. The default answer is a
             // string of two quote characters, so an empty string there is not the default.
             return CheckInternetManager::domainList ==
                        std::vector<std::string>{CheckInternetManager::DEFAULT_CONTROL_URL} &&
                    CheckInternetManager::responceList == std::vector<std::string>{"\"\""} &&
                    !CheckInternetManager::gameServerPingWait && !CheckInternetManager::isControlCheckOk &&
                    !CheckInternetManager::checkDatas;
         }},
        {"CheckMaintenanceManager",
         [] {
             CheckMaintenanceManager::isServerMaintenance = true;
             CheckMaintenanceManager::resultList = {1, -1};
         },
         [] {
             // The verdict and the results it is drawn beside have to go together: a new check
             // starts with no results and with no maintenance assumed.
             return !CheckMaintenanceManager::isServerMaintenance &&
                    CheckMaintenanceManager::resultList.empty();
         }},
        {"MaintenanceUIBehaviour", [] { MaintenanceUIBehaviour::checkConnectionInterval = 1.f; },
         [] { return MaintenanceUIBehaviour::checkConnectionInterval == 10.f; }},
        {"NoInternetUIBehaviour", [] { NoInternetUIBehaviour::minFpsToShowWindow = 30.f; },
         [] { return NoInternetUIBehaviour::minFpsToShowWindow == 5.f; }},
        {"SocketConnectionManager",
         [] {
             SocketConnectionManager::isFeatureActive = true;
             SocketConnectionManager::reloadTimeInterval = 5;
         },
         [] {
             // The interval goes back to 600, while the feature itself goes back to off; neither
             // value can stand in for the other.
             return !SocketConnectionManager::isFeatureActive &&
                    SocketConnectionManager::reloadTimeInterval == 600;
         }},
        {"LocalServer", [] { LocalServer::player = std::make_shared<LocalPlayerProfile>(); },
         [] { return LocalServer::player == nullptr; }},
        {"TimezoneConfig", [] { TimezoneConfig::timezoneGroups.emplace_back(engine::JSONNode::Parse("{}")); },
         [] { return TimezoneConfig::timezoneGroups.empty() && !TimezoneConfig::currentGroup; }},
        {"ProfileManager ad timestamps (kept by a cold start)",
         [] {
             // Written straight into the fields and read back through the getters, so the row also
             // notices a getter that no longer reads its field.
             ProfileManager::m_AdventureEnergyAdsTs = 100;
             ProfileManager::m_AdventureBombAdsTs = 200;
         },
         [] { return ProfileManager::adventureEnergyAdsTs() == 0 && ProfileManager::adventureBombAdsTs() == 0; }},
        {"WWWManager", [] {
             WWWManager::isWaitInventory = true;
             // A function slot: a fresh client has none, and the planted one gives the same number
             // on every call. Left behind, it would keep the draw fixed for whatever runs next.
             WWWManager::drawHt = [] { return 123456; };
         },
         [] { return !WWWManager::isWaitInventory && !WWWManager::drawHt; }},
        {"WWWManager's instance",
         [] {
             // This state sits on the single instance and not in static members, so each field is
             // changed through the object that Singleton() returns.
             WWWManager& facade = WWWManager::Singleton();
             facade.map_id_server_id[7] = "s7";
             facade.isCallbackFromLocal = true;
             facade.LAST_PRODUCTION_ADD_TO_QUEUE = 3;
             facade.m_CollectFieldServerIds = {"s8"};
             facade.m_BuyPlantNameId = "plant_wheat";
             // The swipe's listener of a farm scene start.
             facade.Initialize();
         },
         [] {
             // The instance is fetched again and not carried over from the change. The check thus
             // holds whether a reset clears the old object in place or puts a new one there, and
             // it does not touch a reference that might no longer be valid.
             const WWWManager& facade = WWWManager::Singleton();
             // The last condition looks at another class: Initialize() leaves a listener on the
             // camera's event, and that one has to go as well. If it stayed, the next farm scene
             // start would add a second one and a single swipe would be handled twice.
             return facade.map_id_server_id.empty() && !facade.isCallbackFromLocal &&
                    facade.LAST_PRODUCTION_ADD_TO_QUEUE == 0 && facade.m_CollectFieldServerIds.empty() &&
                    facade.m_BuyPlantNameId.empty() && CameraManager::OnSliceEnded.HandlerCount() == 0;
         }},
        {"ProfileManager wallet",
         [] {
             // Coins and level have setters while trophies are a plain member, so the row mixes
             // both ways of writing; all three return to 0.
             ProfileManager::SetCoins(120);
             ProfileManager::trophies = 3;
             ProfileManager::SetLevel(9);
         },
         [] {
             return ProfileManager::coins() == 0 && ProfileManager::trophies == 0 &&
                    ProfileManager::level() == 0;
         }},
        {"ProfileManager chance draw", [] { ProfileManager::SetChanceDraw([] { return 1; }); },
         [] {
             for (int i = 0; i < 64; ++i) {
                 // With the draw fixed at 1, a chance of 1 succeeds on all 64 tries and the check
                 // answers false. With the client's own draw one miss is enough to answer true, so
                 // the row needs no knowledge of how the real draw works.
                 if (!ProfileManager::IsDropChance(1)) {
                     return true;
                 }
             }
             return false;
         }},

        // --- services -----------------------------------------------------------------------
        {"MainManagerAssets",
         [] {
             MM::concurrentLoadBundleCount = 7;
             // The type is spelt out so that the member holds an actual list. Its default is no
             // list, which is not the same as an empty one: an empty list would still test as set
             // and fail the check.
             MM::m_StaticAssetBundleStartAssetNameList = std::vector<std::string>{"a"};
         },
         [] { return MM::concurrentLoadBundleCount == 2 && !MM::m_StaticAssetBundleStartAssetNameList; }},
        {"MainManagerAssets::Bundle",
         [] {
             MM::Bundle::validateTryCount = 1;
             // The version of the bundle pack is cleared while the try count goes back to 5, so
             // the check covers a member with an empty default and one without.
             MM::Bundle::bundlePackVersion = "v9";
         },
         [] { return MM::Bundle::validateTryCount == 5 && MM::Bundle::bundlePackVersion.empty(); }},
        {"MainManagerSprites", [] { MM::m_MapSprites = MainManagerSprites::SpriteCache{}; },
         [] { return !MM::m_MapSprites; }},
        {"MainManagerAssetLoaders", [] { MM::ASSET_BUNDLE_SPINE_EXCLUSIONS = {"animal_cow"}; },
         [] { return MM::ASSET_BUNDLE_SPINE_EXCLUSIONS.empty(); }},
        {"AudioManager",
         [] {
             // SetInfo takes the whole record, so one transition in an otherwise default Info is
             // enough. The audios are not touched by this change; the check only asks that they
             // are empty as well.
             AudioManager::Info info;
             info.transitions = {"ambience_farm"};
             AudioManager::SetInfo(info);
         },
         [] { return AudioManager::transitions().empty() && AudioManager::audios().empty(); }},
        {"TextUtil", [] { TextUtil::isInitedCharSize = true; }, [] { return !TextUtil::isInitedCharSize; }},
        {"LocalizationManager",
         [] {
             LocalizationManager::m_LangSname = "de";
             // Language and texts are held apart, and a reset has to drop both: texts without a
             // language name, or a name without its texts, is not what a fresh process has.
             LocalizationManager::UpdateData(engine::JSONNode::Parse(R"({"KEY":"text"})"), true);
         },
         [] { return LocalizationManager::m_LangSname.empty() && LocalizationManager::TextCount() == 0; }},

        // --- features, co-op, outer map, adventure ------------------------------------------
        {"StoragesManager", [] { StoragesManager::storages = {}; },
         [] { return StoragesManager::storages[0] != nullptr; }},
        {"StoragesManager::onInventoryChanged",
         [] { KeptSubscriptions().push_back(StoragesManager::onInventoryChanged().Subscribe([] {})); },
         [] { return StoragesManager::onInventoryChanged().HandlerCount() == 0; }},
        {"AnimalBehaviour and RareAnimalBehaviour products",
         [] {
             // The two entries differ in type, and each is looked up by its own method: the goat
             // of type "animals" through GetAnimalsByProduct, the dog of type "rareanimals"
             // through GetRareAnimalsByProduct. The data goes in through StoreManager but is asked
             // for from the animal classes, so resetting the store alone may leave these lookups
             // filled.
             StoreManager::SetAnimalsInfo(engine::JSONNode::Parse(R"([
                 {"sname": "animal_goat", "type": "animals", "drop_resource": [{"name": "material_goat_milk", "count": 1}]},
                 {"sname": "animal_pet_dog", "type": "rareanimals",
                  "drop_resource": [{"name": "material_bone", "count": 1, "prob": 100}]}
             ])"));
         },
         [] {
             return BaseAnimalBehaviour::GetAnimalsByProduct("material_goat_milk").empty() &&
                    BaseAnimalBehaviour::GetRareAnimalsByProduct("material_bone").empty();
         }},
        {"TutorialManager",
         [] {
             TutorialManager::isWaitStartTutorialAtPreloader = true;
             // The routine ends at once. The check asks TutorialCoroutine() whether something is
             // still held, so no real tutorial has to run for this row.
             TutorialManager::StartTutorial(TutorialRoutine(engine::Routine([]() -> engine::Routine { co_return; }())));
             // A hold from before the reset lowers nothing after it.
             static TutorialManager::PauseHold kept;
             // Static, so that the hold outlives this lambda; a local one would end here, before
             // the check runs. After the reset the count is 0 although the hold still exists, and
             // giving it up later must not take the count to -1.
             kept = TutorialManager::RaisePauseLock();
         },
         [] {
             return !TutorialManager::TutorialCoroutine() && TutorialManager::pauseLock() == 0 &&
                    !TutorialManager::isWaitStartTutorialAtPreloader;
         }},
        {"DecorationBehaviour",
         [] {
             // One ability with one decoration is enough, as the check only asks whether the
             // dictionary is empty.
             DecorationBehaviour::dictionaryMapObjectsWithAbility[DecorationBehaviour::AbilityType::SpeedGrowTree] = {
                 "decoration_scarecrow"};
         },
         [] { return DecorationBehaviour::dictionaryMapObjectsWithAbility.empty(); }},
        {"StoreManager", [] { StoreManager::decorations_info["decoration_scarecrow"].abilityValue = 5.f; },
         [] { return StoreManager::decorations_info.empty(); }},
        {"PerkManager", [] { PerkManager::SetActivePerk(PerkAbilityType::SpeedGrowPlant, 2.f, 0, 100); },
         [] { return PerkManager::GetPerkData(PerkAbilityType::SpeedGrowPlant) == nullptr; }},
        {"PerkManager definitions",
         [] { PerkManager::InitParams(engine::JSONNode::Parse(R"({"perks": {"increase_barn": {"positive": true}}})")); },
         [] { return PerkManager::perkList.empty() && PerkManager::perkDict.empty(); }},
        {"DailyBonus5DayUIBehaviour",
         [] {
             // The starting level, the list of days and the two flags are separate pieces of
             // state, so the row sets each of them through its own call.
             DailyBonus5DayUIBehaviour::SetInfo(engine::JSONNode::Parse(R"({"start_from": 3, "days": [{"bonus_sname": "coins", "bonus_value": 5}]})"));
             DailyBonus5DayUIBehaviour::SetDailyBonusCollected(true);
             DailyBonus5DayUIBehaviour::SetDailyBonusInited(true);
         },
         [] {
             // level_start has a default of 100, so a reset to 0 would fail here. It also differs
             // from the 3 in the JSON above, which keeps the default apart from the planted value.
             return !DailyBonus5DayUIBehaviour::isDailyBonusCollected() && !DailyBonus5DayUIBehaviour::isDailyBonusInited() &&
                    DailyBonus5DayUIBehaviour::info().items.empty() && DailyBonus5DayUIBehaviour::info().level_start == 100;
         }},
        {"MainManager::AtlasSpriteData::exceptionAtlasList (kept by a cold start)",
         [] { MM::AtlasSpriteData::InitConfig(engine::JSONNode::Parse(R"(["images/icons/extra"])")); },
         [] { return MM::AtlasSpriteData::exceptionAtlasList.empty(); }},
        {"ChoosenUserAvatarData",
         [] {
             ChoosenUserAvatarData::unlockLevel = 3;
             // The null entry only makes the list non-empty; nothing in this row reads it.
             ChoosenUserAvatarData::allInnerAvatarList.push_back(nullptr);
         },
         [] {
             // The level is compared with the class's own constant, so the row follows when that
             // constant changes.
             return ChoosenUserAvatarData::unlockLevel == ChoosenUserAvatarData::kDefaultUnlockLevel &&
                    ChoosenUserAvatarData::allInnerAvatarList.empty();
         }},
        {"ParcelOpenUIBehaviour",
         [] { ParcelOpenUIBehaviour::info = std::make_shared<ParcelOpenUIBehaviour::Info>(); },
         [] { return ParcelOpenUIBehaviour::info == nullptr; }},
        {"CoopChatUIBehaviour",
         [] {
             CoopChatUIBehaviour::deferredSocketMessageList.push_back("hello");
             CoopChatUIBehaviour::m_ConnectedCoopId = 41;
         },
         [] {
             // The waiting messages and the co-op id have to go together: messages held back
             // during one session must not turn up in the chat of the next.
             return CoopChatUIBehaviour::deferredSocketMessageList.empty() &&
                    CoopChatUIBehaviour::m_ConnectedCoopId == 0;
         }},
        {"CoopHouseBehaviour",
         [] {
             // data is dereferenced without a check. That relies on the reset in SetUp, which
             // leaves a record there and not null, as the check of this row demands.
             CoopHouseBehaviour::data->coopId = 5;
             // Called for its side effect: asking for an unknown user enters one in
             // userDictionary. The call for co-op 5 below does the same for coopDictionary.
             CoopHouseBehaviour::User::GetUser("5");
             CoopHouseBehaviour::CoopData::GetCoopData(5);
         },
         [] {
             // data and info() have to be present after a reset, not null, while the two
             // dictionaries have to be empty. Without a co-op coopId is -1 here, whereas the
             // chat's m_ConnectedCoopId above goes back to 0, so the two defaults cannot be
             // swapped.
             return CoopHouseBehaviour::data != nullptr && CoopHouseBehaviour::data->coopId == -1 &&
                    CoopHouseBehaviour::User::userDictionary.empty() &&
                    CoopHouseBehaviour::CoopData::coopDictionary.empty() && CoopHouseBehaviour::info() != nullptr;
         }},
        {"CoopEventBehaviour", [] { CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>(); },
         [] { return CoopEventBehaviour::data == nullptr; }},
        {"CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem",
         [] { CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList["fish_carp"] = 2; },
         [] { return CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList.empty(); }},
        {"FishingSpotBehaviour::Info", [] { FishingSpotBehaviour::Info::lureSnameList = {"lure_worm"}; },
         [] { return FishingSpotBehaviour::Info::lureSnameList.empty(); }},
        // --- what the request facade keeps of subsystems not built yet -------------------------
        {"QuestsManager", [] { QuestsManager::lastQuestCompleted = 12; },
         [] { return QuestsManager::lastQuestCompleted == 0; }},
        {"QuestsManager quest list",
         [] {
             // The two quests take different ways: number 5 has a hero and a task of its own,
             // number 6 has the hero "storybook", for which separate lists are kept. One answer
             // thus fills several of the containers the check looks at.
             QuestsManager::SetInfo(engine::JSONNode::Parse(
                 R"({"list": [{"id": 5, "hero": "ben", "tasks": [{"id": "1", "attach_event": "plant", "count": 1}]},
                              {"id": 6, "hero": "storybook"}]})"));
             // Quest 7 is not in the list above; the history of rewarded quests holds bare ids and
             // needs no quest record.
             QuestsManager::AddQuestIdToRewardedList(7);
             QuestsManager::canBenGreet = true;
         },
         [] {
             // The same quests are reachable through several containers, so all of them have to be
             // emptied. One that was missed would still hand out quests of the previous player,
             // even with m_Quests empty and isInited false.
             return QuestsManager::m_Quests.empty() && QuestsManager::mainScrollRectQuests.empty() &&
                    QuestsManager::m_RewardedHistory.empty() && QuestsManager::m_StorybookQuestsList.empty() &&
                    QuestsManager::m_StorybookQuestsDict.empty() && !QuestsManager::isInited &&
                    !QuestsManager::canBenGreet && QuestsManager::activeAndWithBonusAndQueueQuestCount == 0;
         }},
        {"TaskEntity",
         [] {
             TaskEntity::Info::InitStaticData();
             // The returned name is dropped; what counts is what the call may leave in the
             // dictionary. That one is not empty by default but has 21 entries, so a single entry
             // added by a lookup makes it 22 and shows up in the check.
             TaskEntity::Info::GetIconNameForTask("move", "", false);
         },
         [] { return !TaskEntity::Info::isStaticDataInited() && TaskEntity::taskToIconNameDict().size() == 21; }},
        {"SeasonEventQuestManager",
         [] {
             SeasonEventManager::eventType3Data = SeasonEventManager::EventType3Data{};
             // Set before AddQuests and to the same name as the hero of the quest below, so that
             // the quest belongs to the character of the running event.
             SeasonEventManager::eventType3Data->questCharacterName = "snowman";
             SeasonEventQuestManager::AddQuests(
                 engine::JSONNode::Parse(R"({"list": [{"id": 8, "hero": "snowman"}]})"), {});
             SeasonEventQuestManager::completedQuestCount = 2;
         },
         [] {
             // The row covers two classes: the quest and the count belong to
             // SeasonEventQuestManager, the event record to SeasonEventManager. Both have to be
             // reset, or a quest would outlive its event or an event its quests.
             return SeasonEventQuestManager::GetCurrentQuest() == nullptr &&
                    SeasonEventQuestManager::completedQuestCount == 0 && !SeasonEventManager::eventType3Data;
         }},
        {"TutorialManager storybook completion", [] { TutorialManager::isStorybookCompleteInQueue = true; },
         [] { return !TutorialManager::isStorybookCompleteInQueue; }},
        {"OrderBoardBehaviour", [] { OrderBoardBehaviour::dropMaterialList = std::vector<std::string>{"material_nail"}; },
         [] { return !OrderBoardBehaviour::dropMaterialList.has_value(); }},
        {"OrderBoardBehaviour board",
         [] {
             OrderBoardBehaviour::orders[0] = OrderBoardBehaviour::Order();
             // 0 is a real key, the one of the order entered just above. That is why the value for
             // no order is -1, and why a reset to 0 would be wrong.
             OrderBoardBehaviour::progressId = 0;
             OrderBoardBehaviour::speedUpRubies = 5;
             OrderBoardBehaviour::staticData.emplace(engine::JSONNode::Parse(R"({"active": true})"));
             OrderBoardBehaviour::isWaitCompleteOrderResponse = true;
         },
         [] {
             // info is asked for here although the change does not set it, so the row also notices
             // when something else has filled it. The wait flag matters as much as the orders:
             // left true, the board would go on waiting for an answer that belongs to the old
             // session.
             return OrderBoardBehaviour::orders.empty() && OrderBoardBehaviour::progressId == -1 &&
                    OrderBoardBehaviour::speedUpRubies == 0 && !OrderBoardBehaviour::staticData &&
                    !OrderBoardBehaviour::info && !OrderBoardBehaviour::isWaitCompleteOrderResponse;
         }},
        {"TruckBehaviour",
         [] {
             TruckBehaviour::hasBonus = true;
             TruckBehaviour::startMoveTime = 100;
             // info() hands out the record itself, so this assignment changes the shared one and
             // is still visible when the check runs.
             TruckBehaviour::info().moveTime = 1;
         },
         [] {
             // The move time goes back to 5, not to 0, so the record has to be made anew and not
             // merely zeroed.
             return !TruckBehaviour::hasBonus && TruckBehaviour::startMoveTime == 0 &&
                    TruckBehaviour::info().moveTime == 5.f;
         }},
        {"OrderBoardUIBehaviour video wait",
         [] { OrderBoardUIBehaviour::cancellationTokenSource = std::make_shared<engine::CancellationSource>(); },
         [] { return OrderBoardUIBehaviour::cancellationTokenSource == nullptr; }},
        {"ShipOrdersBehaviour", [] { ShipOrdersBehaviour::orders.emplace()[1]; },
         [] { return !ShipOrdersBehaviour::orders.has_value(); }},
        {"DirigibleBehaviour", [] { DirigibleBehaviour::orders[1] = DirigibleBehaviour::Order(); },
         [] { return DirigibleBehaviour::orders.empty(); }},
        {"HelpUIBehaviour", [] { HelpUIBehaviour::info = std::make_shared<HelpUIBehaviour::Info>(); },
         [] { return HelpUIBehaviour::info == nullptr; }},
        {"BalloonSellerBehaviour",
         [] {
             BalloonSellerBehaviour::m_CompetitionData = std::make_shared<BalloonSellerBehaviour::BalloonSellerCompetitionData>();
             // The id gives the record some content, but the check asks only for a null pointer:
             // an emptied record would not be enough here, in contrast to the postman below.
             BalloonSellerBehaviour::m_CompetitionData->eid = "e1";
         },
         [] { return BalloonSellerBehaviour::m_CompetitionData == nullptr; }},
        {"PostmanBehaviour",
         [] {
             PostmanBehaviour::m_CompetitionData = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
             // The id is what tells the planted record from the default one, since the pointer is
             // non-null in both cases. Without this line the row would read as unchanged.
             PostmanBehaviour::m_CompetitionData->eid = "p1";
         },
         // A cold start leaves the postman an empty record, not none.
         [] { return PostmanBehaviour::m_CompetitionData != nullptr && PostmanBehaviour::m_CompetitionData->eid.empty(); }},
        {"AutoBuildingBehaviour::Info", [] { AutoBuildingBehaviour::Info::serverNameList = {"building_offer_bakery"}; },
         [] { return AutoBuildingBehaviour::Info::serverNameList.empty(); }},
        {"AutoBuildingBehaviour",
         [] {
             AutoBuildingBehaviour::mapObjectsFromOfferList = {"autobuilding_offer_bakery"};
             // The offset is kept under the same name as the offer above but in a container of its
             // own, so dropping the list does not drop the offset.
             AutoBuildingBehaviour::shieldOffsetPositionDict["autobuilding_offer_bakery"] = {0.2f, 1.f, 0.f};
         },
         [] {
             return AutoBuildingBehaviour::mapObjectsFromOfferList.empty() &&
                    AutoBuildingBehaviour::shieldOffsetPositionDict.empty();
         }},
        {"StoreManager's houses",
         [] {
             // operator[] adds the missing entry, and that alone moves the table off its default;
             // the level only gives it some content.
             StoreManager::animalHouses_info["animalhouse_dog"].lvl = 3;
             StoreManager::autoBuildings_info["autobuilding_stand"].lifeTime = 60;
         },
         [] { return StoreManager::animalHouses_info.empty() && StoreManager::autoBuildings_info.empty(); }},
        {"ShopUIBehaviour", [] { ShopUIBehaviour::search_arrow = true; }, [] { return !ShopUIBehaviour::search_arrow; }},
        {"DecorationLifeTimeBehaviour", [] { DecorationLifeTimeBehaviour::nameIdList = {"decoration_snowman"}; },
         [] { return DecorationLifeTimeBehaviour::nameIdList.empty(); }},
        {"SanctuaryOrdersManager", [] { SanctuaryOrdersManager::orders[3] = std::make_shared<SanctuaryOrdersManager::Order>(); },
         [] { return SanctuaryOrdersManager::orders.empty(); }},
        {"SanctuaryAnimalOrdersManager", [] { SanctuaryAnimalOrdersManager::orders["animal_panda"] = nullptr; },
         [] { return SanctuaryAnimalOrdersManager::orders.empty(); }},
        {"CaptainsClubManager", [] { CaptainsClubManager::pointsCount = 5; },
         [] { return CaptainsClubManager::pointsCount == 0; }},
        {"CameraManager", [] { CameraManager::positionOnKevinMap = {4.f, 5.f}; },
         [] { return CameraManager::positionOnKevinMap == engine::Vector2{-13.f, 16.f}; }},
        {"CameraManager::OnSliceEnded",
         [] { KeptSubscriptions().push_back(CameraManager::OnSliceEnded.Subscribe([] {})); },
         [] { return CameraManager::OnSliceEnded.HandlerCount() == 0; }},
        {"SanctuaryManager", [] { SanctuaryManager::pineconeCount = 5; },
         [] { return SanctuaryManager::pineconeCount == 0; }},
        {"SanctuaryTerrainManager",
         [] {
             // The marked ids, the area's edge and the offset are three independent pieces of
             // state, so each is moved off its default by its own line.
             SanctuaryTerrainManager::MarkSanctuaryMapId({3, 4}, {1, 1}, 7);
             SanctuaryTerrainManager::sanctuary_area_x_min = 0;
             SanctuaryTerrainManager::m_TilesOffsetSanctuary = {1.f, 2.f, 3.f};
         },
         [] {
             // Neither the edge nor the offset has a default of zero: the edge is -90, and the
             // offset is (-5.4, -405.3, 0). The island's offset in TerrainManager has the same x
             // but y at -205.3, so the two defaults must not be shared.
             return SanctuaryTerrainManager::m_TilesSanctuary.empty() &&
                    SanctuaryTerrainManager::sanctuary_area_x_min == -90 &&
                    SanctuaryTerrainManager::m_TilesOffsetSanctuary == engine::Vector3{-5.4f, -405.3f, 0.f};
         }},
        {"MapObjectSpeedupByAdData", [] { MapObjectSpeedupByAdData::lastVideoShowTimeClient = 5; },
         [] { return MapObjectSpeedupByAdData::lastVideoShowTimeClient == 0; }},
        {"OutmapSeasonEventType1Behaviour",
         [] {
             // An object without any content will do, because the default is a null pointer and
             // not an empty record. The type 2 event below works the same way.
             OutmapSeasonEventType1Behaviour::m_Data =
                 std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
         },
         [] { return OutmapSeasonEventType1Behaviour::m_Data == nullptr; }},
        {"OutmapSeasonEventType2Behaviour",
         [] {
             OutmapSeasonEventType2Behaviour::m_Data =
                 std::make_shared<OutmapSeasonEventType2Behaviour::Data>();
         },
         [] { return OutmapSeasonEventType2Behaviour::m_Data == nullptr; }},
        {"Adventures::AdventureMainManager",
         [] {
             // Any parsed node counts as cached data; the check asks HasCachedMetaData() and does
             // not look at the energy value.
             Adventures::AdventureMainManager::cachedMetaData = engine::JSONNode::Parse(R"({"energy":3})");
         },
         [] { return !Adventures::AdventureMainManager::HasCachedMetaData(); }},
        {"Adventures::AdventureBombManager", [] { Adventures::AdventureBombManager::bombDefaultRadius = 9.f; },
         [] {
             // Compared with the constant, not with a number, so the row stays right when the
             // default radius changes; 9 only has to differ from it.
             return Adventures::AdventureBombManager::bombDefaultRadius ==
                    Adventures::AdventureBombManager::kDefaultBombRadius;
         }},
        {"Adventures::AdventureCompetitionEventManager",
         [] { Adventures::AdventureCompetitionEventManager::tokensCount.Set(4); },
         [] { return Adventures::AdventureCompetitionEventManager::tokensCount.Get() == 0; }},
    };
}

// The reset under test also serves as set-up and clean-up. Each test thus starts from the state
// ResetAll gives, and no planted value reaches other tests in the same process.
class ClientResetTest : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override {
        // Runs while the tokens are still alive, so the events have to drop their listeners
        // themselves. With the tokens cleared first, they could have removed the listeners on
        // their own, and the reset would have less to do than in the tests.
        ClientReset::ResetAll();
        // The list is static, so without this line the tokens of one test would still be held
        // during the next.
        KeptSubscriptions().clear();
    }
};

// Checks the rows against a reset client with nothing changed. A failure here says that a row
// expects a wrong default or that ResetAll does not give it; the next test then shows whether a
// changed value is really put back.
TEST_F(ClientResetTest, EveryRowStartsAtItsDefault) {
    for (const StateRow& row : Rows()) {
        EXPECT_TRUE(row.atDefault()) << row.label;
    }
}

TEST_F(ClientResetTest, ResetAllPutsEveryChangedMemberBack) {
    // Kept in one vector, so that the three loops below walk the same rows in the same order.
    const std::vector<StateRow> rows = Rows();
    for (const StateRow& row : rows) {
        // All changes are made before the first check, so at the time of the reset every class is
        // changed at once. This also catches a reset of one class that brings back or depends on
        // the state of another.
        row.change();
    }
    for (const StateRow& row : rows) {
        // Guards against an empty proof: a row whose change has no effect would pass the last loop
        // without any reset. It also fails when a later row has undone the change. In a row with
        // several members one changed member is enough to make atDefault() false.
        EXPECT_FALSE(row.atDefault()) << row.label << ": the change did not take";
    }
    // One call for the whole table: the rows do not reset their own class, so a class that
    // ResetAll does not reach fails in the loop below.
    ClientReset::ResetAll();
    for (const StateRow& row : rows) {
        // EXPECT and not ASSERT, so that one run names every row that was not restored and does
        // not stop at the first.
        EXPECT_TRUE(row.atDefault()) << row.label;
    }
}

}  // namespace
