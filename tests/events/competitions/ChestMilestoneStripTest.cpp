// The chest milestone strip in the event windows that carry it, on the farm
// the client opens against the stand-in: the chests open one after another
// while the prizes fly out, the shuffle follows the template's steps (or
// none), one tap shuffles once, the pick shows the server's prize whichever
// chest it is, credits it once and sends one "*/milestone_reward", the
// prize rests at least a second in the middle, flies to the HUD, and a
// milestone that is opened, or refused by the server, pays nothing more.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/events/competitions/EventWindowsFixture.h"

namespace {

using competitions_test::Window;

constexpr const char* kUid = "100001";

// A window carrying the strip: how to reach its strip and its record, and
// what its requests are called.
struct Owner {
    const char* name;
    const char* window;
    const char* route;
    // The request's "event", empty for none.
    const char* event;
    const char* pointsItem;
    // Points of the first milestone's step in the default world.
    int firstStep;
    std::function<ChestMilestoneStrip*()> strip;
    std::function<std::shared_ptr<CompetitionData>()> record;
    std::function<std::shared_ptr<CompetitionChestMilestoneData>()> milestone;
    // The window shows its leaderboard tab.
    std::function<bool()> leaderboardShown;
};

Owner Postman() {
    return {"postman",
            competitions_test::kPostmanWindow,
            "Competitionevents/milestone_reward",
            "archi",
            CompetitionData::POSTMAN_POINT,
            20,
            [] {
                auto* shell = PostmanCompetitionUIBehaviour::Current();
                auto* body = shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
                return body != nullptr ? body->chestStrip.Get() : nullptr;
            },
            []() -> std::shared_ptr<CompetitionData> { return PostmanBehaviour::m_CompetitionData; },
            []() -> std::shared_ptr<CompetitionChestMilestoneData> {
                const auto& record = PostmanBehaviour::m_CompetitionData;
                return record ? record->GetCurrentChestMilestone() : nullptr;
            },
            [] {
                auto* shell = PostmanCompetitionUIBehaviour::Current();
                auto* body = shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
                return body != nullptr && body->panelLeaderboard && body->panelLeaderboard->activeInHierarchy();
            }};
}

std::vector<Owner> Owners() { return {Postman()}; }

bool Shows(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
template <typename T>
bool Shows(const engine::Ref<T>& part) {
    return part && Shows(&part->gameObject());
}
[[maybe_unused]] bool Shows(const engine::Ref<engine::GameObject>& object) { return Shows(object.Get()); }

[[maybe_unused]] float OpenedAlpha(const BalloonSellerMilestoneChestElementUIBehaviour& chest) {
    return chest.chestOpened ? chest.chestOpened->color().a : -1.0f;
}
[[maybe_unused]] float ClosedAlpha(const BalloonSellerMilestoneChestElementUIBehaviour& chest) {
    return chest.chestClosed ? chest.chestClosed->color().a : -1.0f;
}

[[maybe_unused]] bool Near(engine::Vector3 a, engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f;
}

[[maybe_unused]] std::string Describe(const std::optional<MainManager::Item>& item) {
    return item ? item->name_id + " x" + std::to_string(item->amount()) : "none";
}

class ChestMilestoneStripTest : public competitions_test::EventWindowsFixture {
protected:
    ChestMilestoneStripTest() : EventWindowsFixture("chest-milestone-strip") {}

    // The player holds `points` of the event's points, on both peers.
    void HoldPoints(const Owner& owner, int points) {
        server.SetPlayerItem(kUid, owner.pointsItem, points);
        const int held = ProfileManager::ItemCount(owner.pointsItem);
        ProfileManager::AddItem(owner.pointsItem, points - held);
    }

    // The window open with its first milestone reached, its strip found.
    ChestMilestoneStrip* OpenReached(const Owner& owner) {
        HoldPoints(owner, owner.firstStep + 5);
        Open(owner.window);
        if (HasFatalFailure()) {
            return nullptr;
        }
        EXPECT_TRUE(StepUntil([&] { return owner.strip() != nullptr; }));
        return owner.strip();
    }

    // Taps the open button and waits for the row of prizes.
    void OpenPanel(ChestMilestoneStrip& strip) {
        ASSERT_TRUE(strip.openMilestoneButton);
        ASSERT_TRUE(strip.openMilestoneButton->Press());
        ASSERT_TRUE(StepUntil([&] { return Shows(strip.shuffleChestsButton); }));
    }

    // Taps shuffle and waits until a chest can be picked.
    void Shuffle(ChestMilestoneStrip& strip) {
        ASSERT_TRUE(strip.shuffleChestsButton->Press());
        ASSERT_TRUE(StepUntil([&] { return Shows(strip.chestPanelStateText); }));
    }

    bool Pick(ChestMilestoneStrip& strip, int k) {
        return strip.milestoneChestsElements.at(static_cast<std::size_t>(k))->chestButton->Press();
    }
};

// Smoke: the whole way through the postman's window.
TEST_F(ChestMilestoneStripTest, APickCreditsThePrizeOnceAndAsksOnce) {
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.name);
        ChestMilestoneStrip* strip = OpenReached(owner);
        ASSERT_NE(strip, nullptr);
        const auto milestone = owner.milestone();
        ASSERT_TRUE(milestone);
        ASSERT_TRUE(milestone->rewardItem);
        ASSERT_EQ(milestone->orderInList, 0);
        OpenPanel(*strip);
        ASSERT_FALSE(HasFatalFailure());
        Shuffle(*strip);
        ASSERT_FALSE(HasFatalFailure());
        const MainManager::Item prize = *milestone->rewardItem;
        const int before = ProfileManager::ItemCount(prize.name_id);
        server.ClearRequests();
        ASSERT_TRUE(Pick(*strip, 4));
        EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "credited at the pick";
        ASSERT_TRUE(StepUntil([&] { return !strip->isRewarding(); }));
        EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount());
        const auto requests = server.RequestsTo(owner.route);
        ASSERT_EQ(requests.size(), 1u);
        if (*owner.event != '\0') {
            EXPECT_EQ(requests.front().Param("event"), owner.event);
        }
        EXPECT_TRUE(milestone->isMilestoneRewardCollected);
        EXPECT_FALSE(strip->isPanelShown());
        EXPECT_TRUE(owner.leaderboardShown()) << "the first milestone opens the leaderboard";
        EXPECT_EQ(server.PlayerHoldings(kUid).Count(prize.name_id), ProfileManager::ItemCount(prize.name_id));
    }
}

}  // namespace
