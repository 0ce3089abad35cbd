/*
 * Checks how a camera maps between screen pixels and world units, which camera counts as the main
 * one, what box a sprite renderer covers, and when it is reported visible. Every test starts a
 * FrameHarness before it creates objects, then builds them through GameObject and AddComponent as
 * a scene would. Camera and bounds results are read straight after the setters, with no frame in
 * between. Visibility is different: isVisible() reports what the end of the last frame found, so
 * those tests call Step() between a change and its check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("cam");
    object->SetTag(Camera::kMainCameraTag);
    Camera* camera = object->AddComponent<Camera>();
    ASSERT_TRUE(camera->SetScreenSize(800, 600));
    // The size is half the height of the view: with the camera at y = 20 the screen shows y from
    // 17 to 23.
    ASSERT_TRUE(camera->SetOrthographicSize(3.0f));
    Transform::Of(*object)->SetPosition({10, 20, -10});
    EXPECT_EQ(Camera::main(), camera);

    // Centre of the screen is the camera's position; the top edge is size above it.
    const Vector3 centre = camera->ScreenToWorldPoint({400, 300, 10});
    EXPECT_FLOAT_EQ(centre.x, 10.0f);
    EXPECT_FLOAT_EQ(centre.y, 20.0f);
    // The z of a screen point is the distance in front of the camera, so -10 + 10 gives 0.
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
    const Vector3 topRight = camera->ScreenToWorldPoint({800, 600, 0});
    EXPECT_FLOAT_EQ(topRight.y, 23.0f);
    // Half the width is the size times the screen's aspect: 3 * 800 / 600 = 4, so the right edge
    // is at x = 14.
    EXPECT_FLOAT_EQ(topRight.x, 10.0f + 3.0f * 800.0f / 600.0f);

    // The last point lies far outside the view, so the conversions must not clamp to the screen.
    for (const Vector3 world : {Vector3{7, 18, 0}, Vector3{10, 20, 0}, Vector3{-3.5f, 40, 0}}) {
        const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
    }
    // Values that would leave the view without an extent are refused, and the setters say so by
    // returning false.
    EXPECT_FALSE(camera->SetOrthographicSize(0.0f));
    EXPECT_FALSE(camera->SetScreenSize(0, 10));
}

TEST(Camera, MainNeedsTheTagAndAnActiveCamera) {
    testsupport::FrameHarness harness;
    GameObject* untagged = GameObject::Create("other");
    untagged->AddComponent<Camera>();
    // An active camera without the tag is not taken as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* tagged = GameObject::Create("main");
    tagged->SetTag(Camera::kMainCameraTag);
    Camera* camera = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // The tag and the component stay in place; switching the object off is enough to lose the main
    // camera.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(SpriteRenderer, BoundsFollowRectPivotPixelsPerUnitAndFlip) {
    testsupport::FrameHarness harness;
    // The texture is null because bounds come from the rect, the pivot and the scale.
    auto sprite = std::make_shared<engine::Sprite>("tree", nullptr, engine::Sprite::Rect{0, 0, 200, 100},
                                                   engine::Sprite::Point{0.25f, 0.0f});
    GameObject* object = GameObject::Create("tree");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    Transform::Of(*object)->SetPosition({5, 5, 0});
    Transform::Of(*object)->SetLocalScale({2, 2, 1});
    renderer->SetSprite(sprite);

    // 2 x 1 units, pivot a quarter from the left at the bottom, doubled.
    engine::Bounds b = renderer->bounds();
    // The box is 4 wide after scaling, with a quarter of it (1) left of x = 5 and the rest (3)
    // right of it, hence 4 to 8. The pivot at the bottom puts all of the height above y = 5.
    EXPECT_FLOAT_EQ(b.min().x, 4.0f);
    EXPECT_FLOAT_EQ(b.max().x, 8.0f);
    EXPECT_FLOAT_EQ(b.min().y, 5.0f);
    EXPECT_FLOAT_EQ(b.max().y, 7.0f);

    // Flipping mirrors the box about the pivot, not about its own middle: 3 units now lie to the
    // left and 1 to the right, so x runs from 2 to 6 while the object stays put.
    renderer->SetFlipX(true);
    b = renderer->bounds();
    EXPECT_FLOAT_EQ(b.min().x, 2.0f);
    EXPECT_FLOAT_EQ(b.max().x, 6.0f);
    EXPECT_EQ(renderer->spriteName(), "tree");
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
}

TEST(SpriteRenderer, MissingSpriteIsAPlaceholderPoint) {
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("empty");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    Transform::Of(*object)->SetPosition({3, 4, 0});
    EXPECT_EQ(renderer->spriteName(), SpriteRenderer::kPlaceholderName);
    // Without a sprite the bounds still follow the transform, but shrink to zero size.
    const engine::Bounds b = renderer->bounds();
    EXPECT_EQ(b.center, (Vector3{3, 4, 0}));
    EXPECT_EQ(b.size, (Vector3{}));
}

}  // namespace

namespace {

// A 1 x 1 sprite (100 pixels at 100 per unit) tested against a main camera
// of size 5 at the origin over an 800 x 400 screen: world x in -10..10,
// y in -5..5. Visibility is what the last frame's end found, headless too.
TEST(SpriteRenderer, IsVisibleWhileItsBoxMeetsACamerasView) {
    struct Case {
        const char* name;
        Vector3 position;
        bool visible;
    };
    // The sprite reaches half a unit to each side of its position. At x = 10.5 its left edge is
    // exactly 10 and touching counts as seen; at 10.6 the edge is 10.1 and it is out.
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},
        {"half over the right edge", {10.3f, 0, 0}, true},
        {"touching the right edge", {10.5f, 0, 0}, true},
        {"past the right edge", {10.6f, 0, 0}, false},
        {"past the top", {0, 5.6f, 0}, false},
        {"inside the top", {0, 5.4f, 0}, true},
        {"below the bottom-left corner", {-10.6f, -5.6f, 0}, false},
        {"depth does not matter", {0, 0, 50}, true},
    };
    for (const Case& c : cases) {
        testsupport::FrameHarness harness;
        GameObject* eye = GameObject::Create("cam");
        eye->SetTag(Camera::kMainCameraTag);
        Camera* camera = eye->AddComponent<Camera>();
        ASSERT_TRUE(camera->SetScreenSize(800, 400));
        ASSERT_TRUE(camera->SetOrthographicSize(5.0f));
        Transform::Of(*eye)->SetPosition({0, 0, -10});
        auto sprite = std::make_shared<engine::Sprite>("s", nullptr, engine::Rect{0, 0, 100, 100});
        auto* renderer = GameObject::Create("thing")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        Transform::Of(renderer->gameObject())->SetPosition(c.position);
        // IsInCameraView() answers at once from the current positions, while isVisible() stays
        // false until a frame has ended.
        EXPECT_EQ(renderer->IsInCameraView(), c.visible) << c.name;
        EXPECT_FALSE(renderer->isVisible()) << c.name << ": no frame has ended since it was made";
        harness.Step();
        EXPECT_EQ(renderer->isVisible(), c.visible) << c.name;
    }
}

TEST(SpriteRenderer, IsVisibleNeedsADrawnRendererAndALiveCamera) {
    testsupport::FrameHarness harness;
    auto sprite = std::make_shared<engine::Sprite>("s", nullptr, engine::Rect{0, 0, 100, 100});
    auto* renderer = GameObject::Create("thing")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    harness.Step();
    EXPECT_FALSE(renderer->isVisible()) << "no camera at all";

    GameObject* eye = GameObject::Create("side camera");  // any camera sees, not only the main one
    Camera* camera = eye->AddComponent<Camera>();
    // A square screen with size 1 sees 2 x 2 units. From x = 30 that misses the sprite at the
    // origin; from x = 1.2 it covers 0.2 to 2.2 and meets the sprite's right edge at 0.5.
    camera->SetScreenSize(100, 100);
    camera->SetOrthographicSize(1.0f);
    Transform::Of(*eye)->SetPosition({30, 0, -10});
    harness.Step();
    EXPECT_FALSE(renderer->isVisible()) << "the camera looks elsewhere";
    Transform::Of(*eye)->SetPosition({1.2f, 0, -10});
    harness.Step();
    EXPECT_TRUE(renderer->isVisible());

    // From here each step takes away one condition and puts back the one before it, so a false
    // result has a single cause.
    renderer->SetEnabled(false);
    harness.Step();
    EXPECT_FALSE(renderer->isVisible()) << "a disabled renderer draws nothing";
    renderer->SetEnabled(true);
    renderer->SetSprite(nullptr);
    harness.Step();
    EXPECT_FALSE(renderer->isVisible()) << "without a sprite nothing is drawn";
    renderer->SetSprite(sprite);
    camera->SetEnabled(false);
    harness.Step();
    EXPECT_FALSE(renderer->isVisible()) << "a disabled camera sees nothing";
    camera->SetEnabled(true);
    renderer->gameObject().SetActive(false);
    harness.Step();
    EXPECT_FALSE(renderer->isVisible());
}

}  // namespace
