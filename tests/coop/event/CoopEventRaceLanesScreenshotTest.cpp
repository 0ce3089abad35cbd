// The race tab of the event window opened over the farm against the
// stand-in's running event: once the boats have sailed to their points, each
// lane in view shows its co-op's boat inside the lane's water at the place
// its points give, and the icon row beside it reads that co-op's points; a
// drag across the lanes and along the track keeps lanes and icons together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelData.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInEvent.h"

namespace {

using Tab = CoopEventUIBehaviour::SelectedTab;
using Panel = CoopEventDerbyPanelUIBehaviour;

engine::Rect ScreenRect(engine::GameObject& object) {
    return engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(object));
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

class CoopEventRaceLanes : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventRaceLanes() : OffscreenFarmFixture("coop-event-race-lanes") {}

    void OpenTheRaceTab() {
        if (!CoopHouseBehaviour::data->HasCoop()) {
            coop_test::Join(7, {"100003", "100011", "100012", "100013"}, "owner");
        }
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadStandInEvent(*harness, 600));
        CoopEventUIBehaviour::Show(Tab::None);
        ASSERT_TRUE(StepUntil([] {
            CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
            return window != nullptr && testsupport::AtRest(window->baseUI.Get());
        }, 600));
        harness->Step(5);
        CoopEventUIBehaviour& window = *CoopEventUIBehaviour::Current();
        ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(*window.derbyTabButton)) != nullptr);
        ASSERT_TRUE(StepUntil([&] { return window.selectedTab() == Tab::Derby && Panel::openPanel() != nullptr; }));
        // The boats sail from the start to their points.
        harness->StepSeconds(12);
    }

    // Every lane in view: its boat inside the lane's water, at the place its
    // co-op's points give on the track, and the icon row of the same co-op
    // reading those points.
    void ExpectLanesTrue(const char* moment) {
        SCOPED_TRACE(moment);
        Panel& panel = *Panel::openPanel();
        ScrollRect2DimensionUIBehaviour& track = *panel.otherCoopAnimatedScrollRect2D;
        ScrollRect2DimensionUIBehaviour& icons = *panel.otherCoopScrollRect2D;
        const engine::Rect view = ScreenRect(track.gameObject());
        int lanesSeen = 0;
        for (int i = 0; i < track.poolSize(); ++i) {
            auto* lane = dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track.GetElement(i));
            ASSERT_NE(lane, nullptr);
            if (!lane->gameObject().activeInHierarchy()) {
                continue;
            }
            const engine::Rect laneRect = ScreenRect(*lane->backgroundOther->parent());
            if (laneRect.y + laneRect.height <= view.y + 1.0f || laneRect.y >= view.y + view.height - 1.0f) {
                continue;  // scrolled out of the view
            }
            const int number = lane->realNumber();
            ASSERT_GE(number, 0);
            ASSERT_LT(number, static_cast<int>(panel.coopElementList.size()));
            const auto& row = panel.coopElementList[static_cast<std::size_t>(number)];
            const Panel::Entry& entry = row->ranking;
            SCOPED_TRACE("lane of co-op " + std::to_string(entry->coopId) + " with " +
                         std::to_string(entry->regattaPoints) + " points");
            ++lanesSeen;
            // The water band of the lane, whose boat may not leave it.
            const engine::Rect water = ScreenRect(*lane->backgroundOther);
            const engine::Rect boat = ScreenRect(*lane->BoatObject->gameObject().FindChild(
                "boat_" + std::to_string(std::max(lane->shownBoat(), 1))));
            EXPECT_GT(lane->shownBoat(), 0);
            const float boatMiddleY = boat.y + boat.height / 2;
            EXPECT_GE(boatMiddleY, water.y) << Describe(boat) << " in " << Describe(water);
            EXPECT_LE(boatMiddleY, water.y + water.height) << Describe(boat) << " in " << Describe(water);
            // Along the track: its points' place.
            const float expected = Panel::GetXpositionForPoints(entry->regattaPoints);
            const engine::Vector2 at = lane->BoatObject->anchoredPosition();
            EXPECT_NEAR(at.x - static_cast<float>(CoopEventDerbyAnimatedElementUIBehaviour::baseXMargin +
                                                  Panel::verticalDelimiterPosition),
                        expected, 2.0f);
            // The icon list's row for the same co-op.
            CoopEventDerbyCoopIconElementUIBehaviour* icon = nullptr;
            for (int k = 0; k < icons.poolSize(); ++k) {
                auto* candidate = dynamic_cast<CoopEventDerbyCoopIconElementUIBehaviour*>(icons.GetElement(k));
                if (candidate != nullptr && candidate->gameObject().activeInHierarchy() &&
                    candidate->realNumber() == number) {
                    icon = candidate;
                }
            }
            ASSERT_NE(icon, nullptr) << "no icon row for the lane";
            EXPECT_EQ(icon->pointsText->text(), std::to_string(entry->regattaPoints));
        }
        EXPECT_GE(lanesSeen, 2);
    }
};

TEST_F(CoopEventRaceLanes, LanesAndIconsStayTogetherAtTheirPointsBeforeAndAfterAScroll) {
    ASSERT_NO_FATAL_FAILURE(OpenTheRaceTab());
    view->Keep(view->Capture(), "coop-event-race-lanes.png");
    ExpectLanesTrue("as the tab opens");

    Panel& panel = *Panel::openPanel();
    ScrollRect2DimensionUIBehaviour& track = *panel.otherCoopAnimatedScrollRect2D;
    const engine::Rect box = ScreenRect(track.gameObject());
    const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
    // Up across the lanes to the last one, then along the track.
    engine::EventSystem::Drag(middle, {middle.x, middle.y + 300.0f}, 12);
    harness->StepSeconds(2);
    view->Keep(view->Capture(), "coop-event-race-lanes-scrolled.png");
    ExpectLanesTrue("after a drag across the lanes");
    engine::EventSystem::Drag(middle, {middle.x - 500.0f, middle.y}, 12);
    harness->StepSeconds(2);
    view->Keep(view->Capture(), "coop-event-race-lanes-along.png");
    ExpectLanesTrue("after a drag along the track");
    for (int i = 0; i < 4; ++i) {
        engine::EventSystem::Drag(middle, {middle.x - 600.0f, middle.y}, 12);
        harness->StepSeconds(2);
    }
    view->Keep(view->Capture(), "coop-event-race-lanes-far.png");
    ExpectLanesTrue("after a drag to the end");
}

}  // namespace
