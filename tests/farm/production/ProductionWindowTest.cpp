// The production window on the farm the client opens against the stand-in:
// a tap on a built building opens it on its recipes and slots, the
// ingredient train dragged by the pointer onto the building starts the
// recipe, the ruby button buys what is missing and starts it, the slots
// collect, speed up and unlock, and every refusal leaves nothing lost.
#include <gtest/gtest.h>

#include "tests/support/HudFlights.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour2.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "engine/ui/Canvas.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/farm/production/ProductionTestHelpers.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/StandInClient.h"

namespace {

using engine::Input;
using engine::Vector2;
using Type = BaseProductionBehaviour::UpgradeInfoType;

using productiontests::kBakery;
using productiontests::kWorkshop;
using standinplayer::kUid;

class ProductionWindow : public testsupport::OpenFarmFixture {
public:
    ProductionWindow() : OpenFarmFixture("production-window") {}

    void SetUp() override {
        server.SetPlayerItem(kUid, "material_corn", 5);
        server.SetPlayerItem(kUid, "ruby", 50);
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        hud = UIManager::Singleton() != nullptr ? UIManager::Singleton()->hudUI.Get() : nullptr;
        ASSERT_NE(hud, nullptr);
        window = ProductionUIBehaviour::Registered();
        ASSERT_NE(window, nullptr);
        workshop = Building(kWorkshop);
        bakery = Building(kBakery);
        ASSERT_NE(workshop, nullptr);
        ASSERT_NE(bakery, nullptr);
    }

    void TearDown() override {
        Input::ResetStaticParams();
        OpenFarmFixture::TearDown();
    }

    static ProductionBehaviour* Building(const std::string& serverId) {
        return MapObjectsManager::GetMapObject<ProductionBehaviour>(WWWManager::Singleton().GetClientMapId(serverId));
    }
    static BaseProductionBehaviour* Queue(ProductionBehaviour& building) {
        return building.gameObject().GetComponentInChildren<BaseProductionBehaviour>(true);
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return testsupport::StandInClient::StepUntil(*harness, done, maxFrames);
    }
    bool Answered() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }
    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }
    BaseUIBehaviour& Base() const { return *window->baseUI.Get(); }

    // A tap on the building's object, as the camera reports it, then the
    // frames until the window stands open on a recipe.
    bool Open(ProductionBehaviour& building) {
        MapTapRouter::ClickDefault(*hud, &building.gameObject());
        return StepUntil([&] {
            return Base().isActive() && !Base().isInTransition() && window->product().has_value() &&
                   window->baseProductionBehaviour() == Queue(building);
        });
    }

    // Open, for a test that changed the stand-in's holdings behind the
    // client's back. The window's reload answers from the farm's inventory
    // mirror, which still has the old counts; so a reload goes first and its
    // real answer, waited for on the frame clock, corrects the mirror the
    // window's own reload then answers from.
    bool OpenOnTheServersHoldings(ProductionBehaviour& building) {
        const std::size_t reloads = Sent("Sklad/get_sklad");
        StoragesManager::UpdateData(nullptr, false);
        if (!StepUntil([&] { return Sent("Sklad/get_sklad") > reloads; }) || !Answered()) {
            return false;
        }
        return Open(building);
    }

    static Vector2 At(const engine::Component& c) {
        const engine::Vector3 p = engine::Transform::Of(c.gameObject())->position();
        return {p.x, p.y};
    }
    static Vector2 Centre(const engine::RectTransform& rect) {
        const engine::Vector3 p = rect.position();
        return {p.x, p.y};
    }
    // The finger picks up the first ingredient and carries it in twenty
    // frames to `to`, then lets go.
    void Drag(Vector2 from, Vector2 to) {
        Input::FeedTouchDown(0, from);
        harness->Step();
        for (int s = 1; s <= 20; ++s) {
            const float t = static_cast<float>(s) / 20.0f;
            Input::FeedTouchMove(0, from + (to - from) * t);
            harness->Step();
        }
        Input::FeedTouchUp(0, to);
        harness->Step();
    }
    void DragOntoTheBuilding() {
        Drag(At(*window->GetElementByNumber(0)), Centre(*window->dropArea.Get()));
    }
    // The recipe shown, through the list as the player would scroll to it.
    bool ShowRecipe(const std::string& recipe) {
        const auto& names = window->mainScrollRectNameIds();
        const auto at = std::find(names.begin(), names.end(), recipe);
        if (at == names.end()) {
            return false;
        }
        window->mainScrollRect->MoveToElement(static_cast<int>(at - names.begin()), false, true);
        return StepUntil(
            [&] { return window->product() && window->product()->name_id == recipe && window->mainScrollRect->isIdle(); },
            600);
    }
    static void SetHeld(const std::string& name, int count) {
        const int held = ProfileManager::ItemCount(name);
        if (count > held) {
            ProfileManager::AddItem(name, count - held);
        } else if (count < held) {
            ProfileManager::TakeItem(name, held - count);
        }
    }
    static void TapTwice(RubyApproveBehaviour& approve) {
        approve.button->Press();
        approve.button->Press();
    }

    HudUIBehaviour* hud = nullptr;
    ProductionUIBehaviour* window = nullptr;
    ProductionBehaviour* workshop = nullptr;
    ProductionBehaviour* bakery = nullptr;
};

