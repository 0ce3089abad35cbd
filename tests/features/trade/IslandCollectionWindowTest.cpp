// The treasure collection of the island the player is at, opened by the
// island HUD's collection button, against the stand-in: the pieces held of
// each item, rows beyond the island's items hidden, and the decoration of a
// whole collection paid once, only for an accepted answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/features/trade/IslandTreasureCollectionElementUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionRewardUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/trade/IslandWindowsFixture.h"

namespace {

using testsupport::IslandWindowsFixture;

// OpenWithIslands runs before each test, and the static helpers read the live window and the live
// island records. Collection() and Row() dereference without a check, so call them only after the
// window has been opened.
class IslandCollectionWindow : public IslandWindowsFixture {
protected:
    IslandCollectionWindow() : IslandWindowsFixture("island-collection-window") {}
    void SetUp() override { OpenWithIslands(); }

    static IslandTreasureCollectionUIBehaviour& Collection() { return *IslandTreasureCollectionUIBehaviour::Current(); }
    // The index is not checked against m_Elements. The tests go up to Row(4), so they count on at
    // least five rows.
    static IslandTreasureCollectionElementUIBehaviour& Row(int k) {
        return *Collection().m_Elements[static_cast<std::size_t>(k)];
    }
    static bool Open() { return AtRest(Ui().islandTreasureCollectionUI); }
    static void Hold(int item, std::vector<int> pieces) {
        Island(0).collectionData.itemList[static_cast<std::size_t>(item)].collectedIndexList = std::move(pieces);
    }
    static void HoldAll() {
        // The bound is the record's own item count, so a shortened collection is filled whole as
        // well.
        for (int item = 0; item < static_cast<int>(Island(0).collectionData.itemList.size()); ++item) {
            Hold(item, {1, 2, 3, 4});
        }
    }
    // At amber, as a visit leaves the player, the HUD's collection button tapped.
    void OpenCollection() {
        IslandContainerBehaviour::currentIslandData = &Island(0);
        HudUIBehaviour& hud = *Ui().hudUI;
        hud.UpdateHUDIsland(true);
        harness->Step();
        engine::Button& button = *hud.islandTreasureCollectionButton;
        // A button that is inactive in the hierarchy cannot be hit on the screen, so it is pressed
        // directly instead. A failed ASSERT here ends only this helper; the calling test still
        // goes on to its next line.
        ASSERT_TRUE(button.gameObject().activeInHierarchy() ? Tap(button) : button.Press());
        ASSERT_TRUE(StepUntil(Open));
    }
    static std::vector<bool> PiecesShown(const IslandTreasureCollectionElementUIBehaviour& row) {
        std::vector<bool> shown;
        // activeSelf reads each part's own flag, whatever its parents' state. The comparison with
        // a case's list also fixes the number of parts at four.
        for (const auto& part : row.partImageList) {
            shown.push_back(part->gameObject().activeSelf());
        }
        return shown;
    }
};

TEST_F(IslandCollectionWindow, EachItemShowsThePiecesHeldAndRowsBeyondTheItemsAreHidden) {
    // Amber's collection as a shorter one of three items.
    Island(0).collectionData.itemList.resize(3);
    // The records are filled before the window opens, because the window is drawn from them. Item
    // 2 is left as it came, and its "0/4" below relies on the player starting with none of its
    // pieces.
    Hold(0, {1, 2, 4});
    Hold(1, {1, 2, 3, 4});
    OpenCollection();
    EXPECT_EQ(Collection().titleText->text(), "Amber collection");
    struct Case {
        int row;
        std::vector<bool> pieces;
        bool complete;
        const char* count;
    };
    // A whole item drops its pieces for the finished picture, so row 1 expects four hidden parts
    // although it holds all four. Row 0 holds 1, 2 and 4: parts one, two and four show, the third
    // does not, and the text reads "3/4".
    for (const Case& c : {Case{0, {true, true, false, true}, false, "3/4"}, Case{1, {false, false, false, false}, true, ""},
                          Case{2, {false, false, false, false}, false, "0/4"}}) {
        SCOPED_TRACE(c.row);
        const IslandTreasureCollectionElementUIBehaviour& row = Row(c.row);
        EXPECT_TRUE(row.gameObject().activeSelf());
        EXPECT_EQ(PiecesShown(row), c.pieces);
        EXPECT_EQ(row.isComplete(), c.complete);
        EXPECT_EQ(row.doneImage->gameObject().activeSelf(), c.complete);
        EXPECT_EQ(row.itemImage->gameObject().activeSelf(), c.complete);
        EXPECT_EQ(row.templateItemImage->gameObject().activeSelf(), !c.complete);
        // The text of a complete row is left unchecked, so the empty count in row 1's case is
        // never compared.
        if (!c.complete) {
            EXPECT_EQ(row.itemCountText->text(), c.count);
        }
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(row.templateItemImage->sprite()));
    }
    // Hold wrote only the index list, so this 3 was worked out from {1, 2, 4} while the window was
    // being filled.
    EXPECT_EQ(Island(0).collectionData.itemList[0].collectedCount, 3) << "the count kept in the shared record";
    for (int k = 3; k < 5; ++k) {
        EXPECT_FALSE(Row(k).gameObject().activeSelf()) << k;
    }
    // Only whole items count. Item 0 with three of four pieces adds nothing, item 1 adds one and
    // item 2 nothing, which gives 1 of 3.
    EXPECT_EQ(Collection().itemCollectedCount, 1);
    EXPECT_EQ(Collection().progressText->text(), "1 of 3 items");
    EXPECT_TRUE(Collection().showButton->gameObject().activeSelf());
    EXPECT_FALSE(Collection().takeButton->gameObject().activeSelf());
}

