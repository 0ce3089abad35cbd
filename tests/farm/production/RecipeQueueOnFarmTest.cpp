// The farm's production buildings run their queues against the stand-in,
// whose server keeps every queue, slot and bought upgrade by its own rules:
// what the map gives the queues, the requests each action sends, a full
// barn, and the refusals, after which the client takes the server's state.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/NotInClient.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/MapObjectsManagerPlayerObjects.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/features/quests/PerkManager.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/farm/production/ProductionTestHelpers.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/StandInClient.h"

namespace {

using ServerJson = nlohmann::json;
using Type = BaseProductionBehaviour::UpgradeInfoType;

using standinplayer::kUid;
// The server's clock while the farm is open: it moves only when a test says.
constexpr long long kStart = 1800000000;
// The world's buildings: server key and client name id.
constexpr const char* kFeedMill = "building_feed_mill_1";
using productiontests::kBakery;
using productiontests::kWorkshop;
constexpr const char* kDairy = "m1009";

// Joins the client's view of a building (Queue, Products) with the server's record of the same
// building (ServerQueue, ServerProfile, Held), so that a test can act on the client and compare
// both sides. The helpers are public because the lambdas of the refusal table, which are not
// members, call them too.
class RecipeQueueOnFarm : public testsupport::OpenFarmFixture {
public:
    RecipeQueueOnFarm() : OpenFarmFixture("recipe-queue") {}

    void SetUp() override {
        // The clock is set before the farm opens, so the state the client loads is timed from
        // kStart; the bakery's cookie, for one, is due at kStart + 3000.
        server.SetTime(kStart);
        OpenTheFarmOnTheStandIn();
        // A failed ASSERT in the opening returns from that function alone, so without this check
        // the lookup below would run on a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        // The tests use the feed mill without a null check of their own and rely on this one.
        ASSERT_NE(Queue(kFeedMill), nullptr);
    }

    // Gives the refusal table's lambdas the server, so they can change the player's holdings there
    // without the client knowing.
    testserver::TestServer& stand_in() { return server; }

    // Both clocks on by the same time: the stand-in's was set, so it stands
    // still until moved.
    void Advance(long long seconds) {
        // Moving one clock alone would part the finish times the client works out from those the
        // server stores.
        server.AdvanceTime(seconds);
        harness->AdvanceRealtime(static_cast<double>(seconds));
    }

    // Searches the map-id-to-server-key table backwards, from key to id, and gives null for a key
    // it does not hold. The refusal checks look a building up again through this instead of
    // keeping a pointer, since the farm is loaded anew in between.
    static BaseProductionBehaviour* Queue(const std::string& serverKey) {
        const auto& ids = WWWManager::Singleton().map_id_server_id;
        for (const auto& [mapId, key] : ids) {
            if (key == serverKey) {
                return MapObjectsManager::GetMapObject<BaseProductionBehaviour>(mapId);
            }
        }
        return nullptr;
    }
    static std::uint64_t MapId(const BaseProductionBehaviour& queue) { return queue.baseMapObjectBehaviour->map_id; }
    // What the production window does on a drop: the start request, then the product.
    static void Start(BaseProductionBehaviour& queue, const std::string& recipe) {
        // Neither call is guarded by a count of the open slots here, which lets the refusal table
        // start one recipe too many. After both, the client has already paid the ingredients and
        // shows the product, before the server has answered.
        WWWManager::Singleton().Start_Production(MapId(queue), recipe, false);
        queue.PlaceProduct(recipe, false);
    }
    // An object keyed by slot, "q1" for the client's slot 1. A building whose record has no queue
    // gives an empty object, so size(), empty() and contains() work on the result either way.
    ServerJson ServerQueue(const std::string& key) const {
        return ServerJson::parse(server.PlayerMapItem(kUid, key)).value("queue", ServerJson::object());
    }
    ServerJson ServerProfile() const { return ServerJson::parse(server.PlayerProductionProfile(kUid)); }
    // The server's count; ProfileManager::ItemCount is the client's. Tests compare the two to show
    // that both sides took or gave the same.
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }
    // Counts all requests the server has recorded for the route, so a second collect in the same
    // test is awaited as 2, not as 1.
    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }
    // The count is the running total for the route. The wait for the request to reach the server
    // comes first, because a client with nothing outstanding does not by itself show that the
    // request was sent. False if either wait gives up.
    bool Answered(const std::string& route, std::size_t count) {
        return StepUntil([&] { return Sent(route) >= count; }) && StepUntil([] {
                   return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
               });
    }
    // Writes each product as name@slot, with a star once it is finished: "recipe_bread@1*" is
    // finished bread in slot 1. The list keeps the queue's own order, in which unfinished products
    // stand before finished ones, so it need not follow the slot numbers.
    static std::vector<std::string> Products(const BaseProductionBehaviour& queue) {
        std::vector<std::string> names;
        for (const auto& product : queue.productBehaviours) {
            names.push_back(product->info().name_id + "@" + std::to_string(product->slot) +
                            (product->isProduced() ? "*" : ""));
        }
        return names;
    }
};

