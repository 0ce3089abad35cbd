// Production buildings on the farm the client opens against the stand-in:
// the pieces each kind shows built and not, the progress bubble's price by
// started hours, finishing a construction by a tap, for rubies, and what a
// refusal by the server's own rules leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/farm/production/ProductionUpgradeElementUIBehaviour.h"
#include "src/farm/production/ProductionUpgradeUIBehaviour.h"
#include "engine/ui/Button.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"
#include "tests/support/BankWatch.h"
#include "tools/testserver/lib/ScriptBook.h"

namespace {

using standinplayer::kUid;
using MapId = MapObjectsManager::MapId;

class ProductionBuildings : public testsupport::OpenFarmFixture {
public:
    ProductionBuildings() : OpenFarmFixture("production-buildings") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton() != nullptr ? UIManager::Singleton()->hudUI.Get() : nullptr;
        ASSERT_NE(hud, nullptr);
        dairy = Building("m1009");
        bakery = Building("m1008");
        workshop = Building("building_workshop_1");
        ASSERT_NE(dairy, nullptr);
        ASSERT_NE(bakery, nullptr);
        ASSERT_NE(workshop, nullptr);
    }

    static ProductionBehaviour* Building(const std::string& serverId) {
        return MapObjectsManager::GetMapObject<ProductionBehaviour>(WWWManager::Singleton().GetClientMapId(serverId));
    }
    static MapId IdOf(const ProductionBehaviour& building) { return building.data().tile.map_id; }

    // The server clock on a whole second, so times left are exact.
    double WholeSecondNow() {
        const double next = std::ceil(TimeManager::time()) + 10.0;
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(
                                                                static_cast<long long>(next) * 1000) + "}"));
        EXPECT_EQ(TimeManager::time(), next);
        return next;
    }

    static std::string PictureOf(const engine::Ref<engine::SpriteRenderer>& renderer) {
        const engine::SpriteRenderer* r = renderer.Get();
        return r != nullptr && r->sprite() ? r->sprite()->name : std::string("-");
    }

    // The tap router's answer to a tap on the building: the camera reports
    // the building's own object for a tap on its tap area.
    void TapOn(ProductionBehaviour& building) { MapTapRouter::ClickDefault(*hud, &building.gameObject()); }

    HudUIBehaviour* hud = nullptr;
    ProductionBehaviour* dairy = nullptr;
    ProductionBehaviour* bakery = nullptr;
    ProductionBehaviour* workshop = nullptr;
};

