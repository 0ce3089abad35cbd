// The default island's workshop as the client shows it against the
// stand-in: drawn with its own pictures, repaired, a tap opens its window,
// which lists the recipes with their needs, times, limit and quest lock,
// refuses what may not start with a reason and nothing placed, starts
// recipes in the building's slots and speeds up the one in progress with
// rubies; the stand-in receives the run and the rubies, and a reload shows
// what was paid for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIProduction.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/net/ProfileManager.h"
#include "tests/adventure/objects/AdventureWorkshopOnTheIsland.h"
#include "tests/support/Readability.h"

namespace workshopwindowtest {

using Adventures::AdventureInventory;
using Adventures::AdventureObjectProduction;
using Adventures::AdventureProductionManager;
using Adventures::UIComponents::AdventureUIProduction;
using Adventures::UIComponents::AdventureUIProductionSlotElement;
using engine::JSONNode;
using Look = AdventureUIProductionSlotElement::Look;

// Expected messages are looked up by key at run time, so a reworded translation does not break the
// tests while a wrong key still does.
std::string Localized(const char* key) {
    return Adventures::AdventureLocalizationManager::GetLocalization(key);
}

// Both helpers read the production manager rather than the products standing on the map, so a test
// can hold the two against each other.
class AdventureWorkshopWindow : public adventuretest::AdventureWorkshopOnTheIsland {
protected:
    AdventureWorkshopWindow() : AdventureWorkshopOnTheIsland("adventure-workshop-window") {}

    // The finish times in queue order, front first. They are points in time, not durations: a 60
    // second rope started at 1000 appears as 1060.
    static std::vector<std::int32_t> Saved() {
        std::vector<std::int32_t> out;
        for (const auto& p : AdventureProductionManager::GetProcesses(kWorkshop)) out.push_back(p.timestamp);
        return out;
    }
    // Writes the queue by hand with the same key order and no spaces, because the tests compare it
    // as text with ToString() of what was sent and kept. One rope finishing at 1060 gives
    // [{"id_recipe":"adv_rope","timestamp":1060}], and an empty queue gives [].
    static std::string SavedJSON() {
        std::string out = "[";
        for (const auto& p : AdventureProductionManager::GetProcesses(kWorkshop)) {
            // A length above 1 means an entry already follows the opening bracket, so the first
            // entry gets no comma.
            if (out.size() > 1) out += ",";
            out += R"({"id_recipe":")" + p.recipe->id + R"(","timestamp":)" + std::to_string(p.timestamp) + "}";
        }
        return out + "]";
    }
};

TEST_F(AdventureWorkshopWindow, TheWorkshopIsDrawnWithItsOwnPictureInEachState) {
    AdventureObjectProduction* workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    EXPECT_TRUE(workshop->IsVisible()) << "on the meadow the start clears";
    EXPECT_TRUE(workshop->IsSeenThroughFog()) << "no fog drawn over it";
    const engine::SpriteRenderer* shown = workshop->mainSpriteRenderer();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->enabled());
    ASSERT_NE(shown->sprite(), nullptr);
    EXPECT_EQ(shown->spriteName(), "adv_workshop_ruin");
    LookAt(workshop->cachedTransform().position());
    // The step lets a frame run with the camera at its new place before the picture is captured.
    harness->Step();
    const auto frame = view->frames().Capture(*harness);
    // The ruin's grey stones stand where the meadow's green would be.
    const testsupport::Rgb at = At(frame, workshop->GetSpriteCenter() + engine::Vector3{-0.5f, -0.6f, 0.f});
    // Green counts as meadow only when it leads both other channels by more than 30: (90,150,80)
    // would fail here, while a grey such as (120,125,118) passes.
    EXPECT_FALSE(at.g > at.r + 30 && at.g > at.b + 30) << testsupport::OffscreenView::Text(at);
    EXPECT_FALSE(at.r > 200 && at.g > 200 && at.b > 200) << "the fog's white: " << testsupport::OffscreenView::Text(at);
    // Each repair stage and the working look have their pictures.
    for (const char* next : {"frame", "repaired"}) {
        SCOPED_TRACE(next);
        workshop->Build(true);
        // The state may need several frames to change, and the next round builds on the stage
        // reached here, so the test stops if it never arrives.
        ASSERT_TRUE(StepUntil([&] { return workshop->GetCurrentStateID() == next; }));
        ASSERT_NE(workshop->mainSpriteRenderer(), nullptr);
        EXPECT_EQ(workshop->mainSpriteRenderer()->spriteName(), std::string("adv_workshop_") + next);
        EXPECT_NE(workshop->mainSpriteRenderer()->sprite(), nullptr);
    }
    // The working look is switched on directly, with no recipe queued, and the picture has to
    // change without a frame in between.
    workshop->SetProducing(true);
    EXPECT_EQ(workshop->mainSpriteRenderer()->spriteName(), "adv_workshop_production");
    EXPECT_NE(workshop->mainSpriteRenderer()->sprite(), nullptr);
}

