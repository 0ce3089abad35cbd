#pragma once

// The balloon seller's task event window opened by its queue on the farm the
// client opens against the stand-in, with the taps and the world's tasks its
// tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerEventTask.h"
#include "src/events/competitions/BalloonSellerEventTaskPack.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/support/OpenFarm.h"

namespace competitions_test {

class BalloonSellerTaskWindowFixture : public EventWindowsFixture {
protected:
    using Body = BalloonSellerTaskEventWindowMainPrefabUIBehaviour;
    using Record = BalloonSellerBehaviour::BalloonSellerCompetitionData;

    // The world's first pack asks for three chicken feeds, which the feed
    // mill holds ready at the start.
    static constexpr const char* kFeedMill = "building_feed_mill_1";
    static constexpr const char* kFeedTask = "bs_feed";
    static constexpr const char* kPoints = "material_balloon_seller_point";

    explicit BalloonSellerTaskWindowFixture(const char* folder) : EventWindowsFixture(folder) {}

    void SetUp() override {
        EventWindowsFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(BalloonSellerBehaviour::IsActiveCompetition()) << "the seller stands on the world's farm";
        ASSERT_TRUE(TheRecord() && TheRecord()->taskPack);
    }

    static std::shared_ptr<Record> TheRecord() { return BalloonSellerBehaviour::m_CompetitionData; }
    static Body* TheBody() {
        BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
        return shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
    }
    static long long ClientPoints() { return ProfileManager::ItemCount(kPoints); }
    long long Held(const std::string& name) const { return server.PlayerHoldings("100001").Count(name); }
    static BalloonSellerEventTask* TaskOfId(const std::string& id) {
        BalloonSellerEventTaskPack* pack = TheRecord() ? TheRecord()->GetCurrentTaskPack() : nullptr;
        if (pack == nullptr) {
            return nullptr;
        }
        for (BalloonSellerEventTask& task : pack->taskList) {
            if (task.id == id) {
                return &task;
            }
        }
        return nullptr;
    }

    // Opens the window through its queue and steps past its opening phase.
    void OpenTaskWindow() {
        Open(kTaskEventWindow);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return TheBody() != nullptr && !TheBody()->isShowingWindow; }));
    }
    void CloseTaskWindow() {
        BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
        ASSERT_NE(shell, nullptr);
        shell->CloseWindow();
        StepUntilClosed(kTaskEventWindow);
    }
    // A finger's tap on the control's middle; the object whose click ran.
    static engine::GameObject* Tap(const engine::Component& control) {
        return engine::EventSystem::Click(testsupport::CentreOf(control));
    }
    // The feed mill's collect finishes the pack's feed task, as the stand-in counts it.
    void FinishTheFeedTask() {
        auto* mill = MapObjectsManager::GetMapObject<BaseProductionBehaviour>(
            WWWManager::Singleton().GetClientMapId(kFeedMill));
        ASSERT_NE(mill, nullptr);
        ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
        ASSERT_TRUE(StepUntil([] { return TheRecord()->CanTakeTaskRewardCount() == 1; }));
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    }
};

}  // namespace competitions_test
