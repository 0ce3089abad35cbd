// The visitors of the default world on the farm opened against the stand-in:
// a tap on a visitor opens its window, whose buttons sell, buy what is short
// and sell, or refuse; the stand-in receives each as the client sends it and
// answers with the visitor's next offer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/orders/VisitorFarmFixture.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kUid = testsupport::kVisitorsPlayer;

class VisitorWindowTest : public testsupport::VisitorFarmFixture {
protected:
    VisitorWindowTest() : VisitorFarmFixture("visitor-window") {}
    // Looks at the first request to the route, so a repeated one goes unnoticed here. The two
    // placeholder strings keep "nothing was sent" apart from "sent without this parameter" when an
    // expectation fails.
    std::string Sent(const std::string& route, const std::string& param) {
        const auto requests = server.RequestsTo(route);
        return requests.empty() ? "(none)" : requests.front().Param(param).value_or("(absent)");
    }
};

// The three visitors are served one after the other in the same world, so each step builds on the
// holdings and window state left by the one before.
TEST_F(VisitorWindowTest, SellBuyAndRefuseGoToTheStandInAsTheButtonsSendThem) {
    // Kevin wants 3 wheat and the player holds 12: sold at once.
    VisitorBehaviour* kevin = Standing(2);
    ASSERT_NE(kevin, nullptr);
    Tap(*kevin);
    ASSERT_TRUE(StepUntil(Open));
    // The same window object serves Grace and Maria further down, so this pointer is fetched once
    // and reused.
    VisitorUIBehaviour* window = VisitorUIBehaviour::Current();
    EXPECT_EQ(window->visitorBehaviour(), kevin);
    EXPECT_EQ(window->xpText->text(), "4");
    EXPECT_EQ(window->descText->text(), LocalizationManager::GetText(kevin->greetingsString));
    EXPECT_FALSE(window->productUI->needItem) << "the whole amount is held";
    // Taken before the press, so the payment is checked as a gain of 24 whatever the starting
    // balance is.
    const long long coins = Held("coins");
    ASSERT_TRUE(window->dealButton->Press());
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Neighbors/accept_offer").empty(); }));
    EXPECT_EQ(Sent("Neighbors/accept_offer", "offer_id"), "n2");
    // Outside a tutorial the parameter is left out altogether, not sent with a false value.
    EXPECT_EQ(Sent("Neighbors/accept_offer", "tutorial"), "(absent)");
    // 12 wheat held less the 3 sold leaves 9.
    ASSERT_TRUE(StepUntil([&] { return Held("material_wheat") == 9 && Held("coins") == coins + 24; }));
    // The answer brings Kevin's next offer, due later.
    ASSERT_TRUE(StepUntil([&] {
        // Key 2 is the number Kevin stands under. The count check comes first because at() fails
        // on a missing key, and the entry may not be there until the answer has arrived.
        const auto& saved = MapObjectsManager::savedVisitorDataDict();
        return saved.count(2) != 0 && saved.at(2).product.name_id == "material_corn";
    }));
    EXPECT_GT(MapObjectsManager::savedVisitorDataDict().at(2).ts, TimeManager::time());

    // Grace comes ten minutes later and wants 5 eggs of the 3 held: the two
    // short are bought in the same request.
    PassSeconds(620);
    // Ten minutes are 600 seconds, so the 620 passed leave 20 to spare for her arrival.
    VisitorBehaviour* grace = Standing(3);
    ASSERT_NE(grace, nullptr);
    Tap(*grace);
    ASSERT_TRUE(StepUntil(Open));
    // A null needItem means nothing is short. Here 5 wanted less 3 held gives 2, and the next line
    // dereferences it, hence the assertion.
    ASSERT_TRUE(window->productUI->needItem);
    EXPECT_EQ(window->productUI->needItem->amount(), 2);
    // With goods short, the same button leads to the buying window instead of sending
    // accept_offer; the request goes out from Buy below.
    ASSERT_TRUE(window->dealButton->Press());
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_TRUE(StepUntil([&] { return buy->gameObject().activeSelf(); }));
    EXPECT_EQ(buy->headerText->text(), LocalizationManager::GetText("VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_TITLE",
                                                                   LocalizationManager::GetText("visitor_grace")));
    EXPECT_EQ(buy->descriptionText->text(), LocalizationManager::GetText("VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_DESC"));
    EXPECT_TRUE(buy->isMerged());
    // Balance and price are both read before Buy, so the charge is compared with the price on
    // display at that moment.
    const long long rubies = Held("ruby");
    const int price = buy->rubyCount();
    buy->Buy();
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Neighbors/buy_and_accept").empty(); }));
    EXPECT_EQ(Sent("Neighbors/buy_and_accept", "offer_id"), "n3");
    // 3 held plus 2 bought less 5 handed over leaves 0. Reaching it also shows the request was
    // handled, so the rubies can be compared without another wait.
    ASSERT_TRUE(StepUntil([&] { return Held("material_egg") == 0; }));
    EXPECT_EQ(Held("ruby"), rubies - price) << "the stand-in charges what the window showed";

    // Maria is refused.
    VisitorBehaviour* maria = Standing(1);
    ASSERT_NE(maria, nullptr);
    // Grace's window may still be closing. Without this wait the Open check after the tap could be
    // met by her window and the refusal would go to the wrong visitor.
    ASSERT_TRUE(StepUntil(Closed));
    Tap(*maria);
    ASSERT_TRUE(StepUntil(Open));
    ASSERT_TRUE(window->cancelButton->Press());
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Neighbors/discard_offer").empty(); }));
    EXPECT_EQ(Sent("Neighbors/discard_offer", "offer_id"), "n1");
    ASSERT_TRUE(StepUntil(Closed));

    // Each leaves the farm by the road.
    EXPECT_TRUE(StepUntil([&] { return Visitor(1) == nullptr && Visitor(2) == nullptr && Visitor(3) == nullptr; },
                          12000));
    // Counted last, after all three have gone, so a request repeated at any point of the run would
    // show up here.
    EXPECT_TRUE(server.RequestsTo("Neighbors/accept_offer").size() == 1 &&
                server.RequestsTo("Neighbors/buy_and_accept").size() == 1 &&
                server.RequestsTo("Neighbors/discard_offer").size() == 1);
}

