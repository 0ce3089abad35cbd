// The default island's workshop: products placed in its three slots stand
// in a row by finish time, a start the production manager refuses places
// nothing, slots are reused, a speed-up moves the saved finish times and
// collects the older finished product first, and a reload after a speed-up
// shows what was paid for.
#include "src/adventure/objects/AdventureObjectProduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "engine/core/AnimationCurve.h"
#include "engine/scene/Animator.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "src/core/NotInClient.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace workshoptest {

using Adventures::AdventureInventory;
using Adventures::AdventureObjectProduction;
using Adventures::AdventureProductionManager;
using engine::JSONNode;

// The JSON in the tests below spells this id out as a literal; the two must stay equal, or the
// restored runs would belong to another building.
constexpr const char* kWorkshop = "workshop_1";

// The tests call the building's methods directly instead of tapping, write to its fields where a
// case needs a certain start, and let time pass by stepping the harness.
class AdventureWorkshop : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureWorkshop() : AdventureOnTheFarm("adventure-workshop") {}

    // A fatal failure inside the travel helper leaves that helper alone, so it has to be asked
    // about here. Null comes back then, and also when the object is missing or of another type;
    // callers assert on it. After another trip the workshop must be fetched again through this
    // method.
    AdventureObjectProduction* OnTheIsland() {
        TravelUntilStartedUp("campaign_1");
        if (HasFatalFailure())
            return nullptr;
        Settle();
        return dynamic_cast<AdventureObjectProduction*>(Object(kWorkshop));
    }
    // One product of `recipe` as the save hands it back, stamped `offset`
    // seconds from now, with nothing in stock.
    static void RestoreOne(const std::string& recipe, int offset) {
        // The stamp is the finish time: an offset of -5 gives a product finished five seconds ago,
        // 2 gives one with two seconds still to go.
        const std::int32_t t = Adventures::AdventureMainManager::Now();
        AdventureProductionManager::LoadDataProduction(
            JSONNode::Parse(R"({"workshop_1":[{"id_recipe":")" + recipe + R"(","timestamp":)" +
                            std::to_string(t + offset) + "}]}"),
            JSONNode());
    }
    // The finish times of the production manager's runs, in its own order. The copy stays as it
    // was when the runs change, so it can serve as the "before" of a comparison.
    static std::vector<std::int32_t> Saved() {
        std::vector<std::int32_t> out;
        for (const auto& p : AdventureProductionManager::GetProcesses(kWorkshop))
            out.push_back(p.timestamp);
        return out;
    }
    // Bare pointers to the products as they stand now. Take the row again after a start, a
    // collection or a reload, since the list and the objects in it may have changed.
    static std::vector<Adventures::AdventureMapObjectProduct*> Row(
        const AdventureObjectProduction& workshop) {
        std::vector<Adventures::AdventureMapObjectProduct*> out;
        for (const auto& ref : workshop.productBehaviours)
            out.push_back(ref.Get());
        return out;
    }
};

TEST_F(AdventureWorkshop, ThreeRecipesStandInARowByFinishTimeAndAFourthStartIsRefusedWithNothingPlaced) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    EXPECT_EQ(workshop->slotCount, 3);
    // Wood for four starts, so that the fourth is refused for want of a slot and not for want of
    // wood.
    AdventureInventory::AddItemAmount("adv_wood", 4);
    // Read before the starts. The clock may tick over while they run, which is why the finish
    // times are compared to within a second.
    const double t = Adventures::AdventureMainManager::Now();
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(workshop->PlaceProduct("adv_rope", false));
    EXPECT_FALSE(workshop->hasFreeSlots());
    struct Place {
        double ts;
        engine::Vector3 at;
        int slot;
        int order;  // above the building's own order
    };
    // A rope takes 60 s and each run waits for the one before, hence 60, 120 and 180. Place i lies
    // at (0.3 i, 0.15 i) with z = -0.03 + 0.01 i and is drawn at order 3 - i, so the product due
    // first is drawn over those behind it: i = 2 gives (0.6, 0.3, -0.01) and order 1.
    const Place places[] = {{t + 60, {0.f, 0.f, -0.03f}, 1, 3},
                            {t + 120, {0.3f, 0.15f, -0.02f}, 2, 2},
                            {t + 180, {0.6f, 0.3f, -0.01f}, 3, 1}};
    // Product orders count up from the building's first sprite, so the expected values need its
    // order; a building without sprites counts from 0.
    const int base =
        workshop->spriteRenderers.empty() ? 0 : workshop->spriteRenderers.front().Get()->sortingOrder();
    const auto row = Row(*workshop);
    ASSERT_EQ(row.size(), 3u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(row[i]->ts, places[i].ts, 1.0);
        const engine::Vector3 at = engine::Transform::Of(*row[i]->holder())->localPosition();
        EXPECT_NEAR(at.x, places[i].at.x, 1e-5);
        EXPECT_NEAR(at.y, places[i].at.y, 1e-5);
        EXPECT_NEAR(at.z, places[i].at.z, 1e-5);
        EXPECT_EQ(row[i]->slot, places[i].slot);
        EXPECT_EQ(row[i]->sortingOrder(), base + places[i].order);
        EXPECT_FALSE(row[i]->isProduced());
        // Exact, unlike the check against t: both sides come from the same run, so no tick of the
        // clock can come between them.
        EXPECT_EQ(row[i]->ts, Saved()[i]) << "the row shows the saved finish times";
    }
    // Read after the three paid starts, so any difference below could come from the refused one
    // alone.
    const int wood = AdventureInventory::GetItemAmount("adv_wood");
    EXPECT_FALSE(workshop->PlaceProduct("adv_rope", false)) << "the slots are full";
    EXPECT_EQ(Row(*workshop).size(), 3u) << "nothing placed";
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_wood"), wood);
}

