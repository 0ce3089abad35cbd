// A collected animal's balloon landing and its order shield, on the default
// world's own animal template: the steps' times over frames, the balloons'
// draw order, the sway, a rig smaller than the configuration, and the shield
// that shows the first asked item, its ready mark and its mirroring.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientComponentTypes.h"
#include "src/core/ClientReset.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "tests/sanctuary/CurveSamples.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

namespace {

// A hash of the parameter's name, not of an animator, so the same value reads the flag on both the
// map object's own animator and the rig's swayAnimator.
const int swayB = engine::Animator::StringToHash("swayB");

// Parses a JSON file of the default world, named by its path below that world's folder. A file
// that can't be opened raises no error here: the stream stays empty and empty text goes to the
// parser. The two assertions that end SetUp catch such a loss.
engine::JSONNode ReadWorldFile(const std::string& relative) {
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default" / relative);
    std::stringstream text;
    text << in.rdbuf();
    return engine::JSONNode::Parse(text.str());
}

// Each test gets a freshly reset client, the default world's animal template and its parsed
// settings. Landing() builds one animal and brings it to the point just before it comes down.
// Run() then starts the landing and steps frames until the animal is idle. Checks on the waiting
// rig therefore go between the two calls, and checks on the landed animal after Run().
class SanctuaryAnimalLanding : public ::testing::Test {
protected:
    void SetUp() override {
        // The animal records and the orders are static and outlive the fixture object, so the
        // reset runs before each test as well as after it.
        ClientReset::ResetAll();
        ClientComponentTypes::Register();
        harness = std::make_unique<testsupport::FrameHarness>();
        SanctuaryTerrainManager::GenerateFromText(nullptr);
        engine::GameObject::Create("SanctuaryMapObjectManager")->AddComponent<SanctuaryMapObjectManager>();
        prefab = ReadWorldFile("bundle-src/sanctuary_island/Prefabs/wildanimal.prefab");
        const engine::JSONNode settings = ReadWorldFile("endpoints/game_settings.php");
        // Fills infoDict, from which Landing() takes its record with at(). That call throws on an
        // absent key, so the count below is asserted first.
        SanctuaryAnimalBehaviour::Info::ParseData(settings["sanctuary_data"]["wildanimal_info"]);
        ASSERT_TRUE(prefab.IsObject());
        ASSERT_EQ(SanctuaryAnimalBehaviour::infoDict().count("wildanimal_zebra"), 1u);
    }
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
    }

    // The world's animal from its template, with its configured record
    // (changed by `edit`), prepared for its landing.
    template <typename Edit>
    SanctuaryAnimalBehaviour* Landing(Edit edit) {
        // Builds a new object tree on each call from the template kept in `prefab`, so the file is
        // read once per test.
        engine::GameObject* root = engine::ObjectTemplateBuilder::BuildParsed(prefab, nullptr).root;
        EXPECT_NE(root, nullptr);
        auto* animal = root->GetComponentInChildren<SanctuaryAnimalBehaviour>(true);
        // A copy: `edit` changes this animal's record only, and the one in infoDict stays as the
        // world configured it.
        SanctuaryAnimalBehaviour::Info info = SanctuaryAnimalBehaviour::infoDict().at("wildanimal_zebra");
        edit(info);
        // The record has to be set before InitState, since the preparation lays out the balloons
        // and their draw orders from it.
        animal->info(info);
        engine::Task<void> prepared = animal->InitState(SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap, 0);
        // The preparation is a task that moves on only while frames are stepped. The bound of 600
        // frames turns a task that never ends into a failed expectation instead of a hang.
        for (int frame = 0; frame < 600 && !prepared.IsDone(); ++frame) {
            harness->Step();
        }
        EXPECT_TRUE(prepared.IsDone()) << "the preparation ends";
        return animal;
    }
    SanctuaryAnimalBehaviour* Landing() {
        return Landing([](SanctuaryAnimalBehaviour::Info&) {});
    }

