// The island's camera under real fingers, on the island the client builds
// against the stand-in's default world: a drag pans it, two fingers closing
// in zoom it out to its largest size within the island's bounds, and that
// view is kept as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include "engine/scene/SpriteRenderer.h"
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "engine/ui/Image.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"

namespace {

using Adventures::AdventureCameraManager;
using Adventures::AdventureMainManager;
using engine::Vector2;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

// Each test starts on campaign_1 with the camera already fetched. Touches are fed between calls to
// harness->Step(), so a frame sees the fingers exactly as they were last fed; the number and order
// of those steps is part of what is tested.
class AdventureCameraOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureCameraOnTheIsland() : AdventureOnTheFarmDrawn("adventure-camera") {}

    void SetUp() override {
        AdventureOnTheFarmDrawn::SetUp();
        // An ASSERT leaves just the function it stands in, so a failure inside the base's SetUp or
        // inside SailToTheIsland comes back here as a normal return. Without these checks the code
        // would go on to a camera that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        SailToTheIsland("campaign_1");
        ASSERT_FALSE(HasFatalFailure());
        harness->Step(2);
        camera = AdventureCameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
    }

    // A finger from `from` to `to` in `steps` frames, then lifted.
    void Drag(Vector2 from, Vector2 to, int steps) {
        // The press gets a frame of its own, so the finger is seen resting at `from` before it
        // moves.
        engine::Input::FeedTouchDown(0, from);
        harness->Step();
        for (int i = 1; i <= steps; ++i) {
            // k climbs from 1/steps to exactly 1, so the last move lands on `to` and the lift
            // there adds no movement. Over 300 pixels in 10 steps the finger goes 30 pixels a
            // frame. With zero steps the loop is skipped and nothing is divided.
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            engine::Input::FeedTouchMove(0, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
            harness->Step();
        }
        engine::Input::FeedTouchUp(0, to);
        harness->Step();
    }

    // Borrowed from the singleton and not owned. SetUp fetches it for each test, because the
    // fixture object is built anew each time.
    AdventureCameraManager* camera = nullptr;
};

TEST_F(AdventureCameraOnTheIsland, ADragPansTheIslandWithinItsBoundsAndGlidesToAStop) {
    const Vector2 middle{OffscreenFrame::kWidth / 2.f, OffscreenFrame::kHeight / 2.f};
    const engine::Vector3 start = camera->Position();
    // Kept by value, so the checks after the drag compare with the bounds as they stood before it.
    const AdventureCameraManager::CameraBounds bounds = camera->Bounds();
    // Towards the roomier side: the finger goes the other way.
    const float room = (bounds.max.x - start.x) - (start.x - bounds.min.x);
    ASSERT_GT(bounds.max.x - bounds.min.x, 1.f) << "the island is wider than the view";
    // With bounds from -4 to 6 and a start at 0, room is 6 - 4 = 2, way is 1 and the finger ends
    // 300 pixels left of the middle. Multiplying the camera's shift by way lets one check serve
    // both directions.
    const float way = room > 0.f ? 1.f : -1.f;
    Drag(middle, {middle.x - way * 300.f, middle.y}, 10);
    // The glide goes on after the finger is lifted, so the position is read only after four
    // seconds; read earlier, it would still change during the three frames stepped below.
    harness->StepSeconds(4.0);
    const engine::Vector3 moved = camera->Position();
    EXPECT_GT((moved.x - start.x) * way, 0.5f) << "the map followed the finger";
    EXPECT_GE(moved.x, bounds.min.x);
    EXPECT_LE(moved.x, bounds.max.x);
    harness->Step(3);
    EXPECT_FLOAT_EQ(camera->Position().x, moved.x) << "the glide has stopped";
}

TEST_F(AdventureCameraOnTheIsland, FingersClosingInZoomOutToTheLargestSizeWithinTheBounds) {
    // A larger size shows more of the island, so the smallest size is the closest view and the
    // pinches below have the whole range to cross.
    EXPECT_FLOAT_EQ(camera->Size(), AdventureCameraManager::MinSize()) << "the island starts fully zoomed in";
    EXPECT_FLOAT_EQ(Adventures::AdventureInputManager::holdOnObjectDelay(), 0.6f) << "the island's meta, kept";
    const float cx = OffscreenFrame::kWidth / 2.f;
    const float cy = OffscreenFrame::kHeight / 2.f;
    // Pinch after pinch, each bringing the fingers 200 pixels closer.
    for (int pinch = 0; pinch < 20 && camera->Size() < AdventureCameraManager::MaxSize(); ++pinch) {
        // The fingers start 600 pixels apart and close in by 20 pixels each over five frames. At i
        // = 5 they stand 200 pixels either side of the centre, just where they are lifted, so the
        // lift adds nothing to the zoom.
        engine::Input::FeedTouchDown(0, {cx - 300.f, cy});
        engine::Input::FeedTouchDown(1, {cx + 300.f, cy});
        harness->Step();
        for (int i = 1; i <= 5; ++i) {
            engine::Input::FeedTouchMove(0, {cx - 300.f + 20.f * static_cast<float>(i), cy});
            engine::Input::FeedTouchMove(1, {cx + 300.f - 20.f * static_cast<float>(i), cy});
            harness->Step();
        }
        engine::Input::FeedTouchUp(0, {cx - 200.f, cy});
        engine::Input::FeedTouchUp(1, {cx + 200.f, cy});
        // Both fingers stay up for two frames, so going back out to 300 pixels for the next pinch
        // is a new press and not a spreading move that would zoom in again.
        harness->Step(2);
    }
    // The loop ends as soon as the largest size is reached. Its limit of 20 pinches turns a zoom
    // that never gets there into a failure here instead of an endless loop.
    EXPECT_FLOAT_EQ(camera->Size(), AdventureCameraManager::MaxSize());
    // Over the middle of the island, as far as the bounds let it.
    const AdventureCameraManager::CameraBounds& bounds = camera->Bounds();
    camera->SetPosition(Vector2{(bounds.min.x + bounds.max.x) / 2.f, (bounds.min.y + bounds.max.y) / 2.f});
    const engine::Vector3 at = camera->Position();
    EXPECT_GE(at.y, bounds.min.y);
    EXPECT_LE(at.y, bounds.max.y);
    harness->Step();
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-zoomed-out.png");
    // The island's ground fills the middle of the view; the sea lies beyond it.
    const Rgb ground = OffscreenFrame::At(shot, OffscreenFrame::kWidth / 2, OffscreenFrame::kHeight / 2);
    // Comparing green with blue tells land from sea without tying the test to an exact colour of
    // the picture.
    EXPECT_GT(ground.g, ground.b) << "ground in the middle";
}

TEST_F(AdventureCameraOnTheIsland, TheArrowPointsAtAnObjectAfterItsDelayFollowsTheFlightAndGoesAtTheRelease) {
    const Adventures::AdventureMapObjectsManager* objects = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(objects, nullptr);
    Adventures::AdventureObject* target = nullptr;
    // Any visible object will do, so the first one in the map's order is taken; entries may be
    // empty and are skipped.
    for (const auto& [id, object] : objects->mapObjectsPerID) {
        if (object && object->IsVisible()) {
            target = object.Get();
            break;
        }
    }
    ASSERT_NE(target, nullptr) << "the island has objects";
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->arrowUI);
    Adventures::UIComponents::AdventureUIArrow* arrow = ui->arrowUI.Get();
    using Arrow = Adventures::UIComponents::AdventureUIArrow;