TEST(ProductionBuildCost, EveryStartedHourCostsTheHourCost) {
    struct Row {
        double left;
        int hourCost;
        int price;
    };
    const std::vector<Row> rows = {
        {1, 5, 5},       {3600, 5, 5},  {3600.5, 5, 10}, {3601, 5, 10}, {0.001, 5, 5}, {7200, 5, 10},
        {7200.25, 5, 15}, {0, 5, 0},    {-30, 5, 0},     {100, 0, 0},
        // A wait longer than any whole number of seconds is priced as the longest.
        {1e300, 5, (2147483647 + 3599LL) / 3600 * 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        EXPECT_EQ(ProductionBuildProgressUIBehaviour::CostFor(row.left, row.hourCost), row.price);
    }
}

TEST_F(ProductionBuildings, OnlyTheBuildingUnderConstructionHasABubble) {
    ASSERT_EQ(hud->productionBuildProgressUIBehaviours().size(), 1u);
    EXPECT_NE(hud->GetProductionBuildProgressUI(IdOf(*dairy)), nullptr);
    const auto& stored = HudUIBehaviour::productionBuildProgresDataList();
    EXPECT_NE(std::find(stored.begin(), stored.end(), ProductionBuildProgressUIBehaviour::Data(IdOf(*dairy))),
              stored.end());
    for (ProductionBehaviour* built : {bakery, workshop, Building("building_feed_mill_1")}) {
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(built->isCompleted());
        EXPECT_EQ(hud->GetProductionBuildProgressUI(IdOf(*built)), nullptr);
    }
    EXPECT_FALSE(dairy->isCompleted());
}

TEST_F(ProductionBuildings, TheBubbleAsksByStartedHoursAndShowsTheSpeedUpOnlyWhenSelected) {
    ProductionBuildProgressUIBehaviour* bubble = hud->GetProductionBuildProgressUI(IdOf(*dairy));
    ASSERT_NE(bubble, nullptr);
    const double now = WholeSecondNow();
    struct Row {
        int endsIn;       // whole seconds from now
        double later;     // the clock then moves on by this much
        const char* cost;
    };
    // 1 s left, exactly an hour, an hour and half a second.
    const std::vector<Row> rows = {{1, 0, "5"}, {3600, 0, "5"}, {3601, 0.5, "10"}};
    double clock = now;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cost);
        dairy->buildCompletedTime(static_cast<int>(clock) + row.endsIn);
        if (row.later > 0) {
            harness->AdvanceRealtime(row.later);
            clock += row.later;
        }
        hud->UpdatePositionsProductionBuildProgressUI();
        EXPECT_EQ(bubble->speedupButtonCostText->text(), row.cost);
        EXPECT_TRUE(bubble->progressUI->activeSelf());
        EXPECT_FALSE(bubble->readyUI->activeSelf());
    }
    EXPECT_FALSE(bubble->speedupUI->activeSelf()) << "not selected";

    // Selecting it shows the speed-up and takes the confirmation back to its first tap.
    bubble->rubyApproveBehaviour->OnClick();
    ASSERT_TRUE(bubble->rubyApproveBehaviour->isSecondClick());
    ProductionBuildProgressUIBehaviour::SetSelected(dairy);
    hud->UpdatePositionsProductionBuildProgressUI();
    EXPECT_TRUE(bubble->speedupUI->activeSelf());
    EXPECT_FALSE(bubble->rubyApproveBehaviour->isSecondClick());

    // The time is up: only the completion shows.
    dairy->buildCompletedTime(static_cast<int>(std::floor(TimeManager::time())));
    hud->UpdatePositionsProductionBuildProgressUI();
    EXPECT_FALSE(bubble->progressUI->activeSelf());
    EXPECT_FALSE(bubble->speedupUI->activeSelf());
    EXPECT_TRUE(bubble->readyUI->activeSelf());
}

