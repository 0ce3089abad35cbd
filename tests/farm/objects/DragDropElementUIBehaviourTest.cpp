/*
 * Drags the elements of a five-slot row with a simulated finger and checks where each one is
 * headed, where it stands and what a release does. The held element is in Drag and the others
 * trail it in Auto; a missed release puts them in Move until they are home, while a drop sends
 * them home at once and lets item icons fly instead. Finger events are only queued when fed and
 * take effect when the harness steps a frame, so the helpers feed first and step after. A gesture
 * runs Press, MoveBy, Lift, sharing the finger's last position. Expected places come from the same
 * slot formula that laid out the row.
 */
#include <gtest/gtest.h>

#include "tests/support/HudFlights.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Input;
using engine::Vector2;
using State = DragDropElementUIBehaviour::State;

constexpr int kCount = 5;
constexpr float kOffset = 40.0f;
// With the spacing below, slots 0 to 4 stand at x 200, 350, 500, 650 and 800, all at y 150. The
// worked positions in the tests start from these.
constexpr Vector2 kFirstSlot{200.0f, 150.0f};
constexpr float kSlotSpacing = 150.0f;

// A row of five item elements in the farm interface the client builds, one
// group as the production window makes it, dragged by the device's pointer
// through the frame loop: raw finger events between frames, taken by the
// interface's event system at its frame.
class DragDropGroup : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the client's static state before anything is built, so that a test does not start
        // with what an earlier one left.
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::EventSystem::ResetStaticParams();
        ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        harness->Step(3);
        engine::GameObject& canvas = ui->canvas->gameObject();
        row = canvas.CreateChild("Row");
        std::vector<DragDropElementUIBehaviour*> group;
        for (int i = 0; i < kCount; ++i) {
            engine::GameObject* slot = row->CreateChild("Slot" + std::to_string(i));
            engine::RectTransform::Of(*slot)->SetSizeDelta({100.0f, 100.0f});
            engine::RectTransform::Of(*slot)->SetPosition(
                {kFirstSlot.x + kSlotSpacing * static_cast<float>(i), kFirstSlot.y, 0.0f});
            engine::GameObject* object = slot->CreateChild("Element");
            engine::RectTransform::Of(*object)->SetSizeDelta({100.0f, 100.0f});
            object->AddComponent<engine::Image>();
            auto* element = object->AddComponent<DragDropElementUIBehaviour>();
            element->offset = kOffset;
            element->time = 0.1f;
            group.push_back(element);
        }
        // A second loop, because each element is given the whole group. Initialised while the row
        // was still being made, element 0 would know only itself and could trail nobody.
        for (int i = 0; i < kCount; ++i) {
            group[static_cast<std::size_t>(i)]->Initialize(i, group);
            group[static_cast<std::size_t>(i)]->ResetDefaultPosition(true);
        }
        elements = group;
        engine::GameObject* area = canvas.CreateChild("DropArea");
        dropArea = engine::RectTransform::Of(*area);
        dropArea->SetSizeDelta({300.0f, 200.0f});
        // Directly above slot 2, which is also at x 500, and 400 higher. A sideways drag along the
        // row therefore stays well outside it.
        dropArea->SetPosition({500.0f, 550.0f, 0.0f});
        for (DragDropElementUIBehaviour* element : elements) {
            element->dropArea = dropArea;
        }
    }

    void TearDown() override {
        // Some tests can stop with the finger still down. Clearing the input keeps that touch out
        // of the next test.
        Input::ResetStaticParams();
        harness.reset();
        ClientReset::ResetAll();
    }

    DragDropElementUIBehaviour& E(int i) { return *elements[static_cast<std::size_t>(i)]; }
    // Where the element stands now. m_MovePosition is where it is headed, and the two differ while
    // it trails or glides.
    static Vector2 At(const DragDropElementUIBehaviour& e) {
        const engine::Vector3 p = engine::Transform::Of(e.gameObject())->position();
        return {p.x, p.y};
    }
    static Vector2 Slot(int i) { return {kFirstSlot.x + kSlotSpacing * static_cast<float>(i), kFirstSlot.y}; }
    // The trailing offset is set in canvas units while positions are on the screen, so the
    // expected gaps are multiplied by this.
    float Scale() const { return ui->canvas->scaleFactor(); }

    // The finger goes down on element `i`, then moves by `steps`, one
    // position a frame.
    void Press(Vector2 at) {
        // Remembered so that MoveBy goes on from here and Lift lets go at the last place reached.
        finger = at;
        Input::FeedTouchDown(0, at);
        harness->Step();
    }
    // `by` is the distance of one frame, not of the whole gesture: {20, 0} in 4 steps moves the
    // finger 80 to the right.
    void MoveBy(Vector2 by, int steps) {
        for (int s = 0; s < steps; ++s) {
            finger = finger + by;
            Input::FeedTouchMove(0, finger);
            harness->Step();
        }
    }
    void Lift() {
        Input::FeedTouchUp(0, finger);
        harness->Step();
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    UIManager* ui = nullptr;
    engine::GameObject* row = nullptr;
    std::vector<DragDropElementUIBehaviour*> elements;
    engine::RectTransform* dropArea = nullptr;
    Vector2 finger{};
};

