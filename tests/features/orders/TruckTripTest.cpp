// The truck's trip on the farm opened against the stand-in on 127.0.0.1:
// where it is while away, when its gold comes, the horn, and the farm rebuilt
// mid-trip by a journey to an adventure and back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "tests/features/orders/OrderBoardFixture.h"

namespace {

class TruckTrip : public testsupport::OrderBoardFixture {
protected:
    TruckTrip() : OrderBoardFixture("truck-trip") {}

    void SetUp() override {
        server.SetPlayerItem(testsupport::kBoardUid, "material_wheat", 12);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NE(Board(), nullptr);
        ASSERT_NE(Truck(), nullptr);
        ASSERT_TRUE(OrderBoardBehaviour::dataSet());
        // The truck's own sounds, whether or not the world's audio carries them.
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            if (!name.starts_with("truck_")) {
                return nullptr;
            }
            auto clip = std::make_shared<engine::AudioClip>(name);
            clip->length = 0.5f;
            return clip;
        });
        engine::AudioDevice::ClearRecord();
    }

    void TearDown() override {
        AudioManager::SetClipSource(nullptr);
        OrderBoardFixture::TearDown();
    }

    static bool Played(const std::string& clip) {
        for (const auto& played : engine::AudioDevice::played()) {
            if (played.clip == clip) {
                return true;
            }
        }
        return false;
    }

    engine::Vector3 TruckAt() const {
        return engine::Transform::Of(Truck()->baseMapObjectBehaviour->gameObject())->localPosition();
    }

    double Seconds(std::int64_t fromFrame) const {
        return static_cast<double>(harness->frame() - fromFrame) * harness->frameSeconds();
    }

    // Every tap collider of the truck answers taps.
    bool CollidersTakeTaps() const {
        bool any = false;
        for (auto* collider :
             Truck()->baseMapObjectBehaviour->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
            if (!collider->enabled()) {
                return false;
            }
            any = true;
        }
        return any;
    }

    // To an adventure and home again, the way the client travels: the farm
    // scene is left, an adventure scene stands, the farm is rebuilt from the
    // kept state. `away` seconds pass in the adventure. Answers when the
    // rebuilt truck was put at rest (server time), and keeps its frame.
    std::optional<double> ToAnAdventureAndBack(long long away) {
        engine::SceneManager::RegisterScene("Adventure1", [](engine::Scene& scene) { scene.CreateObject("Adventure"); });
        ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
        if (switcher == nullptr || MainManager::Singleton() == nullptr) {
            ADD_FAILURE() << "no scene switcher on the farm";
            return std::nullopt;
        }
        MainManager::Singleton()->PrepareToVisitAdventure();
        engine::SceneManager::LoadScene("Adventure1");
        harness->Step();
        PassSeconds(away);
        switcher->SwitchScene(true);
        std::optional<double> placed;
        const bool home = StepUntil([&] {
            if (!placed && Truck() != nullptr) {
                placed = TimeManager::currentTime();
                placedFrame = harness->frame();
            }
            return MainManager::Singleton() != nullptr && MainManager::Singleton()->isInited;
        });
        EXPECT_TRUE(home) << "the farm was not rebuilt";
        return placed;
    }

    std::int64_t placedFrame = 0;
};

// A trip with the defaults: loading, 5 s to the point off the map, 5 s back;
// the gold comes at the turn, the horn on arrival.
TEST_F(TruckTrip, DrivesOffWaitsAtThePointOffTheMapAndBringsTheGoldBackAtTheTurn) {
    const TruckBehaviour::Info& trip = TruckBehaviour::info();
    ASSERT_EQ(trip.moveTime, 5.f);
    ASSERT_EQ(trip.delayTime, 0.f);
    Board()->StartOrder(0, false);
    const std::int64_t start = harness->frame();
    // The departure: startMoveTime moves on once the goods are in.
    const double delivered = TruckBehaviour::startMoveTime;
    ASSERT_TRUE(StepUntil([&] { return TruckBehaviour::startMoveTime != delivered; }));
    const double loading = Seconds(start);
    EXPECT_LE(loading, 0.5 + 0.25 + 2 * harness->frameSeconds());
    const std::int64_t departed = harness->frame();
    std::optional<double> atThePoint;
    std::optional<double> goldAt;
    ASSERT_TRUE(StepUntil([&] {
        const engine::Vector3 at = TruckAt();
        if (!atThePoint && std::abs(at.x - trip.disappearPoint.x) < 0.01f &&
            std::abs(at.y - trip.disappearPoint.y) < 0.01f) {
            atThePoint = Seconds(departed);
        }
        if (!goldAt && Truck()->hasGold()) {
            goldAt = Seconds(departed);
            EXPECT_TRUE(atThePoint.has_value()) << "gold before the turn";
        }
        EXPECT_EQ(Truck()->hasArrived(), false) << "tappable while away, at " << Seconds(departed) << " s";
        EXPECT_FALSE(CollidersTakeTaps());
        return goldAt.has_value();
    }));
    ASSERT_TRUE(atThePoint.has_value());
    EXPECT_NEAR(*atThePoint, trip.moveTime, harness->frameSeconds() + 1e-6);
    EXPECT_NEAR(*goldAt, trip.moveTime, harness->frameSeconds() + 1e-6);
    EXPECT_TRUE(Played("truck_engine")) << "the engine runs from the departure";
    EXPECT_FALSE(Played("truck_horn")) << "no horn before arrival";

    ASSERT_TRUE(StepUntil([&] { return Truck()->hasArrived(); }));
    EXPECT_NEAR(Seconds(departed), 2.0 * trip.moveTime, harness->frameSeconds() + 1e-6);
    EXPECT_NEAR(TruckAt().x, trip.appearPoint.x, 0.01f);
    EXPECT_NEAR(TruckAt().y, trip.appearPoint.y, 0.01f);
    EXPECT_TRUE(TruckBehaviour::canComplete());
    harness->Step();
    EXPECT_TRUE(Played("truck_horn"));
}