    // Seconds from the start of the landing until the animal stands idle,
    // and until its own sway ended.
    struct Timing {
        // Both times start at -1, meaning it never happened. A landing that doesn't finish thus
        // fails the EXPECT_NEAR checks instead of passing as zero seconds.
        double idle = -1;
        double swayEnd = -1;
    };
    // Starts the landing and steps until the animal is idle, for at most 32 * 20 = 640 frames,
    // which is 20 s at 32 frames a second. Times are frame counts multiplied by the harness's
    // frame length, so the speed of the machine doesn't matter.
    Timing Run(SanctuaryAnimalBehaviour* animal) {
        Timing timing;
        // This animator belongs to the map object and not to the landing rig, so the pointer can
        // still be read after the rig has gone.
        engine::Animator* own = animal->mapObject()->baseMapObjectBehaviour->animator.Get();
        animal->Start_PlaceToMapAnimation();
        const std::int64_t start = harness->frame();
        for (int frame = 0; frame < 32 * 20 && timing.idle < 0; ++frame) {
            harness->Step();
            const double elapsed = static_cast<double>(harness->frame() - start) * harness->frameSeconds();
            // Only the first frame with the flag down is recorded. This check comes before the
            // idle check, so a sway ending on the very frame the animal turns idle is still noted
            // before the loop stops.
            if (timing.swayEnd < 0 && own != nullptr && !own->GetBool(swayB)) {
                timing.swayEnd = elapsed;
            }
            if (animal->state() == SanctuaryAnimalBehaviour::State::Idle) {
                timing.idle = elapsed;
            }
        }
        return timing;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    engine::JSONNode prefab;
};

// A tween starts on the frame after it is made and each chained step adds
// one: the landing's three steps end within a few frames of their sum.
constexpr double kFrames = 4.0 / 32.0;

TEST_F(SanctuaryAnimalLanding, TheLandingTakesItsThreeStepsAndTheSwayEndsBeforeTheTouchDown) {
    SanctuaryAnimalBehaviour* animal = Landing();
    ASSERT_TRUE(animal->landingObject);
    EXPECT_FALSE(animal->shieldObject) << "no shield while it lands";
    engine::Animator* own = animal->mapObject()->baseMapObjectBehaviour->animator.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->GetBool(swayB)) << "the animal sways in its box";
    ASSERT_TRUE(animal->swayAnimator);
    EXPECT_TRUE(animal->swayAnimator->GetBool(swayB));
    // The box and the animal in it play their sway, not the bare idle.
    harness->Step();
    // GetBool above proves only that the parameter is set. The state's name is read after a step,
    // once the animators have had a frame to act on it. That step comes before Run(), so it isn't
    // part of the measured time.
    EXPECT_EQ(own->GetCurrentAnimatorStateInfo(0).name, "sway");
    EXPECT_EQ(animal->swayAnimator->GetCurrentAnimatorStateInfo(0).name, "sway");
    const Timing timing = Run(animal);
    EXPECT_EQ(own->GetCurrentAnimatorStateInfo(0).name, "idle") << "landed, it stands";
    EXPECT_NEAR(timing.idle, 4.0, kFrames) << "2 + 1 + 1 s";
    // With a first step of 2 s and a second of 1 s, the sway stops at 2 - 1 / 2 = 1.5 s, half a
    // second before the first step ends. The tolerance of 4 / 32 accepts 1.375 to 1.625 s.
    EXPECT_NEAR(timing.swayEnd, 1.5, kFrames) << "t1 - t2 / 2";
    EXPECT_FALSE(animal->landingObject) << "the rig goes at the end";
    EXPECT_EQ(animal->gameObject().GetComponentsInChildren<engine::Animator>(true).size(), 0u)
        << "nothing of the rig is left under the animal";
}

