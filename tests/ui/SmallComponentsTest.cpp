// The small components windows put on their parts: the touch blocker, the
// size listener, the input placeholder, the touch burst, the particle
// collider, the arrow toggle and the keyboard wrapper.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Input.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "src/core/MainManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/CanvasParticleCollider.h"
#include "src/ui/MoveArrowAnimationUIBehaviour.h"
#include "src/ui/ParticleOnTouch.h"
#include "src/ui/PlaceholderUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/RectTransformChangeListenerBehaviour.h"
#include "src/ui/ScreenKeyboard.h"
#include "engine/ui/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/FarmWindows.h"
#include "tests/ui/UiTestEnv.h"

namespace {

using engine::Vector2;

// Gives each test cleared touch and pointer state and an empty 1000 x 800 canvas to hang its
// component on. The frame clock, harness, comes from the base class.
class SmallComponentsTest : public UiTestEnv {
protected:
    SmallComponentsTest() {
        // Pointer and touch state is static and outlives a test, so it is cleared before the
        // canvas exists and again in the destructor. A touch left down by one test would otherwise
        // be there when the next one starts.
        engine::EventSystem::ResetStaticParams();
        engine::Input::ResetStaticParams();
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetScreenSize({1000.0f, 800.0f});
    }
    ~SmallComponentsTest() override {
        engine::EventSystem::ResetStaticParams();
        engine::Input::ResetStaticParams();
        // The keyboard test opens the platform keyboard, which is also reached through a static,
        // so it must not stay open for the next test.
        engine::TouchScreenKeyboard::ResetStaticParams();
    }
    RaycastBlockerUIBehaviour* AddBlocker() {
        auto* object = canvasObject->CreateChild("Curtain");
        // As large as the canvas, so a tap at its middle, {500, 400}, lands on the blocker.
        engine::RectTransform::Of(*object)->SetSizeDelta({1000, 800});
        return object->AddComponent<RaycastBlockerUIBehaviour>();
    }

    // Not owned: the fixture never deletes it and only uses it as the parent for test objects.
    engine::GameObject* canvasObject = nullptr;
};

// Checks the tap through the event system first, then calls the drag handlers directly to follow
// the drag flag and the click count step by step.
TEST_F(SmallComponentsTest, BlockerIsInvisibleYetTakesTapsAndADragSwallowsTheClick) {
    RaycastBlockerUIBehaviour* blocker = AddBlocker();
    int clicks = 0;
    auto clickSubscription = blocker->OnClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(blocker->vertices().empty()) << "draws nothing";
    EXPECT_EQ(engine::EventSystem::Click({500, 400}), &blocker->gameObject());
    // The flag is still set once Click has returned, so it does not tell that a finger is down at
    // this moment.
    EXPECT_TRUE(blocker->isPointerDown);
    EXPECT_EQ(clicks, 1);

    const engine::PointerEventData data;
    // Each row sends one event and gives the drag flag and the running click total after it. The
    // rows build on each other and cannot be reordered: the total starts at 1 from the tap above,
    // stays 1 for the click inside the drag, and reaches 2 only for the click after the drag's
    // end.
    const struct {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so the blocker and the
        // event data are passed in as arguments.
        void (*event)(RaycastBlockerUIBehaviour*, const engine::PointerEventData&);
        bool dragging;
        int clicks;
    } steps[] = {
        {"drag begins", [](RaycastBlockerUIBehaviour* b, const engine::PointerEventData& d) { b->OnBeginDrag(d); }, true, 1},
        {"click during the drag", [](RaycastBlockerUIBehaviour* b, const engine::PointerEventData& d) { b->OnPointerClick(d); }, true, 1},
        {"drag moves", [](RaycastBlockerUIBehaviour* b, const engine::PointerEventData& d) { b->OnDrag(d); }, true, 1},
        {"drag ends", [](RaycastBlockerUIBehaviour* b, const engine::PointerEventData& d) { b->OnEndDrag(d); }, false, 1},
        {"click after the drag", [](RaycastBlockerUIBehaviour* b, const engine::PointerEventData& d) { b->OnPointerClick(d); }, false, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.event(blocker, data);
        EXPECT_EQ(blocker->isDrag(), step.dragging);
        EXPECT_EQ(clicks, step.clicks);
    }
    // The blocker is the only thing under the point, so with its flag off the click finds no
    // object and the total stays at 2.
    blocker->SetRaycastTarget(false);
    EXPECT_EQ(engine::EventSystem::Click({500, 400}), nullptr) << "with the flag off touches pass";
    EXPECT_EQ(clicks, 2);
}

TEST_F(SmallComponentsTest, BlockerPressClicksOnlyOnceTheSoundServiceIsInitialised) {
    // Declared first so that the folder outlives the settings store, which is closed on the test's
    // last line.
    testsupport::TempFolder folder;
    engine::StoredSettings::Open(folder.Path() / "settings.json");
    engine::AudioDevice::ResetStaticParams();
    MainManager::SetIsOnMainScene(true);
    // Answers every name with a clip of a quarter second, so no sound files are needed.
    AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        auto clip = std::make_shared<engine::AudioClip>(name);
        clip->length = 0.25f;
        return clip;
    });
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    AddBlocker();
    // Counts from the device's whole list of played sounds, and only those named "ui_click", so
    // other sounds do not disturb the result.
    const auto clicksPlayed = [] {
        int n = 0;
        for (const auto& played : engine::AudioDevice::played()) {
            n += played.clip == "ui_click" ? 1 : 0;
        }
        return n;
    };
    engine::EventSystem::Click({500, 400});
    // Frames run before the count is read; otherwise a zero would also fit a sound that is merely
    // waiting for the next frame.
    harness.Step(2);
    EXPECT_EQ(clicksPlayed(), 0) << "not initialised yet";
    audio->Initialize();
    engine::EventSystem::Click({500, 400});
    harness.Step(2);
    EXPECT_EQ(clicksPlayed(), 1);
    // The clip source and the settings store are static and the destructor above does not touch
    // them. The checks before this are EXPECTs, which do not end the test, so these lines are also
    // reached when one of them fails.
    AudioManager::SetClipSource(nullptr);
    engine::StoredSettings::ResetStaticParams();
}

