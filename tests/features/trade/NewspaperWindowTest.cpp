// The newspaper on the farm opened against the stand-in on 127.0.0.1, opened
// by a finger on its kiosk: the sellers' promoted offers, the offers' shapes,
// the free refresh when due, the paid refresh (short of rubies, refused), the
// video refresh with a scripted ad service, the window closed and reopened
// while a list or a video is awaited, a row's tap, and the sold-out offers
// kept over a restart whatever the stored copy holds.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/AdManager.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/NewspaperElementUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/trade/MarketStandFixture.h"
#include "tests/support/StandInClient.h"
#include "tests/support/BankWatch.h"

namespace {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;
using testsupport::kStandOwner;

class NewspaperFixture : public testsupport::MarketStandFixture {
protected:
    NewspaperFixture() : MarketStandFixture("newspaper-window") {}

    // Both players' goods are put on the server before the farm opens, so the opening load already
    // finds them. Player 77 needs wheat to have something to advertise later. A fatal failure
    // inside OpenTheFarm returns from that call alone, hence the check before the rest is set up.
    void SetUp() override {
        server.SetPlayerItem("77", "material_wheat", 10);
        server.SetPlayerItem(kStandOwner, "ruby", rubies);
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        engine::RewardedAd::Install(ad);
    }
    // The ad's workers are joined first, so none of them is still running while the base fixture
    // takes the farm and the server down.
    void TearDown() override {
        ad->JoinWorkers();
        MarketStandFixture::TearDown();
    }