TEST_F(AdventureWorkshop, AStartWithoutItsNeedsPlacesNothingAndSavesNothing) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    // Whatever planks the player arrived with are removed, as a single one left over might let the
    // start go through.
    AdventureInventory::GetActualDict().erase("adv_plank");
    // Saves still on their way from the start of the island are let through first, or they would
    // be counted as caused by the refused starts.
    Settle();
    const std::size_t saves = SavesReceived();
    // Two different refusals: a known recipe whose needs are missing, and an id that no recipe
    // has. Both must leave the building's list and the manager's runs empty.
    EXPECT_FALSE(workshop->PlaceProduct("adv_tools", false));
    EXPECT_FALSE(workshop->PlaceProduct("no_such_recipe", false));
    EXPECT_TRUE(workshop->productBehaviours.empty());
    EXPECT_TRUE(AdventureProductionManager::GetProcesses(kWorkshop).empty());
    EXPECT_FALSE(workshop->canCollect());
    // With nothing finished, Collect answers false instead of failing; the loop in the shine test
    // relies on that to end.
    EXPECT_FALSE(workshop->Collect(-1));
    // A save asked for waits its few seconds before it leaves: none leaves.
    harness->StepSeconds(5.0);
    Settle();
    EXPECT_EQ(SavesReceived(), saves) << "nothing was asked to be saved";
}

TEST_F(AdventureWorkshop, ASpeedUpCollectsTheOlderFinishedProductAndMovesTheSavedTimesThroughAReload) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    // A basket finished long ago waits, restored as the save hands it back.
    AdventureProductionManager::LoadDataProduction(
        JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_basket","timestamp":)" + std::to_string(t - 100) +
                        "}]}"),
        JSONNode::Parse(R"({"adv_basket":1})"));
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    EXPECT_TRUE(workshop->canCollect());
    AdventureInventory::AddItemAmount("adv_wood", 2);
    ASSERT_TRUE(workshop->PlaceProduct("adv_rope", false));
    ASSERT_TRUE(workshop->PlaceProduct("adv_rope", false));
    // A run begins when the last one ends, but not before now. The basket ended at t - 100, so the
    // first rope runs from t to t + 60 and the second from there to t + 120.
    EXPECT_EQ(Saved(), (std::vector<std::int32_t>{t - 100, t + 60, t + 120})) << "chained from now";
    EXPECT_TRUE(workshop->canSpeedUp());
    // Only the rise is checked, since the player may already hold shells; a basket is worth two.
    const int shells = AdventureInventory::GetItemAmount("adv_shell");
    // The 60 s left on the first rope come off both ropes: t + 60 becomes t and t + 120 becomes t
    // + 60. One call also collects one finished product, and the basket, finished before the rope,
    // is the one that goes.
    workshop->SpeedUp();
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_shell"), shells + 2) << "the older basket was collected";
    // After the speed-up the building's list has the unfinished rope first and the finished one
    // second, while Saved() has the finished one first. Don't use an index of one for the other
    // here.
    const auto row = Row(*workshop);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_FALSE(row[0]->isProduced()) << "the second rope is still made";
    EXPECT_TRUE(row[1]->isProduced()) << "the sped-up rope stays, finished";
    EXPECT_EQ(Saved(), (std::vector<std::int32_t>{t, t + 60}))
        << "the basket's run went, the ropes moved 60 s";

    // Slot reuse: the basket's slot 1 went; the next product takes it.
    AdventureInventory::AddItemAmount("adv_wood", 1);
    ASSERT_TRUE(workshop->PlaceProduct("adv_rope", false));
    const auto placed = Row(*workshop);
    // The newest product is found by its finish time, because its place in the list doesn't tell:
    // it was chained last and so has the latest stamp.
    const auto newest = std::max_element(placed.begin(), placed.end(),
                                         [](const auto* a, const auto* b) { return a->ts < b->ts; });
    EXPECT_EQ((*newest)->slot, 1);

    const std::vector<std::int32_t> before = Saved();
    // No frame has been stepped since the workshop was fetched, so the save asked for by the
    // changes above can't have left yet and will show as a rise over this count.
    const std::size_t saves = SavesReceived();
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves; }));
    Settle();
    // Server and client must agree on the total, which shows that the collection reached the save
    // and not just the client's backpack.
    EXPECT_EQ(Kept()["backpack"]["adv_shell"].AsInt(), AdventureInventory::GetItemAmount("adv_shell"))
        << "the stand-in credits the collected basket's shells";
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    // The trip replaced the island's objects. The old workshop pointer and the rows taken from it
    // must not be used past this point.
    workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    const auto back = Row(*workshop);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(Saved(), before) << "restored exactly";
    // The trip home and back took its time on the clock: whatever finished
    // meanwhile is finished, the sped-up rope among it.
    const double now = Adventures::AdventureMainManager::Now();
    // Finished or not is worked out from the stamp and the present clock: if the trip took 70 s,
    // the runs stamped t and t + 60 are finished and the one at t + 120 is not.
    for (const auto* product : back)
        EXPECT_EQ(product->isProduced(), product->ts <= now) << product->ts - t;
    // The stamps are whole seconds and came back unchanged, so the sped-up rope can be found by
    // exact equality.
    const auto sped = std::find_if(back.begin(), back.end(), [&](const auto* p) { return p->ts == t; });
    ASSERT_NE(sped, back.end());
    EXPECT_TRUE((*sped)->isProduced()) << "the sped-up rope comes back finished";
    EXPECT_TRUE(workshop->Collect(-1));
    // Three runs came back and one was collected, which takes its run from the manager as well as
    // its product from the row.
    EXPECT_EQ(AdventureProductionManager::GetProcesses(kWorkshop).size(), 2u);
}

TEST_F(AdventureWorkshop, ItsStatesReadTheRepairWindowAndProducingSwitchesOnlyTheLastTwoStates) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    // GetState hands out the base type; the repair window's texts and needs are on the production
    // state, hence the cast and the null check.
    const auto ruin = std::dynamic_pointer_cast<Adventures::AdventureObjectStateProduction>(workshop->GetState("ruin"));
    ASSERT_NE(ruin, nullptr);
    EXPECT_EQ(ruin->textTitle, "ADVENTURE_WORKSHOP_TITLE");
    EXPECT_EQ(ruin->textButton, "ADVENTURE_WORKSHOP_BUILD");
    ASSERT_EQ(ruin->needs.size(), 1u);
    EXPECT_EQ(ruin->needs[0].sname(), "adv_wood");
    EXPECT_TRUE(ruin->GetRewards().empty());
    EXPECT_FLOAT_EQ(ruin->externalChangeStateAnimationTime, 0.5f);
    struct Case {
        const char* state;
        bool producing;
        const char* shown;
    };
    // Producing swaps "repaired" for "production" and back. A building still under repair keeps
    // its state while the producing flag is set all the same, and an idle workshop told again that
    // it is idle stays as it is.
    const Case cases[] = {{"ruin", true, "ruin"},
                          {"frame", true, "frame"},
                          {"repaired", true, "production"},
                          {"production", false, "repaired"},
                          {"repaired", false, "repaired"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.producing ? " producing" : " idle"));
        // The state is written directly, so each row starts from its own state and not from what
        // the row before left.
        workshop->currentStateID = c.state;
        workshop->SetProducing(c.producing);
        EXPECT_EQ(workshop->isProducing(), c.producing);
        EXPECT_EQ(workshop->currentStateID, c.shown);
    }
}

