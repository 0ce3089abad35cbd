// The chest milestone strip as the drawn client shows it in the postman's
// window over the farm: the prizes out of their chests with their sparkles
// (docs/competition-chest-prizes.png), the chests shuffled and waiting for
// the player's pick (docs/competition-chests.png) and the won prize over
// its chest in its sparkles (docs/competition-chest-prize-won.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using competitions_test::Shows;

// Walks the chest strip through its stages in the postman's window: prizes shown, chests shuffled,
// one chest picked and its prize won. Each stage is awaited by the control or particle state that
// marks it, because the next button may only be pressed once it shows. Pictures are kept along the
// way, and the sparkles are proved to be drawn by comparing frames with and without them.
class ChestMilestoneStripScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ChestMilestoneStripScreenshot() : OffscreenFarmFixture("chest-strip-screenshot") {}
};

// Gives null both for an unset transform and for an object without a particle system, so callers
// check the result before using it.
engine::CanvasParticleSystem* SparklesOf(const engine::Ref<engine::Transform>& at) {
    return at ? at->gameObject().GetComponent<engine::CanvasParticleSystem>() : nullptr;
}

// The pixels the sparkles change: the frame with them against the frame
// with them hidden (which clears them; shown again they start afresh).
int DrawnBySparkles(testsupport::OffscreenView& view, const std::vector<engine::CanvasParticleSystem*>& systems) {
    // The harness is not stepped between the two captures, so the scene has no chance to move on
    // and the difference comes down to the sparkles.
    const std::vector<std::uint8_t> with = view.Capture();
    for (engine::CanvasParticleSystem* system : systems) {
        system->gameObject().SetActive(false);
    }
    const std::vector<std::uint8_t> without = view.Capture();
    for (engine::CanvasParticleSystem* system : systems) {
        system->gameObject().SetActive(true);
    }
    int changed = 0;
    // Four bytes make a pixel, and the i + 3 bound keeps a whole pixel inside both frames even if
    // their sizes differ. The fourth byte is not compared.
    for (std::size_t i = 0; i + 3 < with.size() && i + 3 < without.size(); i += 4) {
        // The sum is taken before the comparison, so a pixel adds 1 or 0. Differences of 12, 10
        // and 8 sum to 30 and do not count, while 31 does. The bytes are widened to int, so 10 -
        // 200 gives -190 and not a wrapped value.
        changed += std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                           std::abs(with[i + 2] - without[i + 2]) > 30
                       ? 1
                       : 0;
    }
    return changed;
}

TEST_F(ChestMilestoneStripScreenshot, TheChestsAfterTheShuffle) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    // The first chest reached, on both peers (an answer brings the server's holdings).
    server.SetPlayerItem(WWWRequestManager::myUID, CompetitionData::POSTMAN_POINT, 25);
    // Done before the window is shown, so that the first chest already counts as reached when the
    // strip appears.
    ProfileManager::AddItem(CompetitionData::POSTMAN_POINT, 25);
    ASSERT_TRUE(UIManager::Singleton()->Show(competitions_test::kPostmanWindow));
    BaseUIBehaviour* window = competitions_test::Window(competitions_test::kPostmanWindow);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    // The strip sits inside a body that may arrive after the shell, so both links are awaited in
    // that order.
    ASSERT_TRUE(StepUntil([shell] { return shell->mainPrefabWindow && shell->mainPrefabWindow->chestStrip; }));
    ChestMilestoneStrip* strip = shell->mainPrefabWindow->chestStrip.Get();
    ASSERT_TRUE(strip->openMilestoneButton && strip->openMilestoneButton->Press());
    ASSERT_TRUE(StepUntil([strip] { return Shows(strip->shuffleChestsButton.Get()); }));
    // The prizes of the row sparkle in the event's own sparkle picture.
    std::vector<engine::CanvasParticleSystem*> row;
    for (const auto& reward : strip->milestoneRewardsElements) {
        // Slots that are empty or hidden are passed over; a slot that shows a prize must have
        // sparkles.
        if (reward && Shows(reward.Get()) && reward->rewardItemUI && Shows(reward->rewardItemUI.Get())) {
            engine::CanvasParticleSystem* sparkles = SparklesOf(reward->animatedBonusParticles);
            ASSERT_NE(sparkles, nullptr) << reward->gameObject().name();
            row.push_back(sparkles);
        }
    }
    // An empty row would satisfy the wait below at once and make row.front() invalid.
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(StepUntil([&row] {
        for (const engine::CanvasParticleSystem* sparkles : row) {
            // One system with too few particles or no picture yet keeps the whole row waiting. The
            // picture is part of the condition because its name is read right after.
            if (sparkles->particleCount() < 6 || !sparkles->sprite()) return false;
        }
        return true;
    }));
    EXPECT_EQ(row.front()->sprite()->name, "postman_sparkle");
    // Kept before the sparkles are counted, since counting hides them and they would start again
    // from nothing in the picture.
    view->Keep(view->Capture(), "competition-chest-prizes.png");
    EXPECT_GT(DrawnBySparkles(*view, row), 200) << "the row's sparkles are drawn";
    ASSERT_TRUE(strip->shuffleChestsButton->Press());
    // The state text marks the end of the shuffle, when a chest may be picked.
    ASSERT_TRUE(StepUntil([strip] { return Shows(strip->chestPanelStateText.Get()); }));
    harness->Step(10);
    view->Keep(view->Capture(), "competition-chests.png");
    // The pick: the won prize rises out of its chest and sparkles over it.
    ASSERT_FALSE(strip->milestoneChestsElements.empty());
    ASSERT_TRUE(strip->milestoneChestsElements.front()->chestButton->Press());
    engine::CanvasParticleSystem* won = SparklesOf(strip->animatedMilestoneRewardParticles);
    ASSERT_NE(won, nullptr);
    // The size the sparkles grow to is the product of both factors.
    const float full = strip->giftImageAnimationParticleScale * strip->particleMultiplier;
    ASSERT_TRUE(StepUntil([strip, won, full] {
        // The scale is animated, so reaching 99 percent is enough: with a full size of 2, 1.98
        // passes. Waiting for exact equality could fail on float rounding.
        return Shows(won) && strip->animatedMilestoneRewardParticles->localScale().x >= full * 0.99f &&
               won->particleCount() >= 12;
    }));
    ASSERT_TRUE(Shows(strip->animatedMilestoneRewardElement.Get())) << "the prize still stands over its chest";
    view->Keep(view->Capture(), "competition-chest-prize-won.png");
    // One system is measured here against the whole row before, and the count again comes after
    // the picture is kept.
    EXPECT_GT(DrawnBySparkles(*view, {won}), 400) << "the won prize's sparkles are drawn";
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            // No name is filtered out, so any text or picture missing since the lists began to
            // fill fails the test.
            missing.push_back(name);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the strip is the world's";
}

}  // namespace
