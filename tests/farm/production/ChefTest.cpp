// The chef: his data as "Chef/get" answers it, and the chef of a farm opened
// against the stand-in, whose server keeps his visit on its own clock and
// checks every completion by its own rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/VisitorsRoad.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/production/ChefElementUIBehaviour.h"
#include "src/farm/production/ChefUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/BankWatch.h"
#include "tests/support/OpenFarm.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/farm/production/ProductionTestHelpers.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"
#include "tools/testserver/lib/ScriptBook.h"

namespace {

using Data = ChefBehaviour::Data;

using productiontests::Json;

// Turns items into "name:amount" strings, such as "coins:400", so that a whole list, its order
// included, is compared in one expectation and printed readably when it differs.
std::vector<std::string> Names(const ChefBehaviour::Items& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
        names.push_back(item.name_id + ":" + std::to_string(item.amount()));
    }
    return names;
}

// --- "Chef/get" as read -----------------------------------------------------------

class ChefAnswer : public ::testing::Test {
protected:
    // The level is set after the reset so that it holds for the test. Level 5 lies between the
    // unlock levels 3 and 6 of the rows below, which makes one open and the other closed.
    void SetUp() override {
        ClientReset::ResetAll();
        ProfileManager::SetLevel(5);
    }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(ChefAnswer, ReadsVisitsOrdersBonusAndDay) {
    // An Order is compared by its id alone here; what an order wants and pays has its own test
    // below.
    struct Row {
        const char* name;
        std::string answer;
        bool active;
        std::vector<std::string> rewards;
        std::vector<std::string> bonuses;
        std::vector<int> orderIds;
        int day;
    };
    // A visit from 100 to 200 for players of level 3 and up. The rows move current_ts around it:
    // 150 is inside, 99 is too early, and 200 is already outside because the end does not belong
    // to the visit.
    const std::string visit = R"("chef_timer": 100, "chef_order_timer": 200, "unlock": {"level": 3})";
    // The bonus coins are split: 500 with an extra of 100 becomes a reward of 400 and a bonus of
    // 100. A slot makes an order when its key is "slot_" and a number that is neither negative nor
    // too large and its value is an object, so "slot_2": 5 is skipped while "slot_1" with the name
    // "-" counts. The profile's day counts from 1 and is kept from 0, with 0 staying 0.
    const std::vector<Row> rows = {
        {"no root", "", false, {}, {}, {}, 0},
        {"no chef object", R"({"current_ts": 150, "chef": 3})", false, {}, {}, {}, 0},
        {"inside the visit", R"({"current_ts": 150, "chef": {)" + visit + "}}", true, {"coins:0"}, {}, {}, 0},
        {"before he comes", R"({"current_ts": 99, "chef": {)" + visit + "}}", false, {"coins:0"}, {}, {}, 0},
        {"the moment he leaves", R"({"current_ts": 200, "chef": {)" + visit + "}}", false, {"coins:0"}, {}, {}, 0},
        {"no unlock level means 1000",
         R"({"current_ts": 150, "chef": {"chef_timer": 100, "chef_order_timer": 200}})", false, {"coins:0"}, {}, {}, 0},
        {"a level too high", R"({"current_ts": 150, "chef": {"chef_timer": 0, "chef_order_timer": 200, "unlock": {"level": 6}}})",
         false, {"coins:0"}, {}, {}, 0},
        {"coins split by extra",
         R"({"current_ts": 150, "chef": {)" + visit +
             R"(, "chef_order": {"bonus": {"coins": 500, "extra": 100, "ruby": 2}}}})",
         true, {"coins:400"}, {"coins:100", "ruby:2"}, {}, 0},
        {"a bonus without coins keeps its entries",
         R"({"current_ts": 150, "chef": {)" + visit + R"(, "chef_order": {"bonus": {"ruby": 2, "material_egg": 1}}}})",
         true, {"coins:0"}, {"ruby:2", "material_egg:1"}, {}, 0},
        {"slot keys alone make orders",
         R"({"current_ts": 150, "chef": {)" + visit +
             R"(, "chef_order": {"slot_0": {"sname": "material_wheat", "amount": 3}, "slot_abc": {"sname": "material_corn"},
                 "slot_": {}, "slot_2": 5, "slots_1": {}, "slot_-3": {}, "slot_99999999999": {},
                 "slot_1": {"sname": "-"}, "bonus": {}}}})",
         true, {"coins:0"}, {}, {0, 1}, 0},
        {"bonus day 0", R"({"current_ts": 150, "chef": {)" + visit + R"(}, "profile": {"chef_order_bonus_day": 0}})", true,
         {"coins:0"}, {}, {}, 0},
        {"bonus day 1", R"({"current_ts": 150, "chef": {)" + visit + R"(}, "profile": {"chef_order_bonus_day": 1}})", true,
         {"coins:0"}, {}, {}, 0},
        {"bonus day 5", R"({"current_ts": 150, "chef": {)" + visit + R"(}, "profile": {"chef_order_bonus_day": 5}})", true,
         {"coins:0"}, {}, {}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Parsing the empty text of the first row stands for an answer without a root; Data has to
        // come out inactive and empty from it.
        const Data data(Json(row.answer));
        EXPECT_EQ(data.active, row.active);
        EXPECT_EQ(Names(data.rewards), row.rewards);
        EXPECT_EQ(Names(data.bonuses), row.bonuses);
        std::vector<int> ids;
        for (const auto& order : data.orders) {
            ids.push_back(order.order_id);
        }
        EXPECT_EQ(ids, row.orderIds);
        EXPECT_EQ(data.day, row.day);
    }
}

