// The back key over what lies on a window, played as a person plays it in a
// 1280x720 window: the X server's real mouse clicks the farm's objects and
// the windows' buttons where they show, and Escape is pressed on its real
// keyboard. One press closes one thing: a paged neighbour's stand closes
// without the offer to leave the farm, a co-op member's action popup and the
// balloon seller's help page close before the window under them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopUserElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/RealMouseFarmFixture.h"

namespace {

constexpr int kPopupsWidth = 1280;
constexpr int kPopupsHeight = 720;
constexpr const char* kPopupsCoopWindow = "default_coop_unlocked";
constexpr const char* kPopupsBalloonWindow = "default_balloon_seller_task_event";

UIManager& PopupsUi() {
    return *UIManager::Singleton();
}
bool Resting(const BaseUIBehaviour* window) {
    return testsupport::AtRest(window);
}
bool Gone(const BaseUIBehaviour* window) {
    return window != nullptr && !window->isActive();
}
bool Showing(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}
bool OfferToLeave() {
    const MessageDialogUIBehaviour* dialog = PopupsUi().messageDialogUI.Get();
    return dialog != nullptr && PopupsUi().currentShowingBaseUIName() == dialog->gameObject().name();
}

class BackKeyOverPopups;

// How the player opens it, what the first press must close and leave, and
// what the second press does.
struct PopupCase {
    const char* name;
    void (*open)(BackKeyOverPopups&);
    bool (*topClosed)();
    bool (*belowAsItWas)();
    bool (*secondPressDone)();
};

void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.name;
}