TEST_F(AdventureWorkshop, RepairStagesTakeTheirNeedsOnceAndABoughtStageTakesNone) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    ASSERT_EQ(workshop->currentStateID, "ruin");
    // Cleared first, so that the amounts in the table are exact and don't depend on what the
    // player brought.
    AdventureInventory::GetActualDict().erase("adv_wood");
    AdventureInventory::AddItemAmount("adv_wood", 3);
    // A plank is put at hand too, so that a stage that wrongly took one would show in the count.
    AdventureInventory::AddItemAmount("adv_plank", 1);
    const int planks = AdventureInventory::GetItemAmount("adv_plank");
    struct Case {
        bool bought;
        const char* after;
        int wood;
        int planks;
    };
    // The first stage takes two of the three wood, leaving 1. The second is confirmed as bought
    // and leaves both counts alone. The rows build on each other: "repaired" is reached from the
    // "frame" of the first.
    const Case cases[] = {{false, "frame", 1, planks}, {true, "repaired", 1, planks}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        workshop->Build(c.bought);
        EXPECT_TRUE(AdventureInventory::IsInventoryLocked()) << "the backpack's display waits for the change";
        // Build only begins the change. The three seconds let it play out, after which the state
        // has moved on and the display is free again.
        harness->StepSeconds(3.0);
        EXPECT_EQ(workshop->currentStateID, c.after);
        EXPECT_EQ(AdventureInventory::GetItemAmount("adv_wood"), c.wood);
        EXPECT_EQ(AdventureInventory::GetItemAmount("adv_plank"), c.planks);
        EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    }
    EXPECT_TRUE(workshop->IsLastState());
}

// The lock on the backpack's display is shared by the whole client, so a building that goes away
// while it holds the lock has to give it back, or the display would stay frozen.
TEST_F(AdventureWorkshop, AWorkshopGoneInTheMiddleOfItsRepairReleasesTheBackpacksDisplay) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    AdventureInventory::AddItemAmount("adv_wood", 2);
    workshop->Build(false);
    ASSERT_TRUE(AdventureInventory::IsInventoryLocked());
    // From here on the workshop pointer must not be touched; the check below reads static state.
    engine::Object::Destroy(&workshop->gameObject());
    harness->StepSeconds(3.0);
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
}

TEST_F(AdventureWorkshop, TheFrontProductJumpsOnMultiplesOfTheIntervalAndAnUnfinishedFrontNever) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    ASSERT_NE(MainManager::settings, nullptr);
    // Set here so that the numbers below hold whatever the settings say. It must come before the
    // product is restored and the first frame is stepped.
    MainManager::settings->product_jump_animation_interval = 10.f;
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    // Finished at t - 3, so with an interval of 10 s the jumps are due at t + 7, t + 17 and so on:
    // they are counted from the finish time and not from the loading.
    RestoreOne("adv_rope", -3);
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    std::vector<double> jumps;
    double last = 0;
    // The frame limit ends the test with a failed count, instead of an endless loop, when a
    // product doesn't jump.
    for (int frame = 0; frame < 60 * 25 && jumps.size() < 2; ++frame) {
        harness->Step();
        // A jump shows as a change of this stamp, so one that lasts many frames is still counted
        // once.
        if (workshop->productJumpLastTime != last) {
            last = workshop->productJumpLastTime;
            jumps.push_back(last);
        }
    }
    ASSERT_EQ(jumps.size(), 2u);
    // The second jump has only just begun when the loop ends; it is given a second to land before
    // the checks for rest.
    harness->StepSeconds(1.0);
    // Seconds from the finish to the first jump. The next line takes the remainder by 10: 10.05
    // leaves 0.05, within the 0.1 s allowed plus one frame of 1/30 s, while 12 would leave 2 and
    // fail.
    const double first = jumps[0] - (t - 3);
    EXPECT_LE(first - 10.0 * std::trunc(first / 10.0), 0.1 + 1.0 / 30) << first;
    EXPECT_GE(jumps[1] - jumps[0], 10.0);
    EXPECT_LE(jumps[1] - jumps[0], 10.1 + 1.0 / 30);
    EXPECT_FALSE(workshop->isProductJumping || workshop->jumpingProduct.Get() != nullptr)
        << "each jump ends at rest";

    // An unfinished product at the front: no jump, whatever waits behind it.
    AdventureInventory::AddItemAmount("adv_wood", 1);
    ASSERT_TRUE(workshop->PlaceProduct("adv_rope", false));
    // Zeroed so that any later jump would leave a trace.
    workshop->productJumpLastTime = 0;
    // The finished rope now stands second in the row; the new one in front is unfinished.
    for (const auto& ref : workshop->productBehaviours) {
        // A stamp 500 s ahead is later than that of the rope just placed, so the sort puts the
        // finished one behind it.
        if (ref.Get()->isProduced()) ref.Get()->ts = Adventures::AdventureMainManager::Now() + 500;
    }
    workshop->SortByStartTime();
    // Longer than the interval of 10 s, so a jump, if one were allowed, would have come due in
    // this time.
    harness->StepSeconds(12.0);
    EXPECT_EQ(workshop->productJumpLastTime, 0) << "the unfinished front product never jumps";
}

