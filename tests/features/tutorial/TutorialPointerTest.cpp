// The tutorial pointer on the farm the client opens: where it stands beside
// real HUD buttons and real map objects, how long it bounces (in real time),
// its fade-in, and what hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/client/StubTutorial.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Arrow = TutorialArrowUIBehaviour;
using Side = Arrow::Side;
using Pointer = Arrow::Pointer;
using engine::Vector3;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

const char* SideName(Side side) {
    switch (side) {
        case Side::Left:
            return "Left";
        case Side::Right:
            return "Right";
        case Side::Top:
            return "Top";
        case Side::Bottom:
            return "Bottom";
    }
    return "?";
}

class TutorialPointer : public testsupport::OpenFarmFixture {
protected:
    TutorialPointer() : OpenFarmFixture("tutorial-pointer") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(arrow, nullptr) << "the HUD carries its pointer";
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0);
        OpenFarmFixture::TearDown();
    }

    static engine::Transform& Of(engine::GameObject& object) { return *engine::Transform::Of(object); }
    Vector3 PointerAt() const { return Of(arrow->gameObject()).position(); }
    float PointerAngle() const { return Of(arrow->gameObject()).eulerAngles().z; }
    float Scale() const { return ui->canvas->scaleFactor(); }

    // The placed map object of that name id (its grid component's object).
    static BaseMapObjectBehaviour* Placed(const std::string& nameId) {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            for (BaseMapObjectBehaviour* object : root->GetComponentsInChildren<BaseMapObjectBehaviour>(true)) {
                if (object->name_id() == nameId) {
                    return object;
                }
            }
        }
        return nullptr;
    }

    // A press and release on the screen point: a tap through the real input.
    void Tap(engine::Vector2 at) {
        engine::Input::FeedTouchDown(0, at);
        harness->Step();
        engine::Input::FeedTouchUp(0, at);
        harness->Step();
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    Arrow* arrow = nullptr;
};

// --- window elements ---------------------------------------------------------------------------

struct UIRow {
    const char* button;
    Side side;
    Pointer pointer;
    float canvasHeight;
};

