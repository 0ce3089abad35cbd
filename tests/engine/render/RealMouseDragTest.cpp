// Drags made with the X server's real mouse (Xvfb, moved and pressed through
// the X test extension) reach the interface's drag handlers through the whole
// path a person's mouse takes: the server's events, the window's event pump,
// the device input and the scene's event system.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/WindowInput.h"
#include "engine/render/WindowTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/RealMouseWindow.h"

namespace {

using engine::Vector2;

struct Seen {
    std::vector<std::string> kinds;
    Vector2 dragged{};
    Vector2 pressedAt{};
    Vector2 endedAt{};
};

class DragRecorder : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    explicit DragRecorder(Seen* seen) : seen_(seen) {}
    void OnPointerDown(const engine::PointerEventData& data) override {
        seen_->kinds.push_back("down");
        seen_->pressedAt = data.pressPosition;
    }
    void OnPointerUp(const engine::PointerEventData&) override { seen_->kinds.push_back("up"); }
    void OnBeginDrag(const engine::PointerEventData&) override { seen_->kinds.push_back("begin"); }
    void OnDrag(const engine::PointerEventData& data) override {
        if (seen_->kinds.empty() || seen_->kinds.back() != "drag") {
            seen_->kinds.push_back("drag");
        }
        seen_->dragged = seen_->dragged + data.delta;
    }
    void OnEndDrag(const engine::PointerEventData& data) override {
        seen_->kinds.push_back("end");
        seen_->endedAt = data.position;
    }

private:
    Seen* seen_;
};

class RealMouseDrag : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        if (const std::string why = testsupport::RealMouseWindow::Unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        const std::string failed = realMouse.Open(kWidth, kHeight);
        ASSERT_TRUE(failed.empty()) << failed;
        harness.Step(3);
    }

    void TearDown() override {
        realMouse.Close();
    }

    // A screen point of the drawable area (bottom-left origin) on the X
    // server's screen.
    void MouseTo(Vector2 screen) {
        realMouse.MoveTo(screen);
    }

    // Frames until the condition holds: the server's events reach the
    // window's queue on their own time. Bounded.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness.Step();
        }
        return done();
    }

    // A 60-pixel box at (80, 80) on a canvas of the window's size that
    // records what its pointer handlers are told.
    void AddRecordedBox(Seen& seen) {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* box = canvasObject->CreateChild("Box");
        engine::RectTransform::Of(*box)->SetSizeDelta({60.0f, 60.0f});
        engine::RectTransform::Of(*box)->SetPosition({80.0f, 80.0f, 0.0f});
        box->AddComponent<engine::Image>();
        box->AddComponent<DragRecorder>(&seen);
        harness.Step();
    }

    testsupport::RealMouseWindow realMouse;
    testsupport::FrameHarness harness;
};

TEST_F(RealMouseDrag, PressMoveAndReleaseBeginDragAndEndADragCarryingTheMovement) {
    Seen seen;
    AddRecordedBox(seen);

    MouseTo({80.0f, 80.0f});
    harness.Step(2);
    realMouse.mouse.Press();
    ASSERT_TRUE(StepUntil([&] { return !seen.kinds.empty(); }));
    // Ten moves of 8 pixels right and 4 up, a frame or more each.
    for (int i = 1; i <= 10; ++i) {
        MouseTo({80.0f + 8.0f * static_cast<float>(i), 80.0f + 4.0f * static_cast<float>(i)});
        const Vector2 expected{8.0f * static_cast<float>(i), 4.0f * static_cast<float>(i)};
        StepUntil([&] { return engine::EventSystem::pointerPosition() == Vector2{80.0f, 80.0f} + expected; });
    }
    realMouse.mouse.Release();
    ASSERT_TRUE(StepUntil([&] { return !seen.kinds.empty() && seen.kinds.back() == "end"; }));

    EXPECT_EQ(seen.kinds, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_FLOAT_EQ(seen.pressedAt.x, 80.0f);
    EXPECT_FLOAT_EQ(seen.pressedAt.y, 80.0f);
    EXPECT_FLOAT_EQ(seen.endedAt.x, 160.0f);
    EXPECT_FLOAT_EQ(seen.endedAt.y, 120.0f);
    // The drag's deltas add up to the way the mouse went once the drag had
    // begun: the first move (under the threshold of 10) only arms it.
    EXPECT_FLOAT_EQ(seen.dragged.x, 72.0f);
    EXPECT_FLOAT_EQ(seen.dragged.y, 36.0f);
}

// A quick flick: the button goes down on the box and the mouse is far away
// before the client's next frame. The press is the box's, where it came
// down, and the drag carries the whole way.
TEST_F(RealMouseDrag, AFlickPressedAndCarriedOffWithinOneFrameDragsWhatItWasPressedOn) {
    Seen seen;
    AddRecordedBox(seen);

    MouseTo({80.0f, 80.0f});
    harness.Step(2);
    // Pressed and carried 120 pixels off with no frame in between.
    realMouse.mouse.Press();
    MouseTo({200.0f, 80.0f});
    realMouse.mouse.Sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(StepUntil([&] { return engine::EventSystem::pointerPosition() == Vector2{200.0f, 80.0f}; }));
    realMouse.mouse.Release();
    ASSERT_TRUE(StepUntil([&] { return !seen.kinds.empty() && seen.kinds.back() == "end"; }));

    EXPECT_EQ(seen.kinds, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_FLOAT_EQ(seen.pressedAt.x, 80.0f);
    EXPECT_FLOAT_EQ(seen.endedAt.x, 200.0f);
}

}  // namespace
