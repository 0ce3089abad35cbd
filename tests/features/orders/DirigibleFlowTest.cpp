// The airship on the farm opened against the stand-in on 127.0.0.1: a
// delivery's flight on the test clock (a quarter of it while a tutorial
// runs) and its sound, its bonus collected once, cancels answered and
// unanswered and their cooldowns, answers lost on the way and the requests
// sent again (the resend queue's copies answered as already executed), and
// the kept state re-applied after a rebuild.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/ui/UIManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/services/AudioManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/orders/DirigibleFixture.h"

namespace {

constexpr const char* kDirigibleTorn = "outmap_dirigible_paper_torn";
constexpr const char* kDirigibleMarked = "outmap_dirigible_paper_marked";
constexpr const char* kDirigiblePlain = "outmap_dirigible_paper";

class DirigibleFlow : public testsupport::DirigibleFixture {
protected:
    DirigibleFlow() : DirigibleFixture("dirigible-flow") {}
    void SetUp() override { Open({.wheat = 10}); }

    // The collection is answered without its data; the list asked for then is held back.
    void AnswerWithoutData(const std::string& route) {
        server.Script(route, {.body = std::string(R"({"status": true})"), .times = 1});
        server.Script("Dirigible/list", {.hold = true});
    }

    double Seconds(std::int64_t fromFrame) const {
        return static_cast<double>(harness->frame() - fromFrame) * harness->frameSeconds();
    }

    // The airship's flight sound, whether or not the world's audio carries it.
    static void GiveTheFlightASound() {
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            if (name != "dirigible") {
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
        DirigibleFixture::TearDown();
    }
    static std::vector<bool> FlightSoundPlays() {
        std::vector<bool> loops;
        for (const auto& played : engine::AudioDevice::played()) {
            if (played.clip == "dirigible") {
                loops.push_back(played.loop);
            }
        }
        return loops;
    }
    // The item ids of the icons flying now.
    static std::vector<std::string> Flying() {
        std::vector<std::string> ids;
        for (const MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
            ids.push_back(icon->GetResourceId());
        }
        return ids;
    }
    static bool Has(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Until the resend queue has been answered for the route's lost request.
    bool ResentOnce(const std::string& route) {
        return StepUntil(
            [&] {
                std::size_t sent = 0;
                for (const auto& request : server.Requests()) {
                    sent += request.command == route ? 1 : 0;
                    for (const auto& member : request.batchMembers) {
                        sent += member.command == route ? 1 : 0;
                    }
                }
                return sent >= 2;
            },
            6000);
    }
    // The server runs the route's request but the answer never arrives, every
    // copy of it (the transfer's own retries included), until the client gives
    // it up to the resend queue; the queue's batch then carries it again, and
    // the server, knowing its id, answers it as already executed.
    void LoseTheAnswersTo(const std::string& route) {
        server.SetRememberRequestIds(true);
        server.Script(route, {.dropAfterExecuting = true});
    }
    bool ResentInABatch(const std::string& route) {
        if (!StepUntil([] { return WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }, 6000)) {
            return false;
        }
        server.ClearScripts();
        const auto batched = [&] {
            for (const auto& request : server.Requests()) {
                for (const auto& member : request.batchMembers) {
                    if (member.command == route) {
                        return true;
                    }
                }
            }
            return false;
        };
        return StepUntil([&] { return batched() && !WWWRepeatRequestManager::Singleton().HasRepeatRequests(); },
                         6000);
    }
};

TEST_F(DirigibleFlow, TheWorldsSlotsHangAsPapers) {
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleMarked) << "the wheat is held";
    EXPECT_EQ(Airship()->PaperSpriteName(1), kDirigiblePlain);
    EXPECT_EQ(Airship()->PaperSpriteName(2), kDirigibleTorn) << "the third slot cools";
    EXPECT_EQ(Airship()->PaperSpriteName(3), "");
    EXPECT_EQ(DirigibleBehaviour::m_TempOrders.count(2), 1u);
    EXPECT_NE(Airship()->orderBoard(), nullptr);
    EXPECT_NE(Airship()->starsObject.Get(), nullptr);
    EXPECT_TRUE(Airship()->starsObject->activeSelf());
    EXPECT_EQ(OrderAt(0).bonusFlagSname, "flag_violet");
    EXPECT_EQ(DirigibleBehaviour::info->speed_up, 5);
}

struct FlightCase {
    const char* name;
    bool tutorial;
    double scale;
};

class DirigibleFlight : public DirigibleFlow, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(DirigibleFlight, LastsItsTwoClipsOnTheGameClock) {
    const FlightCase& c = GetParam();
    ASSERT_FLOAT_EQ(Clips()->GetClipLength("dirigible_disappear"), 3.f);
    ASSERT_FLOAT_EQ(Clips()->GetClipLength("dirigible_appear"), 3.f);
    EXPECT_TRUE(testsupport::StubTutorial::Set(c.tutorial));
    const int wheat = ProfileManager::ItemCount("material_wheat");
    const std::int64_t start = harness->frame();
    Airship()->StartOrder(0, false);
    // The goods leave at once, the paper tears off, the airship is away with its bonus.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 4);
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleTorn);
    EXPECT_EQ(DirigibleBehaviour::progressId, 0);
    EXPECT_TRUE(DirigibleBehaviour::hasBonus);
    EXPECT_FALSE(DirigibleBehaviour::hasArrived());
    EXPECT_FALSE(DirigibleBehaviour::canComplete());
    EXPECT_EQ(Clips()->currentClip(), "dirigible_disappear");