// Follows one listener through a move, a resize, a change of parent, a missing handler and its own
// destruction.
TEST_F(SmallComponentsTest, SizeListenerCallsItsOwnersOnSizeChangesOnly) {
    auto* object = canvasObject->CreateChild("Popup");
    auto* rect = engine::RectTransform::Of(*object);
    auto* listener = object->AddComponent<RectTransformChangeListenerBehaviour>();
    int relayouts = 0;
    listener->OnRectTransformDimensionsChangeAction = [&] { ++relayouts; };
    // A move changes the position but not the size, so the handler must stay silent.
    rect->SetAnchoredPosition({10, 10});
    EXPECT_EQ(relayouts, 0);
    rect->SetSizeDelta({300, 120});
    // The call comes from within the setter, before any frame has run. The two frames that follow
    // must not report the same change again.
    EXPECT_EQ(relayouts, 1);
    harness.Step(2);
    EXPECT_EQ(relayouts, 1) << "reported once";
    // A new parent of another size changes a stretched rect behind its setters.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // The anchor and size setters above may report changes of their own, so the count is taken
    // here and only the difference is checked.
    const int before = relayouts;
    auto* bigger = canvasObject->CreateChild("Bigger");
    engine::RectTransform::Of(*bigger)->SetSizeDelta({2000, 2000});
    // With anchors from 0 to 1 and a size delta of 0 the rect is as large as its parent, so it
    // goes from 1000 x 800 to 2000 x 2000 although none of its own setters is called. One frame
    // later that is exactly one report, and the next frame adds none.
    object->SetParent(bigger);
    harness.Step();
    EXPECT_EQ(relayouts, before + 1);
    harness.Step();
    EXPECT_EQ(relayouts, before + 1);
    listener->OnRectTransformDimensionsChangeAction = nullptr;
    rect->SetSizeDelta({310, 120});  // no handler: nothing to call, nothing breaks
    engine::Object::Destroy(listener);
    harness.Step();
    const int atDestroy = relayouts;
    rect->SetSizeDelta({320, 120});
    EXPECT_EQ(relayouts, atDestroy);
}

