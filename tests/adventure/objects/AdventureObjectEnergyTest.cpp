// Objects paid with energy: the payment rule the character and bombs share,
// the bubble a tap opens and its guards, the character sent on the press and
// the energy paid on its arrival, and a bomb's pool.
#include <algorithm>
#include <climits>
#include <functional>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/core/NotInClient.h"
#include "src/adventure/objects/AdventureEnergyPayment.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/ProfileManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureEnergyPayment;
using Adventures::AdventureObjectEnergy;
using Adventures::AdventureObjectStateEnergy;
using adventuretest::Json;

// A perk that scales a kind of energy cost by `multiplier` (none at 1).
void SetCostMultiplier(PerkAbilityType type, float multiplier) {
    if (multiplier == 1.f) {
        return;
    }
    const bool positive = multiplier > 1.f;
    PerkManager::SetPerkInfo(type, positive);
    const float value = (positive ? multiplier - 1.f : 1.f - multiplier) * 100.f;
    PerkManager::SetActivePerk(type, value, 0, INT_MAX);
}

TEST(AdventureEnergyPaymentRule, PaysInFullOrKeepsTheUnpaidCostInBaseEnergy) {
    struct Case {
        int need;
        float multiplier;
        int held;
        int cost, spent, remaining;
        bool paid;
    };
    const std::vector<Case> cases = {
        {10, 1.f, 4, 10, 4, 6, false},     // plain: the rest stays owed
        {6, 1.f, 6, 6, 6, 0, true},        // exactly the cost
        {10, 1.f, 25, 10, 10, 0, true},    // more than enough
        {5, 0.5f, 1, 3, 1, 4, false},      // (3 - 1) / 0.5
        {4, 0.5f, 2, 2, 2, 0, true},       // the next payment costs what was left unpaid
        {5, 0.5f, 0, 3, 0, 5, false},      // nothing paid: the need does not grow to 6
        {10, 1.5f, 0, 15, 0, 10, false},   // a dearer cost, nothing paid
        {10, 1.5f, 5, 15, 5, 6, false},    // (15 - 5) / 1.5 rounded down
        {0, 1.f, 0, 0, 0, 0, true},        // a free state
        {7, 1.f, -3, 7, 0, 7, false},      // a negative balance pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.need << " x" << c.multiplier << " held " << c.held);
        const AdventureEnergyPayment p = AdventureEnergyPayment::Pay(c.need, c.multiplier, c.held);
        EXPECT_EQ(p.cost, c.cost);
        EXPECT_EQ(p.spent, c.spent);
        EXPECT_EQ(p.remaining, c.remaining);
        EXPECT_EQ(p.paidInFull, c.paid);
        EXPECT_LE(p.remaining, c.need);
    }
}

// The multiplier a perk of `percent` gives, off the cost or (positive) on it,
// as the perks work it out: a float such as 0.800000012 for 20 % off.
float PerkMultiplier(PerkAbilityType type, int percent, bool positive) {
    PerkManager::SetPerkInfo(type, positive);
    PerkManager::SetActivePerk(type, static_cast<float>(percent), 0, INT_MAX);
    return PerkManager::GetMultiplier(type);
}