    static UIManager& Ui() { return *UIManager::Singleton(); }
    static NewspaperUIBehaviour* Paper() { return NewspaperUIBehaviour::Current(); }
    // A window still in its opening or closing transition does not count as shown, even though it
    // is already active.
    static bool Shown(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
    // A part that does not exist counts as off, so callers can ask before the window is built.
    static bool On(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    // Open, nothing asked of the server any more and the list on show.
    static bool Settled() {
        // Each way to a new edition has its own flag: m_IsUpdating for the list,
        // m_IsUpdatingByVideo for the video and isWaitSpeedupResponse for the paid refresh. A test
        // that waits on just one of them could go on while another answer is still out. With no
        // newspaper the result is false, so this can be polled from the first frame.
        NewspaperUIBehaviour* paper = Paper();
        return Shown(Ui().newspaperUI) && paper != nullptr && !paper->m_IsUpdating && !paper->m_IsUpdatingByVideo &&
               !paper->isWaitSpeedupResponse && !On(paper->waitListImage) && paper->mainScrollRect &&
               paper->mainScrollRect->gameObject().activeSelf();
    }
    // A running total and not the number since the last call: a test that opens the newspaper
    // twice within one edition still expects 1.
    std::size_t Sent(const std::string& command) const { return MarketRequests(command).size(); }

    // A finger on the kiosk where it shows on the screen, the camera close over it.
    void TapTheKiosk() {
        MapObjectsManager* objects = MapObjectsManager::Singleton();
        ASSERT_TRUE(objects != nullptr && objects->newspaperKiosk) << "the kiosk stands on the farm";
        CameraManager& camera = *CameraManager::Singleton();
        engine::GameObject& root = objects->newspaperKiosk->gameObject();
        // The camera is brought to rest first; a leftover glide would move the kiosk between
        // working out the screen point and touching it.
        camera.StopMove();
        camera.ResetVelocity();
        camera.orthographicSize(camera.minOrthographicSize());
        const engine::Vector3 centre = engine::Transform::Of(root)->position();
        camera.position({centre.x, centre.y, camera.position().z});
        // One frame with the new camera position before points are looked up and turned into
        // screen coordinates.
        harness->Step();
        // A touch may land on a child of the kiosk, so the search climbs the parents until it
        // meets the kiosk's root or runs out.
        const auto owns = [&root](engine::GameObject* hit) {
            for (engine::GameObject* at = hit; at != nullptr; at = at->parent()) {
                if (at == &root) return true;
            }
            return false;
        };
        std::optional<engine::Vector2> screen;
        for (engine::Collider2D* collider : root.GetComponentsInChildren<engine::Collider2D>(true)) {
            const engine::Bounds area = collider->bounds();
            // Tries a grid of five by five points between 2/8 and 6/8 of the collider's box, which
            // keeps off its edges. For a box 8 wide starting at x = 0 the points are x = 2, 3, 4,
            // 5 and 6. The search ends at the first point that fits.
            for (int i = 2; i < 7 && !screen; ++i) {
                for (int j = 2; j < 7 && !screen; ++j) {
                    const engine::Vector3 p{area.min().x + area.size.x * static_cast<float>(i) / 8.f,
                                            area.min().y + area.size.y * static_cast<float>(j) / 8.f, 0.f};
                    const auto hits = engine::Physics2D::OverlapPointAll({p.x, p.y});
                    // Just the front hit counts. Another object may lie over part of the kiosk,
                    // and a finger there would open that object instead.
                    if (!hits.empty() && owns(MapPointerInput::ClickObjectOf(hits.front()->gameObject()))) {
                        const engine::Vector3 at = camera.camera()->WorldToScreenPoint(p);
                        screen = engine::Vector2{at.x, at.y};
                    }
                }
            }
        }
        ASSERT_TRUE(screen.has_value()) << "a point of the kiosk is touched first";
        constexpr int kFinger = 4;
        // Finger down and finger up are fed in separate frames, so the input sees a press and then
        // a release; the two frames after it let the tap take effect.
        engine::Input::FeedTouchDown(kFinger, *screen);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, *screen);
        harness->Step(2);
    }
    void OpenThePaper() {
        TapTheKiosk();
        ASSERT_FALSE(HasFatalFailure());
        // When the wait fails, the digits in the message are the three waiting flags, then the
        // wait image and the refresh buttons' panel. A 9 means there was no newspaper to ask, as
        // distinct from a 0 or 1 read from one.
        ASSERT_TRUE(StepUntil(Settled)) << "the newspaper opens with its list " << Shown(Ui().newspaperUI) << " "
                                         << (Paper() ? Paper()->m_IsUpdating : 9) << (Paper() ? Paper()->m_IsUpdatingByVideo : 9)
                                         << (Paper() ? Paper()->isWaitSpeedupResponse : 9) << (Paper() ? On(Paper()->waitListImage) : 9)
                                         << (Paper() ? On(Paper()->refreshButtonsPanel) : 9);
    }
    // A refusal re-synchronises the farm, which closes the windows: the
    // player opens the newspaper again.
    void ReopenAfterTheResynchronisation() {
        // The window may still look settled just after a refusal. These frames let the
        // re-synchronisation close it, so that the loop does not accept the old window.
        harness->Step(30);
        // Taps wait until the farm is back.
        for (int tries = 0; tries < 20 && !Settled(); ++tries) {
            // The kiosk is tapped just while the window is inactive, so a window already on its
            // way in is left to finish. A try that ends unsettled is not a failure; the assertion
            // after the loop decides.
            if (!Ui().newspaperUI->isActive()) {
                ASSERT_NO_FATAL_FAILURE(TapTheKiosk());
            }
            StepUntil(Settled, 100);
        }
        ASSERT_TRUE(Settled());
    }
    // A finger on a control, through the event system's hit test: it must
    // reach that very control.
    static void Tap(const engine::Component& control) {
        ASSERT_TRUE(control.gameObject().activeInHierarchy()) << control.gameObject().name();
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name();
    }
    // Leaves by a finger that must reach the back button through the hit test, so it also fails
    // when a waiting panel covers the button.
    void TapBack() {
        ASSERT_NO_FATAL_FAILURE(Tap(*Ui().newspaperUI->backButton));
        ASSERT_TRUE(StepUntil([] { return !Ui().newspaperUI->isActive(); }));
    }
    // Presses the button directly, without a hit test, for tests where it does not matter what
    // lies over the button.
    void CloseByBack() {
        ASSERT_TRUE(Ui().newspaperUI->backButton->Press());
        ASSERT_TRUE(StepUntil([] { return !Ui().newspaperUI->isActive(); }));
    }
    // Frames for that many seconds of the test clock; the ad's answers come between them.
    void Run(double seconds) {
        // Joining the workers before each frame means an ad answer that is under way is delivered
        // by that frame, however slow the machine. Time is counted in frames and rounds up: at
        // 0.125 seconds a frame, Run(0.5) steps four times and Run(0.6) five times.
        for (double run = 0; run < seconds; run += harness->frameSeconds()) {
            ad->JoinWorkers();
            harness->Step();
        }
    }
    // Another player advertises goods on its stand.
    void Advertise(const std::string& uid, int slot, const std::string& sname, int count, int cost) {
        // The cost is for the whole lot and not for one piece. Slots count from one here while
        // offers count from zero, so slot 1 of player 77 is later expected as "77/0".
        ASSERT_TRUE(Accepted(As(uid, "url_path=Market/add_product&slot_id=" + std::to_string(slot) +
                                         "&product_sname=" + sname + "&product_count=" + std::to_string(count) +
                                         "&total_cost=" + std::to_string(cost) + "&advertise=1")));
    }
    // Gives the edition as "uid/order_id" in the newspaper's order, with "-" for an offer that has
    // no seller, so one comparison covers content, order and length.
    static std::vector<std::string> Listed() {
        std::vector<std::string> offers;
        for (const auto& offer : NewspaperUIBehaviour::datas()) {
            offers.push_back(offer->GetUID().value_or("-") + "/" + std::to_string(offer->order_id));
        }
        return offers;
    }
    // The scroll list shows its offers through a pool of row objects, so a row is found by the
    // offer number it carries now and not by its place in the pool. Inactive pool entries are
    // passed over. The result is null when no active row carries that number; the callers check it
    // wherever a row might be missing.
    static NewspaperElementUIBehaviour* RowOf(int realNumber) {
        ScrollRectUIBehaviour* list = Paper()->mainScrollRect.Get();
        for (int i = 0; i < list->poolSize(); ++i) {
            auto* row = dynamic_cast<NewspaperElementUIBehaviour*>(list->GetElement(i));
            if (row != nullptr && row->gameObject().activeSelf() && row->realNumber() == realNumber) {
                return row;
            }
        }
        return nullptr;
    }

    // Shared with the engine's installed service and kept by the fixture, so that tests can push
    // scripts and read the load and show counts, and Restart can install the same object again.
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
    int rubies = 20;
};

// The world's sellers in their order, their promoted slots only.
const std::vector<std::string> kWorldEdition = {"100003/1", "100004/0", "100005/1", "100005/3"};

class NewspaperWindow : public NewspaperFixture {};

TEST_F(NewspaperWindow, TheKioskOpensTheSellersPromotedOffersAndTheNextEditionsTime) {
    // Read before the tap, so that the time since then covers the whole opening and the lower
    // bound below holds on a slow machine too.
    const double opening = TimeManager::currentTime();
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    EXPECT_EQ(Sent("Newspaper/get_list"), 1u);
    EXPECT_EQ(Listed(), kWorldEdition);
    EXPECT_EQ(Paper()->mainScrollRect->realElementsCount(), 4);
    const auto& first = *NewspaperUIBehaviour::datas().front();
    EXPECT_EQ(first.item.name_id, "material_egg");
    EXPECT_EQ(first.item.amount(), 3);
    EXPECT_EQ(first.cost.amount(), 18);
    EXPECT_EQ(first.promo, 1700000000);
    // Ten minutes from the stand-in's answer, less the opening's own frames
    // since (seconds on a loaded machine); a second either way for whole
    // seconds.
    const double since = TimeManager::currentTime() - opening;
    // If the opening took 3 seconds, the time left must lie between 596 and 601.
    EXPECT_GE(NewspaperUIBehaviour::leftTime(), 600 - since - 1);
    EXPECT_LE(NewspaperUIBehaviour::leftTime(), 600 + 1);
    EXPECT_NE(Paper()->timerText->text().find("Next edition in"), std::string::npos) << Paper()->timerText->text();
    EXPECT_EQ(Paper()->speedUpDescText->text(), "Print the next edition now");
    NewspaperElementUIBehaviour* row = RowOf(0);
    ASSERT_NE(row, nullptr);
    // Compares addresses: the row must be bound to the very offer in the list, not to an equal
    // one.
    EXPECT_EQ(row->data().get(), &first);
    EXPECT_FALSE(On(row->soldOutLabel));
    EXPECT_EQ(row->itemCountUI->countText->text(), "x3");
    // The seller's name may come later than the list, so it is waited for, while the count beside
    // it is expected at once.
    EXPECT_TRUE(StepUntil([&] { return row->playerText->text() == "Clover Fields"; })) << row->playerText->text();
    EXPECT_TRUE(Paper()->videoButton->gameObject().activeSelf()) << "the player's level opens the video";
    EXPECT_TRUE(Paper()->videoButton->interactable());
}

// --- the window's size ----------------------------------------------------------------------

struct SizeCase {
    const char* name;
    std::vector<const char*> configs;  // applied in order; "{limit}" is the canvas height less `below`
    // With 0 the limit equals the canvas height; with 1 the canvas is one unit taller than the
    // limit.
    int below;
    int rows;
    float windowHeight;
};

void PrintTo(const SizeCase& row, std::ostream* os) { *os << row.name; }

class NewspaperSizing : public NewspaperFixture, public ::testing::WithParamInterface<SizeCase> {};

// The limit is worked out from the canvas the test runs on, so the edge is met exactly whatever
// its size. Growth needs a canvas strictly taller than the limit: equal to it keeps two rows, one
// unit above it gives three.
TEST_P(NewspaperSizing, OnlyACanvasTallerThanTheLimitGetsAThirdRow) {
    const SizeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    const int limit = static_cast<int>(BuiltInLook::CanvasHeight()) - c.below;
    // Taken by value on purpose, since the placeholder is replaced in the copy; the 7 is the
    // length of "{limit}".
    for (std::string config : c.configs) {
        if (const auto at = config.find("{limit}"); at != std::string::npos) {
            config.replace(at, 7, std::to_string(limit));
        }
        NewspaperUIBehaviour::InitParams(engine::JSONNode::Parse(config));
    }
    // The window is already open and was measured with the earlier settings, so its preparation is
    // run again to apply the new ones.
    Paper()->PrepareToInitialize(*Ui().newspaperUI);
    EXPECT_EQ(Paper()->mainScrollRect->elementsCount.y, c.rows);
    EXPECT_EQ(Paper()->mainScrollRect->elementsCount.x, 2) << "the columns stay";
    EXPECT_FLOAT_EQ(Paper()->windowRect->sizeDelta().y, c.windowHeight);
    // The list stays 150 lower than the window: 700 in a window of 850, and 1050 once add_height
    // has made it 850 + 350 = 1200.
    EXPECT_FLOAT_EQ(Paper()->mainScrollRect->scrollRectTransform->sizeDelta().y, c.windowHeight - 150.f);
}

// The last two cases differ in what is absent. A config without the "check" key turns the check
// off, so the window stays at 850. A "null" config after a full one changes nothing, so the
// earlier check still applies and the window grows.
INSTANTIATE_TEST_SUITE_P(
    Canvases, NewspaperSizing,
    ::testing::Values(
        SizeCase{"ExactlyTheLimitKeepsTwoRows", {R"({"check":true,"min_canvas_height":{limit},"add_height":350})"}, 0, 2,
                 850.f},
        SizeCase{"OneAboveTheLimitGrows", {R"({"check":true,"min_canvas_height":{limit},"add_height":350})"}, 1, 3,
                 1200.f},
        SizeCase{"NoCheckKeyTurnsTheCheckOff", {R"({"min_canvas_height":{limit},"add_height":350})"}, 1, 2, 850.f},
        SizeCase{"NoConfigKeepsTheCheckOn",
                 {R"({"check":true,"min_canvas_height":{limit},"add_height":350})", "null"}, 1, 3, 1200.f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the offers' shapes --------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    const char* list;
    std::vector<std::string> listed;  // uid/order_id, "-" for no seller
    // The amount expected for the first listed offer; 0 where the answer gives that offer no cost.
    int firstCost;
};

void PrintTo(const ShapeCase& row, std::ostream* os) { *os << row.name; }

class NewspaperShapes : public NewspaperFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(NewspaperShapes, EachOfferIsReadAsSentAndAnythingElseIsLeftOut) {
    const ShapeCase& c = GetParam();
    // The scripted answer replaces the world's edition before the window first asks. Its
    // next_refresh lies decades ahead, so no free refresh comes due during the test; the value is
    // also too large for a signed 32-bit number.
    server.SetAnswer("Newspaper/get_list",
                     std::string(R"({"status":true,"next_refresh":4000000000,"list":)") + c.list + "}");
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    EXPECT_EQ(Listed(), c.listed);
    ASSERT_FALSE(NewspaperUIBehaviour::datas().empty());
    EXPECT_EQ(NewspaperUIBehaviour::datas().front()->cost.amount(), c.firstCost);
    // Just the offers without a seller have no user record. For those the row must still be drawn,
    // with its name left empty.
    if (!NewspaperUIBehaviour::datas().front()->userData) {
        harness->Step(5);
        ASSERT_NE(RowOf(0), nullptr);
        EXPECT_EQ(RowOf(0)->playerText->text(), "") << "no seller, no name";
    }
}

// The answers count slots from one and the offers from zero, so slot_id 3 is listed as "-/2". An
// empty uid is treated like a missing one. An object of offers keeps its written order, "b" before
// "a", and is not sorted by key.
INSTANTIATE_TEST_SUITE_P(
    Answers, NewspaperShapes,
    ::testing::Values(
        ShapeCase{"FirstSlotIsOrderZero", R"([{"uid":"100003","sname":"material_egg","amount":2,"cost":9,"slot_id":1}])",
                  {"100003/0"}, 9},
        ShapeCase{"NoSellerHasNoRecord", R"([{"sname":"material_egg","amount":2,"cost":9,"slot_id":3},
                                            {"uid":"","sname":"material_corn","amount":1,"cost":4,"slot_id":2}])",
                  {"-/2", "-/1"}, 9},
        ShapeCase{"AnObjectOfOffersInOrder", R"({"b":{"uid":"100004","sname":"material_corn","amount":1,"slot_id":2},
                                               "a":{"uid":"100005","sname":"material_egg","amount":1,"cost":7,"slot_id":1}})",
                  {"100004/1", "100005/0"}, 0},
        ShapeCase{"NonObjectsAreNoOffers", R"([7,"x",null,{"uid":"100003","sname":"material_egg","amount":1,"cost":3,"slot_id":4}])",
                  {"100003/3"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// --- refreshes -----------------------------------------------------------------------------

TEST_F(NewspaperWindow, TheFreeRefreshComesWhenDueAndReopeningEarlierShowsTheSameEdition) {
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // Put on the server after the first edition was fetched. It is the marker for the rest of the
    // test: as long as it is missing from the list, the old edition is on show.
    ASSERT_NO_FATAL_FAILURE(Advertise("77", 1, "material_wheat", 4, 10));
    ASSERT_NO_FATAL_FAILURE(CloseByBack());
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    EXPECT_EQ(Sent("Newspaper/get_list"), 1u) << "not due yet";
    EXPECT_EQ(Listed(), kWorldEdition);

    // Due while the window stands open: the tick asks by itself.
    PassSeconds(601);
    // The 601 seconds are one more than the ten minutes between free editions. Waiting for the
    // second request as well as for Settled matters, because the window is still settled on the
    // old edition until the tick asks.
    ASSERT_TRUE(StepUntil([&] { return Sent("Newspaper/get_list") == 2u && Settled(); }));
    std::vector<std::string> reprinted = kWorldEdition;
    reprinted.push_back("77/0");
    EXPECT_EQ(Listed(), reprinted);
    // A few more frames after the answer: a due time that had not moved on would show itself here
    // as a third request.
    harness->Step(10);
    EXPECT_EQ(Sent("Newspaper/get_list"), 2u);
}

// Holds the list's answer back so that the window can be closed and opened in the middle of the
// request. The request must outlive the window that began it, and the second window must join it
// instead of sending its own.
TEST_F(NewspaperWindow, ReopeningWhileTheListIsAskedForAsksOnce) {
    testserver::Behaviour held;
    held.hold = true;
    server.Script("Newspaper/get_list", held);
    ASSERT_NO_FATAL_FAILURE(TapTheKiosk());
    // Polled from within StepUntil, so the frames that send the request go on running while the
    // test waits for the server to hold it.
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Newspaper/get_list", 1, 0); }));
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().newspaperUI); }));
    ASSERT_TRUE(Paper()->m_IsUpdating);
    // A finger and not a direct press: the player must be able to leave while the wait image is
    // up.
    ASSERT_NO_FATAL_FAILURE(TapBack());
    ASSERT_NO_FATAL_FAILURE(TapTheKiosk());
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().newspaperUI); }));
    EXPECT_TRUE(On(Paper()->waitListImage)) << "the reopened window waits for the list already asked for";
    server.Release("Newspaper/get_list");
    ASSERT_TRUE(StepUntil(Settled));
    EXPECT_EQ(Listed(), kWorldEdition);
    harness->Step(10);
    EXPECT_EQ(Sent("Newspaper/get_list"), 1u);
}

