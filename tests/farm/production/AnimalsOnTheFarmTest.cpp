// The farm's animals as the client loads them from the stand-in's world and
// the player works them: fed from the radial menu, producing on the clock,
// collected, turned to stone and exchanged, sped up for rubies; the server
// checks each request by its own rules and a refusal re-synchronises.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Screen.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Animator.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/AnimalProductBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using State = BaseAnimalBehaviour::State;
using Age = BaseAnimalBehaviour::Age;
using standinplayer::kUid;
constexpr const char* kChickenFeed = "recipe_chicken_feed";

class AnimalsOnTheFarm : public testsupport::OpenFarmFixture {
public:
    AnimalsOnTheFarm() : OpenFarmFixture("animals") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        menu = hud->radialUIBehaviour.Get();
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
    }

    // The client map id of a server key.
    MapObjectsManager::MapId IdOf(const std::string& key) const {
        for (const auto& [id, serverKey] : WWWManager::Singleton().map_id_server_id) {
            if (serverKey == key) return id;
        }
        return 0;
    }
    BaseAnimalBehaviour* Animal(const std::string& key) const {
        return MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(IdOf(key));
    }
    engine::GameObject* Root(const std::string& key) const {
        BaseMapObjectBehaviour* base = MapObjectsManager::Singleton()->GetMapObjectBehaviour(IdOf(key)) != nullptr
                                           ? MapObjectsManager::Singleton()->GetMapObjectBehaviour(IdOf(key))->baseMapObjectBehaviour.Get()
                                           : nullptr;
        return base != nullptr ? &base->gameObject() : nullptr;
    }
    // A part of the object under the finger: its picture.
    engine::GameObject* Part(const std::string& key) const {
        engine::GameObject* root = Root(key);
        return root != nullptr ? root->FindChild("Sprite") : nullptr;
    }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }
    std::size_t Sent(const std::string& command) const { return server.RequestsTo(command).size(); }
    void LookAt(const std::string& key) {
        const engine::Vector3 at = engine::Transform::Of(*Root(key))->position();
        camera->position({at.x, at.y, camera->position().z});
        harness->Step();
    }
    engine::Vector2 ScreenOf(engine::GameObject& object) const {
        const engine::Vector3 p = engine::Transform::Of(object)->position();
        return {p.x, p.y};
    }
    // The finger takes the menu's element `number` and lets it go over the drop area.
    void DragElementOntoObject(int number) {
        DragDropElementUIBehaviour* element = menu->GetElementByNumber(number);
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->gameObject().activeInHierarchy());
        engine::Vector2 finger = ScreenOf(element->gameObject());
        // The middle of the drop area, which hangs from the object's top down over it.
        const auto corners = menu->dropArea->GetWorldCorners();
        const engine::Vector2 to{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        engine::Input::FeedTouchDown(5, finger);
        harness->Step();
        const engine::Vector2 step{(to.x - finger.x) / 10.f, (to.y - finger.y) / 10.f};
        for (int i = 0; i < 10; ++i) {
            finger = finger + step;
            engine::Input::FeedTouchMove(5, finger);
            harness->Step();
        }
        engine::Input::FeedTouchUp(5, finger);
        harness->Step(2);
    }

    // Each request's own answer is in before the next goes, as a player's next
    // tap comes after it, while the clock stands (the eat second stays where
    // it is): transfers in flight at once may reach the server in any order.
    // The client may send a request a frame or more after the call that
    // asks for it: the stand-in must have one more of `command` than it had
    // before (`sent`) before the answers are in.
    bool AnswersInWithTheClockStill(const std::string& command, std::size_t sent) {
        const double frameSeconds = harness->frameSeconds();
        harness->SetFrameSeconds(0.0);
        const bool in = StepUntil(
            [&] {
                return server.RequestsTo(command).size() > sent &&
                       WWWRequestManager::Singleton().listActiveRequests.empty();
            },
            4000);
        harness->SetFrameSeconds(frameSeconds);
        return in;
    }

    testserver::TestServer& Server() { return server; }
    HudUIBehaviour* hud = nullptr;
    RadialUIBehaviour* menu = nullptr;
    CameraManager* camera = nullptr;
};