TEST(AdventureEnergyPaymentRule, AWholeCostUnderARealPerkStaysWhole) {
    struct Case {
        int need;
        int percent;
        bool positive;
        int held;
        int cost, spent, remaining;
    };
    const std::vector<Case> cases = {
        {10, 20, false, 100, 8, 8, 0},
        {5, 20, false, 100, 4, 4, 0},
        {100, 20, false, 1000, 80, 80, 0},
        {7, 20, false, 100, 6, 6, 0},      // 5.6: a true fraction is still rounded up
        {10, 30, false, 100, 7, 7, 0},
        {10, 10, false, 100, 9, 9, 0},
        {3, 50, false, 100, 2, 2, 0},      // 1.5 up
        {10, 10, true, 100, 11, 11, 0},
        {20, 10, true, 100, 22, 22, 0},
        {4, 25, true, 100, 5, 5, 0},
        {10, 20, false, 4, 8, 4, 5},       // (8 - 4) / 0.8, exactly 5
        {10, 20, false, 0, 8, 0, 10},      // nothing paid: still the whole need, not 9
        {10, 10, true, 0, 11, 0, 10},      // 11 / 1.1, exactly 10
        {10, 10, true, 5, 11, 5, 5},       // 6 / 1.1 = 5.45 down
    };
    for (const Case& c : cases) {
        PerkManager::ResetStaticParams();
        const float m = PerkMultiplier(PerkAbilityType::EnergyCost, c.percent, c.positive);
        SCOPED_TRACE(testing::Message() << c.need << (c.positive ? " +" : " -") << c.percent << "% (x"
                                        << testing::PrintToString(m) << ") held " << c.held);
        EXPECT_EQ(AdventureEnergyPayment::Cost(c.need, m), c.cost);
        const AdventureEnergyPayment p = AdventureEnergyPayment::Pay(c.need, m, c.held);
        EXPECT_EQ(p.cost, c.cost);
        EXPECT_EQ(p.spent, c.spent);
        EXPECT_EQ(p.remaining, c.remaining);
        // The bubble shows the same price.
        EXPECT_EQ(Adventures::UIComponents::AdventureUIEnergyConfirm::CostTextFor(c.need, m), std::to_string(c.cost));
    }
    PerkManager::ResetStaticParams();
}

TEST(AdventureEnergyStateEnergy, IsNotKeptAsItsPlainValue) {
    AdventureObjectStateEnergy state(Json(R"({"energy": 731})"));
    EXPECT_EQ(state.energy(), 731);
    state.energy(1234567);
    EXPECT_EQ(state.energy(), 1234567);
    // A memory editor searching for the number does not find it in the state.
    const int plain = 1234567;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&state);
    bool found = false;
    for (std::size_t at = 0; at + sizeof(int) <= sizeof(state); ++at) {
        found = found || std::memcmp(bytes + at, &plain, sizeof(int)) == 0;
    }
    EXPECT_FALSE(found);
}

// A tree of 10 that is felled to a stump (its last state), a rock of 60 that
// is removed, and a bush of 5 beside the tree.
const char* const kEnergyMap = R"({
    "templates": [
        {"id": "tree", "type": 1, "state": "standing",
         "states": {"standing": {"sprite": "s_tree", "energy": 10, "next": "stump",
                                 "reward": [{"sname": "wood", "amount": 2}, {"sname": "", "amount": 9}]},
                    "stump": {"sprite": "s_stump"}}},
        {"id": "rock", "type": 1, "state": "whole",
         "states": {"whole": {"sprite": "s_rock", "energy": 60, "next_state_is_removed": true}}},
        {"id": "bush", "type": 1, "state": "green",
         "states": {"green": {"sprite": "s_bush", "energy": 5, "next_state_is_removed": true}}},
        {"id": "well", "type": 11, "state": "dry",
         "states": {"dry": {"sprite": "s_well", "energy": 7, "next": "full"}, "full": {"sprite": "s_well"}}},
        {"id": "log", "type": 1, "state": "lying",
         "states": {"lying": {"sprite": "s_log", "energy": 3, "quest": "q_later", "next_state_is_removed": true}}}],
    "objects": [{"id": "tree_1", "template": "tree", "position": [0, 0]},
                {"id": "bush_1", "template": "bush", "position": [0.3, 0]},
                {"id": "bush_2", "template": "bush", "position": [-0.3, 0.1]},
                {"id": "rock_1", "template": "rock", "position": [2, 1]},
                {"id": "well_1", "template": "well", "position": [-3, -2]},
                {"id": "log_1", "template": "log", "position": [-2, 2]}]})";