TEST_F(DragDropGroup, DraggingTheThirdOfFiveTrailsTheFourthFifthSecondAndFirstInThatOrder) {
    int begun = 0;
    int steps = 0;
    E(2).BeginCallback = [&](DragDropElementUIBehaviour& e) {
        EXPECT_EQ(&e, &E(2));
        ++begun;
    };
    E(2).DragCallback = [&](DragDropElementUIBehaviour&) { ++steps; };
    Press(Slot(2));
    // Rightwards, past the drag threshold at the first move.
    MoveBy({20.0f, 0.0f}, 4);
    // The first move both begins the drag and counts as a drag step, so four moves give one
    // beginning and four steps.
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(E(2).m_State, State::Drag);
    EXPECT_TRUE(E(2).isDraging());
    for (int i : {0, 1, 3, 4}) {
        EXPECT_EQ(E(i).m_State, State::Auto) << i;
    }
    // The dragged element counts itself, so this is 5 and not the 4 that trail it.
    EXPECT_EQ(E(2).m_ActiveCount, kCount);
    // The target follows the finger's movement since the drag began.
    EXPECT_FLOAT_EQ(E(2).m_MovePosition.x, Slot(2).x + 80.0f);
    EXPECT_FLOAT_EQ(E(2).m_MovePosition.y, Slot(2).y);
    // Places behind the dragged element, against the pointer's direction.
    const std::vector<std::pair<int, int>> places = {{3, 1}, {4, 2}, {1, 3}, {0, 4}};
    // The held element is headed for x 580. At a canvas scale of 1 that puts elements 3, 4, 1 and
    // 0 at 540, 500, 460 and 420: those after the held one in the row come first, then those
    // before it, nearest first.
    for (const auto& [i, k] : places) {
        EXPECT_NEAR(E(2).m_MovePosition.x - E(i).m_MovePosition.x, kOffset * Scale() * static_cast<float>(k), 1e-3f)
            << "element " << i;
        EXPECT_FLOAT_EQ(E(i).m_MovePosition.y, E(2).m_MovePosition.y) << "element " << i;
    }
    // Held still, the group settles in a line: 2 ahead, then 3, 4, 1, 0.
    harness->Step(60);
    std::vector<int> order = {0, 1, 2, 3, 4};
    // The drag went to the right, so the greater x is further ahead.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return At(E(a)).x > At(E(b)).x; });
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1, 0}));
    EXPECT_EQ(E(0).m_State, State::Auto) << "trailing elements keep trailing when they arrive";
    // The finger is still at y 150, far below the drop area.
    EXPECT_FALSE(E(2).canDrop());
}