// Checks the state as loaded, before any action: finished and unfinished products, an empty queue
// and a building under construction, then the upgrades, the sprites, the saved snapshot and a
// visit to another farm.
TEST_F(RecipeQueueOnFarm, TheMapsBuildingsTakeTheirQueuesSlotsAndUpgrades) {
    BaseProductionBehaviour* mill = Queue(kFeedMill);
    BaseProductionBehaviour* bakery = Queue(kBakery);
    BaseProductionBehaviour* workshop = Queue(kWorkshop);
    BaseProductionBehaviour* dairy = Queue(kDairy);
    ASSERT_NE(bakery, nullptr);
    ASSERT_NE(workshop, nullptr);
    ASSERT_NE(dairy, nullptr);

    EXPECT_EQ(Products(*mill), std::vector<std::string>{"recipe_chicken_feed@1*"});
    EXPECT_EQ(mill->slots(), 3) << "two to start with and the one the profile unlocked";
    // The cookie in slot 3 comes before the bread in slot 1 because it is still baking. That makes
    // front() the running product in the checks below.
    EXPECT_EQ(Products(*bakery), (std::vector<std::string>{"recipe_cookie@3", "recipe_bread@1*"}));
    EXPECT_TRUE(bakery->isProducing());
    EXPECT_EQ(bakery->productBehaviours.front()->ts, static_cast<double>(kStart + 3000));
    EXPECT_TRUE(Products(*workshop).empty());
    EXPECT_EQ(workshop->slots(), 2);
    EXPECT_TRUE(Products(*dairy).empty()) << "under construction";
    EXPECT_FALSE(dairy->productsLayer);

    // The bakery type's time upgrade was bought; the feed mill's was not.
    ASSERT_TRUE(bakery->upgradeInfo());
    ASSERT_NE(bakery->upgradeInfo()->Find(Type::Time), nullptr);
    EXPECT_TRUE(bakery->upgradeInfo()->Find(Type::Time)->isUpgraded);
    EXPECT_FALSE(mill->upgradeInfo()->Find(Type::Time)->isUpgraded);
    EXPECT_EQ(mill->upgradeInfo()->Find(Type::Time)->cost, MainManager::Item("flag_blue", 12));

    // A finished product shows on its building, under the building's object.
    ProductBehaviour* feed = mill->productBehaviours.front().Get();
    ASSERT_NE(feed->spriteRenderer.Get(), nullptr);
    EXPECT_TRUE(feed->spriteRenderer->enabled());
    const engine::GameObject* up = &feed->gameObject();
    // Climbs from the product's object through its parents. The walk ends at the building's object
    // if the product hangs under it, or at null past the root if it does not.
    while (up != nullptr && up != &mill->baseMapObjectBehaviour->gameObject()) {
        up = up->parent();
    }
    EXPECT_NE(up, nullptr) << "a child of the building";
    EXPECT_FALSE(bakery->productBehaviours.front()->spriteRenderer->enabled()) << "still baking";

    // The snapshot taken before an adventure keeps each product's slot, so the
    // farm rebuilt from it names the slots the server knows.
    MapObjectsManager::SaveCurrentMapState();
    ASSERT_TRUE(MapObjectsManager::currentMapData());
    ASSERT_TRUE(MapObjectsManager::currentMapData()->player_objects);
    // Filled from the bakery's record alone. If the snapshot had no such record the list would
    // stay empty and the comparison after the loop would fail, so a missing building cannot pass
    // unnoticed.
    std::vector<std::pair<std::string, int>> kept;
    for (const ProductionBehaviour::Data& record : MapObjectsManager::currentMapData()->player_objects->productions) {
        if (record.server_id == kBakery) {
            for (const auto& product : record.base_data.queue) {
                kept.emplace_back(product.name_id, product.slot);
            }
            EXPECT_EQ(record.base_data.lvl, 1);
        }
    }
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, int>>{{"recipe_cookie", 3}, {"recipe_bread", 1}}));

    // On another's farm a finished product stays out of sight.
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    // The product is finished already; setting the flag again makes it work out its sprite's
    // visibility under the changed visiting state.
    feed->isProduced(true);
    EXPECT_FALSE(feed->spriteRenderer->enabled());
    // The visiting state belongs to the shared MainManager, so it is put back before the product
    // is asked to show itself again.
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
    feed->isProduced(true);
    EXPECT_TRUE(feed->spriteRenderer->enabled());
}