    // The box comes with the appear clip, started three quarters in during a tutorial.
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::hasGold(); }));
    const double away = Seconds(start);
    EXPECT_NEAR(away, 3.0 * c.scale, 0.05);
    EXPECT_EQ(Clips()->currentClip(), "dirigible_appear");
    EXPECT_NEAR(Clips()->time(), 3.0 * (1.0 - c.scale), 0.05);
    EXPECT_FALSE(DirigibleBehaviour::canComplete()) << "not home yet";

    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::hasArrived(); }));
    EXPECT_NEAR(Seconds(start), 6.0 * c.scale, 0.05);
    EXPECT_TRUE(DirigibleBehaviour::canComplete());
    EXPECT_EQ(Clips()->currentClip(), "dirigible_idle");
    ASSERT_TRUE(StepUntil([&] { return StandInCount("material_wheat") == 6; })) << "the stand-in took the goods";
    testsupport::StubTutorial::EndRunning();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DirigibleFlight,
                         ::testing::Values(FlightCase{"Plain", false, 1.0}, FlightCase{"InATutorial", true, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirigibleFlow, TheFlightSoundsTwiceOnceAtEachClipAndAResetEndsItsLoop) {
    GiveTheFlightASound();
    Airship()->StartOrder(0, false);
    EXPECT_EQ(FlightSoundPlays(), std::vector<bool>{false}) << "the departure, once";
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    EXPECT_EQ(FlightSoundPlays(), (std::vector<bool>{false, false})) << "and the return, once";
    AudioManager* audio = AudioManager::Singleton();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->LoopedSource("dirigible"), nullptr) << "nothing of the flight keeps sounding";

    // A loop of the sound, running while the map's objects are put back at
    // rest mid-flight, ends with the flight.
    DirigibleBehaviour::CompleteOrder(nullptr);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    Airship()->StartOrder(1, true);
    harness->Step(10);
    ASSERT_TRUE(Airship()->isFlying());
    audio->PlayLooped("dirigible");
    ASSERT_NE(audio->LoopedSource("dirigible"), nullptr);
    DirigibleBehaviour::ResetMapObjectState();
    EXPECT_EQ(audio->LoopedSource("dirigible"), nullptr);
    EXPECT_FALSE(Airship()->isFlying());
}

// The airship taken off the map mid-flight (a rebuild, a visit) takes a loop
// of its flight's sound with it; nothing of it keeps sounding.
TEST_F(DirigibleFlow, AnAirshipDestroyedMidFlightLeavesNoLoopOfItsSound) {
    GiveTheFlightASound();
    Airship()->StartOrder(0, false);
    harness->Step(10);
    ASSERT_TRUE(Airship()->isFlying());
    AudioManager* audio = AudioManager::Singleton();
    ASSERT_NE(audio, nullptr);
    audio->PlayLooped("dirigible");
    ASSERT_NE(audio->LoopedSource("dirigible"), nullptr);
    engine::Object::Destroy(&Airship()->gameObject());
    harness->Step(2);
    EXPECT_EQ(audio->LoopedSource("dirigible"), nullptr);
    for (const engine::AudioSource* source : engine::SceneManager::FindObjectsOfType<engine::AudioSource>()) {
        EXPECT_FALSE(source->isPlaying() && source->clip != nullptr && source->clip->name == "dirigible");
    }
}