// The reward order must not depend on the order of the answer's keys: ruby, exp, coins comes out
// as coins, xp, ruby, with the server's "exp" renamed to the client's "xp".
TEST_F(ChefAnswer, AnOrderWantsOneItemAndPaysCoinsThenExperienceFirst) {
    const ChefBehaviour::Order order(
        4, Json(R"({"sname": "material_egg", "amount": 2, "sub_cost": {"ruby": 1, "exp": 10, "coins": 50}, "complete": 1})"));
    EXPECT_EQ(order.order_id, 4);
    EXPECT_EQ(Names(order.items), std::vector<std::string>{"material_egg:2"});
    EXPECT_EQ(Names(order.rewards), (std::vector<std::string>{"coins:50", "xp:10", "ruby:1"}));
    EXPECT_TRUE(order.isCompleted);
    EXPECT_TRUE(ChefBehaviour::Order(0, Json(R"({"sname": "", "complete": 2})")).items.empty());
    // Completion is the value 1 exactly; a 2 does not count as done.
    EXPECT_FALSE(ChefBehaviour::Order(0, Json(R"({"complete": 2})")).isCompleted);

    using Item = MainManager::Item;
    // Amounts play no part in the comparison, so 1 coin and 9 coins are equal. Coins come before
    // xp, xp before the rest, and the rest are equal among themselves.
    EXPECT_EQ(ChefBehaviour::Order::CompareRewardItems(Item("coins", 1), Item("coins", 9)), 0);
    EXPECT_LT(ChefBehaviour::Order::CompareRewardItems(Item("coins", 1), Item("xp", 1)), 0);
    EXPECT_GT(ChefBehaviour::Order::CompareRewardItems(Item("ruby", 1), Item("xp", 1)), 0);
    EXPECT_EQ(ChefBehaviour::Order::CompareRewardItems(Item("ruby", 1), Item("material_egg", 1)), 0);
}

// --- the chef on the farm ---------------------------------------------------------

using standinplayer::kUid;
// Noon of a server day: the world's chef stays until 23:00.
constexpr long long kDayStart = 1798675200;
// 43200 seconds are twelve hours. From here to 23:00 it is 39600 seconds, the number the tests
// below use for the rest of his visit.
constexpr long long kNoon = kDayStart + 43200;