TEST_F(ProductionBuildings, TheBuildingsShowThePiecesOfTheirKindAndState) {
    GrassBehaviour* grass = engine::SceneManager::FindObjectOfType<GrassBehaviour>();
    ASSERT_NE(grass, nullptr);
    struct Row {
        const char* what;
        ProductionBehaviour** building;
        bool completed;
        bool onGrass;
        int width;  // 0: as placed
        const char* basement;  // picture name, "-" for none shown, nullptr for no basement
        const char* ground;
        bool completedModel;
        bool ownSprite;
    };
    const std::vector<Row> rows = {
        {"ordinary 3 wide under construction", &dairy, false, false, 0, "base_0", "foundation_base_3", false, false},
        {"ordinary 4 wide under construction", &dairy, false, false, 4, "base_", "foundation_base_4", false, false},
        {"ordinary built", &bakery, true, false, 0, nullptr, nullptr, true, true},
        {"ordinary built on grass", &bakery, true, true, 0, nullptr, nullptr, true, true},
        {"workshop built", &workshop, true, false, 0, nullptr, "foundation_production_workshop", true, true},
        {"workshop unbuilt on grass", &workshop, false, true, 0, "-", "-", false, false},
        {"workshop built on grass", &workshop, true, true, 0, "-", nullptr, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ProductionBehaviour& building = **row.building;
        MapObjectBehaviour* mapObject = building.mapObjectBehaviour();
        BaseMapObjectBehaviour* base = building.baseMapObjectBehaviour();
        const engine::Vector2Int placed = mapObject->size();
        if (row.width > 0) {
            mapObject->size({row.width, row.width});
        }
        // Fresh pieces for the situation.
        building.OnRemove();
        base->parentGrass = row.onGrass ? grass : nullptr;
        building.isCompleted(row.completed);
        harness->Step(3);

        if (row.basement == nullptr) {
            EXPECT_FALSE(building.basementObject);
        } else {
            ASSERT_TRUE(building.basementObject);
            const std::string picture = PictureOf(building.basementSpriteRenderer);
            if (std::string(row.basement) == "base_") {
                EXPECT_GE(building.lastBasementNumber(), 1);
                EXPECT_LE(building.lastBasementNumber(), 7);
                EXPECT_EQ(picture, "base_" + std::to_string(building.lastBasementNumber()));
            } else if (std::string(row.basement) != "-") {
                EXPECT_EQ(picture, row.basement);
            }
        }
        if (row.ground == nullptr) {
            EXPECT_FALSE(building.groundObject);
        } else {
            ASSERT_TRUE(building.groundObject);
            if (std::string(row.ground) != "-") {
                EXPECT_EQ(PictureOf(building.groundSpriteRenderer), row.ground);
                EXPECT_EQ(mapObject->hideOnMove(), building.groundSpriteRenderer.Get()) << "hidden while moved";
            }
        }
        EXPECT_EQ(static_cast<bool>(building.completedObject), row.completedModel);
        if (row.completedModel) {
            EXPECT_EQ(building.productsLayer->name(), "ProductsLayer");
            EXPECT_EQ(building.particlesLayer->name(), "ParticlesLayer");
        } else {
            EXPECT_FALSE(building.productsLayer) << "nothing can be queued onto a site";
        }
        EXPECT_EQ(base->spriteRenderer->enabled(), row.ownSprite);
        // On locked land no figure moves.
        if (row.onGrass) {
            EXPECT_FALSE(building.skeletonObject);
        }
        mapObject->size(placed);
    }
}

TEST_F(ProductionBuildings, TheFeedMillTurnsItsFigureOnlyOnceBuiltAndOffLockedLand) {
    ProductionBehaviour* mill = Building("building_feed_mill_1");
    ASSERT_NE(mill, nullptr);
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(mill->skeletonObject); }, 200));
    EXPECT_EQ(mill->baseMapObjectBehaviour()->skeletonAnimation.Get(), mill->skeletonAnimation.Get());
    mill->isCompleted(false);
    EXPECT_FALSE(mill->skeletonObject);
    EXPECT_FALSE(mill->baseMapObjectBehaviour()->skeletonAnimation);
    mill->isCompleted(true);
    EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(mill->skeletonObject); }, 200));
    // On locked land the figure goes and the building's own picture comes back.
    mill->baseMapObjectBehaviour()->parentGrass = engine::SceneManager::FindObjectOfType<GrassBehaviour>();
    mill->OnChangeGrass();
    mill->isCompleted(true);
    EXPECT_FALSE(mill->skeletonObject);
    EXPECT_TRUE(mill->baseMapObjectBehaviour()->spriteRenderer->enabled());
}

TEST_F(ProductionBuildings, ATapSelectsAConstructionAndCompletesItOnceItsTimeIsOver) {
    const MapId id = IdOf(*dairy);
    TapOn(*dairy);
    EXPECT_EQ(ProductionBuildProgressUIBehaviour::selectedProductionBehaviour().Get(), dairy);
    harness->Step(3);
    EXPECT_TRUE(server.RequestsTo("Crafting/complete_build").empty()) << "its time is not over";
    EXPECT_FALSE(dairy->isCompleted());

    // The time is over on both clocks: the tap completes it.
    const long long rubies = server.PlayerHoldings(kUid).Count("ruby");
    server.AdvanceTime(1900);
    dairy->buildCompletedTime(static_cast<int>(std::floor(TimeManager::time())) - 1);
    TapOn(*dairy);
    EXPECT_TRUE(dairy->isCompleted());
    EXPECT_EQ(hud->GetProductionBuildProgressUI(id), nullptr) << "the bubble goes";
    const auto& stored = HudUIBehaviour::productionBuildProgresDataList();
    EXPECT_EQ(std::find(stored.begin(), stored.end(), ProductionBuildProgressUIBehaviour::Data(id)), stored.end());
    EXPECT_FALSE(dairy->basementObject);
    EXPECT_FALSE(dairy->groundObject);
    EXPECT_TRUE(dairy->completedObject);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Crafting/complete_build").empty(); }));
    const auto sent = server.RequestsTo("Crafting/complete_build");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("building_id"), "m1009");
    harness->Step(5);
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("ruby"), rubies) << "on time it is free";
    const auto& working = MapObjectsManager::Singleton()->sortedBaseProductionBehaviours;
    EXPECT_TRUE(std::any_of(working.begin(), working.end(), [&](const auto& ref) { return ref.Get() == dairy; }));
}