TEST_F(DirigibleFlow, AResetDuringTheFlightBringsTheAirshipHomeWithItsBox) {
    Airship()->StartOrder(0, false);
    harness->Step(10);
    ASSERT_TRUE(Airship()->isFlying());
    ASSERT_FALSE(DirigibleBehaviour::hasGold()) << "the box comes with the return";
    DirigibleBehaviour::ResetMapObjectState();
    EXPECT_FALSE(Airship()->isFlying());
    EXPECT_TRUE(DirigibleBehaviour::hasGold()) << "the bonus counted as waiting from the departure";
    EXPECT_TRUE(DirigibleBehaviour::canComplete());
    EXPECT_EQ(Clips()->currentClip(), "dirigible_idle");
    EXPECT_EQ(engine::Transform::Of(*Airship()->body)->position().y, Airship()->dirigibleDefaultPosition.y);
    // Nothing of the cut flight comes later.
    harness->StepSeconds(8.0);
    EXPECT_TRUE(DirigibleBehaviour::canComplete());
    EXPECT_EQ(Clips()->currentClip(), "dirigible_idle");
    TapTheAirship();
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    EXPECT_EQ(Sent("Dirigible/get_bonus"), 1u);
}

TEST_F(DirigibleFlow, DropsNamingNoMaterialAreLeftOutOfTheReward) {
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    server.Script("Dirigible/get_bonus",
                  {.body = std::string(R"({"status": true, "Drop": [{"material": "-", "count": 2},)"
                                       R"( {"material": "", "count": 3}, {"material": "material_plank", "count": 1}],)"
                                       R"( "new_order": {"bonus": {"coins": 5, "exp": 1}, "list": [], "ts": 0}})"),
                   .times = 1});
    const int planks = ProfileManager::ItemCount("material_plank");
    DirigibleBehaviour::CompleteOrder(nullptr);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    const std::vector<std::string> flying = Flying();
    EXPECT_TRUE(Has(flying, "material_plank"));
    EXPECT_TRUE(Has(flying, "flag_violet"));
    EXPECT_FALSE(Has(flying, "-"));
    EXPECT_FALSE(Has(flying, ""));
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 1);
    EXPECT_EQ(ProfileManager::ItemCount("-"), 0);
}

TEST_F(DirigibleFlow, ALostCollectAnswerSentAgainEmptiesTheSlotAndReloadsTheList) {
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    ASSERT_TRUE(StepUntil([&] { return Sent("Dirigible/complete") == 1; }));
    const long long violet = StandInCount("flag_violet");
    const std::size_t lists = Sent("Dirigible/list");
    // The server knows the requests it ran by their ids, as the real one does.
    server.SetRememberRequestIds(true);
    server.Script("Dirigible/get_bonus", {.dropAfterExecuting = true, .times = 1});
    server.Script("Dirigible/list", {.hold = true});
    DirigibleBehaviour::CompleteOrder(nullptr);
    ASSERT_TRUE(ResentOnce("Dirigible/get_bonus"));
    // The server had run it: the closure runs without an answer, then the list is asked for.
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    EXPECT_FALSE(DirigibleBehaviour::hasGold());
    ASSERT_EQ(DirigibleBehaviour::orders.count(0), 1u);
    EXPECT_FALSE(DirigibleBehaviour::orders.at(0)) << "no order until the list comes";
    EXPECT_EQ(Airship()->PaperSpriteName(0), "");
    ASSERT_TRUE(StepUntil([&] { return Sent("Dirigible/list") > lists; }));
    server.Release("Dirigible/list");
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::isDataInited(); }));
    ASSERT_TRUE(DirigibleBehaviour::orders.at(0));
    EXPECT_EQ(OrderAt(0).bonusFlagSname, "flag_yellow") << "the server's next order";
    EXPECT_EQ(DirigibleBehaviour::progressId, -1);
    EXPECT_EQ(StandInCount("flag_violet"), violet + 1) << "paid once";
}

