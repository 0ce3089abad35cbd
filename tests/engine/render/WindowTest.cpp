/*
 * Runs the engine in a real SDL window on a virtual X server and checks that its frames equal the
 * off-screen ones and that input, closing and resizing get through. A suite shares one Xvfb, while
 * each test gets its own window, drawer and input. Input tests push SDL events for that window,
 * step the harness so that WindowInput turns them into touches, wheel turns or keys, and then read
 * engine::Input, so the order push, step, read matters. Points go in with rows counted from the
 * top and come out counted from the bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/WindowInput.h"
#include "engine/render/WindowTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/Xvfb.h"

namespace {

using namespace rendertest;

using testsupport::Xvfb;

// Fixture with one X server for the suite and a fresh window for each test. Without an Xvfb binary
// the tests are skipped; with one that does not start they fail, so a broken server is not taken
// for a missing one.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (Xvfb::Binary().empty()) {
            // Leaves server_ null; SetUp tests the same condition first and skips before it
            // asserts on the pointer.
            return;
        }
        server_ = new Xvfb;
        if (!server_->Start()) {
            // A server that did not start is dropped, so that a null server_ makes the assert in
            // SetUp fail.
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        // WheelPinch is a suite of its own that sets up again through the same static, so no stale
        // pointer may stay behind.
        server_ = nullptr;
    }

    void SetUp() override {
        if (Xvfb::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb, installed by scripts/setup)";
        }
        ASSERT_NE(server_, nullptr) << "Xvfb did not start";
        // Has to come before the window is created, since SDL reads it when its video part starts.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        engine::WindowTarget::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.software = true;
        auto target = engine::WindowTarget::Create(options);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        // Taken before the move below, which leaves target empty.
        window = target.get();
        renderer = std::make_unique<engine::FrameDrawer>(std::move(target));
        renderer->SetKeepFrames(true);
        renderer->Install();
        input = std::make_unique<engine::WindowInput>(*window);
    }

    // The input was built on the window that renderer owns, so it goes first. This also runs after
    // a skipped SetUp, when both are null and the resets do nothing.
    void TearDown() override {
        input.reset();
        renderer.reset();
    }

    // Mixes a turned, partly transparent sprite, a coloured background and text, so that comparing
    // two frames covers rotation, blending and glyphs at once.
    void BuildScene() {
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>()->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1});
        engine::Transform::Of(*eye)->SetLocalPosition({0, 0, -10});
        auto* sprite = engine::GameObject::Create("S")->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(WholeSprite(SolidTexture("S", 30, 20, {200, 100, 50, 255})));
        sprite->SetColor({1, 1, 1, 0.75f});
        engine::Transform::Of(sprite->gameObject())->SetLocalEulerAngles({0, 0, 30});
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* label = canvas->CreateChild("Label");
        auto* rt = engine::RectTransform::Of(*label);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetSizeDelta({0, 30});
        label->AddComponent<engine::Text>()->SetText("Frame");
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static Xvfb* server_;
    testsupport::FrameHarness harness;
    // Not owned: the target belongs to renderer, and this pointer must not be used once renderer
    // is reset or replaced.
    engine::WindowTarget* window = nullptr;
    std::unique_ptr<engine::FrameDrawer> renderer;
    std::unique_ptr<engine::WindowInput> input;
};

Xvfb* WindowTest::server_ = nullptr;

// Takes window points, with y counted from the top. SDL copies the event into its queue, so the
// local one may go when the function returns.
void PushButton(Uint32 window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushMotion(Uint32 window, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    // Marks the left button as held, which makes the motion a drag.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 window, Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST_F(WindowTest, AWindowsFrameReadsBackEqualToTheOffScreenFrame) {
    BuildScene();
    harness.Step();
    const std::vector<std::uint8_t> shown = renderer->CaptureFrame();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    // Replacing renderer destroys the window with it, so the input built on that window has to go
    // before.
    input.reset();
    renderer = std::make_unique<engine::FrameDrawer>(engine::OffscreenTarget::Create(kWidth, kHeight));
    // Takes the window drawer's place, so the next step draws the same scene into memory.
    renderer->Install();
    harness.Step();
    const std::vector<std::uint8_t> offscreen = renderer->CaptureFrame();
    EXPECT_TRUE(shown == offscreen) << "the window and the memory frame differ";
    // And the frame is not just the background.
    EXPECT_GT(renderer->lastFrameStats().glyphs, 0);
    EXPECT_EQ(renderer->lastFrameStats().sprites, 1);
}

// A window's frame is kept in a texture of its own and drawn again only where
// it changed; frames that change whole one after the other (the camera
// moving) go straight onto the window. Whichever way a frame came, it reads
// back as the off-screen frame of the same scene.
TEST_F(WindowTest, FramesDrawnOverKeptOnesReadBackEqualToTheOffScreenFrame) {
    BuildScene();
    engine::Transform* eye = engine::Transform::Of(engine::Camera::main()->gameObject());
    // A new drawer has no kept frame and draws the scene from nothing. DrawFrame is called
    // directly, without a harness step, so the scene is still the one that the window has just
    // shown.
    const auto offscreen = [&] {
        engine::FrameDrawer fresh(engine::OffscreenTarget::Create(kWidth, kHeight));
        fresh.DrawFrame();
        return fresh.CaptureFrame();
    };
    harness.Step();
    for (int i = 1; i <= 3; ++i) {
        // Moved, and its background changed: every pixel of the frame changes.
        eye->SetLocalPosition({0.3f * static_cast<float>(i), 0, -10});
        engine::Camera::main()->SetBackgroundColor({0.1f * static_cast<float>(i), 0.3f, 0.4f, 1});
        harness.Step();
        EXPECT_EQ(renderer->lastFrameStats().redrawnShare, 1.0f);
        EXPECT_TRUE(renderer->CaptureFrame() == offscreen()) << "moving frame " << i;
    }
    // Still again: a small change is drawn over the kept frame.
    harness.Step();
    // The step above drew the scene unchanged, so the share measured below comes from the sprite's
    // new colour alone.
    auto* sprite = engine::SceneManager::FindObjectOfType<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    sprite->SetColor({0.2f, 0.9f, 0.4f, 1});
    harness.Step();
    // Being equal to a full drawing as well shows that the part left undrawn was still right.
    EXPECT_LT(renderer->lastFrameStats().redrawnShare, 0.5f);
    EXPECT_TRUE(renderer->CaptureFrame() == offscreen()) << "after the camera stopped";
}

// Follows one finger from press to release, one phase a step. The finger is still listed in the
// frame that ends it and is gone in the next. Row 40 of 120 comes out as y 80.
TEST_F(WindowTest, MouseEventsBecomeTouchesWithTheirPhases) {
    const Uint32 id = window->windowId();
    PushButton(id, SDL_MOUSEBUTTONDOWN, 30, 40);
    harness.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1u);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    // Window rows count down from the top, screen points up from the bottom.
    EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{30, kHeight - 40}));
    PushMotion(id, 35, 40);
    harness.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, (engine::Vector2{5, 0}));
    harness.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    PushButton(id, SDL_MOUSEBUTTONUP, 35, 40);
    harness.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    harness.Step();
    EXPECT_EQ(engine::Input::touchCount(), 0u);
}

// The second finger mirrors the first about the press point: moving from x 80 to 100 puts it at 2
// * 80 - 100, which is 60. Ctrl counts at the press; it is let go before the drag, and both
// fingers stay.
TEST_F(WindowTest, CtrlDragIsASecondFingerForPinches) {
    const Uint32 id = window->windowId();
    // This state is global to SDL, so it is cleared again right after the step that handles the
    // press.
    SDL_SetModState(KMOD_LCTRL);
    PushButton(id, SDL_MOUSEBUTTONDOWN, 80, 60);
    harness.Step();
    SDL_SetModState(KMOD_NONE);
    ASSERT_EQ(engine::Input::touchCount(), 2u);
    PushMotion(id, 100, 60);
    harness.Step();
    ASSERT_EQ(engine::Input::touchCount(), 2u);
    const engine::Vector2 a = engine::Input::GetTouch(0).position;
    const engine::Vector2 b = engine::Input::GetTouch(1).position;
    EXPECT_EQ(a, (engine::Vector2{100, 60}));
    EXPECT_EQ(b, (engine::Vector2{60, 60})) << "mirrored about the press point";
    EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Moved);
    PushButton(id, SDL_MOUSEBUTTONUP, 100, 60);
    harness.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Ended);
}

// The cast to a whole number cuts off fractions, half a turn becoming 0, so preciseY carries the
// exact value. Flipped leaves the numbers alone and reverses what they mean.
void PushWheel(Uint32 window, float turns, int x, int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window;
    e.wheel.y = static_cast<Sint32>(turns);
    e.wheel.preciseY = turns;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    SDL_PushEvent(&e);
}

struct WheelCase {
    const char* name;
    std::vector<float> turns;  // wheel events of the first frame
    bool flipped;
    // 1 when the turns cancel out, in which case the test expects the fingers to be Stationary.
    float spreadFactor;  // the fingers' distance after the turns, against the start
};

void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }

class WheelPinch : public WindowTest, public ::testing::WithParamInterface<WheelCase> {};

// The wheel's turns play out over several frames: the fingers come down at the starting spread,
// the turns move them in the next frame, a frame without turns ends them, and one more clears
// them.
TEST_P(WheelPinch, TwoFingersAboutThePointerSpreadByTheTurns) {
    const WheelCase& c = GetParam();
    const Uint32 id = window->windowId();
    for (float turns : c.turns) {
        PushWheel(id, turns, 80, 40, c.flipped);
    }
    harness.Step();
    // Down either side of the pointer (window rows count from the top).
    const float start = engine::WindowInput::kWheelStartSpread * static_cast<float>(std::min(kWidth, kHeight));
    // The shorter side is 120, so each finger starts 120 * kWheelStartSpread to one side of the
    // pointer, and row 40 is y 80.
    const engine::Vector2 centre{80, kHeight - 40};
    ASSERT_EQ(engine::Input::touchCount(), 2u);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0).position, (centre - engine::Vector2{start, 0}));
    EXPECT_EQ(engine::Input::GetTouch(1).position, (centre + engine::Vector2{start, 0}));

    // The turns move them on the next frame, symmetrically.
    harness.Step();
    ASSERT_EQ(engine::Input::touchCount(), 2u);
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    const engine::TouchPhase moved =
        c.spreadFactor == 1.0f ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
    EXPECT_EQ(a.phase, moved);
    EXPECT_EQ(b.phase, moved);
    // The distance between the fingers starts at 2 * start, so after one turn up it is 2 * start *
    // kWheelStep.
    EXPECT_NEAR((b.position - a.position).x, 2 * start * c.spreadFactor, 1e-3f);
    EXPECT_FLOAT_EQ(a.position.y, centre.y);
    EXPECT_FLOAT_EQ(b.position.y, centre.y);
    EXPECT_NEAR((a.position.x + b.position.x) * 0.5f, centre.x, 1e-3f) << "about the pointer";

    // A frame without turns lifts both, where they were.
    harness.Step();
    ASSERT_EQ(engine::Input::touchCount(), 2u);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::GetTouch(0).position, a.position);
    harness.Step();
    EXPECT_EQ(engine::Input::touchCount(), 0u);
}

// A turn up multiplies the distance by kWheelStep and a turn down divides it. Two in one frame
// multiply twice, while 2 and -2 add up to 0 and leave it as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelPinch,
    ::testing::Values(WheelCase{"UpSpreads", {1.0f}, false, engine::WindowInput::kWheelStep},
                      WheelCase{"DownCloses", {-1.0f}, false, 1.0f / engine::WindowInput::kWheelStep},
                      WheelCase{"FlippedUpCloses", {1.0f}, true, 1.0f / engine::WindowInput::kWheelStep},
                      WheelCase{"TurnsOfAFrameAddUp",
                                {1.0f, 1.0f},
                                false,
                                engine::WindowInput::kWheelStep * engine::WindowInput::kWheelStep},
                      WheelCase{"ThereAndBackIsNoZoom", {2.0f, -2.0f}, false, 1.0f}),
    [](const ::testing::TestParamInfo<WheelCase>& i) { return std::string(i.param.name); });

// A scene that zooms with the wheel itself holds it: the notches arrive as
// such, a frame's worth at a time, and no finger goes down for them.
TEST_F(WindowTest, AHeldWheelGivesNotchesAndNoFingers) {
    const Uint32 id = window->windowId();
    engine::Input::HoldWheel(true);
    PushWheel(id, 1.0f, 80, 40);
    PushWheel(id, 1.0f, 80, 40, true);
    PushWheel(id, 2.0f, 80, 40);
    harness.Step();
    // The flipped turn counts against the others: 1 - 1 + 2 is 2.
    EXPECT_FLOAT_EQ(engine::Input::wheelTurns(), 2.0f);
    EXPECT_EQ(engine::Input::touchCount(), 0u);
    harness.Step();
    EXPECT_FLOAT_EQ(engine::Input::wheelTurns(), 0.0f) << "a frame's notches are that frame's only";
    EXPECT_EQ(engine::Input::touchCount(), 0u);

    // Let go, the wheel pinches again.
    engine::Input::HoldWheel(false);
    PushWheel(id, 1.0f, 80, 40);
    harness.Step();
    EXPECT_FLOAT_EQ(engine::Input::wheelTurns(), 0.0f);
    EXPECT_EQ(engine::Input::touchCount(), 2u);
}

// The pinch stays centred on x 50, where the first turn came, although later turns arrive at x 10.
TEST_F(WindowTest, WheelPinchGoesOnWhileTheWheelTurnsAndGivesWayToAPress) {
    const Uint32 id = window->windowId();
    PushWheel(id, 1.0f, 50, 60);
    harness.Step();
    // Starting from 0, the first comparison just asks that the second finger is to the right of
    // the first; later ones ask that the distance grows.
    float last = 0;
    for (int frame = 0; frame < 3; ++frame) {
        PushWheel(id, 1.0f, 10, 10);  // the pointer moving mid-pinch does not move the centre
        harness.Step();
        ASSERT_EQ(engine::Input::touchCount(), 2u);
        ASSERT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved) << frame;
        const float spread = engine::Input::GetTouch(1).position.x - engine::Input::GetTouch(0).position.x;
        EXPECT_GT(spread, last) << frame;
        EXPECT_NEAR((engine::Input::GetTouch(1).position.x + engine::Input::GetTouch(0).position.x) * 0.5f, 50.0f,
                    1e-3f);
        last = spread;
    }
    // A press lifts the wheel's fingers; its own finger comes down next frame.
    PushButton(id, SDL_MOUSEBUTTONDOWN, 30, 40);
    PushWheel(id, 1.0f, 30, 40);  // ignored while the button is held
    harness.Step();
    // These two are still the wheel's fingers in their last frame. The pressed finger is held back
    // until they are gone, so the three are not listed together.
    ASSERT_EQ(engine::Input::touchCount(), 2u);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Ended);
    harness.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1u);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{30, kHeight - 40}));
    harness.Step();
    EXPECT_EQ(engine::Input::touchCount(), 1u) << "the held button's wheel made no fingers";
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
}

// Each key is released again, so that the second one has a press of its own to report.
TEST_F(WindowTest, EscapeAndBackspaceAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        PushKey(window->windowId(), SDL_KEYDOWN, key);
        harness.Step();
        EXPECT_TRUE(engine::Input::GetCancelDown());
        PushKey(window->windowId(), SDL_KEYUP, key);
        harness.Step();
        EXPECT_FALSE(engine::Input::GetCancelDown());
    }
}

TEST_F(WindowTest, LosingTheFocusMidPressCancelsTheFingersInsteadOfLiftingThem) {
    const Uint32 id = window->windowId();
    // Pushed twice in this test; SDL queues a copy each time, so the same struct can be used
    // again.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = id;
    SDL_PushEvent(&e);  // nothing is pressed yet: nothing to cancel
    harness.Step();
    EXPECT_EQ(engine::Input::touchCount(), 0u);

    PushButton(id, SDL_MOUSEBUTTONDOWN, 30, 40);
    harness.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1u);
    SDL_PushEvent(&e);
    harness.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1u);
    // Canceled and not Ended: code that acts on a release must not take the lost focus for a tap.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
    EXPECT_FALSE(engine::Input::GetPointerUp()) << "a canceled finger is no release";
    PushButton(id, SDL_MOUSEBUTTONUP, 30, 40);  // the late release belongs to no finger
    harness.Step();
    EXPECT_EQ(engine::Input::touchCount(), 0u);
    harness.Step();
    EXPECT_EQ(engine::Input::touchCount(), 0u);
}

TEST_F(WindowTest, ClosingTheWindowQuitsTheRun) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = window->windowId();
    SDL_PushEvent(&e);
    engine::Application::SetTargetFrameRate(0);
    // The large count is just an upper bound. If the close were missed, the run would still come
    // to an end and fail on the number of frames.
    EXPECT_EQ(engine::Application::RunFor(100000), 1) << "the frame that saw the close is the last";
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_TRUE(input->closeRequested());
}

TEST_F(WindowTest, AResizeChangesTheScreenTheCanvasAndCameraRead) {
    BuildScene();
    SDL_SetWindowSize(window->window(), 200, 100);
    // The new size arrives through the window's events: a bounded number of frames.
    for (int i = 0; i < 100 && !(window->size() == engine::Vector2Int{200, 100}); ++i) {
        harness.Step();
    }
    // One more step with the new size in place, so that the camera, the canvas and the captured
    // frame are read after a full frame of 200 x 100.
    harness.Step();
    ASSERT_EQ(window->size(), (engine::Vector2Int{200, 100}));
    EXPECT_EQ(engine::Camera::main()->pixelWidth(), 200);
    EXPECT_EQ(engine::Camera::main()->pixelHeight(), 100);
    auto* canvas = engine::SceneManager::FindObjectOfType<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->screenSize(), (engine::Vector2{200, 100}));
    EXPECT_EQ(renderer->CaptureFrame().size(), 200u * 100u * 4u);
}

}  // namespace
