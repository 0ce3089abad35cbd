/*
 * Drives a number input through its minus and plus buttons and through direct calls, and checks
 * the value, its text and what the callback receives. The fixture builds the input with its
 * buttons, text and callback; each test then sets options, calls Initialize and gives a range
 * through Set or SetKeys before it uses the input. A pointer press goes through the event system
 * to the button at that point, and a held one repeats as the test steps frames. The last two tests
 * add the game's windows, to check what the item icon's button closes.
 */
#include "src/ui/InputRangeUIBehaviour.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/ui/FarmWindows.h"
#include "tests/ui/UiTestEnv.h"

namespace {

using engine::Vector2;

// A number input on a 1000 x 800 canvas: minus at (100, 400), plus at
// (300, 400), each 80 x 80, the value text and a confirm button.
class InputRangeUIBehaviourTest : public UiTestEnv {
protected:
    // The event system is static, so it is reset before the input is built and again after the
    // test, or a press left by one test could reach into the next.
    InputRangeUIBehaviourTest() {
        engine::EventSystem::ResetStaticParams();
        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetScreenSize({1000.0f, 800.0f});
        auto* object = canvasObject->CreateChild("Input");
        auto* rect = engine::RectTransform::Of(*object);
        rect->SetSizeDelta({1000, 800});
        input = object->AddComponent<InputRangeUIBehaviour>();
        input->decButton = MakeButton(object, "Minus", {-400, 0});
        input->incButton = MakeButton(object, "Plus", {-200, 0});
        input->actionButton = MakeButton(object, "Ok", {200, 0});
        label = MakeText(object, "Value");
        engine::RectTransform::Of(label->gameObject())->SetAnchoredPosition({0, 300});
        input->text = label;
        input->OnValueChanged = [this](int v) { changes.push_back(v); };
    }
    ~InputRangeUIBehaviourTest() override { engine::EventSystem::ResetStaticParams(); }

    engine::Button* MakeButton(engine::GameObject* parent, const char* name, Vector2 at) {
        auto* object = parent->CreateChild(name);
        auto* rect = engine::RectTransform::Of(*object);
        rect->SetSizeDelta({80, 80});
        rect->SetAnchoredPosition(at);
        // The look under the press is a state graphic, as a held button's is.
        auto* state = object->AddComponent<TargetUIBehaviour>();
        auto* button = object->AddComponent<engine::Button>();
        engine::ColorBlock colors;
        colors.fadeDuration = 0.0f;
        button->SetColors(colors);
        // The two are linked both ways: the graphic knows its button, and the button shows its
        // state on the graphic. The hold that drives the repeats is reported by the graphic.
        state->selectable = engine::Ref<engine::Selectable>(button);
        button->SetTargetGraphic(state);
        return button;
    }

    // Screen positions of the button centres, 500 - 400 = 100 and 500 - 200 = 300; they must
    // change with the offsets given in the constructor.
    static constexpr Vector2 kMinus{100, 400};
    static constexpr Vector2 kPlus{300, 400};

    InputRangeUIBehaviour* input = nullptr;
    engine::Text* label = nullptr;
    std::vector<int> changes;
};

TEST_F(InputRangeUIBehaviourTest, HoldingPlusRepeatsFasterUpToTheLimitOnTheFrameClock) {
    input->step = 2;
    input->limitK = 5;
    input->delay = 0.3f;
    input->Initialize();
    input->Set(0, 500);
    input->SetInputValue(50);
    // Frames of 1/32 s: repeats at the first frame at least `delay` after the
    // last step, each larger by `step` (0.3125 s: +2, 0.625: +4, 0.9375: +6,
    // 1.25: +8, 1.5625: +10, then +10 every repeat).
    ASSERT_EQ(engine::EventSystem::PointerDown(kPlus), &input->incButton->gameObject())
        << "the press reaches the plus button, whose state graphic reports the hold";
    // The press itself steps once, to 52. A repeat then falls on every tenth frame, as 9 / 32 =
    // 0.28 s is short of the delay of 0.3 s, and the growth ends at step * limitK = 2 * 5 = 10.
    const struct {
        int frame;  // since the press
        int value;
        int step;
    } rows[] = {
        {0, 52, 2}, {9, 52, 2}, {10, 54, 2}, {19, 54, 2}, {20, 58, 4}, {30, 64, 6},
        {40, 72, 8}, {50, 82, 10}, {60, 92, 10}, {70, 102, 10},
    };
    int stepped = 0;
    for (const auto& row : rows) {
        harness.Step(row.frame - stepped);
        stepped = row.frame;
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(input->inputValue(), row.value);
        EXPECT_EQ(label->text(), std::to_string(row.value) + "/500");
    }
    engine::EventSystem::PointerUp(kPlus);
    // Forty frames would bring four more repeats of 10 if the hold were still on.
    harness.Step(40);
    EXPECT_EQ(input->inputValue(), 102) << "release ends the repeats; the release is no extra tap";
    // A new hold starts again from the base step.
    engine::EventSystem::PointerDown(kMinus);
    EXPECT_EQ(input->inputValue(), 100);
    EXPECT_EQ(input->lastStep(), 2);
    engine::EventSystem::PointerUp(kMinus);
}

// A tap moves by step, and a limitK above 1 does not enlarge it, so the 2 here leaves each tap at
// 3. The top of the range cuts 9 + 3 = 12 to 10.
TEST_F(InputRangeUIBehaviourTest, TapsStepOnceWithoutDelayAndLimitBelowOneStopsTheButtons) {
    input->step = 3;
    input->limitK = 2;
    input->Initialize();
    input->Set(0, 10);
    const struct {
        const char* name;
        Vector2 tap;
        int value;
    } taps[] = {
        {"plus", kPlus, 3}, {"plus", kPlus, 6}, {"plus", kPlus, 9},
        {"plus clamps at the top", kPlus, 10}, {"minus", kMinus, 7},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.name);
        engine::EventSystem::Click(t.tap);
        EXPECT_EQ(input->inputValue(), t.value);
    }
    // The largest step is step * limitK cut to a whole number: 0.2 * 3 = 0.6 gives 0 and the click
    // does nothing, while 0.5 * 3 = 1.5 gives 1.
    input->limitK = 0.2f;  // 0.2 x 3 < 1
    engine::EventSystem::Click(kPlus);
    EXPECT_EQ(input->inputValue(), 7);
    input->limitK = 0.5f;  // steps of 1
    engine::EventSystem::Click(kPlus);
    EXPECT_EQ(input->inputValue(), 8);
}

