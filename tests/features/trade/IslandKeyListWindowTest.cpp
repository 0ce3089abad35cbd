// The pirate's key exchange opened by a tap on the pirate, against the
// stand-in: the tab the window opens on, an exchange that gives the keys at
// once and counts them on the tab when the key lands, an offer that gives no
// keys, and a material bought on the way that brings the window back on its tab.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/features/trade/IslandKeyListElementUIBehaviour.h"
#include "src/features/trade/IslandKeyListTabUIBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/trade/IslandWindowsFixture.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/BankWatch.h"
#include "tests/support/RisingTexts.h"

namespace {

using testsupport::IslandWindowsFixture;
using State = TargetUIBehaviour::State;

// Each test starts with three amber bowls, none of the other materials it checks, and the pirate's
// story already told. Keys(), Row() and Tab() dereference without a check, so the window must
// exist before they are called.
class IslandKeyListWindow : public IslandWindowsFixture {
protected:
    IslandKeyListWindow() : IslandWindowsFixture("island-key-list-window") {}
    void SetUp() override {
        server.SetPlayerItem(kUid, "recipe_amber_bowl", 3);
        OpenWithIslands();
        // The pirate has told his story: a tap opens the exchange.
        if (MainManager::myUserInfo) {
            MainManager::myUserInfo->pirate_drake_tutorial = true;
        }
    }
    static IslandKeyListUIBehaviour& Keys() { return *IslandKeyListUIBehaviour::Current(); }
    static bool Open() { return AtRest(Ui().islandKeyListUI); }
    static bool Closed() { return Gone(Ui().islandKeyListUI); }
    // Some tests keep the reference across a close and a reopen of the window, so they rely on the
    // rows being the same objects afterwards.
    static IslandKeyListElementUIBehaviour& Row(int k) { return *Keys().m_Elements[static_cast<std::size_t>(k)]; }
    static IslandKeyListTabUIBehaviour& Tab(int k) { return *Keys().m_Tabs[static_cast<std::size_t>(k)]; }
};

TEST_F(IslandKeyListWindow, ShowOpensTheTabAskedOrTheFirstAndALockedTabStillListsItsOffers) {
    struct Case {
        int asked;
        int shown;
    };
    // -1 and 6 name no tab and fall back to the first one, while 0 and 2 are taken as asked.
    for (const Case& c : {Case{-1, 0}, Case{6, 0}, Case{0, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.asked);
        IslandKeyListUIBehaviour::Show(c.asked);
        ASSERT_TRUE(StepUntil(Open));
        ASSERT_EQ(Keys().selectedTab(), &Tab(c.shown));
        // These compare addresses: the window and its rows point into the island's own price list,
        // not at a copy. Resizing that list while the window is open would leave the rows'
        // pointers dangling.
        EXPECT_EQ(Keys().currentKeyList, &Island(c.shown).treasureKeyPriceList);
        EXPECT_EQ(Tab(c.shown).targetUI->state(), State::Selected);
        EXPECT_EQ(Row(0).data(), &Island(c.shown).treasureKeyPriceList[0]);
        Keys().Hide();
        // Each case has to start from a closed window; otherwise the next Show could meet the tab
        // chosen by the one before.
        ASSERT_TRUE(StepUntil(Closed));
        EXPECT_EQ(Keys().selectedTab(), nullptr) << "the hide clears the selection";
    }
    // Opened by the player's tap on the pirate, on the first tab; a locked
    // island's tab says why it cannot be chosen.
    ASSERT_TRUE(TapName("outmap_pirate_drake"));
    ASSERT_TRUE(StepUntil(Open));
    EXPECT_EQ(Keys().selectedTab(), &Tab(0));
    EXPECT_EQ(Tab(0).targetUI->state(), State::Selected);
    EXPECT_EQ(Tab(3).targetUI->state(), State::Disabled);
    // The tap itself succeeds although the tab looks disabled: the button still takes it, and the
    // answer is a rising text instead of a change of tab.
    ASSERT_TRUE(Tap(*Tab(3).button));
    EXPECT_EQ(Keys().selectedTab(), &Tab(0));
    for (const auto& [tab, look] : {std::pair{0, State::Selected}, std::pair{3, State::Disabled}}) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(Tab(tab).targetUI->state(), look) << "a tap on the locked tab keeps both faces";
        // The state is what the control remembers and Painted is what it draws; after a refused
        // tap both must still agree.
        EXPECT_TRUE(Painted(*Tab(tab).targetUI, look));
    }
    ASSERT_NE(testsupport::NewestRisingText(), nullptr);
    EXPECT_EQ(testsupport::TextOf(*testsupport::NewestRisingText()), "Sequoia Island is still locked");
}

TEST_F(IslandKeyListWindow, ThePirateStandsOnTheMapAndHisTapOpensTheExchangeBeforeHisStoryToo) {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(map, nullptr);
    BaseMapObjectBehaviour* pirate = map->pirateDrake.Get();
    ASSERT_NE(pirate, nullptr) << "the default world's farm has the pirate";
    EXPECT_EQ(MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_PIRATE_DRAKE), pirate);
    ASSERT_NE(pirate->spriteRenderer.Get(), nullptr);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(pirate->spriteRenderer->sprite())) << "his own picture";
    // No story told yet: the tap tells it, and its end leaves the exchange open.
    MainManager::myUserInfo->pirate_drake_tutorial = false;
    // SetUp marked the story as told, and the flag was cleared just above. That makes the same tap
    // lead to the story here and not straight to the exchange.
    ASSERT_TRUE(TapMapObject("outmap_pirate_drake"));
    BaseUIBehaviour* story = Ui().hudUI->tutorialUI->baseUI.Get();
    ASSERT_TRUE(StepUntil([&] { return story->isActive() && !story->isInTransition(); }));
    EXPECT_FALSE(Ui().islandKeyListUI->isActive());
    // The story does not take a back tap from its first frame, so the test waits until it does; an
    // earlier tap would be lost.
    ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*Ui().hudUI->tutorialUI); }));
    ASSERT_TRUE(Tap(*story->backButton));
    ASSERT_TRUE(StepUntil(Open));
    EXPECT_EQ(Keys().selectedTab(), &Tab(0));
}