TEST_F(VisitorWindowTest, DuringATutorialOnlyMariasWindowOpensAndTopsUpOnlyTheMissingGoods) {
    VisitorBehaviour* maria = Standing(1);
    VisitorBehaviour* kevin = Standing(2);
    ASSERT_NE(maria, nullptr);
    ASSERT_NE(kevin, nullptr);
    // Maria wants 2 wheat; the player holds one (each tap reloads the storages).
    server.SetPlayerItem(kUid, "material_wheat", 1);
    EXPECT_TRUE(testsupport::StubTutorial::Run());

    Tap(*kevin);
    // The condition never holds, so this merely lets 60 frames pass, giving a wrongly opened
    // window time to appear.
    StepUntil([] { return false; }, 60);
    EXPECT_TRUE(Closed()) << "not the tutorial's visitor";

    // Each round goes from 1 to 2 on the client: the reload restores 1 and the top-up adds the
    // missing unit. Repeating it shows that gifts don't pile up to 3 or 4.
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        Tap(*maria);
        ASSERT_TRUE(StepUntil(Open));
        EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), 2) << "the missing unit, never more";
        EXPECT_FALSE(VisitorUIBehaviour::Current()->productUI->needItem);
        EXPECT_EQ(Held("material_wheat"), 1) << "the gift is the client's: the next tap's reload takes it back";
        VisitorUIBehaviour::Current()->Hide();
        // Without this the next round's wait for Open could be met by the window still closing.
        ASSERT_TRUE(StepUntil(Closed));
    }
    testsupport::StubTutorial::EndRunning();
}

// No frame is stepped between a change of holdings and the checks after it, so the ready mark and
// the open window must be updated within the TakeItem and AddItem calls themselves.
TEST_F(VisitorWindowTest, TheReadyMarkAndTheOpenWindowFollowTheHoldings) {
    // Kevin wants 3 wheat of the 12 held.
    VisitorBehaviour* kevin = Standing(2);
    ASSERT_NE(kevin, nullptr);
    Tap(*kevin);
    ASSERT_TRUE(StepUntil(Open));
    ItemProgressElementUIBehaviour* product = VisitorUIBehaviour::Current()->productUI.Get();
    EXPECT_TRUE(kevin->isGoodsEnough);
    EXPECT_TRUE(kevin->readyMark->activeSelf());
    EXPECT_FALSE(product->needItem);

    // 12 less 11 leaves 1, so 2 of the 3 wanted are short.
    ProfileManager::TakeItem(MainManager::Item("material_wheat", 11));
    EXPECT_FALSE(kevin->isGoodsEnough);
    EXPECT_FALSE(kevin->readyMark->activeSelf());
    ASSERT_TRUE(product->needItem) << "the open window shows what is short now";
    EXPECT_EQ(product->needItem->amount(), 2);

    // 1 plus 2 gives exactly the 3 wanted: holding just the amount counts as enough.
    ProfileManager::AddItem("material_wheat", 2);
    EXPECT_TRUE(kevin->isGoodsEnough);
    EXPECT_TRUE(kevin->readyMark->activeSelf());
    EXPECT_FALSE(product->needItem);
}