// Each side of three HUD buttons pivoted at a corner, a bottom middle and a
// top corner, at two canvas scales: the pointer faces the button; the arrow's
// tip stands 30 canvas units beyond the button's edge and the hand's
// fingertip as far inside it (at most to its middle), both in line with the
// button's middle (an arrow in line with a corner pivot points past the button).
TEST_F(TutorialPointer, OnAWindowElementItStandsBeyondTheEdgeOfItsSideAndFacesIt) {
    const std::vector<UIRow> rows = {
        {"Shop", Side::Left, Pointer::Arrow, 1080.0f},      {"Shop", Side::Right, Pointer::Arrow, 1080.0f},
        {"Shop", Side::Top, Pointer::Arrow, 1080.0f},       {"Shop", Side::Bottom, Pointer::Arrow, 1080.0f},
        {"Inventory", Side::Left, Pointer::Arrow, 720.0f},  {"Inventory", Side::Right, Pointer::Arrow, 720.0f},
        {"Inventory", Side::Top, Pointer::Arrow, 720.0f},   {"Inventory", Side::Bottom, Pointer::Arrow, 720.0f},
        {"Settings", Side::Left, Pointer::Hand, 1080.0f},   {"Settings", Side::Bottom, Pointer::Hand, 720.0f},
        {"Inventory", Side::Right, Pointer::Hand, 1080.0f}, {"Shop", Side::Top, Pointer::Hand, 720.0f},
    };
    for (const UIRow& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " " + SideName(row.side) + " at canvas height " +
                     std::to_string(static_cast<int>(row.canvasHeight)) +
                     (row.pointer == Pointer::Hand ? " (hand)" : " (arrow)"));
        ASSERT_TRUE(ui->canvas->SetReferenceResolution({row.canvasHeight * 16.0f / 9.0f, row.canvasHeight}, 1.0f));
        harness->Step();
        const std::string name = row.button;
        engine::Button* button = name == "Shop" ? hud->shopButton.Get()
                                 : name == "Inventory" ? hud->inventoryButton.Get()
                                                       : hud->settingsButton.Get();
        ASSERT_NE(button, nullptr);
        const engine::RectTransform& rect = *engine::RectTransform::Of(button->gameObject());
        const auto corners = rect.GetWorldCorners();
        const Vector3 dir = Arrow::Direction(row.side);
        // The button's edge on that side, along the side's axis.
        const float edge = std::max(Dot(corners[0], dir), Dot(corners[2], dir));

        arrow->ShowUI(&button->gameObject(), row.side, Arrow::kEndless, row.pointer, 0.0f);

        ASSERT_TRUE(arrow->isActive());
        EXPECT_EQ(arrow->target.Get(), &button->gameObject());
        EXPECT_FLOAT_EQ(PointerAngle(), Arrow::ANGLES[static_cast<std::size_t>(row.side)]);
        const Vector3 across{std::abs(dir.y), std::abs(dir.x), 0.0f};
        EXPECT_NEAR(Dot(PointerAt(), across), Dot((corners[0] + corners[2]) * 0.5f, across), 0.01f)
            << "in line with the middle";
        float tip = 0.0f;
        if (row.pointer == Pointer::Arrow) {
            ASSERT_TRUE(arrow->arrowImage->gameObject().activeSelf());
            EXPECT_FALSE(arrow->handImage->gameObject().activeSelf());
            // The arrow's nearest point to the button is its tip.
            const auto arrowCorners = engine::RectTransform::Of(arrow->arrowImage->gameObject())->GetWorldCorners();
            tip = std::numeric_limits<float>::max();
            for (const Vector3& c : arrowCorners) {
                tip = std::min(tip, Dot(c, dir));
            }
        } else {
            ASSERT_TRUE(arrow->handImage->gameObject().activeSelf());
            EXPECT_FALSE(arrow->arrowImage->gameObject().activeSelf());
            tip = Dot(Of(arrow->handImage->gameObject()).position(), dir);
            EXPECT_NEAR(Of(arrow->handImage->gameObject()).eulerAngles().z, arrow->m_HandDefaultAngle.z, 0.01f)
                << "the hand never turns with the side";
        }
        if (row.pointer == Pointer::Arrow) {
            EXPECT_NEAR(tip - edge, Arrow::OFFSET * Scale(), 0.05f);
        } else {
            // The upright hand beyond the edge would touch what lies beside
            // the button: its fingertip rests on the button, as far inside.
            const float reach = std::abs(Dot(corners[2] - corners[0], dir)) * 0.5f;
            EXPECT_NEAR(tip - edge, -std::min(Arrow::OFFSET * Scale(), reach), 0.05f);
        }
        arrow->Hide();
    }
}

