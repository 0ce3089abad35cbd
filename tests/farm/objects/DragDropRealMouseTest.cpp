// The item elements of the farm interface dragged by a real mouse: an X
// server without a screen (Xvfb) moves and presses its pointer through the X
// test extension, the window's event pump turns that into the device's
// finger, and the interface's event system hands the drag to the elements.
#include <gtest/gtest.h>

#include "tests/support/HudFlights.h"

#include <SDL.h>

#include <algorithm>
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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/RealMouseWindow.h"

namespace {

using engine::Vector2;
using State = DragDropElementUIBehaviour::State;

// Builds five item elements in a row on the farm interface's canvas and drags the middle one with
// the real pointer of an X server. The fixture opens the mouse window, lays out slots, drop area
// and counter, and links the elements into one group. DragBy moves and presses the pointer, and
// StepUntil runs frames until the interface has caught up, because the events arrive on the
// server's own time. One test lets go outside the drop area and expects a glide home; the other
// lets go inside and expects flying icons.
constexpr int kWidth = 800;
constexpr int kHeight = 450;
constexpr int kElementCount = 5;
constexpr float kDragOffset = 30.0f;

Vector2 Slot(int i) { return {100.0f + 120.0f * static_cast<float>(i), 100.0f}; }

class RealMouseDragDrop : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp here with harness and ui still null. The test body is then not
        // run, but TearDown still is, so it has to cope with a window that was never opened.
        if (const std::string why = testsupport::RealMouseWindow::Unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        const std::string failed = realMouse.Open(kWidth, kHeight);
        ASSERT_TRUE(failed.empty()) << failed;

        ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        ui->canvas->SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        harness->Step(3);
        engine::GameObject& canvas = ui->canvas->gameObject();
        engine::GameObject* area = canvas.CreateChild("DropArea");
        engine::RectTransform* dropArea = engine::RectTransform::Of(*area);
        // 300 x 100 screen pixels, whatever the canvas's scale.
        const float scale = ui->canvas->scaleFactor();
        // Size deltas are in canvas units, so dividing by the scale factor keeps the area's size
        // in screen pixels. The drop test lets go at (420, 340), level with the area's position
        // and 80 to its right; the other test stays at y = 100, far below it.
        dropArea->SetSizeDelta({300.0f / scale, 100.0f / scale});
        dropArea->SetPosition({340.0f, 340.0f, 0.0f});
        moveArea = engine::RectTransform::Of(*canvas.CreateChild("Counter"));
        std::vector<DragDropElementUIBehaviour*> group;
        // One entry for each element. The two empty names leave elements 2 and 3 without an item,
        // so a drop has three items to send although five elements take part.
        const std::vector<std::string> items = {"wheat", "corn", "", "", "milk"};
        for (int i = 0; i < kElementCount; ++i) {
            engine::GameObject* slot = canvas.CreateChild("Slot" + std::to_string(i));
            engine::RectTransform::Of(*slot)->SetPosition({Slot(i).x, Slot(i).y, 0.0f});
            engine::GameObject* object = slot->CreateChild("Element");
            engine::RectTransform::Of(*object)->SetSizeDelta({90.0f, 90.0f});
            object->AddComponent<engine::Image>();
            auto* element = object->AddComponent<DragDropElementUIBehaviour>();
            element->offset = kDragOffset;
            element->dropArea = dropArea;
            element->moveArea = moveArea;
            auto* widget = object->AddComponent<ItemProgressElementUIBehaviour>();
            if (!items[static_cast<std::size_t>(i)].empty()) {
                widget->SetItem(MainManager::Item(items[static_cast<std::size_t>(i)], 1));
            }
            element->itemProgressElementUIBehaviour = widget;
            group.push_back(element);
        }
        // A second pass, because Initialize is handed the whole group: called in the loop above,
        // it would see only the elements made so far.
        for (int i = 0; i < kElementCount; ++i) {
            group[static_cast<std::size_t>(i)]->Initialize(i, group);
            group[static_cast<std::size_t>(i)]->ResetDefaultPosition(true);
        }
        elements = group;
        harness->Step();
    }

    void TearDown() override {
        realMouse.Close();
        harness.reset();
        engine::Input::ResetStaticParams();
        ClientReset::ResetAll();
    }

    DragDropElementUIBehaviour& E(int i) { return *elements[static_cast<std::size_t>(i)]; }
    static Vector2 At(const DragDropElementUIBehaviour& e) {
        const engine::Vector3 p = engine::Transform::Of(e.gameObject())->position();
        return {p.x, p.y};
    }

    // Frames until the condition holds; the server's events reach the
    // window's queue on their own time. Bounded.
    bool StepUntil(const std::function<bool()>& done) {
        // At most 400 rounds with 2 ms of sleep each, so a condition that never holds gives up
        // after a little over 0.8 seconds. The condition is tested before each frame, so one that
        // already holds costs no frame.
        for (int i = 0; i < 400 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness->Step();
        }
        return done();
    }