// Follows the mill's queue through a whole round: clear it, queue three recipes, let them finish
// one by one, then collect from the middle. The first collect matters for the rest, as it frees
// slot 1 and so makes the new products q1, q2 and q3.
TEST_F(RecipeQueueOnFarm, QueuedRecipesFinishInOrderAndAreCollectedAllOrBySlot) {
    BaseProductionBehaviour* mill = Queue(kFeedMill);
    const long long feed = Held("recipe_chicken_feed");
    const long long exp = Held("exp");

    // A tap on the map collects everything finished: no slot named.
    ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
    // The client empties the queue at once, before the server has answered.
    EXPECT_TRUE(mill->productBehaviours.empty());
    ASSERT_TRUE(Answered("Crafting/collect", 1));
    const auto collect = server.RequestsTo("Crafting/collect");
    EXPECT_EQ(collect[0].Param("building_id"), kFeedMill);
    EXPECT_EQ(collect[0].Param("slot_id"), std::nullopt);
    // One product on the building is worth three units of feed and 2 exp, so products in the queue
    // and items in the barn are not counted alike.
    EXPECT_EQ(Held("recipe_chicken_feed"), feed + 3);
    EXPECT_EQ(Held("exp"), exp + 2);

    // Three 60 s recipes started at T, T + 5 and T + 6.
    const long long wheat = Held("material_wheat");
    // Finish times on the client are measured from this reading of its own clock, those on the
    // server from kStart.
    const double T = TimeManager::time();
    Start(*mill, "recipe_chicken_feed");
    // Waiting for the answer before the clock moves lets the server handle this start at kStart,
    // the next at kStart + 5 and the third at kStart + 6.
    ASSERT_TRUE(Answered("Crafting/add_to_queue", 1));
    Advance(5);
    Start(*mill, "recipe_chicken_feed");
    ASSERT_TRUE(Answered("Crafting/add_to_queue", 2));
    Advance(1);
    Start(*mill, "recipe_chicken_feed");
    ASSERT_TRUE(Answered("Crafting/add_to_queue", 3));
    for (const auto& sent : server.RequestsTo("Crafting/add_to_queue")) {
        EXPECT_EQ(sent.Param("building_id"), kFeedMill);
        EXPECT_EQ(sent.Param("recipe_sname"), "recipe_chicken_feed");
    }
    std::vector<double> ready;
    for (const auto& product : mill->productBehaviours) {
        ready.push_back(product->ts - T);
    }
    // The second recipe, started at T + 5, is not due at T + 65: it waits for the first to end at
    // T + 60 and runs to T + 120. The third follows it to T + 180.
    EXPECT_EQ(ready, (std::vector<double>{60, 120, 180})) << "each after the one before, on the client's clock";
    EXPECT_EQ(Held("material_wheat"), wheat - 3) << "the server took the ingredients";
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 3) << "so did the client";
    // The server reaches the same chain by its own reckoning and numbers the slots in the order
    // the starts arrived.
    EXPECT_EQ(ServerQueue(kFeedMill),
              (ServerJson{{"q1", {{"sname", "recipe_chicken_feed"}, {"ts", kStart + 60}}},
                          {"q2", {{"sname", "recipe_chicken_feed"}, {"ts", kStart + 120}}},
                          {"q3", {{"sname", "recipe_chicken_feed"}, {"ts", kStart + 180}}}}));

    // They finish in order, each at its time.
    Advance(55);
    // With the 5 and 1 seconds before, 61 have passed since T: past the first recipe's 60 and well
    // short of the second's 120.
    ASSERT_TRUE(StepUntil([&] { return mill->drops().size() == 1; }));
    // The finished product has moved behind the two still waiting, though its slot number stays 1.
    EXPECT_EQ(Products(*mill), (std::vector<std::string>{"recipe_chicken_feed@2", "recipe_chicken_feed@3",
                                                         "recipe_chicken_feed@1*"}));
    Advance(120);
    // Now 181 seconds have passed since T, one more than the last recipe needs.
    ASSERT_TRUE(StepUntil([&] { return mill->drops().size() == 3; }));
    harness->Step();
    EXPECT_FALSE(mill->isProducing());

    // The window's slot collects only its own product: "q2".
    ASSERT_TRUE(mill->TryCollect(-1, false, 2, false, 0, 0));
    ASSERT_TRUE(Answered("Crafting/collect", 2));
    // The client's slot number 2 goes out as the server's key "q2"; the collect from the map above
    // sent no slot at all.
    EXPECT_EQ(server.RequestsTo("Crafting/collect")[1].Param("slot_id"), "q2");
    // The other two keep their slots: taking out the middle product does not renumber the queue on
    // either side.
    EXPECT_EQ(Products(*mill), (std::vector<std::string>{"recipe_chicken_feed@3*", "recipe_chicken_feed@1*"}));
    EXPECT_EQ(ServerQueue(kFeedMill).size(), 2u);
    EXPECT_FALSE(ServerQueue(kFeedMill).contains("q2"));

    // An empty slot gives nothing and asks nothing.
    EXPECT_FALSE(mill->TryCollect(-1, false, 2, false, 0, 0));
    // Some frames pass first, so that a request sent by mistake would have reached the server
    // before the count is read.
    harness->Step(10);
    EXPECT_EQ(Sent("Crafting/collect"), 2u);
}