class AdventureObjectEnergyTest : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        ui = AddIslandUI(*harness.scene().CreateObject("UI"));
        player = harness.scene().CreateObject("Player")->AddComponent<Adventures::AdventurePlayer>();
        BeforeBuild();
        Build(Json(kEnergyMap));
        for (const char* id : {"tree_1", "bush_1", "bush_2", "rock_1", "well_1", "log_1"}) {
            Object(id)->FadeIn(1.f, 0.f);
        }
        harness.Step();
    }

    // The scene's other owners that hear the objects as they are placed.
    virtual void BeforeBuild() {}

    AdventureObjectEnergy* Energy(const std::string& id) const {
        return dynamic_cast<AdventureObjectEnergy*>(Object(id));
    }
    static int StateEnergy(const AdventureObjectEnergy& object) {
        return dynamic_cast<AdventureObjectStateEnergy&>(*object.GetCurrentState()).energy();
    }
    static int SpentEnergy() {
        const std::optional<engine::JSONNode> spent = Adventures::AdventureSaveManager::GetMainResourceSpendJSON();
        return spent && spent->HasKey("energy") ? (*spent)["energy"].AsInt() : -1;
    }
    // Frames enough for the character to walk across the test map and work
    // its clips out; a visit still open after them is a fault.
    static constexpr int kVisitFrames = 2000;

    // Steps until the character has walked to the object and worked there:
    // it no longer waits for the character, and the character holds it no
    // more (or it is gone).
    void StepUntilVisited(AdventureObjectEnergy& object) {
        const engine::Ref<Adventures::AdventureObject> ref(&object);
        int frames = 0;
        while (frames < kVisitFrames && ref.Get() != nullptr &&
               (ref->isWaitingForPlayer || player->IsObjInteracting(*ref))) {
            harness.Step();
            ++frames;
        }
        ASSERT_LT(frames, kVisitFrames) << "the character never finished its visit";
        harness.Step();
    }
    // The opaque bubble of the object, pressed, and the character's visit run.
    void ConfirmAndArrive(AdventureObjectEnergy& object) {
        object.OnClick();
        Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = object.GetConfirmUI();
        ASSERT_NE(bubble, nullptr);
        bubble->Press();
        ASSERT_TRUE(object.isWaitingForPlayer);
        StepUntilVisited(object);
    }

    Adventures::AdventureUIManager* ui = nullptr;
    Adventures::AdventurePlayer* player = nullptr;
};

struct ArrivalCase {
    const char* object;
    int held;
    float multiplier;
    int energyAfter, spent;
    bool moved;      // left its first state (or the map)
    int stateAfter;  // energy still owed when it stayed
};

class AdventureObjectEnergyArrival : public AdventureObjectEnergyTest,
                                     public testing::WithParamInterface<ArrivalCase> {};

TEST_P(AdventureObjectEnergyArrival, PaysByTheRuleAndRecordsTheEnergySpent) {
    const ArrivalCase& c = GetParam();
    ProfileManager::SetAdventureEnergy(c.held);
    SetCostMultiplier(PerkAbilityType::EnergyCost, c.multiplier);
    AdventureObjectEnergy* object = Energy(c.object);
    const std::string firstState = object->currentStateID;
    int changed = 0;
    engine::Subscription hook = object->OnEnergyChanged.Subscribe([&](Adventures::AdventureObject&) { ++changed; });
    ConfirmAndArrive(*object);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), c.energyAfter);
    EXPECT_EQ(SpentEnergy(), c.spent);
    // Its own bubble went with the press; the neighbours' may stay.
    for (const auto& bubble : ui->energyConfirms) {
        if (bubble.Get() != nullptr && bubble->Object() != nullptr) {
            EXPECT_NE(bubble->Object()->Id, c.object);
        }
    }
    if (c.moved) {
        AdventureObjectEnergy* still = Energy(c.object);
        EXPECT_TRUE(still == nullptr || still->currentStateID != firstState);
        EXPECT_EQ(changed, 0);
    } else {
        ASSERT_NE(Energy(c.object), nullptr);
        EXPECT_EQ(object->currentStateID, firstState);
        EXPECT_EQ(StateEnergy(*object), c.stateAfter);
        EXPECT_EQ(changed, 1);
        EXPECT_TRUE(object->isActive);
        EXPECT_FALSE(object->isWaitingForPlayer);
    }
}