    arrow->ShowMap(target, Arrow::Side::Top, Arrow::Point::SpriteTop, true, 5, 0.35f);
    harness->StepSeconds(0.2);
    EXPECT_FALSE(arrow->IsShown()) << "it waits its delay";
    // The camera flies there meanwhile; the arrow keeps beside the object.
    camera->StartMove(target->GetSpriteCenter(), nullptr, 0.f, 0.5f, 1.f, true, -1.f, 1.f);
    // 0.2 and 0.3 seconds make 0.5, past the 0.35 passed to ShowMap, while the check before fell
    // at 0.2, still short of it.
    harness->StepSeconds(0.3);
    ASSERT_TRUE(arrow->IsShown());
    EXPECT_EQ(arrow->image->spriteName(), Arrow::kSprite) << "the world's own arrow";
    harness->StepSeconds(1.5);
    const engine::Vector3 top = engine::Camera::main()->WorldToScreenPoint(target->GetSpriteTop());
    // The arrow's own position is compared straight with a projected screen point, so both must be
    // in screen pixels. Y grows upwards, which is why a larger y means above.
    const engine::Vector3 tip = engine::Transform::Of(arrow->gameObject())->position();
    EXPECT_NEAR(tip.x, top.x, 1.f);
    EXPECT_GT(tip.y, top.y) << "above the object";
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-arrow.png");

    // A tap anywhere: the arrow goes.
    engine::Input::FeedTouchDown(0, {100.f, 600.f});
    harness->Step();
    engine::Input::FeedTouchUp(0, {100.f, 600.f});
    harness->Step();
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_EQ(arrow->Target(), nullptr);
}

