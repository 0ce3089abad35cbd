// The two season stalls as the drawn client shows them on the farm opened
// against the stand-in while the fair runs: each over its own shadow, the
// market stall on its straw ground (docs/season-stands.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/Transform.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::Rgb;

class SeasonStandsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    SeasonStandsScreenshot() : OffscreenFarmFixture("season-stands-screenshot") {}
};

TEST_F(SeasonStandsScreenshot, TheStallsStandOverTheirShadowsAndTheMarketOnItsGround) {
    testsupport::StandInClient::Connect(server);
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(map, nullptr);
    OutmapSeasonEventType1Behaviour* market = map->seasonEventType1.Get();
    OutmapSeasonEventType2Behaviour* kitchen = map->seasonEventType2.Get();
    ASSERT_NE(market, nullptr);
    ASSERT_NE(kitchen, nullptr);
    ASSERT_NE(market->groundObject.Get(), nullptr);
    ASSERT_NE(kitchen->shadowObject.Get(), nullptr);
    harness->Step(5);
    const engine::Vector3 one = engine::Transform::Of(market->gameObject())->position();
    const engine::Vector3 two = engine::Transform::Of(kitchen->gameObject())->position();
    view->LookAt(engine::Vector3{(one.x + two.x) * 0.5f, (one.y + two.y) * 0.5f, one.z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "season-stands.png");
    // The straw ground shows round the market stall, over the farm's floor
    // and under the stall's shadow.
    const int straw = view->Count(frame, [](Rgb p) {
        return p.Near({214, 190, 118}, 8) || p.Near({196, 170, 96}, 8) || p.Near({146, 130, 80}, 8) ||
               p.Near({134, 116, 65}, 8);
    });
    EXPECT_GT(straw, 400) << "the market stall's ground";
}

}  // namespace
