// The default island's dialogues, actions and way stone as the client reads
// them from the stand-in's world: the welcome's sides and its text from the
// texts, the crate's quest opening its dialogue through an action, and the
// way stone counting what happens on the island: the welcome opened by the
// first quest's start, the driftwood gathered by taps starting the stone's
// quest through an action, a tap on the stone showing what it waits for, and
// its progress kept by the stand-in across a trip home; the cove's shells,
// tapped before the stone wakes, wait for it, so its waking still ends in
// its sinking.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"
#include "src/adventure/story/AdventureActionsManager.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "src/adventure/windows/AdventureUINeedTrigger.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureActionsManager;
using Adventures::AdventureDialogueManager;
using Adventures::AdventureMainManager;
using Adventures::DialoguePosition;
using Adventures::UIComponents::AdventureUIDialogue;
using Adventures::UIComponents::AdventureUINeedTrigger;

class AdventureStoryIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureStoryIsland() : AdventureOnTheFarmDrawn("adventure-story") {}

    // The window opened, still.
    void UntilOpened() {
        ASSERT_TRUE(StepUntil([] { return AdventureUIDialogue::IsOpen() && !AdventureUIDialogue::isShowing(); }));
    }
    // The window opened, the speaker at `position` shown by the picture `sprite`.
    void OpenedWithPortrait(DialoguePosition position, const char* sprite) {
        UntilOpened();
        ASSERT_FALSE(HasFatalFailure());
        engine::Image* portrait = AdventureUIDialogue::portrait(position);
        ASSERT_NE(portrait, nullptr);
        ASSERT_NE(portrait->sprite(), nullptr);
        EXPECT_EQ(portrait->sprite()->name, sprite);
    }
    // A player's tap on the dialogue, and the frames its panel takes to fade.
    void TapDialogue() {
        UntilOpened();
        AdventureUIDialogue::OnTap();
        ASSERT_TRUE(StepUntil([] { return !AdventureUIDialogue::isPanelHiding(); }));
    }
    // Every stage of the dialogue on screen, tapped through.
    void TapThroughDialogues() {
        for (int i = 0; i < 10 && AdventureUIDialogue::IsOpen(); ++i) {
            TapDialogue();
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_FALSE(AdventureUIDialogue::IsOpen());
        ASSERT_TRUE(StepUntil([] { return !AdventureUIDialogue::isHiding(); }));
    }
    static Adventures::AdventureObjectTriggeredEvent* Stone() {
        return dynamic_cast<Adventures::AdventureObjectTriggeredEvent*>(Object("way_stone_1"));
    }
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
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_driftwood_waystone"), 1u);

    auto* manager = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(manager, nullptr);
    auto* stone =
        dynamic_cast<Adventures::AdventureObjectTriggeredEvent*>(manager->GetObjectByID("way_stone_1"));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{1, 2}));
    manager->FireEvent("open", "sealed_crate", 1);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{0, 2}));

    // The actions hear the island's objects: two "remove"s of the driftwood run its action.
    manager->FireEvent("remove", "driftwood", 2);
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_driftwood_waystone"), 0u);

    // The crate's quest starting opens its dialogue, stepped to its end.
    if (AdventureUIDialogue::IsOpen())
        AdventureDialogueManager::CloseDialogue();
    Adventures::AdventureQuestManager::StartQuest("quest_crate");
    // Its window takes its turn among the island's windows.
    ASSERT_TRUE(StepUntil([] { return AdventureUIDialogue::IsOpen(); }));
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "dlg_crate");
    EXPECT_EQ(AdventureUIDialogue::shown().position, DialoguePosition::Right);
    ASSERT_NE(AdventureUIDialogue::root(), nullptr);
    // Nora's own portrait from the island's pictures, placed as the placements say.
    OpenedWithPortrait(DialoguePosition::Right, "dialogue_nora");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AdventureUIDialogue::portrait(DialoguePosition::Right)->rectTransform().sizeDelta(),
              (engine::Vector2{220.f, 280.f}));
    Keep(frames->Capture(*harness), "adventure-dialogue.png");
    TapDialogue();
    EXPECT_EQ(AdventureUIDialogue::shown().position, DialoguePosition::Left);
    TapDialogue();
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(AdventureUIDialogue::root(), nullptr);
}

