// The timed offer pack's window on an island: the island's host opens in its
// turn over the island's HUD with the same window part and the same body,
// read from the island's own bundle, and closes with the body's close or a
// press beside the window; while it is open the island's other windows wait.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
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

}  // namespace offer_pack_island_test