    // The real pointer to a screen point of the drawable area (bottom-left
    // origin), once the interface has seen it there.
    void MouseTo(Vector2 screen, bool pressed) {
        realMouse.MoveTo(screen);
        if (pressed) {
            // Waiting at each point makes the interface see every step of the drag, where several
            // quick moves could otherwise fall into one frame. The comparison is exact, so points
            // should be whole pixels.
            StepUntil([&] { return engine::EventSystem::pointerPosition() == screen; });
        } else {
            // Without a press the position is not checked here. DragBy confirms the starting point
            // once the button is down.
            harness->Step(2);
        }
    }
    void DragBy(Vector2 from, Vector2 step, int steps) {
        MouseTo(from, false);
        realMouse.mouse.Press();
        // A fatal assertion in a helper returns from the helper only, so the calling test goes on
        // and must check the drag's outcome itself.
        ASSERT_TRUE(StepUntil([&] { return engine::EventSystem::pointerPosition() == from; }));
        for (int s = 1; s <= steps; ++s) {
            MouseTo(from + step * static_cast<float>(s), true);
        }
    }

    testsupport::RealMouseWindow realMouse;
    std::unique_ptr<testsupport::FrameHarness> harness;
    UIManager* ui = nullptr;
    engine::RectTransform* moveArea = nullptr;
    // In slot order and not owned: the game objects hold the components.
    std::vector<DragDropElementUIBehaviour*> elements;
};

TEST_F(RealMouseDragDrop, TheThirdElementDraggedOutsideTheAreaTrailsTheOthersAndGlidesHome) {
    // Twelve steps of 12 pixels take the pointer from (340, 100) to (484, 100).
    DragBy(Slot(2), {12.0f, 0.0f}, 12);
    ASSERT_EQ(E(2).m_State, State::Drag);
    // The pointer now rests, which gives the followers time to close up to their final distances.
    harness->Step(40);
    std::vector<int> order = {0, 1, 2, 3, 4};
    // Sorted from right to left, so the dragged element comes first and the last follower at the
    // end.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return At(E(a)).x > At(E(b)).x; });
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1, 0})) << "the fourth, fifth, second and first follow in turn";
    const float step = kDragOffset * ui->canvas->scaleFactor();
    // Element 0 is fourth in line behind element 2, hence four offsets of 30 canvas units, turned
    // into screen pixels by the scale.
    EXPECT_NEAR(At(E(2)).x - At(E(0)).x, 4.0f * step, 1.5f);
    EXPECT_FALSE(E(2).canDrop());
    realMouse.mouse.Release();
    ASSERT_TRUE(StepUntil([&] { return E(2).m_State == State::Move; }));
    harness->Step();
    EXPECT_GT(At(E(2)).x, Slot(2).x + 1.0f) << "gliding, not jumping, home";
    ASSERT_TRUE(StepUntil([&] {
        // The followers have to come to rest too, not just the dragged element, before the
        // positions are compared exactly.
        return std::all_of(elements.begin(), elements.end(), [](auto* e) { return e->isIdle(); });
    }));
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_FLOAT_EQ(At(E(i)).x, Slot(i).x) << i;
        EXPECT_FLOAT_EQ(At(E(i)).y, Slot(i).y) << i;
    }
    EXPECT_TRUE(testsupport::FlyingIcons(*ui->hudUI).empty());
}

TEST_F(RealMouseDragDrop, ADropInsideTheAreaSendsTheItemsIconsToTheCounter) {
    // Up and a little right, into the area.
    DragBy(Slot(2), {4.0f, 12.0f}, 20);
    // Twenty steps of (4, 12) from (340, 100) end at (420, 340).
    EXPECT_TRUE(E(2).canDrop());
    realMouse.mouse.Release();
    ASSERT_TRUE(StepUntil([&] { return E(2).isLastDrop; }));
    // No frame is run after isLastDrop was seen, so a glide home would still be under way here and
    // fail the comparison.
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_TRUE(E(i).isIdle()) << i;
        EXPECT_FLOAT_EQ(At(E(i)).x, Slot(i).x) << "snapped home at once: " << i;
    }
    const std::vector<MovingUIBehaviour*> flights = testsupport::FlyingIcons(*ui->hudUI);
    ASSERT_EQ(flights.size(), 3u);
    // The flights are in slot order 0, 1, 4, not in the trailing order, which would put milk
    // first.
    EXPECT_EQ(flights[0]->m_Data.name_id, "wheat");
    EXPECT_EQ(flights[1]->m_Data.name_id, "corn");
    EXPECT_EQ(flights[2]->m_Data.name_id, "milk");
    EXPECT_EQ(flights[2]->m_Data.endRectTransform.Get(), moveArea);
}

}  // namespace
