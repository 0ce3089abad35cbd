// The adventure input: real touches fed to the device layer, frame by frame,
// over real colliders and a real canvas, turned into the input's events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/ui/UIComponent.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureInputManager;
using engine::Vector2;

// Rounds to hundredths so that small float errors do not break comparisons of the log, and drops
// trailing zeros: 40.001 becomes "40" and 0.5 stays "0.5".
std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 100.f) / 100.f);
    return text;
}

// An interface element that says what the input did to it.
class PressableElement : public Adventures::UIComponents::UIComponent {
public:
    // The three handlers write into the vector the test supplies and do nothing else, so the
    // sequence of entries is the sequence of calls.
    void OnClickDown() override { log->push_back("element down"); }
    void OnClickCancel() override { log->push_back("element cancel"); }
    void OnClickUp() override { log->push_back("element up"); }
    // Not owned. It has to be set before the first touch, as the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
};

// An 800 x 800 screen over the island's map scene, the camera at the origin
// fully zoomed in (160 pixels a world unit; the screen's middle is the
// origin), a drag threshold of 20 pixels.
class AdventureInput : public adventuretest::AdventureMapScene {
protected:
    // The order matters at the end: screen density and settings come first, then the input is
    // switched off and on to pick up the threshold, and the listeners are added last so that they
    // hear nothing of the setup.
    void SetUp() override {
        AdventureMapScene::SetUp();
        engine::Screen::SetSize(800, 800);
        // 254 dots an inch are 100 pixels a centimetre, so the 0.2 cm set below come to 20 pixels.
        engine::Screen::SetDpi(254.f);
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->camera.drag_treshold_2 = 0.2f;
        MainManager::settings->camera.zoom_sensitivity = 1.f;
        engine::GameObject* cameraObject = harness.scene().CreateObject("AdventureCamera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<Adventures::AdventureCameraManager>();
        Adventures::AdventureCameraManager::Initialize(0.f, 0.f);
        // The threshold is taken when the input is switched on.
        input->SetEnabled(false);
        input->SetEnabled(true);
        Listen();
    }

    // Each event of the input is turned into a short line in one shared log, so a test can compare
    // both what was heard and in which order across events.
    void Listen() {
        const auto say = [this](std::string what) { log.push_back(std::move(what)); };
        subs.push_back(input->OnPointerDown.Subscribe([say](Vector2) { say("down"); }));
        subs.push_back(input->OnPointerDownMissedUI.Subscribe([say](Vector2) { say("missed ui"); }));
        subs.push_back(input->OnPointerUp.Subscribe([say](Vector2) { say("up"); }));
        subs.push_back(input->OnPointerDragStart.Subscribe([say](Vector2) { say("drag start"); }));
        subs.push_back(input->OnPointerDrag.Subscribe([say](Vector2 d) {
            // A frame without movement says nothing worth reading.
            if (d.x != 0.f || d.y != 0.f) {
                say("drag " + Num(d.x) + "," + Num(d.y));
            }
        }));
        subs.push_back(input->OnPointerDragEnd.Subscribe([say](Vector2) { say("drag end"); }));
        // A zoom of zero is left out for the same reason as an empty drag, so a frame in which the
        // fingers keep their distance adds no line.
        subs.push_back(input->OnZoom.Subscribe([say](float a) {
            if (a != 0.f) {
                say("zoom " + Num(a));
            }
        }));
        // A hold without an object is left out, while a click without one is written as "none"
        // below and would make a comparison fail.
        subs.push_back(input->OnHoldOnObject.Subscribe([say](Adventures::AdventureObject* o) {
            if (o != nullptr) {
                say("hold " + o->Id);
            }
        }));
        subs.push_back(input->OnClickedOnObject.Subscribe(
            [say](Adventures::AdventureObject* o) { say("object " + (o ? o->Id : std::string("none"))); }));
        subs.push_back(input->OnClickedOnGround.Subscribe(
            [say](engine::Vector3 p) { say("ground " + Num(p.x) + "," + Num(p.y)); }));
        subs.push_back(input->OnClick.Subscribe([say](Vector2) { say("click"); }));
        subs.push_back(input->OnPointerUpUI.Subscribe([say](Adventures::UIComponents::UIComponent*) { say("ui up"); }));
    }

    // A world point's pixel on this screen.
    static Vector2 Px(float x, float y) { return Vector2{400.f + x * 160.f, 400.f + y * 160.f}; }

    // Down, Move and Up each feed one touch and then run one frame, so every step of a gesture is
    // seen by the input in a frame of its own.
    void Down(Vector2 p, int finger = 0) {
        engine::Input::FeedTouchDown(finger, p);
        harness.Step();
    }
    void Move(Vector2 p, int finger = 0) {
        engine::Input::FeedTouchMove(finger, p);
        harness.Step();
    }
    void Up(Vector2 p, int finger = 0) {
        engine::Input::FeedTouchUp(finger, p);
        harness.Step();
    }
    // The camera back over the origin, still: a drag before moved it.
    static void Recentre() {
        // The speed is cleared as well as the position, otherwise the camera could drift on after
        // a drag and world points would no longer match their pixels.
        Adventures::AdventureCameraManager* camera = Adventures::AdventureCameraManager::Singleton();
        camera->SetPosition(Vector2{0.f, 0.f});
        camera->ResetVelocity();
    }
    // Press and release fall in separate frames, and a third frame passes with no finger down.
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
        harness.Step();
    }

