// The default adventure's story on the island the client opens from the
// stand-in's world, drawn off-screen: the first visit's opening (a glide to
// the cove, the cove's fog clearing, its quest shown, the glide back), the
// quests it leaves running and the HUD's quest button, the block notice on
// the crate a later quest keeps, and the quest section as the stand-in
// receives and keeps it and the next trip restores it, the cove clear
// without the opening playing again.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/JSONNode.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/ui/AdventureUIManagerMessageDialog.h"
#include "src/core/NotInClient.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"

namespace {

using Adventures::AdventureMainManager;
using Adventures::AdventureObject;
using Adventures::AdventureQuestManager;
using Adventures::AdventureScenarioManager;
using engine::JSONNode;
using testsupport::OffscreenFrame;

constexpr const char* kIsland = "campaign_1";
constexpr const char* kCove = "sector_cove";

class AdventureQuestIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureQuestIsland() : AdventureOnTheFarmDrawn("adventure-quest") {}

    static std::vector<std::string> Active() {
        std::vector<std::string> ids;
        for (const auto& quest : AdventureQuestManager::activeQuestList)
            ids.push_back(quest->id);
        return ids;
    }

    static engine::Vector3 Camera() { return Adventures::AdventureCameraManager::Singleton()->Position(); }

    static float Distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    static engine::GameObject* QuestButton() {
        const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        return ui != nullptr && ui->hudUI && ui->hudUI->questButton ? &ui->hudUI->questButton->gameObject()
                                                                    : nullptr;
    }
};

TEST_F(AdventureQuestIsland, TheFirstVisitGlidesToTheCoveClearsItShowsItsQuestAndGlidesBack) {
    TravelFromTheFarm(kIsland);
    ASSERT_FALSE(HasFatalFailure());
    const Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }));
    // Where the island opened: over the character at the map's start.
    const engine::Vector3 start =
        engine::Transform::Of(Adventures::AdventurePlayer::Singleton()->gameObject())->position();
    EXPECT_TRUE(AdventureScenarioManager::isScenarioActive()) << "the opening plays";
    EXPECT_EQ(Active(), (std::vector<std::string>{"quest_bushes", "quest_driftwood"}))
        << "the roots run already";
    ASSERT_NE(QuestButton(), nullptr);
    EXPECT_TRUE(QuestButton()->activeSelf());

    float farthest = 0.f;
    bool coveStoodWhileFar = false;
    ASSERT_TRUE(StepUntil([&] {
        farthest = std::max(farthest, Distance(Camera(), start));
        coveStoodWhileFar = coveStoodWhileFar || (farthest > 5.f && fog->IsSectorExists(kCove));
        return !AdventureScenarioManager::isScenarioActive();
    }));
    EXPECT_GT(farthest, 7.f) << "the camera glided to the cove";
    EXPECT_TRUE(coveStoodWhileFar) << "the cove cleared once the camera was there";
    EXPECT_FALSE(fog->IsSectorExists(kCove));
    EXPECT_LT(Distance(Camera(), start), 0.05f) << "and glided back to where the island opened";
    for (const char* id : {"shell_heap_1", "shell_heap_2", "sealed_crate_1"}) {
        AdventureObject* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        EXPECT_FALSE(fog->GetCell(object->GetPosition())->isFog) << id << " stands in the open";
    }
    EXPECT_EQ(Active(), (std::vector<std::string>{"quest_bushes", "quest_driftwood", "quest_cove"}));
    EXPECT_TRUE(QuestButton()->activeSelf());
    // The story's pictures are the world's.
    const std::vector<std::string> ours = {"adv_camp_fire", "adv_driftwood", "adv_crate_sealed",
                                           "adv_shell_heap",
                                           Adventures::UIComponents::AdventureHUD::kQuestSprite};
    for (const std::string& missing : MissingContent::Pictures()) {
        EXPECT_EQ(std::find(ours.begin(), ours.end(), missing), ours.end()) << missing;
    }
    EXPECT_EQ(QuestButton()->GetComponent<engine::Image>()->spriteName(),
              Adventures::UIComponents::AdventureHUD::kQuestSprite);
    // Its tap asks for the quest list, three quests being shown.
    ASSERT_TRUE(QuestButton()->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(NotInClient::WasReached("Adventures::UIComponents::AdventureUIQuestList::Set"));
}