TEST_F(ProductionBuildings, ATapOnABuiltBuildingCollectsWhatIsReadyOrOpensItsWindow) {
    // The bakery's bread is ready: collected, and the server is told.
    TapOn(*bakery);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Crafting/collect").empty(); }));
    EXPECT_EQ(server.RequestsTo("Crafting/collect")[0].Param("building_id"), "m1008");
    BaseUIBehaviour* window = UIManager::Singleton()->productionUI.Get();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isActive());
    // Nothing ready in the workshop: the storages are read again, then its window opens.
    const std::size_t refreshes = server.RequestsTo("Sklad/get_sklad").size();
    TapOn(*workshop);
    ASSERT_TRUE(StepUntil([&] { return window->isActive(); }));
    // The window opens on the farm's local inventory answer; the real
    // reload leaves after it, a few frames later.
    EXPECT_TRUE(StepUntil([&] { return server.RequestsTo("Sklad/get_sklad").size() > refreshes; }));
    EXPECT_EQ(server.RequestsTo("Crafting/collect").size(), 1u);
}

TEST_F(ProductionBuildings, TheBubblesSpeedUpPaysTheRubiesAndTheServerAgrees) {
    ProductionBuildProgressUIBehaviour* bubble = hud->GetProductionBuildProgressUI(IdOf(*dairy));
    ASSERT_NE(bubble, nullptr);
    ProductionBuildProgressUIBehaviour::SetSelected(dairy);
    hud->UpdatePositionsProductionBuildProgressUI();
    ASSERT_EQ(bubble->speedupButtonCostText->text(), "5") << "half an hour left";
    const int rubies = ProfileManager::ItemCount("ruby");
    ASSERT_GE(rubies, 5);
    bubble->rubyApproveBehaviour->OnClick();
    bubble->rubyApproveBehaviour->OnClick();
    EXPECT_TRUE(dairy->isCompleted());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 5);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Crafting/complete_build").empty(); }));
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kUid).Count("ruby") == rubies - 5; }));
}

