// The world's player the holiday gifts wait for ("holly" of scripts/run):
// from a cold start his farm opens on the winter gift; one tap on Take
// tells the stand-in once, which pays it, and the next start offers the
// harvest gift in its place.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/core/ClientReset.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/events/season/HolidayGiftUIBehaviour.h"
#include "src/events/season/HolidayGiftWindowPrefabUIBehaviour.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/net/ProfileManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kGiftPlayerUid = "100030";

class HolidayGiftPlayer : public testsupport::OpenFarmFixture {
protected:
    HolidayGiftPlayer() : OpenFarmFixture("holiday_gift_player") {}

    void SetUp() override {
        OpenTheFarmAs(kGiftPlayerUid);
        ASSERT_FALSE(HasFatalFailure());
    }

    // The gift window up and still, with its body; null until then.
    static HolidayGiftWindowPrefabUIBehaviour* GiftAtRest() {
        HolidayGiftUIBehaviour* window = HolidayGiftUIBehaviour::Current();
        return window != nullptr && testsupport::AtRest(window->baseUI.Get()) ? window->mainPrefabWindow() : nullptr;
    }
    bool WaitForTheGift() {
        return StepUntil([] { return GiftAtRest() != nullptr; }, 6000);
    }
    long long Held(const char* name) const { return server.PlayerHoldings(kGiftPlayerUid).Count(name); }
};

TEST_F(HolidayGiftPlayer, TheWinterGiftOpensAtStartUpAndOneTapOnTakeCollectsIt) {
    ASSERT_TRUE(WaitForTheGift()) << "the farm waits for "
                                  << FarmPopUpReadiness::FirstQuietFarmReason().value_or("nothing");
    EXPECT_GE(ProfileManager::level(), 22);
    HolidayGiftWindowPrefabUIBehaviour& body = *GiftAtRest();
    ASSERT_TRUE(body.giftData);
    EXPECT_EQ(body.giftData->id, "winter_gift") << "the first of the world's two due gifts";
    const long long coins = Held("coins");
    const long long rubies = Held("ruby");
    const long long eggs = Held("material_egg");

    // A finger on the take button.
    ASSERT_TRUE(body.buyButton);
    engine::GameObject& take = body.buyButton->gameObject();
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*body.buyButton)), &take);
    BaseUIBehaviour& window = *HolidayGiftUIBehaviour::Current()->baseUI;
    ASSERT_TRUE(StepUntil([&] { return !window.isActive(); }, 600)) << "the take closes the window";
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Gift/collect") == 1; }));
    harness->Step(10);
    ASSERT_EQ(server.CountOfRequestsTo("Gift/collect"), 1u);
    EXPECT_EQ(server.RequestsTo("Gift/collect").front().Param("gift_id"), std::optional<std::string>("winter_gift"));
    EXPECT_EQ(Held("coins"), coins + 500);
    EXPECT_EQ(Held("ruby"), rubies + 5);
    EXPECT_EQ(Held("material_egg"), eggs + 3);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 500) << "credited once, before the answer";
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});

    // The next start, on the same stand-in: the winter gift is taken, the
    // harvest gift comes up.
    RestartTheClient();
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
    ASSERT_TRUE(WaitForTheGift());
    ASSERT_TRUE(GiftAtRest()->giftData);
    EXPECT_EQ(GiftAtRest()->giftData->id, "harvest_gift");
    EXPECT_EQ(server.CountOfRequestsTo("Gift/collect"), 1u);
}

}  // namespace
