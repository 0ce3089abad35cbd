// The race tab of the event window opened over the farm against the
// stand-in's running event: once the boats have sailed to their points, each
// lane in view shows its co-op's boat inside the lane's water at the place
// its points give, and the icon row beside it reads that co-op's points; a
// drag across the lanes and along the track keeps lanes and icons together,
// also when the lanes are dragged out of view and back while the boats sail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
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
#include "src/coop/event/CoopEventDerbyPanelLook.h"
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

// The pixels of a screen rectangle (counted from the top-left corner) that
// differ from those of the same rectangle `down` pixels lower.
int DifferingFromBelow(const std::vector<std::uint8_t>& frame, int left, int top, int right, int bottom, int down) {
    int differing = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!testsupport::OffscreenView::InFrame(x, y) || !testsupport::OffscreenView::InFrame(x, y + down)) {
                continue;
            }
            differing += testsupport::OffscreenView::At(frame, x, y).Near(
                             testsupport::OffscreenView::At(frame, x, y + down), 12)
                             ? 0
                             : 1;
        }
    }
    return differing;
}

class CoopEventRaceLanes : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventRaceLanes() : OffscreenFarmFixture("coop-event-race-lanes") {}

    // `sailSeconds`: how long the boats sail before the test goes on (long
    // enough by default for every boat to reach its points).
    void OpenTheRaceTab(double sailSeconds = 12) {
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
        harness->StepSeconds(sailSeconds);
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

    // Every lane in view whose boat stands clear of the icon column and
    // inside the view: the middle of its boat differs from the same place of
    // a neighbour lane whose boat stands elsewhere. Adds the co-ops seen.
    void ExpectBoatsInViewDrawn(const std::vector<std::uint8_t>& frame, std::set<int>& drawn) {
        Panel& panel = *Panel::openPanel();
        ScrollRect2DimensionUIBehaviour& track = *panel.otherCoopAnimatedScrollRect2D;
        const engine::Rect view = ScreenRect(track.gameObject());
        const float scale = view.width / CoopEventDerbyPanelLook::kPanelSize.x;
        const float clear = view.x + 180.0f * scale;  // right of the icons' plates
        auto inView = [&](const engine::Rect& r) {
            return r.y >= view.y - 1.0f && r.y + r.height <= view.y + view.height + 1.0f;
        };
        for (int number = 0; number < static_cast<int>(panel.coopElementList.size()); ++number) {
            auto* lane = dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track.GetElementByRealNumber(number));
            if (lane == nullptr) {
                continue;
            }
            const engine::Rect water = ScreenRect(*lane->backgroundOther);
            const engine::Rect boat = ScreenRect(lane->BoatObject->gameObject());
            if (!inView(water) || boat.x < clear || boat.x + boat.width > view.x + view.width) {
                continue;
            }
            const int left = static_cast<int>(boat.x + boat.width / 4);
            const int right = static_cast<int>(boat.x + boat.width * 3 / 4);
            const int top = testsupport::OffscreenView::kHeight - static_cast<int>(water.y + water.height) + 4;
            const int bottom = testsupport::OffscreenView::kHeight - static_cast<int>(water.y) - 4;
            for (const int neighbour : {number + 1, number - 1}) {
                auto* other =
                    dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track.GetElementByRealNumber(neighbour));
                if (other == nullptr) {
                    continue;
                }
                const engine::Rect otherWater = ScreenRect(*other->backgroundOther);
                const engine::Rect otherBoat = ScreenRect(other->BoatObject->gameObject());
                if (!inView(otherWater) || std::fabs(otherBoat.x - boat.x) < boat.width) {
                    continue;
                }
                const int down = static_cast<int>(std::lround(water.y - otherWater.y));
                const int coop = lane->elementData()->ranking->coopId;
                const int area = (right - left) * (bottom - top);
                EXPECT_GT(DifferingFromBelow(frame, left, top, right, bottom, down), area / 8)
                    << "the boat of co-op " << coop << " is not drawn at its points";
                drawn.insert(coop);
                break;
            }
        }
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