TEST_F(IslandCollectionWindow, TheDecorationIsPaidOnceAndOnlyForAnAcceptedAnswer) {
    HoldAll();
    OpenCollection();
    const std::string decoration = Island(0).collectionData.rewardDecorationSname;
    ASSERT_EQ(decoration, "decoration_fountain");
    EXPECT_EQ(Collection().rewardTitleText->text(), "Fountain");
    ASSERT_TRUE(Collection().takeButton->gameObject().activeSelf());
    EXPECT_FALSE(Collection().showButton->gameObject().activeSelf());
    // Later checks compare with this number, so they hold whatever the player owns at the start.
    const int held = ProfileManager::ItemCount(decoration);

    // The stand-in knows the collection is not whole: the refusal pays
    // nothing and synchronises the farm again.
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    // The take button is there because the client's record is whole. The counter was read before
    // this tap, so the synchronisation it leads to cannot be missed.
    ASSERT_TRUE(Tap(*Collection().takeButton));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
    ASSERT_TRUE(StepUntil([] { return !Ui().errorUI->activeSelf(); }, 6000));
    EXPECT_EQ(ProfileManager::ItemCount(decoration), held);
    EXPECT_FALSE(Island(0).collectionData.isRewardCollected);

    // Accepted: the decoration once, the reward window, and no second request.
    server.Script("Islands/collect_treasure_reward",
                  testserver::Behaviour{.body = std::string(R"({"status":true})"), .times = 1});
    // The pieces are set again because the farm has been synchronised since the first HoldAll, and
    // the test must not depend on them having survived that.
    HoldAll();
    OpenCollection();
    ASSERT_TRUE(Tap(*Collection().takeButton));
    // This calls the handler again while the first request may still be under way. If it sent its
    // own request, the count below would be 3: one refused, one accepted and one too many.
    Collection().OnTakeButton();
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().islandTreasureCollectionRewardUI); }));
    EXPECT_TRUE(Island(0).collectionData.isRewardCollected);
    EXPECT_EQ(ProfileManager::ItemCount(decoration), held + 1);
    EXPECT_EQ(server.RequestsTo("Islands/collect_treasure_reward").size(), 2u);
    IslandTreasureCollectionRewardUIBehaviour& reward = *IslandTreasureCollectionRewardUIBehaviour::Current();
    EXPECT_EQ(reward.rewardSname, decoration);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(reward.rewardImage->sprite()));
    ASSERT_TRUE(Tap(*reward.okButton));
    ASSERT_TRUE(StepUntil([] { return Gone(Ui().islandTreasureCollectionRewardUI); }));

    // Taken: neither button, and the window takes nothing more.
    IslandTreasureCollectionUIBehaviour::Set(Island(0));
    ASSERT_TRUE(StepUntil(Open));
    // With both buttons hidden, a paid collection differs from an unfinished one, which keeps its
    // show button, and from a ready one, which has the take button.
    EXPECT_FALSE(Collection().takeButton->gameObject().activeSelf());
    EXPECT_FALSE(Collection().showButton->gameObject().activeSelf());
    // A hidden button cannot be tapped, so the handler is called directly to prove that it refuses
    // by itself. The ten frames leave time for a stray request to show up.
    Collection().OnTakeButton();
    harness->Step(10);
    EXPECT_EQ(server.RequestsTo("Islands/collect_treasure_reward").size(), 2u);
    EXPECT_EQ(ProfileManager::ItemCount(decoration), held + 1);
}

