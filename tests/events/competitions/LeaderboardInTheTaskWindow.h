#pragma once

// The competitions' leaderboard list as the balloon seller's task event
// window holds it on the farm the client opens against the stand-in: the
// stand-in's group with rivals of the test's, the player's tickets on both
// peers, and the first chest opened through the window's strip, which lets
// the player onto the list and turns the window to it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tools/testserver/lib/TestServer.h"

namespace leaderboard_window_test {

using List = CompetitionLeaderboardScrollRectUIBehaviour;
using Body = BalloonSellerTaskEventWindowMainPrefabUIBehaviour;

inline constexpr const char* kEvent = "marius_compete";
inline constexpr const char* kTickets = "material_balloon_seller_point";
inline constexpr const char* kPlayer = "100001";

inline Body* TheBody() {
    BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    return shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
}

inline bool Shows(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// The player holds `points` tickets on both peers, as his collects would
// have left them.
inline void HoldTickets(testserver::TestServer& server, int points) {
    server.SetPlayerItem(kPlayer, kTickets, points);
    ProfileManager::AddItem(kTickets, points - ProfileManager::ItemCount(kTickets));
}

// Players racing in the stand-in's group with the test's points (id,
// points), the first reached earliest.
inline void Rivals(testserver::TestServer& server, const std::vector<std::pair<std::string, int>>& rivals) {
    long long ago = 10 * 3600;
    for (const auto& [uid, points] : rivals) {
        ASSERT_TRUE(server.SetCompetitionRival(kEvent, uid, points, ago)) << uid;
        ago -= 600;
    }
}

// A finger's tap on the control's middle; the object whose click ran.
inline engine::GameObject* Tap(const engine::Component& control) {
    return engine::EventSystem::Click(testsupport::CentreOf(control));
}

// The first chest opened through the window's strip: its button, the
// shuffle, a chest, its prize's way to the HUD. Its end ranks the player and
// turns the window to the leaderboard; the scroll to his place has ended.
inline List* OpenTheFirstChest(testsupport::OpenFarmFixture& fixture, Body& body) {
    ChestMilestoneStrip* strip = body.chestStrip.Get();
    EXPECT_NE(strip, nullptr);
    if (strip == nullptr || !strip->openMilestoneButton) {
        return nullptr;
    }
    EXPECT_TRUE(strip->openMilestoneButton->Press());
    EXPECT_TRUE(fixture.StepUntil([strip] { return Shows(&strip->shuffleChestsButton->gameObject()); }));
    EXPECT_TRUE(strip->shuffleChestsButton->Press());
    EXPECT_TRUE(fixture.StepUntil([strip] { return Shows(&strip->chestPanelStateText->gameObject()); }));
    EXPECT_TRUE(strip->milestoneChestsElements.at(0)->chestButton->Press());
    EXPECT_TRUE(fixture.StepUntil([strip] { return !strip->isRewarding(); }));
    List* list = body.leaderboardScrollRect.Get();
    EXPECT_TRUE(fixture.StepUntil([&body, list] {
        return list != nullptr && Shows(body.panelLeaderboard.Get()) && Shows(&list->gameObject()) &&
               !list->IsAnimating();
    })) << "the first chest turns the window to the leaderboard";
    return list;
}

}  // namespace leaderboard_window_test