struct ResentDeliveryCase {
    const char* name;
    bool bought;
    int wheatHeld;
};

// A delivery whose answer is lost after the server ran it: the copy sent
// again is answered as already executed, so no answer brings the storage
// counts and the local copy must take the goods itself (a bought delivery
// no more than it holds).
class DirigibleResentDelivery : public DirigibleFlow, public ::testing::WithParamInterface<ResentDeliveryCase> {
protected:
    void SetUp() override { Open({.wheat = GetParam().wheatHeld}); }
};

TEST_P(DirigibleResentDelivery, LeavesTheLocalCopyHoldingWhatTheServerKept) {
    const ResentDeliveryCase& c = GetParam();
    ASSERT_EQ(LocalPlayerInventory::ItemCount("material_wheat").value_or(0), c.wheatHeld);
    const std::string route = c.bought ? "Dirigible/buy_and_complete" : "Dirigible/complete";
    LoseTheAnswersTo(route);
    Airship()->StartOrder(0, c.bought);
    ASSERT_TRUE(ResentInABatch(route));
    harness->Step(10);
    EXPECT_EQ(StandInCount("material_wheat"), std::max(0, c.wheatHeld - 4)) << "delivered once";
    // The local answers go on from what the server holds, not from before the delivery.
    EXPECT_EQ(LocalPlayerInventory::ItemCount("material_wheat").value_or(0), StandInCount("material_wheat"));
    EXPECT_EQ(DirigibleBehaviour::progressId, 0) << "the bonus waits all the same";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DirigibleResentDelivery,
                         ::testing::Values(ResentDeliveryCase{"WithTheGoods", false, 10},
                                           ResentDeliveryCase{"BoughtWithTwoOfFour", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A delivery's goods leave the local copy as it is sent: a storage read
// while its answer is out leaves them delivered, and only a refusal's
// re-synchronisation brings them back.
class DirigibleDeliveryUnanswered : public DirigibleFlow, public ::testing::WithParamInterface<bool> {
protected:
    bool ReadStorages() {
        bool read = false;
        StoragesManager::UpdateData([&] { read = true; }, false);
        return StepUntil([&] { return read; });
    }
};

TEST_P(DirigibleDeliveryUnanswered, KeepsItsGoodsDeliveredUntilARefusalGivesThemBack) {
    const bool refused = GetParam();
    ASSERT_EQ(StoragesManager::ItemCount("material_wheat"), 10);
    server.Script("Dirigible/complete", refused ? testserver::Behaviour{.refused = true, .times = 1}
                                                : testserver::Behaviour{.times = 1, .hold = true});
    Airship()->StartOrder(0, false);
    EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), 6) << "the order's four wheat";
    EXPECT_EQ(LocalPlayerInventory::ItemCount("material_wheat").value_or(0), 6) << "gone from the local copy at once";
    if (refused) {
        // The refusal's re-synchronisation reads the server's storages back.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->IsSyncActive(); }));
        ASSERT_TRUE(StepUntilAnswered([] { return !UIManager::Singleton()->IsSyncActive(); }, 20000));
        EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), 10) << "the server kept them";
    } else {
        ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Dirigible/complete", 1, 0); }));
        ASSERT_TRUE(ReadStorages());
        EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), 6) << "a read while the delivery is out keeps them gone";
        server.Release("Dirigible/complete");
        ASSERT_TRUE(StepUntil([&] { return StandInCount("material_wheat") == 6; }));
        harness->Step(10);
        EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), 6);
        EXPECT_FALSE(UIManager::Singleton()->IsSyncActive());
    }
    ASSERT_TRUE(ReadStorages());
    EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), StandInCount("material_wheat"))
        << "the local copy goes on from what the server holds";
}