TEST_F(NewspaperWindow, ARefusedListEmptiesTheNewspaperAndAsksAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    testserver::Behaviour refusal;
    refusal.refused = true;
    // Refuses one request and then answers as usual. The opening was request 1, the refused one is
    // request 2, and the one that brings the edition back is request 3.
    refusal.times = 1;
    server.Script("Newspaper/get_list", refusal);
    PassSeconds(601);
    ASSERT_TRUE(StepUntil([] { return NewspaperUIBehaviour::datas().empty(); }));
    // The refusal clears the due time together with the list; with the old time kept, the empty
    // newspaper would have no reason to ask again.
    EXPECT_EQ(NewspaperUIBehaviour::ts_update(), 0);
    // Due at once again: the next ask brings the edition back.
    ASSERT_TRUE(StepUntil([&] { return Sent("Newspaper/get_list") == 3u && !NewspaperUIBehaviour::datas().empty(); }));
    EXPECT_EQ(Listed(), kWorldEdition);
}

// A server that keeps turning the list down is asked ever more seldom while
// the window stays open, never past a cap; a list answered starts the
// waits afresh.
TEST_F(NewspaperWindow, ARefusedListIsAskedAgainEverMoreSeldomUntilAnswered) {
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // The clock time of each ask, a second at a time.
    const auto asksOver = [&](std::size_t seen, int seconds, std::size_t upTo) {
        // Steps the clock one second at a time and notes when the server's count goes past `seen`.
        // It stops after `upTo` asks or when the seconds are used up, so a caller has to check the
        // size before it indexes the result.
        std::vector<double> asks;
        for (int s = 0; s < seconds && asks.size() < upTo; ++s) {
            PassSeconds(1);
            harness->Step(2);
            bool asked = false;
            for (; seen < Sent("Newspaper/get_list"); ++seen) {
                asks.push_back(engine::Time::realtimeSinceStartup());
                asked = true;
            }
            // The refusal is read within the second of its ask, however
            // long the loopback took, so each wait starts where its ask was.
            if (asked) {
                testsupport::StandInClient::AwaitTransfers(std::chrono::seconds(2));
                harness->Step();
            }
        }
        return asks;
    };
    server.Script("Newspaper/get_list", {.refused = true, .times = 7});
    // Counted before the clock jumps, because the jump itself can already set off the first ask,
    // which must still be among the recorded ones.
    std::size_t before = Sent("Newspaper/get_list");
    PassSeconds(601);
    const std::vector<double> refused = asksOver(before, 200, 8);
    ASSERT_EQ(refused.size(), 8u) << "seven refused, then the edition";
    for (std::size_t i = 2; i < refused.size(); ++i) {
        const double gap = refused[i] - refused[i - 1];
        const double previous = refused[i - 1] - refused[i - 2];
        // The waits must grow until they reach their cap. From a previous gap of 59 seconds on,
        // equal gaps are accepted, as both may be at the cap. Asks are noticed in steps of about a
        // second, which is why the upper bound leaves a little room at 62.
        EXPECT_LE(gap, 62.0) << "ask " << i;
        if (previous < 59.0) {
            EXPECT_GT(gap, previous) << "ask " << i;
        }
    }
    ASSERT_TRUE(StepUntil(Settled));
    EXPECT_EQ(Listed(), kWorldEdition);

    // Refused once more: the next ask comes after the first wait again.
    server.Script("Newspaper/get_list", {.refused = true, .times = 1});
    before = Sent("Newspaper/get_list");
    PassSeconds(601);
    const std::vector<double> again = asksOver(before, 30, 2);
    ASSERT_EQ(again.size(), 2u);
    // Measured against an early gap of the first run. Had the answered list not reset the waits,
    // this gap would follow on from the seventh refusal and be far longer.
    EXPECT_LE(again[1] - again[0], refused[2] - refused[1] + 1.0);
    ASSERT_TRUE(StepUntil(Settled));
    EXPECT_EQ(Listed(), kWorldEdition);
}