// Food dragged from the menu feeds; the animal eats for a second, produces
// for its food's time (the hay cart takes 7.5 % off), its product appears,
// and a tap collects it into the server's holdings.
TEST_F(AnimalsOnTheFarm, FoodFromTheMenuFeedsAndTheProductIsCollected) {
    BaseAnimalBehaviour* chicken = Animal("i_animal_chicken");
    ASSERT_NE(chicken, nullptr);
    ASSERT_TRUE(chicken->canFeed());
    ASSERT_TRUE(chicken->food());
    EXPECT_EQ(chicken->food()->name_id, kChickenFeed);
    harness->Step();
    EXPECT_TRUE(chicken->isFoodShieldShown()) << "a hungry animal shows its food bubble";
    const int feedHeld = ProfileManager::ItemCount(kChickenFeed);
    const long long serverFeed = Held(kChickenFeed);

    LookAt("i_animal_chicken");
    ASSERT_NE(menu, nullptr);
    menu->click(Root("i_animal_chicken"));
    ASSERT_EQ(menu->click(), Root("i_animal_chicken"));
    harness->Step();
    EXPECT_FALSE(chicken->isFoodShieldShown()) << "the bubble hides under the open menu";
    ASSERT_FALSE(menu->items.empty());
    EXPECT_EQ(menu->items[0].name_id, kChickenFeed);
    server.ClearRequests();
    DragElementOntoObject(0);
    const double fedAt = TimeManager::currentTime();
    EXPECT_TRUE(chicken->isEating());
    EXPECT_EQ(ProfileManager::ItemCount(kChickenFeed), feedHeld - 1) << "the food is taken at once";
    EXPECT_FALSE(hud->selectedNameId()) << "the animal took the food once";
    ASSERT_TRUE(StepUntil([&] { return Sent("Animals/feed") > 0; }));
    EXPECT_EQ(server.RequestsTo("Animals/feed")[0].command, "Animals/feed/i_animal_chicken");
    // The local answer ends the wait; the server's count follows its own answer.
    ASSERT_TRUE(StepUntil([&] {
        return !chicken->isWaitResponse && WWWRequestManager::Singleton().listActiveRequests.empty();
    }));
    // The real request is still on its way: the stand-in may have taken it
    // in and not run it yet.
    EXPECT_TRUE(StepUntilDelivered([&] { return Held(kChickenFeed) == serverFeed - 1; })) << Held(kChickenFeed);

    // The eat second, on the frame clock.
    harness->StepSeconds(1.1);
    EXPECT_TRUE(chicken->isProducing());
    EXPECT_EQ(chicken->feedings, 2);
    // Five minutes from the moment the stand-in ran the feeding, on the
    // client's server clock: an answer re-synchronises that clock to that
    // moment, which on a loaded machine lies many frames before the answer
    // is read and may lie some frames after the tap.
    const double produce = 300 * MapObjectsManager::GetTimeMultiplier("animal_chicken");
    const double since = TimeManager::currentTime() - fedAt;
    EXPECT_LE(chicken->leftTime, produce + 1e-3) << since;
    EXPECT_GE(chicken->leftTime, produce - since - 1e-3) << since;
    EXPECT_FALSE(chicken->isFoodShieldShown());
    EXPECT_EQ(chicken->product.Get(), nullptr);

    PassSeconds(300);
    harness->Step();
    ASSERT_TRUE(chicken->isReadyToCollect());
    ASSERT_NE(chicken->product.Get(), nullptr);
    EXPECT_EQ(chicken->product->data.name_id, "material_egg");
    EXPECT_EQ(chicken->product->gameObject().parent()->tag(), "Animal") << "a tap on the product is a tap on the animal";

    const long long eggs = Held("material_egg");
    const long long exp = Held("exp");
    MapTapRouter::ClickDefault(*hud, Part("i_animal_chicken"));
    EXPECT_TRUE(chicken->isOnOutput());
    ASSERT_TRUE(StepUntil([&] { return Sent("Animals/collect") > 0 && !chicken->isWaitResponse; }));
    EXPECT_EQ(server.RequestsTo("Animals/collect")[0].command, "Animals/collect/i_animal_chicken");
    EXPECT_EQ(server.RequestsTo("Animals/collect")[0].Param("is_drop"), std::optional<std::string>("1"));
    // The local answer came first; the server's count follows its own answer.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_TRUE(StepUntilDelivered([&] { return Held("material_egg") == eggs + 1 && Held("exp") == exp + 2; }))
        << Held("material_egg") << " " << Held("exp");
    EXPECT_EQ(chicken->m_State, State::Idle);
    EXPECT_EQ(chicken->product.Get(), nullptr);
    EXPECT_EQ(chicken->age(), Age::Adult) << "two of three feedings used";
}