INSTANTIATE_TEST_SUITE_P(HeldNeedMultiplier, AdventureObjectEnergyArrival,
                         testing::Values(ArrivalCase{"tree_1", 25, 1.f, 15, 10, true, 0},
                                         ArrivalCase{"tree_1", 10, 1.f, 0, 10, true, 0},
                                         ArrivalCase{"tree_1", 4, 1.f, 0, 4, false, 6},
                                         ArrivalCase{"bush_1", 1, 0.5f, 0, 1, false, 4},
                                         ArrivalCase{"bush_1", 3, 0.5f, 0, 3, true, 0},
                                         // cost 90: (90 - 30) / 1.5
                                         ArrivalCase{"rock_1", 30, 1.5f, 0, 30, false, 40}));

TEST_F(AdventureObjectEnergyTest, ZeroEnergyOnArrivalUnderAMultiplierKeepsTheNeed) {
    ProfileManager::SetAdventureEnergy(5);
    SetCostMultiplier(PerkAbilityType::EnergyCost, 0.5f);
    AdventureObjectEnergy* bush = Energy("bush_1");
    bush->OnClick();
    bush->GetConfirmUI()->Press();
    // Spent elsewhere after the press.
    ProfileManager::SetAdventureEnergy(0);
    StepUntilVisited(*bush);
    EXPECT_EQ(StateEnergy(*bush), 5);
    EXPECT_EQ(SpentEnergy(), 0);
    EXPECT_TRUE(bush->isActive);
}

TEST_F(AdventureObjectEnergyTest, BubbleGuards) {
    ProfileManager::SetAdventureEnergy(50);
    AdventureObjectEnergy* tree = Energy("tree_1");
    tree->OnClick();
    auto* first = tree->GetConfirmUI();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CostText(), "10");
    // The two bushes 0.3 away get transparent bubbles; the rock, 2 away, none.
    EXPECT_EQ(ui->energyConfirms.size(), 3u);
    ASSERT_NE(Energy("bush_1")->GetConfirmUI(), nullptr);
    EXPECT_TRUE(Energy("bush_1")->GetConfirmUI()->IsTransparent());
    EXPECT_EQ(Energy("rock_1")->GetConfirmUI(), nullptr);
    // A second tap while the bubble is open opens nothing more.
    tree->OnClick();
    EXPECT_EQ(tree->GetConfirmUI(), first);

    first->Press();
    EXPECT_TRUE(tree->isWaitingForPlayer);
    EXPECT_EQ(tree->GetConfirmUI(), nullptr);
    // The neighbours' bubbles stay; the last turns opaque.
    ASSERT_FALSE(ui->energyConfirms.empty());
    EXPECT_FALSE(ui->energyConfirms.back()->IsTransparent());
    // A tap while the character is on its way does nothing: paid once.
    ui->CloseEnergyConfirm();
    tree->OnClick();
    EXPECT_EQ(tree->GetConfirmUI(), nullptr);
    tree->OnEnergyConfirmed();
    StepUntilVisited(*tree);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 40);
    EXPECT_EQ(SpentEnergy(), 10);
    // The stump is the last state: taps are ignored.
    EXPECT_EQ(tree->currentStateID, "stump");
    tree->OnClick();
    EXPECT_EQ(tree->GetConfirmUI(), nullptr);
    EXPECT_FALSE(ui->IsEnergyConfirmShown());
}

