/*
 * Feeds raw touch events into Input, steps the frame harness and checks what buttons, drag
 * handlers and scroll views then received. A fed event reaches the interface when a frame runs, so
 * the tests feed, step and only then look. Input and EventSystem keep static state that outlives a
 * test, which is why it is reset around the tests here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::EventSystem;
using engine::Input;
using engine::RectTransform;
using engine::Vector2;

// Writes the drag events it gets into a shared log.
class DragLog : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    explicit DragLog(std::vector<std::string>* log) : log_(log) {}
    void OnBeginDrag(const engine::PointerEventData&) override { log_->push_back("begin"); }
    void OnDrag(const engine::PointerEventData& data) override {
        // The cast drops any fraction, so the tests move the finger by whole pixels and can
        // compare the log as text.
        log_->push_back("drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(const engine::PointerEventData&) override { log_->push_back("end"); }

private:
    std::vector<std::string>* log_;
};

// The device's pointer reaching the interface through the frame loop: the
// input is fed as the window's event pump feeds it (raw finger events between
// frames, screen pixels from the bottom-left corner), and the scene's event
// system takes it at its frame.
class PointerThroughFrames : public UiFixture {
protected:
    PointerThroughFrames() {
        // Reset on the way in as well as in the destructor, so a finger left down by another test
        // cannot become this test's pointer.
        Input::ResetStaticParams();
        eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~PointerThroughFrames() override { Input::ResetStaticParams(); }

    Button* MakeButton(const char* name, Vector2 screenPosition, int* clicks) {
        // The rect is centred on the position: a button at (200, 400) covers x 150 to 250 and y
        // 370 to 430. The positions in the tests rely on this.
        RectTransform* rt = AddRect(canvasObject, name, {100, 60});
        rt->SetPosition({screenPosition.x, screenPosition.y, 0});
        rt->gameObject().AddComponent<engine::Image>();
        auto* button = rt->gameObject().AddComponent<Button>();
        // The callback keeps a raw pointer to the test's counter while the subscription lives in
        // the fixture, so the button must not be clicked once the test body has returned.
        subscriptions.push_back(button->onClick().Subscribe([clicks] { ++*clicks; }));
        return button;
    }

    EventSystem* eventSystem = nullptr;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(PointerThroughFrames, TapsClickTheButtonUnderTheFinger) {
    int left = 0;
    int right = 0;
    MakeButton("left", {200, 400}, &left);
    MakeButton("right", {800, 400}, &right);
    harness.Step();

    const struct {
        const char* name;
        Vector2 down;
        Vector2 up;
        bool sameFrame;  // down and up fed before one frame
        int left;
        int right;
    } cases[] = {
        {"tap over a frame", {200, 400}, {200, 400}, false, 1, 0},
        {"tap within one frame", {800, 400}, {800, 400}, true, 0, 1},
        {"small slip stays a tap", {200, 400}, {205, 402}, false, 1, 0},
        {"lifted off the button", {200, 400}, {500, 400}, false, 0, 0},
        {"pressed beside it", {500, 400}, {800, 400}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        left = right = 0;
        Input::FeedTouchDown(0, c.down);
        // When both events come before one frame, that frame has to handle the press and the
        // release in turn; looking only at the final state, finger up, would lose the tap.
        if (!c.sameFrame) {
            harness.Step();
            EXPECT_EQ(left + right, 0) << "a press alone clicks nothing";
        }
        Input::FeedTouchUp(0, c.up);
        // The counts are exact, so the extra frame also shows that a click is not delivered twice.
        harness.Step(2);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(PointerThroughFrames, AFingerMovedPastTheThresholdDragsAndClicksNothing) {
    std::vector<std::string> log;
    int clicks = 0;
    Button* button = MakeButton("panel", {500, 400}, &clicks);
    button->gameObject().AddComponent<DragLog>(&log);
    harness.Step();

    Input::FeedTouchDown(0, {500, 400});
    harness.Step();
    Input::FeedTouchMove(0, {506, 400});  // under the threshold
    harness.Step();
    // Now 20 pixels from the press, so the drag begins. Its first delta is measured from the
    // previous move at 506, not from the press, hence "drag 14".
    Input::FeedTouchMove(0, {520, 400});
    harness.Step();
    harness.Step();  // a frame without a move drags nothing
    Input::FeedTouchMove(0, {530, 400});
    harness.Step();
    // Moved and lifted between two frames: the move is not lost.
    Input::FeedTouchMove(0, {545, 400});
    Input::FeedTouchUp(0, {545, 400});
    harness.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag 14", "drag 10", "drag 15", "end"}));
    // The finger was lifted at 545, still on the button, which reaches to 550. It is the drag that
    // cancels the click, not the place of release.
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerThroughFrames, AScrollListFollowsTheFinger) {
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = MakeVerticalScrollView(&content);
    // With inertia the content could glide on after the finger lifts, and the last check expects
    // it to stay where it was left.
    scroll->SetInertia(false);
    harness.Step();
    ASSERT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);

    Input::FeedTouchDown(0, {500, 380});
    harness.Step();
    // The move to 400 is 20 pixels and only starts the drag; the content then follows from there,
    // 460 - 400 = 60, and not the 80 pixels since the press.
    for (float y : {400.0f, 430.0f, 460.0f}) {
        Input::FeedTouchMove(0, {500, y});
        harness.Step();
    }
    // The drag starts past the threshold, where the finger then was.
    EXPECT_NEAR(content->anchoredPosition().y, 60.0f, 0.01f);
    Input::FeedTouchUp(0, {500, 460});
    harness.Step(3);
    EXPECT_NEAR(content->anchoredPosition().y, 60.0f, 0.01f);
}

TEST_F(PointerThroughFrames, OnlyTheFirstFingerIsThePointer) {
    int left = 0;
    int right = 0;
    MakeButton("left", {200, 400}, &left);
    MakeButton("right", {800, 400}, &right);
    harness.Step();

    Input::FeedTouchDown(0, {200, 400});
    harness.Step();
    // A second finger comes and goes on the other button: a pinch's, not a tap.
    Input::FeedTouchDown(1, {800, 400});
    harness.Step();
    Input::FeedTouchUp(1, {800, 400});
    harness.Step();
    EXPECT_EQ(right, 0);
    Input::FeedTouchUp(0, {200, 400});
    harness.Step();
    // The first finger still owns its press after the other one came and went, so its release
    // clicks.
    EXPECT_EQ(left, 1);

    // Once the first finger is up, the next one to go down is the pointer.
    Input::FeedTouchDown(1, {800, 400});
    harness.Step();
    Input::FeedTouchUp(1, {800, 400});
    harness.Step();
    // The pointer is not bound to finger 0: with no other finger down, finger 1 can tap too.
    EXPECT_EQ(right, 1);
}

TEST_F(PointerThroughFrames, OfTwoEventSystemsOneFeedsThePointerUntilItIsGone) {
    std::vector<std::string> log;
    int clicks = 0;
    MakeButton("panel", {500, 400}, &clicks)->gameObject().AddComponent<DragLog>(&log);
    auto* second = engine::GameObject::Create("SecondEventSystem")->AddComponent<EventSystem>();
    harness.Step();
    EXPECT_FALSE(second->isCurrent());

    // Returns a copy of the log, since the next call clears it. If both event systems fed the
    // pointer, entries would show up twice.
    const auto dragOnce = [&] {
        log.clear();
        Input::FeedTouchDown(0, {500, 400});
        harness.Step();
        Input::FeedTouchMove(0, {520, 400});
        harness.Step();
        Input::FeedTouchUp(0, {520, 400});
        harness.Step();
        return log;
    };
    EXPECT_EQ(dragOnce(), (std::vector<std::string>{"begin", "drag 20", "end"}));

    // The scene of the first one goes: the second takes the pointer over.
    ASSERT_TRUE(eventSystem->isCurrent());
    // The handover is checked after a frame has run, not straight after Destroy.
    engine::Object::Destroy(&eventSystem->gameObject());
    harness.Step();
    EXPECT_TRUE(second->isCurrent());
    EXPECT_EQ(dragOnce(), (std::vector<std::string>{"begin", "drag 20", "end"}));
}

TEST(PointerWithoutEventSystem, ReachesNoButton) {
    testsupport::FrameHarness harness;
    // The canvas is built by hand here because this test must run without an event system
    // component in the scene.
    engine::EventSystem::ResetStaticParams();
    Input::ResetStaticParams();
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->SetScreenSize({1000.0f, 800.0f});
    engine::GameObject* object = canvasObject->CreateChild("button");
    engine::RectTransform::Of(*object)->SetSizeDelta({100, 60});
    engine::RectTransform::Of(*object)->SetPosition({500, 400, 0});
    object->AddComponent<engine::Image>();
    int clicks = 0;
    auto subscription = object->AddComponent<Button>()->onClick().Subscribe([&] { ++clicks; });
    harness.Step();
    Input::FeedTouchDown(0, {500, 400});
    harness.Step();
    Input::FeedTouchUp(0, {500, 400});
    harness.Step(2);
    EXPECT_EQ(clicks, 0) << "the pointer is the scene's event system's to feed";
    // Click works without an event system in the scene. It also proves that the button could be
    // hit all along, so the zero above is not the result of a wrong layout.
    EXPECT_EQ(engine::EventSystem::Click({500, 400}), object);
    EXPECT_EQ(clicks, 1);
    engine::EventSystem::ResetStaticParams();
}

}  // namespace