TEST_F(AdventureWorkshop, AFinishedProductShinesAndAnUnfinishedOneNever) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    // One run is already over and the other ends in two seconds, so both kinds stand side by side
    // and the second can be watched as it finishes.
    AdventureProductionManager::LoadDataProduction(
        JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_rope","timestamp":)" + std::to_string(t - 5) +
                        R"(},{"id_recipe":"adv_tools","timestamp":)" + std::to_string(t + 2) + "}]}"),
        JSONNode());
    ASSERT_EQ(workshop->productBehaviours.size(), 2u);
    Adventures::AdventureMapObjectProduct* made = nullptr;
    Adventures::AdventureMapObjectProduct* making = nullptr;
    // The conditional picks one of the two pointers itself, so the assignment stores the product
    // under the name that fits it. Both are checked for null afterwards in case the two products
    // were of one kind.
    for (const auto& ref : workshop->productBehaviours) (ref.Get()->isProduced() ? made : making) = ref.Get();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(making, nullptr);
    ASSERT_NE(made->particleSystemTransfrom(), nullptr) << "the sparkle is the sprite's first child";
    struct Case {
        const char* what;
        Adventures::AdventureMapObjectProduct* product;
        bool shine;
        bool active;
    };
    // The rows run in order on the same two products. Asking an unfinished product to shine leaves
    // its sparkle off.
    const Case cases[] = {{"finished, loaded", made, true, true},
                          {"finished, shine off", made, false, false},
                          {"finished, shine on", made, true, true},
                          {"unfinished, shine asked", making, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row looks at what loading alone has set, so SetShine is skipped there; a call
        // would hide a product that was loaded without its shine.
        if (std::string(c.what) != "finished, loaded") c.product->SetShine(c.shine);
        EXPECT_EQ(c.product->particleSystemTransfrom()->activeSelf(), c.active);
        // The picture is drawn only for a finished product, whatever was asked of its shine.
        EXPECT_EQ(c.product->spriteRenderer.Get()->enabled(), c.product->isProduced());
    }
    // The frame that reaches its finish time shows it with its shine.
    harness->StepSeconds(3.0);
    EXPECT_TRUE(making->isProduced());
    EXPECT_TRUE(making->particleSystemTransfrom()->activeSelf());
    // Collected, the sparkle goes with the product.
    const engine::Ref<engine::GameObject> sparkle(making->particleSystemTransfrom());
    // Takes the finished products one at a time until Collect answers false; by now both are
    // finished.
    while (workshop->Collect(-1)) {
    }
    // The destroyed objects are gone after this frame. The sparkle is held by a Ref, which then
    // reads as empty, where a bare pointer could not tell.
    harness->Step();
    EXPECT_FALSE(sparkle);
}