TEST(ProductionWindowTime, TheTimeUpgradeShortensTheShownTimeCutTowardZero) {
    struct Row {
        int time;
        double percent;
        bool bought;
        int shown;
    };
    const std::vector<Row> rows = {
        {7, 15, true, 5},        // 5.95
        {3600, 10, true, 3240},  // 3240.000...
        {90, 30, true, 63},      // 63.000000001: exactly 0.01 would give 62
        {60, 10, true, 54},
        {7, 15, false, 7},
        {7, 150, true, 0},       // never below 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.time) + " at " + std::to_string(row.percent));
        BaseProductionBehaviour::UpgradeInfo table;
        BaseProductionBehaviour::UpgradeInfoItem item;
        item.type = Type::Time;
        item.isUpgraded = row.bought;
        item.staticInfo = BaseProductionBehaviour::UpgradeStaticInfo{"time", "flag_blue", "", "", row.percent};
        table.upgradeInfo[Type::Time] = item;
        EXPECT_EQ(ProductionUIBehaviour::ProductionTime(row.time, &table), row.shown);
    }
    EXPECT_EQ(ProductionUIBehaviour::ProductionTime(7, nullptr), 7);
}

TEST_F(ProductionWindow, ATapOpensItOnTheRecipesAndTheSlotsOfTheBuilding) {
    BaseProductionBehaviour* queue = Queue(*workshop);
    ASSERT_TRUE(Open(*workshop));
    EXPECT_EQ(window->mainScrollRectNameIds(), (std::vector<std::string>{"recipe_hammer", "recipe_toolbox"}));
    EXPECT_EQ(window->product()->name_id, "recipe_hammer");
    EXPECT_EQ(window->titleText->text(), "Workshop");
    EXPECT_EQ(window->descDefaultText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(300));
    EXPECT_TRUE(window->descDefaultText->gameObject().activeSelf());
    // The world's player holds three hammers, his mining tools.
    EXPECT_EQ(window->ownText->text(), "In the barn: 3");
    // Two of five slots open: the third is offered for its price, the rest hidden.
    const auto& slots = window->slotElements();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_TRUE(slots[0]->gameObject().activeSelf());
    EXPECT_TRUE(slots[1]->gameObject().activeSelf());
    EXPECT_TRUE(slots[2]->gameObject().activeSelf());
    EXPECT_TRUE(slots[2]->isLocked());
    EXPECT_EQ(slots[2]->rubies(), 4);
    EXPECT_TRUE(slots[2]->m_Button->gameObject().activeSelf());
    EXPECT_FALSE(slots[3]->gameObject().activeSelf());
    EXPECT_FALSE(slots[4]->gameObject().activeSelf());
    // The corn is held: nothing missing, the train may go.
    EXPECT_EQ(window->rubies(), 0);
    EXPECT_FALSE(window->missingPanel->activeSelf());
    EXPECT_TRUE(window->arrow->activeSelf());
    const auto* widget = window->GetElementByNumber(0)->itemProgressElementUIBehaviour.Get();
    ASSERT_TRUE(widget->item());
    EXPECT_EQ(widget->item()->name_id, "material_corn");
    EXPECT_FALSE(window->GetElementByNumber(1)->itemProgressElementUIBehaviour->item());

    // Binding it again leaves one change handler; closing unbinds it and
    // remembers the recipe's place.
    const std::size_t handlers = queue->OnChanged.HandlerCount();
    window->baseProductionBehaviour(queue);
    EXPECT_EQ(queue->OnChanged.HandlerCount(), handlers);
    ASSERT_TRUE(ShowRecipe("recipe_toolbox"));
    Base().backButton->Press();
    ASSERT_TRUE(StepUntil([&] { return !Base().isActive(); }));
    EXPECT_EQ(window->baseProductionBehaviour(), nullptr);
    EXPECT_EQ(queue->OnChanged.HandlerCount(), handlers - 1);
    EXPECT_EQ(queue->uiProductNumber, 1);
    ASSERT_TRUE(Open(*workshop));
    EXPECT_EQ(window->product()->name_id, "recipe_toolbox") << "opens on the recipe it closed on";
}