// The hammer takes 300 seconds. After 100 of them the rest is bought off, and a single request
// both finishes the recipe and collects it.
TEST_F(RecipeQueueOnFarm, ASpeedUpFinishesTheRunningRecipeAndCollectsIt) {
    BaseProductionBehaviour* workshop = Queue(kWorkshop);
    Start(*workshop, "recipe_hammer");
    ASSERT_TRUE(Answered("Crafting/add_to_queue", 1));
    Advance(100);
    harness->Step();
    ASSERT_TRUE(workshop->canSpeedUp());
    const long long rubies = Held("ruby");
    const long long hammers = Held("recipe_hammer");
    // The window takes the price of the time left before it speeds up.
    const int price = MainManager::GetSpeedupCostByTime("recipe_hammer", static_cast<int>(workshop->CurrentLeftTime()));
    // About 200 of the 300 seconds are left, which costs 5 rubies.
    EXPECT_EQ(price, 5);
    // SpeedUp does not stand in for the payment: the client's rubies are taken here, while the
    // server charges its own count when the request arrives.
    ASSERT_TRUE(ProfileManager::TakeItem("ruby", price));
    // Read before the speed-up, which removes the product and with it the time left.
    const double left = workshop->CurrentLeftTime();
    workshop->SpeedUp();
    EXPECT_TRUE(workshop->productBehaviours.empty()) << "collected at once";
    ASSERT_TRUE(Answered("Crafting/speedup_recipe", 1));
    const auto sent = server.RequestsTo("Crafting/speedup_recipe")[0];
    EXPECT_EQ(sent.Param("building_id"), kWorkshop);
    EXPECT_EQ(sent.Param("slot_id"), "q1");
    EXPECT_EQ(sent.Param("collect"), "1");
    const int estimated = std::stoi(sent.Param("time_estimated").value_or("0"));
    EXPECT_EQ(estimated, static_cast<int>(std::floor(left)));
    // The shift is the part of the 300 seconds already spent: with 200 estimated as left it would
    // be 100.
    EXPECT_EQ(std::stoi(sent.Param("time_shift").value_or("0")), 300 - estimated);
    EXPECT_EQ(Held("ruby"), rubies - price) << "the server charged what the client took";
    EXPECT_EQ(Held("recipe_hammer"), hammers + 1);
    EXPECT_TRUE(ServerQueue(kWorkshop).empty());
    // The speed-up request carried collect=1, so a separate collect would ask for a product the
    // server has already handed over.
    EXPECT_EQ(Sent("Crafting/collect"), 0u);
}