// Set chooses the start value by defaultValue and brings it into the range. The start field
// matters for the Start rule; the other rows leave it at 0, even where that is below min. The
// middle is a whole number: (0 + 5) / 2 = 2.
TEST_F(InputRangeUIBehaviourTest, StartValuesTable) {
    const struct {
        const char* name;
        InputRangeUIBehaviour::DefaultValue rule;
        int start, min, max, value;
    } rows[] = {
        {"min", InputRangeUIBehaviour::DefaultValue::Min, 0, 10, 20, 10},
        {"middle", InputRangeUIBehaviour::DefaultValue::Middle, 0, 10, 20, 15},
        {"middle truncates", InputRangeUIBehaviour::DefaultValue::Middle, 0, 0, 5, 2},
        {"start", InputRangeUIBehaviour::DefaultValue::Start, 12, 10, 20, 12},
        {"start capped by max", InputRangeUIBehaviour::DefaultValue::Start, 30, 10, 20, 20},
        {"start below min is clamped", InputRangeUIBehaviour::DefaultValue::Start, 1, 10, 20, 10},
        {"max", InputRangeUIBehaviour::DefaultValue::Max, 0, 10, 20, 20},
    };
    input->Initialize();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        input->defaultValue = row.rule;
        input->start = row.start;
        changes.clear();
        input->Set(row.min, row.max);
        EXPECT_EQ(input->inputValue(), row.value);
        // The whole list is compared, so Set must report the value exactly once, already clamped.
        EXPECT_EQ(changes, std::vector<int>{row.value});
    }
}