TEST_F(AdventureWorkshop, TheJumpFollowsItsCurvesAndEndsAtRest) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    RestoreOne("adv_rope", -5);
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    Adventures::AdventureMapObjectProduct* product = workshop->productBehaviours.front().Get();
    // With a jump of one second, the seconds stepped are also the progress from 0 to 1.
    workshop->productJumpingTime = 1.f;
    // Wider all along, rising to half a unit; the height runs evenly (no curve).
    workshop->productJumpingEasingScaleX = engine::AnimationCurve::Linear(0.f, 2.f, 1.f, 2.f);
    // Without a curve the value is the progress itself, so the height of the picture can be read
    // below to learn exactly how far the jump has come.
    workshop->productJumpingEasingScaleY.reset();
    workshop->productJumpingEasingPositionY = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 0.5f);
    // StartJumpAnimation works on jumpingProduct, so the product has to be set before the call.
    workshop->jumpingProduct = product;
    workshop->StartJumpAnimation();
    ASSERT_TRUE(workshop->isProductJumping);
    harness->StepSeconds(0.5);
    engine::Transform* at = engine::Transform::Of(product->gameObject());
    // The number of frames in half a second decides the exact value, hence the wide range; the
    // position is then checked against this measured progress and not against 0.5.
    const float progress = at->localScale().y;
    EXPECT_GT(progress, 0.3f);
    EXPECT_LT(progress, 0.7f);
    EXPECT_FLOAT_EQ(at->localScale().x, 2.f);
    // A product rests at y = 0.25 and the curve adds half a unit over the whole jump: at progress
    // 0.5 that is 0.25 + 0.25 = 0.5.
    EXPECT_NEAR(at->localPosition().y, 0.25f + 0.5f * progress, 1e-4);
    // Takes the time to 1.5 s, past the end of the jump.
    harness->StepSeconds(1.0);
    EXPECT_FALSE(workshop->isProductJumping);
    EXPECT_EQ(workshop->jumpingProduct.Get(), nullptr);
    // The curves above end at a width of 2 and a rise of 0.5, yet the product is back at 1 and
    // 0.25: landing sets the resting values and doesn't keep the last ones of the curves.
    EXPECT_FLOAT_EQ(at->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(at->localScale().y, 1.f);
    EXPECT_FLOAT_EQ(at->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(at->localPosition().y, 0.25f);
}

TEST_F(AdventureWorkshop, TheBuildingsOwnJumpHopsFromWhereTheProductRestsAndLandsThere) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    // The building as the island made it: its own curves, none set here.
    ASSERT_TRUE(workshop->productJumpingEasingScaleX && workshop->productJumpingEasingScaleY &&
                workshop->productJumpingEasingPositionY);
    // The curve is held by reference to the workshop's own, so the table is good only as long as
    // those curves aren't replaced.
    struct End {
        const char* what;
        const engine::AnimationCurve& curve;
        float rest;
    };
    const End ends[] = {{"width", *workshop->productJumpingEasingScaleX, 1.f},
                        {"height of the picture", *workshop->productJumpingEasingScaleY, 1.f},
                        {"rise", *workshop->productJumpingEasingPositionY, 0.f}};
    // Landing sets the resting values outright. A curve that began or ended anywhere else would
    // make the product snap at that moment, so both ends must be at rest: 1 for a scale, 0 for the
    // rise.
    for (const End& e : ends) {
        SCOPED_TRACE(e.what);
        EXPECT_FLOAT_EQ(e.curve.Evaluate(0.f), e.rest) << "starts at rest";
        EXPECT_FLOAT_EQ(e.curve.Evaluate(1.f), e.rest) << "ends at rest";
    }

    RestoreOne("adv_rope", -5);
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    Adventures::AdventureMapObjectProduct* product = workshop->productBehaviours.front().Get();
    engine::Transform* at = engine::Transform::Of(product->gameObject());
    workshop->jumpingProduct = product;
    workshop->StartJumpAnimation();
    ASSERT_TRUE(workshop->isProductJumping);
    // The extremes start from the resting values, so they tell how far the jump strays from rest
    // in either direction.
    float top = at->localPosition().y, lowest = top, minScale = 1.f, maxScale = 1.f;
    bool squashed = false, stretched = false;
    std::vector<float> heights;
    // At most 120 frames, so a jump that never ends fails the assertion below instead of hanging
    // the test.
    for (int frame = 0; frame < 120 && workshop->isProductJumping; ++frame) {
        harness->Step();
        const engine::Vector3 s = at->localScale();
        const float y = at->localPosition().y;
        heights.push_back(y);
        top = std::max(top, y);
        lowest = std::min(lowest, y);
        minScale = std::min({minScale, s.x, s.y});
        maxScale = std::max({maxScale, s.x, s.y});
        // Both axes must pass 5 % in the same frame: 1.1 wide and 0.9 high counts as a squash, 1.1
        // both ways is mere growth and counts as neither.
        squashed = squashed || (s.x > 1.05f && s.y < 0.95f);
        stretched = stretched || (s.y > 1.05f && s.x < 0.95f);
    }
    ASSERT_FALSE(workshop->isProductJumping) << "the jump ends";
    ASSERT_GE(heights.size(), 3u);
    // The resting height is 0.25; a jump that started from 0 or from the top of its curve would
    // miss this in its first frame.
    EXPECT_NEAR(heights.front(), 0.25f, 0.02f) << "the first frame leaves from where it rests";
    // The highest point has to lie between 0.40 and 0.75, which is 0.15 to 0.5 above the resting
    // height.
    EXPECT_GT(top, 0.25f + 0.15f) << "it rises";
    EXPECT_LT(top, 0.25f + 0.5f) << "a hop, not a flight";
    EXPECT_GE(lowest, 0.25f - 1e-4f) << "never below its place";
    EXPECT_GT(minScale, 0.7f) << "it deforms; it never shrinks away";
    EXPECT_LT(maxScale, 1.3f);
    EXPECT_TRUE(squashed) << "wide and low at the crouch and landing";
    EXPECT_TRUE(stretched) << "tall and narrow in the air";
    EXPECT_FLOAT_EQ(at->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(at->localScale().y, 1.f);
    EXPECT_FLOAT_EQ(at->localPosition().y, 0.25f);
}

TEST_F(AdventureWorkshop, TheSparkleSortsWithItsProductShownOrHidden) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    // One finished (its sparkle on), two in the making (their sparkles off).
    AdventureProductionManager::LoadDataProduction(
        JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_rope","timestamp":)" + std::to_string(t - 5) +
                        R"(},{"id_recipe":"adv_rope","timestamp":)" + std::to_string(t + 100) +
                        R"(},{"id_recipe":"adv_rope","timestamp":)" + std::to_string(t + 200) + "}]}"),
        JSONNode());
    ASSERT_EQ(workshop->productBehaviours.size(), 3u);
    // The ASSERT macros return from the function they stand in, so the lambda must return nothing,
    // and a fatal failure ends this check but not the whole test.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<int> orders;
        for (const auto& ref : workshop->productBehaviours) {
            Adventures::AdventureMapObjectProduct* product = ref.Get();
            ASSERT_NE(product->particleSystemTransfrom(), nullptr);
            // Asked for with true so that the renderer is found on a sparkle that is switched off,
            // as two of the three are here.
            const auto* sparkle =
                product->particleSystemTransfrom()->GetComponentInChildren<engine::Renderer>(true);
            ASSERT_NE(sparkle, nullptr);
            EXPECT_EQ(product->particleSystemTransfrom()->activeSelf(), product->isProduced());
            EXPECT_EQ(sparkle->sortingOrder(), product->sortingOrder()) << "slot " << product->slot;
            orders.push_back(product->sortingOrder());
        }
        // Sorting brings equal orders next to each other, where adjacent_find sees them: 1, 2, 2
        // would be caught. Two products of the same order could be drawn in either sequence.
        std::sort(orders.begin(), orders.end());
        EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end()) << "each its own order";
    };
    check("loaded");
    // The row re-placed: the finished rope moves back to the front of the row
    // when its time is set earliest again, the orders move with it.
    for (const auto& ref : workshop->productBehaviours) {
        if (ref.Get()->isProduced()) ref.Get()->ts = t + 300;
    }
    // The finished rope is now stamped t + 300 against t + 100 and t + 200, so the places change.
    // The sort hands out the sorting orders anew, and each sparkle has to follow its product
    // whether it is on or off.
    workshop->SortByStartTime();
    check("re-placed");
    // The order the product reads is its sprite's.
    Adventures::AdventureMapObjectProduct* front = workshop->productBehaviours.front().Get();
    // A single call has to move both the sprite and its sparkle, even to an order that the row
    // itself wouldn't give.
    front->SetSortingOrder(42);
    EXPECT_EQ(front->sortingOrder(), 42);
    EXPECT_EQ(front->particleSystemTransfrom()->GetComponentInChildren<engine::Renderer>(true)->sortingOrder(), 42);
}