// Tries three ways to a product while the barn is full: a tap on the map, a speed-up, and a
// collect while the barn's tutorial is due. In each the product must stay on its building and no
// collect request may go out.
TEST_F(RecipeQueueOnFarm, AFullBarnKeepsTheProductOnTheBuilding) {
    BaseProductionBehaviour* workshop = Queue(kWorkshop);
    BaseProductionBehaviour* mill = Queue(kFeedMill);
    Start(*workshop, "recipe_hammer");
    ASSERT_TRUE(Answered("Crafting/add_to_queue", 1));
    auto barn = StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER];
    ASSERT_TRUE(barn);
    // Full with the world's barn perk (half as much again) counted.
    barn->capacity = static_cast<int>(barn->count / PerkManager::GetStorageMultiplier("storage_barn"));
    // With a multiplier of 1 the division above would change nothing and the perk would go
    // untested.
    ASSERT_GT(PerkManager::GetStorageMultiplier("storage_barn"), 1.0f);
    // With this flag unset a collect into the full barn starts the tutorial instead of showing the
    // text, as the end of the test does on purpose.
    MainManager::myUserInfo->barn_tutorial = true;  // its full-storage tutorial was shown

    // A tap on the map: the rising text over the building, nothing
    // collected, nothing sent.
    CameraManager* camera = CameraManager::Singleton();
    MapObjectBehaviour* building = farmtouches::Object(kFeedMill);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(building, nullptr);
    // The camera is brought to the building first, since the text's place is compared with the
    // building's on the screen further down.
    farmtouches::LookAt(*camera, *harness, *building);
    // Counted beforehand, so the check is for exactly one new text, whatever was already rising.
    const std::size_t texts = testsupport::RisingTexts().size();
    EXPECT_FALSE(mill->TryCollect(-1, true, -1, false, 0, 0));
    EXPECT_EQ(mill->drops().size(), 1u);
    ASSERT_EQ(testsupport::RisingTexts().size(), texts + 1);
    FlyingTextBehaviour* full = testsupport::NewestRisingText();
    EXPECT_TRUE(testsupport::RisesFrom(*full, mill->gameObject()));
    EXPECT_EQ(testsupport::TextOf(*full).find("MAP_OBJECT_FLYUP"), std::string::npos) << "a text of the world";
    harness->Step(3);
    // The building as the screen shows it: its tap areas.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (engine::Collider2D* collider :
         building->baseMapObjectBehaviour->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
        const engine::Vector3 low = camera->camera()->WorldToScreenPoint(collider->bounds().min());
        const engine::Vector3 high = camera->camera()->WorldToScreenPoint(collider->bounds().max());
        left = std::min(left, low.x);
        right = std::max(right, high.x);
        bottom = std::min(bottom, low.y);
        top = std::max(top, high.y);
    }
    ASSERT_LT(left, right) << "the building has no tap area";
    const engine::Vector2 at = testsupport::ScreenPlaceOf(*full);
    EXPECT_GE(at.x, left) << "the text rises left of the building";
    EXPECT_LE(at.x, right) << "the text rises right of the building";
    EXPECT_GE(at.y, bottom) << "the text rises below the building";
    // Allows one building height above the top: a building from 100 to 300 on the screen lets the
    // text stand as high as 500.
    EXPECT_LE(at.y, top + (top - bottom)) << "the text rises far above the building";

    // A speed-up still goes, without "collect"; the product stays, finished.
    workshop->SpeedUp();
    // Finished on the client yet still in slot 1, unlike the speed-up with room in the barn, which
    // empties the queue.
    EXPECT_EQ(Products(*workshop), std::vector<std::string>{"recipe_hammer@1*"});
    ASSERT_TRUE(Answered("Crafting/speedup_recipe", 1));
    EXPECT_EQ(server.RequestsTo("Crafting/speedup_recipe")[0].Param("collect"), std::nullopt);
    // The server's clock has not moved in this test, so its present moment is still kStart and the
    // recipe's end has been brought forward to it.
    EXPECT_EQ(ServerQueue(kWorkshop)["q1"]["ts"], kStart) << "finished on the server too";
    harness->Step(10);
    EXPECT_EQ(Sent("Crafting/collect"), 0u);

    // A barn whose tutorial is due starts it and collects nothing.
    MainManager::myUserInfo->barn_tutorial = false;
    EXPECT_FALSE(workshop->TryCollect(-1, false, -1, false, 0, 0));
    EXPECT_EQ(workshop->drops().size(), 1u);
    EXPECT_EQ(TutorialManager::TutorialCoroutine().name(), "TutorialManager::BarnIsFullTutorial");
}

