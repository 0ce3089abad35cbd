// The co-op info windows as the drawn client shows them over the farm opened
// against the stand-in: the player's co-op with its cups and members
// (docs/coop-info.png), and the same co-op on a visited mate's farm, opened
// by that farm's co-op house (docs/coop-info-neighbour.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfoNeighborPrefabUIBehavior.h"
#include "src/coop/team/CoopInfoNeighborUIBehavior.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/ui/UIManager.h"
#include "engine/scene/BoxCollider2D.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/CoopMembership.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using coop_test::AtRest;

// A single test takes both pictures in a row, so the neighbour's half starts from the loaded co-op
// and farm that the first half leaves behind.
class CoopInfoScreenshot : public coop_test::CoopScreenshotFixture {
protected:
    CoopInfoScreenshot() : CoopScreenshotFixture("coop-info-screenshot") {}
};

TEST_F(CoopInfoScreenshot, TheCoopsCardWithItsCupsAndMembers) {
    LoadTheCoop();
    // A failed ASSERT inside LoadTheCoop returns only from that helper, so the test has to stop
    // here itself before it reads the co-op data.
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_TRUE(CoopInfoUIBehaviour::Set(coop, false, {}, false));
    // The window can come to rest while its card is still hidden, waiting for the members, so both
    // are awaited; capturing on the first alone could give a picture without the card.
    ASSERT_TRUE(StepUntil([] {
        CoopInfoUIBehaviour* window = CoopInfoUIBehaviour::Current();
        return window != nullptr && AtRest(window->baseUI.Get()) && window->mainPanel &&
               window->mainPanel->gameObject().activeSelf();
    }, 600));
    harness->Step(20);
    view->Keep(view->Capture(), "coop-info.png");
    // The info window is closed before the visit, so it does not lie over the farm whose house is
    // tapped next.
    CoopInfoUIBehaviour::Current()->baseUI->Hide();
    harness->Step(30);

    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    // The visit being over is not taken to mean that the house exists, so it gets its own wait
    // before it is dereferenced below.
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::House() != nullptr; }));
    harness->Step(10);
    BaseMapObjectBehaviour* house = CoopHouseBehaviour::House()->baseMapObjectBehaviour.Get();
    ASSERT_NE(house, nullptr);
    auto* area = house->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
    ASSERT_NE(area, nullptr);
    // The tap goes to the object carrying the house's collider, which may be a child of the house
    // object, and through the router, so the window is opened by the house's own tap handling and
    // not by a direct Set.
    MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &area->gameObject());
    ASSERT_TRUE(StepUntil([] {
        CoopInfoNeighborUIBehavior* window = CoopInfoNeighborUIBehavior::Current();
        // The window can exist before its body does, so each pointer is checked in turn before the
        // card is read.
        CoopInfoNeighborPrefabUIBehavior* body = window != nullptr ? window->mainPrefabWindow() : nullptr;
        return body != nullptr && AtRest(window->baseUI.Get()) && body->card.mainPanel &&
               body->card.mainPanel->gameObject().activeSelf();
    }, 600));
    harness->Step(20);
    view->Keep(view->Capture(), "coop-info-neighbour.png");
    // Every picture and text the window asked for is the world's.
    EXPECT_EQ(coop_test::MissingContentWhere(coop_test::IsCoopName), std::vector<std::string>{});
}

}  // namespace