TEST_F(DragDropGroup, AnElementAloneInItsGroupHasNoTrail) {
    DragDropElementUIBehaviour& alone = E(1);
    // An empty group is replaced by one that holds just the element itself, so code that walks the
    // array needs no special case.
    alone.Initialize(0, {});
    ASSERT_EQ(alone.m_Array.size(), 1u);
    Press(Slot(1));
    MoveBy({0.0f, 15.0f}, 3);
    EXPECT_EQ(alone.m_State, State::Drag);
    EXPECT_EQ(alone.m_ActiveCount, 1);
    // These four still list element 1 in their own arrays. They stay at rest because the trail is
    // started from the dragged element's array, not from theirs.
    for (int i : {0, 2, 3, 4}) {
        EXPECT_EQ(E(i).m_State, State::None) << i;
    }
}

TEST_F(DragDropGroup, LettingGoOutsideTheDropAreaGlidesEveryElementHome) {
    bool ended = false;
    Press(Slot(2));
    // Ends with the finger at (650, 210), which is below the drop area, so the release is a miss.
    MoveBy({25.0f, 10.0f}, 6);
    const Vector2 released = At(E(2));
    Lift();
    for (int i = 0; i < kCount; ++i) {
        // The whole group is sent home in the frame of the lift, the trailing elements too, each
        // to its own slot.
        EXPECT_EQ(E(i).m_State, State::Move) << i;
        EXPECT_FLOAT_EQ(E(i).m_MovePosition.x, Slot(i).x) << i;
    }
    EXPECT_FALSE(E(2).isLastDrop);
    // On its way: off the finger's point, not yet home.
    harness->Step();
    const Vector2 between = At(E(2));
    EXPECT_LT(between.x, released.x);
    EXPECT_GT(between.x, Slot(2).x + 1.0f);
    // A new drag while it glides is ignored.
    E(2).BeginCallback = [&](DragDropElementUIBehaviour&) { ended = true; };
    // Pressed where the element is at this moment, so it is the gliding state that refuses the
    // drag and not a finger that missed.
    Press(between);
    MoveBy({30.0f, 0.0f}, 2);
    EXPECT_FALSE(ended);
    EXPECT_EQ(E(2).m_State, State::Move);
    Lift();
    // Far longer than the 0.1 set as the elements' time. The glide has to end exactly on the slot
    // with its velocity cleared, or the next one would start with leftover speed.
    harness->StepSeconds(2.0);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_TRUE(E(i).isIdle()) << i;
        EXPECT_FLOAT_EQ(At(E(i)).x, Slot(i).x) << i;
        EXPECT_FLOAT_EQ(At(E(i)).y, Slot(i).y) << i;
        EXPECT_FLOAT_EQ(E(i).m_Velocity.x, 0.0f) << i;
    }
    EXPECT_TRUE(testsupport::FlyingIcons(*ui->hudUI).empty());
}