TEST_F(AdventureStoryIsland, TheFirstQuestsStartOpensTheWelcomeOverTheIsland) {
    TravelFromTheFarm("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }));
    ASSERT_TRUE(StepUntil([] { return !Adventures::AdventureScenarioManager::isScenarioActive(); }));
    // The island opens with a scenario, so its "start" never comes: the
    // first quest's start opens the welcome through an action.
    ASSERT_TRUE(StepUntil([] {
        return AdventureUIDialogue::IsOpen() && AdventureUIDialogue::shown().dialogue->id == "dlg_welcome";
    }));
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_welcome_dialogue"), 0u) << "it ran";
    ASSERT_NE(AdventureUIDialogue::root(), nullptr) << "drawn over the island";
    OpenedWithPortrait(DialoguePosition::Left, "dialogue_ben");
    ASSERT_FALSE(HasFatalFailure());
    // Nora on the right, then Ben again, his line from the texts, his own
    // portrait where his placement puts it, his name as written.
    TapDialogue();
    EXPECT_EQ(AdventureUIDialogue::shown().name, "Nora");
    TapDialogue();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AdventureUIDialogue::shown().text, "Right. Bushes first.");
    EXPECT_EQ(AdventureUIDialogue::shown().name, "Ben");
    engine::Image* ben = AdventureUIDialogue::portrait(DialoguePosition::Left);
    ASSERT_NE(ben, nullptr);
    EXPECT_TRUE(ben->enabled());
    ASSERT_NE(ben->sprite(), nullptr);
    EXPECT_EQ(ben->sprite()->name, "dialogue_ben");
    EXPECT_EQ(ben->rectTransform().sizeDelta(), (engine::Vector2{220.f, 260.f}));
    TapThroughDialogues();
}

TEST_F(AdventureStoryIsland, AnIslandWithoutAnOpeningScenarioOpensTheWelcomeAttachedToItsStart) {
    // Misty Reef begins without an opening scenario, and no action of its
    // opens the welcome: the quest tree's own "start" does.
    TravelFromTheFarm("campaign_2");
    ASSERT_FALSE(HasFatalFailure());
    bool scenarioPlayed = false;
    ASSERT_TRUE(StepUntilAnswered([&] {
        scenarioPlayed = scenarioPlayed || Adventures::AdventureScenarioManager::isScenarioActive();
        return AdventureMainManager::isInitialized;
    }));
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_welcome_dialogue"), 0u);
    ASSERT_TRUE(StepUntil([&] {
        scenarioPlayed = scenarioPlayed || Adventures::AdventureScenarioManager::isScenarioActive();
        return AdventureUIDialogue::IsOpen();
    }));
    EXPECT_FALSE(scenarioPlayed);
    ASSERT_NE(AdventureUIDialogue::shown().dialogue, nullptr);
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "dlg_welcome");
    EXPECT_TRUE(Adventures::AdventureQuestManager::IsQuestActive("quest_bushes")) << "the tree's roots started";
    UntilOpened();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AdventureUIDialogue::shown().name, "Ben");
    // Its last line is Ben's again, with his own portrait.
    TapDialogue();
    TapDialogue();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AdventureUIDialogue::shown().text, "Right. Bushes first.");
    harness->Step();
    Keep(frames->Capture(*harness), "adventure-dialogue-last-stage.png");
    TapThroughDialogues();
}

TEST_F(AdventureStoryIsland, TheDriftwoodGatheredByTapsStartsTheWayStonesQuestWhichItsSinkingEnds) {
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    TapThroughDialogues();
    ASSERT_FALSE(HasFatalFailure());
    using Adventures::AdventureQuestManager;
    ASSERT_FALSE(AdventureQuestManager::IsQuestActive("quest_way_stone"));
    // Who starts the stone's quest: the driftwood's action (the driftwood's
    // quest not yet rewarded) or the quest tree after the reward.
    std::vector<std::string> started;
    auto hook = AdventureQuestManager::onQuestStart.Subscribe([&](const std::string& id) {
        const auto before = AdventureQuestManager::GetQuest("quest_driftwood");
        started.push_back(id + (before != nullptr && before->isRewarded ? " after the reward" : ""));
    });
    // Each piece gathered fires a "remove" of the driftwood: the second meets the action.
    TapUntilChanged("driftwood_1");
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(1.0);
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("act_driftwood_waystone"), 1u) << "one of two";
    TapUntilChanged("driftwood_2");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return AdventureActionsManager::actionsDict.count("act_driftwood_waystone") == 0; }));
    EXPECT_EQ(started, (std::vector<std::string>{"quest_way_stone"}));
    EXPECT_TRUE(StepUntil([] { return AdventureQuestManager::IsQuestActive("quest_way_stone"); }));
    // The crate opened and the shells gathered sink the stone, and its
    // sinking ends the quest.
    auto* map = Adventures::AdventureMapObjectsManager::Singleton();
    map->FireEvent("open", "sealed_crate", 1);
    ASSERT_EQ(Stone()->GetCurrentStateID(), "awake");
    map->FireEvent("remove", "shell_heap", 2);
    ASSERT_EQ(Stone()->GetCurrentStateID(), "sunk");
    EXPECT_TRUE(StepUntil([] { return AdventureQuestManager::IsQuestCompleted("quest_way_stone"); }));
}