TEST_F(AdventureQuestIsland, ATapOnTheCrateALaterQuestKeepsOpensTheBlockNoticeOverTheIsland) {
    SailToTheIsland(kIsland);
    ASSERT_FALSE(HasFatalFailure());
    AdventureObject* crate = Object("sealed_crate_1");
    AdventureObject* driftwood = Object("driftwood_1");
    ASSERT_TRUE(crate != nullptr && driftwood != nullptr);
    EXPECT_FALSE(AdventureQuestManager::IsBlockByQuest(*driftwood, false)) << "a running quest's";

    // The crate's tap: the crate stays sealed, the notice opens.
    TapAt(crate->GetSpriteCenter());
    harness->Step(2);
    EXPECT_EQ(crate->GetCurrentStateID(), "sealed");
    // The camera over the cove, the crate in sight right of where the notice opens.
    Adventures::AdventureCameraManager::Singleton()->SetPosition(
        engine::Vector2{crate->GetPosition().x - 6.5f, crate->GetPosition().y});
    harness->StepSeconds(0.5);
    ASSERT_TRUE(crate->IsVisible());
    const engine::Vector3 onScreen = engine::Camera::main()->WorldToScreenPoint(crate->GetPosition());
    ASSERT_GT(onScreen.x, OffscreenFrame::kWidth * 0.8f) << "beside the notice";
    ASSERT_LT(onScreen.x, OffscreenFrame::kWidth - 20.f);
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    Adventures::UIComponents::AdventureUIMessageDialog* notice = ui->blockByQuestWindow.Get();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isShown());
    EXPECT_EQ(notice->headerText->text(), "Not yet");
    EXPECT_EQ(notice->okButtonText->text(), "Show quest");
    EXPECT_TRUE(ui->IsAnyWindowShown()) << "the map takes no tap meanwhile";
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-quest-block.png");
    // The panel's deep blue in the middle, the dimmed island around it.
    const auto middle =
        OffscreenFrame::At(shot, OffscreenFrame::kWidth / 2, OffscreenFrame::kHeight / 2 + 40);
    EXPECT_GT(middle.b, middle.r);
    EXPECT_LT(middle.r, 60);
    const auto corner = OffscreenFrame::At(shot, 20, OffscreenFrame::kHeight / 2);
    EXPECT_LT(corner.r, 200) << "the island dimmed behind the notice";

    // OK leads to the quest the crate waits behind; the notice goes.
    ASSERT_TRUE(notice->okButton->Press());
    harness->Step();
    EXPECT_FALSE(notice->isShown());
    EXPECT_FALSE(ui->IsAnyWindowShown());
}

TEST_F(AdventureQuestIsland, TheQuestSectionReachesTheStandInAndTheNextTripRestoresItWithTheCoveClear) {
    SailToTheIsland(kIsland);
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    const std::size_t before = SavesReceived();
    // A bush cut, both pieces of driftwood gathered: one quest done.
    for (const char* id : {"bush_small_2", "driftwood_1", "driftwood_2"}) {
        TapUntilChanged(id);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(StepUntil([] { return AdventureQuestManager::IsQuestCompleted("quest_driftwood"); }));
    Adventures::AdventureSaveManager::Singleton()->TrySave(true);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > before; }));
    Settle();
    const JSONNode sent = LastProgress()["quest"];
    EXPECT_EQ(
        sent.ToString(),
        R"({"quest_list":[{"quest_id":"quest_bushes","progress":[1]},{"quest_id":"quest_cove","progress":[0]},)"
        // The driftwood gathered starts the way stone's quest (its action).
        R"({"quest_id":"quest_way_stone","progress":[0]}],)"
        R"("rewarded":[],"completed":["quest_driftwood"]})");
    EXPECT_EQ(Kept()["quest"], sent) << "the stand-in keeps it as it came";

    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    TravelUntilStartedUp(kIsland);
    ASSERT_FALSE(HasFatalFailure());
    // Restored, with the cove cleared by its replayed step and no opening:
    // the camera stands where the island opened.
    ASSERT_EQ(AdventureScenarioManager::allScenarioList.size(), 1u);
    EXPECT_TRUE(AdventureScenarioManager::allScenarioList.front()->isCompleted);
    EXPECT_TRUE(AdventureScenarioManager::activeScenarioList.empty());
    EXPECT_EQ(AdventureScenarioManager::currentScenarioPlaying, nullptr) << "none played on this trip";
    EXPECT_FALSE(Adventures::AdventureSectorManager::Singleton()->IsSectorExists(kCove));
    const Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    EXPECT_LT(Distance(Camera(), engine::Transform::Of(player->gameObject())->position()), 0.05f);
    EXPECT_EQ(Active(), (std::vector<std::string>{"quest_bushes", "quest_cove", "quest_way_stone"}));
    EXPECT_EQ(AdventureQuestManager::GetQuest("quest_bushes")->tasks.front()->progress, 1);
    EXPECT_TRUE(AdventureQuestManager::IsQuestCompleted("quest_driftwood"));
    EXPECT_EQ(AdventureQuestManager::ToJSON(), sent);
    ASSERT_NE(QuestButton(), nullptr);
    EXPECT_TRUE(QuestButton()->activeSelf());
    // The next bush in the open finishes the quest and opens the crate's.
    TapUntilChanged("bush_small_5");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(StepUntil([] { return AdventureQuestManager::IsQuestCompleted("quest_bushes"); }));
    EXPECT_TRUE(AdventureQuestManager::IsQuestActive("quest_crate"));
    EXPECT_FALSE(AdventureQuestManager::IsBlockByQuest(*Object("sealed_crate_1"), false));
}

}  // namespace