TEST_F(IslandKeyListWindow, AnExchangeGivesTheKeysAtOnceAndTheTabCountsThemWhenTheKeyLands) {
    IslandKeyListUIBehaviour::Show(0);
    ASSERT_TRUE(StepUntil(Open));
    IslandKeyListElementUIBehaviour* bowl = nullptr;
    // The offer is found by its material, so the test does not depend on the order of the two
    // rows.
    for (int k = 0; k < 2; ++k) {
        if (Row(k).data()->needMaterial.name_id == "recipe_amber_bowl") {
            bowl = &Row(k);
        }
    }
    ASSERT_NE(bowl, nullptr);
    const int keys = bowl->data()->treasureKeyCount;
    ASSERT_GT(keys, 0);
    EXPECT_EQ(bowl->itemCountText->text(), "x" + std::to_string(keys));
    EXPECT_EQ(Tab(0).keyCountText->text(), "x0");
    EXPECT_TRUE(bowl->exchangeButton->interactable());
    EXPECT_TRUE(bowl->exchangeButtonAnimation->IsPlaying(IslandKeyListElementUIBehaviour::kExchangeAnimation))
        << "the whole stack is held";

    ASSERT_TRUE(Tap(*bowl->exchangeButton));
    // One of the three bowls is paid and the keys are booked before any answer is waited for. The
    // tab's text lags behind on purpose: it still reads x0 while the key flies.
    EXPECT_EQ(ProfileManager::ItemCount("recipe_amber_bowl"), 2);
    EXPECT_EQ(ProfileManager::ItemCount("amber_key"), keys);
    EXPECT_TRUE(Keys().isOnKeyToTabAnimation);
    EXPECT_EQ(Tab(0).keyCountText->text(), "x0") << "the count rises when the key lands";
    // A second tap while the key flies starts nothing.
    bowl->exchangeButton->Press();
    // The flag falls when the key lands, and the tab's number is read only after that.
    ASSERT_TRUE(StepUntil([] { return !Keys().isOnKeyToTabAnimation; }));
    EXPECT_EQ(Tab(0).keyCountText->text(), "x" + std::to_string(keys));
    // The exchange ends apart from the key's flight, so it is waited for separately. Only then
    // does a count of 1 prove that the press in mid-flight sent nothing.
    ASSERT_TRUE(StepUntil([&] { return !bowl->isOnExchange; }));
    ASSERT_EQ(server.RequestsTo("Islands/get_keys").size(), 1u);
    EXPECT_EQ(Sent("Islands/get_keys", "exchange"), "recipe_amber_bowl");
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kUid).Count("amber_key") == keys; }));
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("recipe_amber_bowl"), 2);
}