TEST_F(ProductionWindow, TheIngredientTrainDraggedOntoTheBuildingStartsTheRecipe) {
    BaseProductionBehaviour* queue = Queue(*workshop);
    ASSERT_TRUE(Open(*workshop));
    const int corn = ProfileManager::ItemCount("material_corn");
    ASSERT_EQ(corn, 5);
    DragOntoTheBuilding();
    EXPECT_TRUE(window->isPlacing());
    EXPECT_TRUE(window->productDec());
    EXPECT_EQ(window->GetElementByNumber(0)->itemProgressElementUIBehaviour->countText->text(),
              window->GetElementByNumber(0)->itemProgressElementUIBehaviour->CountText(3, 2))
        << "shown without the batch on its way";
    // While it is placed, the back button and a second drag are refused.
    Base().backButton->Press();
    EXPECT_TRUE(Base().isActive());
    EXPECT_FALSE(window->CheckHandler());

    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/add_to_queue") == 1; }));
    const auto request = server.RequestsTo("Crafting/add_to_queue")[0];
    EXPECT_EQ(request.Param("building_id"), kWorkshop);
    EXPECT_EQ(request.Param("recipe_sname"), "recipe_hammer");
    ASSERT_TRUE(StepUntil([&] { return !window->isPlacing(); }));
    ASSERT_EQ(queue->productBehaviours.size(), 1u);
    EXPECT_EQ(queue->productBehaviours[0]->info().name_id, "recipe_hammer");
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 3);
    EXPECT_FALSE(window->productDec());
    EXPECT_TRUE(window->slotElements()[0]->hasTimer());
    EXPECT_EQ(window->slotElements()[0]->product(), queue->productBehaviours[0].Get());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Held("material_corn"), 3) << "the server took the same";
    EXPECT_EQ(queue->productBehaviours.size(), 1u);

    // Dropped outside the building, the train goes home and nothing starts.
    const Vector2 home = At(*window->GetElementByNumber(0));
    Drag(home, home + Vector2{0.0f, 60.0f});
    EXPECT_FALSE(window->isPlacing());
    harness->StepSeconds(2.0);
    EXPECT_EQ(Sent("Crafting/add_to_queue"), 1u);
    EXPECT_TRUE(window->GetElementByNumber(0)->isIdle());
}

