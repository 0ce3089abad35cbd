/*
 * Gives farm build tests a clean client, a private settings file and a farm root they can drive
 * frame by frame. A test calls MakeRoot, fills the start-up answers on that root, then steps
 * frames until its condition holds. State lives in static members of many classes, so it is reset
 * both before and after each test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/JSONNode.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"

// Every class the farm build touches reset, stored settings in a file of the
// test's own, frames on the harness clock. The farm root is made without
// running the cold start (the loading chain is not under test here).
class FarmBuildFixture : public ::testing::Test {
public:
    // Order matters: statics are cleared first, and a leftover file of the same name is deleted
    // before the settings open it, so no old values are read.
    void SetUp() override {
        ResetAll();
        engine::MainThread::BindToCurrentThread();
        harness = std::make_unique<testsupport::FrameHarness>();
        // The process id separates test processes running side by side, and the counter separates
        // tests within one process.
        settingsFile = std::filesystem::temp_directory_path() /
                       ("farmbuild_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".json");
        std::filesystem::remove(settingsFile);
        engine::StoredSettings::Open(settingsFile);
        MainManager::settings = std::make_shared<MainManager::Settings>();
        // Stored release and client version are made equal, so a comparison of the two finds no
        // difference.
        MainManager::settings->release_version = MainManager::VERSION_CODE;
    }

    // The harness is destroyed before ResetAll, so whatever its destruction runs still finds the
    // static state in place. The settings file is deleted last, after the settings store has been
    // reset.
    void TearDown() override {
        engine::HttpClient::ResetStaticParams();
        harness.reset();
        ResetAll();
        engine::StoredSettings::ResetStaticParams();
        std::filesystem::remove(settingsFile);
    }

    static void ResetAll() {
        ClientReset::ResetAll();
        engine::DeviceInfo::ResetStaticParams();
        engine::Log::SetSink({});
    }

    // A farm root without the cold start (a root made after an adventure,
    // its rebuild stopped at its first frame), plus the window registry.
    MainManager* MakeRoot() {
        // This flag must be set before the root's first frame, because it selects the
        // after-adventure start instead of the cold one.
        MainManager::isInitialInitialized = true;
        ui = harness->scene().CreateObject("UI")->AddComponent<UIManager>();
        auto* root = harness->scene().CreateObject("Main")->AddComponent<MainManager>();
        harness->Step();
        // One frame has let the root start up; stopping its routines here keeps the rebuild from
        // going further during later steps.
        root->StopAllRoutines();
        // Both flags go back to false and the NotInClient state is cleared, so the test does not
        // inherit what the set-up frame left behind.
        MainManager::isInitialInitialized = false;
        MainManager::isLoadAfterAdventure = false;
        NotInClient::ResetStaticParams();
        return root;
    }

    // Start-up answers that pass the data check.
    static void FillAnswers(MainManager& root, int level = 7, int mapObjects = 3) {
        // With the defaults this gives level 7 and map entries "0" to "2" named tree_0 to tree_2.
        // With mapObjects at 0 the loop does not run and no "map" key is written.
        engine::JSONNode data = engine::JSONNode::Object();
        data["profile"]["level"] = level;
        data["profile"]["xp"] = 10;
        for (int i = 0; i < mapObjects; ++i) {
            data["map"]["main"][std::to_string(i)]["sname"] = "tree_" + std::to_string(i);
        }
        data["daily_bonus"] = engine::JSONNode::Object();
        root.m_JSONNodeData = data;
        // The sections are present but empty, so lookups of the section names succeed while no
        // product, recipe or material is defined.
        root.m_JSONNodeInfo =
            engine::JSONNode::Parse(R"({"ShopProducts":{},"silo_barn":{},"recipes":{},"materials":{}})");
        root.m_JSONNodeConfig = engine::JSONNode::Object();
        root.m_JSONNodeInventory = engine::JSONNode::Object();
    }

    static std::vector<std::string> FirstLoads() {
        // The list is copied out, so a result taken earlier stays unchanged when more steps run
        // and the two can be compared.
        const auto& ran = ColdStartSteps::Ran(ColdStartSteps::Kind::FirstLoads);
        return {ran.begin(), ran.end()};
    }

    void StepUntil(const std::function<bool()>& done, int maxFrames = 400) {
        // The condition is tested before each frame, so one that already holds costs no frames.
        // Running out of frames is not reported; the caller has to assert the condition
        // afterwards.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            harness->Step();
            AnswerTheBoard();
        }
    }

    // No server answers the board's list here: a requested list is answered
    // empty, as the first answers of the build wait for it.
    static void AnswerTheBoard() {
        // This runs after every step, and the check keeps a list that has already been taken in
        // from being replaced by the empty one.
        if (!OrderBoardBehaviour::dataSet()) {
            OrderBoardBehaviour::OnLoadData(engine::JSONNode::Parse(R"({"status": true, "list": {}})"));
        }
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    // Null until MakeRoot runs; the object is created in the harness's scene and is not owned
    // here.
    UIManager* ui = nullptr;
    std::filesystem::path settingsFile;
    // Static, because GoogleTest builds a new fixture object for each test and an ordinary member
    // would start from zero every time.
    static inline int counter = 0;
};
