/*
 * Checks the static registry of reached labels: a first reach lists the label, every reach raises
 * its count, and a reset empties both.
 */
#include "src/core/NotInClient.h"

#include <gtest/gtest.h>

TEST(NotInClient, ListsEachLabelOnceInOrderOfFirstReachAndCountsEveryReach) {
    // The registry is static, so entries from tests run earlier must go first.
    NotInClient::ResetStaticParams();
    NotInClient::Reached("OrderBoardBehaviour::LoadData");
    NotInClient::Reached("TutorialManager::StartMainTutorial");
    NotInClient::Reached("OrderBoardBehaviour::LoadData");

    EXPECT_EQ(NotInClient::Labels(),
              (std::vector<std::string>{"OrderBoardBehaviour::LoadData", "TutorialManager::StartMainTutorial"}));
    EXPECT_EQ(NotInClient::Count("OrderBoardBehaviour::LoadData"), 2u);
    EXPECT_FALSE(NotInClient::WasReached("QuestsManager::Initialize"));

    NotInClient::ResetStaticParams();
    EXPECT_TRUE(NotInClient::Labels().empty());
    EXPECT_EQ(NotInClient::Count("OrderBoardBehaviour::LoadData"), 0u);
}