// The third product's collect turns the chicken to stone; a tap exchanges
// it once for the statue's reward and it leaves the map.
TEST_F(AnimalsOnTheFarm, TheLastCollectMakesAStatueExchangedOnce) {
    BaseAnimalBehaviour* chicken = Animal("m1301");
    ASSERT_NE(chicken, nullptr);
    ASSERT_TRUE(chicken->isReadyToCollect()) << "its second product waits";
    MapTapRouter::ClickDefault(*hud, Part("m1301"));
    ASSERT_TRUE(StepUntil([&] { return Sent("Animals/collect") == 1 && !chicken->isWaitResponse; }));
    auto* kind = Root("m1301")->GetComponentInChildren<AnimalBehaviour>(true);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->feedsLeft(), 1);

    hud->selectedNameId(std::string(kChickenFeed));
    MapTapRouter::ClickSelected(*hud, Part("m1301"));
    ASSERT_TRUE(chicken->isEating());
    ASSERT_TRUE(StepUntil([&] { return Sent("Animals/feed") == 1 && !chicken->isWaitResponse; }));
    harness->StepSeconds(1.1);
    PassSeconds(300);
    harness->Step();
    ASSERT_TRUE(chicken->isReadyToCollect());
    MapTapRouter::ClickDefault(*hud, Part("m1301"));
    harness->Step(2);
    EXPECT_TRUE(chicken->isStone()) << "normal_max_feeds 3 reached and collected";
    EXPECT_FALSE(chicken->food());
    EXPECT_TRUE(BaseAnimalBehaviour::isAnimalStatueTutorialOnShow);
    ASSERT_NE(chicken->stoneObject.Get(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return chicken->stoneSpriteRenderer && chicken->stoneSpriteRenderer->sprite(); }, 300));
    ASSERT_TRUE(StepUntil([&] { return Sent("Animals/collect") == 2 && !chicken->isWaitResponse; }));
    EXPECT_FALSE(chicken->canFeed());
    EXPECT_FALSE(chicken->canCollect());
    EXPECT_FALSE(chicken->canSpeedUp());

    const long long coins = Held("coins");
    MapTapRouter::ClickDefault(*hud, Part("m1301"));
    EXPECT_TRUE(chicken->isOnRemoveStatue);
    EXPECT_FALSE(chicken->Exchange()) << "a second exchange is refused";
    const MapObjectsManager::MapId id = IdOf("m1301");
    ASSERT_TRUE(StepUntil([&] { return MapObjectsManager::Singleton()->GetMapObjectBehaviour(id) == nullptr; }, 600));
    ASSERT_TRUE(StepUntil([&] { return Sent("Animals/exchange") > 0 && Held("coins") == coins + 60; }));
    harness->Step(10);
    EXPECT_EQ(Sent("Animals/exchange"), 1u);
    EXPECT_EQ(server.RequestsTo("Animals/exchange")[0].command, "Animals/exchange/m1301");

    // The world's statue cow loads as one.
    BaseAnimalBehaviour* statue = Animal("m1302");
    ASSERT_NE(statue, nullptr);
    EXPECT_TRUE(statue->isStone());
}

// A producing cow with ten minutes left costs the speed-up row of 5..30
// minutes, 3 rubies, on both sides; the product is there at once.
TEST_F(AnimalsOnTheFarm, ARubySpeedUpPaysTheRowsPrice) {
    BaseAnimalBehaviour* cow = Animal("i_animal_cow");
    ASSERT_NE(cow, nullptr);
    ASSERT_TRUE(cow->isProducing());
    ASSERT_TRUE(cow->canSpeedUp());
    LookAt("i_animal_cow");
    menu->click(Root("i_animal_cow"));
    ASSERT_EQ(menu->click(), Root("i_animal_cow"));
    EXPECT_TRUE(menu->panel.isSpeedup);
    EXPECT_TRUE(menu->items.empty()) << "a producing animal takes no food";
    harness->Step(2);
    EXPECT_EQ(menu->lastCost, 3);
    const int rubies = ProfileManager::ItemCount("ruby");
    const long long serverRubies = Held("ruby");
    menu->SpeedupButtonApproved();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 3);
    EXPECT_TRUE(cow->isReadyToCollect());
    ASSERT_NE(cow->product.Get(), nullptr);
    EXPECT_EQ(cow->product->data.name_id, "material_milk");
    ASSERT_TRUE(StepUntil([&] { return Sent("Map/speedup") > 0 && Held("ruby") == serverRubies - 3; }));
    const auto sent = server.RequestsTo("Map/speedup");
    EXPECT_EQ(sent[0].command, "Map/speedup/i_animal_cow");
    EXPECT_EQ(sent[0].Param("object_type"), std::optional<std::string>("animal"));
}