// The tests look at two sets of books. Held() reads the server's holdings, under its own names
// such as "exp"; ProfileManager::ItemCount reads what the client believes. A completion changes
// the client at once and the server when the request is executed, so checks on the server wait
// with StepUntil.
class ChefOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    ChefOnTheFarm() : OpenFarmFixture("chef") {}

    void SetUp() override {
        // The clock and the holdings are set on the server before the farm opens, because the
        // client takes its time, its profile and the chef's visit from the answers of its start.
        server.SetTime(kNoon);
        // Wheat for the first order; no corn for the second; eggs for the third.
        server.SetPlayerItem(kUid, "material_wheat", 5);
        server.SetPlayerItem(kUid, "material_corn", 0);
        server.SetPlayerItem(kUid, "material_egg", 2);
        server.SetPlayerItem(kUid, "ruby", 50);
        OpenTheFarmOnTheStandIn();
        // A failed ASSERT inside the opening leaves that function only, not this one. Without this
        // check the setup would go on with a farm that is not there.
        if (HasFatalFailure()) {
            return;
        }
        chef = ChefBehaviour::Instance();
        ASSERT_NE(chef, nullptr) << "the running client made the chef";
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        MainManager::myUserInfo->chef_tutorial = true;
    }

    // Counts on the server's side, so an item's name is the server's here.
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }

    // The chef's tap area tapped as the HUD hands a tap on the map to the router, then the window.
    ChefUIBehaviour* OpenWindow() {
        // The tap takes the same path as a player's and gives null when a part is missing or the
        // window does not open in time, so callers assert the result before using it.
        BaseMapObjectBehaviour* base = chef->baseMapObjectBehaviour.Get();
        engine::GameObject* tapArea = base->gameObject().FindChild("TapAreaFrame");
        // The area sits one level below its frame; the null check keeps a missing frame from being
        // searched.
        tapArea = tapArea != nullptr ? tapArea->FindChild("TapArea") : nullptr;
        if (tapArea == nullptr || !ui->hudUI) {
            return nullptr;
        }
        MapTapRouter::ClickDefault(*ui->hudUI, tapArea);
        BaseUIBehaviour* window = ui->chefUI.Get();
        // The window counts as open when it is active and its transition has ended. The null test
        // comes first, so no frames are stepped for a window that does not exist.
        if (window == nullptr || !StepUntil([&] { return window->isActive() && !window->isInTransition(); })) {
            return nullptr;
        }
        return window->gameObject().GetComponent<ChefUIBehaviour>();
    }

    // The complete button tapped as the player does: again when it asks to confirm the rubies.
    void TapComplete(ChefUIBehaviour& window) {
        // The helper is given the press as a function, so that it can repeat it when the first one
        // merely asks for confirmation.
        RubyApproveBehaviour& approve = *window.rubyApproveBehaviour;
        testsupport::PressThroughRubyApprove(&approve, [&] { approve.OnClick(); });
    }

    std::size_t Sent(const char* route) const { return server.RequestsTo(route).size(); }

    // Neither pointer is owned. The test of refused completions fetches the chef anew for each
    // row, since a re-synchronisation lies between the rows.
    ChefBehaviour* chef = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(ChefOnTheFarm, StandsOnTheFarmWithTheDaysOrdersAndBonus) {
    EXPECT_TRUE(chef->idle());
    EXPECT_TRUE(ChefBehaviour::isIdle());
    EXPECT_EQ(ChefBehaviour::ActiveMapObject(), chef->mapObjectBehaviour.Get()) << "he takes part in the draw order";
    // The frames of the start run the client's clock a little ahead of the server's.
    EXPECT_GT(chef->leftTime(), 39000);
    // The window between 39000 and 39600 leaves ten minutes for the frames of the start, while the
    // upper limit makes sure he does not stay past 23:00.
    EXPECT_LE(chef->leftTime(), 39600) << "he leaves at 23:00 of the server's day";
    const Data& data = ChefBehaviour::m_Data();
    ASSERT_EQ(data.orders.size(), 3u);
    EXPECT_EQ(Names(data.orders[0].items), std::vector<std::string>{"material_wheat:3"});
    EXPECT_EQ(Names(data.orders[2].rewards), (std::vector<std::string>{"coins:60", "xp:10", "ruby:1"}));
    EXPECT_EQ(Names(data.rewards), std::vector<std::string>{"coins:400"});
    EXPECT_EQ(Names(data.bonuses), (std::vector<std::string>{"coins:100", "ruby:2"}));
    ASSERT_EQ(chef->capSpriteRenders().size(), 3u);
    // One cap belongs to each of the three orders, and it is shown when its order is done.
    for (const auto& cap : chef->capSpriteRenders()) {
        EXPECT_FALSE(cap->gameObject().activeSelf()) << "no order done yet";
    }
    EXPECT_TRUE(chef->hasShadow());
    EXPECT_TRUE(chef->hasMark()) << "the wheat is in the silo";
    const auto sent = server.RequestsTo("Chef/get");
    ASSERT_FALSE(sent.empty());
}