// Where a player carries the ingredients most often: onto the queue's free
// slot, which grows under them as the sign that they are taken.
TEST_F(ProductionWindow, TheTrainCarriedOntoTheFreeQueueSlotStartsTheRecipe) {
    BaseProductionBehaviour* queue = Queue(*workshop);
    ASSERT_TRUE(Open(*workshop));
    ASSERT_EQ(queue->freeSlot(), 0);
    ProductionElementUIBehaviour2* slot = window->slotElements()[0].Get();
    ASSERT_NE(slot, nullptr);
    const engine::Vector3 rest = engine::Transform::Of(slot->gameObject())->localScale();
    const Vector2 from = At(*window->GetElementByNumber(0));
    const Vector2 to = At(*slot);
    Input::FeedTouchDown(0, from);
    harness->Step();
    for (int s = 1; s <= 20; ++s) {
        Input::FeedTouchMove(0, from + (to - from) * (static_cast<float>(s) / 20.0f));
        harness->Step();
    }
    EXPECT_GT(engine::Transform::Of(slot->gameObject())->localScale().x, rest.x) << "the free slot grows under the train";
    Input::FeedTouchUp(0, to);
    harness->Step();
    EXPECT_TRUE(window->isPlacing()) << "the drop on the queue is taken";
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/add_to_queue") == 1; }));
    EXPECT_EQ(server.RequestsTo("Crafting/add_to_queue")[0].Param("recipe_sname"), "recipe_hammer");
    ASSERT_TRUE(StepUntil([&] { return !window->isPlacing(); }));
    ASSERT_EQ(queue->productBehaviours.size(), 1u);
    EXPECT_EQ(engine::Transform::Of(slot->gameObject())->localScale().x, rest.x);
}

// Right after a cold start, the first production window the player opens
// with a tap on its building takes the first drag of an ingredient: the
// window is still new, never shown before, and the drag starts on the
// first frame it stands open.
TEST_F(ProductionWindow, TheFirstWindowAfterAColdStartTakesTheFirstDrag) {
    ASSERT_FALSE(Base().isActive()) << "no production window was shown before";
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    MapObjectBehaviour* building = farmtouches::Object(kWorkshop);
    ASSERT_NE(building, nullptr);
    farmtouches::LookAt(*camera, *harness, *building);
    const Vector2 tap = farmtouches::ScreenOf(*camera, *building);
    Input::FeedTouchDown(0, tap);
    harness->Step();
    Input::FeedTouchUp(0, tap);
    ASSERT_TRUE(StepUntil([&] {
        return Base().isActive() && !Base().isInTransition() && window->product().has_value() &&
               window->baseProductionBehaviour() == Queue(*workshop);
    })) << "the tap opened no window on the workshop";
    BaseProductionBehaviour* queue = Queue(*workshop);
    const std::size_t queued = queue->productBehaviours.size();
    DragOntoTheBuilding();
    EXPECT_TRUE(window->isPlacing()) << "the first drag into the new window was not taken";
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/add_to_queue") == 1; }));
    ASSERT_TRUE(StepUntil([&] { return !window->isPlacing(); }));
    EXPECT_EQ(queue->productBehaviours.size(), queued + 1);
}

TEST_F(ProductionWindow, TheRubyButtonBuysWhatIsMissingAndStartsAtOnce) {
    server.SetPlayerItem(kUid, "material_corn", 0);
    SetHeld("material_corn", 0);
    BaseProductionBehaviour* queue = Queue(*workshop);
    ASSERT_TRUE(OpenOnTheServersHoldings(*workshop));
    // Two corn missing at two rubies each.
    EXPECT_EQ(window->rubies(), 4);
    EXPECT_TRUE(window->missingPanel->activeSelf());
    EXPECT_FALSE(window->arrow->activeSelf());
    EXPECT_EQ(window->buyText->text(), "4");
    // The train is refused while anything is missing, silently.
    const std::size_t texts = testsupport::RisingTexts().size();
    DragOntoTheBuilding();
    EXPECT_FALSE(window->isPlacing());
    EXPECT_EQ(testsupport::RisingTexts().size(), texts);

    const int rubies = ProfileManager::ItemCount("ruby");
    TapTwice(*window->rubyApproveBehaviour);
    EXPECT_TRUE(window->isPlacing());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 4);
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/buy_and_start") == 1; }));
    const auto request = server.RequestsTo("Crafting/buy_and_start")[0];
    EXPECT_EQ(request.Param("building_id"), kWorkshop);
    EXPECT_EQ(request.Param("recipe_sname"), "recipe_hammer");
    EXPECT_EQ(Sent("Crafting/add_to_queue"), 0u);
    ASSERT_TRUE(StepUntil([&] { return !window->isPlacing(); }));
    ASSERT_TRUE(Answered());
    ASSERT_EQ(queue->productBehaviours.size(), 1u);
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 0) << "bought and used";
    EXPECT_EQ(Held("material_corn"), 0);
    EXPECT_EQ(Held("ruby"), 50 - 4) << "the server charged what the window showed";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 4);
}