    // Two rocks whose 1 x 1 colliders on the map objects' layer overlap
    // around (0.5, 0): "high" stands higher on the map than "low".
    void TwoOverlappingRocks() {
        Build(adventuretest::Json(R"({"templates": [{"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_rock"}}}],
                       "objects": [{"id": "high", "template": "rock", "position": [0.5, 0.25]},
                                   {"id": "low", "template": "rock", "position": [0.5, -0.25]}]})"));
        // The squares are 1 unit wide, "high" reaching from -0.25 to 0.75 in height and "low" from
        // -0.75 to 0.25. They share the band from -0.25 to 0.25, so a touch at height 0 hits both.
        for (const char* id : {"high", "low"}) {
            // A failed assertion leaves this helper but not the test that called it, so the caller
            // has to check HasFatalFailure afterwards.
            ASSERT_NE(Object(id), nullptr) << id;
            auto* collider = Object(id)->gameObject().AddComponent<engine::BoxCollider2D>();
            collider->SetSize({1.f, 1.f});
            // The input looks for map objects on this layer; without it the taps would go through
            // to the ground.
            collider->SetLayer(AdventureInputManager::ADVENTURE_OBJECT_LAYER);
        }
        // A frame runs with the new colliders in place, and the log is then emptied so that the
        // test begins with its own touches.
        harness.Step();
        log.clear();
    }

    // The centre is given in screen pixels and converted to an offset from the middle of the
    // canvas: (100, 100) becomes (-300, -300), and the element covers pixels 50 to 150 each way.
    // The canvas is made on the first call and used again by later ones.
    engine::RectTransform* AddCanvasElement(const char* name, Vector2 centre) {
        if (canvas == nullptr) {
            canvas = harness.scene().CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>()->SetScreenSize({800.f, 800.f});
            engine::RectTransform::Of(*canvas)->SetSizeDelta({800.f, 800.f});
        }
        engine::GameObject* object = canvas->CreateChild(name);
        auto* rect = engine::RectTransform::Of(*object);
        rect->SetSizeDelta({100.f, 100.f});
        rect->SetAnchoredPosition({centre.x - 400.f, centre.y - 400.f});
        // The image is what a touch lands on. It is enough to keep the finger from the map, even
        // without a clickable component.
        object->AddComponent<engine::Image>();
        return rect;
    }

