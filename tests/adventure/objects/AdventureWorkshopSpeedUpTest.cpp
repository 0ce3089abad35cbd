// The workshop's speed-up as the client pays it against the stand-in: free
// while a tutorial runs, and refused by the stand-in when the save takes more
// rubies than the player holds there, which keeps the island as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIProduction.h"
#include "src/core/MainManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/adventure/objects/AdventureWorkshopOnTheIsland.h"

namespace workshopspeeduptest {

using Adventures::AdventureInventory;
using Adventures::AdventureObjectProduction;
using Adventures::AdventureProductionManager;
using Adventures::UIComponents::AdventureUIProduction;

// Shared start for the tests below. MakingARope hands back the open window with a rope in slot 0
// and its save already answered, so a test that counts saves or compares Kept() afterwards isn't
// misled by the save of the start itself.
class AdventureWorkshopSpeedUp : public adventuretest::AdventureWorkshopOnTheIsland {
protected:
    AdventureWorkshopSpeedUp() : AdventureWorkshopOnTheIsland("adventure-workshop-speedup") {}

    // The workshop repaired with its needs already paid, a rope started in
    // its window and saved.
    AdventureUIProduction* MakingARope() {
        AdventureObjectProduction* workshop = Repaired();
        if (workshop == nullptr) return nullptr;
        AdventureUIProduction* window = TapTheWorkshop(*workshop);
        if (window == nullptr) return nullptr;
        // Added after the repair: both stages were confirmed as already paid, so the rope is what
        // this wood is for.
        AdventureInventory::AddItemAmount("adv_wood", 1);
        // Counted before the start. Counted after it, a save that had already arrived would be
        // part of the count, and the wait below would look for one more.
        const std::size_t saves = SavesReceived();
        // A refused start gives null, which the callers' ASSERT_NE turns into a failure before the
        // window is used.
        if (!window->StartRecipe(0)) return nullptr;
        EXPECT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves; }));
        Settle();
        return window;
    }
};

TEST_F(AdventureWorkshopSpeedUp, TheSpeedUpCostsNothingWhileATutorialRuns) {
    AdventureUIProduction* window = MakingARope();
    ASSERT_NE(window, nullptr);
    struct Case {
        bool tutorial;
        bool free;
    };
    // The order of the cases matters: nothing in the loop ends a tutorial, so the paid price has
    // to be read before OnStartTutorial is called.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.tutorial);
        // A tutorial begins as the tutorial gate begins one.
        if (c.tutorial) TutorialManager::OnStartTutorial();
        ASSERT_EQ(TutorialManager::m_IsTutorial(), c.tutorial);
        harness->Step();
        // The expected price comes from the same LeftTime, cut to whole seconds: 59.7 s left is
        // priced as 59. No frame may pass between this line and the comparison, since the price
        // falls with the time.
        const int byTime = MainManager::GetSpeedupCostByTime("recipe", static_cast<int>(window->LeftTime()));
        // With a price of zero by time, the free case and the paid one would look alike.
        ASSERT_GT(byTime, 0);
        EXPECT_EQ(window->SpeedUpPrice(), c.free ? 0 : byTime);
        ASSERT_NE(window->slot(0), nullptr);
        EXPECT_EQ(window->slot(0)->price(), window->SpeedUpPrice()) << "the slot shows the price asked";
    }
    // The tutorial begun in the loop's last case is still running, so the press below is the free
    // one.
    const int rubies = ProfileManager::rubies();
    const int ropes = AdventureInventory::GetItemAmount("adv_rope");
    ASSERT_TRUE(window->slot(0)->PressSpeedUp());
    EXPECT_EQ(ProfileManager::rubies(), rubies) << "nothing paid in the tutorial";
    // No frame is stepped after the press: the run ends and its rope is credited within the call.
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_rope"), ropes + 1);
}

