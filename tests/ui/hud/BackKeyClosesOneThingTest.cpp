// The device's back key on the farm the client opens against the stand-in:
// one press closes one thing, the topmost of what is open. A popup or a help
// page goes before the window it lies over; a window goes before the offer to
// leave the farm, which only a press with nothing open brings up. The key is
// fed to the device input the way the window's event pump feeds Escape.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/trade/MarketStandFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OutmapTap.h"

namespace {

constexpr const char* kBackCoopWindow = "default_coop_unlocked";
constexpr const char* kBackBalloonWindow = "default_balloon_seller_task_event";
// The coop the player joins as owner, with kCoopMate as the other member whose popup is opened.
constexpr int kOwnCoop = 7;
constexpr const char* kCoopMate = "100003";

// Dereferences the registry's singleton, so it may be called only once the fixture has opened the
// farm.
UIManager& BackUi() { return *UIManager::Singleton(); }

// A null window is neither at rest nor closed, so a window that was never built fails a check
// instead of passing for a closed one.
bool WindowAtRest(const BaseUIBehaviour* window) { return window != nullptr && testsupport::AtRest(window); }
bool WindowClosed(const BaseUIBehaviour* window) { return window != nullptr && !window->isActive(); }
// Looks at the whole chain of parents: an object that is itself on but lies below a hidden window
// counts as not open.
bool ObjectOpen(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// The offer is recognised by the message dialog being the current window; its text is not read.
// With no window showing, the name is empty and the answer is false.
bool LeaveTheFarmOffered() {
    const MessageDialogUIBehaviour* dialog = BackUi().messageDialogUI.Get();
    return dialog != nullptr && BackUi().currentShowingBaseUIName() == dialog->gameObject().name();
}

// Declared ahead because the two types need each other: a case's open function takes the fixture,
// and the fixture takes the case as its parameter.
class BackKeyClosesOneThing;

// What is open, what the first press must close and what it must leave,
// and what the second press does.
struct OneThingCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table can't capture; they reach their windows
    // through the fixture argument or through BackUi().
    void (*open)(BackKeyClosesOneThing&);
    bool (*topClosed)();
    bool (*belowAsItWas)();
    bool (*secondPressDone)();
};

std::ostream& operator<<(std::ostream& out, const OneThingCase& c) { return out << c.name; }

// The members are public because the table's lambdas call the Open functions from outside the
// class.
class BackKeyClosesOneThing : public testsupport::MarketStandFixture,
                              public ::testing::WithParamInterface<OneThingCase> {
public:
    BackKeyClosesOneThing() : MarketStandFixture("back-key-closes-one-thing") {}

    void SetUp() override {
        MarketStandFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so this one has to
        // stop by itself.
        if (HasFatalFailure()) {
            return;
        }
        // Requests are drained first, then the queues must be empty: a window left from opening
        // the farm would be one more thing for the back key to close and would shift what each
        // press does.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        ASSERT_TRUE(StepUntil([] { return BackUi().emptyAndNotShowing(); })) << "the farm opens with no window";
    }

    void TearDown() override {
        // Key state is static and would otherwise carry over into the next test.
        engine::Input::ResetStaticParams();
        MarketStandFixture::TearDown();
    }

    // The key is down for one frame and up for the next, so a second call counts as a new press.
    // The extra second lets a closing window finish its transition before the checks.
    void PressBack() {
        engine::Input::FeedKeyDown(engine::KeyCode::Escape);
        harness->Step();
        engine::Input::FeedKeyUp(engine::KeyCode::Escape);
        harness->Step();
        harness->StepSeconds(1.0);
    }

    // The own stand from its place on the map, then the next stand: the first
    // neighbour's, in the window that stands in for the own one.
    void OpenAPagedNeighboursStand() {
        BaseMapObjectBehaviour& base = *Stand()->baseMapObjectBehaviour;
        testsupport::TapOutmapObject(base);
        ASSERT_TRUE(StepUntil([] { return WindowAtRest(BackUi().marketStandLeftUI.Get()); }));
        MarketStandLeftUIBehaviour& own = *MarketStandLeftUIBehaviour::Current();
        // Paging goes to index 1, so the list needs at least two entries before the button is of
        // use.
        ASSERT_TRUE(StepUntil([&own] { return own.isNeighborMarketDataLoaded() && own.neighborList().size() > 1; }));
        engine::Button& next = *own.nextNeighborButton;
        ASSERT_TRUE(next.gameObject().activeInHierarchy());
        engine::EventSystem::Click(testsupport::CentreOf(next));
        // The left window's component keeps the paging index even after its window has closed, so
        // it is still the one asked here.
        ASSERT_TRUE(StepUntil([&own] {
            return own.currentNeigborIndex() == 1 && own.isNeighborMarketDataLoaded() &&
                   WindowAtRest(BackUi().marketStandPlayerUI.Get()) && WindowClosed(BackUi().marketStandLeftUI.Get());
        })) << "the neighbour's stand shows";
        harness->Step(2);
    }

    void OpenACoopMembersPopup() {
        coop_test::Join(kOwnCoop, {WWWRequestManager::myUID, kCoopMate}, "owner");
        ASSERT_NE(CoopHouseBehaviour::data->CurrentCoop(), nullptr);
        ASSERT_TRUE(BackUi().Show(kBackCoopWindow));
        ASSERT_TRUE(StepUntil([] { return WindowAtRest(BackUi().GetBaseUI(kBackCoopWindow)); }));
        CoopUserActionsPopupUIBehaviour* popup = BackUi().coopUserActionsPopupUI.Get();
        ASSERT_NE(popup, nullptr);
        // The popup is filled directly, without a tap on the member's row, with the player in the
        // owner's role.
        popup->Set(CoopHouseBehaviour::User::GetUser(kCoopMate), CoopHouseBehaviour::UserRoles::Owner, {}, {},
                   nullptr, true);
        harness->Step(2);
        ASSERT_TRUE(ObjectOpen(&popup->gameObject())) << "the popup shows beside the member";
    }

    void OpenTheBalloonSellersHelpPage() {
        ASSERT_TRUE(BackUi().Show(kBackBalloonWindow));
        ASSERT_TRUE(StepUntil([] { return WindowAtRest(BackUi().GetBaseUI(kBackBalloonWindow)); }));
        BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
        ASSERT_NE(shell, nullptr);
        // The window can be at rest before its prefabs are ready, so the help page is asked for
        // only after both.
        ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
        harness->Step(2);
        shell->ShowHintPanel();
        harness->Step();
        ASSERT_TRUE(ObjectOpen(shell->panelHint.Get())) << "the help page shows";
    }
};

// The first case has no window below the stand, so its "below" check is that the same press did
// not also raise the offer to leave. In the other two the second press must close the window and
// still not raise it.
const OneThingCase kOneThingCases[] = {
    {"APagedNeighboursStandClosesWithoutTheOfferToLeave",
     [](BackKeyClosesOneThing& t) { t.OpenAPagedNeighboursStand(); },
     [] { return WindowClosed(BackUi().marketStandPlayerUI.Get()) && WindowClosed(BackUi().marketStandLeftUI.Get()); },
     [] { return !LeaveTheFarmOffered(); },
     // With nothing open any more, the next press offers to leave.
     [] { return LeaveTheFarmOffered(); }},
    {"ACoopMembersPopupClosesBeforeTheCoopWindow",
     [](BackKeyClosesOneThing& t) { t.OpenACoopMembersPopup(); },
     [] { return !ObjectOpen(&BackUi().coopUserActionsPopupUI->gameObject()); },
     [] { return WindowAtRest(BackUi().GetBaseUI(kBackCoopWindow)); },
     [] { return WindowClosed(BackUi().GetBaseUI(kBackCoopWindow)) && !LeaveTheFarmOffered(); }},
    {"TheBalloonSellersHelpPageClosesBeforeItsWindow",
     [](BackKeyClosesOneThing& t) { t.OpenTheBalloonSellersHelpPage(); },
     [] { return !ObjectOpen(BalloonSellerTaskEventUIBehaviour::Current()->panelHint.Get()); },
     [] {
         // Both are needed: the window could be at rest while its main panel stayed hidden after
         // the help page.
         const BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
         return WindowAtRest(BackUi().GetBaseUI(kBackBalloonWindow)) && ObjectOpen(&shell->windowPanel->gameObject());
     },
     [] { return WindowClosed(BackUi().GetBaseUI(kBackBalloonWindow)) && !LeaveTheFarmOffered(); }},
};

TEST_P(BackKeyClosesOneThing, OnePressClosesTheTopmostOnly) {
    const OneThingCase& c = GetParam();
    c.open(*this);
    // An ASSERT inside an Open function ends only that function; without this line the presses
    // would go to a farm that was never set up.
    ASSERT_FALSE(HasFatalFailure());
    PressBack();
    EXPECT_TRUE(c.topClosed()) << "the first press closes the topmost";
    EXPECT_TRUE(c.belowAsItWas()) << "and nothing under it";
    PressBack();
    EXPECT_TRUE(c.secondPressDone()) << "the second press closes what was under it";
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Farm, BackKeyClosesOneThing, ::testing::ValuesIn(kOneThingCases),
                         [](const ::testing::TestParamInfo<OneThingCase>& info) { return std::string(info.param.name); });

}  // namespace