INSTANTIATE_TEST_SUITE_P(Answers, DirigibleDeliveryUnanswered, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Refused" : "Answered"); });

TEST_F(DirigibleFlow, ALostCancelAnswerSentAgainReloadsTheListForTheServersNextOrder) {
    const std::size_t lists = Sent("Dirigible/list");
    int called = 0;
    LoseTheAnswersTo("Dirigible/cancel");
    const double cancelled = TimeManager::currentTime();
    Airship()->CancellOrder(0, [&] { ++called; });
    ASSERT_TRUE(ResentInABatch("Dirigible/cancel"));
    ASSERT_TRUE(StepUntil([&] { return called == 1; }));
    EXPECT_FALSE(DirigibleBehaviour::isWaitCancelOrderResponse);
    // The closure knew nothing of the server's new order; the list it asks for does.
    ASSERT_TRUE(StepUntil([&] { return Sent("Dirigible/list") > lists && DirigibleBehaviour::isDataInited(); }));
    EXPECT_EQ(OrderAt(0).bonusFlagSname, "flag_yellow") << "the server's next order";
    // The server's wait from its cancel, less the frames stepped since (some
    // seconds on a loaded machine), not the hour guessed; a second either
    // way for whole seconds.
    const double since = TimeManager::currentTime() - cancelled;
    EXPECT_GE(OrderAt(0).leftTime(), 1800.0 - since - 1) << "the server's wait, not the hour guessed";
    EXPECT_LE(OrderAt(0).leftTime(), 1800.0 + 1) << "the server's wait, not the hour guessed";
    EXPECT_EQ(DirigibleBehaviour::m_TempOrders.count(0), 1u);
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleTorn);
    EXPECT_EQ(called, 1);
}

TEST_F(DirigibleFlow, ThePapersFollowTheGoodsAddedAndTaken) {
    // Two wheat short of the first order's four, then enough, then short again.
    ProfileManager::TakeItems({MainManager::Item("material_wheat", 8)});
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigiblePlain);
    ProfileManager::AddItems({MainManager::Item("material_wheat", 2)}, 0);
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleMarked);
    EXPECT_TRUE(OrderAt(0).canBeCompleted);
    ProfileManager::TakeItems({MainManager::Item("material_wheat", 1)});
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigiblePlain);
    EXPECT_FALSE(OrderAt(0).canBeCompleted);
}

TEST_F(DirigibleFlow, FlagsFlyToTheStarStandWhileTheAirshipIsUnlocked) {
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    BaseMapObjectBehaviour* stand =
        MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_DIRIGIBLE_STARS);
    ASSERT_NE(stand, nullptr);
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(engine::Transform::Of(stand->gameObject())->position());
    for (const char* flag : {"flag_violet", "flag_yellow", "flag_blue"}) {
        engine::RectTransform* target = hud->GetTarget(flag);
        ASSERT_NE(target, nullptr) << flag;
        EXPECT_NE(target, hud->defaultMoving.Get()) << flag;
        EXPECT_NEAR(target->position().x, at.x, 0.5f) << flag;
        EXPECT_NEAR(target->position().y, at.y, 0.5f) << flag;
    }
    DirigibleBehaviour::isUnlocked(false);
    EXPECT_EQ(hud->GetTarget("flag_blue"), hud->defaultMoving.Get()) << "locked: the screen's middle";
    DirigibleBehaviour::isUnlocked(true);
}

TEST_F(DirigibleFlow, ABonusIsCollectedOnceByATapAndTheSlotTakesTheNextOrder) {
    const long long coins = StandInCount("coins");
    const long long violet = StandInCount("flag_violet");
    const long long planks = StandInCount("material_plank");
    const int violetHeld = ProfileManager::ItemCount("flag_violet");
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    ASSERT_TRUE(StepUntil([&] { return Sent("Dirigible/complete") == 1; }));
    harness->Step(30);

    // Two taps while the answer is on its way, then one after it: one collection.
    TapTheAirship();
    TapTheAirship();
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    EXPECT_FALSE(DirigibleBehaviour::hasGold());
    EXPECT_FALSE(DirigibleBehaviour::hasBonus);
    EXPECT_EQ(ProfileManager::ItemCount("flag_violet"), violetHeld + 1);
    TapTheAirship();
    harness->Step(60);
    EXPECT_EQ(Sent("Dirigible/get_bonus"), 1u);
    EXPECT_EQ(server.RequestsTo("Dirigible/get_bonus").front().Param("slot_id"), "1");
    EXPECT_EQ(StandInCount("coins"), coins + 50);
    EXPECT_EQ(StandInCount("flag_violet"), violet + 1);
    EXPECT_EQ(StandInCount("material_plank"), planks + 1) << "the drop";
    // The answer's new order: the pool's first.
    ASSERT_TRUE(DirigibleBehaviour::orders.at(0));
    EXPECT_EQ(OrderAt(0).bonusFlagSname, "flag_yellow");
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleMarked);
}