// The ropes straighten along their curve as the balloons spread, and the
// balloons and ropes fade out along theirs in the rise's last part.
TEST_F(SanctuaryAnimalLanding, RopesAndFadeFollowTheirCurves) {
    SanctuaryAnimalBehaviour* animal = Landing();
    ASSERT_FALSE(animal->placeToMapAnimatedRopeSprites.empty());
    ASSERT_FALSE(animal->placeToMapAnimatedBalloonSprites.empty());
    // Held as Ref and tested on each frame, because the rig is removed when the landing ends and
    // these renderers go with it.
    const engine::Ref<engine::SpriteRenderer> rope = animal->placeToMapAnimatedRopeSprites[0];
    const engine::Ref<engine::SpriteRenderer> balloon = animal->placeToMapAnimatedBalloonSprites[0];
    // The configured lean is the divisor that turns the rope's angles into fractions, hence the
    // check that it isn't zero.
    const float ropeStart = animal->info().balloons[0].balloonRopeRotation.z;
    ASSERT_NE(ropeStart, 0.0f) << "the world's first rope leans";
    std::vector<float> straightening;
    std::vector<float> balloonAlpha;
    std::vector<float> ropeAlpha;
    animal->Start_PlaceToMapAnimation();
    for (int frame = 0; frame < 32 * 20 && animal->state() != SanctuaryAnimalBehaviour::State::Idle; ++frame) {
        harness->Step();
        if (rope) {
            const float z = engine::Transform::Of(rope->gameObject())->localEulerAngles().z;
            // The share of the lean still left: a rope that starts at 20 degrees and stands at 5
            // gives 0.25. KeepBetween drops the frames at either end, before the rope moves and
            // after it is straight.
            sanctuarytest::KeepBetween(straightening, z / ropeStart, 0.0f, 1.0f);
            sanctuarytest::KeepBetween(ropeAlpha, rope->alpha(), 0.0f, 1.0f);
        }
        if (balloon) {
            sanctuarytest::KeepBetween(balloonAlpha, balloon->alpha(), 0.0f, 1.0f);
        }
    }
    const float frame = static_cast<float>(harness->frameSeconds());
    const SanctuaryAnimalBehaviour::Info& info = animal->info();
    engine::AnimationCurve left;  // the part of the lean still left: 1 - eased progress
    for (const engine::Keyframe& key : animal->placeToMapAnimatedRopeEndEasying.keys()) {
        // Mirrors the curve as 1 - value: a key at 0.25 becomes 0.75. The slopes change sign with
        // it, otherwise the curve would bend wrongly between its keys.
        left.AddKey({key.time, 1.0f - key.value, -key.inTangent, -key.outTangent});
    }
    // The third argument is the progress made per frame: a frame of 1 / 32 s in a step of 1 s
    // gives 1 / 32. The duration comes from the animal's record, so this check follows a change in
    // the settings.
    EXPECT_TRUE(sanctuarytest::FollowsCurve(straightening, left, frame / info.placeToMapAnimationTimeStep3))
        << "the rope turns along placeToMapAnimatedRopeEndEasying";
    // Compared without mirroring, since this curve gives the alpha itself.
    EXPECT_TRUE(sanctuarytest::FollowsCurve(balloonAlpha, animal->placeToMapAnimatedAlphaEndEasying,
                                            frame / info.placeToMapAnimationTimeStep4))
        << "the balloon fades along placeToMapAnimatedAlphaEndEasying";
    // Exact equality of the whole lists: rope and balloon must have the same alpha on the same
    // frames, with no frame's lag between them.
    EXPECT_EQ(ropeAlpha, balloonAlpha) << "its rope with it";
}

TEST_F(SanctuaryAnimalLanding, OnWaterTheLandingTakesTheLastTwoSteps) {
    SanctuaryAnimalBehaviour* animal = Landing([](SanctuaryAnimalBehaviour::Info& info) {
        info.isPlaceAnimationOnWater = true;
    });
    const Timing timing = Run(animal);
    // The first step of 2 s is left out, so 4 - 2 = 2 s remain.
    EXPECT_NEAR(timing.idle, 2.0, kFrames) << "1 + 1 s";
}