TEST_F(SmallComponentsTest, PlaceholderShowsOnlyForAnEmptyFieldNotBeingEdited) {
    auto* object = canvasObject->CreateChild("Field");
    auto* field = object->AddComponent<engine::InputField>();
    auto* placeholder = object->CreateChild("Placeholder");
    // The behaviour sits on the field's object, not on the placeholder, so switching the
    // placeholder off does not switch off the component that has to show it again.
    auto* behaviour = object->AddComponent<PlaceholderUIBehaviour>();
    behaviour->inputField = field;
    behaviour->placeholderGameObject = placeholder;
    // All rows run in order on the same field. The last one repeats the first after text and
    // editing, which shows that the placeholder comes back and is not just hidden once.
    const struct {
        const char* name;
        const char* text;
        bool editing;
        bool shown;
    } rows[] = {
        {"empty, idle", "", false, true},
        {"empty, editing", "", true, false},
        {"text, idle", "hi", false, false},
        {"text, editing", "hi", true, false},
        {"cleared again", "", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        field->SetText(row.text);
        if (row.editing) {
            field->ActivateInputField();
        } else {
            field->DeactivateInputField();
        }
        // The placeholder is read after a frame has run, not directly after the field changes.
        harness.Step();
        EXPECT_EQ(placeholder->activeSelf(), row.shown);
    }
}

TEST_F(SmallComponentsTest, EveryTouchStartAddsOneBurstAtThePointer) {
    auto* template_ = canvasObject->CreateChild("Sparkle");
    engine::RectTransform::Of(*template_)->SetSizeDelta({10, 10});
    // This emitter is the pattern: the bursts counted below are copies that appear under the touch
    // layer, while the pattern stays under the canvas.
    auto* emitter = template_->AddComponent<engine::CanvasParticleSystem>();
    auto* layer = canvasObject->CreateChild("Touches");
    auto* onTouch = layer->AddComponent<ParticleOnTouch>();
    onTouch->m_particleEmitter = emitter;
    harness.Step();
    EXPECT_EQ(layer->childCount(), 0u);

    engine::Input::FeedTouchDown(0, {120, 340});
    harness.Step();
    // An ASSERT, because the lines below take child 0 and would have nothing to read if no burst
    // had been made.
    ASSERT_EQ(layer->childCount(), 1u);
    const engine::Vector3 at = engine::Transform::Of(*layer->GetChild(0))->position();
    // The copy's world position equals the touch point, so on this canvas world units and screen
    // pixels are the same.
    EXPECT_EQ((Vector2{at.x, at.y}), (Vector2{120, 340}));
    EXPECT_EQ(layer->GetChild(0)->name(), "Sparkle");
    EXPECT_TRUE(layer->GetChild(0)->GetComponent<engine::CanvasParticleSystem>()->isPlaying());
    harness.Step(3);  // held: no new burst
    EXPECT_EQ(layer->childCount(), 1u);
    engine::Input::FeedTouchUp(0, {120, 340});
    // The release gets frames of its own, so that the next touch down counts as a new start and
    // not as the held one.
    harness.Step(2);
    engine::Input::FeedTouchDown(0, {500, 500});
    harness.Step();
    engine::Input::FeedTouchUp(0, {500, 500});
    harness.Step(2);
    engine::Input::FeedTouchDown(0, {10, 10});
    harness.Step();
    // One for each of the touches at {120, 340}, {500, 500} and {10, 10}. The last is still held
    // here, so a burst depends on the start of a touch and not on its end.
    EXPECT_EQ(layer->childCount(), 3u) << "the copies are never removed here";
}

TEST_F(SmallComponentsTest, ParticleColliderMeasuresItselfUnderTheRootAndLetsParticlesThrough) {
    auto* panel = canvasObject->CreateChild("Panel");
    engine::RectTransform::Of(*panel)->SetSizeDelta({400, 200});
    auto* object = panel->CreateChild("Rock");
    auto* rect = engine::RectTransform::Of(*object);
    rect->SetSizeDelta({100, 50});
    // The panel is centred on the canvas, so the rock's centre lies at (30, 20) from the canvas
    // centre. Half its size, 50 and 25, taken to both sides gives the edges checked below.
    rect->SetAnchoredPosition({30, 20});
    auto* collider = object->AddComponent<CanvasParticleCollider>();
    collider->ColliderTransform = rect;
    auto* plain = panel->CreateChild("Plain")->AddComponent<CanvasParticleCollider>();
    // No ColliderTransform is set on this one, so the box given by hand has to survive the frame.
    plain->ColliderBoxRect = engine::Rect{1, 2, 3, 4};
    harness.Step();
    // Centred in the canvas root: x from -20 to 80, y from -5 to 45.
    EXPECT_EQ(collider->ColliderBoxRect, (engine::Rect{-20, 45, 100, 50}));
    EXPECT_EQ(plain->ColliderBoxRect, (engine::Rect{1, 2, 3, 4})) << "without a transform the box stays";
    EXPECT_FALSE(collider->DetectColliding(engine::CanvasParticle{}));

    auto* system = canvasObject->CreateChild("Rain")->AddComponent<engine::CanvasParticleSystem>();
    system->AddCollider(collider);
    system->Emit(1);
    // Copied before the frames run, so the later comparison is with the speed at emission. The
    // collider is registered with the system and still must not change it.
    const engine::Vector2 velocity = system->particles()[0].velocity;
    harness.Step(3);
    EXPECT_EQ(system->particles()[0].velocity, velocity);
}

TEST_F(SmallComponentsTest, ArrowShowsAndHidesItsOwnObject) {
    auto* arrow = canvasObject->CreateChild("Arrow")->AddComponent<MoveArrowAnimationUIBehaviour>();
    arrow->Initialize();
    EXPECT_TRUE(arrow->isActive());
    arrow->SetIsActive(false);
    // The whole object is switched, not just the component, and isActive can still be asked while
    // the object is off.
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_FALSE(arrow->isActive());
    arrow->SetIsActive(true);
    EXPECT_TRUE(arrow->isActive());
}

TEST_F(SmallComponentsTest, KeyboardWrapperReadsThePlatformKeyboardAndItsDrawnFallback) {
    ScreenKeyboard keyboard = ScreenKeyboard::Open();
    EXPECT_TRUE(ScreenKeyboard::visible());
    // The text goes in through the platform keyboard and is read through the wrapper, so the
    // wrapper shows what is typed after it was opened.
    engine::TouchScreenKeyboard::current()->Append("hello");
    EXPECT_EQ(keyboard.text(), "hello");
    EXPECT_FALSE(keyboard.isDone());
    engine::TouchScreenKeyboard::current()->Finish();
    EXPECT_TRUE(keyboard.isDone());
    EXPECT_FALSE(ScreenKeyboard::visible());

    // The fallback on a 1000 x 1000 screen: boxes 800 x 300 from x 100, at
    // y 50, 350 and 650.
    const auto boxes = ScreenKeyboard::FallbackLayout({1000, 1000});
    // The boxes follow each other without a gap: 50 + 300 = 350, 350 + 300 = 650, and the last one
    // ends at 950.
    EXPECT_EQ(boxes[0], (engine::Rect{100, 50, 800, 300}));
    EXPECT_EQ(boxes[1], (engine::Rect{100, 350, 800, 300}));
    EXPECT_EQ(boxes[2], (engine::Rect{100, 650, 800, 300}));
    ScreenKeyboard second;
    // The point lies in the third box, which reaches from y 650 to 950 and finishes the input
    // further down. With the switch off neither the tap nor the text is taken.
    second.OnGUI({1000, 1000}, Vector2{500, 700}, "ignored");
    EXPECT_FALSE(second.isDone()) << "nothing drawn while the switch is off";
    EXPECT_EQ(second.fallbackText(), "");
    ScreenKeyboard::SetIsOnGUIEnabled(true);
    // No tap in this call: the text alone is taken over as the fallback's text.
    second.OnGUI({1000, 1000}, std::nullopt, "abc");
    EXPECT_EQ(second.fallbackText(), "abc");
    // y 100 lies in the first box, from 50 to 350. Cancel turns the switch off but does not report
    // the input as done.
    second.OnGUI({1000, 1000}, Vector2{500, 100});  // Cancel
    EXPECT_FALSE(ScreenKeyboard::isOnGUIEnabled());
    EXPECT_FALSE(second.isDone());
    // Cancel has turned the switch off, so without this line the next tap would be ignored like
    // the very first one.
    ScreenKeyboard::SetIsOnGUIEnabled(true);
    second.OnGUI({1000, 1000}, Vector2{500, 700});  // Enter
    EXPECT_TRUE(second.isDone());
    EXPECT_FALSE(ScreenKeyboard::isOnGUIEnabled());
}

// The switch is static and the curtain belongs to the windows, so the test sets the switch both
// before and after the windows exist.
TEST_F(SmallComponentsTest, TheFallbackKeyboardSwitchesTheFarmsDebugCurtain) {
    ScreenKeyboard::SetIsOnGUIEnabled(true);  // no registry yet: only the switch
    EXPECT_TRUE(ScreenKeyboard::isOnGUIEnabled());
    UIManager* ui = uitest::BuildFarmWindows();
    // Taken once and kept: all later checks look at the same image while the switch goes on and
    // off.
    engine::Image* curtain = ui->curtainDebug.Get();
    ASSERT_NE(curtain, nullptr);
    EXPECT_FALSE(curtain->enabled()) << "the farm starts without it";
    // Set again now that the windows exist; this is the call that brings the curtain up.
    ScreenKeyboard::SetIsOnGUIEnabled(true);
    EXPECT_TRUE(curtain->enabled());
    // Never opened on the platform: the drawn fallback needs only the switch and a tap.
    ScreenKeyboard keyboard;
    keyboard.OnGUI({1000, 1000}, Vector2{500, 100});  // Cancel
    EXPECT_FALSE(curtain->enabled());
    ScreenKeyboard::SetIsOnGUIEnabled(true);
    // Enter takes the curtain away just as Cancel does, since both turn the switch off.
    keyboard.OnGUI({1000, 1000}, Vector2{500, 700});  // Enter
    EXPECT_FALSE(curtain->enabled());
}

}  // namespace