    std::vector<std::string> log;
    // Kept with the fixture so that the subscriptions last as long as the log their handlers write
    // to.
    std::vector<engine::Subscription> subs;
    engine::GameObject* canvas = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(AdventureInput, TouchesBecomePressesDragsPinchesAndClicks) {
    enum class Act { Down, Move, Up, Cancel, Wheel, Frame };
    struct Touch {
        Act act;
        Vector2 at;
        int finger = 0;  // the wheel's notches for Act::Wheel
    };
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        Log heard;
    };
    const Vector2 mid{400, 400};
    // In the pinch the first finger rests at 440. The second lands at 640, a distance of 200;
    // moving to 600 makes it 160, heard as "zoom 40", and moving to 700 makes it 260, heard as
    // "zoom -100". A positive value means the fingers came closer. Lifting the second finger adds
    // no line; "up" and "drag end" come with the first.
    const Case cases[] = {
        {"a tap clicks the ground it went down on",
         {{Act::Down, mid}, {Act::Up, mid}},
         {"down", "missed ui", "up", "ground 0,0", "click"}},
        {"a slip within the threshold still clicks, where the finger went down",
         {{Act::Down, mid}, {Act::Move, {420, 400}}, {Act::Up, {420, 400}}},
         {"down", "missed ui", "up", "ground 0,0", "click"}},
        {"past the threshold it drags, frame by frame, and ends without a click",
         {{Act::Down, mid}, {Act::Move, {430, 400}}, {Act::Move, {430, 350}}, {Act::Up, {430, 350}}},
         {"down", "missed ui", "drag start", "drag 30,0", "drag 0,-50", "up", "drag end"}},
        {"a second finger pinches: the distance lost each frame, the first finger followed",
         {{Act::Down, mid},
          {Act::Move, {440, 400}},
          {Act::Down, {640, 400}, 1},
          {Act::Move, {600, 400}, 1},
          {Act::Move, {700, 400}, 1},
          {Act::Up, {700, 400}, 1},
          {Act::Frame, {}},
          {Act::Up, {440, 400}}},
         {"down", "missed ui", "drag start", "drag 40,0", "zoom 40", "zoom -100", "up", "drag end"}},
        {"a finger taken away clicks nothing", {{Act::Down, mid}, {Act::Cancel, {}}}, {"down", "missed ui", "up"}},
        {"a drag taken away ends as a drag",
         {{Act::Down, mid}, {Act::Move, {430, 400}}, {Act::Cancel, {}}},
         {"down", "missed ui", "drag start", "drag 30,0", "up", "drag end"}},
        // The window's wheel, held by the island's input, arrives as notches.
        {"a wheel notch away zooms in, and nothing else", {{Act::Wheel, {}, 1}}, {"zoom -1"}},
        {"notches towards the user zoom out", {{Act::Wheel, {}, -2}}, {"zoom 2"}},
        {"the wheel under a held finger zooms, and the finger still taps",
         {{Act::Down, mid}, {Act::Wheel, {}, 1}, {Act::Up, mid}},
         {"down", "missed ui", "zoom -1", "up", "ground 0,0", "click"}},
    };
    for (const Case& c : cases) {
        // An earlier case may have dragged the camera, and the cases expecting "ground 0,0" need
        // the middle pixel over the origin again.
        Recentre();
        log.clear();
        for (const Touch& t : c.touches) {
            switch (t.act) {
                case Act::Down: Down(t.at, t.finger); break;
                case Act::Move: Move(t.at, t.finger); break;
                case Act::Up: Up(t.at, t.finger); break;
                case Act::Cancel:
                    // A cancel carries no position, so the input has to finish the touch without
                    // one.
                    engine::Input::FeedTouchCancel(t.finger);
                    harness.Step();
                    break;
                case Act::Wheel:
                    // The wheel reaches the input as notches only while it is held, so this is
                    // checked before a notch is fed.
                    ASSERT_TRUE(engine::Input::wheelHeld()) << "the window would pinch instead";
                    engine::Input::FeedWheel(static_cast<float>(t.finger));
                    harness.Step();
                    break;
                case Act::Frame: harness.Step(); break;
            }
        }
        // Two idle frames give an event that came late or twice the chance to show up in the log.
        harness.Step(2);
        EXPECT_EQ(log, c.heard) << c.name;
        // Nothing may remain pressed, or the next case would start in the middle of a touch.
        EXPECT_FALSE(input->IsInput()) << c.name;
    }
}