// Covers the two purchases: a slot, which belongs to one building, and an upgrade, which belongs
// to a building type. For both the client's price is taken first and the server then charges its
// own count.
TEST_F(RecipeQueueOnFarm, UnlockingTheNextSlotAndBuyingATypeUpgrade) {
    BaseProductionBehaviour* workshop = Queue(kWorkshop);
    const long long rubies = Held("ruby");
    const auto price = workshop->upgradableBehaviour().upgradeItems();
    ASSERT_TRUE(price);
    ASSERT_EQ(*price, std::vector<MainManager::Item>{MainManager::Item("ruby", 4)});
    ASSERT_TRUE(ProfileManager::TakeItems(*price));
    workshop->MakeUpgrade();
    // The slot opens on the client at once, before the request is answered.
    EXPECT_EQ(workshop->slots(), 3);
    ASSERT_TRUE(Answered("Crafting/unlock_slot", 1));
    const auto unlock = server.RequestsTo("Crafting/unlock_slot")[0];
    EXPECT_EQ(unlock.Param("building_id"), kWorkshop);
    EXPECT_EQ(unlock.Param("slot_id"), "slot_3") << "two slots were open";
    EXPECT_EQ(Held("ruby"), rubies - 4);
    // The server lists the slots bought for a building, not the open total: one bought here on top
    // of the two it began with. A key missing from the profile would read as null with size 0 and
    // fail the check instead of throwing.
    EXPECT_EQ(ServerProfile()["unlock_slot"][kWorkshop].size(), 1u);

    // The feed mill type's time upgrade: bought for every feed mill at once,
    // and a recipe queued afterwards takes 10 % less.
    BaseProductionBehaviour* mill = Queue(kFeedMill);
    const long long flags = Held("flag_blue");
    ASSERT_TRUE(ProfileManager::TakeItem("flag_blue", 12));
    mill->upgradeInfo()->Upgrade(Type::Time);
    EXPECT_TRUE(mill->upgradeInfo()->Find(Type::Time)->isUpgraded);
    ASSERT_TRUE(Answered("Crafting/upgrade", 1));
    const auto upgrade = server.RequestsTo("Crafting/upgrade")[0];
    // The type's name, without the number that ends the building's own key, building_feed_mill_1.
    EXPECT_EQ(upgrade.Param("sname"), "building_feed_mill");
    EXPECT_EQ(upgrade.Param("type"), "time");
    EXPECT_EQ(Held("flag_blue"), flags - 12);
    EXPECT_EQ(ServerProfile()["helicopter_upgrades"]["building_feed_mill"]["time"], 1);
    // Clears the finished product loaded with the farm, so the recipe queued next has the queue to
    // itself, starts at once and takes slot q1.
    ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
    ASSERT_TRUE(Answered("Crafting/collect", 1));
    const double T = TimeManager::time();
    Start(*mill, "recipe_chicken_feed");
    // 60 seconds less 10 % is 54. The queue holds this one product, so back() is the new one.
    EXPECT_EQ(mill->productBehaviours.back()->ts, T + 54);
    ASSERT_TRUE(Answered("Crafting/add_to_queue", 1));
    EXPECT_EQ(ServerQueue(kFeedMill)["q1"]["ts"], kStart + 54);
}