TEST_F(DirigibleFlow, ACollectionWithoutANewOrderEmptiesTheSlotUntilTheListComes) {
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    AnswerWithoutData("Dirigible/get_bonus");
    DirigibleBehaviour::CompleteOrder(nullptr);
    // The list is asked for again at once (and held back here).
    ASSERT_TRUE(StepUntil([] { return !DirigibleBehaviour::isDataInited(); }));
    EXPECT_EQ(DirigibleBehaviour::progressId, -1);
    EXPECT_FALSE(DirigibleBehaviour::hasGold());
    ASSERT_EQ(DirigibleBehaviour::orders.count(0), 1u);
    EXPECT_FALSE(DirigibleBehaviour::orders.at(0)) << "no order until the list comes";
    EXPECT_EQ(Airship()->PaperSpriteName(0), "");
    EXPECT_FALSE(DirigibleBehaviour::isDataInited());
    server.Release("Dirigible/list");
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::isDataInited(); }));
    ASSERT_TRUE(DirigibleBehaviour::orders.at(0));
    EXPECT_EQ(DirigibleBehaviour::progressId, 0) << "the stand-in still holds the bonus";
}

TEST_F(DirigibleFlow, ACancelAnsweredWithoutDataCoolsTheOldOrderForAnHour) {
    server.Script("Dirigible/cancel", {.body = std::string(R"({"status": true})"), .times = 1});
    int called = 0;
    Airship()->CancellOrder(0, [&] { ++called; });
    Airship()->CancellOrder(0, [&] { ++called; });
    ASSERT_TRUE(StepUntil([&] { return called == 1; }));
    harness->Step(10);
    EXPECT_EQ(Sent("Dirigible/cancel"), 1u) << "one cancel at a time";
    EXPECT_NEAR(OrderAt(0).leftTime(), 3600.0, 1.0);
    EXPECT_EQ(OrderAt(0).bonusFlagSname, "flag_violet") << "the old order";
    EXPECT_EQ(DirigibleBehaviour::m_TempOrders.count(0), 1u);
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleTorn);
    // It ends like any cooldown, by the tick.
    PassSeconds(3601);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::m_TempOrders.count(0) == 0; }, 200));
    EXPECT_EQ(OrderAt(0).leftTime(), 0);
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleMarked);
}

TEST_F(DirigibleFlow, ACancelledSlotCoolsUntilItsTickEndsIt) {
    const double cancelled = TimeManager::currentTime();
    Airship()->CancellOrder(0, nullptr);
    ASSERT_TRUE(StepUntil([] { return !DirigibleBehaviour::isWaitCancelOrderResponse; }));
    const double left = OrderAt(0).leftTime();
    // Less the frames stepped while the answer came: seconds on a loaded
    // machine under the sanitizers; a second either way for whole seconds.
    const double since = TimeManager::currentTime() - cancelled;
    EXPECT_GE(left, 1800.0 - since - 1) << "the stand-in's wait";
    EXPECT_LE(left, 1800.0 + 1) << "the stand-in's wait";
    EXPECT_EQ(OrderAt(0).bonusFlagSname, "flag_yellow") << "the answer's new order";
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleTorn);
    PassSeconds(static_cast<long long>(std::ceil(left)) + 1);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::m_TempOrders.count(0) == 0; }, 200));
    EXPECT_EQ(OrderAt(0).available_ts, 0);
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleMarked) << "three wheat are held";
}