TEST(ProductionUpgradePrice, TheLineBreaksWhenLongAndIsColouredByItsFill) {
    using Fill = ProductionUpgradeElementUIBehaviour::ColorFill;
    struct Row {
        int owned;
        int need;
        Fill fill;
        const char* line;
    };
    const std::vector<Row> rows = {
        {12, 5, Fill::None, "12/5"},
        {1200, 25000, Fill::None, "1200/\n25000"},
        {12, 5, Fill::Missing, "<color=red>12</color>/5"},
        {3, 5, Fill::Full, "<color=red>3/5</color>"},
        {5, 3, Fill::Full, "<color=lime>5/3</color>"},
        {1200, 25000, Fill::Full, "<color=red>1200/\n25000</color>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(ProductionUpgradeElementUIBehaviour::PriceLine(row.owned, row.need, row.fill, 8), row.line);
    }
}

TEST_F(ProductionBuildings, TheUpgradeWindowBuysWhatThePlayerHoldsAndSendsIt) {
    BaseProductionBehaviour::InitStaticValues(
        engine::JSONNode::Parse(R"({"production_upgrades_improves": {"coins": 10, "xp": "15%", "time": 20}})"));
    // A kind with the coins and time upgrades only, priced as the world's
    // catalogue prices them.
    auto table = std::make_shared<BaseProductionBehaviour::UpgradeInfo>(
        "building_feed_mill", engine::JSONNode::Parse(R"({"flag_yellow": 5, "flag_blue": 12})"));
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(ui->productionUpgradeUI);
    auto* window = ui->productionUpgradeUI->gameObject().GetComponent<ProductionUpgradeUIBehaviour>();
    ASSERT_NE(window, nullptr);
    // Five yellow flags held, no blue one, here and at the stand-in, so the
    // stand-in accepts the purchase rather than asking for a re-synchronisation.
    ProfileManager::AddItem("flag_yellow", 5 - ProfileManager::ItemCount("flag_yellow"));
    ProfileManager::TakeItem("flag_blue", ProfileManager::ItemCount("flag_blue"));
    server.SetPlayerItem(kUid, "flag_yellow", 5);
    server.SetPlayerItem(kUid, "flag_blue", 0);
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    window->Set("production_feed_mill", table);
    ui->Show(ui->productionUpgradeUI->gameObject().name());
    harness->Step(2);
    ASSERT_EQ(window->elements().size(), 3u);
    ProductionUpgradeElementUIBehaviour& experience = *window->elements()[0];
    ProductionUpgradeElementUIBehaviour& coins = *window->elements()[1];
    ProductionUpgradeElementUIBehaviour& time = *window->elements()[2];
    EXPECT_FALSE(experience.gameObject().activeSelf()) << "the kind has no experience upgrade";
    EXPECT_TRUE(coins.gameObject().activeSelf());
    EXPECT_EQ(coins.effectText->text(), "+10%");
    EXPECT_EQ(coins.buyText->text(), "5/5");
    EXPECT_EQ(time.effectText->text(), "-20%");
    EXPECT_EQ(time.buyText->text(), "0/12");

    // The coins upgrade is paid with the flags held and sent; the window closes.
    ASSERT_TRUE(coins.buyButton->Press());
    EXPECT_EQ(ProfileManager::ItemCount("flag_yellow"), 0);
    EXPECT_TRUE(table->Find(BaseProductionBehaviour::UpgradeInfoType::Coins)->isUpgraded);
    EXPECT_FALSE(window->isActive);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Crafting/upgrade").empty(); }));
    const auto sent = server.RequestsTo("Crafting/upgrade");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("sname"), "building_feed_mill");
    EXPECT_EQ(sent[0].Param("type"), "coins");

    // Without the blue flags nothing is taken or sent; the guidance takes over.
    window->Set("production_feed_mill", table);
    ui->Show(ui->productionUpgradeUI->gameObject().name());
    // The window opens again once its closing has run its course, which the
    // purchase's answer may have kept waiting a few frames.
    ASSERT_TRUE(StepUntil([&] { return window->isActive && time.buyButton->IsInteractable(); }));
    MainManager::block_curtain_hide = false;
    ASSERT_TRUE(time.buyButton->Press());
    EXPECT_FALSE(table->Find(BaseProductionBehaviour::UpgradeInfoType::Time)->isUpgraded);
    EXPECT_TRUE(MainManager::block_curtain_hide);
    EXPECT_FALSE(window->isActive);
    // The request reaches the stand-in as fast as the machine lets it.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Crafting/upgrade").empty(); }));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_EQ(server.RequestsTo("Crafting/upgrade").size(), 1u);
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("flag_yellow"), 0) << "the stand-in took the flags too";
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, synchronisations) << "nothing was refused";
}

