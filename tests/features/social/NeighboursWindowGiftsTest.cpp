// The neighbours window's gift side against the stand-in: the rows' send
// buttons and sent marks, the gifts left on the two gift tabs and their hint,
// the tab of the neighbours who sent gifts, the quest task a gift counts for,
// the HUD's count of waiting invitations, and the visited neighbour's help
// mark after the last call for help was answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/features/social/NeighboursWindowFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using namespace neighbourswindow;

constexpr int kGiftQuest = 51;

bool Offers(const SocialNeighborElementUIBehaviour& row) { return Shows(row.sendGiftButton.Get()); }

// The quest's gift task counts as done.
bool GiftTaskDone() {
    const QuestsManager::QuestPtr quest = QuestsManager::FindQuestById(kGiftQuest);
    return quest != nullptr && !quest->tasks.empty() && quest->tasks.front().isCompleted();
}

using NeighboursGifts = NeighboursWindow;

// Each row offers one gift in the period: the tap sends it, the row then
// shows its mark, the count left follows, and the quest's task counts it.
// The virtual neighbour waits for its quest. With none left, the rows still
// offering a gift cannot send it.
TEST_F(NeighboursGifts, ARowSendsItsGiftOnceThenShowsItsMarkAndTheCountFollows) {
    QuestsManager::canVisitVirtualNeighbor = false;
    ASSERT_NE(QuestsManager::FindQuestById(kGiftQuest), nullptr) << "the world's gift quest is open";
    EXPECT_FALSE(GiftTaskDone());
    OpenTheNeighboursTab();
    SocialUIBehaviour* window = Window();
    EXPECT_EQ(window->neighborPanelGiftLeftText->text(), "5");
    struct RowCase {
        const char* uid;
        bool interactable;
    };
    const RowCase rows[] = {{"Vov", false}, {"100003", true}, {"100004", true}, {"100005", true}};
    for (const RowCase& r : rows) {
        SCOPED_TRACE(r.uid);
        SocialNeighborElementUIBehaviour* row = RowOf(r.uid);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(Offers(*row));
        EXPECT_EQ(row->sendGiftButton->interactable(), r.interactable);
        EXPECT_EQ(row->sendGiftButton->gameObject().GetComponentInChildren<engine::Text>(true)->text(), "Send gift");
        EXPECT_FALSE(row->giftSentMark->activeSelf());
    }

    // The locked virtual neighbour's button takes no gift.
    server.ClearRequests();
    Tap(*RowOf("Vov")->sendGiftButton);
    harness->Step(3);
    EXPECT_TRUE(Offers(*RowOf("Vov")));

    ASSERT_TRUE(Tap(*RowOf("100004")->sendGiftButton));
    harness->Step();
    SocialNeighborElementUIBehaviour* birch = RowOf("100004");
    ASSERT_NE(birch, nullptr);
    EXPECT_FALSE(Offers(*birch));
    EXPECT_TRUE(birch->giftSentMark->activeSelf());
    EXPECT_EQ(window->neighborPanelGiftLeftText->text(), "4");
    ASSERT_TRUE(StepUntil([&] { return FriendGiftSendData::IsGiftSentResponse("100004"); }, 300));
    const auto sent = server.RequestsTo("Gifts/send");
    ASSERT_EQ(sent.size(), 1u) << "the locked neighbour sent nothing";
    EXPECT_EQ(sent[0].Param("friend_id").value_or(""), "100004");
    EXPECT_TRUE(StepUntil(GiftTaskDone, 300)) << "the gift counts for the quest's task";

    // The server's next answer has no gift left: the count and the rows follow at once.
    testserver::Behaviour none;
    none.body = R"({"status":true,"profile":{"gifts":{"left":0,"sent":{"100004":1,"100003":1}}}})";
    server.Script("Gifts/send", none);
    ASSERT_TRUE(Tap(*RowOf("100003")->sendGiftButton));
    ASSERT_TRUE(StepUntil([&] { return window->neighborPanelGiftLeftText->text() == "0"; }, 300));
    SocialNeighborElementUIBehaviour* stone = RowOf("100005");
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(Offers(*stone)) << "not gifted yet";
    EXPECT_FALSE(stone->sendGiftButton->interactable()) << "but nothing is left to send";
    EXPECT_TRUE(RowOf("100003")->giftSentMark->activeSelf());
}