TEST_F(VisitorWindowTest, TheDealTakesTheGoodsAndCreditsCoinsAndExperienceOnTheClient) {
    VisitorBehaviour* kevin = Standing(2);
    ASSERT_NE(kevin, nullptr);
    Tap(*kevin);
    ASSERT_TRUE(StepUntil(Open));
    const int wheat = StoragesManager::ItemCount("material_wheat");
    const int coins = ProfileManager::coins();
    const int xp = ProfileManager::xp();
    ASSERT_TRUE(VisitorUIBehaviour::Current()->dealButton->Press());
    ASSERT_TRUE(StepUntil([&] { return kevin->isDealing(); }));
    // Checked as soon as dealing begins: the goods are already gone although the reward may still
    // be on its way.
    EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), wheat - 3);
    // The coins and the experience fly from the visitor and are credited as they land.
    EXPECT_TRUE(StepUntil([&] { return ProfileManager::coins() == coins + 24 && ProfileManager::xp() == xp + 4; }))
        << ProfileManager::coins() << " coins, " << ProfileManager::xp() << " xp";

    // On its way out it still follows goods taken, but no longer goods added.
    ASSERT_TRUE(StepUntil([&] { return kevin->currentState() != VisitorBehaviour::State::Deal; }));
    // Takes the entire remaining count, leaving none.
    ProfileManager::TakeItem(MainManager::Item("material_wheat", StoragesManager::ItemCount("material_wheat")));
    EXPECT_FALSE(kevin->isGoodsEnough);
    // 10 would cover the 3 wanted, so the flag staying false shows that the addition was ignored,
    // not that it was too small.
    ProfileManager::AddItem("material_wheat", 10);
    EXPECT_FALSE(kevin->isGoodsEnough) << "goods added after it set off are not followed";
}

TEST_F(VisitorWindowTest, OneUnitShortUsesTheSingularBuyText) {
    // The held amounts must fall from case to case, since the loop just takes wheat away: 10 of 12
    // go to leave 2, then 1 more to leave 1. The other way round the second pass would take a
    // negative amount.
    struct Case {
        int held;
        const char* desc;
    };
    // Kevin wants 3 wheat.
    for (const Case& c : {Case{2, "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_DESC_1"},
                          Case{1, "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_DESC"}}) {
        SCOPED_TRACE(c.held);
        VisitorBehaviour* kevin = Standing(2);
        ASSERT_NE(kevin, nullptr);
        // Held on the client alone: the window is opened as the tap router
        // does once the storages are in.
        ProfileManager::TakeItem(
            MainManager::Item("material_wheat", StoragesManager::ItemCount("material_wheat") - c.held));
        VisitorUIBehaviour::visitorBehaviour(kevin);
        ASSERT_TRUE(StepUntil(Open));
        ASSERT_TRUE(VisitorUIBehaviour::Current()->productUI->needItem)
            << StoragesManager::ItemCount("material_wheat") << " held, wants " << kevin->data()->product.amount()
            << " " << kevin->data()->product.name_id;
        ASSERT_TRUE(VisitorUIBehaviour::Current()->dealButton->Press());
        BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
        ASSERT_TRUE(StepUntil([&] { return buy->gameObject().activeSelf(); }));
        EXPECT_EQ(buy->descriptionText->text(), LocalizationManager::GetText(c.desc));
        buy->gameObject().GetComponent<BaseUIBehaviour>()->Hide();
        // Both windows have to be gone, or the next pass would find Open already true. No deal is
        // made, so Kevin is still standing for that pass.
        ASSERT_TRUE(StepUntil([&] { return !buy->gameObject().activeSelf() && Closed(); }));
    }
}