TEST_F(ChefOnTheFarm, TheWindowCompletesOrdersBySlotAndTheLastSendsHimOffWithTheBonus) {
    ChefUIBehaviour* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->elements().size(), 3u);
    // The wheat is held: the first order is chosen and costs nothing.
    ASSERT_EQ(window->selectedElement(), window->elements()[0].Get());
    // Three wheat are wanted and five are held, so nothing has to be bought.
    EXPECT_EQ(window->rubies(), 0);
    const long long coins = Held("coins");

    TapComplete(*window);
    // Arrival and execution are separate at the server: a request can be counted before it has
    // been carried out, so both are awaited.
    ASSERT_TRUE(StepUntil([&] { return Sent("Chef/completesub") == 1 && !server.Executed().empty(); }));
    const auto first = server.RequestsTo("Chef/completesub")[0];
    EXPECT_EQ(first.Param("slot_id"), "slot_0");
    EXPECT_TRUE(first.Param("tz").has_value());
    EXPECT_TRUE(chef->capSpriteRenders()[0]->gameObject().activeSelf());
    EXPECT_EQ(window->selectedElement(), window->elements()[0].Get()) << "the confirmed tap keeps the selection";
    ASSERT_TRUE(StepUntil([&] { return Held("material_wheat") == 2; }));
    EXPECT_EQ(Held("coins"), coins + 30);
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 2);

    // No corn: two taps buy the two missing at the corn's price of 2 rubies each.
    window->selectedElement(window->elements()[1].Get());
    // Two corn are wanted and none are held: 2 missing times 2 rubies is 4.
    EXPECT_EQ(window->rubies(), 4);
    const int rubies = ProfileManager::ItemCount("ruby");
    TapComplete(*window);
    ASSERT_TRUE(StepUntil([&] { return Sent("Chef/buy_and_completesub") == 1; }));
    EXPECT_EQ(server.RequestsTo("Chef/buy_and_completesub")[0].Param("slot_id"), "slot_1");
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 4);
    // The two bought pieces go straight into the order, so the count is 0 again and not 2.
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 0);
    // The client remembers which request last spent rubies; it must be the purchase just sent.
    EXPECT_EQ(ProfileManager::lastRubyRequestId, WWWRequestManager::lastRequestId);

    // The eggs: the last order; the bonus follows and he walks off.
    window->selectedElement(window->elements()[2].Get());
    // Read after the purchase and just before the last order, so the difference below holds this
    // order's coins and the bonus, nothing earlier.
    const long long coinsBefore = ProfileManager::ItemCount("coins");
    TapComplete(*window);
    EXPECT_EQ(window->selectedElement(), nullptr) << "nothing left open";
    // No frame has run since the tap: the completion itself moves him to this state and ends the
    // visit, while the bonus follows some frames later.
    EXPECT_EQ(chef->state_(), ChefBehaviour::State::DisappearStart);
    EXPECT_FALSE(ChefBehaviour::m_Data().active);
    ASSERT_TRUE(StepUntil([&] { return ChefBehaviour::m_Data().isGotBonus; }));
    // 60 for the order, 400 as the reward for all orders and 100 as the extra bonus, 560 in all.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coinsBefore + 60 + 400 + 100);
    ASSERT_TRUE(StepUntil([&] { return !ui->chefUI->isActive(); })) << "the finishing step closes the window";
    // His farewell in the tutorial window; he walks off once it is closed.
    ASSERT_TRUE(ui->hudUI && ui->hudUI->tutorialUI);
    TutorialUIBehaviour* farewell = ui->hudUI->tutorialUI.Get();
    BaseUIBehaviour* speech = farewell->baseUI.Get();
    ASSERT_TRUE(StepUntil([&] { return speech->isActive() && !speech->isInTransition(); }));
    EXPECT_EQ(farewell->descriptionText->text(), LocalizationManager::GetText("CHEF_FINISH_WINDOW_DESC"));
    // Turns 0.6 seconds into frames, so the wait keeps its length if the harness steps at another
    // rate.
    harness->Step(static_cast<int>(0.6 / harness->frameSeconds()));
    EXPECT_EQ(chef->state_(), ChefBehaviour::State::DisappearStart) << "he waits while the player reads";
    // The click goes to a point on the screen, and the result names the object that took it. This
    // also proves that nothing lies over the button.
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*speech->backButton)), &speech->backButton->gameObject());
    // The walk to the exit takes many frames, hence the larger limit of 6000.
    ASSERT_TRUE(StepUntil([&] { return chef->state_() == ChefBehaviour::State::Leaved; }, 6000));
    EXPECT_EQ(ChefBehaviour::ActiveMapObject(), nullptr);
    EXPECT_TRUE(MainManager::myUserInfo->is_complete_chef_order);

    // The purchase went by the other route, so the third completion is the second request on this
    // one, while three requests have been executed in all.
    ASSERT_TRUE(StepUntil([&] { return Sent("Chef/completesub") == 2 && server.Executed().size() >= 3; }));
    EXPECT_EQ(server.RequestsTo("Chef/completesub")[1].Param("slot_id"), "slot_2");
    ASSERT_TRUE(StepUntil([&] { return Held("material_egg") == 0; }));
    EXPECT_EQ(Held("coins"), coins + 30 + 40 + 60 + 500) << "the server paid the same bonus";
    // 50 at the start, 4 spent on the corn, 1 from the egg order and 2 from the bonus leave 49.
    EXPECT_EQ(Held("ruby"), 50 - 4 + 1 + 2);
}