// The gift senders' tab lists the neighbours who sent the player a gift
// ("100004" in the world; the virtual neighbour and strangers never): a
// gift but no remove button. The need-help tab offers neither.
TEST_F(NeighboursGifts, TheGiftSendersTabListsTheNeighboursWhoSentGifts) {
    OpenOnTab(&SocialUIBehaviour::giftSenderButton);
    ASSERT_FALSE(HasFatalFailure());
    SocialUIBehaviour* window = Window();
    EXPECT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::GiftSender);
    EXPECT_EQ(window->recentFriendTabText->text(), "Gift senders");
    EXPECT_TRUE(window->giftSenderPanel->activeInHierarchy());
    EXPECT_FALSE(window->neighborsPanel->activeInHierarchy());
    EXPECT_EQ(Uids(window->recentGifterUserDatas()), std::vector<std::string>{"100004"});
    EXPECT_FALSE(Shows(window->noRecentFriendText.Get()));
    EXPECT_EQ(window->recentPanelGiftLeftText->text(), "5");
    auto* birch = ShownRowOf<SocialNeighborElementUIBehaviour>(window->recentGifterNeighboursScrollRect.Get(), "100004");
    ASSERT_NE(birch, nullptr);
    EXPECT_EQ(birch->playerText->text(), "Birch Meadow");
    EXPECT_TRUE(Offers(*birch));
    EXPECT_FALSE(birch->removeButton->gameObject().activeSelf());
    ASSERT_TRUE(Tap(*birch->sendGiftButton));
    harness->Step();
    EXPECT_EQ(window->recentPanelGiftLeftText->text(), "4");
    EXPECT_TRUE(birch->giftSentMark->activeSelf());

    ASSERT_TRUE(Tap(*window->needHelpButton));
    harness->Step(3);
    auto* clover = ShownRowOf<SocialNeighborElementUIBehaviour>(window->needHelpNeighboursScrollRect.Get(), "100003");
    ASSERT_NE(clover, nullptr);
    EXPECT_FALSE(Offers(*clover));
    EXPECT_FALSE(clover->removeButton->gameObject().activeSelf());

    // After a cold start nobody has sent anything yet.
    FriendGiftReceiveData::ResetParams();
    ASSERT_TRUE(Tap(*window->giftSenderButton));
    harness->Step(3);
    EXPECT_TRUE(window->recentGifterUserDatas().empty());
    EXPECT_TRUE(Shows(window->noRecentFriendText.Get()));
    EXPECT_EQ(window->noRecentFriendText->text(), "No neighbour has sent you a gift yet");
}

// Pressing the gift picture shows its hint five frames on; it stays its
// configured time after the finger lifted, then goes. Both gift tabs alike.
TEST_F(NeighboursGifts, TheGiftPictureShowsItsHintFiveFramesOnForItsTime) {
    struct Case {
        const char* tab;
        engine::Ref<engine::Button> SocialUIBehaviour::*button;
        engine::Ref<TargetUIBehaviour> SocialUIBehaviour::*picture;
        engine::Ref<engine::GameObject> SocialUIBehaviour::*hint;
        engine::Ref<engine::Text> SocialUIBehaviour::*desc;
    };
    const Case cases[] = {
        {"neighbours", &SocialUIBehaviour::neighborsButton, &SocialUIBehaviour::neighborPanelGiftTargetUI,
         &SocialUIBehaviour::neighborPanelGiftHintPanel, &SocialUIBehaviour::neighborPanelGiftDescText},
        {"gift senders", &SocialUIBehaviour::giftSenderButton, &SocialUIBehaviour::recentPanelGiftTargetUI,
         &SocialUIBehaviour::recentPanelGiftHintPanel, &SocialUIBehaviour::recentPanelGiftDescText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        CloseTheWindow();
        OpenOnTab(c.button);
        ASSERT_FALSE(HasFatalFailure());
        SocialUIBehaviour* window = Window();
        engine::GameObject* hint = (window->*c.hint).Get();
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->activeInHierarchy());
        ASSERT_TRUE(Tap(*(window->*c.picture)));
        harness->Step(4);
        EXPECT_FALSE(hint->activeInHierarchy()) << "four frames on";
        harness->Step();
        EXPECT_TRUE(hint->activeInHierarchy()) << "the fifth frame";
        EXPECT_EQ((window->*c.desc)->text(), "Gifts you can still send today: one to each neighbour");
        PassSeconds(2);
        EXPECT_TRUE(hint->activeInHierarchy());
        PassSeconds(1);
        EXPECT_FALSE(hint->activeInHierarchy()) << "gone after the hint's three seconds";
    }
}