// Each way an object comes to show its own bubble; a further tap on it is
// ignored: the same bubbles stay open and the object stays deaf until its
// bubble is confirmed or cancelled.
TEST_F(AdventureObjectEnergyTest, ATapOnAnObjectShowingItsOwnBubbleIsIgnored) {
    using Bubble = Adventures::UIComponents::AdventureUIEnergyConfirm;
    struct Row {
        const char* name;
        const char* target;
        std::function<void()> open;
    };
    const Row rows[] = {
        {"its own, from a tap", "tree_1", [&] { Energy("tree_1")->OnClick(); }},
        {"a neighbour's, then a tap on it", "bush_1",
         [&] {
             Energy("tree_1")->OnClick();
             ASSERT_NE(Energy("bush_1")->GetConfirmUI(), nullptr);
             ASSERT_TRUE(Energy("bush_1")->GetConfirmUI()->IsTransparent());
             Energy("bush_1")->OnClick();
         }},
        {"a neighbour's, pressed", "bush_1",
         [&] {
             Energy("tree_1")->OnClick();
             ASSERT_NE(Energy("bush_1")->GetConfirmUI(), nullptr);
             Energy("bush_1")->GetConfirmUI()->Press();
         }},
    };
    ProfileManager::SetAdventureEnergy(50);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdventureObjectEnergy* target = Energy(row.target);
        row.open();
        Bubble* own = target->GetConfirmUI();
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->IsTransparent());
        EXPECT_FALSE(target->isActive) << "its bubble is open";
        if (target != Energy("tree_1")) {
            EXPECT_TRUE(Energy("tree_1")->isActive) << "the tree's cancelled bubble left it idle";
        }
        std::vector<Bubble*> shown;
        for (const auto& bubble : ui->energyConfirms) {
            shown.push_back(bubble.Get());
        }
        target->OnClick();
        target->OnClick();
        EXPECT_EQ(target->GetConfirmUI(), own);
        std::vector<Bubble*> after;
        for (const auto& bubble : ui->energyConfirms) {
            after.push_back(bubble.Get());
        }
        EXPECT_EQ(after, shown) << "the bubbles were closed and opened again";
        EXPECT_FALSE(target->isActive);
        // Cancelled, the object hears taps again.
        ui->CloseEnergyConfirm();
        harness.Step();
        EXPECT_TRUE(target->isActive);
        target->OnClick();
        EXPECT_NE(target->GetConfirmUI(), nullptr);
        ui->CloseEnergyConfirm();
        harness.Step();
    }
}

// Each owner that refuses a tap on the tree: the fog over it, a blocker
// around it waiting for the rock, the bomb tool holding it in its blast.
class AdventureObjectEnergyGuards : public AdventureObjectEnergyTest {
protected:
    // The blockers are there as the map is placed: they learn the objects they wait for.
    void BeforeBuild() override {
        blockers =
            harness.scene().CreateObject("AdventureBlockerManager")->AddComponent<Adventures::AdventureBlockerManager>();
    }
    Adventures::AdventureBlockerManager* blockers = nullptr;
};

TEST_F(AdventureObjectEnergyGuards, OfFogBlockerAndBomb) {
    ProfileManager::SetAdventureEnergy(50);
    auto* fog = harness.scene().CreateObject("AdventureSectorManager")->AddComponent<Adventures::AdventureSectorManager>();
    EXPECT_TRUE(fog->GenerateSectors(Json(R"([{"id": "s1", "positions": [[0, 0]]}])")).IsDone());
    auto* bomb = harness.scene().CreateObject("AdventureBombManager")->AddComponent<Adventures::AdventureBombManager>();
    AdventureObjectEnergy* tree = Energy("tree_1");
    const engine::Vector3 at = tree->GetPosition();
    ASSERT_NE(fog->GetCell(at), nullptr);
    // A blocker over the tree's sub-tile that waits for the rock.
    const engine::Vector3 subtile = Adventures::AdventureTileManager::GetSubtile(at);
    const std::string blocker = R"([{"id": "b1", "positions": [[)" + std::to_string(subtile.x) + ", " +
                                std::to_string(subtile.y) + R"(]], "depends": ["rock_1"]}])";
    struct Row {
        const char* name;
        std::function<void()> raise;
        std::function<void()> lift;
    };
    const Row rows[] = {
        {"under fog", [&] { fog->GetCell(at)->isFog = true; }, [&] { fog->GetCell(at)->isFog = false; }},
        {"behind a blocker",
         [&] {
             EXPECT_TRUE(blockers->GenerateBlockers(Json(blocker)).IsDone());
             ASSERT_FALSE(blockers->IsClearToClick(at, false));
         },
         [&] { blockers->blockersList.clear(); }},
        {"in the bomb's blast", [&] { bomb->bombableList.emplace_back(tree); }, [&] { bomb->bombableList.clear(); }},
    };
    fog->GetCell(at)->isFog = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.raise();
        tree->OnClick();
        EXPECT_EQ(tree->GetConfirmUI(), nullptr);
        EXPECT_FALSE(ui->IsEnergyConfirmShown());
        EXPECT_TRUE(tree->isActive) << "a refused tap leaves it idle";
        // The camera's move to it asks the same guards.
        tree->TryShowConfirm(false, false, false, false);
        EXPECT_EQ(tree->GetConfirmUI(), nullptr);
        row.lift();
        // Lifted, the same tap opens it.
        tree->OnClick();
        EXPECT_NE(tree->GetConfirmUI(), nullptr);
        ui->CloseEnergyConfirm();
        EXPECT_TRUE(tree->isActive);
    }
    // The blocker tapped with the arrow asked points at what it waits for.
    blockers->GenerateBlockers(Json(blocker));
    tree->OnClick();
    ASSERT_NE(ui->arrowUI.Get(), nullptr);
    EXPECT_EQ(ui->arrowUI->Target(), &Energy("rock_1")->gameObject());
}