TEST_F(AdventureWorkshopWindow, ATapOnTheWorkingWorkshopOpensItsRecipesAndTheWindowRefusesWhatMayNotStart) {
    AdventureObjectProduction* workshop = Repaired();
    ASSERT_NE(workshop, nullptr);
    // Whatever wood the backpack held is removed, so that the rope's refusal below really comes
    // from missing wood.
    AdventureInventory::GetActualDict().erase("adv_wood");
    AdventureUIProduction* window = TapTheWorkshop(*workshop);
    ASSERT_NE(window, nullptr) << "the tap opens the production window";
    EXPECT_EQ(window->building(), workshop);
    EXPECT_EQ(window->slotCount(), 3u);

    struct Row {
        const char* id;
        const char* need;  // "" for none
        int time;
        bool locked;
        bool limitReached;
    };
    // The order matters: the window has to list the recipes in this order, and the starts further
    // down name them by these indexes, 0 for the rope up to 4 for the basket.
    const Row rows[] = {{"adv_rope", "adv_wood", 60, false, false},
                        {"adv_tools", "adv_plank", 30, false, false},
                        {"adv_lamp", "", 120, true, false},
                        {"adv_snack", "", 45, false, false},
                        {"adv_basket", "", 90, false, false}};
    // Fatal on purpose, since the loop indexes the window's list by this table's length.
    ASSERT_EQ(window->recipes().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].id);
        const auto& view = window->recipes()[i];
        EXPECT_EQ(view.recipe->id, rows[i].id);
        EXPECT_EQ(view.recipe->time, rows[i].time);
        EXPECT_EQ(view.locked, rows[i].locked);
        EXPECT_EQ(view.limitReached, rows[i].limitReached);
        // Compares the first need alone; a recipe without needs has an empty list, which stands as
        // "" in the table.
        EXPECT_EQ(view.needs.empty() ? std::string() : view.needs[0].sname, rows[i].need);
    }
    EXPECT_EQ(AdventureUIProduction::FormatTime(60), "1:00");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Minutes are padded to two digits once
    // hours are shown, but not in the 1:00 above.
    EXPECT_EQ(AdventureUIProduction::FormatTime(3725), "1:02:05");

    // Starts in order: each refusal names its reason and places nothing.
    struct Start {
        const char* what;
        // Index into the window's recipes, not into its slots.
        std::size_t row;
        int woodFirst;  // wood put into the backpack before the start
        bool started;
        const char* message;  // "" when started
        std::size_t placed;   // products in the row afterwards
        Look front;
    };
    // Each row runs on the state the rows before it left, so they cannot be reordered. The three
    // starts that succeed fill the three slots; the last row then expects the slot message even
    // though it asks for the rope, which needs wood.
    const Start starts[] = {
        {"kept for the crate quest", 2, 0, false, "ADVENTURE_PRODUCTION_LOCKED", 0, Look::Empty},
        {"rope without wood", 0, 0, false, "ADVENTURE_PRODUCTION_MISSING", 0, Look::Empty},
        {"rope", 0, 3, true, "", 1, Look::Making},
        {"snack behind it", 3, 0, true, "", 2, Look::Making},
        {"basket in the last slot", 4, 0, true, "", 3, Look::Making},
        {"a fourth start", 0, 0, false, "ADVENTURE_PRODUCTION_NO_SLOT", 3, Look::Making},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        if (s.woodFirst > 0) AdventureInventory::AddItemAmount("adv_wood", s.woodFirst);
        // Read after the wood is added, so that the comparison below measures the start alone.
        const int wood = AdventureInventory::GetItemAmount("adv_wood");
        EXPECT_EQ(window->StartRecipe(s.row), s.started);
        // A start that succeeds must also clear the text of the refusal before it: the rope
        // follows the missing wood message and expects an empty one.
        EXPECT_EQ(window->message(), *s.message ? Localized(s.message) : std::string());
        EXPECT_EQ(workshop->productBehaviours.size(), s.placed);
        EXPECT_EQ(Saved().size(), s.placed) << "the manager holds exactly what stands on the map";
        if (!s.started) {
            EXPECT_EQ(AdventureInventory::GetItemAmount("adv_wood"), wood) << "nothing paid";
        }
        ASSERT_NE(window->slot(0), nullptr);
        EXPECT_EQ(window->slot(0)->look(), s.front);
    }
    EXPECT_EQ(window->slot(0)->recipeId(), "adv_rope");
    EXPECT_TRUE(window->slot(0)->speedUpShown());
    // One product is made at a time, so those behind the front slot wait although their starts
    // succeeded.
    EXPECT_EQ(window->slot(1)->look(), Look::Waiting);
    EXPECT_EQ(window->slot(1)->recipeId(), "adv_snack");
    EXPECT_EQ(window->slot(2)->recipeId(), "adv_basket");
    EXPECT_FALSE(window->slot(1)->Press()) << "a product being made is not taken";
    // The expected price comes from the game's own cost function, fed with the seconds left, so
    // the test ties the window to that function and not to a fixed number.
    const int price = window->SpeedUpPrice();
    EXPECT_EQ(price, MainManager::GetSpeedupCostByTime("recipe", static_cast<int>(window->LeftTime())));
    EXPECT_EQ(window->slot(0)->price(), price);
    EXPECT_EQ(window->slot(0)->statusText(), AdventureUIProduction::FormatTime(window->LeftTime()));

    // The window closes; a tap opens it again on the same queue.
    window->Close();
    EXPECT_FALSE(window->isShown());
    // The same window object has to come back, with its slots still showing the queue from before
    // it was closed.
    ASSERT_EQ(TapTheWorkshop(*workshop), window);
    EXPECT_EQ(window->slot(2)->recipeId(), "adv_basket");
}