TEST_F(ProductionBuildings, StartingWithTheMissingIngredientsBoughtPaysForThemOnTheServer) {
    const MapId mill = IdOf(*Building("building_feed_mill_1"));
    const auto held = [this](const char* name) { return server.PlayerHoldings(kUid).Count(name); };
    const auto queued = [this] {
        return engine::JSONNode::Parse(server.PlayerMapItem(kUid, "building_feed_mill_1"))["queue"].Count();
    };
    struct Row {
        const char* what;
        long long wheat;
        long long rubies;
        bool accepted;
    };
    // The feed takes one wheat; a missing wheat costs one ruby.
    const std::vector<Row> rows = {
        {"nothing missing", 3, 10, false},
        {"too few rubies", 0, 0, false},
        {"the wheat bought", 0, 10, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.SetPlayerItem(kUid, "material_wheat", row.wheat);
        server.SetPlayerItem(kUid, "ruby", row.rubies);
        const std::size_t before = queued();
        const std::size_t sent = server.RequestsTo("Crafting/buy_and_start").size();
        WWWManager::Singleton().Start_Production(mill, "recipe_chicken_feed", true);
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Crafting/buy_and_start").size() > sent; }));
        // Received is not yet executed: the server's counts follow its answer.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        harness->Step(3);
        const auto request = server.RequestsTo("Crafting/buy_and_start").back();
        EXPECT_EQ(request.Param("building_id"), "building_feed_mill_1");
        EXPECT_EQ(request.Param("recipe_sname"), "recipe_chicken_feed");
        // The local answer does not wait for the real one: on a loaded
        // machine the stand-in may not have run it yet.
        EXPECT_TRUE(StepUntilDelivered([&] { return queued() == before + (row.accepted ? 1 : 0); })) << queued();
        EXPECT_EQ(held("ruby"), row.accepted ? row.rubies - 1 : row.rubies);
        EXPECT_EQ(held("material_wheat"), row.wheat) << "bought and used, or untouched";
    }
}

TEST_F(ProductionBuildings, AnotherBuildingOfAKindCostsTheNextStepAndTheShopOffersWhatIsMissing) {
    struct Row {
        const char* name_id;
        bool decreased;
        MapId mapId;
        int coins;
    };
    // One bakery, one feed mill and the workshop stand on the farm.
    const std::vector<Row> rows = {
        {"production_bakery", false, 0, 600},          // the second bakery
        {"production_bakery", true, 0, 300},           // the one placed is the first
        {"production_bakery", false, IdOf(*bakery), 300},  // the server knows it: the first step
        {"production_feed_mill", false, 0, 400},       // the last step beyond the steps
        {"production_workshop", false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name_id) + (row.decreased ? " decreased" : "") + (row.mapId ? " known" : ""));
        const auto price = StoreManager::GetCostPrice(row.name_id, row.decreased, row.mapId);
        ASSERT_TRUE(price.has_value());
        ASSERT_EQ(price->size(), 1u);
        EXPECT_EQ((*price)[0].name_id, "coins");
        EXPECT_EQ((*price)[0].amount(), row.coins);
    }

    int ended = 0;
    ProfileManager::SetCoins(100);
    ASSERT_FALSE(StoreManager::CanBuy("production_bakery").empty());
    EXPECT_EQ(StoreManager::CanBuy("production_bakery")[0].name_id, "coins");
    StoreManager::BuyBaseUI("production_bakery", nullptr, [&] { ++ended; }, false);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(hud->selectedNameId().has_value()) << "nothing to carry";
    EXPECT_TRUE(testsupport::WaitForBankWindow(*harness))
        << "the bank offers the coins";

    ProfileManager::SetCoins(1000);
    EXPECT_TRUE(StoreManager::CanBuy("production_bakery").empty());
    StoreManager::BuyBaseUI("production_bakery", nullptr, [&] { ++ended; }, false);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("production_bakery")) << "carried to be placed";
    hud->selectedNameId(std::nullopt);
}

