// The local copy filled by the stand-in's real answers as the client loads
// its data: the quest list and the timed characters' sections, and what the
// next local answer then says of them.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "src/core/ClientReset.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/LocalizationManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

class LocalCopyFromTheWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Paths::SetDataFolder(dataFolder.Path());
        ClientReset::ResetAll();
        LocalizationManager::m_LangSname = "en";
        ASSERT_TRUE(server.Start());
        testsupport::StandInClient::Connect(server);
        WWWRequestManager::SetMyUID("1001");
        WWWRequestManager::SetMyUHash("5f2b9c0e7a41d3c86b10");
    }
    void TearDown() override {
        ClientReset::ResetAll();
        server.Stop();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }
    // Sends one load and steps frames until its callback has run.
    void Load(void (WWWManager::*load)(WWWManager::Callback)) {
        bool answered = false;
        (WWWManager::Singleton().*load)([&answered](const engine::JSONNode&) { answered = true; });
        ASSERT_TRUE(testsupport::StandInClient::StepUntil(harness, [&] { return answered; }, 3000));
    }

    testsupport::TempFolder dataFolder{"local-copy-world"};
    testsupport::FrameHarness harness;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
};

TEST_F(LocalCopyFromTheWorld, TheQuestListAndTheEventSectionsReachTheNextLocalAnswer) {
    Load(&WWWManager::LoadQuests);
    ASSERT_GE(LocalQuests::questList.size(), 2u);
    const LocalQuest& sowing = LocalQuests::questList[0];
    EXPECT_EQ(sowing.id, "101");
    ASSERT_EQ(sowing.tasks->size(), 2u);
    EXPECT_EQ((*sowing.tasks)[0].attached_to, "group_agro");
    EXPECT_EQ((*sowing.tasks)[0].progress, 2);
    EXPECT_EQ((*sowing.tasks)[1].attach_event, "addToSklad");
    EXPECT_EQ(LocalQuests::questList[1].id, "102");

    Load(&WWWManager::LoadData);
    const auto& tasks = LocalServer::player->balloon_seller_task_event;
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->taskStartTime, 1699990000);
    ASSERT_EQ(tasks->taskList.size(), 2u);
    EXPECT_EQ(LocalServer::player->balloon_seller_competition_event.collectedMilestoneCount, 2);
    EXPECT_EQ(LocalServer::player->postman_competition_event.collectedCompetition, 1);

    // A change a handler makes between the real answers shows in the next
    // local answer, with every task's id and points as the server gave them.
    LocalServer::changeEventPointsChange("balloon_seller_task_event", "drop", 5);
    tasks->ChangeTaskProgress("material_wheat", 2);
    const auto answer = LocalServer::Router(WWWManager::Singleton().Wrap({"uid", "1001", "url_path", "Boat/send"}));
    ASSERT_TRUE(answer);
    const engine::JSONNode pack = (*answer)["profile"]["marius_compete"];
    EXPECT_EQ(pack["progress"].AsInt(), 5);
    EXPECT_EQ(pack["tasks"][0]["id"].Value(), "bs_1");
    EXPECT_EQ(pack["tasks"][0]["points"].AsInt(), 15);
    EXPECT_EQ(pack["tasks"][0]["items"][0]["progress"].AsInt(), 3);
    EXPECT_EQ(pack["tasks"][1]["id"].Value(), "bs_2");
    EXPECT_EQ(pack["tasks"][1]["points"].AsInt(), 30);
    EXPECT_EQ((*answer)["profile"]["marius"]["milestone"]["collected"].AsInt(), 2);

    // The local answer carries the progress the quest events of its command made.
    LocalServer::addEvent("agro_wheat", "plant", 1);
    EXPECT_EQ(LocalQuests::fireEvents()[0]["current_progress"].AsInt(), 3);
}

}  // namespace