TEST_F(AdventureWorkshopSpeedUp, TheStandInRefusesASpeedUpPaidWithRubiesItDoesNotHoldAndKeepsTheIsland) {
    AdventureUIProduction* window = MakingARope();
    ASSERT_NE(window, nullptr);
    const std::string uid = WWWRequestManager::myUID;
    // The client believes in rubies the stand-in no longer holds.
    server.SetPlayerItem(uid, "ruby", 0);
    ASSERT_EQ(server.PlayerHoldings(uid).ruby, 0);
    // Read in the same frame as the press, with no step between, so it is also the amount the save
    // must ask for.
    const int price = window->SpeedUpPrice();
    ASSERT_GT(price, 0);
    // The client must be able to pay, or the window itself would refuse and no save would leave.
    // With a price of 5 and 3 rubies the count becomes 5; a larger count is left alone.
    if (ProfileManager::rubies() < price) ProfileManager::SetRubies(price);
    const engine::JSONNode kept = Kept();
    const std::string production = kept["production"][kWorkshop].ToString();
    // Without this check, two productions that both lack the rope would also compare equal at the
    // end.
    ASSERT_NE(production.find("adv_rope"), std::string::npos);
    const std::size_t saves = SavesReceived();
    ASSERT_TRUE(window->slot(0)->PressSpeedUp());
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves; }));
    Settle();
    // The save carries the change and not the new total: a price of 5 is sent as -5.
    EXPECT_EQ(engine::JSONNode::Parse(FieldOf(LastForm(), "resources_upd"))["ruby"].AsInt(), -price)
        << "the save asked for the rubies";
    EXPECT_EQ(server.PlayerHoldings(uid).ruby, 0) << "none taken";
    EXPECT_TRUE(Kept() == kept) << "the island stays as it was kept";
    EXPECT_EQ(Kept()["production"][kWorkshop].ToString(), production) << "the rope's run still waits its time";
}

// The window refuses a speed-up it cannot pay or that the front recipe does
// not allow: nothing is taken and the run keeps its time.
TEST_F(AdventureWorkshopSpeedUp, ASpeedUpShortOfRubiesOrOfARecipeThatCannotBeSpedUpIsRefused) {
    AdventureUIProduction* window = MakingARope();
    ASSERT_NE(window, nullptr);
    const int price = window->SpeedUpPrice();
    ASSERT_GT(price, 0);
    // One ruby short is the closest amount that must still be refused: a price of 5 is met with 4.
    ProfileManager::SetRubies(price - 1);
    const double left = window->LeftTime();
    const int ropes = AdventureInventory::GetItemAmount("adv_rope");
    // The button shows although the player can't pay: the refusal comes from the press, with its
    // message.
    ASSERT_TRUE(window->slot(0)->speedUpShown());
    EXPECT_FALSE(window->slot(0)->PressSpeedUp());
    EXPECT_EQ(ProfileManager::rubies(), price - 1) << "nothing taken";
    EXPECT_EQ(window->message(), Adventures::AdventureLocalizationManager::GetLocalization("ADVENTURE_PRODUCTION_NO_RUBIES"));
    harness->Step();
    EXPECT_GT(window->LeftTime(), 0.0);
    // Not an exact comparison, because the frame just stepped may have moved the clock on.
    EXPECT_LE(window->LeftTime(), left);
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_rope"), ropes) << "nothing finished";
}

TEST_F(AdventureWorkshopSpeedUp, ARecipeThatGivesEnergyShowsNoSpeedUpAndRefusesOne) {
    AdventureObjectProduction* workshop = Repaired();
    ASSERT_NE(workshop, nullptr);
    AdventureUIProduction* window = TapTheWorkshop(*workshop);
    ASSERT_NE(window, nullptr);
    // The snack, fourth in the workshop's list, gives energy.
    ASSERT_TRUE(window->StartRecipe(3));
    harness->Step();
    ASSERT_NE(window->slot(0), nullptr);
    EXPECT_EQ(window->slot(0)->recipeId(), "adv_snack");
    EXPECT_FALSE(window->slot(0)->speedUpShown()) << "no speed-up offered";
    // Plenty of rubies, so the refusal can't come from the price. SpeedUp is then called on the
    // window itself, past the slot that offers no button.
    ProfileManager::SetRubies(1000);
    EXPECT_FALSE(window->SpeedUp());
    EXPECT_EQ(ProfileManager::rubies(), 1000);
    EXPECT_GT(window->LeftTime(), 0.0) << "the snack still takes its time";
}

}  // namespace workshopspeeduptest