TEST_F(IslandCollectionWindow, AtTheIslandTheHudShowsTheCollectionButtonAndItsTapOpensTheWindow) {
    // Greeted there before: no greeting stands over the HUD.
    Island(0).greetingsShowTime = 1;
    Visit(0);
    engine::Button& button = *Ui().hudUI->islandTreasureCollectionButton;
    // Unlike OpenCollection, this test has no fallback press: the button must really become
    // visible after the visit and then take a tap.
    ASSERT_TRUE(StepUntil([&] { return button.gameObject().activeInHierarchy(); })) << "the island HUD shows it";
    ASSERT_TRUE(Tap(button));
    ASSERT_TRUE(StepUntil(Open));
    EXPECT_EQ(Collection().titleText->text(), "Amber collection");
}

TEST_F(IslandCollectionWindow, ALateRewardAnswerPaysTheCollectionAskedForNotTheOneShownByThen) {
    HoldAll();
    OpenCollection();
    // Both are references to the islands' own records, so the checks after the answer read what it
    // wrote.
    TreasureIslandBehaviour::Collection& amber = Island(0).collectionData;
    TreasureIslandBehaviour::Collection& granite = Island(1).collectionData;
    const int held = ProfileManager::ItemCount(amber.rewardDecorationSname);
    server.Script("Islands/collect_treasure_reward",
                  testserver::Behaviour{.body = std::string(R"({"status":true})"), .times = 1, .hold = true});
    ASSERT_TRUE(Tap(*Collection().takeButton));
    // The request must have arrived before the window is refilled. Otherwise the switch to granite
    // would not fall between the question and its held answer.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Islands/collect_treasure_reward").empty(); }));
    // Granite's collection fills the window before amber's answer comes.
    IslandTreasureCollectionUIBehaviour::Set(Island(1));
    harness->Step(2);
    server.Release("Islands/collect_treasure_reward");
    ASSERT_TRUE(StepUntil([&] { return amber.isRewardCollected; }));
    // Amber's flag is already set here. The extra frames give a reward window that should stay
    // away the time to appear.
    harness->Step(5);
    EXPECT_FALSE(granite.isRewardCollected) << "the collection shown is not the one answered";
    EXPECT_EQ(ProfileManager::ItemCount(amber.rewardDecorationSname), held + 1);
    EXPECT_FALSE(AtRest(Ui().islandTreasureCollectionRewardUI)) << "the window shows another island's collection";
}

TEST_F(IslandCollectionWindow, AReadyCollectionCallsFromTheHudButtonWithoutOpeningTheWindow) {
    IslandContainerBehaviour::currentIslandData = &Island(0);
    Ui().hudUI->UpdateHUDIsland(true);
    engine::Button& button = *Ui().hudUI->islandTreasureCollectionButton;
    struct Case {
        bool whole;
        bool collected;
        bool calls;
    };
    // The order matters, because nothing takes the pieces away again after HoldAll: the unfinished
    // case has to come first. Whole and unpaid is the one case that calls; whole and paid is quiet
    // again.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.whole) + std::to_string(c.collected));
        if (c.whole) {
            HoldAll();
        }
        Island(0).collectionData.isRewardCollected = c.collected;
        // As the arrival at the island fills it.
        IslandTreasureCollectionUIBehaviour::isCollectionCollected(Island(0));
        harness->Step(3);
        engine::Animation* attention = button.gameObject().GetComponent<engine::Animation>();
        // A button without an Animation component counts as not calling, so the quiet cases hold
        // whether or not the component exists.
        EXPECT_EQ(attention != nullptr && attention->IsPlaying("island_collection_attention"), c.calls);
        EXPECT_FALSE(Ui().islandTreasureCollectionUI->isActive());
    }
}

}  // namespace