TEST_F(IslandKeyListWindow, AnOfferThatGivesNoKeysCannotBeExchanged) {
    // The answer's key prices named no count for the bowl.
    for (auto& offer : Island(0).treasureKeyPriceList) {
        if (offer.needMaterial.name_id == "recipe_amber_bowl") {
            // Set before the window opens, so that the rows are filled with the zero.
            offer.treasureKeyCount = 0;
        }
    }
    IslandKeyListUIBehaviour::Show(0);
    ASSERT_TRUE(StepUntil(Open));
    IslandKeyListElementUIBehaviour* bowl = nullptr;
    for (int k = 0; k < 2; ++k) {
        if (Row(k).data()->needMaterial.name_id == "recipe_amber_bowl") {
            bowl = &Row(k);
        }
    }
    ASSERT_NE(bowl, nullptr);
    // Three bowls are held, so a shortage cannot be the cause: the zero count alone disables the
    // button.
    EXPECT_FALSE(bowl->exchangeButton->interactable());
    EXPECT_EQ(bowl->exchangeButtonTargetUI->state(), State::Disabled);
    // A disabled button would stop a tap before the method was reached. The direct call shows that
    // Exchange refuses by itself, and the frames after it leave room for a request that must not
    // come.
    Keys().Exchange(*bowl);
    harness->Step(10);
    EXPECT_EQ(ProfileManager::ItemCount("recipe_amber_bowl"), 3) << "the goods stay";
    EXPECT_TRUE(server.RequestsTo("Islands/get_keys").empty());
}

TEST_F(IslandKeyListWindow, AMaterialBoughtOnTheWayBringsTheWindowBackOnItsTab) {
    IslandKeyListUIBehaviour::Show(2);
    ASSERT_TRUE(StepUntil(Open));
    IslandKeyListElementUIBehaviour& row = Row(0);
    ASSERT_EQ(ProfileManager::ItemCount(row.data()->needMaterial.name_id), 0);
    ASSERT_TRUE(row.exchangeButton->interactable()) << "not held, but on sale at the player's level";
    // The button can be pressed but does not call for attention: the animation belongs to a
    // material already held in full.
    EXPECT_FALSE(row.exchangeButtonAnimation->IsPlaying(IslandKeyListElementUIBehaviour::kExchangeAnimation));
    ASSERT_TRUE(Tap(*row.exchangeButton));
    BuyResourcesUIBehaviour* buy = Ui().buyResourcesUI.Get();
    // The purchase window takes the place of the exchange, so both halves are waited for together.
    ASSERT_TRUE(StepUntil([&] { return buy->gameObject().activeSelf() && Closed(); }));
    EXPECT_TRUE(server.RequestsTo("Islands/get_keys").empty());
    // The player goes back from the purchase: the exchange again, on the same tab.
    ASSERT_TRUE(buy->gameObject().GetComponent<BaseUIBehaviour>()->backButton->Press());
    ASSERT_TRUE(StepUntil(Open));
    // Tab 2 was asked for at the start. The first tab here would mean that the way back had
    // forgotten the choice.
    EXPECT_EQ(Keys().selectedTab(), &Tab(2));
    EXPECT_TRUE(Ui().islandKeyListUI->curtainImage && Ui().islandKeyListUI->curtainImage->enabled());
}

TEST_F(IslandKeyListWindow, AMaterialAboveThePlayersLevelCannotBeBoughtOnTheWay) {
    IslandKeyListUIBehaviour::Show(2);
    ASSERT_TRUE(StepUntil(Open));
    IslandKeyListElementUIBehaviour& row = Row(0);
    const std::string material = row.data()->needMaterial.name_id;
    ASSERT_EQ(ProfileManager::ItemCount(material), 0);
    const int sold = StoreManager::GetLevel(material);
    // At least 1 is needed so that the level set below, one short of the sale level, is not
    // negative. A material sold from level 5 is tried at level 4.
    ASSERT_GE(sold, 1);
    // The level is static and would outlive this test, so it is put back at the end. Only EXPECT
    // checks stand in between; an ASSERT there could return early and skip the restoring line.
    const int level = ProfileManager::level();
    ProfileManager::SetLevel(sold - 1);
    // The rows do not follow the level by themselves here: the window is already open, so they are
    // worked out again by hand.
    Keys().UpdateElements();
    EXPECT_FALSE(row.exchangeButton->interactable());
    EXPECT_EQ(row.exchangeButtonTargetUI->state(), State::Disabled);
    Keys().Exchange(row);
    harness->Step(5);
    EXPECT_FALSE(Ui().buyResourcesUI->gameObject().activeSelf()) << "nothing on sale to buy";
    EXPECT_TRUE(server.RequestsTo("Islands/get_keys").empty());
    ProfileManager::SetLevel(level);
}