TEST_F(ProductionWindow, RefusalsStartNothingAndLoseNothing) {
    struct Row {
        const char* what;
        const char* recipe;
        std::function<void()> arrange;
        const char* text;  // the rising text, none for a silent refusal
    };
    BaseProductionBehaviour* queue = Queue(*workshop);
    const std::vector<Row> rows = {
        {"below the level", "recipe_toolbox", [] {}, "From level 6"},
        {"a story locks it", "recipe_hammer",
         [] {
             OutmapStorybookBehaviour::Info::storiesRecipeSnameDict()["recipe_hammer"] =
                 std::make_shared<OutmapStorybookBehaviour::StoryData>();
         },
         nullptr},
        {"every slot busy", "recipe_hammer",
         [this, queue] {
             OutmapStorybookBehaviour::Info::storiesRecipeSnameDict().clear();
             // Corn for both runs and a third, so only the slots refuse.
             server.SetPlayerItem(kUid, "material_corn", 6);
             SetHeld("material_corn", 6);
             for (int i = 0; i < 2; ++i) {
                 WWWManager::Singleton().Start_Production(queue->baseMapObjectBehaviour->map_id, "recipe_hammer", false);
                 queue->PlaceProduct("recipe_hammer", false);
             }
             // Answered locally first, both starts leave a few frames later.
             EXPECT_TRUE(StepUntil([this] { return Sent("Crafting/add_to_queue") == 2; }));
             window->RefreshSlots();
         },
         "Every slot is busy"},
    };
    ASSERT_TRUE(Open(*workshop));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.arrange();
        ASSERT_TRUE(ShowRecipe(row.recipe));
        ASSERT_TRUE(Answered());
        const std::size_t starts = Sent("Crafting/add_to_queue") + Sent("Crafting/buy_and_start");
        const std::size_t queued = queue->productBehaviours.size();
        const int corn = ProfileManager::ItemCount("material_corn");
        const std::size_t texts = testsupport::RisingTexts().size();
        DragOntoTheBuilding();
        EXPECT_FALSE(window->isPlacing());
        if (row.text != nullptr) {
            ASSERT_EQ(testsupport::RisingTexts().size(), texts + 1);
            EXPECT_EQ(testsupport::TextOf(*testsupport::NewestRisingText()), row.text);
        } else {
            EXPECT_EQ(testsupport::RisingTexts().size(), texts);
        }
        // Buying what is missing is refused the same way when full, and
        // nothing is paid.
        if (std::string(row.what) == "every slot busy") {
            SetHeld("material_corn", 0);
            window->RefreshProduct();
            ASSERT_GT(window->rubies(), 0);
            const int rubies = ProfileManager::ItemCount("ruby");
            // The drag's text has ended, so the building may show another.
            harness->StepSeconds(testsupport::NewestRisingText()->time + 0.1);
            ASSERT_EQ(testsupport::RisingTexts().size(), texts);
            TapTwice(*window->rubyApproveBehaviour);
            EXPECT_FALSE(window->isPlacing());
            EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies);
            const std::vector<FlyingTextBehaviour*> shown = testsupport::RisingTexts();
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const FlyingTextBehaviour* text) {
                return testsupport::TextOf(*text) == row.text;
            })) << "the refusal rises";
            SetHeld("material_corn", corn);
            window->RefreshProduct();
        }
        harness->StepSeconds(2.0);
        EXPECT_TRUE(window->GetElementByNumber(0)->isIdle()) << "the train is home";
        EXPECT_EQ(Sent("Crafting/add_to_queue") + Sent("Crafting/buy_and_start"), starts);
        EXPECT_EQ(queue->productBehaviours.size(), queued);
        EXPECT_EQ(ProfileManager::ItemCount("material_corn"), corn);
    }
    // The level and story refusals show in the description too.
    ASSERT_TRUE(ShowRecipe("recipe_toolbox"));
    EXPECT_EQ(window->descLockedText->text(), "From level 6");
    EXPECT_FALSE(window->descDefaultText->gameObject().activeSelf());
    OutmapStorybookBehaviour::Info::storiesRecipeSnameDict()["recipe_hammer"] =
        std::make_shared<OutmapStorybookBehaviour::StoryData>();
    ASSERT_TRUE(ShowRecipe("recipe_hammer"));
    EXPECT_EQ(window->descLockedText->text(), "A story unlocks Hammer");
    EXPECT_TRUE(window->gotoStorybookButton->gameObject().activeSelf());
    EXPECT_FALSE(window->clockImage->gameObject().activeSelf());
}

