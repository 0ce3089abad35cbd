// A drop icon's count text stands over the icon's point of the screen in
// every frame it shows, whatever moved since the frame before: the icon, what
// it hangs on, the camera, its zoom, the screen, the text's own canvas, or
// which camera is the main one; and it shows only while its icon does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/farm/objects/DropCountTextBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Vector3;

// Keeps a drop icon with a count text in a small scene and compares the text's place with the
// icon's point projected through the main camera. SetUp hangs the icon under a carrier, so that it
// can be moved directly or through its parent, and runs one frame to get the text placed. The
// parameterised test applies one kind of change between frames and compares after each frame; the
// two plain tests cover hiding, showing and a drop that is silent at first. The members are public
// because the change functions of the cases reach them from outside the class.
class DropCountText : public ::testing::Test {
public:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        ClientReset::ResetAll();
        camera = MakeCamera("Main Camera", {1.f, 2.f, -10.f});
        carrier = harness->scene().CreateObject("Carrier");
        engine::Transform::Of(*carrier)->SetPosition({0.5f, -1.f, 0.f});
        icon = carrier->CreateChild("Icon");
        engine::Transform::Of(*icon)->SetLocalPosition({3.f, 1.f, 0.f});
        renderer = icon->AddComponent<engine::SpriteRenderer>();
        count = icon->AddComponent<DropCountTextBehaviour>();
        // The second argument decides whether the count is shown at all; with false no text would
        // be made, and Shown and Showing would have nothing to read.
        count->Set("+3", true, 0);
        harness->Step();
    }
    void TearDown() override {
        // Reset while the harness still lives, and only then is the harness let go.
        ClientReset::ResetAll();
        harness.reset();
        engine::Log::ResetStaticParams();
    }

    engine::Camera* MakeCamera(const std::string& name, Vector3 at) {
        engine::GameObject* holder = harness->scene().CreateObject(name);
        // Each camera made here carries the main camera's tag, so a test that wants a new main one
        // has to switch the old one off.
        holder->SetTag(engine::Camera::kMainCameraTag);
        engine::Transform::Of(*holder)->SetPosition(at);
        engine::Camera* made = holder->AddComponent<engine::Camera>();
        made->SetOrthographicSize(6.f);
        return made;
    }

    // Where the text must stand: a little above the icon's point of the main camera's screen.
    static Vector3 Expected(const engine::GameObject& object) {
        const Vector3 at = engine::Transform::Of(const_cast<engine::GameObject&>(object))->position();
        // The 0.45 is added in world units before the projection, so the gap on the screen grows
        // with the zoom: going from orthographic size 6 to 3 doubles it. This reads
        // Camera::main(), so it may be called only while a main camera is active.
        return engine::Camera::main()->WorldToScreenPoint({at.x, at.y + 0.45f, 0.f});
    }
    Vector3 Shown() const {
        // The text's position is compared directly with a screen point, so its canvas must work in
        // screen pixels. The const_cast is needed only to reach the non-const accessors; nothing
        // is changed.
        return engine::RectTransform::Of(const_cast<engine::Text*>(count->text())->gameObject())->position();
    }
    bool Showing() const { return count->text()->gameObject().activeInHierarchy(); }

    std::unique_ptr<testsupport::FrameHarness> harness;
    // The camera that is the main one at the moment; the last case below points it at a new one in
    // each round.
    engine::Camera* camera = nullptr;
    engine::GameObject* carrier = nullptr;
    engine::GameObject* icon = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    DropCountTextBehaviour* count = nullptr;
};

// Both parameters are taken by value and so live in the coroutine's frame, which matters because
// the caller's vector is a temporary that is gone when the routine resumes.
engine::Routine MoveNextFrame(engine::GameObject* object, Vector3 to) {
    co_await engine::NextFrame();
    engine::Transform::Of(*object)->SetPosition(to);
}

struct MoveCase {
    const char* name;
    // Called once per round on the same fixture, so a change has to work when repeated. Most are
    // relative for that reason.
    std::function<void(DropCountText&)> change;
};