// The HUD's social button counts the invitations waiting, from the start
// on and while the window is closed; the badge goes with the last one.
TEST_F(NeighboursGifts, TheSocialButtonCountsTheWaitingInvitations) {
    engine::Text* count = Hud().socialIndicatorText.Get();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(Window() != nullptr && Shows(Window()->baseUI.Get()), false);
    EXPECT_EQ(count->text(), "1");
    EXPECT_TRUE(count->gameObject().parent()->activeInHierarchy());
    OpenByTheHudButton();
    SocialElementUIBehaviour* row = PlayerRowOf(Window()->mailScrollRect.Get(), "100008");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tap(*row->button2));
    harness->Step();
    CloseTheWindow();
    EXPECT_EQ(count->text(), "0");
    EXPECT_FALSE(count->gameObject().parent()->activeSelf());
    SocialUIBehaviour::LoadMailHandler(engine::JSONNode::Parse(R"({"invites":[{"uid":"100006","level":5},{"uid":"100007","level":8}]})"));
    EXPECT_EQ(count->text(), "2");
    EXPECT_TRUE(count->gameObject().parent()->activeSelf());
}

// On a visited neighbour's farm, chopping the withered tree that asked for
// help leaves nothing asking: the neighbour's record no longer needs help.
TEST_F(NeighboursGifts, ChoppingTheTreeThatAskedForHelpClearsTheNeighboursMark) {
    OpenTheNeighboursTab();
    ASSERT_TRUE(Tap(*RowOf("100003")->visitButton));
    ASSERT_TRUE(StepUntil([this] { return Main().visitingSomebody() && Settled(); }));
    harness->Step(40);
    const auto clover = SocialUIBehaviour::GetNeighboursUserData("100003");
    ASSERT_TRUE(clover);
    EXPECT_TRUE(clover->needHelp) << "its withered tree asks for help";
    TreeBehaviour* asking = nullptr;
    for (TreeBehaviour* tree : MapObjectsManager::Singleton()->GetMapObjects<TreeBehaviour>("tree")) {
        const BaseMapObjectBehaviour* base = tree->mapObjectBehaviour->baseMapObjectBehaviour.Get();
        if (base != nullptr && WWWManager::Singleton().GetServerId(base->map_id) == "7304") {
            asking = tree;
        }
    }
    ASSERT_NE(asking, nullptr);
    ASSERT_TRUE(asking->canChop());
    Hud().selectedNameId(std::string("recipe_axe"));
    MapTapRouter::ClickSelected(Hud(), asking->gameObject().parent());
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Tree/help_remove_tree").empty(); }));
    EXPECT_FALSE(clover->needHelp);
    EXPECT_FALSE(MapObjectsManager::hasHelpShields());
}

class NeighboursGiftsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    NeighboursGiftsScreenshot() : OffscreenFarmFixture("neighbours-gifts-screenshot") {}
};

// The neighbours tab with its send buttons, one gift sent and the hint up.
TEST_F(NeighboursGiftsScreenshot, TheNeighboursTabShowsItsSendButtons) {
    HudUIBehaviour& hud = *UIManager::Singleton()->hudUI.Get();
    ASSERT_TRUE(Tap(*hud.socialButton));
    ASSERT_TRUE(StepUntil([] { return Window() != nullptr && Shows(Window()->baseUI.Get()); }, 200));
    ASSERT_TRUE(Tap(*Window()->neighborsButton));
    harness->Step(30);
    ASSERT_NE(RowOf("100004"), nullptr);
    ASSERT_TRUE(Tap(*RowOf("100004")->sendGiftButton));
    ASSERT_TRUE(Tap(*Window()->neighborPanelGiftTargetUI));
    // Long enough for the hint and the avatars.
    harness->Step(40);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "neighbours-gifts.png");
    EXPECT_TRUE(RowOf("100004")->giftSentMark->activeInHierarchy());
    EXPECT_TRUE(Shows(RowOf("100005")->sendGiftButton.Get()));
}

}  // namespace