// A quest not yet started keeps the log: its tap opens nothing, until the
// quest is done.
TEST_F(AdventureObjectEnergyTest, BubbleGuardOfAQuestThatKeepsTheObject) {
    ProfileManager::SetAdventureEnergy(50);
    Adventures::AdventureQuestManager::ParseQuests(Json(R"([
        {"id": "q1", "parent_id": "0", "tasks": [{"id": "t1", "event": "remove", "target": "bush", "count": 1}]},
        {"id": "q_later", "parent_id": "q1", "tasks": [{"id": "t2", "event": "remove", "target": "rock", "count": 1}]}])"));
    Adventures::AdventureQuestManager::StartQuest(-1, false, false);
    AdventureObjectEnergy* log = Energy("log_1");
    ASSERT_TRUE(Adventures::AdventureQuestManager::IsBlockByQuest(*log, false));
    log->OnClick();
    EXPECT_EQ(log->GetConfirmUI(), nullptr);
    EXPECT_TRUE(log->isActive);
    // An object no quest keeps opens its bubble beside it.
    Energy("rock_1")->OnClick();
    EXPECT_NE(Energy("rock_1")->GetConfirmUI(), nullptr);
}

// Too little energy on arrival, or exactly enough: what is held is spent and
// the buy-energy offer is asked for; more than enough asks for none.
TEST_F(AdventureObjectEnergyTest, TheBuyEnergyOfferOpensWhenTheArrivalLeavesNoEnergy) {
    struct Case {
        const char* object;
        int held;
        bool offer;
        int energyAfter;
    };
    const Case cases[] = {
        {"tree_1", 4, true, 0},    // short of 10: all 4 spent, the offer asked for
        {"rock_1", 59, true, 0},   // short by one
        {"bush_1", 5, true, 0},    // exactly the cost: nothing left
        {"bush_2", 6, false, 1},   // one left over: no offer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        AdventureObjectEnergy* object = Energy(c.object);
        ASSERT_NE(object, nullptr);
        ProfileManager::SetAdventureEnergy(c.held);
        ui->CloseEnergyConfirm();
        const int before = static_cast<int>(NotInClient::Count("Adventures::AdventureUIManager::ShowBuyConsumables"));
        object->OnClick();
        ASSERT_NE(object->GetConfirmUI(), nullptr);
        object->GetConfirmUI()->Press();
        StepUntilVisited(*object);
        EXPECT_EQ(static_cast<int>(NotInClient::Count("Adventures::AdventureUIManager::ShowBuyConsumables")) - before,
                  c.offer ? 1 : 0);
        EXPECT_EQ(ProfileManager::AdventureEnergy(), c.energyAfter);
        EXPECT_EQ(SpentEnergy(), c.held - c.energyAfter);
    }
}