TEST_F(AdventureWorkshop, AMirroredWorkshopShowsItsProductsTheRightWayRoundInAMirroredRow) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    engine::Transform* own = engine::Transform::Of(workshop->gameObject());
    const engine::Vector3 plain = own->localScale();
    ASSERT_GT(plain.x, 0.f);
    struct Case {
        bool mirrored;
        float rowStep;  // world x from one place in the row to the next
    };
    // The places are 0.3 apart in the building's own space, so a negative x scale turns the row
    // round in the world.
    const Case cases[] = {{false, 0.3f}, {true, -0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mirrored);
        // The products of the case before go; the map mirrors an object
        // placed flipped on its own node, as here.
        for (const auto& ref : workshop->productBehaviours)
            if (ref.Get()) ref.Get()->DestroyProduct();
        // The list and m_ts_FinishAll are reset by hand together with the products, so that the
        // second case starts as empty as the first.
        workshop->productBehaviours.clear();
        workshop->m_ts_FinishAll = 0;
        // Lets the destroyed products go before the next ones are loaded.
        harness->Step();
        // The scale and the flip flag are both set before the products load, so the new products
        // are placed in a building that is already mirrored.
        own->SetLocalScale({c.mirrored ? -plain.x : plain.x, plain.y, plain.z});
        workshop->flip = c.mirrored;
        const std::int32_t t = Adventures::AdventureMainManager::Now();
        AdventureProductionManager::LoadDataProduction(
            JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_rope","timestamp":)" + std::to_string(t - 5) +
                            R"(},{"id_recipe":"adv_rope","timestamp":)" + std::to_string(t + 100) + "}]}"),
            JSONNode());
        ASSERT_EQ(workshop->productBehaviours.size(), 2u);
        // Filled by positionIndex and not by list order, since the step is measured between places
        // in the row. The two assertions on the index below keep the write inside the vector.
        std::vector<float> xs(2);
        Adventures::AdventureMapObjectProduct* finished = nullptr;
        for (const auto& ref : workshop->productBehaviours) {
            Adventures::AdventureMapObjectProduct* product = ref.Get();
            const engine::Vector3 shown = engine::Transform::Of(product->gameObject())->lossyScale();
            // Right way round means exactly one of two things: a positive world scale with no
            // flipX, or a negative one undone by flipX.
            EXPECT_TRUE((shown.x > 0.f) != product->spriteRenderer.Get()->flipX())
                << "the picture reads the right way round";
            ASSERT_GE(product->positionIndex, 0);
            ASSERT_LT(product->positionIndex, 2);
            xs[product->positionIndex] = engine::Transform::Of(*product->holder())->position().x;
            if (product->isProduced()) finished = product;
        }
        // The building's own scale stretches the row: at a scale of 1 the step is 0.3, or -0.3
        // when mirrored; at 2 it would be twice that.
        EXPECT_NEAR(xs[1] - xs[0], c.rowStep * std::abs(plain.x), 1e-4) << "the row runs with the building";
        // A jump leaves the picture the right way round, in the air and landed.
        ASSERT_NE(finished, nullptr);
        workshop->jumpingProduct = finished;
        workshop->StartJumpAnimation();
        // Far enough into the jump for its curves to have written the scale, which is where a
        // mirrored product could lose its sign.
        harness->StepSeconds(0.1);
        ASSERT_TRUE(workshop->isProductJumping);
        EXPECT_GT(engine::Transform::Of(finished->gameObject())->lossyScale().x, 0.f) << "mid-jump";
        harness->StepSeconds(2.0);
        EXPECT_FALSE(workshop->isProductJumping);
        EXPECT_GT(engine::Transform::Of(finished->gameObject())->lossyScale().x, 0.f) << "landed";
        // Together with the positive scale this says that the node itself is turned back in a
        // mirrored building, and the sprite isn't flipped.
        EXPECT_FALSE(finished->spriteRenderer.Get()->flipX());
    }
}

TEST_F(AdventureWorkshop, TheCharacterArrivingForTheWorkshopStandsIdleAndTheStageMovesOn) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->anim);
    const int idle = engine::Animator::StringToHash("idle");
    struct Case {
        bool waiting;
        const char* after;
        bool idle;
    };
    // The row that isn't waiting comes first because it must leave the workshop at "ruin", from
    // which the second row moves on to "frame".
    const Case cases[] = {{false, "ruin", false}, {true, "frame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        // A trigger left from earlier would pass for one set by the arrival.
        player->anim->ResetTrigger(idle);
        workshop->isWaitingForPlayer = c.waiting;
        // No frame is stepped after the call: the change of state and the idle trigger both happen
        // within it.
        workshop->OnPlayerApproached();
        EXPECT_EQ(workshop->currentStateID, c.after);
        EXPECT_EQ(player->anim->IsTriggerSet(idle), c.idle);
    }
}

TEST_F(AdventureWorkshop, TheIndicatorStandsAtTheStatesShieldMarginOrOverTheTopOfTheBuilding) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    // A sprite whose record names where the indicator stands.
    Adventures::AdventureBundleManager::AssetData record;
    // One tag and one extra point, which belong together: the state is expected to take the point
    // as its margin.
    record.tags = {"shield_margin"};
    record.extraPoints = {{0.4f, 0.9f}};
    adventuretest::AddPictureRecord("adv_shielded", record);
    Adventures::AdventureObjectStateProduction marked(JSONNode::Parse(R"({"sprite":"adv_shielded","next":"x"})"));
    // The margin is checked only after this call, which connects the state with its sprite's
    // template.
    marked.AddTemplatePerMaterial("workshop");
    EXPECT_FLOAT_EQ(marked.shieldMargin.x, 0.4f);
    EXPECT_FLOAT_EQ(marked.shieldMargin.y, 0.9f);
    EXPECT_FLOAT_EQ(marked.shieldMargin.z, 0.f);
    Adventures::AdventureObjectStateProduction plain(JSONNode::Parse(R"({"sprite":"adv_crate_sealed","next":"x"})"));
    plain.AddTemplatePerMaterial("workshop");
    // A sprite whose record has no such point leaves the margin at zero, and a zero margin sends
    // the indicator to the top of the building.
    EXPECT_FLOAT_EQ(plain.shieldMargin.x, 0.f);
    EXPECT_FLOAT_EQ(plain.shieldMargin.y, 0.f);

    const engine::Vector3 p = workshop->GetPosition();
    const engine::Bounds bounds = workshop->GetObjectBounds();
    const engine::Vector3 over = workshop->GetShieldPosition();
    EXPECT_NEAR(over.x, bounds.center.x, 1e-4);
    // Half the height above the centre is the top edge, and the indicator stands 0.2 below it:
    // with a centre of 1 and a height of 2 that is 1.8. Depth comes from the building's position
    // and not from its bounds.
    EXPECT_NEAR(over.y, bounds.center.y + bounds.size.y * 0.5f - 0.2f, 1e-4);
    EXPECT_NEAR(over.z, p.z, 1e-4);
    const auto ruin = std::dynamic_pointer_cast<Adventures::AdventureObjectStateProduction>(workshop->GetState("ruin"));
    ASSERT_NE(ruin, nullptr);
    // GetState shares the workshop's own state object, so the margin written here is what
    // GetShieldPosition reads next. The point is then measured from the building's position, no
    // longer from its bounds.
    ruin->shieldMargin = marked.shieldMargin;
    const engine::Vector3 marginAt = workshop->GetShieldPosition();
    EXPECT_NEAR(marginAt.x, p.x + 0.4f, 1e-4);
    EXPECT_NEAR(marginAt.y, p.y + 0.9f, 1e-4);
}

