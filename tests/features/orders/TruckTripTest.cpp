// The truck's trip on the farm opened against the stand-in on 127.0.0.1:
// where it is while away, when its gold comes, the horn, and the farm rebuilt
// mid-trip by a journey to an adventure and back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animation.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "tests/features/orders/OrderBoardFixture.h"

namespace {

using testsupport::BoardList;
using testsupport::BoardOrder;

class TruckTrip : public testsupport::OrderBoardFixture {
public:
    // The cases of a table reach the farm through these.
    using OrderBoardFixture::Board;
    using OrderBoardFixture::harness;
    using OrderBoardFixture::server;
    using OrderBoardFixture::Truck;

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

public:
    static bool Played(const std::string& clip) {
        for (const auto& played : engine::AudioDevice::played()) {
            if (played.clip == clip) {
                return true;
            }
        }
        return false;
    }

protected:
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
        switchedAt = TimeManager::currentTime();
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

    // Delivers slot 0 and answers the seconds until the truck drives off.
    double LoadingSeconds(const std::function<void()>& afterDelivery = {}) {
        Board()->StartOrder(0, false);
        const double delivered = TruckBehaviour::startMoveTime;
        if (afterDelivery) {
            afterDelivery();
        }
        const std::int64_t start = harness->frame();
        EXPECT_TRUE(StepUntil([&] { return TruckBehaviour::startMoveTime != delivered; }));
        return Seconds(start);
    }

    std::vector<AnimatedDropBehaviour*> Drops() const {
        return MapObjectsManager::Singleton()->temp_objects->GetComponentsInChildren<AnimatedDropBehaviour>(true);
    }

    std::int64_t placedFrame = 0;
    double switchedAt = 0.0;
};

TEST_F(TruckTrip, StandsAtRestPlayingItsIdleClipFromItsTemplate) {
    engine::Animation* animation = Truck()->baseMapObjectBehaviour->animation.Get();
    ASSERT_NE(animation, nullptr) << "the template carries a clip player";
    ASSERT_TRUE(StepUntil([&] { return animation->HasClip(TruckBehaviour::ANIMATION_HOVER_NAME); }));
    EXPECT_TRUE(animation->IsPlaying(TruckBehaviour::ANIMATION_HOVER_NAME));
    harness->Step(64);
    EXPECT_TRUE(animation->IsPlaying(TruckBehaviour::ANIMATION_HOVER_NAME)) << "it loops";
    // The trip stops it; the arrival plays it again.
    Board()->StartOrder(0, false);
    EXPECT_FALSE(animation->isPlaying());
    ASSERT_TRUE(StepUntil([&] { return Truck()->hasArrived(); }));
    EXPECT_TRUE(animation->IsPlaying(TruckBehaviour::ANIMATION_HOVER_NAME));
}

// The loading wait goes by the goods icons' own pace.
TEST_F(TruckTrip, WaitsForTheGoodsAtTheirIconsPace) {
    const float frame = static_cast<float>(harness->frameSeconds());
    // The stand-in delivers its own slot 1 each time: enough wheat for two.
    server.SetPlayerItem(testsupport::kBoardUid, "material_wheat", 40);
    // The world's first order: one good, whose icon lands and reports.
    ASSERT_EQ(OrderBoardBehaviour::orders.at(0).items.size(), 1u);
    float iconTime = 0.f;
    float iconDelay = 0.f;
    const double landed = LoadingSeconds([&] {
        ASSERT_EQ(Drops().size(), 1u);
        iconTime = Drops().front()->time;
        iconDelay = Drops().front()->startOrderDelay;
    });
    EXPECT_NEAR(landed, iconTime, 2 * frame) << "off as soon as the icon landed";
    ASSERT_TRUE(StepUntil([&] { return Truck()->hasArrived(); }));
    Tap(*Truck()->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([] { return OrderBoardBehaviour::progressId == -1; }));

    // Two goods whose icons never report: the wait ends at the icons' time
    // and their spacing per good, not at the fixed half second and quarters.
    server.SetPlayerItem(testsupport::kBoardUid, "material_corn", 10);
    ProfileManager::AddItem("material_corn", 10);
    const std::string two = R"([{"sname": "material_wheat", "amount": 1}, {"sname": "material_corn", "amount": 1}])";
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "0", false, 5, 1, two)}})));
    const double stuck = LoadingSeconds([&] {
        for (AnimatedDropBehaviour* drop : Drops()) {
            drop->endMove = false;
        }
    });
    EXPECT_NEAR(stuck, iconTime + 2 * iconDelay, 2 * frame);
    EXPECT_GT(std::abs((0.5 + 2 * 0.25) - (iconTime + 2 * iconDelay)), 2 * frame) << "the case tells the two apart";
}

