/*
 * Checks the circle collider's automatic fit and hit test, and how particle systems play, pause,
 * stop and place their particles. The collider tests read results straight after the setters,
 * including the scene-wide query of Physics2D. The particle tests advance time with the harness,
 * and pick emission rates that give a whole number of particles per frame, so that counts can be
 * compared exactly. Long lifetimes keep particles from dying in between, which leaves emission and
 * clearing as the causes of a changed count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/CircleCollider2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::CircleCollider2D;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector2;

// Builds a sprite without a texture. Sizes are in pixels at 100 to the unit, so w = 300 is 3 units
// wide; the pivot is a fraction of the rect, counted from its bottom-left corner.
std::shared_ptr<engine::Sprite> Picture(float w, float h, Vector2 pivot) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = engine::Rect{0.0f, 0.0f, w, h};
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = 100.0f;
    return sprite;
}

TEST(CircleCollider2D, AddedBesideAPictureItFitsThePicturesMiddleAndLongerSide) {
    testsupport::FrameHarness harness;
    struct Case {
        const char* name;
        float w, h;
        Vector2 pivot;
        Vector2 offset;
        float radius;
    };
    // The wide picture is 3 x 1 units with its pivot at the foot, so its middle is 0.5 above the
    // pivot and the radius is half of 3. The tall one is 1 x 4 with its pivot in the corner, so
    // the middle is at (0.5, 2) and the radius is 2.
    const Case cases[] = {
        {"centred square", 200, 200, {0.5f, 0.5f}, {0, 0}, 1.0f},
        {"wide, pivot at the foot", 300, 100, {0.5f, 0.0f}, {0, 0.5f}, 1.5f},
        {"tall, pivot bottom-left", 100, 400, {0.0f, 0.0f}, {0.5f, 2.0f}, 2.0f},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create(c.name);
        // The sprite has to be set before the collider is added, because the fit is made from the
        // picture found at that moment.
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(Picture(c.w, c.h, c.pivot));
        auto* collider = object->AddComponent<CircleCollider2D>();
        EXPECT_NEAR(collider->offset().x, c.offset.x, 1e-5f) << c.name;
        EXPECT_NEAR(collider->offset().y, c.offset.y, 1e-5f) << c.name;
        EXPECT_NEAR(collider->radius(), c.radius, 1e-5f) << c.name;
    }
    // Without a picture it keeps its defaults.
    auto* bare = GameObject::Create("Bare")->AddComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(bare->radius(), 0.5f);
}

TEST(CircleCollider2D, HitsInsideTheDiscAsTheTransformPlacesIt) {
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("Disc");
    engine::Transform::Of(*object)->SetPosition({10.0f, 5.0f, 0.0f});
    engine::Transform::Of(*object)->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* collider = object->AddComponent<CircleCollider2D>();
    collider->SetRadius(-1.0f);  // taken by its length
    collider->SetOffset({0.5f, 0.0f});
    // World centre (11, 5), radius 2.
    EXPECT_TRUE(collider->OverlapPoint({11.0f, 5.0f}));
    // This point is exactly one radius from the centre, so the rim belongs to the disc.
    EXPECT_TRUE(collider->OverlapPoint({13.0f, 5.0f}));
    // It lies 1.5 away on both axes, about 2.12 from the centre, which is more than the radius of
    // 2.
    EXPECT_FALSE(collider->OverlapPoint({12.5f, 6.5f})) << "inside the box, outside the disc";
    EXPECT_FALSE(collider->OverlapPoint({8.9f, 5.0f}));
    const engine::Bounds bounds = collider->bounds();
    EXPECT_NEAR(bounds.center.x, 11.0f, 1e-4f);
    EXPECT_NEAR(bounds.size.x, 4.0f, 0.01f);
    EXPECT_GE(bounds.size.y, 4.0f);
    // The point is 1.9 above the centre, so the query finds the disc until the collider is
    // disabled.
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({11.0f, 6.9f}), (std::vector<engine::Collider2D*>{collider}));
    collider->SetEnabled(false);
    EXPECT_TRUE(engine::Physics2D::OverlapPointAll({11.0f, 6.9f}).empty());
}

TEST(ParticleSystem, AnEffectPlaysPausesAndStopsWithItsParts) {
    testsupport::FrameHarness harness;  // 1/32 s a frame
    GameObject* effect = GameObject::Create("Effect");
    auto* main = effect->AddComponent<ParticleSystem>();
    GameObject* sparkObject = effect->CreateChild("Sparks");
    // Switched off before it gets its system, so that the later checks show Play(true) reaching
    // inactive children too.
    sparkObject->SetActive(false);
    auto* sparks = sparkObject->AddComponent<ParticleSystem>();
    for (ParticleSystem* part : {main, sparks}) {
        part->SetPlayOnAwake(false);
        part->SetLoop(true);
        // At 1/32 s a frame this is one particle per frame for each system.
        part->SetEmissionRate(32.0f);
        // Far longer than the dozen frames the test runs, so no particle dies of age.
        part->SetStartLifetime(10.0f);
        part->Stop(true);
    }
    EXPECT_TRUE(main->isStopped());
    main->Play(false);
    EXPECT_TRUE(main->isPlaying());
    EXPECT_FALSE(sparks->isPlaying()) << "without children only the system itself";
    main->Play(true);
    EXPECT_TRUE(sparks->isPlaying()) << "a part switched off plays along";
    harness.Step(4);
    const int counted = main->particleCount();
    EXPECT_EQ(counted, 4);

    main->Pause(true);
    EXPECT_TRUE(main->isPaused());
    EXPECT_TRUE(sparks->isPaused());
    harness.Step(4);
    EXPECT_EQ(main->particleCount(), counted) << "paused: nothing ages or comes";
    const float timeAtPause = main->time();
    main->Play(true);
    EXPECT_FALSE(main->isPaused());
    EXPECT_FLOAT_EQ(main->time(), timeAtPause) << "a paused system goes on where it was";
    main->Play(true);
    EXPECT_FLOAT_EQ(main->time(), timeAtPause) << "and a playing one is not restarted";
    harness.Step(2);
    // The two frames after resuming add two particles; the four paused frames added none.
    EXPECT_EQ(main->particleCount(), counted + 2);

    main->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_FALSE(main->isPlaying());
    // A system that has stopped emitting but still has live particles is neither playing nor
    // stopped. Clearing them makes it stopped at once, without another frame.
    EXPECT_FALSE(main->isStopped()) << "its particles live on";
    harness.Step(2);
    EXPECT_EQ(main->particleCount(), counted + 2);
    main->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(main->isStopped());
    EXPECT_TRUE(sparks->isStopped());
}

TEST(ParticleSystem, ParticlesStartAnywhereInTheShapesBoxOrAtTheOriginWithoutOne) {
    testsupport::FrameHarness harness;  // 1/32 s a frame
    struct Case {
        const char* name;
        engine::Vector3 scale;
    };
    const Case cases[] = {
        {"no shape: the origin", {0.f, 0.f, 0.f}},
        {"a box two wide and one high", {2.f, 1.f, 0.f}},
        {"a line across", {3.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* effect = GameObject::Create("Effect");
        auto* system = effect->AddComponent<ParticleSystem>();
        system->SetPlayOnAwake(false);
        // Without a velocity the particles stay where they started, so the positions read two
        // frames later are the starting ones.
        system->SetStartVelocity({0.f, 0.f, 0.f});
        system->SetStartLifetime(10.f);
        system->shape().scale = c.scale;
        // The burst comes before Play(), so it does not depend on the system running. The rate of
        // 64 then adds 2 per frame: 40 + 2 * 2 = 44.
        system->Emit(40);
        system->SetLoop(true);
        system->SetEmissionRate(64.f);
        system->Play();
        harness.Step(2);
        ASSERT_EQ(system->particleCount(), 44) << "a burst and what the frames emitted";
        float widest = 0.f;
        float highest = 0.f;
        for (const auto& p : system->particles()) {
            // The scale is the full side of a box centred on the origin, so a width of 2 allows x
            // from -1 to 1. A side of 0 pins that axis to the origin.
            EXPECT_LE(std::abs(p.position.x), c.scale.x / 2.f + 1e-6f);
            EXPECT_LE(std::abs(p.position.y), c.scale.y / 2.f + 1e-6f);
            EXPECT_FLOAT_EQ(p.position.z, 0.f);
            widest = std::max(widest, std::abs(p.position.x));
            highest = std::max(highest, std::abs(p.position.y));
        }
        // Spread over the box, not heaped at its middle.
        EXPECT_GE(widest, c.scale.x / 2.f * 0.8f);
        EXPECT_GE(highest, c.scale.y / 2.f * 0.8f);
        auto copy = GameObject::Create("Copy")->AddComponent<ParticleSystem>();
        copy->CopySettingsFrom(*system);
        EXPECT_EQ(copy->shape().scale, c.scale) << "a setting like the others";
        // The cases share one harness, so both objects are destroyed and a frame is run before the
        // next case begins.
        engine::Object::Destroy(effect);
        engine::Object::Destroy(&copy->gameObject());
        harness.Step();
    }
}

}  // namespace