TEST_F(AdventureWorkshopWindow, AStartAndASpeedUpReachTheStandInAndAReloadShowsWhatWasPaidFor) {
    AdventureObjectProduction* workshop = Repaired();
    ASSERT_NE(workshop, nullptr);
    AdventureUIProduction* window = TapTheWorkshop(*workshop);
    ASSERT_NE(window, nullptr);
    AdventureInventory::AddItemAmount("adv_wood", 2);
    // Counted before the starts, so that an earlier save is not mistaken for the one they cause.
    std::size_t saves = SavesReceived();
    const std::int32_t t = AdventureProductionManager::GetCurrentTimestamp();
    ASSERT_TRUE(window->StartRecipe(0));
    ASSERT_TRUE(window->StartRecipe(0));
    UntilSaved(saves);
    // A fatal assertion inside a helper only leaves that helper, so the test has to check for it
    // and stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Saved().size(), 2u);
    // One second of tolerance, because the clock may tick between reading t and the start: with t
    // at 1000 and a start at 1001 the rope ends at 1061.
    EXPECT_NEAR(Saved()[0], t + 60, 1);
    // Exact, because the second finish time is counted from the first and not from the clock.
    EXPECT_EQ(Saved()[1], Saved()[0] + 60) << "the second rope waits for the first";
    const std::string started = SavedJSON();
    EXPECT_EQ(LastProgress()["production"][kWorkshop].ToString(), started) << "as the stand-in received it";
    EXPECT_EQ(Kept()["production"][kWorkshop].ToString(), started);

    // The speed-up: its price by the time left, taken before the rope finishes.
    const int price = window->SpeedUpPrice();
    ASSERT_GT(price, 0);
    const int rubies = ProfileManager::rubies();
    ASSERT_GE(rubies, price) << "the player holds the rubies";
    const int ropes = AdventureInventory::GetItemAmount("adv_rope");
    // Has to be read before the press, which removes this front entry from the queue.
    const std::int32_t left = Saved()[0] - AdventureProductionManager::GetCurrentTimestamp();
    saves = SavesReceived();
    ASSERT_TRUE(window->slot(0)->PressSpeedUp());
    EXPECT_EQ(ProfileManager::rubies(), rubies - price);
    // The speed-up alone puts the rope into the backpack; no further press on the slot is needed.
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_rope"), ropes + 1) << "the sped-up rope was taken";
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    ASSERT_EQ(Saved().size(), 1u);
    // The seconds skipped on the first rope come off the second as well. With t at 1000 and 58
    // seconds left, the second rope moves from 1120 to 1062.
    EXPECT_NEAR(Saved()[0], t + 120 - left, 1) << "the second rope moved with the speed-up";
    EXPECT_EQ(window->slot(0)->look(), Look::Making);
    EXPECT_EQ(window->slot(1)->look(), Look::Empty);
    UntilSaved(saves);
    ASSERT_FALSE(HasFatalFailure());
    const std::string spedUp = SavedJSON();
    EXPECT_EQ(LastProgress()["production"][kWorkshop].ToString(), spedUp);
    // The field carries the change and not the new balance, so a price of 4 arrives as -4.
    EXPECT_EQ(JSONNode::Parse(FieldOf(LastForm(), "resources_upd"))["ruby"].AsInt(), -price)
        << "the rubies of the speed-up, as the stand-in received them";
    EXPECT_EQ(Kept()["production"][kWorkshop].ToString(), spedUp) << "kept";

    // Home and back: the moved finish time and the rubies paid both stay.
    window->Close();
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ProfileManager::rubies(), rubies - price);
    // Fetched again after the trip, so that the checks look at the workshop of the newly entered
    // island and not at the earlier pointer.
    workshop = OnTheIsland();
    ASSERT_NE(workshop, nullptr);
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    // Finish times are absolute, so the time spent travelling must not alter the text.
    EXPECT_EQ(SavedJSON(), spedUp);
    EXPECT_EQ(workshop->productBehaviours[0]->ts, Saved()[0]);
    EXPECT_EQ(ProfileManager::rubies(), rubies - price);
}