TEST_F(AdventureStoryIsland, TheShellsTappedBeforeTheStoneWakesWaitForItSoItsWakingStillEndsInItsSinking) {
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    TapThroughDialogues();
    ASSERT_FALSE(HasFatalFailure());
    using Adventures::AdventureQuestManager;
    auto* map = Adventures::AdventureMapObjectsManager::Singleton();
    auto* blockers = Adventures::AdventureBlockerManager::Singleton();
    ASSERT_TRUE(map != nullptr && blockers != nullptr);
    const auto shellsOpen = [&blockers] {
        return std::none_of(blockers->blockersList.begin(), blockers->blockersList.end(),
                            [](const auto& b) { return b->id == "blocker_cove_shells"; });
    };
    // A piece of driftwood gathered, the crate opened (kept for a later
    // quest, it is counted through the map's own relay).
    TapUntilChanged("driftwood_1");
    ASSERT_FALSE(HasFatalFailure());
    map->FireEvent("open", "sealed_crate", 1);
    ASSERT_TRUE(StepUntil([this] { return Stone()->GetProgress() == std::vector<int>{0, 1}; }));

    // The shells first: while the stone sleeps their taps are refused, so
    // no "remove" of theirs is lost before the stone waits for it.
    for (const char* id : {"shell_heap_1", "shell_heap_2"}) {
        ASSERT_NE(Object(id), nullptr) << id;
        EXPECT_FALSE(blockers->IsClearToClick(Object(id)->GetPosition(), false)) << id;
    }
    for (const char* id : {"shell_heap_1", "shell_heap_2"}) {
        ASSERT_TRUE(StepUntil([&] { return Object(id)->IsVisible(); })) << id;
        TapAt(Object(id)->GetSpriteCenter());
        harness->StepSeconds(1.0);
        EXPECT_EQ(Object(id)->GetCurrentStateID(), "heap") << id << ": a finger's tap refused";
    }
    ASSERT_FALSE(shellsOpen());

    // Then the last piece of driftwood wakes the stone, and its waking opens the shells.
    TapUntilChanged("driftwood_2");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([this] { return Stone()->GetCurrentStateID() == "awake"; }));
    EXPECT_TRUE(shellsOpen()) << "its waking opens the shells";
    EXPECT_EQ(Stone()->GetProgress(), (std::vector<int>{2}));
    ASSERT_TRUE(StepUntil([] { return AdventureQuestManager::IsQuestActive("quest_way_stone"); }));

    // Kept across a trip home: the awake stone's shells stay open.
    const std::size_t before = SavesReceived();
    Adventures::AdventureSaveManager::Singleton()->TrySave(true);
    UntilSaved(before);
    ASSERT_FALSE(HasFatalFailure());
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    TapThroughDialogues();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Stone(), nullptr);
    EXPECT_EQ(Stone()->GetCurrentStateID(), "awake");
    blockers = Adventures::AdventureBlockerManager::Singleton();
    ASSERT_NE(blockers, nullptr);
    EXPECT_TRUE(shellsOpen()) << "not closed again at load";

    // The shells gathered now count, and the stone sinks and ends its quest.
    for (const char* id : {"shell_heap_1", "shell_heap_2"}) {
        TapUntilChanged(id);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(StepUntil([this] { return Stone()->GetCurrentStateID() == "sunk"; }));
    EXPECT_FALSE(Stone()->gameObject().activeSelf());
    EXPECT_TRUE(StepUntil([] { return AdventureQuestManager::IsQuestCompleted("quest_way_stone"); }));
}

TEST_F(AdventureStoryIsland, ATapOnTheWayStoneShowsWhatItStillWaitsFor) {
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    TapThroughDialogues();
    ASSERT_FALSE(HasFatalFailure());
    auto* stone = Stone();
    ASSERT_NE(stone, nullptr);
    Adventures::AdventureMapObjectsManager::Singleton()->FireEvent("open", "sealed_crate", 1);
    ASSERT_TRUE(StepUntil([&] { return stone->IsVisible(); }));
    TapAt(stone->GetSpriteCenter());
    ASSERT_TRUE(AdventureUINeedTrigger::IsOpen());
    EXPECT_EQ(AdventureUINeedTrigger::origin(), stone);
    EXPECT_EQ(AdventureUINeedTrigger::header(), "Way stone");
    ASSERT_EQ(AdventureUINeedTrigger::rows().size(), 2u);
    EXPECT_EQ(AdventureUINeedTrigger::rows()[0].done, 1);
    EXPECT_TRUE(AdventureUINeedTrigger::rows()[0].checked);
    EXPECT_EQ(AdventureUINeedTrigger::rows()[1].done, 0);
    EXPECT_EQ(AdventureUINeedTrigger::rows()[1].asked, 2);
    EXPECT_FALSE(AdventureUINeedTrigger::rows()[1].checked);
    ASSERT_NE(AdventureUINeedTrigger::root(), nullptr);
    harness->Step();
    Keep(frames->Capture(*harness), "adventure-need-trigger.png");
    // The next count refreshes the open window in place.
    Adventures::AdventureMapObjectsManager::Singleton()->FireEvent("remove", "driftwood", 1);
    ASSERT_TRUE(AdventureUINeedTrigger::IsOpen());
    EXPECT_EQ(AdventureUINeedTrigger::rows()[1].done, 1);
}