TEST_F(ProductionWindow, TheServerRefusingABoughtStartTakesItsHoldingsBack) {
    // The server holds fewer rubies than the client shows: it refuses, and
    // the client takes the server's holdings and queue again.
    server.SetPlayerItem(kUid, "material_corn", 0);
    SetHeld("material_corn", 0);
    BaseProductionBehaviour* queue = Queue(*workshop);
    ASSERT_TRUE(OpenOnTheServersHoldings(*workshop));
    server.SetPlayerItem(kUid, "ruby", 1);
    // Past the start-up: a refusal is repaired in place by reloading the state.
    MainManager::m_Initialized = true;
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    TapTwice(*window->rubyApproveBehaviour);
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/buy_and_start") == 1; }));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }))
        << "the refusal starts a re-synchronisation";
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(StepUntil([&] { return ui->IsSyncActive(); }));
    ASSERT_TRUE(StepUntil([&] {
        return !ui->IsSyncActive() && !(ui->errorUI && ui->errorUI->activeSelf()) &&
               WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0 &&
               ProfileManager::ItemCount("ruby") == Held("ruby");
    }));
    harness->Step(30);
    EXPECT_FALSE(window->isPlacing());
    for (const char* item : {"ruby", "material_corn"}) {
        EXPECT_EQ(ProfileManager::ItemCount(item), Held(item)) << item;
    }
    EXPECT_EQ(Held("ruby"), 1);
    EXPECT_EQ(Held("material_corn"), 0) << "no bought corn kept";
    ProductionBehaviour* again = Building(kWorkshop);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Queue(*again)->productBehaviours.empty());
    (void)queue;
}

TEST_F(ProductionWindow, TheSlotsCollectSpeedUpAndUnlock) {
    BaseProductionBehaviour* queue = Queue(*bakery);
    // The bread is ready, so a tap would collect it: the window is bound as
    // the router binds it.
    window->baseProductionBehaviour(queue);
    ASSERT_TRUE(StepUntil([&] { return Base().isActive() && !Base().isInTransition(); }));
    // The cookie bakes in position 0, the bread waits in position 1; the
    // bakery's time upgrade shows the bread's 60 s as 54 s.
    const auto& slots = window->slotElements();
    ASSERT_TRUE(slots[0]->hasTimer());
    EXPECT_FALSE(slots[1]->hasTimer());
    EXPECT_TRUE(slots[1]->readyMark->activeSelf());
    EXPECT_TRUE(slots[1]->slotButton->interactable());
    EXPECT_FALSE(slots[0]->slotButton->interactable());
    EXPECT_TRUE(slots[static_cast<std::size_t>(queue->slots())]->isLocked());
    ASSERT_TRUE(ShowRecipe("recipe_bread"));
    EXPECT_EQ(window->descDefaultText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(54));

    // The ready bread, by its own slot.
    slots[1]->slotButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/collect") == 1; }));
    EXPECT_EQ(server.RequestsTo("Crafting/collect")[0].Param("slot_id"), "q1");
    ASSERT_TRUE(Answered());
    ASSERT_EQ(queue->productBehaviours.size(), 1u);

    // The cookie, finished for its price.
    const int price = window->slotElements()[0]->rubies();
    EXPECT_GT(price, 0);
    const int rubies = ProfileManager::ItemCount("ruby");
    TapTwice(*window->slotElements()[0]->rubyApproveBehaviour);
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/speedup_recipe") == 1; }));
    EXPECT_EQ(server.RequestsTo("Crafting/speedup_recipe")[0].Param("slot_id"), "q3");
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Held("ruby"), 50 - price);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - price);

    // The next slot, for its price.
    window->RefreshSlots();
    const int open = queue->slots();
    ProductionElementUIBehaviour2& next = *window->slotElements()[static_cast<std::size_t>(open)];
    ASSERT_TRUE(next.isLocked());
    const int unlock = next.rubies();
    EXPECT_GT(unlock, 0);
    TapTwice(*next.rubyApproveBehaviour);
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/unlock_slot") == 1; }));
    EXPECT_EQ(server.RequestsTo("Crafting/unlock_slot")[0].Param("slot_id"), "slot_" + std::to_string(open + 1));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(queue->slots(), open + 1);
    EXPECT_EQ(Held("ruby"), 50 - price - unlock);
    EXPECT_FALSE(next.isLocked());
    EXPECT_TRUE(window->slotElements()[static_cast<std::size_t>(open + 1)]->isLocked());
}