// Each refusal is the server's own rule; the client then takes the server's
// state again: no ingredient, ruby, flag, product or slot lost or kept.
struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // The route whose request the server is to refuse; the test waits for its count to grow.
    const char* route;
    // Brings about the refusal, first changing the server's holdings where the client must believe
    // it can still pay.
    std::function<void(RecipeQueueOnFarm&)> act;
    // Runs after the re-synchronisation and looks at both the client's reloaded state and the
    // server's.
    std::function<void(RecipeQueueOnFarm&)> check;
};

// Google Test finds this by argument-dependent lookup and prints the case's name in messages in
// place of the raw bytes of the struct, so it must stay in the namespace of RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusedQueueActions : public RecipeQueueOnFarm, public ::testing::WithParamInterface<RefusalCase> {};

// The shared course of a refusal: note the counters, act, wait for the request, wait for the
// re-synchronisation to start and to end, then compare the holdings and run the case's own check.
TEST_P(RefusedQueueActions, ResynchroniseWithNothingLost) {
    const RefusalCase& c = GetParam();
    // Past the start-up (the terms accepted): a failed request is repaired
    // in place by reloading the state, not by a restart.
    MainManager::m_Initialized = true;
    // Both counters are read before the action, since the waits below look for growth over these
    // values.
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    const std::size_t before = Sent(c.route);
    c.act(*this);
    // An ASSERT that fails inside the case's lambda leaves the lambda alone; this ends the test as
    // well.
    if (HasFatalFailure()) {
        return;
    }
    // Shows that a request went out, not that it was refused: in StartPastTheOpenSlots two
    // accepted starts have raised the count already. The refusal shows in the synchronisation
    // counter that follows.
    ASSERT_TRUE(StepUntil([&] { return Sent(c.route) > before; }));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }))
        << "the refusal starts a re-synchronisation";
    // The farm and the holdings come again from the server.
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    // The synchronisation must first be seen running; a wait for its end alone could pass before
    // it had begun.
    ASSERT_TRUE(StepUntil([&] { return ui->IsSyncActive(); }));
    ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive() && !(ui->errorUI && ui->errorUI->activeSelf()); }));
    EXPECT_FALSE(ui->isErrorReloadGame);
    // Whatever the client took or gave itself ahead of the answer must be gone, so its counts
    // match the server's again.
    for (const char* item : {"material_wheat", "material_corn", "flag_blue", "ruby", "recipe_cookie", "recipe_hammer"}) {
        EXPECT_EQ(ProfileManager::ItemCount(item), Held(item)) << item;
    }
    harness->Step(30);
    c.check(*this);
}