TEST_F(SanctuaryAnimalLanding, BalloonsInFrontTakeTheObjectsTopOrderAndOthersTheirOffset) {
    SanctuaryAnimalBehaviour* animal = Landing([](SanctuaryAnimalBehaviour::Info& info) {
        // In front but with an offset: the offset wins.
        info.balloons[2].balloonPosition.z = -1.f;
        // Balloon 2 now meets both rules, and must end at base + 2 and not near the top of the
        // object's range.
        info.balloons[2].sortingOrderOffset = 2;
    });
    SanctuaryMapObjectBehaviour* mapObject = animal->mapObject();
    const int base = mapObject->sortingOrder();
    ASSERT_EQ(animal->placeToMapAnimatedBalloonSprites.size(), 3u);
    const auto order = [&](std::size_t i) { return animal->placeToMapAnimatedBalloonSprites[i]->sortingOrder(); };
    // The object's orders start at `base`. With a base of 10 and a count of 20, the front balloon
    // would be drawn at 28. Balloons 0 and 1 are not edited here, so their values rest on the
    // default world's settings.
    EXPECT_EQ(order(0), base + mapObject->maxSortingOrderCount - 2) << "z below -0.5, no offset";
    EXPECT_EQ(order(1), base + 1);
    EXPECT_EQ(order(2), base + 2);
    EXPECT_EQ(animal->placeToMapAnimatedRopeSprites[0]->sortingOrder(), order(0)) << "a rope goes with its balloon";
    const engine::Vector3 start = animal->info().balloons[1].balloonPosition;
    const engine::Vector3 at = engine::Transform::Of(animal->placeToMapAnimatedBalloonSprites[1]->gameObject())->localPosition();
    EXPECT_FLOAT_EQ(at.y, start.y);
}

TEST_F(SanctuaryAnimalLanding, TheBalloonsKeepTheirPlacesWhenTheIslandSortsAgain) {
    SanctuaryAnimalBehaviour* animal = Landing();
    SanctuaryMapObjectBehaviour* mapObject = animal->mapObject();
    ASSERT_EQ(animal->placeToMapAnimatedBalloonSprites.size(), 3u);
    // A walker stepping onto a tile sorts the island again, moving the
    // animal's run and spreading it over every picture under the animal.
    mapObject->sortingOrder(mapObject->sortingOrder() + 7);
    // Read again after the move, so the balloons must have shifted with the object: from a base of
    // 10 to 17, balloon 2 goes from 12 to 19.
    const int base = mapObject->sortingOrder();
    const auto order = [&](std::size_t i) {
        return animal->placeToMapAnimatedBalloonSprites[i]->sortingOrder();
    };
    EXPECT_EQ(order(0), base + mapObject->maxSortingOrderCount - 2) << "the front balloon";
    EXPECT_EQ(order(1), base + 1);
    EXPECT_EQ(order(2), base + 2);
    EXPECT_EQ(animal->placeToMapAnimatedRopeSprites[2]->sortingOrder(), order(2))
        << "a rope goes with its balloon";
}

TEST_F(SanctuaryAnimalLanding, MoreBalloonsThanTheRigHoldsStillLand) {
    SanctuaryAnimalBehaviour* animal = Landing([](SanctuaryAnimalBehaviour::Info& info) {
        // The record already has at least three balloons, so this makes seven or more for a rig
        // that holds three.
        for (int i = 0; i < 4; ++i) {
            info.balloons.push_back(info.balloons.front());
        }
    });
    EXPECT_EQ(animal->placeToMapAnimatedBalloonSprites.size(), 3u);
    // The surplus balloons must not lengthen the landing either.
    EXPECT_NEAR(Run(animal).idle, 4.0, kFrames);
}

