/*
 * Gives each wallet test a farm scene built from a reset client: settings and user info are
 * installed, the server clock is set, and a main manager is created whose inventory, experience
 * and level events are copied into counters and vectors. A test acts through the static methods of
 * ProfileManager, then compares the wallet with those records. The same reset runs before and
 * after a test, because the wallet lives in statics that outlast the fixture object. A derived
 * fixture has to run this SetUp before its own steps.
 */
#pragma once

#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PassiveMainManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"

// A farm scene with its MainManager (events recorded), every class the
// wallet touches reset, and the server clock at a known time.
class ProfileManagerFixture : public ::testing::Test {
protected:
    // In seconds. Tests also use it to place end times relative to the clock.
    static constexpr double kNow = 1'700'000'000.0;

    struct Taken {
        std::string name_id;
        int count;
        // Lets a test compare a whole vector of events at once, so order, number and counts are
        // checked together.
        friend bool operator==(const Taken&, const Taken&) = default;
    };

    void SetUp() override {
        ResetAll();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        // The old coin counter is the default here; tests of the new one switch the flag on
        // themselves.
        MainManager::settings->is_new_coins_counter = false;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        SetServerTime(kNow);
        main = engine::GameObject::Create("Main")->AddComponent<testsupport::PassiveMainManager>();
        MainManager::SetIsOnMainScene(true);
        // The handlers capture this fixture, so the subscriptions are kept in a member and dropped
        // in TearDown while the fixture still exists.
        subscriptions.push_back(main->OnXpChanged.Subscribe([this] { ++xpChanged; }));
        subscriptions.push_back(main->OnLeveledUp.Subscribe([this](int level) { leveledUp.push_back(level); }));
        subscriptions.push_back(main->OnInventoryAdded.Subscribe(
            [this](const std::string& id, int count) { added.push_back({id, count}); }));
        subscriptions.push_back(main->OnInventoryTaken.Subscribe(
            [this](const std::string& id, int count) { taken.push_back({id, count}); }));
    }

    void TearDown() override {
        subscriptions.clear();
        ResetAll();
    }

    static void ResetAll() {
        ClientReset::ResetAll();
    }

    // Moves the server clock to `seconds` now (later times only).
    static void SetServerTime(double seconds) {
        // The clock takes milliseconds: 1,700,000,000 seconds is sent as 1,700,000,000,000.
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(seconds * 1000.0) + "}"));
    }

    static engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    testsupport::FrameHarness harness;
    MainManager* main = nullptr;
    int xpChanged = 0;
    std::vector<int> leveledUp;
    std::vector<Taken> added;
    std::vector<Taken> taken;
    std::vector<engine::Subscription> subscriptions;
};