// No goods, no icons: off after the icons' time all the same, since the
// farm carries the drops' template (not the fixed half second).
TEST_F(TruckTrip, AnOrderWithoutGoodsDrivesOffAfterTheIconsTime) {
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "0", false, 5, 1, "[]")}})));
    ASSERT_TRUE(OrderBoardBehaviour::orders.at(0).items.empty());
    const std::size_t before = Drops().size();
    const double frame = harness->frameSeconds();
    const double iconTime = AnimatedDropBehaviour::kTemplateTime;
    ASSERT_GT(std::abs(iconTime - 0.5), 2 * frame) << "the case tells the two apart";
    EXPECT_NEAR(LoadingSeconds([&] { EXPECT_EQ(Drops().size(), before); }), iconTime, 2 * frame);
}

struct Situation {
    const char* name;
    std::function<void(TruckTrip&)> run;
};

class BoardSituations : public TruckTrip, public ::testing::WithParamInterface<Situation> {};

TEST_P(BoardSituations, Hold) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardSituations,
    ::testing::Values(
        Situation{"VisitingShowsTwoPlainPapers",
                  [](TruckTrip& t) {
                      ASSERT_GE(OrderBoardBehaviour::orders.size(), 3u);
                      MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
                      t.Board()->UpdateOrdersSprites();
                      EXPECT_EQ(t.Board()->PaperSpriteName(0), "outmap_orders_board_paper");
                      EXPECT_EQ(t.Board()->PaperSpriteName(1), "outmap_orders_board_paper");
                      for (int slot = 2; slot < 8; ++slot) {
                          EXPECT_EQ(t.Board()->PaperSpriteName(slot), "") << "slot " << slot;
                      }
                      MainManager::Singleton()->visiting = MainManager::Visiting::None;
                      t.Board()->UpdateOrdersSprites();
                      EXPECT_NE(t.Board()->PaperSpriteName(2), "");
                  }},
        Situation{"ACollectionAnsweredOffTheFarmSceneIsPaidAtOnceWithoutIcons",
                  [](TruckTrip& t) {
                      t.Board()->StartOrder(0, false);
                      ASSERT_TRUE(t.StepUntil([] { return TruckBehaviour::canComplete(); }));
                      const int coins = ProfileManager::coins();
                      OrderBoardBehaviour::CompleteOrder(nullptr);
                      MainManager::SetIsOnMainScene(false);
                      ASSERT_TRUE(t.StepUntil([] { return !OrderBoardBehaviour::isWaitCompleteOrderResponse; }));
                      EXPECT_EQ(ProfileManager::coins(), coins + 40) << "paid at once";
                      EXPECT_EQ(MovingObjectBehaviour::LiveCount(), 0u) << "no flying icons";
                      EXPECT_EQ(OrderBoardBehaviour::progressId, -1);
                      EXPECT_FALSE(TruckBehaviour::hasBonus);
                      MainManager::SetIsOnMainScene(true);
                  }},
        Situation{"NoHornDuringTheFirstRunTutorial",
                  [](TruckTrip& t) {
                      EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial));
                      t.Board()->StartOrder(0, false);
                      ASSERT_TRUE(t.StepUntil([&] { return t.Truck()->hasArrived(); }));
                      t.harness->Step(2);
                      EXPECT_TRUE(TruckTrip::Played("truck_engine"));
                      EXPECT_FALSE(TruckTrip::Played("truck_horn"));
                      testsupport::StubTutorial::EndRunning();
                  }},
        Situation{"ALevelUpReloadsTheBoard",
                  [](TruckTrip& t) {
                      const std::size_t lists = t.server.RequestsTo("Orderdesk/list").size();
                      // The level shown moves on as an answer moves it.
                      ProfileManager::SetLevel(ProfileManager::level() + 1);
                      ProfileManager::SetLevelShow(ProfileManager::level());
                      EXPECT_FALSE(OrderBoardBehaviour::dataSet());
                      ASSERT_TRUE(t.StepUntil([&] { return OrderBoardBehaviour::dataSet(); }));
                      EXPECT_EQ(t.server.RequestsTo("Orderdesk/list").size(), lists + 1);
                  }},
        Situation{"ATutorialAsksForTheTutorialOrder",
                  [](TruckTrip& t) {
                      OrderBoardBehaviour::LoadData(0);
                      ASSERT_TRUE(t.StepUntil([] { return OrderBoardBehaviour::dataSet(); }));
                      EXPECT_EQ(t.server.RequestsTo("Orderdesk/list").back().Param("tutorial"), std::nullopt);
                      EXPECT_TRUE(testsupport::StubTutorial::Run());
                      OrderBoardBehaviour::LoadData(0);
                      ASSERT_TRUE(t.StepUntil([] { return OrderBoardBehaviour::dataSet(); }));
                      testsupport::StubTutorial::EndRunning();
                      EXPECT_EQ(t.server.RequestsTo("Orderdesk/list").back().Param("tutorial"), std::optional<std::string>("1"));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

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

// The truck taken off the map while it drives (a rebuild, a visit) takes its
// engine's loop with it; nothing of the engine keeps sounding.
TEST_F(TruckTrip, ATruckDestroyedMidTripLeavesNoEngineLoop) {
    LoadingSeconds();
    harness->Step(10);
    AudioManager* audio = AudioManager::Singleton();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->LoopedSource("truck_engine"), nullptr) << "the engine loops from the departure";
    engine::Object::Destroy(&Truck()->gameObject());
    harness->Step(2);
    EXPECT_EQ(audio->LoopedSource("truck_engine"), nullptr);
    for (const engine::AudioSource* source : engine::SceneManager::FindObjectsOfType<engine::AudioSource>()) {
        EXPECT_FALSE(source->isPlaying() && source->clip != nullptr && source->clip->name == "truck_engine");
    }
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

    // The rebuild's own frames count too, and a loaded machine spends more or
    // fewer of them from one journey to the next: each journey measures its
    // rebuild, and the next one aims at the case's rest from it, rounding the
    // whole seconds away towards the case's side of the one-second line.
    std::optional<double> placed = ToAnAdventureAndBack(0);
    ASSERT_TRUE(placed.has_value());
    const auto aimed = [&](double left) { return (left > 1.0) == c.drivesBack && left < c.secondsLeft + 1.0; };
    for (int journey = 0; journey < 4 && !aimed(tripEnd - *placed); ++journey) {
        const double rebuild = *placed - switchedAt;
        const double aim = tripEnd - TimeManager::currentTime() - rebuild - c.secondsLeft;
        ASSERT_GE(aim, 0.0) << "the trip ran out before a journey could aim at its rest";
        const long long away = static_cast<long long>(c.drivesBack ? std::floor(aim) : std::ceil(aim));
        placed = ToAnAdventureAndBack(away);
        ASSERT_TRUE(placed.has_value());
    }
    const double left = tripEnd - *placed;
    ASSERT_EQ(left > 1.0, c.drivesBack) << left << " s left when the truck was put at rest";
    ASSERT_GT(left, c.drivesBack ? 1.0 : -3.0) << "the journey took longer than the case allows";

    const std::int64_t home = placedFrame;
    if (!c.drivesBack) {
        harness->Step(2);
        EXPECT_TRUE(TruckBehaviour::canComplete());
        EXPECT_TRUE(CollidersTakeTaps());
        return;
    }
    // It waits off the map for the trip's rest, then drives back: no tap
    // collects before, whatever the frames after the rebuild brought (its
    // start, its tap collider). The rest is counted in frames, as the truck
    // waits it: the server clock is set back by every answer that was long
    // on its way, so on a loaded machine it lags the frames.
    const double arrives = left + trip.moveTime;
    ASSERT_TRUE(StepUntil([&] {
        if (Seconds(home) < arrives - harness->frameSeconds()) {
            EXPECT_FALSE(Truck()->hasArrived()) << "tappable " << Seconds(home) << " s after coming home";
            EXPECT_FALSE(CollidersTakeTaps()) << Seconds(home) << " s after coming home";
            EXPECT_FALSE(TruckBehaviour::canComplete());
            Tap(*Truck()->baseMapObjectBehaviour);
        }
        if (Seconds(home) < left - harness->frameSeconds()) {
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