TEST_F(AdventureCameraOnTheIsland, ATapOnAShownObjectClicksItAndOnADecorationOrAHiddenObjectTheGround) {
    const Adventures::AdventureMapObjectsManager* objects = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(objects, nullptr);
    Adventures::AdventureObject* clickable = nullptr;
    Adventures::AdventureObject* decoration = nullptr;
    for (const auto& [id, object] : objects->mapObjectsPerID) {
        // The taps below aim at sprite centres, so an object without a main sprite is no use here.
        if (!object || object->mainSpriteRenderer() == nullptr) {
            continue;
        }
        // A further decoration, or one not in view, falls through to the second branch, whose own
        // ignoreTap test keeps it from being taken as the clickable object.
        if (object->ignoreTap && object->IsVisible() && decoration == nullptr) {
            decoration = object.Get();
        } else if (!object->ignoreTap && clickable == nullptr) {
            clickable = object.Get();
        }
    }
    ASSERT_NE(clickable, nullptr) << "the island has objects to tap";
    ASSERT_NE(decoration, nullptr) << "and decorations";
    Adventures::AdventureInputManager* input = Adventures::AdventureInputManager::Singleton();
    ASSERT_NE(input, nullptr);
    // The handlers write to these two by reference. They are declared before the subscriptions, so
    // they are destroyed after them.
    std::vector<Adventures::AdventureObject*> clicked;
    int grounds = 0;
    const engine::Subscription onObject =
        input->OnClickedOnObject.Subscribe([&clicked](Adventures::AdventureObject* o) { clicked.push_back(o); });
    const engine::Subscription onGround = input->OnClickedOnGround.Subscribe([&grounds](engine::Vector3) { ++grounds; });
    // The fixture's tap, and a frame more for the click to land.
    const auto tapOn = [this](const Adventures::AdventureObject& object) {
        TapAt(object.GetSpriteCenter());
        harness->Step();
    };
    // Still hidden (the fog has not reached it): the tap is the ground's.
    ASSERT_FALSE(clickable->IsVisible());
    tapOn(*clickable);
    EXPECT_TRUE(clicked.empty()) << clickable->Id << " hidden";
    EXPECT_EQ(grounds, 1);
    // Shown in full, as the fog's clearing shows it, it takes the tap.
    clickable->FadeIn(1.f, 0.f);
    harness->StepSeconds(1.0);
    ASSERT_TRUE(clickable->IsVisible());
    tapOn(*clickable);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], clickable) << clickable->Id;
    // The count stays at 1 because a click that lands on an object is not reported as a ground
    // click too.
    EXPECT_EQ(grounds, 1);
    tapOn(*decoration);
    EXPECT_EQ(clicked.size(), 1u) << decoration->Id << " takes no tap";
    EXPECT_EQ(grounds, 2);
}

TEST_F(AdventureCameraOnTheIsland, ATapOnBlockedGroundPointsAtAStandingPalmAndFliesThere) {
    // The ground beside the start waits for a palm and a chest in the ground
    // cleared around it; a real tap on it goes the whole way: the input, the tap's
    // refusals, the blocker.
    Adventures::AdventureMapObjectsManager* objects = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(objects, nullptr);
    Adventures::AdventureObject* palm = objects->GetObjectByID("tree_palm_1");
    ASSERT_NE(palm, nullptr);
    // The arrow is expected to choose this very palm, so it must still be standing when the tap
    // comes.
    ASSERT_TRUE(palm->IsVisible() && !palm->IsLastState()) << "standing, in view";
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->arrowUI);
    Adventures::UIComponents::AdventureUIArrow* arrow = ui->arrowUI.Get();
    ASSERT_FALSE(arrow->IsShown());

    const engine::Vector3 blocked{1.5f, 1.5f, 0.f};
    // Touches are given in pixels, so the world point is projected first. The four checks below
    // make sure that the tap falls inside the view.
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(blocked);
    ASSERT_GT(at.x, 0.f);
    ASSERT_LT(at.x, static_cast<float>(OffscreenFrame::kWidth)) << "on screen from the start";
    ASSERT_GT(at.y, 0.f);
    ASSERT_LT(at.y, static_cast<float>(OffscreenFrame::kHeight));
    engine::Input::FeedTouchDown(0, {at.x, at.y});
    harness->Step();
    engine::Input::FeedTouchUp(0, {at.x, at.y});
    harness->Step();
    EXPECT_EQ(arrow->Target(), &palm->gameObject()) << "the first palm still standing";
    EXPECT_TRUE(camera->IsMoving()) << "the camera sets off for it";
    harness->StepSeconds(2.0);
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_FALSE(camera->IsMoving());
    const engine::Vector3 centre = palm->GetSpriteCenter();
    const engine::Vector3 there = camera->Position();
    EXPECT_NEAR(there.x, centre.x, 0.05f);
    // The camera cannot follow the palm past its bounds: with a palm at y 9 and an upper bound of
    // 7, the camera is expected at 7. That is why the palm's place on screen is checked separately
    // below.
    EXPECT_NEAR(there.y, std::clamp(centre.y, camera->Bounds().min.y, camera->Bounds().max.y), 0.05f);
    const engine::Vector3 seen = engine::Camera::main()->WorldToScreenPoint(centre);
    EXPECT_TRUE(seen.x > 0.f && seen.x < static_cast<float>(OffscreenFrame::kWidth) && seen.y > 0.f &&
                seen.y < static_cast<float>(OffscreenFrame::kHeight))
        << "the palm on screen";
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-blocker.png");
}

}  // namespace