TEST_F(VisitorWindowTest, AFingerOverTheVisitorReplaysItsBubble) {
    VisitorBehaviour* kevin = Standing(2);
    ASSERT_NE(kevin, nullptr);
    engine::Animation* bubble = kevin->productBubbleAnimation.Get();
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->HasClip(VisitorBehaviour::bubbleTapClip));
    BaseMapObjectBehaviour* base = kevin->mapObjectBehaviour()->baseMapObjectBehaviour.Get();
    // The second touch comes just a few frames after the first and must again count as a new play
    // from the start.
    for (int pass = 1; pass <= 2; ++pass) {
        const int before = bubble->playCount();
        base->OnTouchEnter();
        EXPECT_EQ(bubble->playCount(), before + 1) << pass;
        EXPECT_TRUE(bubble->IsPlaying(VisitorBehaviour::bubbleTapClip));
        // Exactly zero can be expected because no frame is stepped between the touch and this
        // check.
        EXPECT_EQ(bubble->time(), 0.f) << "played from its start";
        base->OnTouchExit();
        StepUntil([] { return false; }, 5);
    }
}

TEST_F(VisitorWindowTest, TheWindowFigureIsSetUpAnewOnlyForAnotherVisitor) {
    // Kevin and Grace have window figures; their start-up is counted by the
    // figure's initialisations.
    struct KeptRoot {
        // The resource root is shared by the whole process, so it is remembered here and put back
        // by the destructor, which also runs when a failed assertion leaves the test early.
        std::filesystem::path root = engine::Resources::Root();
        ~KeptRoot() { engine::Resources::SetRoot(root); }
    } kept;
    const std::filesystem::path root = folder.Path() / "figures";
    for (const char* name : {"visitor_kevin", "visitor_grace"}) {
        // For Kevin this gives
        // SpineImages/visitors/visitor_kevin/visitor_kevin_ui_SkeletonData.asset under the
        // temporary root. The content is a minimal skeleton with the idle animation and the
        // head_small skin that the checks below look for.
        const std::filesystem::path file =
            root / "SpineImages/visitors" / name / (std::string(name) + "_ui_SkeletonData.asset");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"animations": {"idle": {"duration": 2}},
            "skins": [{"name": "default"}, {"name": "head_small"}]})";
    }
    engine::Resources::SetRoot(root);
    // Kevin and Grace must both be standing, as the cases switch between them; no deal or refusal
    // is made, so neither is sent off.
    VisitorBehaviour* kevin = Standing(2);
    PassSeconds(620);
    VisitorBehaviour* grace = Standing(3);
    ASSERT_NE(kevin, nullptr);
    ASSERT_NE(grace, nullptr);
    VisitorUIBehaviour* window = VisitorUIBehaviour::Current();
    // One figure view serves every visitor the window shows, so its counter covers both of them.
    engine::SkeletonGraphic* view = window->skeletonView.Get();
    ASSERT_NE(view, nullptr);

    struct Case {
        VisitorBehaviour* visitor;
        // How far the view's counter rises during one opening.
        int initialisations;
    };
    // A visitor other than the last one shown costs 2 initialisations, the same one again costs 1.
    // The final case returns to Kevin and costs 2 again, because the window remembers the last
    // visitor alone, not all it has shown.
    for (const Case& c : {Case{kevin, 2}, Case{kevin, 1}, Case{grace, 2}, Case{grace, 1}, Case{kevin, 2}}) {
        SCOPED_TRACE(c.visitor->data()->name_id);
        const int before = view->initializeCount();
        Tap(*c.visitor);
        ASSERT_TRUE(StepUntil(Open));
        EXPECT_EQ(view->initializeCount() - before, c.initialisations);
        EXPECT_EQ(window->lastSkeletonVisitorNameId, c.visitor->data()->name_id);
        EXPECT_TRUE(view->gameObject().activeSelf());
        // With a figure available, the still image is hidden in its favour.
        EXPECT_FALSE(window->characterImage->gameObject().activeSelf());
        EXPECT_EQ(view->startingAnimation(), "idle");
        EXPECT_EQ(view->initialSkinName(), "head_small");
        window->Hide();
        ASSERT_TRUE(StepUntil(Closed));
    }
}