TEST_F(DirigibleFlow, ARebuiltFarmKeepsTheBonusAndTheCoolingOrders) {
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    // The map's objects put back at rest: the box stays, the papers are redrawn.
    DirigibleBehaviour::ResetMapObjectState();
    DirigibleBehaviour::InitByStaticParams();
    EXPECT_TRUE(DirigibleBehaviour::hasGold());
    EXPECT_TRUE(DirigibleBehaviour::canComplete());
    EXPECT_EQ(Airship()->PaperSpriteName(0), kDirigibleTorn);
    EXPECT_EQ(DirigibleBehaviour::m_TempOrders.count(2), 1u);
    ASSERT_NE(DirigibleBehaviour::bonusSprite(), nullptr) << "the violet flag on the box";
    // Locked, it shows nothing of its orders; unlocked again, all of it.
    DirigibleBehaviour::isUnlocked(false);
    EXPECT_EQ(Airship()->orderBoard(), nullptr);
    EXPECT_FALSE(DirigibleBehaviour::hasGold());
    EXPECT_FALSE(Airship()->starsObject->activeSelf());
    DirigibleBehaviour::isUnlocked(true);
    EXPECT_TRUE(DirigibleBehaviour::hasGold());
    EXPECT_EQ(Airship()->PaperSpriteName(1), kDirigiblePlain);
}

TEST_F(DirigibleFlow, OnAVisitThreePlainPapersHangAndNoBoxShows) {
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    DirigibleBehaviour::UpdateOrdersSprites();
    DirigibleBehaviour::hasGold(true);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Airship()->PaperSpriteName(slot), kDirigiblePlain) << slot;
    }
    EXPECT_EQ(Airship()->PaperSpriteName(3), "");
    EXPECT_FALSE(DirigibleBehaviour::hasGold()) << "the own bonus stays at home";
    EXPECT_TRUE(DirigibleBehaviour::hasBonus);
    const std::size_t lists = Sent("Dirigible/list");
    DirigibleBehaviour::LoadData();
    harness->Step(30);
    EXPECT_EQ(Sent("Dirigible/list"), lists) << "nothing is asked for on a visit";
    EXPECT_TRUE(DirigibleBehaviour::isDataInited());
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
}

TEST_F(DirigibleFlow, ABonusAnsweredDuringAVisitIsCreditedWithoutFlightsOrCallback) {
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    server.Script("Dirigible/get_bonus", {.hold = true});
    int called = 0;
    DirigibleBehaviour::CompleteOrder([&] { ++called; });
    harness->Step(10);
    const int violet = ProfileManager::ItemCount("flag_violet");
    const int planks = ProfileManager::ItemCount("material_plank");
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    server.Release("Dirigible/get_bonus");
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    EXPECT_EQ(ProfileManager::ItemCount("flag_violet"), violet + 1);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 1) << "the drop";
    EXPECT_EQ(called, 0) << "the window's next step waits for the own farm";
    EXPECT_FALSE(DirigibleBehaviour::hasBonus);
    EXPECT_EQ(OrderAt(0).bonusFlagSname, "flag_yellow") << "the slot's new order all the same";
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
}

// The shadow on the ground under the airship: at rest three by two, smaller
// while the airship is away, and back at rest when the map's objects are.
TEST_F(DirigibleFlow, TheShadowShrinksWithTheFlightAndTheRestPutsItBack) {
    ASSERT_NE(Airship()->shadow.Get(), nullptr);
    const auto* picture = Airship()->shadow->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->sprite(), nullptr) << "the shadow is drawn";
    EXPECT_EQ(picture->sortingLayerName(), "Shadows");
    const auto scale = [&] { return engine::Transform::Of(*Airship()->shadow)->localScale(); };
    EXPECT_FLOAT_EQ(scale().x, 3.f);
    EXPECT_FLOAT_EQ(scale().y, 2.f);

    Airship()->StartOrder(0, false);
    // Away: the departure has ended where the return begins.
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::hasGold(); }));
    harness->Step(2);
    EXPECT_LT(scale().x, 1.5f);
    EXPECT_LT(scale().y, 1.f);
    DirigibleBehaviour::ResetMapObjectState();
    EXPECT_FLOAT_EQ(scale().x, 3.f);
    EXPECT_FLOAT_EQ(scale().y, 2.f);

    // A flight left to its end brings it back to its resting size too.
    TapTheAirship();
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    ASSERT_TRUE(StepUntil([&] { return DirigibleBehaviour::orders.at(0).has_value(); }));
    Airship()->StartOrder(1, true);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    EXPECT_NEAR(scale().x, 3.f, 0.01f);
    EXPECT_NEAR(scale().y, 2.f, 0.01f);
}