TEST_F(ChefOnTheFarm, WhenHisTimeRunsOutHeWalksOffAlongTheBorderWithoutTheBonus) {
    const engine::Vector2Int start = chef->mapObjectBehaviour->bottomIndexes();
    const long long coins = ProfileManager::ItemCount("coins");
    // Both clocks have to move. This one is the server's; the client keeps its own and learns the
    // new time from the synchronisation on the next line, which wants milliseconds.
    server.AdvanceTime(39600);
    TimeManager::SyncServerTime(Json(R"({"start_ms": )" + std::to_string((kNoon + 39600) * 1000) + "}"));
    ASSERT_TRUE(StepUntil([&] { return chef->state_() != ChefBehaviour::State::Idle; }));
    EXPECT_FALSE(ChefBehaviour::m_Data().active);
    std::vector<engine::Vector2Int> walked;
    // The condition runs again and again while the client is stepped, so it also serves as the
    // recorder: a tile is added when it differs from the last one, which leaves one entry for each
    // move.
    ASSERT_TRUE(StepUntil(
        [&] {
            const engine::Vector2Int at = chef->mapObjectBehaviour->bottomIndexes();
            if (walked.empty() || !(walked.back() == at)) {
                walked.push_back(at);
            }
            return chef->state_() == ChefBehaviour::State::Leaved;
        },
        6000));
    // At least one move is needed, or the loop over the steps below would check nothing.
    ASSERT_GE(walked.size(), 2u);
    EXPECT_EQ(walked.front(), start);
    // He stands and walks on the road outside the farm, never on the border beyond it.
    for (const auto& tile : walked) {
        // Both questions are asked of each tile, the starting one included, because a tile has to
        // be inside the road and also walkable.
        EXPECT_TRUE(VisitorsRoad::IsGround(tile)) << tile.x << "," << tile.y;
        EXPECT_TRUE(VisitorsRoad::Contains(tile)) << tile.x << "," << tile.y;
    }
    for (std::size_t i = 1; i < walked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walked[i].x, walked[i - 1].x + 1) << "one column a step";
        EXPECT_LE(std::abs(walked[i].y - walked[i - 1].y), 1);
        // The border flag is checked from the first step on, so the tile he stood on at the start
        // is left out of this rule.
        EXPECT_TRUE(TerrainManager::GetTile(walked[i]).isBorder);
    }
    EXPECT_EQ(walked.back().x, chef->disappearFinishBottomIndexes.x);
    EXPECT_EQ(walked.back().y, chef->disappearFinishBottomIndexes.y) << "he reached the exit row";
    // Each step has to clear the tile he leaves; a mark left behind would keep that tile occupied
    // by someone who is gone.
    for (const auto& tile : walked) {
        EXPECT_FALSE(TerrainManager::GetTile(tile).HasMapId(MapObjectsManager::MAP_ID_CHEF)) << "no tile keeps him";
    }
    EXPECT_FALSE(ChefBehaviour::m_Data().isGotBonus);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins);
    EXPECT_FALSE(chef->baseMapObjectBehaviour->spriteRenderer->enabled()) << "out of sight";
}

TEST_F(ChefOnTheFarm, TheFigureHeWearsGoesWhenHeLeaves) {
    // The world draws him with a picture only; a baked figure of another
    // template stands in for one of his own.
    BaseMapObjectBehaviour* base = chef->baseMapObjectBehaviour.Get();
    // Both instances are asked for under his own object, so the figure hangs from him in the scene
    // as one of his own would.
    const engine::Ref<engine::GameObject> parent(&base->gameObject());
    auto none = base->InitSpineBakedAnimationWithPrefab("outmap_chef", "outmap", parent);
    auto made = base->InitSpineBakedAnimationWithPrefab("decoration_carousel", "decoration", parent);
    ASSERT_TRUE(StepUntil([&] { return none.IsDone() && made.IsDone(); }));
    // No result at all and an empty reference are treated alike: either one means that nothing was
    // made.
    EXPECT_FALSE(none.Result().value_or(engine::Ref<engine::GameObject>())) << "no template, no instance";
    ASSERT_TRUE(made.Result().has_value() && *made.Result());
    const engine::Ref<engine::GameObject> figure = *made.Result();
    EXPECT_EQ(figure->parent(), &base->gameObject());
    EXPECT_FALSE(base->bakedSpineAnimation) << "the caller owns a free instance";
    // From here the figure is his: the call above left the instance with its caller, and his
    // leaving destroys what this field holds.
    base->bakedSpineAnimation = figure;

    chef->Disappear(false);
    ASSERT_TRUE(StepUntil([&] { return chef->state_() == ChefBehaviour::State::Leaved; }, 6000));
    EXPECT_FALSE(base->bakedSpineAnimation);
    // His field is already empty, but the object itself may last until the frame ends; the step
    // lets the destruction take effect before the outside reference is tested.
    harness->Step();
    EXPECT_FALSE(figure) << "his figure was destroyed with his leaving";
}

TEST_F(ChefOnTheFarm, ABlockedWayOutIsTriedABoundedNumberOfTimesThenHeIsHidden) {
    // Lowered so that he gives up quickly; the count is checked below, so the two numbers belong
    // together.
    chef->maxSearchTries = 5;
    // Something else stands on every tile ahead of him.
    const engine::Vector2Int at = chef->mapObjectBehaviour->bottomIndexes();
    // A step goes one column on and at most one row aside, so the three tiles at x + 1 with y - 1,
    // y and y + 1 are all he could walk to.
    for (int dy = -1; dy <= 1; ++dy) {
        TerrainManager::MarkMapId(engine::Vector2Int{at.x + 1, at.y + dy}, {1, 1}, 999999);
    }
    chef->Disappear(false);
    ASSERT_TRUE(StepUntil([&] { return chef->state_() == ChefBehaviour::State::Leaved; }, 2000));
    EXPECT_EQ(chef->searchTries(), 5);
    EXPECT_EQ(chef->mapObjectBehaviour->bottomIndexes(), at) << "he never moved";
    // Hiding him has to free the tile he stands on as well, although he never took a step.
    EXPECT_FALSE(TerrainManager::GetTile(at).HasMapId(MapObjectsManager::MAP_ID_CHEF));
    EXPECT_EQ(ChefBehaviour::ActiveMapObject(), nullptr);
}