struct RebuildCase {
    const char* name;
    // The trip's time left when the rebuilt truck is put at rest.
    double secondsLeft;
    bool drivesBack;
};

class TruckAcrossARebuild : public TruckTrip, public ::testing::WithParamInterface<RebuildCase> {};

// Coming home from an adventure mid-trip: the rebuilt truck stays away and
// takes no tap until its rest of the trip is driven; with a second or less
// left it stands with its gold at once.
TEST_P(TruckAcrossARebuild, TheRebuiltTruckFinishesTheTripBeforeItTakesATap) {
    const RebuildCase& c = GetParam();
    const TruckBehaviour::Info& trip = TruckBehaviour::info();
    const int coins = ProfileManager::coins();
    Board()->StartOrder(0, false);
    const double delivered = TruckBehaviour::startMoveTime;
    ASSERT_TRUE(StepUntil([&] { return TruckBehaviour::startMoveTime != delivered; }));
    const double tripEnd = TruckBehaviour::startMoveTime + 2.0 * trip.moveTime + trip.delayTime;

    // The rebuild's own frames count too: one journey measures them, the
    // seconds spent away then bring the trip's rest to the case's.
    std::optional<double> placed = ToAnAdventureAndBack(0);
    ASSERT_TRUE(placed.has_value());
    if (c.secondsLeft < tripEnd - *placed) {
        const double rebuild = *placed - TruckBehaviour::startMoveTime;
        const long long away = static_cast<long long>(std::floor(tripEnd - TimeManager::currentTime() - rebuild -
                                                                 c.secondsLeft));
        ASSERT_GE(away, 0);
        placed = ToAnAdventureAndBack(away);
        ASSERT_TRUE(placed.has_value());
    }
    const double left = tripEnd - *placed;
    ASSERT_NEAR(left, c.secondsLeft, 1.0) << "the journey took longer than the case allows";
    ASSERT_EQ(left > 1.0, c.drivesBack);

    const std::int64_t home = placedFrame;
    const double homeAt = *placed;
    if (!c.drivesBack) {
        harness->Step(2);
        EXPECT_TRUE(TruckBehaviour::canComplete());
        EXPECT_TRUE(CollidersTakeTaps());
        return;
    }
    // It waits off the map for the trip's rest, then drives back: no tap
    // collects before, whatever the frames after the rebuild brought (its
    // start, its tap collider).
    const double arrives = left + trip.moveTime;
    ASSERT_TRUE(StepUntil([&] {
        if (TimeManager::currentTime() < homeAt + arrives - harness->frameSeconds()) {
            EXPECT_FALSE(Truck()->hasArrived()) << "tappable " << Seconds(home) << " s after coming home";
            EXPECT_FALSE(CollidersTakeTaps()) << Seconds(home) << " s after coming home";
            EXPECT_FALSE(TruckBehaviour::canComplete());
            Tap(*Truck()->baseMapObjectBehaviour);
        }
        if (TimeManager::currentTime() < homeAt + left - harness->frameSeconds()) {
            EXPECT_NEAR(TruckAt().x, trip.disappearPoint.x, 0.01f) << "off the map while the trip's rest runs";
            EXPECT_FALSE(Played("truck_arrive"));
        }
        return TruckBehaviour::canComplete();
    }));
    EXPECT_GE(Seconds(home), arrives - 2 * harness->frameSeconds());
    EXPECT_LE(Seconds(home), arrives + 2 * harness->frameSeconds());
    EXPECT_TRUE(Played("truck_arrive"));
    EXPECT_EQ(OrderBoardBehaviour::progressId, 0) << "a tap while away collected";
    EXPECT_EQ(ProfileManager::coins(), coins);
    // Back with the gold: one tap collects it once, and nothing waits after.
    Tap(*Truck()->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([] { return OrderBoardBehaviour::progressId == -1; }));
    EXPECT_EQ(ProfileManager::coins(), coins + 40);
    harness->Step(60);
    EXPECT_FALSE(TruckBehaviour::canComplete());
    EXPECT_FALSE(TruckBehaviour::hasBonus);
}

INSTANTIATE_TEST_SUITE_P(Cases, TruckAcrossARebuild,
                         ::testing::Values(RebuildCase{"ThreeSecondsLeft", 3.0, true},
                                           RebuildCase{"OneSecondLeftOrLess", 0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