class BackKeyOverPopups : public testsupport::RealMouseFarmFixture,
                          public ::testing::WithParamInterface<PopupCase> {
public:
    BackKeyOverPopups() : RealMouseFarmFixture("back-key-over-popups", kPopupsWidth, kPopupsHeight) {}

    void SetUp() override {
        RealMouseFarmFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(
            Until([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 3000));
        ASSERT_TRUE(Until([] { return PopupsUi().emptyAndNotShowing(); }, 3000))
            << "the farm opens with no window";
    }

    // Frames until the condition holds, the stand-in's answers given time.
    bool Wait(const std::function<bool()>& done) { return Until(done, 3000); }

    // A click on the farm object, the camera first brought over it.
    void ClickObject(MapObjectsManager::MapId id) {
        MapObjectBehaviour* object = MapObjectsManager::Singleton()->GetMapObjectBehaviour(id);
        ASSERT_NE(object, nullptr) << "map id " << id;
        farmtouches::LookAt(*CameraManager::Singleton(), *harness, *object);
        harness->Step(2);
        const engine::Vector2 at = farmtouches::ScreenOf(*CameraManager::Singleton(), *object);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(ClickAt(at));
    }
    void ClickControl(const engine::Component& control) {
        ASSERT_TRUE(Showing(&control.gameObject()));
        ASSERT_TRUE(ClickAt(testsupport::CentreOf(control)));
    }

    // Escape on the X server's keyboard, once; the window under the pointer
    // has the keyboard's focus. Frames run for the closes it sets off.
    void PressEscape() {
        realMouse.mouse.TapKey("Escape");
        harness->Step(45);
    }

    // The own stand from its place on the map, then the next stand: the first
    // neighbour's, in the window that stands in for the own one.
    void OpenAPagedNeighboursStand() {
        ClickObject(MapObjectsManager::MAP_ID_MARKET_STAND);
        ASSERT_TRUE(Wait([] { return Resting(PopupsUi().marketStandLeftUI.Get()); }))
            << "the click opens the stand";
        MarketStandLeftUIBehaviour& own = *MarketStandLeftUIBehaviour::Current();
        ASSERT_TRUE(
            Wait([&own] { return own.isNeighborMarketDataLoaded() && own.neighborList().size() > 1; }));
        ClickControl(*own.nextNeighborButton);
        ASSERT_TRUE(Wait([&own] {
            return own.currentNeigborIndex() == 1 && own.isNeighborMarketDataLoaded() &&
                   Resting(PopupsUi().marketStandPlayerUI.Get()) && Gone(PopupsUi().marketStandLeftUI.Get());
        })) << "the neighbour's stand shows";
    }

    // The co-op house's window, then the "..." of a member's row.
    void OpenACoopMembersPopup() {
        ClickObject(MapObjectsManager::MAP_ID_COOP_HOUSE);
        ASSERT_TRUE(Wait([] { return Resting(PopupsUi().GetBaseUI(kPopupsCoopWindow)); }))
            << "the house opens it";
        CoopUserElementUIBehaviour* row = nullptr;
        ASSERT_TRUE(Wait([&row] { return (row = MateRow()) != nullptr; })) << "a member's row shows";
        harness->Step(5);
        ClickControl(*row->userActionsButton);
        ASSERT_TRUE(Wait([] { return Showing(&PopupsUi().coopUserActionsPopupUI->gameObject()); }))
            << "the row's button opens the popup beside the member";
    }
    // The first row of another member whose "..." shows in the list's view,
    // where the player's click reaches it.
    static CoopUserElementUIBehaviour* MateRow() {
        const CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
        const CoopUnlockedMyCoopPanelUIBehaviour* panel =
            window != nullptr ? window->myCoopPanel.Get() : nullptr;
        const ScrollRectUIBehaviour* list = panel != nullptr ? panel->membersScrollRect.Get() : nullptr;
        if (list == nullptr || !list->isIdle()) {
            return nullptr;
        }
        for (int i = 0; i < 8; ++i) {
            auto* row = dynamic_cast<CoopUserElementUIBehaviour*>(list->GetElement(i));
            if (row == nullptr || row->user() == nullptr || row->user()->uid == WWWRequestManager::myUID ||
                !row->userActionsButton || !Showing(&row->userActionsButton->gameObject())) {
                continue;
            }
            const engine::GameObject& button = row->userActionsButton->gameObject();
            for (const engine::GameObject* hit =
                     engine::EventSystem::RaycastTop(testsupport::CentreOf(*row->userActionsButton));
                 hit != nullptr; hit = hit->parent()) {
                if (hit == &button) {
                    return row;
                }
            }
        }
        return nullptr;
    }

    // The HUD's balloon seller icon, then the window's help button.
    void OpenTheBalloonSellersHelpPage() {
        HudUIBehaviour* hud = PopupsUi().hudUI.Get();
        ASSERT_TRUE(hud != nullptr && hud->balloonSellerEventButton && hud->balloonSellerEventButton->button);
        engine::Button& icon = *hud->balloonSellerEventButton->button;
        ASSERT_TRUE(Wait([&icon] { return Showing(&icon.gameObject()); }))
            << "the event's icon shows on the HUD";
        ClickControl(icon);
        ASSERT_TRUE(Wait([] { return Resting(PopupsUi().GetBaseUI(kPopupsBalloonWindow)); }))
            << "the icon opens it";
        BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
        ASSERT_NE(shell, nullptr);
        ASSERT_TRUE(Wait([shell] { return shell->isPrefabsInited && shell->mainPrefabWindow; }));
        harness->Step(5);
        ClickControl(*shell->mainPrefabWindow->helpButton);
        ASSERT_TRUE(Wait([shell] { return Showing(shell->panelHint.Get()); })) << "the help page shows";
    }
};

const PopupCase kPopupCases[] = {
    {"APagedNeighboursStandClosesWithoutTheOfferToLeave",
     [](BackKeyOverPopups& t) { t.OpenAPagedNeighboursStand(); },
     [] { return Gone(PopupsUi().marketStandPlayerUI.Get()) && Gone(PopupsUi().marketStandLeftUI.Get()); },
     [] { return !OfferToLeave(); },
     // With nothing open any more, the next press offers to leave.
     [] { return OfferToLeave(); }},
    {"ACoopMembersPopupClosesBeforeTheCoopWindow", [](BackKeyOverPopups& t) { t.OpenACoopMembersPopup(); },
     [] { return !Showing(&PopupsUi().coopUserActionsPopupUI->gameObject()); },
     [] { return Resting(PopupsUi().GetBaseUI(kPopupsCoopWindow)); },
     [] { return Gone(PopupsUi().GetBaseUI(kPopupsCoopWindow)) && !OfferToLeave(); }},
    {"TheBalloonSellersHelpPageClosesBeforeItsWindow",
     [](BackKeyOverPopups& t) { t.OpenTheBalloonSellersHelpPage(); },
     [] { return !Showing(BalloonSellerTaskEventUIBehaviour::Current()->panelHint.Get()); },
     [] {
         const BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
         return Resting(PopupsUi().GetBaseUI(kPopupsBalloonWindow)) &&
                Showing(&shell->windowPanel->gameObject());
     },
     [] { return Gone(PopupsUi().GetBaseUI(kPopupsBalloonWindow)) && !OfferToLeave(); }},
};

TEST_P(BackKeyOverPopups, OneEscapeClosesTheTopmostOnly) {
    const PopupCase& c = GetParam();
    c.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    PressEscape();
    EXPECT_TRUE(c.topClosed()) << "the first press closes the topmost";
    EXPECT_TRUE(c.belowAsItWas()) << "and nothing under it";
    PressEscape();
    EXPECT_TRUE(c.secondPressDone()) << "the second press closes what was under it";
}

INSTANTIATE_TEST_SUITE_P(RealInput, BackKeyOverPopups, ::testing::ValuesIn(kPopupCases),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