TEST_F(ChefOnTheFarm, CapsAndCompletionFollowOrderPositionsWithinBounds) {
    // An answer numbering its slots 5, 0, 9: the caps follow the positions.
    const std::string answer = R"({"current_ts": )" + std::to_string(kNoon) +
                               R"(, "chef": {"chef_timer": 0, "chef_order_timer": )" + std::to_string(kNoon + 600) +
                               R"(, "unlock": {"level": 1}, "chef_order": {
        "slot_5": {"sname": "material_wheat", "amount": 1, "complete": 1},
        "slot_0": {"sname": "material_wheat", "amount": 1},
        "slot_9": {"sname": "material_wheat", "amount": 1, "complete": 1},
        "slot_12": {"sname": "material_wheat", "amount": 1, "complete": 1}}}})";
    // Positions 0 to 3 now hold the slots 5, 0, 9 and 12. Position and slot differ on purpose, so
    // code that mixes them up shows the wrong cap or sends the wrong slot.
    chef->InitializeWith(Data(Json(answer)));
    const auto& caps = chef->capSpriteRenders();
    ASSERT_EQ(caps.size(), 3u);
    EXPECT_TRUE(caps[0]->gameObject().activeSelf());
    EXPECT_FALSE(caps[1]->gameObject().activeSelf());
    EXPECT_TRUE(caps[2]->gameObject().activeSelf());
    // -1 and 4 lie just outside the four positions; both must be refused before the list is
    // indexed.
    EXPECT_FALSE(chef->CompleteOrder(-1, false));
    EXPECT_FALSE(chef->CompleteOrder(4, false));
    EXPECT_FALSE(chef->CompleteOrder(0, false)) << "done already: nothing paid twice";
    const long long wheat = ProfileManager::ItemCount("material_wheat");
    // Position 1 is the order still open. The client takes the wheat and shows the cap at once,
    // before the server has answered.
    EXPECT_TRUE(chef->CompleteOrder(1, false));
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 1);
    EXPECT_TRUE(caps[1]->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Sent("Chef/completesub") == 1; }));
    EXPECT_EQ(server.RequestsTo("Chef/completesub")[0].Param("slot_id"), "slot_0") << "the order's own slot";
    // The fourth order has no cap to show; being done, it is not completed again.
    EXPECT_FALSE(chef->CompleteOrder(3, false));
}

TEST_F(ChefOnTheFarm, RefusedCompletionsResynchroniseWithNothingLost) {
    // The arrange step changes the server alone, so the client still believes the order can be
    // done and sends it.
    struct Row {
        const char* name;
        std::function<void(testserver::TestServer&)> arrange;
        int position;
        const char* route;
    };
    // Each row makes the two sides disagree in its own way: 1 wheat where the order wants 3, 1
    // ruby where the corn costs 4, and a clock moved by 39700 seconds, 100 past his 23:00.
    const std::vector<Row> rows = {
        {"a refusal scripted on the route", [](testserver::TestServer& s) {
             s.Script("Chef/completesub", testserver::Behaviour{.refused = true});
         }, 0, "Chef/completesub"},
        {"the item gone from the server", [](testserver::TestServer& s) { s.SetPlayerItem(kUid, "material_wheat", 1); },
         0, "Chef/completesub"},
        {"rubies the server does not see", [](testserver::TestServer& s) {
             // The reset at the end of each row does not set the corn, so the row that needs it
             // missing does so itself.
             s.SetPlayerItem(kUid, "material_corn", 0);
             s.SetPlayerItem(kUid, "ruby", 1);
         }, 1,
         "Chef/buy_and_completesub"},
        {"the chef gone on the server's clock", [](testserver::TestServer& s) { s.AdvanceTime(39700); }, 2,
         "Chef/completesub"},
    };
    // A re-synchronisation runs on a farm whose start has ended; the world's
    // player is a first run still before the terms, so the start is ended here.
    MainManager::m_Initialized = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fetched again for each row: the re-synchronisation of the row before may have left
        // another chef in his place.
        chef = ChefBehaviour::Instance();
        ASSERT_NE(chef, nullptr);
        ASSERT_TRUE(StepUntil([&] { return ChefBehaviour::isIdle(); }));
        // The counts are taken before the order is sent, because they grow from row to row; the
        // checks below compare with them and not with fixed numbers.
        const std::size_t sent = Sent(row.route);
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        const std::size_t visitReads = Sent("Chef/get");
        row.arrange(server);
        // Taken after the arrangement, so it is the state the refused request must leave
        // untouched.
        const auto arranged = server.PlayerHoldings(kUid);
        // The completion must succeed on the client, or no request would go out and there would be
        // nothing to refuse. The second argument says whether missing parts are bought, which the
        // row's route decides.
        ASSERT_TRUE(chef->CompleteOrder(row.position, std::string(row.route) == "Chef/buy_and_completesub"));
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
        const auto after = server.PlayerHoldings(kUid);
        // Client and server names of the holdings compared.
        const std::pair<const char*, const char*> names[] = {{"coins", "coins"}, {"ruby", "ruby"},
                                                             {"material_wheat", "material_wheat"},
                                                             {"material_corn", "material_corn"},
                                                             {"material_egg", "material_egg"}};
        // The re-synchronisation ends with the chef's visit read again.
        ASSERT_TRUE(StepUntil([&] { return Sent("Chef/get") > visitReads; }));
        // A visit that is over counts as well, as in the row where his time has passed. The size
        // is checked before the index, since the list read again may be shorter.
        const auto reopened = [&] {
            const ChefBehaviour::Data& visit = ChefBehaviour::m_Data();
            return !visit.active || (visit.orders.size() > static_cast<std::size_t>(row.position) &&
                                     !visit.orders[static_cast<std::size_t>(row.position)].isCompleted);
        };
        // The result is not asserted here; if the order stays closed, the expectation at the end
        // of the row reports it.
        StepUntil(reopened);
        harness->Step(5);
        // One request and no more: the refused completion must not be sent again after the
        // re-synchronisation.
        EXPECT_EQ(Sent(row.route), sent + 1);
        EXPECT_EQ(after.Count("exp"), arranged.Count("exp")) << "no experience paid";
        for (const auto& [client, serverName] : names) {
            SCOPED_TRACE(client);
            EXPECT_EQ(after.Count(serverName), arranged.Count(serverName)) << "the server changed nothing";
            EXPECT_EQ(ProfileManager::ItemCount(client), after.Count(serverName))
                << "the client holds what the server holds";
        }
        // The order is open again in the re-read visit, unless the visit is over.
        const auto& orders = ChefBehaviour::m_Data().orders;
        if (ChefBehaviour::m_Data().active) {
            ASSERT_GT(orders.size(), static_cast<std::size_t>(row.position));
            EXPECT_FALSE(orders[static_cast<std::size_t>(row.position)].isCompleted);
        }
        // Puts the server back for the next row in the same order as the setup: players first,
        // since a reset would wipe the holdings set after it, then the clock and the stock.
        server.ResetPlayers();
        server.SetTime(kNoon);
        server.SetPlayerItem(kUid, "material_wheat", 5);
        server.SetPlayerItem(kUid, "material_egg", 2);
        server.SetPlayerItem(kUid, "ruby", 50);
    }
}