// With no bonus waiting a collect is still sent (the server answers what it
// has); only one waiting for its answer holds another back.
TEST_F(DirigibleFlow, ACollectWithoutAWaitingBonusIsAskedAndItsAnswerPaid) {
    ASSERT_EQ(DirigibleBehaviour::progressId, -1);
    server.Script("Dirigible/get_bonus",
                  {.body = std::string(R"({"status": true, "Drop": [{"material": "material_plank", "count": 2}]})"),
                   .times = 1, .hold = true});
    const int planks = ProfileManager::ItemCount("material_plank");
    int called = 0;
    DirigibleBehaviour::CompleteOrder([&] { ++called; });
    DirigibleBehaviour::CompleteOrder([&] { ++called; });
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Dirigible/get_bonus", 1, 0); }));
    harness->Step(10);
    EXPECT_EQ(Sent("Dirigible/get_bonus"), 1u) << "the second waits behind the first";
    EXPECT_EQ(server.RequestsTo("Dirigible/get_bonus").front().Param("slot_id"), "0");
    server.Release("Dirigible/get_bonus");
    ASSERT_TRUE(StepUntil([] { return !DirigibleBehaviour::isWaitCompleteOrderResponse; }));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Has(Flying(), "material_plank"));
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 2);
    EXPECT_EQ(DirigibleBehaviour::progressId, -1);
    EXPECT_EQ(DirigibleBehaviour::orders.count(-1), 0u) << "no slot takes the answer";
}

// The flight's clips come in a bundle of their own after the airship is
// placed; a delivery sent before they are in waits for them rather than
// bring the box back at once.
class DirigibleEarlyDelivery : public DirigibleFlow {
protected:
    static constexpr const char* kClipsBundle = "/file_assets/test/platforms/Android/1/assetsbundleoutmap_dirigible";
    void SetUp() override {
        server.Script(kClipsBundle, {.hold = true});
        Open({.wheat = 10}, false);
    }
    // Lets the bundle come: the held request and any the client sent again
    // after giving up on a download that made no progress.
    void LetTheClipsCome() { server.Release(kClipsBundle, 100); }
};

TEST_F(DirigibleEarlyDelivery, WaitsForTheClipsAndThenFliesTheirLength) {
    ASSERT_TRUE(Airship()->clipsLoading());
    ASSERT_FALSE(Clips()->HasClip("dirigible_disappear"));
    Airship()->StartOrder(0, false);
    EXPECT_FALSE(DirigibleBehaviour::hasArrived()) << "away at once";
    harness->StepSeconds(1.0);
    EXPECT_FALSE(DirigibleBehaviour::hasGold()) << "no box while the clips are on their way";
    EXPECT_FALSE(DirigibleBehaviour::hasArrived());

    LetTheClipsCome();
    ASSERT_TRUE(StepUntil([&] { return !Airship()->clipsLoading(); }));
    ASSERT_TRUE(Clips()->HasClip("dirigible_disappear"));
    const std::int64_t start = harness->frame();
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::hasGold(); }));
    EXPECT_NEAR(Seconds(start), 3.0, 0.1) << "the departure's whole clip";
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    EXPECT_NEAR(Seconds(start), 6.0, 0.1);
}

// Clips that never come hold a delivery back a few seconds only, and the
// flight then ends at rest. The airship's taps come with its picture's tap
// outline, which is drawn once its own bundle is in: they follow the bundle,
// not the flight.
TEST_F(DirigibleEarlyDelivery, FliesWithoutClipsThatNeverCome) {
    Airship()->StartOrder(0, false);
    harness->StepSeconds(DirigibleBehaviour::CLIP_WAIT_SECONDS - 0.5);
    EXPECT_FALSE(DirigibleBehaviour::hasGold());
    harness->StepSeconds(1.0);
    EXPECT_TRUE(DirigibleBehaviour::hasGold());
    EXPECT_FALSE(Airship()->isFlying());
    EXPECT_TRUE(Airship()->baseMapObjectBehaviour->interactableSet()) << "at rest, its taps switched back on";
    EXPECT_TRUE(Airship()->clipsLoading());

    LetTheClipsCome();
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    EXPECT_FALSE(Airship()->isFlying());
    TapTheAirship();
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::progressId == -1; }));
    EXPECT_EQ(Sent("Dirigible/get_bonus"), 1u) << "a tap collects";
}

}  // namespace
