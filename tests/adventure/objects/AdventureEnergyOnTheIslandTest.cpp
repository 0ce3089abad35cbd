// An energy object on the island the client opens from the farm, against
// the stand-in: a finger's tap on a palm opens its bubble, the press
// sends the character, the palm's energy leaves the counter on arrival and
// the save the stand-in receives carries the new "energy".
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/net/ProfileManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace energyontheisland {

using Adventures::AdventureObjectEnergy;
using engine::JSONNode;

constexpr const char* kIsland = "campaign_1";
// The world's adventure_objects_content: the palm in the start's look.
constexpr const char* kStone = "tree_palm_1";

class AdventureEnergyOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureEnergyOnTheIsland() : AdventureOnTheFarmDrawn("adventure-energy") {}

    void OnTheIsland() {
        TravelUntilStartedUp(kIsland);
        ASSERT_FALSE(HasFatalFailure());
        harness->StepSeconds(1.5);
        Settle();
    }
};

TEST_F(AdventureEnergyOnTheIsland, ATapOpensTheBubbleThePressPaysOnArrivalAndTheSaveReportsTheEnergy) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    auto* stone = dynamic_cast<AdventureObjectEnergy*>(Object(kStone));
    ASSERT_NE(stone, nullptr);
    ASSERT_TRUE(stone->IsVisible());
    ProfileManager::SetAdventureEnergy(40);
    const std::size_t saves = SavesReceived();

    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    TapAt(stone->GetSpriteCenter());
    // The finger lands on the palm or on the energy object drawn over it;
    // the one tapped shows its bubble.
    ASSERT_EQ(ui->energyConfirms.size(), 1u) << "the tap opens one bubble";
    Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = ui->energyConfirms.back().Get();
    ASSERT_NE(bubble, nullptr);
    stone = dynamic_cast<AdventureObjectEnergy*>(bubble->Object());
    ASSERT_NE(stone, nullptr);
    const std::string tapped = stone->Id;
    const int need = stone->GetEnergy();
    ASSERT_GT(need, 0);
    EXPECT_EQ(bubble->CostText(), std::to_string(need));
    EXPECT_FALSE(stone->isActive);
    harness->Step();
    Keep(view->frames().Capture(*harness), "adventure-energy-bubble.png");

    auto* button = bubble->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(stone->isWaitingForPlayer);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves; }));
    Settle();
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 40 - need);
    const Adventures::AdventureObject* after = Object(tapped);
    EXPECT_TRUE(after == nullptr || after->GetEnergy() != need || after->IsLastState()) << "it moved on once paid";
    // The save carries the balance after the payment, as the stand-in received it.
    EXPECT_EQ(FieldOf(LastForm(), "energy"), std::to_string(40 - need));
}

}  // namespace energyontheisland