TEST_F(ChefOnTheFarm, TheServerRefusesASecondCompletionOfOneSlot) {
    ASSERT_TRUE(chef->CompleteOrder(0, false));
    ASSERT_TRUE(StepUntil([&] { return Sent("Chef/completesub") == 1 && Held("material_wheat") == 2; }));
    const long long coins = Held("coins");
    // A refusal reaches the client as a re-synchronisation, so a growing count is the sign that
    // the second request was turned down.
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    // Sent again as a client that lost its answer would.
    WWWManager::Singleton().Complete_Chef(0, false, nullptr);
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
    EXPECT_EQ(Held("coins"), coins) << "no second reward";
    EXPECT_EQ(Held("material_wheat"), 2) << "no second take";
}

}  // namespace

namespace {

// A visit of three wheat orders, the first `completed` of them done, wanting
// `wanted` wheat each, on bonus day `day` (counted from 0).
std::string Visit(const std::vector<bool>& completed, int wanted, int day) {
    // Builds the slots with ids that equal their positions, and commas between them but not before
    // the first.
    std::string slots;
    for (std::size_t i = 0; i < completed.size(); ++i) {
        slots += (i ? "," : "") + std::string(R"("slot_)") + std::to_string(i) +
                 R"(": {"sname": "material_wheat", "amount": )" + std::to_string(wanted) +
                 R"(, "sub_cost": {"coins": 10}, "complete": )" + (completed[i] ? "1" : "0") + "}";
    }
    // The day goes out one higher than it came in, because the answer counts from 1: day 4 is sent
    // as 5 and read back as 4.
    return R"({"current_ts": )" + std::to_string(kNoon) + R"(, "chef": {"chef_timer": 0, "chef_order_timer": )" +
           std::to_string(kNoon + 3600) + R"(, "unlock": {"level": 1}, "chef_order": {)" + slots +
           R"(, "bonus": {"coins": 50}}}, "profile": {"chef_order_bonus_day": )" + std::to_string(day + 1) + "}}";
}

TEST_F(ChefOnTheFarm, OpeningTheWindowSelectsTheFirstCompletableOpenOrderAndShowsTheBonusDay) {
    struct Row {
        const char* name;
        std::vector<bool> completed;
        int wanted;  // five wheat are held
        int selected;  // -1: none
        int day;
    };
    // With five wheat held, an order for 3 can be completed and one for 9 cannot. The first open
    // order that can be completed is chosen, otherwise the first open one, as in the fourth row,
    // where position 0 is done and 1 is taken.
    const std::vector<Row> rows = {
        {"the second done, the others completable", {false, true, false}, 3, 0, 0},
        {"the first two done", {true, true, false}, 3, 2, 2},
        {"none completable: the first open", {false, true, false}, 9, 0, 4},
        {"none completable, the first done", {true, false, false}, 9, 1, 6},
        {"all done: nothing", {true, true, true}, 3, -1, 1},
    };
    ChefUIBehaviour* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The visit is replaced first and the window closed and opened again after it, because the
        // selection is made on opening.
        chef->InitializeWith(Data(Json(Visit(row.completed, row.wanted, row.day))));
        ui->chefUI->Hide();
        // The window has to be fully gone before it is shown again, or the wait after Show() could
        // be met by the old opening.
        ASSERT_TRUE(StepUntil([&] { return !ui->chefUI->isActive(); }));
        ui->chefUI->Show();
        ASSERT_TRUE(StepUntil([&] { return ui->chefUI->isActive() && !ui->chefUI->isInTransition(); }));
        ChefElementUIBehaviour* selected = window->selectedElement();
        EXPECT_EQ(selected, row.selected < 0 ? nullptr : window->elements()[static_cast<std::size_t>(row.selected)].Get());
        // With all orders done there is nothing to complete, so the button goes together with the
        // selection.
        EXPECT_EQ(window->m_CompleteButton->gameObject().activeSelf(), row.selected >= 0);
        // Rubies for the wheat that is missing, at its price of 1 a piece.
        if (row.selected >= 0) {
            // An order for 9 lacks 4 and costs 4 rubies; an order for 3 lacks nothing, and max
            // keeps the price from falling to -2.
            EXPECT_EQ(window->rubies(), std::max(0, row.wanted - 5));
        }
        for (std::size_t i = 0; i < window->dayMarks().size(); ++i) {
            // The marks fill up to and including the current day, so day 0 lights one mark and day
            // 4 lights five.
            EXPECT_EQ(window->dayMarks()[i]->gameObject().activeSelf(), static_cast<int>(i) <= row.day) << i;
        }
        EXPECT_EQ(window->bonusText->text(), "All orders: bonus of day " + std::to_string(row.day + 1));
    }
}

