// The timed offer pack's window on an island: the island's host opens in its
// turn over the island's HUD with the same window part and the same body,
// read from the island's own bundle, and closes with the body's close or a
// press beside the window; while it is open the island's other windows wait.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
#include "src/core/TimeManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/bank/OfferPackTestPacks.h"

namespace offer_pack_island_test {

class OfferPackOnTheIsland : public adventuretest::AdventureOnTheFarm {
protected:
    OfferPackOnTheIsland() : AdventureOnTheFarm("offer-pack-island") {}
};

TEST_F(OfferPackOnTheIsland, TheIslandsHostShowsTheSameBodyAndClosesWithItsCloseOrBesideIt) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(island, nullptr);
    Adventures::UIComponents::AdventureUIOfferWithTimer* host = island->offerPackWithTimerUI.Get();
    ASSERT_NE(host, nullptr) << "the island carries the pack window's host";
    OfferPackWithTimerUIBehaviour* inner = host->innerWindow.Get();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->m_AdventureBaseUI.Get(), host) << "bound to its host";
    EXPECT_FALSE(host->isActive());

    const offer_pack_test::Pack pack = offer_pack_test::MakePack(3, TimeManager::currentTime());
    for (const bool besideIt : {false, true}) {
        SCOPED_TRACE(besideIt ? "a press beside it" : "its close");
        inner->Set(pack, offer_pack_test::MakeLook());
        inner->Show(false);
        ASSERT_TRUE(StepUntil([&] { return host->isActive() && inner->body() != nullptr; }, 900));
        harness->Step();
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

}  // namespace offer_pack_island_test