// What the side's extent of a rectangle is: width and height swap only
// strictly between 45 and 135 degrees (and 225 to 315); from the pivot to
// the edge on that side.
TEST_F(TutorialPointer, TheOffsetOfARectangleFollowsItsPivotAndItsTurn) {
    engine::GameObject& probe = *hud->gameObject().CreateChild("OffsetProbe");
    engine::RectTransform& rect = *engine::RectTransform::Of(probe);
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetPivot({0.25f, 0.75f});
    struct Row {
        float z;
        Side side;
        Vector3 offset;
    };
    const std::vector<Row> rows = {
        {0.0f, Side::Left, {-50.0f, 0.0f, 0.0f}},   {0.0f, Side::Right, {150.0f, 0.0f, 0.0f}},
        {0.0f, Side::Top, {0.0f, 25.0f, 0.0f}},     {0.0f, Side::Bottom, {0.0f, -75.0f, 0.0f}},
        {90.0f, Side::Left, {-25.0f, 0.0f, 0.0f}},  {90.0f, Side::Right, {75.0f, 0.0f, 0.0f}},
        {90.0f, Side::Top, {0.0f, 50.0f, 0.0f}},    {90.0f, Side::Bottom, {0.0f, -150.0f, 0.0f}},
        {45.0f, Side::Right, {150.0f, 0.0f, 0.0f}}, {46.0f, Side::Right, {75.0f, 0.0f, 0.0f}},
        {135.0f, Side::Top, {0.0f, 25.0f, 0.0f}},   {225.0f, Side::Top, {0.0f, 25.0f, 0.0f}},
        {270.0f, Side::Top, {0.0f, 50.0f, 0.0f}},   {315.0f, Side::Left, {-50.0f, 0.0f, 0.0f}},
        {300.0f, Side::Left, {-25.0f, 0.0f, 0.0f}}, {180.0f, Side::Bottom, {0.0f, -75.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.z) + " degrees, " + SideName(row.side));
        rect.SetLocalEulerAngles({0.0f, 0.0f, row.z});
        const Vector3 offset = Arrow::GetOffset(rect, row.side);
        EXPECT_NEAR(offset.x, row.offset.x, 0.01f);
        EXPECT_NEAR(offset.y, row.offset.y, 0.01f);
    }
    EXPECT_EQ(Arrow::GetOffset(rect, static_cast<Side>(7)), Vector3{}) << "no side, no offset";
    engine::Object::Destroy(&probe);
}

// --- map objects --------------------------------------------------------------------------------

struct MapRow {
    const char* nameId;
    Side side;
    bool center;
    // How many quarter extents of the drawing beyond its centre the point lies.
    float reach;
    float distance;
    // The land zone's correction before projection.
    Vector3 zoneShift;
};

// The farm's own objects, each kind at its distance: the point is the
// drawing's centre moved beyond it on the side (1.5 quarter extents, 2 for
// animals, none with center), a wide locked zone shifted by its size, then
// projected; the hand stands the kind's distance beyond that point.
TEST_F(TutorialPointer, OnAMapObjectItStandsAtItsKindsDistanceBeyondItsDrawing) {
    const std::vector<MapRow> rows = {
        {"production_bakery", Side::Top, false, 1.5f, 30.0f, {}},
        {"production_bakery", Side::Left, true, 0.0f, 30.0f, {}},
        {"storage_silo", Side::Right, false, 1.5f, 30.0f, {}},
        {"animal_cow", Side::Bottom, false, 2.0f, 60.0f, {}},
        {"rareanimal_dog", Side::Left, false, 2.0f, 60.0f, {}},
        {"visitor_maria", Side::Top, false, 1.5f, 160.0f, {}},
        {"outmap_dirigible", Side::Top, false, 1.5f, 300.0f, {}},
        {"outmap_ship_orders", Side::Bottom, false, 1.5f, -20.0f, {}},
        {"grass_8", Side::Top, false, 1.5f, 30.0f, {}},
        {"grass_16", Side::Top, false, 1.5f, 30.0f, {8.0f, 4.0f, 0.0f}},
        {"grass_16", Side::Top, true, 0.0f, 30.0f, {4.0f, 2.0f, 0.0f}},
    };
    engine::Camera* camera = CameraManager::Singleton()->camera();
    ASSERT_NE(camera, nullptr);
    for (const MapRow& row : rows) {
        SCOPED_TRACE(std::string(row.nameId) + " " + SideName(row.side) + (row.center ? " centred" : ""));
        BaseMapObjectBehaviour* object = Placed(row.nameId);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->spriteRenderer);
        const engine::Bounds bounds = object->spriteRenderer->bounds();
        const Vector3 dir = Arrow::Direction(row.side);
        const float extent = dir.x != 0.0f ? bounds.size.x : bounds.size.y;
        const Vector3 point = bounds.center + dir * (extent * 0.25f * row.reach) + row.zoneShift;
        Vector3 screen = camera->WorldToScreenPoint(point);
        screen.z = 0.0f;

        arrow->ShowMap(&object->gameObject(), row.side, row.center, Arrow::kEndless, Pointer::Hand, 0.0f);

        ASSERT_TRUE(arrow->isActive());
        EXPECT_EQ(arrow->target.Get(), &object->gameObject());
        const Vector3 expected = screen + dir * (row.distance * Scale());
        EXPECT_NEAR(PointerAt().x, expected.x, 0.05f);
        EXPECT_NEAR(PointerAt().y, expected.y, 0.05f);
        arrow->Hide();
    }
}

