// The default island's dialogues, actions and way stone as the client reads
// them from the stand-in's world: the welcome's sides and its text from the
// texts, the crate's quest opening its dialogue through an action, and the
// way stone counting what happens on the island.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"
#include "src/adventure/story/AdventureActionsManager.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureActionsManager;
using Adventures::AdventureDialogueManager;
using Adventures::AdventureMainManager;
using Adventures::DialoguePosition;
using Adventures::UIComponents::AdventureUIDialogue;

class AdventureStoryIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureStoryIsland() : AdventureOnTheFarmDrawn("adventure-story") {}
};

TEST_F(AdventureStoryIsland, TheIslandReadsItsDialoguesActionsAndWayStone) {
    TravelFromTheFarm("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }));

    const auto welcome = AdventureDialogueManager::GetDialogue("dlg_welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->attachTo, "start");
    ASSERT_EQ(welcome->stages.size(), 3u);
    EXPECT_EQ(welcome->stages[0].position, DialoguePosition::Left);
    EXPECT_EQ(welcome->stages[1].position, DialoguePosition::Right);
    EXPECT_EQ(welcome->stages[2].text, "Right. Bushes first.");
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_crate_dialogue"), 1u);
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_waystone_cove"), 1u);

    auto* manager = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(manager, nullptr);
    auto* stone =
        dynamic_cast<Adventures::AdventureObjectTriggeredEvent*>(manager->GetObjectByID("way_stone_1"));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{1, 2}));
    manager->FireEvent("open", "sealed_crate", 1);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{0, 2}));

    // The actions hear the island's objects: the stone's "remove" runs its action.
    manager->FireEvent("remove", "way_stone_1", 1);
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_waystone_cove"), 0u);

    // The crate's quest starting opens its dialogue, stepped to its end.
    if (AdventureUIDialogue::IsOpen())
        AdventureDialogueManager::CloseDialogue();
    Adventures::AdventureQuestManager::StartQuest("quest_crate");
    ASSERT_TRUE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "dlg_crate");
    EXPECT_EQ(AdventureUIDialogue::shown().position, DialoguePosition::Right);
    ASSERT_NE(AdventureUIDialogue::root(), nullptr);
    harness->Step();
    Keep(frames->Capture(*harness), "adventure-dialogue.png");
    AdventureUIDialogue::OnTap();
    EXPECT_EQ(AdventureUIDialogue::shown().position, DialoguePosition::Left);
    AdventureUIDialogue::OnTap();
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(AdventureUIDialogue::root(), nullptr);
}

}  // namespace