struct PaidCase {
    const char* name;
    int rubies;
    bool refused;
    // False when the wallet is too small: the window must then turn to the bank without asking the
    // server.
    bool sent;
};

void PrintTo(const PaidCase& row, std::ostream* os) { *os << row.name; }

class NewspaperPaidRefresh : public NewspaperFixture, public ::testing::WithParamInterface<PaidCase> {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, because that is where the amount is put on the server.
        rubies = GetParam().rubies;
        NewspaperFixture::SetUp();
    }
};

// Follows the rubies through three outcomes. With 20 the price of 3 is taken on the second press,
// leaving 17, and a new edition follows. With 2 nothing is taken and the bank opens. With 20 and a
// refusal the 3 come back, and the old edition stays.
TEST_P(NewspaperPaidRefresh, TheSecondTapPaysAndPrintsANewEditionOrTheBankOpens) {
    const PaidCase& c = GetParam();
    if (c.refused) {
        testserver::Behaviour refusal;
        refusal.refused = true;
        server.Script("Newspaper/refresh", refusal);
    }
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // Waits until the wallet has reached the client; the comparisons after each press are
    // meaningless before that.
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("ruby") == c.rubies; }));
    ASSERT_NO_FATAL_FAILURE(Advertise("77", 1, "material_wheat", 4, 10));
    RubyApproveBehaviour& approve = *Paper()->rubyApproveBehaviour;
    ASSERT_TRUE(approve.button->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), c.rubies) << "the first tap only arms";
    ASSERT_TRUE(approve.button->Press());
    if (!c.sent) {
        EXPECT_EQ(ProfileManager::ItemCount("ruby"), c.rubies);
        EXPECT_TRUE(testsupport::WaitForBankWindow(*harness)) << "the bank, for rubies";
        EXPECT_TRUE(StepUntil([] { return !Ui().newspaperUI->isActive(); }));
        // Ten more frames, so that a request sent late, after the window has closed, would still
        // be counted.
        harness->Step(10);
        EXPECT_EQ(Sent("Newspaper/refresh"), 0u);
        return;
    }
    // The price is taken when the button is pressed, before the server has answered, which is why
    // a refusal has to give it back.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), c.rubies - 3) << "taken at once";
    EXPECT_TRUE(On(Paper()->waitListImage));
    // A third tap while the refresh is out buys nothing more.
    approve.button->Press();
    // Pressed twice, since one press might do no more than arm the button again; the second would
    // then pay.
    approve.button->Press();
    if (c.refused) {
        ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("ruby") == c.rubies && !Paper()->isWaitSpeedupResponse; }))
            << "the refusal gives the rubies back";
        ASSERT_NO_FATAL_FAILURE(ReopenAfterTheResynchronisation());
        EXPECT_EQ(Listed(), kWorldEdition);
        EXPECT_EQ(Sent("Newspaper/get_list"), 1u);
    } else {
        // The paid refresh brings the new edition by way of a second list request, so both that
        // request and the settled window are awaited.
        ASSERT_TRUE(StepUntil([&] { return Sent("Newspaper/get_list") == 2u && Settled(); }));
        std::vector<std::string> reprinted = kWorldEdition;
        reprinted.push_back("77/0");
        EXPECT_EQ(Listed(), reprinted);
        EXPECT_EQ(ProfileManager::ItemCount("ruby"), c.rubies - 3);
    }
    EXPECT_EQ(Sent("Newspaper/refresh"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Wallets, NewspaperPaidRefresh,
                         ::testing::Values(PaidCase{"Paid", 20, false, true}, PaidCase{"ShortOfRubies", 2, false, false},
                                           PaidCase{"Refused", 20, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VideoCase {
    const char* name;
    Script::LoadOutcome load;
    Script::ShowOutcome show;
    // Seconds run after the first half second; long enough for the script's outcome to have come
    // through.
    double seconds;
    bool refreshed;
};

void PrintTo(const VideoCase& row, std::ostream* os) { *os << row.name; }

class NewspaperVideo : public NewspaperFixture, public ::testing::WithParamInterface<VideoCase> {};

// The offer advertised after the opening shows whether a new edition was printed. Each outcome is
// checked for the number of requests, the list, and the loading panel being gone.
TEST_P(NewspaperVideo, AWatchedVideoPrintsANewEditionWithoutMovingTheFreeOne) {
    const VideoCase& c = GetParam();
    ad->Push(Script{c.load, c.show, 0, "USD"});
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    ASSERT_NO_FATAL_FAILURE(Advertise("77", 1, "material_wheat", 4, 10));
    // Noted before the video, so that the free edition's time can be compared exactly afterwards.
    const double due = NewspaperUIBehaviour::ts_update();
    const double pressed = TimeManager::currentTime();
    ASSERT_TRUE(Paper()->videoButton->Press());
    EXPECT_TRUE(On(Paper()->videoLoadingPanelGO));
    Run(0.5);
    Paper()->videoButton->Press();
    EXPECT_EQ(ad->loads(), 1u) << "a second tap within the second loads nothing";
    Run(c.seconds);
    EXPECT_FALSE(On(Paper()->videoLoadingPanelGO));
    if (!c.refreshed) {
        // Extra frames, so that a refresh wrongly sent after an ad that was closed early would
        // still be seen.
        harness->Step(30);
        EXPECT_EQ(Sent("Newspaper/list_by_video"), 0u);
        EXPECT_EQ(Listed(), kWorldEdition);
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return Sent("Newspaper/list_by_video") == 1u && Settled(); }));
    std::vector<std::string> reprinted = kWorldEdition;
    reprinted.push_back("77/0");
    EXPECT_EQ(Listed(), reprinted);
    EXPECT_EQ(NewspaperUIBehaviour::ts_update(), due) << "the free edition's time stays";
    // The next video waits its interval: the button counts down, untappable.
    // From the stand-in's time of the video, between the tap and its answer
    // (many frames apart on a loaded machine); a second either way for
    // whole seconds.
    harness->Step(70);
    const double since = TimeManager::currentTime() - pressed;
    // The interval is 900 seconds. With 5 seconds since the press, the time left must be at least
    // 894. The upper bound takes off just the 70 frames stepped above, since the server's time for
    // the video may be later than the press.
    EXPECT_GE(NewspaperUIBehaviour::videoLeftTime(), 900 - since - 1);
    EXPECT_LE(NewspaperUIBehaviour::videoLeftTime(), 900 - 70 * harness->frameSeconds() + 1);
    EXPECT_FALSE(Paper()->videoButton->interactable());
    EXPECT_TRUE(Paper()->videoButtonText->gameObject().activeSelf());
    EXPECT_FALSE(On(Paper()->videoButtonUpdateImage));
    // Longer than the wait for an ad that gives no answer, so a timer left over from this video
    // would run out here and send a second request.
    Run(16);
    EXPECT_EQ(Sent("Newspaper/list_by_video"), 1u) << "the wait for the ad ended with it";
}

// An ad that gives no answer still earns the refresh once its wait is over, which is why that case
// runs 15 seconds instead of 3. An ad closed early earns nothing.
INSTANTIATE_TEST_SUITE_P(
    Flows, NewspaperVideo,
    ::testing::Values(VideoCase{"Rewarded", Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, 3, true},
                      VideoCase{"ClosedEarly", Script::LoadOutcome::Loaded, Script::ShowOutcome::ClosedEarly, 3, false},
                      VideoCase{"NeverLoadsYetPays", Script::LoadOutcome::NoAnswer, Script::ShowOutcome::Rewarded, 15,
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClosedVideoCase {
    const char* name;
    Script::LoadOutcome load;
    // Short enough that the loading panel is still up when the player leaves; the test asserts
    // this before it goes on.
    double secondsBeforeBack;
};

void PrintTo(const ClosedVideoCase& row, std::ostream* os) { *os << row.name; }

class NewspaperClosedOnVideo : public NewspaperFixture, public ::testing::WithParamInterface<ClosedVideoCase> {};

// Closes the window in the middle of a video's loading and checks that the wait ended with it. The
// script would pay a reward if the ad were shown, so a wait that had survived would show up in the
// show count or as a video request.
TEST_P(NewspaperClosedOnVideo, TheReopenedWindowTakesTapsAndNoAdComesUnasked) {
    const ClosedVideoCase& c = GetParam();
    ad->Push(Script{c.load, Script::ShowOutcome::Rewarded, 0, "USD"});
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    ASSERT_NO_FATAL_FAILURE(Tap(*Paper()->videoButton));
    ASSERT_TRUE(On(Paper()->videoLoadingPanelGO));
    Run(c.secondsBeforeBack);
    ASSERT_TRUE(On(Paper()->videoLoadingPanelGO)) << "still loading when the player leaves";
    ASSERT_NO_FATAL_FAILURE(TapBack());
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    EXPECT_FALSE(On(Paper()->videoLoadingPanelGO));
    // Past every wait the closed-on video had: nothing of it comes back.
    Run(16);
    EXPECT_FALSE(On(Paper()->videoLoadingPanelGO));
    EXPECT_EQ(ad->shows(), 0u);
    EXPECT_EQ(Sent("Newspaper/list_by_video"), 0u);
    NewspaperElementUIBehaviour* row = RowOf(0);
    ASSERT_NE(row, nullptr);
    // The finger goes through the hit test, so a loading panel left lying over the list would take
    // it and fail the test.
    ASSERT_NO_FATAL_FAILURE(Tap(*row->itemCountUI->itemButton));
    EXPECT_TRUE(StepUntil([] { return Ui().marketStandPlayerUI->isActive(); })) << "the row's seller's stand opens";
}

// The two cases leave at different stages: one while the ad has given no answer, the other after
// it has loaded but before the panel's minimum time is over.
INSTANTIATE_TEST_SUITE_P(
    Waits, NewspaperClosedOnVideo,
    ::testing::Values(ClosedVideoCase{"NoAdService", Script::LoadOutcome::NoAnswer, 0.5},
                      ClosedVideoCase{"LoadedInItsMinimumWait", Script::LoadOutcome::Loaded, 0.3}),
    [](const auto& info) { return std::string(info.param.name); });

struct VideoLevelCase {
    const char* name;
    // Added to the player's own level, so the cases hold whatever level the world gives. With 0
    // the video's level equals the player's and the button shows; with 1 it is one level too high.
    int aboveThePlayer;
    bool shown;
};

void PrintTo(const VideoLevelCase& row, std::ostream* os) { *os << row.name; }

class NewspaperVideoLevel : public NewspaperFixture, public ::testing::WithParamInterface<VideoLevelCase> {};

TEST_P(NewspaperVideoLevel, TheVideoButtonShowsFromItsLevel) {
    ASSERT_TRUE(NewspaperUIBehaviour::info().has_value());
    // A copy is changed and handed back before the newspaper opens, so the window is built with
    // the new level.
    NewspaperUIBehaviour::Info settings = *NewspaperUIBehaviour::info();
    settings.video_level = ProfileManager::level() + GetParam().aboveThePlayer;
    NewspaperUIBehaviour::info(settings);
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    EXPECT_EQ(Paper()->videoButton->gameObject().activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, NewspaperVideoLevel,
                         ::testing::Values(VideoLevelCase{"AtTheLevel", 0, true},
                                           VideoLevelCase{"OneBelowIt", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewspaperWindow, ARefusedVideoRefreshKeepsTheEdition) {
    testserver::Behaviour refusal;
    refusal.refused = true;
    server.Script("Newspaper/list_by_video", refusal);
    ad->Push(Script{Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, 0, "USD"});
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    ASSERT_TRUE(Paper()->videoButton->Press());
    Run(3);
    // Both conditions are needed: the flag is also down before the request has gone out, so alone
    // it could pass too early.
    ASSERT_TRUE(StepUntil([&] { return Sent("Newspaper/list_by_video") == 1u && !Paper()->m_IsUpdatingByVideo; }));
    ASSERT_NO_FATAL_FAILURE(ReopenAfterTheResynchronisation());
    EXPECT_EQ(Listed(), kWorldEdition);
    // Still the opening's single request: a refused video does not fall back on fetching the list.
    EXPECT_EQ(Sent("Newspaper/get_list"), 1u);
}

// --- a row's tap -------------------------------------------------------------------------------

TEST_F(NewspaperWindow, ATapOnAnOfferOpensItsSellersStandOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // The third offer, "100005/1" in the world's edition.
    NewspaperElementUIBehaviour* row = RowOf(2);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->itemCountUI->itemButton->Press());
    EXPECT_TRUE(Paper()->isWaitMarketStandWindowOpen);
    EXPECT_TRUE(row->isOnClick);
    // A second press while the stand is still being opened. The two flags checked above mark that
    // wait.
    row->itemCountUI->itemButton->Press();
    ASSERT_TRUE(StepUntil([] { return !Ui().newspaperUI->isActive(); })) << "the newspaper makes way for the stand";
    ASSERT_TRUE(StepUntil([] { return Ui().marketStandPlayerUI->isActive(); })) << "the seller's stand opens";
    const MarketStandPlayerUIBehaviour* stand =
        Ui().marketStandPlayerUI->gameObject().GetComponent<MarketStandPlayerUIBehaviour>();
    ASSERT_NE(stand, nullptr);
    // The same object and not an equal copy, so what the stand marks on the offer is seen by the
    // newspaper too.
    EXPECT_EQ(stand->boundData().get(), row->data().get()) << "the stand window takes the offer";
    EXPECT_TRUE(stand->isFromNewspaper());
}

// A seller's stand that never comes (its load refused, which re-synchronises
// the farm and closes the windows) leaves no wait behind: the newspaper opened
// again opens the next offer's stand at the first tap.
TEST_F(NewspaperWindow, AfterAStandWhoseLoadIsRefusedTheNextTapOpensTheOtherStand) {
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // Refuses one load of a stand, so the second offer's stand can open later in the test.
    server.Script("Market/get_list", {.refused = true, .times = 1});
    NewspaperElementUIBehaviour* first = RowOf(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NO_FATAL_FAILURE(Tap(*first->itemCountUI->itemButton));
    // Frames only once the stand-in has answered: on a loaded machine, frames
    // run on their own would spend the request's time-out before the refusal.
    ASSERT_TRUE(StepUntilAnswered([] { return UIManager::Singleton()->IsSyncActive(); }));
    // Waits first for the synchronisation to begin and then for it to end. Waiting for its end
    // alone would pass at once, before the refusal had arrived.
    ASSERT_TRUE(StepUntilAnswered([] { return !UIManager::Singleton()->IsSyncActive(); }, 20000));
    EXPECT_FALSE(Ui().marketStandPlayerUI->isActive()) << "no stand came";
    ASSERT_NO_FATAL_FAILURE(ReopenAfterTheResynchronisation());
    // This flag is what holds back a second tap. Left set by the stand that did not come, it would
    // make the newspaper ignore the next offer.
    EXPECT_FALSE(Paper()->isWaitMarketStandWindowOpen);

    // Looked up after the reopening, as the rows may have been bound anew. Offer 3 belongs to
    // another seller than offer 0.
    NewspaperElementUIBehaviour* other = RowOf(3);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->data());
    ASSERT_NO_FATAL_FAILURE(Tap(*other->itemCountUI->itemButton));
    ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandPlayerUI); })) << "the other seller's stand opens";
    const MarketStandPlayerUIBehaviour* stand =
        Ui().marketStandPlayerUI->gameObject().GetComponent<MarketStandPlayerUIBehaviour>();
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->boundData().get(), other->data().get());
}

// Where on an offer's card a finger lands: anywhere on it answers alike.
enum class OfferPart { Card, Avatar, Goods };

struct OfferTapCase {
    const char* name;
    OfferPart part;
};

void PrintTo(const OfferTapCase& row, std::ostream* os) { *os << row.name; }

class NewspaperOfferTap : public NewspaperFixture, public ::testing::WithParamInterface<OfferTapCase> {
protected:
    // The screen point of that part of the row's card.
    static engine::Vector2 PointOf(NewspaperElementUIBehaviour& row, OfferPart part) {
        // The avatar and the goods have controls of their own to aim at. The card has not, so it
        // leaves the switch and its point is worked out from the corners.
        switch (part) {
            case OfferPart::Avatar:
                return testsupport::CentreOf(*row.avatarImage);
            case OfferPart::Goods:
                return testsupport::CentreOf(*row.itemCountUI->itemButton);
            case OfferPart::Card:
                break;
        }
        // The paper's lower right corner, clear of the goods, the seller and the price.
        const auto corners = engine::RectTransform::Of(row.gameObject())->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right. For a card from (100, 200) to
        // (300, 300) the point is x = 100 + 200 * 0.92 = 284 and y = 200 + 100 * 0.12 = 212.
        return {corners[0].x + (corners[2].x - corners[0].x) * 0.92f,
                corners[0].y + (corners[2].y - corners[0].y) * 0.12f};
    }
    // Feeds raw touches and lets the frames handle them, instead of calling the event system's
    // click, so the tap takes the same road as a player's finger.
    void FingerOn(engine::Vector2 at) {
        constexpr int kFinger = 5;
        engine::Input::FeedTouchDown(kFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, at);
        harness->Step(2);
    }
};

TEST_P(NewspaperOfferTap, ItOpensThatSellersStandAndTheNextTapAnswersToo) {
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // Two offers in turn: the second tap comes after the first stand's round trip.
    for (int offer : {0, 3}) {
        // Names the offer in a failure message, as both turns of the loop run the same lines.
        SCOPED_TRACE(offer);
        NewspaperElementUIBehaviour* row = RowOf(offer);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->data());
        FingerOn(PointOf(*row, GetParam().part));
        ASSERT_TRUE(StepUntil([] { return Shown(Ui().marketStandPlayerUI); })) << "the seller's stand opens";
        EXPECT_FALSE(Ui().newspaperUI->isActive()) << "the newspaper made way for it";
        const MarketStandPlayerUIBehaviour* stand =
            Ui().marketStandPlayerUI->gameObject().GetComponent<MarketStandPlayerUIBehaviour>();
        ASSERT_NE(stand, nullptr);
        EXPECT_EQ(stand->boundData().get(), row->data().get()) << "the stand of the tapped offer";
        EXPECT_TRUE(stand->isFromNewspaper());
        // Back from the stand, the newspaper comes back by itself.
        ASSERT_NO_FATAL_FAILURE(Tap(*Ui().marketStandPlayerUI->ShownCloseButton()));
        // Settled again before the next turn, since the second finger needs the list on show and
        // the row in place.
        ASSERT_TRUE(StepUntil(Settled)) << "the newspaper is back";
    }
}

INSTANTIATE_TEST_SUITE_P(OfferPlaces, NewspaperOfferTap,
                         ::testing::Values(OfferTapCase{"Card", OfferPart::Card},
                                           OfferTapCase{"Avatar", OfferPart::Avatar},
                                           OfferTapCase{"Goods", OfferPart::Goods}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- sold-out offers over a restart -----------------------------------------------------------

class NewspaperSoldOut : public NewspaperFixture {
protected:
    // Plays a restart of the client while the server goes on running. The old harness goes before
    // the static state is reset, so no part of the old farm runs on emptied state. The settings
    // are then opened again from the same folder, so what was written to the file comes back and
    // what was held in memory alone does not.
    void Restart() {
        harness.reset();
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        // The farm is opened against the same server, so the same edition is offered again and the
        // marks can be compared place by place.
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        testsupport::StandInClient::Connect(server);
        engine::RewardedAd::Install(ad);
    }
    // One flag per offer in the newspaper's order, so a comparison also shows a mark that went to
    // the wrong offer.
    static std::vector<bool> Marks() {
        std::vector<bool> marks;
        for (const auto& offer : NewspaperUIBehaviour::datas()) marks.push_back(offer->isSoldOut());
        return marks;
    }
};

TEST_F(NewspaperSoldOut, AnOfferFoundSoldStaysGreyedAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // What the seller's stand window does on closing over a sold slot.
    NewspaperUIBehaviour::SetSoldOut(*NewspaperUIBehaviour::datas()[1], true);
    // The mark alone does not redraw the rows, so they are refreshed before their look is checked.
    Paper()->mainScrollRect->RefreshVisible();
    EXPECT_TRUE(On(RowOf(1)->soldOutLabel));
    EXPECT_FALSE(RowOf(1)->itemCountUI->countText->gameObject().activeSelf());
    EXPECT_TRUE(RowOf(1)->itemCountUI->itemImage->material() != nullptr) << "the goods in grey";
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // The offers are fetched afresh after the restart, so the mark at the second place can come
    // from the stored list alone.
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(On(RowOf(1)->soldOutLabel));
    EXPECT_FALSE(On(RowOf(0)->soldOutLabel));
    // The stand window finding it unsold again cannot undo a remembered offer.
    NewspaperUIBehaviour::SetSoldOut(*NewspaperUIBehaviour::datas()[1], false);
    EXPECT_TRUE(NewspaperUIBehaviour::datas()[1]->isSoldOut());
}

struct StoredCase {
    const char* name;
    const char* stored;
    std::vector<bool> marks;
};

void PrintTo(const StoredCase& row, std::ostream* os) { *os << row.name; }

class NewspaperStoredList : public NewspaperSoldOut, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(NewspaperStoredList, WhateverTheStoredCopyHoldsOnlyWellFormedEntriesMark) {
    engine::StoredSettings::SetString(NewspaperUIBehaviour::KEY, GetParam().stored);
    // Written to the file before the restart, because the restarted client reads its settings from
    // there.
    engine::StoredSettings::Save();
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    EXPECT_EQ(Marks(), GetParam().marks);
}

// As many entries as the world's edition has offers, none of them marked.
const std::vector<bool> kNone(4, false);

// An entry marks an offer when uid, order_id and promo agree and have the right types. {"100004",
// 0, 1700000300} is the second offer, so the second mark alone is set, and the null and the empty
// list beside it do no harm. With promo 5 it is a different advert of the same slot and marks
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Copies, NewspaperStoredList,
    ::testing::Values(
        StoredCase{"NotJson", "[{\"uid\":", kNone}, StoredCase{"NotAList", R"({"uid":"100003","order_id":0})", kNone},
        StoredCase{"WrongTypes", R"([1,"x",{"uid":100003,"order_id":1,"promo":1700000000},
                                   {"uid":"100003","order_id":"1","promo":1700000000},
                                   {"uid":"100004","order_id":0,"promo":1e300}])",
                   kNone},
        StoredCase{"AGoodEntryAmongBadOnes", R"([null,{"uid":"100004","order_id":0,"promo":1700000300},[]])",
                   {false, true, false, false}},
        StoredCase{"AnotherAdvertIsAnotherOffer", R"([{"uid":"100004","order_id":0,"promo":5}])", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

struct CleanCase {
    const char* name;
    // How many entries the stored list holds before the restart.
    int entries;
    std::size_t kept;
};

void PrintTo(const CleanCase& row, std::ostream* os) { *os << row.name; }

class NewspaperSoldOutClean : public NewspaperSoldOut, public ::testing::WithParamInterface<CleanCase> {};

// Twenty-four entries survive a paid refresh and twenty-five are dropped together, down to none,
// instead of being trimmed to a limit. The fixture's 20 rubies cover the price.
TEST_P(NewspaperSoldOutClean, APaidRefreshForgetsTheListOnlyFromTwentyFiveEntries) {
    std::string stored = "[";
    for (int i = 0; i < GetParam().entries; ++i) {
        // The entries differ by order_id and are well formed, so they load although their seller
        // is in no edition. The second one adds ,{"uid":"900","order_id":1,"promo":1} to the text.
        stored += std::string(i > 0 ? "," : "") + R"({"uid":"900","order_id":)" + std::to_string(i) + R"(,"promo":1})";
    }
    engine::StoredSettings::SetString(NewspaperUIBehaviour::KEY, stored + "]");
    engine::StoredSettings::Save();
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    // Shows that the list was loaded whole; a size of 0 after the refresh would otherwise prove
    // nothing.
    ASSERT_EQ(NewspaperUIBehaviour::soldoutList().size(), static_cast<std::size_t>(GetParam().entries));
    // The first press arms the button and the second pays.
    Paper()->rubyApproveBehaviour->button->Press();
    Paper()->rubyApproveBehaviour->button->Press();
    ASSERT_TRUE(StepUntil([&] { return Sent("Newspaper/refresh") == 1u; }));
    EXPECT_EQ(NewspaperUIBehaviour::soldoutList().size(), GetParam().kept);
    // A second restart reads the list back from the file, so forgetting it in memory alone would
    // not be enough.
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenThePaper());
    EXPECT_EQ(NewspaperUIBehaviour::soldoutList().size(), GetParam().kept) << "as stored";
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewspaperSoldOutClean,
                         ::testing::Values(CleanCase{"TwentyFourKept", 24, 24}, CleanCase{"TwentyFiveForgotten", 25, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