TEST_F(AdventureStoryIsland, TheWayStonePlaysItsOwnClipsAndWakesWithItsStatesTrigger) {
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    TapThroughDialogues();
    ASSERT_FALSE(HasFatalFailure());
    auto* stone = Stone();
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->animationFolderName, "adventure_character_way_stone");
    engine::Animator* animator = stone->animator();
    ASSERT_NE(animator, nullptr);
    // The island's clips stand in the animator's slots under their own names.
    const auto* overrides =
        dynamic_cast<const engine::AnimatorOverrideController*>(animator->runtimeAnimatorController().get());
    ASSERT_NE(overrides, nullptr);
    struct Slot {
        const char* name;
        float length;
        bool loop;
    };
    for (const Slot& slot : {Slot{"idle", 3.0f, true}, Slot{"idle_2", 0.8f, false}, Slot{"complete", 1.2f, false}}) {
        const auto clip = overrides->ResolveClip(slot.name);
        ASSERT_NE(clip, nullptr) << slot.name;
        EXPECT_FLOAT_EQ(clip->length, slot.length) << slot.name;
        EXPECT_EQ(clip->isLooping, slot.loop) << slot.name;
    }
    harness->Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "idle");
    // Woken: the state's "anim_trigger" plays "complete", then it glows on.
    auto* map = Adventures::AdventureMapObjectsManager::Singleton();
    map->FireEvent("open", "sealed_crate", 1);
    map->FireEvent("remove", "driftwood", 2);
    ASSERT_EQ(stone->GetCurrentStateID(), "awake");
    harness->Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "complete");
    EXPECT_TRUE(StepUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).name == "idle"; }));
    // Its last state sinks it out of sight.
    map->FireEvent("remove", "shell_heap", 2);
    EXPECT_EQ(stone->GetCurrentStateID(), "sunk");
    EXPECT_FALSE(stone->gameObject().activeSelf());
}

TEST_F(AdventureStoryIsland, TheWayStonesCountsReachTheStandInAndComeBackAfterATripHome) {
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    TapThroughDialogues();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    const std::size_t before = SavesReceived();
    Adventures::AdventureMapObjectsManager::Singleton()->FireEvent("open", "sealed_crate", 1);
    Adventures::AdventureMapObjectsManager::Singleton()->FireEvent("remove", "driftwood", 1);
    ASSERT_EQ(Stone()->GetProgress(), (std::vector<int>{0, 1}));
    Adventures::AdventureSaveManager::Singleton()->TrySave(true);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > before; }));
    Settle();
    // The stand-in keeps the stone's remaining counts in its delta.
    std::string keptProgress;
    const engine::JSONNode deltas = Kept()["map"]["objects_delta"];
    for (std::size_t i = 0; i < deltas.Count(); ++i) {
        if (deltas[i]["id"].Value() == "way_stone_1") {
            EXPECT_EQ(deltas[i]["state"].Value(), "sleeping");
            for (std::size_t k = 0; k < deltas[i]["progress"].Count(); ++k) {
                keptProgress += std::to_string(deltas[i]["progress"][k].AsInt()) + ";";
            }
        }
    }
    EXPECT_EQ(keptProgress, "0;1;") << Kept().ToString();

    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Stone(), nullptr);
    EXPECT_EQ(Stone()->GetCurrentStateID(), "sleeping");
    EXPECT_EQ(Stone()->GetProgress(), (std::vector<int>{0, 1})) << "restored, not counted again";
    // The last piece of driftwood wakes it.
    Adventures::AdventureMapObjectsManager::Singleton()->FireEvent("remove", "driftwood", 1);
    EXPECT_EQ(Stone()->GetCurrentStateID(), "awake");
    EXPECT_EQ(Stone()->GetProgress(), (std::vector<int>{2}));
}

}  // namespace