TEST_F(AdventureObjectEnergyTest, NoEnergyWhenPressedClosesTheBubblesAndSpendsNothing) {
    ProfileManager::SetAdventureEnergy(0);
    AdventureObjectEnergy* tree = Energy("tree_1");
    tree->OnClick();
    tree->GetConfirmUI()->Press();
    EXPECT_FALSE(tree->isWaitingForPlayer);
    EXPECT_TRUE(tree->isActive);
    EXPECT_FALSE(ui->IsEnergyConfirmShown());
    EXPECT_FALSE(player->IsObjInteracting(*tree));
    EXPECT_EQ(SpentEnergy(), -1);
    EXPECT_EQ(StateEnergy(*tree), 10);
}

TEST_F(AdventureObjectEnergyTest, CancelledVisitLeavesTheObjectIdleAndUnpaid) {
    ProfileManager::SetAdventureEnergy(50);
    AdventureObjectEnergy* tree = Energy("tree_1");
    tree->OnClick();
    tree->GetConfirmUI()->Press();
    ASSERT_TRUE(tree->isWaitingForPlayer);
    player->StopAllQueues();
    // As long as a whole visit would take: the character never comes.
    harness.Step(kVisitFrames);
    EXPECT_FALSE(tree->isWaitingForPlayer);
    EXPECT_TRUE(tree->isActive);
    EXPECT_FALSE(player->IsObjInteracting(*tree));
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 50);
    EXPECT_EQ(StateEnergy(*tree), 10);
    EXPECT_EQ(SpentEnergy(), -1);
    // Idle again: a tap opens its bubble.
    tree->OnClick();
    EXPECT_NE(tree->GetConfirmUI(), nullptr);
}

TEST(AdventureEnergyBubbleCost, ShowsWhatTheVisitTakesAndTheOldCostOnlyWhenLower) {
    using Adventures::UIComponents::AdventureUIEnergyConfirm;
    struct Case {
        int energy;
        float multiplier;
        const char* cost;
        const char* old;
    };
    const std::vector<Case> cases = {
        {10, 1.f, "10", ""},
        {5, 0.5f, "3", "5"},     // rounded up, the old cost beside
        {10, 1.5f, "15", ""},    // dearer: what the visit takes, nothing beside
        {7, 1.5f, "11", ""},     // 10.5 rounded up
        {1, 0.9f, "1", ""},      // lowered, yet rounded back to the same cost
        {0, 0.5f, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " x" << c.multiplier);
        EXPECT_EQ(AdventureUIEnergyConfirm::CostTextFor(c.energy, c.multiplier), c.cost);
        EXPECT_EQ(AdventureUIEnergyConfirm::OldCostTextFor(c.energy, c.multiplier), c.old);
        // The cost shown is the one the visit pays in full.
        EXPECT_EQ(std::to_string(AdventureEnergyPayment::Pay(c.energy, c.multiplier, 1000).spent), c.cost);
    }
}

TEST_F(AdventureObjectEnergyTest, ADearerCostShowsOnTheBubbleAndIsWhatTheVisitTakes) {
    ProfileManager::SetAdventureEnergy(25);
    SetCostMultiplier(PerkAbilityType::EnergyCost, 1.5f);
    AdventureObjectEnergy* tree = Energy("tree_1");
    tree->OnClick();
    Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = tree->GetConfirmUI();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->CostText(), "15");
    EXPECT_EQ(bubble->OldCostText(), "");
    bubble->Press();
    StepUntilVisited(*tree);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 10);
    EXPECT_EQ(SpentEnergy(), 15);
}