// The server's refusals by its own rules: each starts the re-synchronisation
// and the animal no longer waits for an answer; the server took and gave
// nothing, and the re-synchronised client shows the server's state again.
TEST_F(AnimalsOnTheFarm, RefusalsResynchroniseWithNothingLost) {
    struct Row {
        const char* what;
        const char* key;
        const char* command;
        std::function<void(AnimalsOnTheFarm&, BaseAnimalBehaviour&)> act;
        State after;
    };
    const std::vector<Row> rows = {
        {"no food on the server", "i_animal_chicken", "Animals/feed",
         [](AnimalsOnTheFarm& t, BaseAnimalBehaviour&) {
             t.Server().SetPlayerItem(kUid, kChickenFeed, 0);
             t.hud->selectedNameId(std::string(kChickenFeed));
             MapTapRouter::ClickSelected(*t.hud, t.Part("i_animal_chicken"));
         },
         State::Idle},
        {"a forged early collect", "i_animal_cow", "Animals/collect",
         [](AnimalsOnTheFarm&, BaseAnimalBehaviour& cow) { cow.Collect(std::nullopt); }, State::Produce},
        {"rubies the server does not see", "i_animal_cow", "Map/speedup",
         [](AnimalsOnTheFarm& t, BaseAnimalBehaviour& cow) {
             t.Server().SetPlayerItem(kUid, "ruby", 0);
             cow.SpeedUp(std::nullopt);
         },
         State::Produce},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BaseAnimalBehaviour* animal = Animal(row.key);
        ASSERT_NE(animal, nullptr);
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        const std::size_t before = Sent(row.command);
        const long long milk = Held("material_milk"), eggs = Held("material_egg"), feed = Held(kChickenFeed);
        row.act(*this, *animal);
        ASSERT_TRUE(StepUntil([&] { return Sent(row.command) > before && WWWRequestManager::synchronizeRequests > synchronisations; }));
        // The animal stops waiting at the refusal; the server kept its state.
        BaseAnimalBehaviour* now = Animal(row.key);
        ASSERT_NE(now, nullptr);
        EXPECT_FALSE(now->isWaitResponse);
        EXPECT_EQ(Held("material_milk"), milk) << "no refused product credited";
        EXPECT_EQ(Held("material_egg"), eggs);
        EXPECT_EQ(server.PlayerHoldings(kUid).Count(kChickenFeed), row.command == std::string("Animals/feed") ? 0 : feed)
            << "no food taken by a refused feeding";

        // The client's own re-synchronisation of the farm, to its end: the
        // placed objects' records as the server has them, applied over as
        // many frames as the farm's objects take.
        UIManager* ui = UIManager::Singleton();
        ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive() && !(ui->errorUI && ui->errorUI->activeSelf()); },
                              6000));
        EXPECT_FALSE(ui->isErrorReloadGame) << "the farm re-synchronised instead of asking for a restart";
        harness->Step(3);
        now = Animal(row.key);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->m_State, row.after) << "the server's state again";
        EXPECT_FALSE(now->isWaitResponse);
        EXPECT_EQ(now->product.Get(), nullptr) << "no refused product kept";
        harness->StepSeconds(1.5);
        EXPECT_EQ(now->m_State, row.after) << "an eat end started before the record does nothing";
    }
}