TEST_F(ChefOnTheFarm, ACompletionsAnswerTakesBackTheBonusOnlyOnceHeIsLeavingWithItUnpaid) {
    MainManager::settings->is_new_coins_counter = false;
    const int coins = ProfileManager::ItemCount("coins");
    const int rubies = ProfileManager::ItemCount("ruby");
    const engine::JSONNode answer = Json(R"({"status": true})");
    // The same answer is given in four situations, and only the state of the chef or the content
    // of the answer differs between them. Here he is idle, so the bonus is not yet in question.
    chef->OnGetResponseCompleteOrder(answer);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins) << "still idle: nothing changes";
    chef->OnGetResponseCompleteOrder(engine::JSONNode(nullptr));
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins) << "no answer: nothing changes";
    // Starts his leaving directly, without the grant that follows a last order, so isGotBonus is
    // still false when the next answer arrives.
    chef->Disappear(false);
    chef->OnGetResponseCompleteOrder(answer);
    // The profile the answer brought held the bonus; the grant adds it again.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins - 400 - 100);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 2);
    // Set by hand to stand for the grant having run; a further answer must then leave the coins
    // where the first correction put them.
    ChefBehaviour::m_Data().isGotBonus = true;
    chef->OnGetResponseCompleteOrder(answer);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins - 400 - 100) << "once granted, never again";
}

TEST_F(ChefOnTheFarm, WithoutTheRubiesForTheMissingPartNothingIsCompletedAndTheWindowMakesWay) {
    ChefUIBehaviour* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // The corn order: two missing at 2 rubies each, and no rubies at all.
    ASSERT_TRUE(ProfileManager::TakeItems({MainManager::Item("ruby", ProfileManager::ItemCount("ruby"))}));
    // The order is selected after the rubies are gone; its price stays 4 all the same, since it
    // depends on the missing corn and not on what the player can pay.
    window->selectedElement(window->elements()[1].Get());
    ASSERT_EQ(window->rubies(), 4);
    TapComplete(*window);
    EXPECT_TRUE(MainManager::block_curtain_hide) << "the purchase window follows over the curtain";
    // A failed purchase must leave the order as it was: not marked as done, and with no corn
    // added.
    EXPECT_FALSE(ChefBehaviour::m_Data().orders[1].isCompleted);
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 0) << "nothing bought";
    ASSERT_TRUE(StepUntil([&] { return !ui->chefUI->isActive(); }));
    // Leaves time for a request sent by mistake to arrive. The server would still have the rubies
    // to accept it, since they were taken from the client alone.
    harness->Step(20);
    EXPECT_EQ(Sent("Chef/buy_and_completesub"), 0u);
    EXPECT_TRUE(chef->idle());
}

}  // namespace