TEST_F(AdventureObjectEnergyTest, ABubbleWithoutNeighboursShowsTheStatesNeedAlone) {
    ProfileManager::SetAdventureEnergy(50);
    // The tree's bubble and its neighbours' are open first: every one closes.
    Energy("tree_1")->OnClick();
    ASSERT_EQ(ui->energyConfirms.size(), 3u);
    AdventureObjectEnergy* well = Energy("well_1");
    ASSERT_NE(well, nullptr);
    ui->ShowEnergyConfirmWithoutNeighbors(*well, true, true);
    ASSERT_EQ(ui->energyConfirms.size(), 1u);
    EXPECT_EQ(well->GetConfirmUI(), ui->energyConfirms.back().Get());
    ASSERT_NE(well->GetConfirmUI(), nullptr);
    EXPECT_EQ(well->GetConfirmUI()->CostText(), "7");
    EXPECT_FALSE(well->GetConfirmUI()->IsTransparent());
    EXPECT_TRUE(Energy("tree_1")->isActive) << "the closed bubble left the tree idle";
    EXPECT_EQ(Energy("bush_1")->GetConfirmUI(), nullptr);
    // A state with no energy need opens nothing and closes nothing.
    ui->ShowEnergyConfirmWithoutNeighbors(*Energy("rock_1"), true, true);
    EXPECT_EQ(ui->energyConfirms.size(), 1u);
    EXPECT_NE(well->GetConfirmUI(), nullptr);
}

struct BombCase {
    int pool;
    float multiplier;
    int poolAfter;
    int stateAfter;  // the bush's owed energy (5 before)
};

class AdventureObjectEnergyBomb : public AdventureObjectEnergyTest, public testing::WithParamInterface<BombCase> {};

TEST_P(AdventureObjectEnergyBomb, PoolPaysByTheSameRule) {
    const BombCase& c = GetParam();
    SetCostMultiplier(PerkAbilityType::EnergyBombCost, c.multiplier);
    AdventureObjectEnergy* bush = Energy("bush_1");
    int pool = c.pool;
    bush->ProcessBombEnergy(pool);
    EXPECT_EQ(pool, c.poolAfter);
    EXPECT_EQ(StateEnergy(*bush), c.stateAfter);
    // The player's counter is not the bomb's.
    EXPECT_EQ(SpentEnergy(), -1);
}

TEST_F(AdventureObjectEnergyTest, TwentyPercentOffTheTreeOfTenCostsEightOnArrivalAndFromABomb) {
    const float m = PerkMultiplier(PerkAbilityType::EnergyCost, 20, false);
    PerkMultiplier(PerkAbilityType::EnergyBombCost, 20, false);
    AdventureObjectEnergy* tree = Energy("tree_1");
    EXPECT_EQ(Adventures::AdventureBombManager::BombCost(*tree), 8);
    // A bomb of 8 pays it in full.
    int pool = 8;
    tree->ProcessBombEnergy(pool);
    EXPECT_EQ(pool, 0);
    EXPECT_EQ(StateEnergy(*tree), 10);
    // The character with exactly 8 fells it and is left with none.
    ProfileManager::SetAdventureEnergy(8);
    tree->OnClick();
    ASSERT_NE(tree->GetConfirmUI(), nullptr);
    EXPECT_EQ(tree->GetConfirmUI()->CostText(), std::to_string(AdventureEnergyPayment::Cost(10, m)));
    EXPECT_EQ(tree->GetConfirmUI()->CostText(), "8");
    tree->GetConfirmUI()->Press();
    StepUntilVisited(*tree);
    EXPECT_EQ(tree->currentStateID, "stump");
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 0);
    EXPECT_EQ(SpentEnergy(), 8);
}

INSTANTIATE_TEST_SUITE_P(PoolAndMultiplier, AdventureObjectEnergyBomb,
                         testing::Values(BombCase{5, 1.f, 0, 5},    // exactly the cost: paid
                                         BombCase{2, 1.f, -3, 3},   // short: the pool goes negative
                                         BombCase{0, 1.f, -5, 5},
                                         BombCase{0, 0.5f, -3, 5},  // nothing paid: still 5, not 6
                                         BombCase{1, 0.5f, -2, 4},
                                         BombCase{-1, 1.f, -1, 5})); // exhausted: untouched

}  // namespace
