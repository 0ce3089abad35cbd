// The timed offer pack's window on an island: the island's host opens in its
// turn over the island's HUD with the same window part and the same body,
// read from the island's own bundle, and closes with the body's close or a
// press beside the window; while it is open the island's other windows wait.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/bank/OfferPackTestPacks.h"

namespace offer_pack_island_test {

class OfferPackOnTheIsland : public adventuretest::AdventureOnTheFarm {
protected:
    OfferPackOnTheIsland() : AdventureOnTheFarm("offer-pack-island") {}

    void BeforeTheFarm() override {
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
    }
    void TearDown() override {
        AdventureOnTheFarm::TearDown();
        engine::Store::ResetStaticParams();
    }

    // On the island, the host and its inner window up with `pack`.
    void OpenOnTheIsland(const offer_pack_test::Pack& pack) {
        SailToTheIsland("campaign_1");
        ASSERT_FALSE(HasFatalFailure());
        island = Adventures::AdventureUIManager::Singleton();
        ASSERT_NE(island, nullptr);
        host = island->offerPackWithTimerUI.Get();
        ASSERT_NE(host, nullptr) << "the island carries the pack window's host";
        inner = host->innerWindow.Get();
        ASSERT_NE(inner, nullptr);
        inner->Set(pack, offer_pack_test::MakeLook());
        inner->Show(false);
        ASSERT_TRUE(StepUntil([&] { return host->isActive() && inner->body() != nullptr; }, 900));
        harness->Step();
    }

    Adventures::AdventureUIManager* island = nullptr;
    Adventures::UIComponents::AdventureUIOfferWithTimer* host = nullptr;
    OfferPackWithTimerUIBehaviour* inner = nullptr;
};

TEST_F(OfferPackOnTheIsland, TheIslandsHostShowsTheSameBodyAndClosesWithItsCloseOrBesideIt) {
    const offer_pack_test::Pack pack = offer_pack_test::MakePack(3, TimeManager::currentTime());
    ASSERT_NO_FATAL_FAILURE(OpenOnTheIsland(pack));
    EXPECT_EQ(inner->m_AdventureBaseUI.Get(), host) << "bound to its host";
    for (const bool besideIt : {false, true}) {
        SCOPED_TRACE(besideIt ? "a press beside it" : "its close");
        if (!host->isActive()) {
            inner->Set(pack, offer_pack_test::MakeLook());
            inner->Show(false);
            ASSERT_TRUE(StepUntil([&] { return host->isActive() && inner->body() != nullptr; }, 900));
            harness->Step();
        }
        EXPECT_TRUE(inner->IsVisible());
        EXPECT_TRUE(island->IsAnyWindowShown()) << "the island's other windows wait";
        OfferPackPrefabBehaviour* body = inner->body();
        EXPECT_EQ(body->titleText->text(), "Harvest festival packs");
        ASSERT_EQ(body->subPackElements.size(), 3u);
        EXPECT_TRUE(body->subPackElements[2]->priceButton->activeInHierarchy());
        // Laid out for the farm's canvas, the body fits the island's whole.
        const auto canvas = island->canvasRectTransform->GetWorldCorners();
        const auto shown = engine::RectTransform::Of(body->gameObject())->GetWorldCorners();
        EXPECT_GE(shown[0].x, canvas[0].x);
        EXPECT_GE(shown[0].y, canvas[0].y);
        EXPECT_LE(shown[2].x, canvas[2].x);
        EXPECT_LE(shown[2].y, canvas[2].y);
        EXPECT_GT(shown[2].y - shown[0].y, 0.6f * (canvas[2].y - canvas[0].y)) << "and is not made small";
        // Its items show the island's own pictures of the farm's items.
        for (const auto& tile : body->subPackElements) {
            for (const auto& element : tile->productElements) {
                if (element && element->gameObject().activeInHierarchy() && element->item()) {
                    EXPECT_TRUE(MainManager::IsRealSprite(element->itemImage->sprite())) << element->item()->name_id;
                }
            }
        }
        EXPECT_EQ(host->backButton.Get(), body->closeButton.Get()) << "the body's close is the host's back";
        if (besideIt) {
            engine::GameObject* curtain = host->gameObject().FindChild("Curtain");
            ASSERT_NE(curtain, nullptr);
            ASSERT_TRUE(curtain->GetComponent<engine::Button>()->Press());
        } else {
            ASSERT_TRUE(body->closeButton->Press());
        }
        harness->Step();
        EXPECT_FALSE(host->isActive());
        EXPECT_FALSE(inner->IsVisible());
    }
}

// Bought on the island through the stand-in's store: the tile shows the
// purchase, the last one brings the gift, closes the island's window and
// marks the bonus collected, and the delivery credits what was bought.
TEST_F(OfferPackOnTheIsland, TheLastPurchaseOnTheIslandClosesItsWindowAndThePackIsDelivered) {
    ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); })) << "the catalogue came";
    const offer_pack_test::Pack pack = offer_pack_test::MakePack(1, TimeManager::currentTime());
    ASSERT_NO_FATAL_FAILURE(OpenOnTheIsland(pack));
    const int rubies = ProfileManager::rubies();
    OfferSubPackPrefabBehaviour& tile = *inner->body()->subPackElements.at(0).Get();
    ASSERT_TRUE(tile.buyButton->Press());
    ASSERT_TRUE(StepUntilAnswered([&] { return pack->subPacks[0]->isPurchased; }));
    EXPECT_TRUE(tile.purchasedMark->activeInHierarchy());
    ASSERT_TRUE(StepUntil([&] { return !host->isActive() && !inner->IsAnimating(); }, 1500))
        << "the last purchase closes the island's window";
    EXPECT_TRUE(pack->isBonusCollected);
    ASSERT_TRUE(StepUntil([] { return DelayedPaymentManager::currentData() == nullptr &&
                                      DelayedPaymentManager::dataList().empty(); },
                          4000))
        << "the delivery shows what was bought and ends";
    EXPECT_GE(ProfileManager::rubies(), rubies + 10 + 25) << "the sub-pack's rubies and the bonus's";
}

// A sub-pack bought short of the last: once the player closes the island's
// pack window, the island's purchase window shows what was bought.
TEST_F(OfferPackOnTheIsland, APurchaseShortOfTheLastIsDeliveredOnceItsWindowCloses) {
    ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); })) << "the catalogue came";
    const offer_pack_test::Pack pack = offer_pack_test::MakePack(3, TimeManager::currentTime());
    ASSERT_NO_FATAL_FAILURE(OpenOnTheIsland(pack));
    ASSERT_TRUE(inner->body()->subPackElements.at(0)->buyButton->Press());
    ASSERT_TRUE(StepUntilAnswered([&] { return pack->subPacks[0]->isPurchased; }));
    ASSERT_TRUE(StepUntil([&] { return !inner->IsAnimating(); }, 900));
    harness->StepSeconds(1.0);
    Adventures::UIComponents::AdventureUIDelayedPaymentComplete* delivery = island->delayedPaymentCompleteUI.Get();
    ASSERT_NE(delivery, nullptr);
    EXPECT_FALSE(delivery->isActive()) << "not over the pack's window";
    ASSERT_TRUE(inner->body()->closeButton->Press());
    ASSERT_TRUE(StepUntil([&] { return delivery->isActive(); }, 1200)) << "the purchase window follows";
}

}  // namespace offer_pack_island_test