// --- the shield -------------------------------------------------------------------------------------

TEST_F(SanctuaryAnimalLanding, TheShieldShowsAnOpenOrderAndMirrorsWithTheAnimal) {
    SanctuaryAnimalBehaviour* animal = Landing();
    animal->order_id = "zebra";
    auto order = std::make_shared<SanctuaryAnimalOrdersManager::Order>();
    order->order_id = "zebra";
    order->items.emplace_back("material_wheat", 3);
    // The table shares ownership of the order, while UpdateOrder gets a plain pointer to it.
    SanctuaryAnimalOrdersManager::orders["zebra"] = order;
    animal->UpdateOrder(order.get());
    EXPECT_FALSE(animal->shieldObject) << "a landing animal shows none";
    // UpdateOrder isn't called again after this, so the shield checked below has to come from the
    // end of the landing itself.
    Run(animal);
    ASSERT_TRUE(animal->shieldObject) << "the landing's end shows the open order";
    ASSERT_TRUE(animal->productSpriteRenderer);
    ASSERT_TRUE(animal->productReadySpriteRenderer);
    EXPECT_FALSE(animal->productReadySpriteRenderer->gameObject().activeSelf()) << "the storage holds no wheat";
    EXPECT_FALSE(animal->productSpriteRenderer->flipX());

    SanctuaryMapObjectBehaviour* mapObject = animal->mapObject();
    mapObject->isRotated(true);
    EXPECT_TRUE(animal->productSpriteRenderer->flipX());
    EXPECT_TRUE(animal->productReadySpriteRenderer->flipX());
    // Looks the renderer up at each call, so it also reads the new mark once the shield has been
    // removed and made again.
    const auto readyX = [&] {
        return engine::Transform::Of(animal->productReadySpriteRenderer->gameObject())->localPosition().x;
    };
    // The mark sits off the shield's centre, so flipping its picture isn't enough: its x must
    // change sign too.
    EXPECT_NEAR(readyX(), -0.0333333f, 1e-6);
    mapObject->isRotated(false);
    EXPECT_FALSE(animal->productSpriteRenderer->flipX());
    EXPECT_NEAR(readyX(), 0.0333333f, 1e-6);

    // Made again while turned: it starts mirrored. It stands at the animal's
    // depth, the shield's own picture with its icons.
    animal->RemoveShield();
    mapObject->isRotated(true);
    // Set while no shield exists, so the new one has to take over both the turn and the depth as
    // it is made.
    mapObject->sortingOrder(37);
    animal->UpdateOrder(order.get());
    ASSERT_TRUE(animal->shieldObject);
    const auto* shieldPicture = animal->shieldObject->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(shieldPicture, nullptr);
    EXPECT_EQ(shieldPicture->sortingOrder(), 37);
    EXPECT_EQ(animal->productSpriteRenderer->sortingOrder(), 37);
    EXPECT_TRUE(animal->productSpriteRenderer->flipX());
    EXPECT_NEAR(readyX(), -0.0333333f, 1e-6);

    // An order without items keeps the shield, without the old icon.
    ASSERT_NE(animal->productSpriteRenderer->sprite(), nullptr);
    auto empty = std::make_shared<SanctuaryAnimalOrdersManager::Order>();
    empty->order_id = "zebra";
    // Replaces the table's entry under the same id. The first order lives on through the local
    // `order`.
    SanctuaryAnimalOrdersManager::orders["zebra"] = empty;
    animal->UpdateOrder(empty.get());
    ASSERT_TRUE(animal->shieldObject);
    EXPECT_EQ(animal->productSpriteRenderer->sprite(), nullptr);

    // The table still holds an order for the zebra here, so it is the null argument that takes the
    // shield away.
    animal->UpdateOrder(nullptr);
    EXPECT_FALSE(animal->shieldObject) << "no order, no shield";
}

}  // namespace