// A chicken turned to stone is pointed at from the default distance, a
// living one from the animals' own.
TEST_F(TutorialPointer, AStoneAnimalIsPointedAtCloserThanALivingOne) {
    BaseMapObjectBehaviour* chicken = Placed("animal_chicken");
    ASSERT_NE(chicken, nullptr);
    BaseAnimalBehaviour* animal = chicken->gameObject().GetComponentInChildren<BaseAnimalBehaviour>(true);
    ASSERT_NE(animal, nullptr);
    engine::Camera* camera = CameraManager::Singleton()->camera();
    for (const auto& [age, distance] : {std::pair{BaseAnimalBehaviour::Age::Adult, Arrow::OFFSET_ANIMALS},
                                        std::pair{BaseAnimalBehaviour::Age::Stone, Arrow::OFFSET}}) {
        SCOPED_TRACE(BaseAnimalBehaviour::AgeToString(age));
        animal->age(age);
        const engine::Bounds bounds = chicken->spriteRenderer->bounds();
        const Vector3 screen = camera->WorldToScreenPoint(bounds.center + Vector3{0.0f, bounds.size.y * 0.5f, 0.0f});
        arrow->ShowMap(&chicken->gameObject(), Side::Top, false, Arrow::kEndless, Pointer::Hand, 0.0f);
        EXPECT_NEAR(PointerAt().y, screen.y + distance * Scale(), 0.05f);
        arrow->Hide();
    }
}

// The outer map's buildings that stand apart: each by its own point or
// distance, an object of that name id placed as the farm places its own.
TEST_F(TutorialPointer, OuterMapBuildingsAreMarkedByTheirOwnPointsAndDistances) {
    struct Row {
        const char* nameId;
        // From the object's position, in world units; none: from its drawing.
        std::optional<Vector3> shift;
        float distance;
        // Screen units moved to the left after projection.
        float left;
    };
    const std::vector<Row> rows = {
        {"outmap_mine", std::nullopt, Arrow::OFFSET_MINE, 40.0f},
        {"outmap_postman", std::nullopt, Arrow::OFFSET_POSTMAN, 0.0f},
        {"outmap_coop_event", Vector3{3.0f, 5.0f, 0.0f}, Arrow::OFFSET, 0.0f},
        {"outmap_sanctuary_ship", Vector3{1.0f, 1.0f, 0.0f}, Arrow::OFFSET, 0.0f},
        {"outmap_island_adventures_main", Vector3{1.5f, 3.0f, 0.0f}, Arrow::OFFSET, 0.0f},
    };
    MapObjectsManager* registry = MapObjectsManager::Singleton();
    engine::Camera* camera = CameraManager::Singleton()->camera();
    const Vector3 at = Of(Placed("production_bakery")->gameObject()).position();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nameId);
        engine::GameObject& root = *registry->static_objects->CreateChild(row.nameId);
        root.SetTag("Outmap");
        Of(root).SetPosition(at);
        root.AddComponent<BaseMapObjectBehaviour>()->name_id(row.nameId);
        engine::SpriteRenderer* drawing = root.CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
        const engine::Bounds bounds = drawing->bounds();
        const Vector3 point =
            row.shift ? at + *row.shift : bounds.center + Vector3{0.0f, bounds.size.y * 0.25f * 1.5f, 0.0f};
        Vector3 screen = camera->WorldToScreenPoint(point);
        arrow->ShowMap(&root, Side::Top, false, Arrow::kEndless, Pointer::Hand, 0.0f);
        EXPECT_NEAR(PointerAt().x, screen.x - row.left, 0.05f);
        EXPECT_NEAR(PointerAt().y, screen.y + row.distance * Scale(), 0.05f);
        arrow->Hide();
        engine::Object::Destroy(&root);
        harness->Step();
    }
}