// What happens inside the eat second: the eat end acts only on an animal
// still eating, so a speed-up (and a collect) there never makes a second
// product; the feeding still counts.
TEST_F(AnimalsOnTheFarm, TheEatSecondRaces) {
    struct Row {
        const char* what;
        const char* key;
        bool speedUp;
        bool collect;
        State after;
        bool product;
    };
    const Row rows[] = {
        {"nothing in between", "i_animal_chicken", false, false, State::Produce, false},
        {"a speed-up in between", "m1303", true, false, State::Ready, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BaseAnimalBehaviour* animal = Animal(row.key);
        ASSERT_NE(animal, nullptr);
        ASSERT_TRUE(animal->canFeed());
        const int feedings = animal->feedings;
        ProfileManager::AddItem(animal->food()->name_id, animal->food()->count);
        ASSERT_TRUE(ProfileManager::TryTakeItem(animal->food()->item(), false));
        const std::string feed = std::string("Animals/feed/") + row.key;
        const std::size_t fed = server.RequestsTo(feed).size();
        animal->Feed(std::nullopt);
        AnimalProductBehaviour* first = nullptr;
        if (row.speedUp) {
            ASSERT_TRUE(AnswersInWithTheClockStill(feed, fed));
            animal->SpeedUp(std::nullopt);
            ASSERT_TRUE(animal->isReadyToCollect());
            first = animal->product.Get();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->data.feedings, feedings) << "the product of the old count";
        }
        harness->StepSeconds(1.2);
        EXPECT_EQ(animal->feedings, feedings + 1);
        EXPECT_EQ(animal->m_State, row.after);
        harness->Step(3);
        EXPECT_EQ(animal->m_State, row.after);
        EXPECT_EQ(animal->product.Get() != nullptr, row.product);
        if (first != nullptr) {
            EXPECT_EQ(animal->product.Get(), first) << "one product, not made again";
        }
    }

    // A speed-up and a collect inside the eat second: idle at its end, and
    // no second product follows.
    BaseAnimalBehaviour* chicken = Animal("m1301");
    ASSERT_NE(chicken, nullptr);
    // The tap collects the lying egg. The local copy answers at once, so the
    // stand-in must have the collect before the feeding that follows it.
    const std::size_t collected = server.RequestsTo("Animals/collect/m1301").size();
    MapTapRouter::ClickDefault(*hud, Part("m1301"));
    ASSERT_TRUE(AnswersInWithTheClockStill("Animals/collect/m1301", collected));
    ASSERT_TRUE(StepUntil([&] { return chicken->canFeed() && !chicken->isWaitResponse; }));
    const int feedings = chicken->feedings;
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    const std::size_t fed = server.RequestsTo("Animals/feed/m1301").size();
    const std::size_t spedUp = server.RequestsTo("Map/speedup/m1301").size();
    chicken->Feed(std::nullopt);
    ASSERT_TRUE(AnswersInWithTheClockStill("Animals/feed/m1301", fed));
    chicken->SpeedUp(std::nullopt);
    ASSERT_TRUE(AnswersInWithTheClockStill("Map/speedup/m1301", spedUp));
    chicken->Collect(std::nullopt);
    harness->Step();
    EXPECT_EQ(chicken->m_State, State::Idle);
    harness->StepSeconds(1.2);
    harness->Step(3);
    // Read the chicken afresh: a re-synchronised farm builds its objects anew.
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, synchronisations) << "nothing was refused";
    chicken = Animal("m1301");
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->feedings, feedings + 1);
    EXPECT_EQ(chicken->product.Get(), nullptr) << "no second product";
    EXPECT_TRUE(chicken->isStone()) << "the third feeding's collect was its last";
}

// 8.114's age cases: a record of feedings and "collected" against
// "normal_max_feeds" 3, applied to a chicken as the loader does.
TEST_F(AnimalsOnTheFarm, AgeFollowsFeedingsAndCollectedAgainstMaxFeeds) {
    struct Row {
        const char* what;
        int feedings;
        bool collected;
        double tsFromNow;
        int plvl;
        Age age;
        State state;
        int feedsLeft;
        bool product;
    };
    const Row rows[] = {
        {"fresh", 0, true, -1e9, 0, Age::Adult, State::Idle, 3, false},
        {"one feeding left", 2, true, -60, 3, Age::Adult, State::Idle, 1, false},
        {"the last product waits", 3, false, -60, 3, Age::Adult, State::Ready, 0, true},
        {"the last product collected", 3, true, -60, 3, Age::Stone, State::Idle, 0, false},
        {"past the last feeding", 4, false, -60, 3, Age::Stone, State::Idle, -1, false},
        {"producing", 1, false, 600, 3, Age::Adult, State::Produce, 2, false},
        {"producing, started a level lower", 1, false, 600, 2, Age::Adult, State::Ready, 2, true},
    };
    AnimalBehaviour* kind = Root("i_animal_chicken")->GetComponentInChildren<AnimalBehaviour>(true);
    ASSERT_NE(kind, nullptr);
    BaseAnimalBehaviour* chicken = Animal("i_animal_chicken");
    const BaseAnimalBehaviour::Data base = chicken->data();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh binding, as a newly placed object gets.
        kind->info(StoreManager::animals_info.at("animal_chicken"));
        BaseAnimalBehaviour::Data record = base;
        record.feedings = row.feedings;
        record.isCollected = row.collected;
        record.ts = TimeManager::currentTime() + row.tsFromNow;
        record.plvl = row.plvl;
        chicken->m_State = State::Idle;
        kind->data(record);
        harness->Step();
        EXPECT_EQ(chicken->age(), row.age);
        EXPECT_EQ(chicken->m_State, row.state);
        EXPECT_EQ(kind->feedsLeft(), row.feedsLeft);
        EXPECT_EQ(chicken->product.Get() != nullptr, row.product);
        EXPECT_GE(chicken->leftTime, 0.0) << "never below 0";
        if (row.plvl == 2) {
            ASSERT_TRUE(StepUntil([&] { return chicken->canCollect(); }, 10));
            chicken->Collect(std::nullopt);
            ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Animals/collect").empty(); }));
            EXPECT_EQ(server.RequestsTo("Animals/collect").back().Param("collect_by_level"), std::optional<std::string>("1"));
        }
        EXPECT_FALSE(BaseAnimalBehaviour::isAnimalStatueTutorialOnShow) << "a statue at load starts no tutorial";
    }
}