TEST_F(AdventureInput, TheDragThresholdIsCentimetresOfTheScreen) {
    struct Case {
        float dpi;
        float centimetres;
        int pixels;
    };
    // A screen that reports no density (a virtual display) is counted as a
    // desktop one, not as one pixel an inch.
    const Case cases[] = {{254.f, 0.2f, 20}, {254.f, 0.3f, 30}, {0.f, 0.3f, 12}};
    for (const Case& c : cases) {
        if (c.dpi > 0.f) {
            engine::Screen::SetDpi(c.dpi);
        } else {
            // The reset takes the density away and the size with it, so the size is given again.
            engine::Screen::ResetStaticParams();
            engine::Screen::SetSize(800, 800);
        }
        MainManager::settings->camera.drag_treshold_2 = c.centimetres;
        EXPECT_EQ(MainManager::settings->camera.pixels_drag_threshold(), c.pixels) << c.dpi << " dpi";
    }
}

TEST_F(AdventureInput, TheLowerOfTwoObjectsIsClickedAndHeldUnlessObjectClicksAreLocked) {
    TwoOverlappingRocks();
    // Passes on a failure inside the helper, whose assertion ends only the helper itself.
    ASSERT_FALSE(HasFatalFailure());
    const Vector2 overlap = Px(0.5f, 0.f);
    Tap(overlap);
    EXPECT_EQ(log, (Log{"down", "missed ui", "up", "object low", "click"})) << "the object, not the ground";

    // Held still for the delay, the object is held every frame after it.
    log.clear();
    Down(overlap);
    harness.StepSeconds(AdventureInputManager::holdOnObjectDelay() + 0.1);
    // The entries at 0 and 2 are read next, so the log has to be that long; the one between them
    // is "missed ui".
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "down");
    EXPECT_EQ(log[2], "hold low");
    EXPECT_EQ(log.back(), "hold low");
    // 30 pixels are past the threshold of 20, so the press turns into a drag.
    Move(Px(0.5f, 0.f) + Vector2{30.f, 0.f});
    // Counted after the frame of the move, which adds its own drag lines. From here on the finger
    // rests, and any further line would be a hold.
    const std::size_t held = log.size();
    harness.Step(3);
    EXPECT_EQ(log.size(), held) << "a drag stops the hold";
    Up(Px(0.5f, 0.f) + Vector2{30.f, 0.f});

    // The lock covers objects only: the press, the release and the general click are still heard.
    AdventureInputManager::SetLockObjClick(true);
    log.clear();
    Down(overlap);
    harness.StepSeconds(AdventureInputManager::holdOnObjectDelay() + 0.1);
    Up(overlap);
    EXPECT_EQ(log, (Log{"down", "missed ui", "up", "click"})) << "locked: neither held nor clicked, nor the ground";

    // Colliders on another layer are not the map's.
    AdventureInputManager::SetLockObjClick(false);
    for (const char* id : {"high", "low"}) {
        Object(id)->gameObject().GetComponent<engine::BoxCollider2D>()->SetLayer(0);
    }
    // The drag above moved the camera. With it back at the origin, pixel (480, 400) is again the
    // world point (0.5, 0) expected below.
    Recentre();
    log.clear();
    Tap(overlap);
    EXPECT_EQ(log, (Log{"down", "missed ui", "up", "ground 0.5,0", "click"}));
}