TEST_F(AdventureWorkshopWindow, TheWorkshopsRowAndItsWindowAreKeptForTheDocs) {
    AdventureObjectProduction* workshop = Repaired();
    ASSERT_NE(workshop, nullptr);
    // Two products finished and one being made, as a save hands them back.
    const std::int32_t t = AdventureProductionManager::GetCurrentTimestamp();
    // Finish times 200 and 100 seconds in the past make the basket and the tools finished, while
    // the rope, 45 seconds ahead, is still being made during the short steps below.
    AdventureProductionManager::LoadDataProduction(
        JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_basket","timestamp":)" + std::to_string(t - 200) +
                        R"(},{"id_recipe":"adv_tools","timestamp":)" + std::to_string(t - 100) +
                        R"(},{"id_recipe":"adv_rope","timestamp":)" + std::to_string(t + 45) + "}]}"),
        JSONNode::Parse(R"({"adv_basket":1,"adv_tools":1,"adv_rope":1})"));
    ASSERT_EQ(workshop->productBehaviours.size(), 3u);
    LookAt(workshop->cachedTransform().position());
    harness->StepSeconds(0.5);
    const auto row = view->frames().Capture(*harness);
    testsupport::Readability::ExpectReadable(view->frames(), "adventure-production.png (row)");
    for (const auto& product : workshop->productBehaviours) {
        if (product->isProduced()) {
            ASSERT_NE(product->spriteRenderer.Get(), nullptr);
            EXPECT_TRUE(product->spriteRenderer->enabled());
            EXPECT_NE(product->spriteRenderer->sprite(), nullptr) << product->productionRecipe()->id;
        }
    }

    // The tap takes one finished product and opens nothing; the window
    // opened on the workshop takes the other before it shows.
    const int shells = AdventureInventory::GetItemAmount("adv_shell");
    TapAt(workshop->GetSpriteCenter());
    EXPECT_EQ(workshop->productBehaviours.size(), 2u);
    // The basket stands first in the queue, so its shells show that the tap takes the front
    // product.
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_shell"), shells + 2) << "the basket's shells";
    EXPECT_FALSE(Adventures::AdventureUIManager::Singleton()->ProductionUI()->isShown());
    AdventureInventory::AddItemAmount("adv_wood", 1);
    const int tools = AdventureInventory::GetItemAmount("adv_tools");
    AdventureUIProduction* window = Adventures::AdventureUIManager::Singleton()->ProductionUI();
    // Opened directly, because another tap would take the finished tools and leave the window
    // closed.
    ASSERT_TRUE(window->Set(workshop));
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_tools"), tools + 1) << "taken on opening";
    EXPECT_EQ(workshop->productBehaviours.size(), 1u);
    ASSERT_TRUE(window->StartRecipe(3)) << "a snack behind the rope";
    // This refusal comes last, so its message is the one the window holds when the picture is
    // taken.
    EXPECT_FALSE(window->StartRecipe(2)) << "the lamp waits for its quest";
    harness->StepSeconds(0.2);
    const auto shown = view->frames().Capture(*harness);
    testsupport::Readability::ExpectReadable(view->frames(), "adventure-production.png (window)");

    // One picture: the island's row over the window.
    std::vector<std::uint8_t> both(row);
    // Both captures have the same width and store their pixels row after row, so appending one
    // puts it below the other and the height doubles.
    both.insert(both.end(), shown.begin(), shown.end());
    using testsupport::OffscreenFrame;
    const std::filesystem::path file = folder.Path() / "adventure-production.png";
    ASSERT_TRUE(engine::Screenshot::WritePng(file, OffscreenFrame::kWidth, 2 * OffscreenFrame::kHeight, both));
    // Only the folder of the given path is used: docs/farm.png leads to
    // docs/adventure-production.png. Without the variable, the picture stays in the test's own
    // folder.
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "adventure-production.png",
                                     OffscreenFrame::kWidth, 2 * OffscreenFrame::kHeight, both);
    }
}

}  // namespace workshopwindowtest