// In the first-run tutorial every map object but the truck is pointed at
// from its drawing's edge (two quarter extents).
TEST_F(TutorialPointer, InTheFirstRunTutorialItStandsFurtherOutExceptAtTheTruck) {
    ASSERT_TRUE(testsupport::StubTutorial::Set(true, TutorialManager::TutorialType::MainTutorial));
    engine::Camera* camera = CameraManager::Singleton()->camera();
    for (const auto& [nameId, reach] : {std::pair{"production_bakery", 2.0f}, std::pair{"outmap_truck", 1.5f}}) {
        SCOPED_TRACE(nameId);
        BaseMapObjectBehaviour* object = Placed(nameId);
        ASSERT_NE(object, nullptr);
        const engine::Bounds bounds = object->spriteRenderer->bounds();
        Vector3 screen = camera->WorldToScreenPoint(bounds.center + Vector3{0.0f, bounds.size.y * 0.25f * reach, 0.0f});
        arrow->ShowMap(&object->gameObject(), Side::Top, false, Arrow::kEndless, Pointer::Hand, 0.0f);
        EXPECT_NEAR(PointerAt().y, screen.y + Arrow::OFFSET * Scale(), 0.05f);
        arrow->Hide();
    }
    testsupport::StubTutorial::Set(false);
}

// --- time -------------------------------------------------------------------------------------------

// The bounces are counted in real time: with the game stopped the pointer
// still goes after its repeats; none goes at once.
TEST_F(TutorialPointer, RepeatsAreCountedInRealTimeEvenWithTheGameStopped) {
    engine::Button* shop = hud->shopButton.Get();
    const float cycle = arrow->m_ArrowAnimation->ClipLength(Arrow::ARROW_CLIP);
    ASSERT_GT(cycle, 0.0f);
    engine::Time::SetTimeScale(0.0);
    arrow->ShowUI(&shop->gameObject(), Side::Left, 3, Pointer::Arrow, 0.0f);
    EXPECT_TRUE(arrow->isCounting());
    harness->StepSeconds(3.0 * cycle - 0.1);
    EXPECT_TRUE(arrow->isActive()) << "three bounces are not over yet";
    harness->StepSeconds(0.2);
    EXPECT_FALSE(arrow->isActive()) << "three bounces of real time, the game stopped";
    EXPECT_FALSE(arrow->isCounting());

    arrow->ShowUI(&shop->gameObject(), Side::Left, 0, Pointer::Arrow, 0.0f);
    EXPECT_FALSE(arrow->isActive()) << "no repeats: gone at once";
    engine::Time::SetTimeScale(1.0);

    // The hand counts by its own clip.
    const float tap = arrow->m_HandAnimation->ClipLength(Arrow::HAND_CLIP);
    arrow->ShowUI(&shop->gameObject(), Side::Top, 2, Pointer::Hand, 0.0f);
    harness->StepSeconds(2.0 * tap - 0.1);
    EXPECT_TRUE(arrow->isActive());
    harness->StepSeconds(0.2);
    EXPECT_FALSE(arrow->isActive());
}