TEST_F(AdventureInput, BothLocksSilenceWhatTheyShould) {
    const Vector2 mid{400, 400};
    // The counter: input is read only at 0 or less.
    AdventureInputManager::SetLockInput(2);
    Tap(mid);
    // Going from 2 to 1 does not open the input; a caller that still holds its lock keeps it
    // closed.
    AdventureInputManager::SetLockInput(1);
    Tap(mid);
    EXPECT_TRUE(log.empty());
    AdventureInputManager::SetLockInput(0);
    Tap(mid);
    EXPECT_EQ(log, (Log{"down", "missed ui", "up", "ground 0,0", "click"}));

    // Raised during a drag, the drag ends quietly, and its release clicks nothing.
    log.clear();
    Down(mid);
    Move({460, 400});
    AdventureInputManager::SetLockInput(1);
    // The press counts as gone as soon as the lock is raised, before another frame has run.
    EXPECT_FALSE(input->IsInput());
    Move({500, 400});
    // The lock is lifted while the finger is still down. Neither the move made under the lock nor
    // this release may be heard, so the touch stays dead until a new press.
    AdventureInputManager::SetLockInput(0);
    Up({500, 400});
    harness.Step(2);
    EXPECT_EQ(log, (Log{"down", "missed ui", "drag start", "drag 60,0"}));

    // The next touch after it is a touch like any other.
    Recentre();
    log.clear();
    Tap(mid);
    EXPECT_EQ(log, (Log{"down", "missed ui", "up", "ground 0,0", "click"}));

    // The swallowed release, asked for while its press is down: only the
    // release is heard.
    log.clear();
    Down(mid);
    // Set between press and release, the flag belongs to this touch: "up" is heard, the ground and
    // the general click are not, and the flag is used up by it.
    input->ignoreFirstClick = true;
    Up(mid);
    harness.Step();
    EXPECT_EQ(log, (Log{"down", "missed ui", "up"}));
    EXPECT_FALSE(input->ignoreFirstClick);

    // Asked for after its release was heard (the bomb panel's buttons hear
    // theirs after the input): the next press starts clean and its tap is
    // heard in full.
    log.clear();
    Tap(mid);
    // Here no finger is down. The flag is dropped by the next press and does not swallow that tap.
    input->ignoreFirstClick = true;
    Tap(mid);
    EXPECT_EQ(log, (Log{"down", "missed ui", "up", "ground 0,0", "click", "down", "missed ui", "up", "ground 0,0",
                        "click"}));
    EXPECT_FALSE(input->ignoreFirstClick);
}

TEST_F(AdventureInput, TheInterfaceUnderTheFingerKeepsItFromTheMap) {
    // A plain picture (no clickable element): the touch neither drags,
    // holds nor clicks the map, however far it goes.
    AddCanvasElement("Plain", {100, 100});
    Down({100, 100});
    // 300 pixels away from the picture and far past the threshold: what counts is where the finger
    // went down, not where it is now.
    Move({400, 400});
    Move({450, 450});
    Up({450, 450});
    EXPECT_EQ(log, (Log{"down", "up"}));

    // A clickable element: down at the press, up when released over it.
    std::vector<std::string> element;
    engine::RectTransform* rect = AddCanvasElement("Pressable", {700, 700});
    // The element writes to a log of its own, so its handlers can be checked apart from the
    // input's events.
    rect->gameObject().AddComponent<PressableElement>()->log = &element;
    log.clear();
    Tap({700, 700});
    EXPECT_EQ(element, (Log{"element down", "element up"}));
    // "missed ui" is absent because the press landed on the interface, and no ground or general
    // click follows.
    EXPECT_EQ(log, (Log{"down", "up", "ui up"}));

    // Released elsewhere it is cancelled; so it is when the interface asks.
    element.clear();
    Down({700, 700});
    Up({400, 400});
    EXPECT_EQ(element, (Log{"element down", "element cancel"}));
    element.clear();
    Down({700, 700});
    // Called between press and release, so the release that follows finds nothing pressed and must
    // not add "element up".
    AdventureInputManager::CancelAllUI();
    Up({700, 700});
    EXPECT_EQ(element, (Log{"element down", "element cancel"})) << "cancelled once, not released";
}