// The row with both flags shows that onlyValue wins over hasX. The values 40 and -3 are cut to 9
// and 0 before they are shown or reported.
TEST_F(InputRangeUIBehaviourTest, DisplayFormsAndClampingBeforeTheCallback) {
    input->Initialize();
    input->Set(0, 9);
    const struct {
        const char* name;
        bool hasX, onlyValue;
        int value;
        const char* text;
        int reported;
    } rows[] = {
        {"value over maximum", false, false, 4, "4/9", 4},
        {"x", true, false, 4, "x4", 4},
        {"bare value", true, true, 4, "4", 4},
        {"clamped above", false, false, 40, "9/9", 9},
        {"clamped below", false, false, -3, "0/9", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        input->hasX = row.hasX;
        input->onlyValue = row.onlyValue;
        input->SetInputValue(row.value);
        EXPECT_EQ(label->text(), row.text);
        EXPECT_EQ(changes.back(), row.reported);
    }
    // The previous value is kept as it was after clamping: the row with 40 left 9, not 40.
    EXPECT_EQ(input->prevValue(), 9);
}

// The action button goes off at the minimum, even when the range has room and plus still works. At
// the maximum of a wider range it stays on and plus goes off.
TEST_F(InputRangeUIBehaviourTest, GrayscaleAtTheEndsOfTheRange) {
    input->hasGrayscale = true;
    input->Initialize();
    const struct {
        int min, max, value;
        bool minus, plus, action;
    } rows[] = {
        {5, 5, 5, false, false, false},
        {0, 10, 0, false, true, false},
        {0, 10, 4, true, true, true},
        {0, 10, 10, true, false, true},
    };
    for (const auto& row : rows) {
        input->Set(row.min, row.max);
        input->SetInputValue(row.value);
        EXPECT_EQ(input->decButton->interactable(), row.minus);
        EXPECT_EQ(input->incButton->interactable(), row.plus);
        EXPECT_EQ(input->actionButton->interactable(), row.action);
    }
}

// Three keys give the range 0 to 2, and the value is an index into the list. SetKeys shows the
// start value before it keeps the list, so the key's text appears from the next assignment on.
TEST_F(InputRangeUIBehaviourTest, KeysShowFromTheNextAssignmentAndAnEmptyListKeepsTheBottom) {
    LocalizationManager::Initialize(engine::JSONNode::Parse(R"({"K_LOW":"low","K_MID":"mid","K_HIGH":"high"})"));
    input->Initialize();
    input->SetKeys({"K_LOW", "K_MID", "K_HIGH"});
    EXPECT_EQ(input->min(), 0);
    EXPECT_EQ(input->max(), 2);
    EXPECT_EQ(label->text(), "0/2") << "the list is kept after the start value was shown";
    input->SetInputValue(2);
    EXPECT_EQ(label->text(), "high");
    input->SetInputValue(7);
    EXPECT_EQ(label->text(), "high");
    // With no keys the value 3 falls back to 0 and the text is empty, since the list has no entry
    // 0 to show.
    input->SetKeys({});
    input->SetInputValue(3);
    EXPECT_EQ(input->inputValue(), 0);
    EXPECT_EQ(label->text(), "");
}

TEST_F(InputRangeUIBehaviourTest, ItemNameAndIconShowOnlyWithAnItem) {
    auto* iconObject = input->gameObject().CreateChild("Icon");
    input->itemImage = iconObject->AddComponent<engine::Image>();
    input->itemText = MakeText(&input->gameObject(), "Name");
    input->Initialize();
    input->Set(1, 5);
    input->SetNameId("wheat");
    EXPECT_TRUE(iconObject->activeSelf());
    EXPECT_NE(input->itemImage->sprite(), nullptr) << "the placeholder when the icon is missing";
    EXPECT_TRUE(input->itemText->gameObject().activeSelf());
    input->SetInputValue(3);
    EXPECT_EQ(input->item().name_id, "wheat");
    EXPECT_EQ(input->item().amount(), 3);
    input->SetNameId("");
    EXPECT_FALSE(iconObject->activeSelf());
    EXPECT_FALSE(input->itemText->gameObject().activeSelf());
    // Clearing the name hides the icon and the name text, but the last name stays readable as the
    // previous id.
    EXPECT_EQ(input->prevNameId(), "wheat");
}

TEST_F(InputRangeUIBehaviourTest, WithAHoldDelayTheIconButtonPointsToWhereTheItemIsObtained) {
    // Asking where the item comes from closes the window the default queue shows.
    UIManager* ui = uitest::BuildFarmWindows();
    // Runs one full round: opens the shop, presses the icon button of a newly set up input and
    // tells whether that closed the shop. The two calls differ only in the delay.
    const auto wire = [this, ui](float delay) {
        EXPECT_TRUE(ui->Show("default_shop"));
        harness.Step(20);
        EXPECT_TRUE(ui->shopUI->isActive());
        input->itemImageButton = MakeButton(&input->gameObject(), "IconButton", {0, -300});
        input->delay = delay;
        input->Initialize();
        input->Set(0, 5);
        input->SetNameId("wheat");
        input->itemImageButton->Press();
        harness.Step(20);
        const bool asked = !ui->shopUI->gameObject().activeSelf();
        // Each round makes its own icon button, so the old one is destroyed. A shop still open is
        // hidden, so that the next round starts with it closed.
        engine::Object::Destroy(&input->itemImageButton->gameObject());
        if (!asked) {
            ui->shopUI->Hide();
        }
        harness.Step(20);
        return asked;
    };
    EXPECT_FALSE(wire(0.0f)) << "plain taps leave the icon alone";
    EXPECT_TRUE(wire(0.3f));
}

TEST_F(InputRangeUIBehaviourTest, TheIconButtonClosesTheWindowTheDefaultQueueShows) {
    UIManager* ui = uitest::BuildFarmWindows();
    ASSERT_TRUE(ui->Show("default_shop"));
    harness.Step(20);
    ASSERT_TRUE(ui->shopUI->isActive());
    input->itemImageButton = MakeButton(&input->gameObject(), "IconButton", {0, -300});
    input->delay = 0.3f;
    input->Initialize();
    input->Set(0, 5);
    input->SetNameId("wheat");
    ASSERT_TRUE(input->itemImageButton->Press());
    harness.Step(20);
    EXPECT_FALSE(ui->shopUI->gameObject().activeSelf());
    // The queue must be empty too, so closing the shop leaves no other window waiting to be shown.
    EXPECT_TRUE(ui->emptyAndNotShowing());
}

}  // namespace