// Taps while the storages still reload for the first one open nothing more:
// with the window queued behind another one, the window that comes up is the
// first tapped visitor's, and it comes up once.
TEST_F(VisitorWindowTest, TapsWhileTheStoragesReloadOpenOnlyTheFirstTappedVisitor) {
    VisitorBehaviour* kevin = Standing(2);
    VisitorBehaviour* maria = Standing(1);
    ASSERT_NE(kevin, nullptr);
    ASSERT_NE(maria, nullptr);
    UIManager* ui = UIManager::Singleton();
    // The bank window plays the blocker: while it is up, the visitor's window has to wait in the
    // queue.
    BaseUIBehaviour* bank = ui->bankUI->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(UIManager::GetTypeName(bank->gameObject().name()), UIManager::GetTypeName(Window()->gameObject().name()))
        << "the two windows share a queue";
    ASSERT_TRUE(ui->Show(bank->gameObject().name()));
    // The bank must have finished opening before the taps, so that it firmly holds the queue.
    ASSERT_TRUE(StepUntil([&] { return bank->isActive() && !bank->isInTransition(); }));
    Tap(*kevin);
    // The later taps prove something just while the reload is running, so no frame may be stepped
    // between this check and them.
    ASSERT_TRUE(StoragesManager::isUpdating());
    // One tap on another visitor and one repeat on the first cover both ways a second opening
    // could be queued.
    Tap(*maria);
    Tap(*kevin);
    ASSERT_TRUE(StepUntil([] { return !StoragesManager::isUpdating(); }));
    // A few frames after the reload give the visitor's window time to open wrongly over the bank.
    harness->Step(3);
    EXPECT_TRUE(Closed()) << "queued behind the open window";
    bank->Hide();
    ASSERT_TRUE(StepUntil(Open));
    EXPECT_EQ(VisitorUIBehaviour::Current()->visitorBehaviour(), kevin);
    Window()->Hide();
    ASSERT_TRUE(StepUntil(Closed));
    // A second queued showing would come up by itself after the first closes; two seconds give it
    // the chance.
    harness->StepSeconds(2);
    EXPECT_TRUE(Closed()) << "shown once";
}

// A visitor the tutorial pointer stands beside neither starts walks nor
// greets: the pointer would chase it. It goes on once the pointer is gone.
TEST_F(VisitorWindowTest, AVisitorThePointerPointsAtNeitherWalksNorGreets) {
    VisitorBehaviour* kevin = Standing(2);
    ASSERT_NE(kevin, nullptr);
    // A reference into the shared settings, so the new values reach the visitors already on the
    // farm.
    VisitorBehaviour::Settings& v = MainManager::settings->visitors;
    // Every short idle period ends in a walk or, with no step free, a greeting.
    v.idle_time_min = 0.2f;
    v.idle_time_max = 0.3f;
    v.greet_time_min = 0.f;
    v.walk_start_time_min = 0.f;
    v.walk_end_time_min = 0.f;
    v.greet_probability = 0;
    ASSERT_FALSE(TutorialManager::m_IsTutorial()) << "guidance outside a tutorial";
    TutorialArrowUIBehaviour* arrow = UIManager::Singleton()->hudUI->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    // A greeting counts from the moment its trigger is set, since until the animator takes the
    // trigger up the current state still has its old name. Without an animator, walking alone
    // counts.
    const auto busy = [&] {
        const engine::Animator* animator = kevin->animator.Get();
        return kevin->currentState() == VisitorBehaviour::State::Walk ||
               (animator != nullptr && (animator->IsTriggerSet(VisitorBehaviour::greetT) ||
                                        animator->GetCurrentAnimatorStateInfo(0).name.starts_with("greet")));
    };
    // Shows first that these settings do make Kevin move; otherwise his stillness under the
    // pointer would prove nothing.
    ASSERT_TRUE(StepUntil(busy)) << "left alone it walks or greets";
    arrow->ShowMap(&kevin->gameObject(), TutorialArrowUIBehaviour::Side::Top, false, TutorialArrowUIBehaviour::kEndless,
                   TutorialArrowUIBehaviour::Pointer::Hand, 0.0f);
    // The walk under way ends after its step, a greeting under way plays out.
    ASSERT_TRUE(StepUntil([&] { return !busy(); }));
    bool moved = false;
    // Looks at every frame, as a brief greeting could slip between sparser checks, and stops at
    // the first movement.
    for (int frame = 0; frame < 600 && !moved; ++frame) {
        harness->Step();
        moved = busy();
    }
    EXPECT_FALSE(moved);
    // Not being busy would also fit other states such as Deal, so the idle state is checked by
    // name.
    EXPECT_EQ(kevin->currentState(), VisitorBehaviour::State::Idle);
    arrow->Hide();
    EXPECT_TRUE(StepUntil(busy)) << "and goes on once the pointer is gone";
}

}  // namespace