TEST_F(ProductionWindow, APlacementSurvivesAFlightThatNeverStartsAWindowClosedAndABuildingGone) {
    BaseProductionBehaviour* queue = Queue(*workshop);
    ASSERT_TRUE(Open(*workshop));
    // No move area: the ingredients never fly. The window still places
    // once the flight's time and its grace are over.
    for (const auto& element : window->itemsElements()) {
        element->moveArea = nullptr;
    }
    DragOntoTheBuilding();
    ASSERT_TRUE(window->isPlacing());
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/add_to_queue") == 1; }));
    ASSERT_TRUE(StepUntil([&] { return !window->isPlacing(); }));
    EXPECT_EQ(queue->productBehaviours.size(), 1u);
    ASSERT_TRUE(Answered());

    // Closed while the recipe flies: the request went out, so it is placed at once.
    for (const auto& element : window->itemsElements()) {
        element->moveArea = window->dropArea;
    }
    DragOntoTheBuilding();
    // The recipe's own flight into its slot credits nothing (the ingredients'
    // flights into the drop area go first).
    const auto recipeFlies = [&] {
        const auto flying = testsupport::FlyingIcons(*hud);
        return std::any_of(flying.begin(), flying.end(),
                           [](const MovingUIBehaviour* icon) { return !icon->m_Data.needAddToInventory; });
    };
    ASSERT_TRUE(StepUntil(recipeFlies, 100))
        << "the start went out and the recipe flies";
    ASSERT_TRUE(window->isPlacing());
    Base().Hide();
    EXPECT_FALSE(window->isPlacing());
    EXPECT_EQ(queue->productBehaviours.size(), 2u);
    harness->StepSeconds(2.0);
    EXPECT_EQ(queue->productBehaviours.size(), 2u) << "the late landing places nothing more";
    ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/add_to_queue") == 2; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 1);
    EXPECT_EQ(Held("material_corn"), 1);

    // The building goes while the ingredients fly: nothing is sent, nothing breaks.
    BaseProductionBehaviour* mill = Queue(*Building("building_feed_mill_1"));
    mill->TryCollect(-1, true, -1, false, 0, 0);
    ASSERT_TRUE(Answered());
    server.SetPlayerItem(kUid, "material_wheat", 5);
    SetHeld("material_wheat", 5);
    window->baseProductionBehaviour(mill);
    ASSERT_TRUE(StepUntil([&] { return Base().isActive() && !Base().isInTransition() && window->product(); }));
    ASSERT_TRUE(ShowRecipe("recipe_chicken_feed"));
    const std::size_t sent = Sent("Crafting/add_to_queue");
    DragOntoTheBuilding();
    ASSERT_TRUE(window->isPlacing());
    engine::Object::Destroy(&mill->gameObject());
    harness->StepSeconds(3.0);
    EXPECT_FALSE(window->isPlacing());
    EXPECT_EQ(Sent("Crafting/add_to_queue"), sent);
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 5);
    Base().backButton->Press();
    ASSERT_TRUE(StepUntil([&] { return !Base().isActive(); }));
}

}  // namespace
