// The co-op event pier on the player's farm as the drawn client shows it
// while the race runs: the regatta pier with its schooner moored at the end
// and the cup on the deck: docs/coop-event-pier.png. Every picture and text
// it asks for is in the default world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MissingContent.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

class CoopEventPierScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventPierScreenshot() : OffscreenFarmFixture("coop-event-pier-screenshot") {}
};

TEST_F(CoopEventPierScreenshot, ThePierShowsItsSchoonerAndTheCupWhileTheRaceRuns) {
    CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
    ASSERT_NE(pier, nullptr);
    MissingContent::ResetStaticParams();
    coop_test::Join(7);
    coop_event_test::Event(coop_event_test::Phase::Active);
    CoopEventBehaviour::ResetMapObjectState();
    ASSERT_NE(pier->cupObject.Get(), nullptr);
    ASSERT_NE(pier->pierObject.Get(), nullptr);
    view->LookAt(engine::Transform::Of(pier->baseMapObjectBehaviour->gameObject())->position() +
                     engine::Vector3{1.5f, 0.5f, 0.f},
                 1.6f);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "coop-event-pier.png");
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb c) { return c.Near({214, 200, 170}, 8); }), 800) << "the deck";
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb c) { return c.Near({36, 60, 120}, 8); }), 800) << "the hull";
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb c) { return c.Near({240, 192, 40}, 10); }), 150) << "the cup";
    for (const std::string& name : MissingContent::Pictures()) {
        ADD_FAILURE() << "no picture for " << name;
    }
    for (const std::string& key : MissingContent::Texts()) {
        ADD_FAILURE() << "no text for " << key;
    }
}

}  // namespace