// A stage that asks for nothing moves on at once: its events count in the
// same frame whatever the building's delay, its change animation plays (the
// rebuild effect when it has none or it does not load), and the last state
// is told to the save and the fog, an earlier one to the sectors waiting.
TEST_F(AdventureWorkshop, AStageWithoutNeedsFiresItsEventsAtOnceAndPlaysItsChangeOrTheRebuild) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    // Any delay other than zero would show in the delays recorded below, so a stage that waited
    // for the building's delay would be caught.
    workshop->fireEventDelay = 1.5f;
    struct Case {
        const char* from;
        bool external;
        const char* prefab;
        const char* after;
        int rebuilds;
        bool spawned;
        int lasts;
        int depends;
    };
    // The prefab that loads is spawned and no rebuild is told; one that doesn't load, or none at
    // all, gives a rebuild and no new child. The step into "repaired" counts as the last state and
    // not as a dependent one; the steps into "frame" are the reverse.
    const Case cases[] = {{"ruin", true, "adv_build_dust", "frame", 0, true, 0, 1},
                          {"ruin", true, "adv_no_such_cloud", "frame", 1, false, 0, 1},
                          {"frame", false, "", "repaired", 1, false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.prefab);
        // Set by hand because the first two rows both start from "ruin", while the row before has
        // moved the workshop on.
        workshop->currentStateID = c.from;
        const auto state =
            std::dynamic_pointer_cast<Adventures::AdventureObjectStateProduction>(workshop->GetState(c.from));
        ASSERT_NE(state, nullptr);
        // This is the workshop's own state object, so the change is seen by OnClick, which then
        // goes straight through instead of asking for needs.
        state->needs.clear();
        state->fireEvents = {{"clear_sector", "workshop_stage_test", 0}};
        state->hasExternalChangeStateAnimation = c.external;
        state->externalChangeStateAnimationPrefabName = c.prefab;
        std::vector<float> delays;
        int rebuilds = 0, lasts = 0, depends = 0, changed = 0;
        // The hooks write to the counters by reference. They are declared after them in the same
        // block and so are destroyed first, before a counter goes and before the next row sets up
        // its own.
        const engine::Subscription a = workshop->OnFireEvent.Subscribe(
            [&](const Adventures::AdventureObjectEvent&, float delay) { delays.push_back(delay); });
        const engine::Subscription b =
            workshop->OnRebuild.Subscribe([&](Adventures::AdventureObject&) { ++rebuilds; });
        const engine::Subscription d =
            workshop->OnLastState.Subscribe([&](Adventures::AdventureObject&) { ++lasts; });
        const engine::Subscription e =
            workshop->OnUpdateDependSectorAndBlocker.Subscribe([&](Adventures::AdventureObject&) { ++depends; });
        const engine::Subscription f =
            workshop->OnStateChanged.Subscribe([&](Adventures::AdventureObject&) { ++changed; });
        // Counted before the click, so that a spawned change animation shows as one child more and
        // its removal as a return to this number.
        const std::size_t children = workshop->gameObject().children().size();
        workshop->OnClick();
        EXPECT_EQ(workshop->currentStateID, c.after);
        // The comparison covers the number of events as well as the delay: exactly one, told with
        // 0 and not with 1.5.
        EXPECT_EQ(delays, std::vector<float>{0.f}) << "the events count at once";
        EXPECT_EQ(rebuilds, c.rebuilds);
        EXPECT_EQ(workshop->gameObject().children().size() > children, c.spawned);
        EXPECT_EQ(lasts, c.lasts);
        EXPECT_EQ(depends, c.depends);
        EXPECT_EQ(changed, 1);
        // Long enough for the spawned animation to end and be removed.
        harness->StepSeconds(1.0);
        EXPECT_EQ(workshop->gameObject().children().size(), children) << "the change animation is gone";
    }
    EXPECT_TRUE(workshop->IsLastState());
}

// The needs leave the backpack while the repair plays (another window took
// them): the stage stays, nothing is paid or counted, the save is not held
// and a later repair with the needs back goes through.
TEST_F(AdventureWorkshop, ARepairWhoseNeedsLeftTheBackpackMeanwhileIsUndoneAndMayBeTappedAgain) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    ASSERT_EQ(workshop->currentStateID, "ruin");
    AdventureInventory::GetActualDict().erase("adv_wood");
    // Exactly what the first stage takes, so the second try below ends at 0.
    AdventureInventory::AddItemAmount("adv_wood", 2);
    int events = 0, changed = 0;
    const engine::Subscription a = workshop->OnFireEvent.Subscribe(
        [&](const Adventures::AdventureObjectEvent&, float) { ++events; });
    const engine::Subscription b =
        workshop->OnStateChanged.Subscribe([&](Adventures::AdventureObject&) { ++changed; });
    workshop->Build(false);
    // One frame lets the repair get under way before its needs are taken from it.
    harness->Step();
    AdventureInventory::GetActualDict().erase("adv_wood");
    // The needs are looked at again when the change completes. If they were checked only at the
    // start, the stage would move on here unpaid.
    harness->StepSeconds(3.0);
    EXPECT_EQ(workshop->currentStateID, "ruin");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    // A lock left behind would hold back every later save, so the undone change has to release it
    // just as a completed one does.
    EXPECT_EQ(Adventures::AdventureSaveManager::locks(), 0) << "no save waits for the undone change";
    EXPECT_TRUE(workshop->rebuildUI) << "the stage shows what it asks for again";
    AdventureInventory::AddItemAmount("adv_wood", 2);
    workshop->Build(false);
    harness->StepSeconds(3.0);
    EXPECT_EQ(workshop->currentStateID, "frame");
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_wood"), 0);
    // The counter ran through both tries, so 1 means that the second alone counted as a change.
    EXPECT_EQ(changed, 1);
}