TEST_F(AdventureInput, AGroundTapOnWalkableGroundLeavesAnEffectForTwoSeconds) {
    auto effect = std::make_shared<engine::ObjectTemplate>("tap");
    effect->json = R"({"name": "tap"})";
    input->tapEffectTemplate = effect;
    // Counts anew at each call, since effects come and go between the checks.
    const auto effects = [this] { return manager->temp_objects->childCount(); };
    struct Case {
        const char* name;
        Vector2 ground;
        std::size_t shown;
    };
    const Case cases[] = {
        {"grass", {0.5f, 0.f}, 1},
        {"the sea beyond the island", {20.5f, 0.f}, 0},
    };
    for (const Case& c : cases) {
        // The camera is moved instead of the finger: the middle pixel then stands for the ground
        // point of the case.
        Adventures::AdventureCameraManager::Singleton()->SetPosition(c.ground);
        log.clear();
        Tap({400, 400});
        EXPECT_EQ(effects(), c.shown) << c.name;
        // The five lines are "down", "missed ui", "up", the ground and "click". Whether an effect
        // appears does not change them.
        EXPECT_EQ(log.size(), 5u) << c.name << ": the ground is clicked either way";
        // With no effect there is no child to look at, so the position is read only when one is
        // expected.
        if (c.shown > 0) {
            const engine::Vector3 at = engine::Transform::Of(*manager->temp_objects->GetChild(0))->position();
            EXPECT_FLOAT_EQ(at.x, c.ground.x) << c.name;
            EXPECT_FLOAT_EQ(at.y, c.ground.y) << c.name;
        }
        harness.StepSeconds(2.1);
        EXPECT_EQ(effects(), 0u) << c.name << ": gone after its two seconds";
    }
}

TEST_F(AdventureInput, WithoutTheComponentTheClassLevelCallsAnswerNeutrally) {
    engine::Object::Destroy(&input->gameObject());
    // A frame passes after the request, so the input is gone by the time the class-level calls are
    // made.
    harness.Step();
    EXPECT_EQ(AdventureInputManager::LockInput(), 0);
    // Without an input objects count as locked, while the counter reads 0, which is its open
    // value.
    EXPECT_TRUE(AdventureInputManager::LockObjClick());
    // There is nothing to keep the value in, so it is dropped and the counter still reads 0.
    AdventureInputManager::SetLockInput(3);
    EXPECT_EQ(AdventureInputManager::LockInput(), 0);
    // Nothing is checked after it; the call only has to return.
    AdventureInputManager::CancelAllUI();
}

TEST(AdventureInputConfig, TheHoldDelayComesFromTheMetaAndStaysWhenAbsent) {
    struct Case {
        const char* meta;
        float delay;
    };
    // The sequence matters, since the delay is shared by all cases: the first sets 0.8 and the two
    // after it, lacking the value, must leave that alone. Run first, they would find 0.5.
    const Case cases[] = {
        {R"({"settings": {"info_popup_delay": 0.8}})", 0.8f},
        {R"({"settings": {}})", 0.8f},
        {R"({})", 0.8f},
    };
    AdventureInputManager::ResetStaticParams();
    EXPECT_FLOAT_EQ(AdventureInputManager::holdOnObjectDelay(), 0.5f);
    for (const Case& c : cases) {
        AdventureInputManager::InitStaticParams(adventuretest::Json(c.meta));
        EXPECT_FLOAT_EQ(AdventureInputManager::holdOnObjectDelay(), c.delay) << c.meta;
    }
    // The delay belongs to the class and not to an input, so it is put back for whichever test
    // runs next.
    AdventureInputManager::ResetStaticParams();
    EXPECT_FLOAT_EQ(AdventureInputManager::holdOnObjectDelay(), 0.5f);
}

}  // namespace