TEST_F(CoopEventRaceLanes, ABoatWhoseLaneLeavesTheViewMidSailSailsOnToItsPoints) {
    // The leader (2000 points) sails past the view's right edge, 400 points
    // on this track, when the lanes are dragged up a lane, which takes its
    // lane out of the view, and back.
    ASSERT_NO_FATAL_FAILURE(OpenTheRaceTab(0));
    Panel& panel = *Panel::openPanel();
    ASSERT_FALSE(panel.coopElementList.empty());
    const auto leader = panel.coopElementList.front()->animatedData;
    ASSERT_EQ(leader->ranking->regattaPoints, 2000);
    ASSERT_TRUE(StepUntil([&] { return leader->currentPoints >= 400; }));
    ASSERT_LT(leader->currentPoints, 1000);
    ScrollRect2DimensionUIBehaviour& track = *panel.otherCoopAnimatedScrollRect2D;
    const engine::Rect box = ScreenRect(track.gameObject());
    const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
    engine::EventSystem::Drag(middle, {middle.x, middle.y + 300.0f}, 12);
    harness->Step(1);
    engine::EventSystem::Drag(middle, {middle.x, middle.y - 300.0f}, 12);
    harness->StepSeconds(12);
    for (const auto& row : panel.coopElementList) {
        EXPECT_EQ(row->animatedData->currentPoints, row->ranking->regattaPoints)
            << "the boat of co-op " << row->ranking->coopId << " is at its points";
    }
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "coop-event-race-lanes-back.png");
    ExpectLanesTrue("after the lanes went out of view and back mid-sail");

    // As drawn: the leader's lane is water at the view's right edge, as the
    // lane below it (whose boat is far along the track too); a boat left
    // where its lane went out of view would stand there half cut off.
    auto* first = dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track.GetElementByRealNumber(0));
    auto* second = dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track.GetElementByRealNumber(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->elementData()->ranking->regattaPoints, 1300);
    const engine::Rect water = ScreenRect(*first->backgroundOther);
    const engine::Rect below = ScreenRect(*second->backgroundOther);
    const int pitch = static_cast<int>(std::lround(water.y - below.y));
    ASSERT_GT(pitch, 0);
    const int right = static_cast<int>(box.x + box.width);
    // The water's band, a few rows in from its edges (the lanes stand a
    // fraction of a pixel apart).
    const int top = testsupport::OffscreenView::kHeight - static_cast<int>(water.y + water.height) + 4;
    const int bottom = testsupport::OffscreenView::kHeight - static_cast<int>(water.y) - 4;
    const int edgeArea = 40 * (bottom - top);
    EXPECT_LT(DifferingFromBelow(frame, right - 40, top, right, bottom, pitch), edgeArea / 20)
        << "something stands in the leader's lane at the right edge of the view";

    // Along the track in steps to its end: every boat that comes into view
    // clear of the icon column is drawn at its points' place, over the water
    // its neighbour lane shows there; the boats past the first screen
    // (1300, 700 and the leader's 2000) each come into view on the way.
    std::set<int> drawn;
    for (int i = 0; i < 8; ++i) {
        engine::EventSystem::Drag(middle, {middle.x - 400.0f, middle.y}, 12);
        harness->StepSeconds(1);
        const std::vector<std::uint8_t> along = view->Capture();
        if (i == 7) {
            view->Keep(along, "coop-event-race-lanes-back-far.png");
        }
        SCOPED_TRACE("drag " + std::to_string(i + 1) + " along the track");
        ExpectLanesTrue("along the track");
        ExpectBoatsInViewDrawn(along, drawn);
    }
    EXPECT_EQ(drawn, (std::set<int>{31, 32, 33})) << "the co-ops whose boats were seen drawn past the first screen";
}

}  // namespace