// With a delay the pointer is invisible for the delay in game time, fades
// in over 0.2 s, and only then counts its repeats; without one it is at
// full alpha at once.
TEST_F(TutorialPointer, ADelayKeepsItInvisibleThenItFadesInBeforeTheCountStarts) {
    engine::Button* shop = hud->shopButton.Get();
    const float cycle = arrow->m_ArrowAnimation->ClipLength(Arrow::ARROW_CLIP);
    arrow->ShowUI(&shop->gameObject(), Side::Top, 1, Pointer::Arrow, 0.05f);
    ASSERT_TRUE(arrow->isActive());
    EXPECT_EQ(arrow->arrowImage->color().a, 0.0f);
    EXPECT_TRUE(arrow->isFadingIn());
    EXPECT_FALSE(arrow->isCounting());
    harness->Step();  // 1/32 s: still within the delay
    EXPECT_EQ(arrow->arrowImage->color().a, 0.0f);
    harness->StepSeconds(0.1);
    const float midway = arrow->arrowImage->color().a;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_FALSE(arrow->isCounting()) << "the count waits for the fade-in";
    harness->StepSeconds(0.2);
    EXPECT_EQ(arrow->arrowImage->color().a, 1.0f);
    EXPECT_TRUE(arrow->isCounting());
    // One bounce after the fade-in, not after the show.
    harness->StepSeconds(cycle - 0.2);
    EXPECT_TRUE(arrow->isActive());
    harness->StepSeconds(0.3);
    EXPECT_FALSE(arrow->isActive());

    // Hidden during the fade-in: the count it would have started never runs.
    arrow->ShowUI(&shop->gameObject(), Side::Top, 1, Pointer::Arrow, 0.05f);
    harness->Step(2);
    arrow->Hide();
    EXPECT_EQ(arrow->arrowImage->color().a, 1.0f) << "hidden at full alpha";
    EXPECT_EQ(arrow->target.Get(), nullptr);
    arrow->gameObject().SetActive(true);
    harness->StepSeconds(0.5);
    EXPECT_FALSE(arrow->isCounting());
    EXPECT_EQ(arrow->arrowImage->color().a, 1.0f);
    arrow->Hide();

    arrow->ShowUI(&shop->gameObject(), Side::Top, Arrow::kEndless, Pointer::Arrow, 0.0f);
    EXPECT_EQ(arrow->arrowImage->color().a, 1.0f);
    arrow->alpha(1.7f);
    EXPECT_EQ(arrow->arrowImage->color().a, 1.0f);
    arrow->alpha(-0.3f);
    EXPECT_EQ(arrow->arrowImage->color().a, 0.0f);
    EXPECT_EQ(arrow->handImage->color().a, 0.0f);
}

// The gliding hand goes from its start to its end in a second, again and
// again, until the pointer hides.
TEST_F(TutorialPointer, TheGlidingHandRepeatsItsLineUntilHidden) {
    BaseMapObjectBehaviour* field = Placed("field");
    ASSERT_NE(field, nullptr);
    arrow->handSpecialStartPos = {300.0f, 200.0f, 0.0f};
    arrow->handSpecialEndPos = {700.0f, 400.0f, 0.0f};
    arrow->ShowMap(&field->gameObject(), Side::Top, false, Arrow::kEndless, Pointer::HandSpecial, 0.0f);
    engine::Transform& glide = Of(arrow->handSpecialImage->gameObject());
    ASSERT_TRUE(arrow->handSpecialImage->gameObject().activeInHierarchy());
    EXPECT_FALSE(arrow->handImage->gameObject().activeSelf());
    harness->StepSeconds(0.5);
    EXPECT_NEAR(glide.position().x, 500.0f, 15.0f) << "halfway along the line";
    EXPECT_NEAR(glide.position().y, 300.0f, 8.0f);
    harness->StepSeconds(0.5);
    harness->StepSeconds(0.25);
    // A frame or two either way: the next glide starts from the frame the last one ended.
    EXPECT_NEAR(glide.position().x, 400.0f, 30.0f) << "a quarter along the next glide";
    arrow->Hide();
    const Vector3 stopped = glide.position();
    harness->StepSeconds(0.5);
    EXPECT_EQ(glide.position(), stopped);
}

// --- what moves and hides it ------------------------------------------------------------------------