// Ten animals seen again in one frame restart 0.1 s apart; one seen for
// the first time takes the random stagger instead.
TEST_F(AnimalsOnTheFarm, CullingRestartsAreSpacedByTheLeastInterval) {
    std::vector<BaseAnimalBehaviour*> animals;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* root = MapObjectsManager::Singleton()->player_objects->CreateChild("animal_" + std::to_string(i));
        root->SetTag("Animal");
        root->AddComponent<BaseMapObjectBehaviour>()->name_id("animal_chicken");
        animals.push_back(root->CreateChild("MapObject")->AddComponent<BaseAnimalBehaviour>());
    }
    engine::GameObject* hooks = MapObjectsManager::Singleton()->player_objects->CreateChild("hooks");
    auto* hook = hooks->AddComponent<SkeletonCullingBehaviour>();
    hook->SetCullingState(SkeletonCullingBehaviour::CullState::Visible);
    BaseAnimalBehaviour::lastStartAnimationDelayTime = 0;
    const double now = TimeManager::currentTime();
    for (BaseAnimalBehaviour* animal : animals) {
        animal->OnCullStateChanged(hook, SkeletonCullingBehaviour::CullState::Invisible,
                                   SkeletonCullingBehaviour::CullState::Visible);
    }
    EXPECT_EQ(animals[0]->pendingRestartTime, 0) << "the first restarts at once";
    for (std::size_t i = 1; i < animals.size(); ++i) {
        EXPECT_NEAR(animals[i]->pendingRestartTime - now, 0.1 * static_cast<double>(i), 1e-6) << i;
    }
    EXPECT_NEAR(BaseAnimalBehaviour::lastStartAnimationDelayTime - now, 0.9, 1e-6);

    // The stagger goes on from the last one drawn, which the farm's own
    // animals moved while it loaded.
    BaseAnimalBehaviour::lastStartAnimationDelay = 0.f;
    const float stagger = BaseAnimalBehaviour::lastStartAnimationDelay;
    animals[0]->OnCullStateChanged(hook, SkeletonCullingBehaviour::CullState::Undefined,
                                   SkeletonCullingBehaviour::CullState::Visible);
    EXPECT_NE(BaseAnimalBehaviour::lastStartAnimationDelay, stagger) << "a first sighting staggers";
    EXPECT_GT(animals[0]->pendingRestartTime - now, 0.09);
    EXPECT_LE(animals[0]->pendingRestartTime - now, 3.0 + 1e-6);
    // The restarts come due on the clock and leave nothing pending.
    harness->StepSeconds(3.2);
    for (BaseAnimalBehaviour* animal : animals) {
        EXPECT_EQ(animal->pendingRestartTime, 0);
    }
}

// The spaced restarts all wait on one queue: each lands in the first frame
// whose game clock reaches its moment, never sooner, in the order asked.
TEST_F(AnimalsOnTheFarm, SpacedRestartsLandInTheFrameTheirMomentComes) {
    std::vector<BaseAnimalBehaviour*> animals;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* root = MapObjectsManager::Singleton()->player_objects->CreateChild("spaced_" + std::to_string(i));
        root->SetTag("Animal");
        root->AddComponent<BaseMapObjectBehaviour>()->name_id("animal_chicken");
        animals.push_back(root->CreateChild("MapObject")->AddComponent<BaseAnimalBehaviour>());
    }
    engine::GameObject* hooks = MapObjectsManager::Singleton()->player_objects->CreateChild("spaced_hooks");
    auto* hook = hooks->AddComponent<SkeletonCullingBehaviour>();
    hook->SetCullingState(SkeletonCullingBehaviour::CullState::Visible);
    BaseAnimalBehaviour::lastStartAnimationDelayTime = 0;
    const double asked = engine::Time::time();
    for (BaseAnimalBehaviour* animal : animals) {
        animal->OnCullStateChanged(hook, SkeletonCullingBehaviour::CullState::Invisible,
                                   SkeletonCullingBehaviour::CullState::Visible);
    }
    std::vector<double> landedAt(animals.size(), -1);
    for (int frame = 0; frame < 60; ++frame) {
        harness->Step();
        for (std::size_t i = 1; i < animals.size(); ++i) {
            if (landedAt[i] < 0 && animals[i]->pendingRestartTime == 0) {
                landedAt[i] = engine::Time::time();
            }
        }
    }
    const double frameSeconds = harness->frameSeconds();
    for (std::size_t i = 1; i < animals.size(); ++i) {
        const double moment = asked + 0.1 * static_cast<double>(i);
        ASSERT_GE(landedAt[i], 0) << i;
        EXPECT_GE(landedAt[i], moment - 1e-6) << i << " not before its moment";
        EXPECT_LT(landedAt[i] - frameSeconds, moment - 1e-6) << i << " in the first frame at its moment";
    }
}