TEST_F(DragDropGroup, ADropInsideTheAreaSnapsHomeAndFliesOneIconPerElementWithAnItem) {
    // Elements 2 and 4 carry nothing, so five elements make three icons. The held element is one
    // of the empty ones, which shows that its own item is not needed for the others to fly.
    std::vector<std::string> names = {"wheat", "corn", "", "milk", ""};
    for (int i = 0; i < kCount; ++i) {
        engine::GameObject* widgetObject = E(i).gameObject().CreateChild("Item");
        auto* widget = widgetObject->AddComponent<ItemProgressElementUIBehaviour>();
        engine::GameObject* image = widgetObject->CreateChild("Image");
        widget->itemImage = image->AddComponent<engine::Image>();
        // The picture lies inside the element and would otherwise take the press meant for it.
        widget->itemImage->SetRaycastTarget(false);
        if (!names[static_cast<std::size_t>(i)].empty()) {
            widget->SetItem(MainManager::Item(names[static_cast<std::size_t>(i)], 2));
        } else {
            widget->SetItem(std::nullopt);
        }
        E(i).itemProgressElementUIBehaviour = widget;
    }
    engine::RectTransform* target = engine::RectTransform::Of(*ui->canvas->gameObject().CreateChild("Target"));
    // Set on the held element alone, yet the icons of the whole group are expected to use this
    // target and flight time.
    E(2).moveArea = target;
    E(2).flyTime = 0.55f;
    int arrived = 0;
    E(2).MoveCallback = [&] { ++arrived; };
    Press(Slot(2));
    // Straight up into the drop area.
    MoveBy({0.0f, 50.0f}, 8);
    // Eight moves of 50 bring the finger from y 150 to 550, right at the drop area's position.
    EXPECT_TRUE(E(2).canDrop());
    Lift();
    EXPECT_TRUE(E(2).isLastDrop);
    for (int i = 0; i < kCount; ++i) {
        // Unlike after a miss there is no glide: the elements are home within the frame of the
        // lift, and only the icons travel.
        EXPECT_TRUE(E(i).isIdle()) << i;
        EXPECT_FLOAT_EQ(At(E(i)).x, Slot(i).x) << i;
        EXPECT_FLOAT_EQ(At(E(i)).y, Slot(i).y) << i;
    }
    const std::vector<MovingUIBehaviour*> icons = testsupport::FlyingIcons(*ui->hudUI);
    // Must stop the test when the count is wrong, because three icons are read by index below.
    ASSERT_EQ(icons.size(), 3u);
    const std::vector<std::string> flown = {icons[0]->m_Data.name_id, icons[1]->m_Data.name_id,
                                            icons[2]->m_Data.name_id};
    // The icons follow the order of the group, not that of the trail, which would have been 2, 3,
    // 4, 1, 0.
    EXPECT_EQ(flown, (std::vector<std::string>{"wheat", "corn", "milk"}));
    for (const MovingUIBehaviour* icon : icons) {
        const MovingUIBehaviour::Data& flight = icon->m_Data;
        EXPECT_EQ(flight.endRectTransform.Get(), target);
        EXPECT_TRUE(flight.isAbove);
        EXPECT_FALSE(flight.hasSpread);
        EXPECT_TRUE(flight.withSize);
        EXPECT_TRUE(flight.mute);
        EXPECT_FLOAT_EQ(flight.flyTime, 0.55f);
        EXPECT_FLOAT_EQ(flight.scaleSize.x, 1.0f);
    }
    EXPECT_EQ(icons[0]->m_Data.startRectTransform.Get(),
              &E(0).itemProgressElementUIBehaviour->itemImage->rectTransform());
    // Only element number 0 carries the owner's callback: three arrivals
    // call it once.
    EXPECT_EQ(arrived, 0);
    // Longer than the 0.55 s flight, so all three icons have landed by the end of it.
    harness->StepSeconds(1.0);
    EXPECT_TRUE(testsupport::FlyingIcons(*ui->hudUI).empty());
    EXPECT_EQ(arrived, 1);
}

TEST_F(DragDropGroup, TheOwnersEndCheckDecidesTheDropAndARefusedDragNeverStarts) {
    // Looks only at the element's number and not at the finger, so the result cannot come from the
    // drop area.
    E(2).EndActionCheckMethod = [](DragDropElementUIBehaviour& e) { return e.number() == 2; };
    Press(Slot(2));
    MoveBy({20.0f, 0.0f}, 3);
    // canDrop goes by the area alone and stays false here. The owner's check takes its place when
    // the finger lifts.
    EXPECT_FALSE(E(2).canDrop());
    Lift();
    EXPECT_TRUE(E(2).isLastDrop) << "the owner said it was a drop, outside the area";
    EXPECT_TRUE(E(2).isIdle());

    bool begun = false;
    // Asked when a drag would begin. A refusal leaves the element at rest in its slot, and its
    // owner is not told of a beginning.
    E(3).IsInteractableCheckMethod = [] { return false; };
    E(3).BeginCallback = [&](DragDropElementUIBehaviour&) { begun = true; };
    Press(Slot(3));
    MoveBy({20.0f, 0.0f}, 3);
    EXPECT_FALSE(begun);
    EXPECT_TRUE(E(3).isIdle());
    EXPECT_FLOAT_EQ(At(E(3)).x, Slot(3).x);
    Lift();
}

