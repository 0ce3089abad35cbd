/*
 * Checks whether a screen point falls inside a UI rectangle and where in it, first on an overlay
 * canvas, where screen and world points coincide, then through a camera. The first test uses the
 * fixture's canvas; the second builds its own camera and a rectangle outside that canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::RectTransformUtility;
using engine::Vector2;

class ScreenPointInRectangle : public UiFixture {};

TEST_F(ScreenPointInRectangle, PointsOnAnOverlayCanvasAreTestedAsTheRectangleLies) {
    engine::RectTransform* area = AddRect(canvasObject, "Area", {200.0f, 100.0f});
    area->SetPosition({300.0f, 400.0f, 0.0f});
    struct Case {
        const char* name;
        Vector2 point;
        bool inside;
    };
    // The area covers x 200 to 400 and y 350 to 450. Its bottom-left corner counts as inside; half
    // a unit past the right or top edge does not.
    const Case plain[] = {
        {"centre", {300, 400}, true},
        {"bottom-left corner", {200, 350}, true},
        {"just right of it", {400.5f, 400}, false},
        {"just above it", {300, 450.5f}, false},
    };
    for (const Case& c : plain) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*area, c.point), c.inside) << c.name;
    }
    // Turned a quarter: now tall and narrow.
    engine::Transform::Of(area->gameObject())->SetLocalEulerAngles({0, 0, 90});
    // It now covers x 250 to 350 and y 300 to 500, so both points give the opposite of their
    // answer before the turn.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*area, {300, 490}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*area, {390, 400}));
    // Scaled to nothing it holds no point.
    engine::Transform::Of(area->gameObject())->SetLocalScale({0, 1, 1});
    // The centre was inside until now. With x scaled to 0 there is no way back from world to
    // local, hence the empty result below.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*area, {300, 400}));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {300, 400}).has_value());
}

TEST_F(ScreenPointInRectangle, ThroughACameraTheScreenPointIsCarriedIntoTheWorldFirst) {
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    engine::Transform::Of(*eye)->SetPosition({0, 0, -10});
    // A rectangle in the world around the point the screen's centre shows.
    engine::GameObject* plate = engine::GameObject::Create("Plate");
    engine::RectTransform* rect = engine::RectTransform::Of(*plate);
    rect->SetSizeDelta({1.0f, 1.0f});
    const engine::Vector3 middle = camera->ScreenToWorldPoint({640.0f, 360.0f, 0.0f});
    // On the camera's axis x and y are the same at any depth, so z can be set to 0, ten units
    // ahead of the camera.
    rect->SetPosition({middle.x, middle.y, 0.0f});
    const Vector2 centre = RectTransformUtility::WorldToScreenPoint(camera, {middle.x, middle.y, 0.0f});
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, centre, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {10.0f, 10.0f}, camera));
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, centre, camera);
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 0.0f, 1e-3f);
}

}  // namespace