// A window shown, a camera move and a map tap outside a tutorial hide the
// pointer; a map tap during a tutorial leaves it.
TEST_F(TutorialPointer, AWindowACameraMoveOrAMapTapOutsideATutorialHidesIt) {
    CameraManager* camera = CameraManager::Singleton();
    engine::GameObject& bakery = Placed("production_bakery")->gameObject();
    // Open ground: a point in the middle of the screen where no map object
    // takes the tap.
    std::optional<engine::Vector2> open;
    for (int i = 0; i < 200 && !open; ++i) {
        const engine::Vector2 at{engine::Screen::width() * (0.3f + 0.02f * static_cast<float>(i % 20)),
                                 engine::Screen::height() * (0.3f + 0.04f * static_cast<float>(i / 20))};
        const Vector3 world = camera->camera()->ScreenToWorldPoint({at.x, at.y, 0.0f});
        const auto hits = engine::Physics2D::OverlapPointAll({world.x, world.y});
        if (std::none_of(hits.begin(), hits.end(), [](engine::Collider2D* hit) {
                return hit->gameObject().GetComponentInParent<BaseMapObjectBehaviour>() != nullptr;
            })) {
            open = at;
        }
    }
    ASSERT_TRUE(open.has_value());
    const engine::Vector2 ground = *open;
    struct Row {
        const char* name;
        std::function<void()> act;
        bool tutorial;
        bool hidden;
    };
    const Vector3 home = camera->position();
    // The window comes last: it stays open.
    const std::vector<Row> rows = {
        {"a camera glide", [&] { camera->StartMove(home + Vector3{3.0f, 0.0f, 0.0f}, {}, 0.f, 0.f, 1.f, false, -1.f, 1.f); },
         false, true},
        {"a map tap", [&] { Tap(ground); }, false, true},
        {"a map tap in a tutorial", [&] { Tap(ground); }, true, false},
        {"a window shown", [&] { ASSERT_TRUE(ui->Show("default_shop")); }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(testsupport::StubTutorial::Set(row.tutorial));
        arrow->ShowMap(&bakery, Side::Top, false, Arrow::kEndless, Pointer::Arrow, 0.0f);
        ASSERT_TRUE(arrow->isActive());
        row.act();
        harness->Step();
        EXPECT_EQ(!arrow->isActive(), row.hidden);
        EXPECT_EQ(arrow->target.Get() == nullptr, row.hidden) << "a hidden pointer forgets its target";
        testsupport::StubTutorial::Set(false);
        arrow->Hide();
        harness->StepSeconds(2.0);
    }
}

// A target that moves takes the pointer with it; one that goes hides it.
TEST_F(TutorialPointer, ItFollowsAMovingTargetAndGoesWithIt) {
    engine::RectTransform& shop = *engine::RectTransform::Of(hud->shopButton->gameObject());
    const engine::Vector2 was = shop.anchoredPosition();
    arrow->ShowUI(&shop.gameObject(), Side::Left, Arrow::kEndless, Pointer::Arrow, 0.0f);
    const Vector3 before = PointerAt();
    const Vector3 buttonBefore = shop.position();
    shop.SetAnchoredPosition({was.x - 100.0f, was.y + 40.0f});
    harness->Step();
    const Vector3 moved = shop.position() - buttonBefore;
    EXPECT_NEAR(PointerAt().x - before.x, moved.x, 0.01f);
    EXPECT_NEAR(PointerAt().y - before.y, moved.y, 0.01f);
    shop.SetAnchoredPosition(was);
    harness->Step();
    EXPECT_NEAR(PointerAt().x, before.x, 0.01f);

    engine::GameObject& gone = *hud->gameObject().CreateChild("GoneTarget");
    engine::RectTransform::Of(gone)->SetSizeDelta({50.0f, 50.0f});
    arrow->ShowUI(&gone, Side::Top, Arrow::kEndless, Pointer::Arrow, 0.0f);
    ASSERT_TRUE(arrow->isActive());
    engine::Object::Destroy(&gone);
    harness->Step(2);
    EXPECT_FALSE(arrow->isActive()) << "never pointing at nothing";
}

}  // namespace
