// The visit energy's restore timer without a scene clock: nothing ticks, so
// the timer does not count as running, and the counter stays as it is.
#include <gtest/gtest.h>

#include <memory>

#include "src/core/MainManager.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

class VisitEnergyTimer : public ::testing::Test {
protected:
    void SetUp() override {
        kept = MainManager::settings;
        auto settings = std::make_shared<MainManager::Settings>();
        settings->neighbour.energy_max = 5;
        settings->neighbour.delay = 3600;
        MainManager::settings = settings;
        HudUIBehaviour::ResetStaticParams();
    }
    void TearDown() override {
        HudUIBehaviour::ResetStaticParams();
        MainManager::settings = kept;
    }

    std::shared_ptr<MainManager::Settings> kept;
};

TEST_F(VisitEnergyTimer, WithoutAClockThePeriodIsKeptButNoTimerRuns) {
    ASSERT_EQ(TimeManager::Singleton(), nullptr);
    HudUIBehaviour::energy(5);
    HudUIBehaviour::energy(4);
    EXPECT_NEAR(HudUIBehaviour::restoreVisitEnergyTime - TimeManager::currentTime(), 3600, 2.0)
        << "the first unit of a full counter starts the period";
    EXPECT_FALSE(HudUIBehaviour::isRestoreTimerActive);
    EXPECT_EQ(HudUIBehaviour::energy(), 4) << "no refill while the period runs";
}

}  // namespace