// The bubble shows only over a hungry, interactable animal without the menu
// on it and outside the first-run tutorial; the product jumps only with an
// interval set, and a collect during a jump ends it at once.
TEST_F(AnimalsOnTheFarm, TheBubbleHidesAndTheProductJumps) {
    BaseAnimalBehaviour* hungry = Animal("i_animal_chicken");
    BaseMapObjectBehaviour* base = Root("i_animal_chicken")->GetComponent<BaseMapObjectBehaviour>();
    ASSERT_NE(base, nullptr);
    struct Row {
        const char* what;
        std::function<void()> set, undo;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"hungry", [] {}, [] {}, true},
        {"not interactable", [&] { base->isInteractable(false); }, [&] { base->isInteractable(true); }, false},
        {"the first-run tutorial",
         [] {
             EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial));
         },
         [] {
             testsupport::StubTutorial::EndRunning();
         },
         false},
        {"another tutorial",
         [] {
             EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::AnimalStatueTutorial));
         },
         [] {
             testsupport::StubTutorial::EndRunning();
         },
         true},
    };
    for (const Row& row : rows) {
        row.set();
        harness->Step();
        EXPECT_EQ(hungry->isFoodShieldShown(), row.shown) << row.what;
        row.undo();
    }

    BaseAnimalBehaviour* ready = Animal("m1301");
    ASSERT_NE(ready->product.Get(), nullptr);
    harness->StepSeconds(3);
    EXPECT_FALSE(ready->isProductJumping) << "no interval, no jump";
    EXPECT_EQ(ready->productJumpLastTime, 0);
    MainManager::settings->product_jump_animation_interval = 2.f;
    ready->productJumpingTime = 5.f;
    ASSERT_TRUE(StepUntil([&] { return ready->isProductJumping; }, 400));
    MapTapRouter::ClickDefault(*hud, Part("m1301"));
    harness->Step(2);
    EXPECT_FALSE(ready->isProductJumping) << "the collect ends the jump at once";
    EXPECT_EQ(ready->product.Get(), nullptr);
}

}  // namespace

namespace {

// While a tutorial holds the map's controls, a product made then answers taps
// exactly as its animal does: two frame ends after it appears, it takes the
// animal's collider state and the animal is kept among the tutorial's enabled
// colliders. Its collect asks the postman's contest for points first.
TEST_F(AnimalsOnTheFarm, DuringATutorialTheNewProductTakesItsAnimalsTapState) {
    BaseAnimalBehaviour* cow = Animal("i_animal_cow");
    ASSERT_NE(cow, nullptr);
    ASSERT_TRUE(cow->isProducing());
    auto* polygon = Root("i_animal_cow")->GetComponentInChildren<engine::PolygonCollider2D>(true);
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::NoType, {.keepLock = true}));
    EXPECT_FALSE(polygon->enabled()) << "the tutorial points elsewhere";

    PassSeconds(3600);
    ASSERT_TRUE(cow->isReadyToCollect());
    AnimalProductBehaviour* made = cow->product.Get();
    ASSERT_NE(made, nullptr);
    auto* box = made->gameObject().parent()->GetComponentInChildren<engine::BoxCollider2D>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->enabled()) << "one frame end so far";
    harness->Step();
    EXPECT_FALSE(box->enabled()) << "the product follows its animal";

    // The collect, on the client's own path, consults the contest (the
    // cow's milk is not the day's material: no points fly) and the product's
    // gain flies.
    testsupport::StubTutorial::EndRunning();
    EXPECT_TRUE(box->enabled()) << "the unlock gives the product its taps with its animal";
    EXPECT_TRUE(polygon->enabled());
    MapTapRouter::ClickDefault(*hud, Part("i_animal_cow"));
    EXPECT_TRUE(cow->isOnOutput());
    harness->Step(2);
    EXPECT_EQ(cow->product.Get(), nullptr);
    bool points = false;
    bool milk = false;
    for (engine::GameObject* child : MapObjectsManager::Singleton()->temp_objects->children()) {
        if (auto* icon = child->GetComponent<MovingObjectBehaviour>()) {
            points = points || icon->data().name_id == "material_postman_point";
            milk = milk || icon->data().name_id == "material_milk";
        }
    }
    EXPECT_TRUE(milk);
    EXPECT_FALSE(points);
}