// Each refusal re-synchronises the client with the server's state: nothing
// it refused is kept, nothing the player had is lost.
TEST_F(ProductionBuildings, ARefusedCompletionOrUpgradeResynchronisesWithNothingLost) {
    const auto held = [this](const char* name) { return server.PlayerHoldings(kUid).Count(name); };
    // The dairy's completion for rubies from its bubble; the client believes it can pay.
    const auto completeTheDairy = [this] {
        ProductionBehaviour* dairyNow = Building("m1009");
        ProfileManager::SetRubies(50);
        ProductionBuildProgressUIBehaviour* bubble = hud->GetProductionBuildProgressUI(IdOf(*dairyNow));
        ASSERT_NE(bubble, nullptr);
        ProductionBuildProgressUIBehaviour::SetSelected(dairyNow);
        hud->UpdatePositionsProductionBuildProgressUI();
        bubble->rubyApproveBehaviour->OnClick();
        bubble->rubyApproveBehaviour->OnClick();
        ASSERT_TRUE(dairyNow->isCompleted());
    };
    const auto dairyAsTheServerKeepsIt = [this] {
        ProductionBehaviour* again = Building("m1009");
        return again != nullptr && !again->isCompleted() && hud->GetProductionBuildProgressUI(IdOf(*again)) != nullptr &&
               engine::JSONNode::Parse(server.PlayerMapItem(kUid, "m1009"))["build_complete"].AsInt() == 0;
    };
    // The feed mill's time upgrade from the upgrade window, paid with the blue flags.
    const auto upgradeTheMill = [this] {
        UIManager* ui = UIManager::Singleton();
        auto* window = ui->productionUpgradeUI->gameObject().GetComponent<ProductionUpgradeUIBehaviour>();
        BaseProductionBehaviour* queue = Building("building_feed_mill_1")->baseProductionBehaviour();
        ASSERT_NE(queue, nullptr);
        ASSERT_TRUE(queue->upgradeInfo());
        window->Set("production_feed_mill", queue->upgradeInfo());
        ui->Show(ui->productionUpgradeUI->gameObject().name());
        harness->Step(2);
        // The client holds the flags the server does.
        ProfileManager::AddItem("flag_blue", 20 - ProfileManager::ItemCount("flag_blue"));
        ASSERT_TRUE(window->elements()[2]->buyButton->Press());
        ASSERT_LT(ProfileManager::ItemCount("flag_blue"), 20) << "paid at once";
        EXPECT_TRUE(queue->upgradeInfo()->Find(BaseProductionBehaviour::UpgradeInfoType::Time)->isUpgraded);
    };
    const auto millAsTheServerKeepsIt = [this] {
        ProductionBehaviour* mill = Building("building_feed_mill_1");
        BaseProductionBehaviour* queue = mill != nullptr ? mill->baseProductionBehaviour() : nullptr;
        const auto* time = queue != nullptr && queue->upgradeInfo()
                               ? queue->upgradeInfo()->Find(BaseProductionBehaviour::UpgradeInfoType::Time)
                               : nullptr;
        return time != nullptr && !time->isUpgraded;
    };
    struct Row {
        const char* what;
        const char* command;
        // Makes the server refuse (by its own rule or a scripted fault).
        std::function<void()> arrange;
        std::function<void()> act;
        std::function<bool()> asTheServerKeepsIt;
    };
    const std::vector<Row> rows = {
        {"a completion with too few rubies on the server", "Crafting/complete_build",
         [this] { server.SetPlayerItem(kUid, "ruby", 4); }, completeTheDairy, dairyAsTheServerKeepsIt},
        {"a completion lost on the way", "Crafting/complete_build",
         [this] {
             server.SetPlayerItem(kUid, "ruby", 20);
             server.Script("Crafting/complete_build", testserver::Behaviour{.refused = true, .times = 1});
         },
         completeTheDairy, dairyAsTheServerKeepsIt},
        {"an upgrade lost on the way", "Crafting/upgrade",
         [this] { server.Script("Crafting/upgrade", testserver::Behaviour{.refused = true, .times = 1}); },
         upgradeTheMill, millAsTheServerKeepsIt},
    };
    // A running client: a refusal starts the farm's reload.
    MainManager::m_Initialized = true;
    MainManager::settings->connection_retry_times = 2;
    WWWRequestManager::responseMaxWaitTime = 3600.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The reload of the row before has ended, and so have its requests:
        // a late one must not meet this row's scripted refusal.
        ASSERT_TRUE(StepUntil([] { return !UIManager::Singleton()->IsSyncActive(); }, 6000));
        // And its own requests are answered: a refusal met while another
        // request waits is queued for a resend instead of reloading.
        ASSERT_TRUE(StepUntil([] {
            return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0 &&
                   !WWWRepeatRequestManager::Singleton().HasRepeatRequests();
        }, 6000));
        harness->Step(5);
        row.arrange();
        const long long rubies = held("ruby");
        const long long flags = held("flag_blue");
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        const std::size_t sent = server.RequestsTo(row.command).size();
        row.act();
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }, 6000));
        EXPECT_EQ(server.RequestsTo(row.command).size(), sent + 1);
        // The farm comes back as the server keeps it, the holdings too.
        EXPECT_TRUE(StepUntil([&] { return row.asTheServerKeepsIt() && ProfileManager::ItemCount("ruby") == rubies; },
                              6000));
        EXPECT_EQ(held("ruby"), rubies) << "nothing taken by the refusal";
        EXPECT_EQ(held("flag_blue"), flags);
    }
}

}  // namespace