TEST_F(AdventureWorkshop, EachStartIsReportedAsEnergyOrMaterialMade) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    AdventureInventory::AddItemAmount("adv_wood", 1);
    struct Case {
        const char* recipe;
        int energy;
        int material;
    };
    // A recipe is reported as one kind or the other, and a refused start as neither.
    const Case cases[] = {{"adv_rope", 0, 1}, {"adv_snack", 1, 0}, {"no_such_recipe", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        // The tally is shared and keeps growing, so each row compares with the count just before
        // its own start.
        const std::size_t energy = NotInClient::Count("GameAnalytics::AdventureProduceEnergy");
        const std::size_t material = NotInClient::Count("GameAnalytics::AdventureProduceMaterial");
        // The result is ignored on purpose: the last row is refused, and what counts is that the
        // refusal reports nothing.
        workshop->PlaceProduct(c.recipe, false);
        EXPECT_EQ(NotInClient::Count("GameAnalytics::AdventureProduceEnergy"), energy + c.energy);
        EXPECT_EQ(NotInClient::Count("GameAnalytics::AdventureProduceMaterial"), material + c.material);
    }
}

// Frame by frame: the product is made while the workshop shows it working,
// the frame that reaches its finish time shows it finished and tells the
// window once, and the next frame finds nothing left to make.
TEST_F(AdventureWorkshop, AProductFinishesOnTheClockAndTheWorkshopStopsWorkingTheFrameAfter) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    // Put straight into the working state without a repair, because producing changes the state
    // only from there on.
    workshop->currentStateID = "repaired";
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    RestoreOne("adv_rope", 2);
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    Adventures::AdventureMapObjectProduct* product = workshop->productBehaviours.front().Get();
    EXPECT_TRUE(workshop->isProducing());
    EXPECT_EQ(workshop->currentStateID, "production");
    std::vector<bool> told;
    // The flag tells a speed-up from a finish by the clock; keeping each value records the number
    // of calls too.
    const engine::Subscription hook = workshop->OnChanged.Subscribe([&](bool sped) { told.push_back(sped); });
    // Larger than any time left here, so the first comparison passes.
    double lastLeft = 1e9;
    int frames = 0;
    for (; frames < 30 * 5 && !product->isProduced(); ++frames) {
        harness->Step();
        // The finishing frame leaves before the checks that follow, which hold only while the
        // product is still being made: there the time left is no longer above zero and the window
        // has been told.
        if (product->isProduced()) break;
        EXPECT_EQ(workshop->currentStateID, "production");
        EXPECT_LE(workshop->leftTime, lastLeft) << "the time left only falls";
        EXPECT_GT(workshop->leftTime, 0.0);
        EXPECT_TRUE(told.empty());
        lastLeft = workshop->leftTime;
    }
    ASSERT_TRUE(product->isProduced());
    EXPECT_GE(Adventures::AdventureMainManager::Now(), t + 2);
    EXPECT_EQ(told, std::vector<bool>{false}) << "told once, not by a speed-up";
    EXPECT_TRUE(product->spriteRenderer.Get()->enabled());
    // The finish and the switch of state are one frame apart. Code that reads the state in the
    // finishing frame still sees "production" although the product is done.
    EXPECT_EQ(workshop->currentStateID, "production") << "switched in the next frame";
    harness->Step();
    EXPECT_FALSE(workshop->isProducing());
    EXPECT_EQ(workshop->currentStateID, "repaired");
    EXPECT_EQ(told.size(), 1u);
}

// The basket's shells fly from the product to the backpack as they are credited.
TEST_F(AdventureWorkshop, CollectingFliesTheRewardsFromTheProduct) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    RestoreOne("adv_basket", -5);
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    // Taken before the collection, which removes the product and its holder with it.
    const engine::Vector3 from =
        engine::Transform::Of(*workshop->productBehaviours.front().Get()->holder())->position();
    Adventures::AdventureMapObjectsManager* manager = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->temp_objects);
    // Looks only at shell icons that are still alive; a destroyed icon can remain among the
    // children for a while and must not be counted.
    const auto shellIcons = [&] {
        std::vector<Adventures::AdventureMovingObjectBehaviour*> out;
        for (engine::GameObject* child : manager->temp_objects->children()) {
            auto* icon = child->GetComponent<Adventures::AdventureMovingObjectBehaviour>();
            if (icon != nullptr && !child->IsDestroyed() && icon->params().itemId == "adv_shell") out.push_back(icon);
        }
        return out;
    };
    ASSERT_TRUE(shellIcons().empty());
    const int shells = AdventureInventory::GetItemAmount("adv_shell");
    ASSERT_TRUE(workshop->Collect(-1));
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_shell"), shells + 2);
    const auto icons = shellIcons();
    ASSERT_FALSE(icons.empty()) << "the shells fly";
    // The shells may fly as one icon of 2 or as two of 1, so the counts are added up instead of
    // counting icons.
    int flown = 0;
    for (const auto* icon : icons) {
        flown += icon->params().count;
        EXPECT_NEAR(icon->params().start.x, from.x, 1e-4) << "from the product";
        EXPECT_NEAR(icon->params().start.y, from.y, 1e-4);
    }
    EXPECT_EQ(flown, 2);
}

// A template without "craft_slots_amount" has no slots: nothing may start.
TEST_F(AdventureWorkshop, ABuildingWithoutASlotCountHasNoFreeSlot) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    // Made beside the workshop under the same parent, so the bare building stands in the running
    // island but has no runs or products of its own.
    engine::GameObject* node = workshop->gameObject().parent()->CreateChild("bare_1");
    auto* bare = node->AddComponent<AdventureObjectProduction>();
    bare->Initialize("bare_1", false,
                     Adventures::AdventureObjectTemplate(JSONNode::Parse(
                         R"({"id": "bare", "type": 4, "state": "repaired", "states": {"repaired": {"next": ""}}})")));
    EXPECT_EQ(bare->slotCount, 0);
    EXPECT_FALSE(bare->hasFreeSlots());
    // Slots are numbered from 1, so 0 stands for "none free" and can't be mistaken for a real
    // slot.
    EXPECT_EQ(bare->freeSlot(), 0);
    // The start fails and leaves no trace on either side: no product on the building and no run
    // with the manager.
    EXPECT_FALSE(bare->PlaceProduct("adv_rope", false)) << "the manager holds no run for it";
    EXPECT_TRUE(bare->productBehaviours.empty());
    EXPECT_TRUE(AdventureProductionManager::GetProcesses("bare_1").empty());
}

}  // namespace workshoptest