TEST_F(IslandKeyListWindow, AMaterialBoughtOnTheWayExchangesAndTheWindowComesBack) {
    IslandKeyListUIBehaviour::Show(2);
    ASSERT_TRUE(StepUntil(Open));
    IslandKeyListElementUIBehaviour& row = Row(0);
    // Key name and count are copied now, because the window closes and fills its rows again before
    // they are compared.
    const std::string key = row.data()->treasureKeySname;
    const int keys = row.data()->treasureKeyCount;
    ASSERT_TRUE(Tap(*row.exchangeButton));
    BuyResourcesUIBehaviour* buy = Ui().buyResourcesUI.Get();
    ASSERT_TRUE(StepUntil([&] { return buy->gameObject().activeSelf() && Closed(); }));
    ASSERT_TRUE(testsupport::PressThroughRubyApprove(buy->rubyApproveBehaviour.Get(),
                                                     [&] { return Tap(*buy->m_Button()); }));
    ASSERT_TRUE(StepUntil([&] { return !buy->gameObject().activeSelf() && Open(); }));
    EXPECT_EQ(Keys().selectedTab(), &Tab(2)) << "back on the tab the exchange was asked on";
    // Bought: the exchange goes on from the window, the material now held.
    ASSERT_TRUE(Tap(*row.exchangeButton));
    // Exactly one exchange's keys: the purchase brought only the material, and this second tap
    // made the exchange.
    EXPECT_EQ(ProfileManager::ItemCount(key), keys);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Islands/get_keys").size() == 1; }));
}

// An island good the player lacks is offered at the world's price; one the
// catalogue does not price is never offered for nothing.
TEST_F(IslandKeyListWindow, AnIslandGoodBoughtOnTheWayHasItsPriceAndAnUnpricedOneIsNotOffered) {
    IslandKeyListUIBehaviour::Show(0);
    ASSERT_TRUE(StepUntil(Open));
    IslandKeyListElementUIBehaviour* jug = nullptr;
    for (int k = 0; k < 2; ++k) {
        if (Row(k).data()->needMaterial.name_id == "recipe_amber_jug") {
            jug = &Row(k);
        }
    }
    ASSERT_NE(jug, nullptr);
    ASSERT_EQ(ProfileManager::ItemCount("recipe_amber_jug"), 0);
    // The price covers the whole amount the offer asks for. At 6 rubies a jug, an offer for two
    // jugs would cost 12.
    const int wanted = jug->data()->needMaterial.amount();
    ASSERT_TRUE(Tap(*jug->exchangeButton));
    BuyResourcesUIBehaviour* buy = Ui().buyResourcesUI.Get();
    ASSERT_TRUE(StepUntil([&] { return buy->gameObject().activeSelf() && Closed(); }));
    EXPECT_EQ(buy->rubyCount(), 6 * wanted) << "the world's price of an amber jug";
    EXPECT_TRUE(buy->offersToBuy());
    EXPECT_TRUE(buy->m_Button()->gameObject().activeSelf());
    ASSERT_TRUE(buy->gameObject().GetComponent<BaseUIBehaviour>()->backButton->Press());
    ASSERT_TRUE(StepUntil(Open));
    // The catalogue loses the good's record: no price, no offer for 0
    // rubies; the window says so in place of its button.
    MainManager::products_info.erase("recipe_amber_jug");
    // The row still holds the same offer, so Exchange meets a material that is lacking and now has
    // no price either. The purchase window opens all the same, but without its button.
    Keys().Exchange(*jug);
    EXPECT_TRUE(StepUntil([&] { return buy->gameObject().activeSelf() && Closed(); }))
        << "the shortage is shown, not a dead end";
    EXPECT_FALSE(buy->offersToBuy());
    EXPECT_FALSE(buy->m_Button()->gameObject().activeSelf()) << "no offer for 0 rubies";
    ASSERT_TRUE(buy->notForRubiesText);
    EXPECT_TRUE(buy->notForRubiesText->gameObject().activeSelf());
    EXPECT_TRUE(server.RequestsTo("Islands/get_keys").empty());
}

TEST_F(IslandKeyListWindow, ARefusedExchangeSynchronisesAgainAndTakesTheKeysBack) {
    IslandKeyListUIBehaviour::Show(0);
    ASSERT_TRUE(StepUntil(Open));
    server.Script("Islands/get_keys", testserver::Behaviour{.refused = true, .times = 1});
    IslandKeyListElementUIBehaviour* bowl = nullptr;
    for (int k = 0; k < 2; ++k) {
        if (Row(k).data()->needMaterial.name_id == "recipe_amber_bowl") {
            bowl = &Row(k);
        }
    }
    ASSERT_NE(bowl, nullptr);
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    ASSERT_TRUE(Tap(*bowl->exchangeButton));
    // The keys are there before the refusal arrives, so the zero waited for below shows them being
    // taken back and not merely never given.
    ASSERT_GT(ProfileManager::ItemCount("amber_key"), 0);
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
    // Both conditions are needed: the keys must be gone and the error window must be closed again.
    ASSERT_TRUE(StepUntil(
        [&] { return !Ui().errorUI->activeSelf() && ProfileManager::ItemCount("amber_key") == 0; }, 6000))
        << "the keys given at once are the server's no more: " << ProfileManager::ItemCount("amber_key") << " "
        << server.PlayerHoldings(kUid).Count("amber_key") << " " << Ui().errorUI->activeSelf();
    EXPECT_EQ(ProfileManager::ItemCount("recipe_amber_bowl"), 3);
}

}  // namespace