class DropCountTextMoves : public DropCountText, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DropCountTextMoves, TheTextStandsOverItsIconAfterEachChange) {
    // Checked before any change, so that a wrong starting place is not blamed on the change.
    const Vector3 before = Shown();
    EXPECT_TRUE(Showing());
    EXPECT_FLOAT_EQ(before.x, Expected(*icon).x);
    EXPECT_FLOAT_EQ(before.y, Expected(*icon).y);
    // Three rounds of the change, with still frames between them.
    for (int round = 0; round < 3; ++round) {
        // The first frame after the change shows a text that lags one frame behind; the two still
        // frames after it show one that drifts or is not kept in place.
        GetParam().change(*this);
        for (int frame = 0; frame < 3; ++frame) {
            harness->Step();
            ASSERT_TRUE(Showing()) << "round " << round << " frame " << frame;
            // Worked out after the frame, from where icon and camera ended up in it, so a move
            // made during the frame counts as well.
            const Vector3 want = Expected(*icon);
            const Vector3 shown = Shown();
            EXPECT_FLOAT_EQ(shown.x, want.x) << "round " << round << " frame " << frame;
            EXPECT_FLOAT_EQ(shown.y, want.y) << "round " << round << " frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropCountTextMoves,
    ::testing::Values(
        MoveCase{"NothingMoves", [](DropCountText&) {}},
        MoveCase{"TheIconMoves",
                 [](DropCountText& t) {
                     engine::Transform& at = *engine::Transform::Of(*t.icon);
                     at.SetLocalPosition(at.localPosition() + Vector3{0.75f, -0.5f, 0.f});
                 }},
        MoveCase{"WhatTheIconHangsOnMoves",
                 [](DropCountText& t) {
                     engine::Transform& at = *engine::Transform::Of(*t.carrier);
                     at.SetLocalPosition(at.localPosition() + Vector3{-1.25f, 0.5f, 0.f});
                 }},
        MoveCase{"TheIconGrows",
                 [](DropCountText& t) {
                     // The carrier is scaled, not the icon, so the icon's offset of (3, 1) grows
                     // with it. In the first round its world point goes from (3.5, 0) to (0.5 +
                     // 4.5, -1 + 1.5) = (5, 0.5).
                     engine::Transform& at = *engine::Transform::Of(*t.carrier);
                     at.SetLocalScale(at.localScale() * 1.5f);
                 }},
        MoveCase{"TheIconMovesInTheRoutineStage",
                 [](DropCountText& t) {
                     const Vector3 at = engine::Transform::Of(*t.icon)->position();
                     // The icon moves inside a frame instead of between two. A text placed before
                     // the routines run would be left 2 units below its icon's new point.
                     engine::RoutineScheduler::Start(MoveNextFrame(t.icon, at + Vector3{0.f, 2.f, 0.f}));
                 }},
        MoveCase{"TheCameraPans",
                 [](DropCountText& t) {
                     engine::Transform& at = t.camera->transform();
                     at.SetPosition(at.position() + Vector3{2.f, -1.f, 0.f});
                 }},
        MoveCase{"TheCameraZooms",
                 [](DropCountText& t) { t.camera->SetOrthographicSize(t.camera->orthographicSize() * 0.8f); }},
        MoveCase{"TheScreenChanges",
                 [](DropCountText& t) {
                     t.camera->SetScreenSize(t.camera->pixelWidth() - 64, t.camera->pixelHeight() + 32);
                 }},
        MoveCase{"TheTextsCanvasIsMovedFromOutside",
                 [](DropCountText& t) {
                     // The canvas object holding the text is shifted while icon and camera stay
                     // put, so a text that is placed again only when those two move would stay 40
                     // and 25 off.
                     engine::GameObject& text = const_cast<engine::Text*>(t.count->text())->gameObject();
                     engine::Transform& holder = *engine::Transform::Of(*text.parent());
                     holder.SetPosition(holder.position() + Vector3{40.f, 25.f, 0.f});
                 }},
        MoveCase{"AnotherCameraBecomesTheMainOne",
                 [](DropCountText& t) {
                     // Switched off first, so that just one active camera has the main tag. Its
                     // position can still be read for the new camera, and each round starts from
                     // the camera of the round before.
                     t.camera->gameObject().SetActive(false);
                     t.camera = t.MakeCamera("Next Camera", t.camera->transform().position() + Vector3{3.f, 1.f, 0.f});
                 }}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(DropCountText, TheTextShowsWithItsIconAndStandsOverWhereTheIconWentMeanwhile) {
    // Only the renderer is switched off; the icon's object stays active, so the text has to follow
    // the renderer's state.
    renderer->SetEnabled(false);
    harness->Step();
    EXPECT_FALSE(Showing()) << "an icon waiting for its start is hidden";
    // Moved while the text is hidden, so the place it had before is out of date when it shows
    // again.
    engine::Transform::Of(*icon)->SetPosition({-4.f, 3.f, 0.f});
    harness->Step(2);
    EXPECT_FALSE(Showing());
    renderer->SetEnabled(true);
    harness->Step();
    ASSERT_TRUE(Showing());
    EXPECT_FLOAT_EQ(Shown().x, Expected(*icon).x);
    EXPECT_FLOAT_EQ(Shown().y, Expected(*icon).y);

    // Only visibility is checked while no camera is active, since Expected needs a main one.
    camera->gameObject().SetActive(false);
    harness->Step();
    EXPECT_FALSE(Showing()) << "no camera, no place on the screen";
    camera->gameObject().SetActive(true);
    // The zoom changes before the first frame with the camera back, so going back to the
    // remembered place would be wrong.
    camera->SetOrthographicSize(3.f);
    harness->Step();
    ASSERT_TRUE(Showing());
    EXPECT_FLOAT_EQ(Shown().x, Expected(*icon).x);
    EXPECT_FLOAT_EQ(Shown().y, Expected(*icon).y);
}

TEST_F(DropCountText, ADropThatSaysNothingHasNothingToDoInAFrameUntilItSaysSomething) {
    engine::GameObject* quiet = harness->scene().CreateObject("Quiet");
    quiet->AddComponent<engine::SpriteRenderer>();
    auto* silent = quiet->AddComponent<DropCountTextBehaviour>();
    silent->Set("+1", false, 0);
    harness->Step();
    EXPECT_FALSE(silent->lateUpdateWanted());
    EXPECT_EQ(silent->text(), nullptr) << "no canvas made for it";

    silent->Set("+2", true, 0);
    // Wanted as soon as Set returns, before any frame has run; otherwise the next frame would pass
    // the drop by and no text would be made.
    EXPECT_TRUE(silent->lateUpdateWanted());
    engine::Transform::Of(*quiet)->SetPosition({2.f, 2.f, 0.f});
    harness->Step();
    ASSERT_NE(silent->text(), nullptr);
    EXPECT_TRUE(silent->text()->gameObject().activeInHierarchy());
    EXPECT_EQ(silent->text()->text(), "+2");
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(const_cast<engine::Text*>(silent->text())->gameObject())->position().y,
                    Expected(*quiet).y);

    // Hidden again, it keeps its canvas switched off.
    silent->Set("+2", false, 0);
    // The text exists from now on, so the late update stays wanted even though nothing is shown,
    // unlike before the first showing.
    harness->Step();
    EXPECT_TRUE(silent->lateUpdateWanted());
    EXPECT_FALSE(silent->text()->gameObject().activeInHierarchy());
}

}  // namespace