TEST_F(DragDropGroup, APressAsksForTheHintAtThreeTenthsOfASecondOnce) {
    // Frames of 1/32 s: the press's frame counts 0, ten frames later 0.3125.
    int hints = 0;
    engine::Subscription hint = E(1).OnHintShow.Subscribe([&] { ++hints; });
    Press(Slot(1));
    EXPECT_TRUE(E(1).hintDelayActive);
    EXPECT_FLOAT_EQ(E(1).hintDelayTimer, 0.0f);
    // Nine frames after the press make 9/32, or 0.281 s, just under the 0.3 s delay; the next
    // frame crosses it.
    harness->Step(9);
    EXPECT_EQ(hints, 0) << "0.28 s pressed";
    harness->Step();
    EXPECT_EQ(hints, 1) << "0.31 s pressed";
    EXPECT_FALSE(E(1).hintDelayActive);
    // Almost another second with the finger still down: the timer is not started again within one
    // press.
    harness->Step(30);
    EXPECT_EQ(hints, 1);
    Lift();

    // Shorter than the delay: never.
    Press(Slot(1));
    // Eight frames are 0.25 s. Even if the frame of the lift is counted too, the press stays at
    // 0.281 s and under the delay.
    harness->Step(8);
    Lift();
    harness->Step(30);
    EXPECT_EQ(hints, 1);

    // A press that becomes a drag stops the timer.
    Press(Slot(1));
    // The drag starts well before the hint is due, so it is the drag that cancels it; the 30
    // frames after that would have been ample for it to show.
    harness->Step(2);
    MoveBy({20.0f, 0.0f}, 2);
    EXPECT_FALSE(E(1).hintDelayActive);
    harness->Step(30);
    EXPECT_EQ(hints, 1);
    Lift();
}

TEST_F(DragDropGroup, APressPlaysTheElementsClipAndTheLiftRewindsIt) {
    // The clip player sits on a child that is switched off.
    engine::GameObject* pulse = E(0).gameObject().CreateChild("Pulse");
    pulse->SetActive(false);
    auto* clip = pulse->AddComponent<engine::Animation>();
    clip->AddClip("pulse", 1.0f, engine::Animation::WrapMode::Loop);
    // The clip was added after SetUp had initialised the element. Doing it again lets the element
    // look for its clip player, and the search has to reach children that are switched off.
    E(0).Initialize(0, elements);
    ASSERT_EQ(E(0).m_Animation.Get(), clip);
    Press(Slot(0));
    EXPECT_TRUE(clip->isPlaying());
    harness->Step(3);
    Lift();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FLOAT_EQ(clip->time(), 0.0f);
    EXPECT_EQ(clip->lastSampledTime(), 0.0f) << "shown at its first frame";
}

TEST_F(DragDropGroup, ANewItemInTheWidgetPutsAGlidingElementBackInItsSlot) {
    auto* widget = E(3).gameObject().AddComponent<ItemProgressElementUIBehaviour>();
    // Initialised again because the widget is new on this object. This call is what ties the two
    // together, and without the tie a new item could not reset the element.
    E(3).Initialize(3, elements);
    EXPECT_EQ(widget->dragDropElementUIBehaviour.Get(), &E(3)) << "the widget knows its element";
    Press(Slot(3));
    // The finger goes from (650, 150) to (750, 250), still below the drop area, so the lift starts
    // a glide.
    MoveBy({25.0f, 25.0f}, 4);
    Lift();
    ASSERT_EQ(E(3).m_State, State::Move);
    // No frame is stepped after this, so the element must be put back within the call itself.
    widget->SetItem(MainManager::Item("corn", 1));
    EXPECT_TRUE(E(3).isIdle());
    EXPECT_FLOAT_EQ(At(E(3)).x, Slot(3).x);
}

TEST_F(DragDropGroup, TryResetSnapsAGlidingElementHome) {
    Press(Slot(4));
    // Ends at (680, 270), another miss that leaves the element gliding.
    MoveBy({-30.0f, 30.0f}, 4);
    Lift();
    ASSERT_EQ(E(4).m_State, State::Move);
    // Has to work in the middle of a glide and at once: both position and state are checked
    // without another frame.
    E(4).TryReset();
    EXPECT_TRUE(E(4).isIdle());
    EXPECT_FLOAT_EQ(At(E(4)).x, Slot(4).x);
    EXPECT_FLOAT_EQ(At(E(4)).y, Slot(4).y);
}

}  // namespace