// Each case takes the client past a rule that the server keeps. The holdings are lowered on the
// server alone, so the client still acts on its older counts and sends the request.
const RefusalCase kRefusals[] = {
    {"StartPastTheOpenSlots", "Crafting/add_to_queue",
     [](RecipeQueueOnFarm& t) {
         BaseProductionBehaviour* workshop = RecipeQueueOnFarm::Queue(kWorkshop);
         RecipeQueueOnFarm::Start(*workshop, "recipe_hammer");
         RecipeQueueOnFarm::Start(*workshop, "recipe_hammer");
         // The workshop has two open slots. Both starts are answered before the third goes out, so
         // the third is the one to be refused.
         ASSERT_TRUE(t.Answered("Crafting/add_to_queue", 2));
         RecipeQueueOnFarm::Start(*workshop, "recipe_hammer");  // the window would not let it go
     },
     [](RecipeQueueOnFarm& t) {
         EXPECT_EQ(RecipeQueueOnFarm::Products(*RecipeQueueOnFarm::Queue(kWorkshop)).size(), 2u);
         EXPECT_EQ(t.ServerQueue(kWorkshop).size(), 2u);
     }},
    {"StartWithoutTheIngredients", "Crafting/add_to_queue",
     [](RecipeQueueOnFarm& t) {
         // One corn is too little for a hammer, while the client still holds its earlier count and
         // lets the start go.
         t.stand_in().SetPlayerItem(kUid, "material_corn", 1);
         RecipeQueueOnFarm::Start(*RecipeQueueOnFarm::Queue(kWorkshop), "recipe_hammer");
     },
     [](RecipeQueueOnFarm& t) {
         EXPECT_TRUE(RecipeQueueOnFarm::Products(*RecipeQueueOnFarm::Queue(kWorkshop)).empty());
         // The reload brings the server's count to the client, and the refused start has taken
         // nothing from it.
         EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 1);
         EXPECT_TRUE(t.ServerQueue(kWorkshop).empty());
     }},
    {"CollectOfASlotNotReady", "Crafting/collect",
     [](RecipeQueueOnFarm&) { RecipeQueueOnFarm::Queue(kBakery)->TryCollect(-1, false, 3, false, 0, 0); },
     [](RecipeQueueOnFarm& t) {
         EXPECT_EQ(RecipeQueueOnFarm::Products(*RecipeQueueOnFarm::Queue(kBakery)),
                   (std::vector<std::string>{"recipe_cookie@3", "recipe_bread@1*"}));
         EXPECT_EQ(ProfileManager::ItemCount("recipe_cookie"), t.Held("recipe_cookie"));
     }},
    {"SpeedUpThePlayerCannotPay", "Crafting/speedup_recipe",
     [](RecipeQueueOnFarm& t) {
         t.stand_in().SetPlayerItem(kUid, "ruby", 0);
         RecipeQueueOnFarm::Queue(kBakery)->SpeedUp();
     },
     [](RecipeQueueOnFarm& t) {
         BaseProductionBehaviour* bakery = RecipeQueueOnFarm::Queue(kBakery);
         EXPECT_EQ(RecipeQueueOnFarm::Products(*bakery), (std::vector<std::string>{"recipe_cookie@3", "recipe_bread@1*"}));
    // The cookie has its old finish time back, so the speed-up the client had already shown is
    // undone.
    EXPECT_EQ(bakery->productBehaviours.front()->ts, static_cast<double>(kStart + 3000));
         EXPECT_EQ(ProfileManager::ItemCount("recipe_cookie"), 0);
         EXPECT_EQ(t.Held("ruby"), 0);
     }},
    {"SlotUnlockThePlayerCannotPay", "Crafting/unlock_slot",
     [](RecipeQueueOnFarm& t) {
         t.stand_in().SetPlayerItem(kUid, "ruby", 0);
         RecipeQueueOnFarm::Queue(kWorkshop)->MakeUpgrade();
     },
     [](RecipeQueueOnFarm& t) {
         // MakeUpgrade had opened a third slot on the client; the reload closes it again.
         EXPECT_EQ(RecipeQueueOnFarm::Queue(kWorkshop)->slots(), 2);
         EXPECT_FALSE(t.ServerProfile()["unlock_slot"].contains(kWorkshop));
     }},
    {"UpgradeWithoutTheFlags", "Crafting/upgrade",
     [](RecipeQueueOnFarm& t) {
         t.stand_in().SetPlayerItem(kUid, "flag_blue", 0);
         RecipeQueueOnFarm::Queue(kFeedMill)->upgradeInfo()->Upgrade(Type::Time);
     },
     [](RecipeQueueOnFarm& t) {
         EXPECT_FALSE(RecipeQueueOnFarm::Queue(kFeedMill)->upgradeInfo()->Find(Type::Time)->isUpgraded);
         EXPECT_EQ(ProfileManager::ItemCount("flag_blue"), 0);
         // The upgrades are kept by building type, so a refused first purchase leaves no entry for
         // the feed mill at all.
         EXPECT_FALSE(t.ServerProfile()["helicopter_upgrades"].contains("building_feed_mill"));
     }},
};

// The generator turns each row's name into the end of the test name, as in
// Table/RefusedQueueActions.ResynchroniseWithNothingLost/UpgradeWithoutTheFlags, so one case can
// be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Table, RefusedQueueActions, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
