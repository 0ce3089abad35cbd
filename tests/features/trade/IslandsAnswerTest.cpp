// The islands request the farm sends as it opens, answered by the stand-in:
// its answer fills the model the island windows and the visit read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/core/MainManager.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// Opens the farm once and checks that a single islands request fills the shared model: the list of
// six, their trade lists, unlock levels, speed-up cost and the map from material to island.
// Everything is read after isTreasureInited turns true, since the list is filled by the answer.
class IslandsAnswer : public testsupport::OpenFarmFixture {
protected:
    IslandsAnswer() : OpenFarmFixture("islands_answer") {}
};

TEST_F(IslandsAnswer, TheOpeningFarmAsksOnceAndFillsTheSixIslands) {
    OpenTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
    EXPECT_EQ(server.RequestsTo("Islands/get").size(), 1u);
    EXPECT_EQ(server.RequestsTo("Islands/get").back().Param("check_repeat"), "0");
    const auto& islands = TreasureIslandBehaviour::islandList();
    ASSERT_EQ(islands.size(), 6u);
    const TreasureIslandBehaviour::Data& amber = *islands[0];
    EXPECT_EQ(amber.serverIslandSname, "island_amber");
    EXPECT_TRUE(amber.isUnlocked);
    // Amber is open from the start while the second island is still locked, so the flag is seen in
    // both states.
    EXPECT_FALSE(islands[1]->isUnlocked);
    EXPECT_EQ(amber.tradeList.size(), 3u);
    EXPECT_EQ(amber.reputationNeed, 10);
    EXPECT_EQ(amber.islandLocalizedTitle(), "Amber Island");
    EXPECT_EQ(amber.collectionData.rewardDecorationSname, "decoration_fountain");
    EXPECT_EQ(TreasureIslandBehaviour::treasureSpeedupCost(), 4);
    EXPECT_EQ(islands[5]->unlock.lvl, 12);
    EXPECT_EQ(TreasureIslandBehaviour::materialToIslandDict()->at("material_nail"), "island_opal")
        << "three islands sell it: the last one read names it";
    // Beside a building material every island sells two crafts no other sells.
    std::set<std::string> crafts;
    // Six islands with two crafts give twelve names; insert reports false in its second member
    // when a name was already there. The inner loop starts at 1 because entry 0 is the building
    // material, which islands may share.
    for (const auto& island : islands) {
        SCOPED_TRACE(island->serverIslandSname);
        // Asserted before the indexing below, and ends the test on a wrong size.
        ASSERT_EQ(island->tradeList.size(), 3u);
        for (std::size_t k = 1; k < island->tradeList.size(); ++k) {
            ASSERT_TRUE(island->tradeList[k].exchangeMCD);
            const std::string& craft = island->tradeList[k].exchangeMCD->name_id;
            EXPECT_TRUE(crafts.insert(craft).second) << craft << " is sold twice";
            // A craft has one seller, so no later island can overwrite its entry as happens with
            // the nail.
            EXPECT_EQ(TreasureIslandBehaviour::materialToIslandDict()->at(craft), island->serverIslandSname);
        }
    }
}

}  // namespace
