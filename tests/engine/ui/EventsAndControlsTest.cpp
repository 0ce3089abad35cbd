/*
 * Exercises pointer dispatch and the controls built on it: which object a tap, drag or wheel
 * reaches, and how buttons, toggles, sliders, input fields and scroll views react. Pointer events
 * go straight into EventSystem's static functions as screen positions and act at once, while fed
 * typing and gliding need the harness to step frames. Handlers and subscriptions write to vectors
 * and counters local to a test, which are compared whole, so a missing, extra or misordered event
 * fails. Those locals must outlive the callbacks that refer to them, which is why loops drop their
 * subscriptions at the end of a pass.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/core/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::EventSystem;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class Controls : public UiFixture {
protected:
    // A button with an image, centred at `position` in screen pixels.
    Button* MakeButton(GameObject* parent, const char* name, Vector2 size, Vector2 screenPosition, int* clicks) {
        RectTransform* rt = AddRect(parent, name, size);
        rt->SetPosition({screenPosition.x, screenPosition.y, 0});
        rt->gameObject().AddComponent<engine::Image>();
        auto* button = rt->gameObject().AddComponent<Button>();
        // The handle is stored in the fixture, while the callback writes through a pointer to the
        // test's own counter.
        subscriptions.push_back(button->onClick().Subscribe([clicks] { ++*clicks; }));
        return button;
    }
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Controls, TapReachesOnlyTheTopmostRaycastTarget) {
    int under = 0;
    int over = 0;
    // This one covers x 400 to 600 and the one over it 475 to 525, so a tap at 500 meets both and
    // a tap at 420 only this one.
    Button* bottom = MakeButton(canvasObject, "under", {200, 200}, {500, 400}, &under);
    Button* top = MakeButton(canvasObject, "over", {50, 50}, {500, 400}, &over);

    EXPECT_EQ(EventSystem::Click({500, 400}), &top->gameObject());
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // RaycastAll lists the covered button too, though the tap went to the top one alone.
    EXPECT_EQ(EventSystem::RaycastAll({500, 400}).size(), 2u);

    EXPECT_EQ(EventSystem::Click({420, 400}), &bottom->gameObject());  // outside the small one
    EXPECT_EQ(under, 1);
    EXPECT_EQ(EventSystem::Click({10, 10}), nullptr);

    // Not interactable: the tap is swallowed, nothing under it fires.
    bottom->SetInteractable(false);
    EventSystem::Click({420, 400});
    EXPECT_EQ(under, 1);
}

TEST_F(Controls, NestedCanvasThatOverridesSortingIsHitByItsOwnOrder) {
    int panel = 0;
    int popup = 0;
    int other = 0;
    // The nested canvas is made first, so hierarchy order alone would put
    // the panel over it.
    GameObject* nestedObject = canvasObject->CreateChild("Nested");
    auto* nested = nestedObject->AddComponent<engine::Canvas>();
    // The order has no effect yet: until overriding is switched on below, the canvas sorts as part
    // of its parent.
    nested->SetSortingOrder(3);
    MakeButton(nestedObject, "popup", {100, 100}, {500, 400}, &popup);
    MakeButton(canvasObject, "panel", {100, 100}, {500, 400}, &panel);
    GameObject* otherObject = GameObject::Create("Other");
    auto* otherCanvas = otherObject->AddComponent<engine::Canvas>();
    otherCanvas->SetScreenSize({1000.0f, 800.0f});
    otherCanvas->SetSortingOrder(5);
    MakeButton(otherObject, "other", {100, 100}, {500, 400}, &other);
    // Kept off for the first two clicks, as its order of 5 would otherwise win them.
    otherObject->SetActive(false);

    EventSystem::Click({500, 400});
    EXPECT_EQ(panel, 1) << "without an override the nested canvas is part of its parent";
    nested->SetOverrideSorting(true);
    EventSystem::Click({500, 400});
    EXPECT_EQ(popup, 1) << "order 3 is over its parent's 0";
    otherObject->SetActive(true);
    EventSystem::Click({500, 400});
    EXPECT_EQ(other, 1) << "and under a root canvas of order 5";
    // The counts of the other two have not moved, so the last click reached one button only.
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(popup, 1);
}

// The topmost hit is found without ranking every hit; over a screen of
// overlapping canvases it is still the first of all hits at each point.
TEST_F(Controls, TheTopmostHitIsTheFirstOfAllHitsEverywhere) {
    auto image = [this](GameObject* parent, const char* name, Vector2 size, Vector2 at) {
        RectTransform* rt = AddRect(parent, name, size);
        rt->SetPosition({at.x, at.y, 0});
        return rt->gameObject().AddComponent<engine::Image>();
    };
    image(canvasObject, "wide", {900, 700}, {500, 400});
    image(canvasObject, "later", {300, 300}, {400, 400});
    // Covers much of the screen and must still never be the top hit, nor hide what lies under it.
    image(canvasObject, "no target", {600, 600}, {500, 400})->SetRaycastTarget(false);
    GameObject* below = canvasObject->CreateChild("Below");
    auto* belowCanvas = below->AddComponent<engine::Canvas>();
    belowCanvas->SetOverrideSorting(true);
    belowCanvas->SetSortingOrder(-2);
    // Covers -60 to 140 on both axes, while "wide" starts at 50. With its order of -2 it is
    // therefore on top only in the strip near the corner that "wide" leaves free.
    image(below, "under its parent", {200, 200}, {40, 40});
    GameObject* above = canvasObject->CreateChild("Above");
    auto* aboveCanvas = above->AddComponent<engine::Canvas>();
    aboveCanvas->SetOverrideSorting(true);
    aboveCanvas->SetSortingOrder(4);
    image(above, "over its parent", {200, 200}, {700, 300});
    image(above, "switched off", {600, 600}, {500, 400})->gameObject().SetActive(false);
    image(above, "gone", {600, 600}, {500, 400});
    // No frame runs between this and the casts, so a destroyed graphic has to drop out of them at
    // once.
    engine::Object::Destroy(above->FindChild("gone"));
    // A second root canvas of the same order: the later root is drawn over.
    GameObject* second = GameObject::Create("Second");
    auto* secondCanvas = second->AddComponent<engine::Canvas>();
    secondCanvas->SetScreenSize({1000.0f, 800.0f});
    // Covers x 475 to 725 and y 425 to 675, so it overlaps "later", which reaches 550 on both
    // axes, and must win there.
    image(second, "second root", {250, 250}, {600, 550});
    image(GameObject::Create("No canvas"), "outside", {500, 500}, {500, 400});

    std::set<const GameObject*> tops;
    // Steps of 20 are exact in a float, so the loops do reach 1000 and 800.
    for (float x = 0; x <= 1000; x += 20) {
        for (float y = 0; y <= 800; y += 20) {
            const auto all = EventSystem::RaycastAll({x, y});
            GameObject* const expected = all.empty() ? nullptr : &all.front().graphic->gameObject();
            GameObject* const top = EventSystem::RaycastTop({x, y});
            EXPECT_EQ(top, expected) << x << ", " << y;
            // Null goes into the set as well and becomes "none", for the points no image covers.
            tops.insert(top);
        }
    }
    std::set<std::string> names;
    for (const GameObject* top : tops) {
        names.insert(top != nullptr ? top->name() : "none");
    }
    // Guards the loop against passing for nothing: each image that should show was on top
    // somewhere, and the four that should not ("no target", "switched off", "gone", "outside")
    // never were.
    EXPECT_EQ(names, (std::set<std::string>{"none", "wide", "later", "under its parent", "over its parent",
                                           "second root"}));
}

TEST_F(Controls, CanvasGroupThatBlocksNoRaycastsLetsTheTapThrough) {
    int under = 0;
    int over = 0;
    MakeButton(canvasObject, "under", {200, 200}, {500, 400}, &under);
    GameObject* overlay = canvasObject->CreateChild("overlay");
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    Button* top = MakeButton(overlay, "over", {100, 100}, {500, 400}, &over);

    // The group sits on the parent, so it takes the button below it out of the ray cast, and the
    // tap lands on the one underneath.
    group->SetBlocksRaycasts(false);
    EventSystem::Click({500, 400});
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1);

    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EventSystem::Click({500, 400});
    EXPECT_EQ(over, 0);   // hit but not interactable
    EXPECT_EQ(under, 1);  // and it still hides what is under it

    group->SetInteractable(true);
    // The image is the button's only graphic. Once it is no target the ray finds nothing to hit
    // there, even though the button itself is interactable again.
    top->gameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
    EventSystem::Click({500, 400});
    EXPECT_EQ(under, 2);
}

TEST_F(Controls, MaskClipsHitsOutsideIt) {
    int clicks = 0;
    RectTransform* viewport = AddRect(canvasObject, "viewport", {100, 100});
    viewport->SetPosition({500, 400, 0});
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    // The button spans x 300 to 700, but the mask around it lets through only 450 to 550. The tap
    // at 540 is inside both, the one at 640 on the button alone.
    MakeButton(&viewport->gameObject(), "wide", {400, 50}, {500, 400}, &clicks);
    EventSystem::Click({540, 400});
    EXPECT_EQ(clicks, 1);
    EventSystem::Click({640, 400});  // on the button, outside the mask
    EXPECT_EQ(clicks, 1);
    const auto clip = engine::RectMask2D::ClipRectFor(*viewport->gameObject().GetChild(0));
    ASSERT_TRUE(clip.has_value());
    // The clip is in screen pixels, as corner and size: 500 - 50 = 450, 400 - 50 = 350, then 100
    // by 100.
    EXPECT_EQ(*clip, (engine::Rect{450, 350, 100, 100}));
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvasObject->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = AddRect(canvasObject, "toggle", {50, 50});
        // The toggles are centred at x 100, 200 and 300, so the clicks at 200 below are on
        // toggles[1].
        rt->SetPosition({100.0f + 100.0f * i, 100, 0});
        rt->gameObject().AddComponent<engine::Image>();
        auto* t = rt->gameObject().AddComponent<engine::Toggle>();
        t->SetGroup(group);
        // The index is captured by value, because the loop variable changes and then ends, while
        // the log is shared by reference.
        subscriptions.push_back(
            t->onValueChanged().Subscribe([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    EventSystem::Click({200, 100});
    // Switching toggle 1 on makes the group switch toggle 0 off, and the listener hears of the
    // "off" before the "on".
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{toggles[1]}));

    // The one that is on cannot switch itself off unless the group allows it.
    EventSystem::Click({200, 100});
    EXPECT_TRUE(toggles[1]->isOn());
    group->SetAllowSwitchOff(true);
    EventSystem::Click({200, 100});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, SliderClampsAndFollowsThePointer) {
    RectTransform* rt = AddRect(canvasObject, "slider", {200, 20});
    rt->SetPosition({500, 400, 0});
    rt->gameObject().AddComponent<engine::Image>();
    auto* slider = rt->gameObject().AddComponent<engine::Slider>();
    RectTransform* fill = AddRect(&rt->gameObject(), "fill", {});
    slider->SetFillRect(fill);
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    std::vector<float> seen;
    subscriptions.push_back(slider->onValueChanged().Subscribe([&](float v) { seen.push_back(v); }));
    EXPECT_EQ(slider->value(), 10.0f);  // clamped into the new range

    struct Case {
        float set;
        float expected;
    };
    // The values run in order and 12.5 must stay last, since the fill and rounding checks below
    // start from it.
    for (const Case c : {Case{15, 15}, Case{25, 20}, Case{-3, 10}, Case{12.5f, 12.5f}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
    }
    // The fill's anchor is the value's share of the range: (12.5 - 10) / (20 - 10) = 0.25.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    slider->SetWholeNumbers(true);
    // Rounding halves to even would give 12 here.
    EXPECT_EQ(slider->value(), 13.0f);  // halves round away from zero

    // The slider covers x 400 to 600, so releasing at 550 gives 150 / 200 = 0.75 of the range: 10
    // + 7.5 = 17.5, which rounds to 18.
    EventSystem::Drag({400, 400}, {550, 400}, 3);
    EXPECT_FLOAT_EQ(slider->value(), 18.0f);  // 150 of 200 pixels, rounded
    // Listeners get the rounded value, not the raw 17.5.
    EXPECT_EQ(seen.back(), 18.0f);
}

TEST_F(Controls, InputFieldCutsAtTheCharacterLimitAndReportsEdits) {
    RectTransform* rt = AddRect(canvasObject, "input", {300, 40});
    rt->SetPosition({500, 400, 0});
    rt->gameObject().AddComponent<engine::Image>();
    auto* field = rt->gameObject().AddComponent<engine::InputField>();
    field->SetCharacterLimit(5);
    std::vector<std::string> values;
    std::vector<std::string> ended;
    subscriptions.push_back(field->onValueChanged().Subscribe([&](const std::string& s) { values.push_back(s); }));
    subscriptions.push_back(field->onEndEdit().Subscribe([&](const std::string& s) { ended.push_back(s); }));

    field->SetText("Grüße aus Köln");
    // The kept text is seven bytes long, as two of its letters take two bytes each.
    EXPECT_EQ(field->text(), "Grüße");  // five characters, not five bytes
    EXPECT_EQ(field->Append("x"), 0);   // not focused

    field->SetText("ab");
    EventSystem::Click({500, 400});
    ASSERT_TRUE(field->isFocused());
    // Append returns how many characters it took. The limit of 5 leaves room for three after "ab",
    // so "fg" is dropped.
    EXPECT_EQ(field->Append("cdefg"), 3);
    EXPECT_EQ(field->text(), "abcde");
    field->DeactivateInputField();
    // Each change is reported once, with the text already cut, and the refused "x" reports
    // nothing. SetText does not count as the end of an edit, so the other log holds just the text
    // left at deactivation.
    EXPECT_EQ(values, (std::vector<std::string>{"Grüße", "ab", "abcde"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"abcde"}));

    // A lower limit cuts the text already in the field, not just later input.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "ab");
    field->SetText(std::string("a\xff", 2));
    // The replacement counts as one character, so it fits the limit of 2 although the text is now
    // four bytes long.
    EXPECT_EQ(field->text(), "a\xEF\xBF\xBD");  // malformed bytes become U+FFFD
}

// The simple field follows the device keyboard it opens; every way editing
// ends reports the focus going, and only a cancel reports itself cancelled
// and restores the text editing started with.
TEST_F(Controls, InputFieldFollowsItsKeyboardThroughEveryStatus) {
    using Status = engine::TouchScreenKeyboard::Status;
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and
        // convert to one.
        void (*end)(engine::TouchScreenKeyboard&, engine::InputField&);
        Status status;
        const char* text;
        bool canceled;
    };
    const Case cases[] = {
        {"done", [](engine::TouchScreenKeyboard& k, engine::InputField&) { k.Finish(); }, Status::Done, "hi there", false},
        {"cancelled", [](engine::TouchScreenKeyboard& k, engine::InputField&) { k.Cancel(); }, Status::Canceled, "hi",
         true},
        {"focus lost", [](engine::TouchScreenKeyboard& k, engine::InputField&) { k.LoseFocus(); }, Status::LostFocus,
         "hi there", false},
        {"field left", [](engine::TouchScreenKeyboard&, engine::InputField& f) { f.DeactivateInputField(); },
         Status::LostFocus, "hi there", false},
    };
    for (const Case& c : cases) {
        // The keyboard keeps static state, so each case starts from a clean one and does not see
        // the keyboard the case before it closed.
        engine::TouchScreenKeyboard::ResetStaticParams();
        RectTransform* rt = AddRect(canvasObject, c.name, {300, 40});
        auto* field = rt->gameObject().AddComponent<engine::InputField>();
        field->SetUsesTouchScreenKeyboard(true);
        field->SetText("hi");
        std::vector<std::string> events;
        subscriptions.push_back(field->onSelect().Subscribe([&](const std::string& s) { events.push_back("select " + s); }));
        subscriptions.push_back(field->onEndEdit().Subscribe([&](const std::string& s) { events.push_back("end " + s); }));
        subscriptions.push_back(
            field->onDeselect().Subscribe([&](const std::string& s) { events.push_back("deselect " + s); }));
        ASSERT_TRUE(field->ActivateInputField());
        const auto keyboard = field->touchScreenKeyboard();
        ASSERT_NE(keyboard, nullptr) << c.name;
        EXPECT_EQ(keyboard->text(), "hi") << c.name;
        keyboard->Append(" there");
        // Copies the keyboard's text into the field. The test calls it by hand because it runs no
        // frames.
        field->ApplyKeyboard();
        EXPECT_EQ(field->text(), "hi there") << c.name;
        c.end(*keyboard, *field);
        // The second call lets the field notice that the keyboard has closed. When the field was
        // left by itself, editing has already ended, and the call must not report the end again.
        field->ApplyKeyboard();
        EXPECT_EQ(keyboard->status(), c.status) << c.name;
        EXPECT_EQ(field->touchScreenKeyboard(), keyboard) << c.name << ": the closed keyboard stays readable";
        EXPECT_FALSE(field->isFocused()) << c.name;
        EXPECT_EQ(field->text(), c.text) << c.name;
        EXPECT_EQ(field->wasCanceled(), c.canceled) << c.name;
        // The end of the edit comes before the deselect, and both carry the final text. For the
        // cancelled case that is the restored "hi", so the text is put back before the listeners
        // run.
        EXPECT_EQ(events, (std::vector<std::string>{"select hi", std::string("end ") + c.text,
                                                    std::string("deselect ") + c.text}))
            << c.name;
        // The callbacks refer to this pass's events vector, so they are dropped before it is
        // destroyed.
        subscriptions.clear();
    }
    engine::TouchScreenKeyboard::ResetStaticParams();
}

// The rich field types in place: enter submits before editing ends, and its
// text draws no markup unless asked to.
TEST_F(Controls, RichInputFieldSubmitsAndDrawsTypedTextAsTyped) {
    RectTransform* rt = AddRect(canvasObject, "rich input", {300, 40});
    auto* field = rt->gameObject().AddComponent<engine::RichInputField>();
    auto* shown = AddRect(&rt->gameObject(), "text", {300, 40})->gameObject().AddComponent<engine::Text>();
    // Attaching the component already turns its rich text off, which the next line checks; the
    // field's own setting rules from then on.
    field->SetTextComponent(shown);
    EXPECT_FALSE(shown->supportRichText());
    std::vector<std::string> events;
    subscriptions.push_back(field->onSubmit().Subscribe([&](const std::string& s) { events.push_back("submit " + s); }));
    subscriptions.push_back(field->onDeselect().Subscribe([&](const std::string& s) { events.push_back("deselect " + s); }));
    ASSERT_TRUE(field->ActivateInputField());
    // This field edits in place, so activating it opens no device keyboard.
    EXPECT_EQ(field->touchScreenKeyboard(), nullptr);
    field->Append("<b>x</b>");
    field->Submit();
    // The tags come back as typed characters: the setting changes how the text is drawn, not what
    // the field holds.
    EXPECT_EQ(events, (std::vector<std::string>{"submit <b>x</b>", "deselect <b>x</b>"}));
    EXPECT_FALSE(field->wasCanceled());
    // The setting passes on to the attached text component straight away.
    field->SetRichText(true);
    EXPECT_TRUE(shown->supportRichText());
}

// What the window's keyboard types reaches the focused field: in place for
// the rich field, through the device keyboard for the simple one.
TEST_F(Controls, TypingFromTheKeyboardReachesTheFocusedField) {
    for (const bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple" : "rich");
        engine::TouchScreenKeyboard::ResetStaticParams();
        RectTransform* rt = AddRect(canvasObject, "typed", {300, 40});
        engine::InputField* field = simple ? rt->gameObject().AddComponent<engine::InputField>()
                                           : rt->gameObject().AddComponent<engine::RichInputField>();
        field->SetUsesTouchScreenKeyboard(simple);
        std::vector<std::string> submitted;
        // Filled from onEndEdit, which enter triggers here, and not from onSubmit.
        subscriptions.push_back(field->onEndEdit().Subscribe([&](const std::string& t) { submitted.push_back(t); }));
        // Typing that no field takes is gone after its frame. Were it kept, it would turn up in
        // the field once that has the focus, and the later check for "hi" would fail.
        engine::Input::FeedText("lost");
        harness.Step();
        EXPECT_FALSE(engine::Input::textEntry());
        EXPECT_EQ(field->text(), "") << "nothing is typed into a field without the focus";
        ASSERT_TRUE(field->ActivateInputField());
        EXPECT_TRUE(engine::Input::textEntry());
        // The second character is two bytes, and erasing a single byte would leave a broken
        // sequence behind.
        engine::Input::FeedText("h\xc3\xa9");
        harness.Step();
        // The erase and the "i" come in one frame and must be applied in the order fed: "h", then
        // "hi". The other way round the erase would take the "i" and leave the two-byte character.
        engine::Input::FeedTextErase();
        engine::Input::FeedText("i");
        harness.Step();
        EXPECT_EQ(field->text(), "hi") << "an erase takes a whole character";
        engine::Input::FeedTextEnter();
        harness.Step(2);
        EXPECT_FALSE(field->isFocused()) << "enter ends the line";
        EXPECT_FALSE(engine::Input::textEntry());
        // Exactly one entry, so the second frame after enter does not end the edit again.
        EXPECT_EQ(submitted, std::vector<std::string>{"hi"});
        // Dropped before the vector they write to goes out of scope, and before the field they
        // listen to is destroyed.
        subscriptions.clear();
        engine::Object::Destroy(&rt->gameObject());
        harness.Step();
    }
    engine::TouchScreenKeyboard::ResetStaticParams();
}

// Only one field edits at a time: the window's typing never reaches two, and
// text entry lasts as long as some field holds the focus.
TEST_F(Controls, FocusingAFieldEndsTheEditingOfTheOneBefore) {
    // Both rects keep the same place, which does not matter here because the fields are activated
    // by calls and not by taps.
    RectTransform* first = AddRect(canvasObject, "first", {300, 40});
    RectTransform* second = AddRect(canvasObject, "second", {300, 40});
    auto* a = first->gameObject().AddComponent<engine::RichInputField>();
    auto* b = second->gameObject().AddComponent<engine::RichInputField>();
    int aEnded = 0;
    subscriptions.push_back(a->onEndEdit().Subscribe([&](const std::string&) { ++aEnded; }));
    ASSERT_TRUE(a->ActivateInputField());
    // Activating the second field is what ends the first one's editing; nothing deactivates the
    // first by hand before this.
    ASSERT_TRUE(b->ActivateInputField());
    EXPECT_FALSE(a->isFocused());
    EXPECT_EQ(aEnded, 1);
    engine::Input::FeedText("x");
    harness.Step();
    EXPECT_EQ(a->text(), "");
    EXPECT_EQ(b->text(), "x");
    // The first field has already lost the focus. Deactivating it again must not switch off the
    // text entry that the second one is using.
    a->DeactivateInputField();
    EXPECT_TRUE(engine::Input::textEntry()) << "the second field still edits";
    b->DeactivateInputField();
    EXPECT_FALSE(engine::Input::textEntry());
    subscriptions.clear();
    engine::Object::Destroy(&first->gameObject());
    engine::Object::Destroy(&second->gameObject());
    harness.Step();
}

TEST_F(Controls, ScrollRectDragsClampsAndGlidesWithDecayingVelocity) {
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = MakeVerticalScrollView(&content);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top shown

    scroll->SetVerticalNormalizedPosition(0.0f);
    // The normalized position runs from 1 at the top to 0 at the bottom, opposite to the offset,
    // which grows from 0 to 400.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);

    // Dragging past the end stops at the end.
    EventSystem::Drag({500, 400}, {500, 100}, 2);
    // The finger went 300 pixels down, with only 200 pixels of content left above.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);

    scroll->SetVelocity({0, 320});
    // A single frame has to move the content and slow it down as well.
    harness.Step();
    const float afterOne = content->anchoredPosition().y;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(scroll->velocity().y, 320.0f);
    harness.StepSeconds(10);
    // Compared exactly, so the velocity has to be set to zero in the end and not just grow ever
    // smaller.
    EXPECT_EQ(scroll->velocity().y, 0.0f);  // decayed to rest
    const float rest = content->anchoredPosition().y;
    harness.Step(5);
    EXPECT_EQ(content->anchoredPosition().y, rest);
    // The glide may run out before the end or be stopped by it, so the check is for the limit and
    // not for an exact place.
    EXPECT_LE(rest, 400.0f);
}

TEST_F(Controls, AWheelOverAScrollViewMovesItANotchAtATimeWithinItsEnds) {
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = MakeVerticalScrollView(&content);
    // Towards the user shows what lies below, away what lies above; the ends hold.
    struct Case {
        float notches;
        float shown;  // the content's offset from the top
    };
    // The cases build on each other, so their order matters. A notch is 100 pixels: 0 + 100 = 100,
    // then + 200 = 300, then + 300 is held at 400, back 100 to 300, and back 500 is held at 0.
    const Case cases[] = {{-1.0f, 100.0f}, {-2.0f, 300.0f}, {-3.0f, 400.0f}, {1.0f, 300.0f}, {5.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notches);
        // Returns the object that took the wheel, or null when nothing under the pointer scrolls.
        EXPECT_EQ(EventSystem::Scroll({500, 400}, {0, c.notches}), &scroll->gameObject());
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.shown);
    }
    EXPECT_TRUE(EventSystem::TakesScroll({500, 400}));
    EXPECT_FALSE(EventSystem::TakesScroll({100, 100})) << "nothing scrolls off the view";
    EXPECT_EQ(EventSystem::Scroll({100, 100}, {0, -1}), nullptr);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

// Writes every pointer event it gets into a shared log.
class PointerLog : public engine::Component,
                   public engine::IInitializePotentialDragHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
public:
    explicit PointerLog(std::vector<std::string>* log) : log_(log) {}
    void OnInitializePotentialDrag(const engine::PointerEventData&) override { Add("potential"); }
    void OnBeginDrag(const engine::PointerEventData&) override { Add("begin"); }
    void OnDrag(const engine::PointerEventData& data) override {
        Add("drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(const engine::PointerEventData&) override { Add("end"); }
    void OnPointerUp(const engine::PointerEventData&) override { Add("up"); }
    void OnPointerEnter(const engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Add("exit"); }

private:
    // The object's name goes in front because several objects can write to one log, which then
    // shows the order between them too.
    void Add(const std::string& what) { log_->push_back(gameObject().name() + " " + what); }
    std::vector<std::string>* log_;
};

TEST_F(Controls, PressMayBecomeADragOnlyPastTheThreshold) {
    std::vector<std::string> log;
    RectTransform* panel = AddRect(canvasObject, "panel", {400, 200});
    panel->SetPosition({500, 400, 0});
    panel->gameObject().AddComponent<engine::Image>();
    panel->gameObject().AddComponent<PointerLog>(&log);
    EXPECT_FLOAT_EQ(EventSystem::pixelDragThreshold(), 10);

    // The press is the pointer's first contact with the panel, so it brings the enter as well as
    // the potential drag.
    EventSystem::PointerDown({500, 400});
    // Six pixels are under the threshold of 10, so this move logs nothing.
    EventSystem::PointerMove({506, 400});
    // Now 12 pixels from the press: the drag begins, and its first delta runs from the previous
    // move at 506, hence "drag 6".
    EventSystem::PointerMove({512, 400});
    EventSystem::PointerMove({520, 400});
    EXPECT_EQ(EventSystem::pointerPosition(), (Vector2{520, 400}));
    EventSystem::PointerUp({520, 400});
    // On release the up comes before the end of the drag.
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel potential", "panel begin", "panel drag 6",
                                             "panel drag 8", "panel up", "panel end"}));

    // Under the threshold it stays a press: no drag, and the tap still clicks.
    log.clear();
    int clicks = 0;
    auto* button = panel->gameObject().AddComponent<Button>();
    auto subscription = button->onClick().Subscribe([&] { ++clicks; });
    // A negative threshold is raised to zero.
    EventSystem::SetPixelDragThreshold(-5);
    EXPECT_FLOAT_EQ(EventSystem::pixelDragThreshold(), 0);
    // The same 20 pixels that were a drag before now stay under the threshold.
    EventSystem::SetPixelDragThreshold(30);
    EventSystem::PointerDown({500, 400});
    EventSystem::PointerMove({520, 400});
    EventSystem::PointerUp({520, 400});
    // There is no second enter, as the pointer has been over the panel since the first part.
    EXPECT_EQ(log, (std::vector<std::string>{"panel potential", "panel up"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, PointerEnterAndExitFollowTheObjectsUnderThePointer) {
    std::vector<std::string> log;
    RectTransform* panel = AddRect(canvasObject, "panel", {400, 200});
    panel->SetPosition({500, 400, 0});
    panel->gameObject().AddComponent<engine::Image>();
    panel->gameObject().AddComponent<PointerLog>(&log);
    RectTransform* left = AddRect(&panel->gameObject(), "left", {100, 100});
    // The children are placed in screen pixels too: "left" covers x 350 to 450 and "right" 550 to
    // 650, both inside the panel's 300 to 700.
    left->SetPosition({400, 400, 0});
    left->gameObject().AddComponent<engine::Image>();
    left->gameObject().AddComponent<PointerLog>(&log);
    RectTransform* right = AddRect(&panel->gameObject(), "right", {100, 100});
    right->SetPosition({600, 400, 0});
    right->gameObject().AddComponent<engine::Image>();
    right->gameObject().AddComponent<PointerLog>(&log);

    EventSystem::PointerMove({400, 400});  // onto the left child, inside the panel
    EventSystem::PointerMove({410, 400});  // still there: nothing
    // The panel contains both children, so it logs neither an exit nor an enter on the way across.
    EventSystem::PointerMove({600, 400});  // across to the right child
    EventSystem::PointerMove({500, 450});  // the panel alone
    EventSystem::PointerMove({900, 700});  // off everything
    // The first move enters the child before its parent. The panel is entered and left once each,
    // although the pointer wandered between its children in the meantime.
    EXPECT_EQ(log, (std::vector<std::string>{"left enter", "panel enter", "left exit", "right enter", "right exit",
                                             "panel exit"}));
}

}  // namespace