// Outside tutorials the product keeps its own collider whatever the animal's.
TEST_F(AnimalsOnTheFarm, OutsideTutorialsTheProductKeepsItsCollider) {
    BaseAnimalBehaviour* cow = Animal("i_animal_cow");
    ASSERT_NE(cow, nullptr);
    auto* polygon = Root("i_animal_cow")->GetComponentInChildren<engine::PolygonCollider2D>(true);
    ASSERT_NE(polygon, nullptr);
    polygon->SetEnabled(false);
    const std::size_t kept = NotInClient::Count("TutorialManager::AddEnabledCollider");
    PassSeconds(3600);
    harness->Step(3);
    ASSERT_NE(cow->product.Get(), nullptr);
    auto* box = cow->product->gameObject().parent()->GetComponentInChildren<engine::BoxCollider2D>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(NotInClient::Count("TutorialManager::AddEnabledCollider"), kept);
}

}  // namespace

namespace {

// A hungry animal leaves the update list while nothing its bubble reads
// changes; each change that can move the bubble wakes it, and the bubble
// follows in the first frame after the change, as it did when every
// animal looked each frame: the tap collider (switched, or the object's
// switch for all its colliders), the radial menu opened on it and closed,
// the first-run tutorial, a visit started, and the clock set back before the
// animal's time.
TEST_F(AnimalsOnTheFarm, AHungryAnimalRestsAndEachChangeShowsInTheNextFrame) {
    BaseAnimalBehaviour* hungry = Animal("i_animal_chicken");
    ASSERT_NE(hungry, nullptr);
    BaseMapObjectBehaviour* base = Root("i_animal_chicken")->GetComponent<BaseMapObjectBehaviour>();
    auto* polygon = Root("i_animal_chicken")->GetComponentInChildren<engine::PolygonCollider2D>(true);
    ASSERT_NE(polygon, nullptr);
    harness->Step(2);
    ASSERT_TRUE(hungry->isFoodShieldShown());
    ASSERT_TRUE(hungry->isResting());

    struct Row {
        const char* what;
        std::function<void()> set, undo;
    };
    const std::vector<Row> rows = {
        {"its collider switched off", [&] { polygon->SetEnabled(false); }, [&] { polygon->SetEnabled(true); }},
        {"its object ignoring taps", [&] { base->isInteractable(false); }, [&] { base->isInteractable(true); }},
        {"the menu open on it", [&] { menu->click(Root("i_animal_chicken")); }, [&] { menu->click(nullptr); }},
        {"the first-run tutorial",
         [] {
             EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial));
         },
         [] {
             testsupport::StubTutorial::EndRunning();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.set();
        harness->Step();
        EXPECT_FALSE(hungry->isFoodShieldShown()) << "hidden in the first frame after";
        EXPECT_TRUE(hungry->isResting()) << "and at rest again";
        row.undo();
        harness->Step();
        EXPECT_TRUE(hungry->isFoodShieldShown()) << "back in the first frame after";
        EXPECT_TRUE(hungry->isResting());
    }

    // A visit of another player's farm: its animals are not ours to feed.
    MainManager* core = MainManager::Singleton();
    core->visiting = MainManager::Visiting::Friend;
    core->visiting_uid = "100002";
    core->OnVisitingChanged.Emit();
    harness->Step();
    EXPECT_FALSE(hungry->isFoodShieldShown()) << "no bubble on a visited farm";
    EXPECT_TRUE(hungry->isResting());
    core->visiting = MainManager::Visiting::None;
    core->OnVisitingChanged.Emit();
    harness->Step();
    EXPECT_TRUE(hungry->isFoodShieldShown());

    // The clock set back by a synchronisation to before the animal's time.
    harness->AdvanceRealtime(30);
    BaseAnimalBehaviour::Data record = hungry->data();
    record.ts = TimeManager::currentTime();
    hungry->data(record);
    harness->Step();
    ASSERT_TRUE(hungry->isFoodShieldShown());
    ASSERT_TRUE(hungry->isResting());
    engine::JSONNode answer = engine::JSONNode::Object();
    answer["start_ms"] = (record.ts - 10) * 1000;
    TimeManager::SyncServerTime(answer);
    ASSERT_LT(TimeManager::currentTime(), record.ts) << "the clock went back";
    harness->Step();
    EXPECT_FALSE(hungry->isFoodShieldShown()) << "not hungry before its time";
}

}  // namespace
