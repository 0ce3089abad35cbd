// The mouse wheel over the barn's rows, with the X server's real mouse on
// the farm the client opens against the stand-in: a notch towards the user
// scrolls the third row into the view, a notch away brings the first back,
// and neither zooms the farm behind the window.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageElementUIBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/farm/storage/BarnRows.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RealMouseFarmFixture.h"

namespace {

// The window fits the X server's screen; the farm lays itself out for it.
constexpr int kWheelWidth = 640;
constexpr int kWheelHeight = 360;
// The X server's wheel: a notch away from the user, and one towards.
constexpr int kWheelAway = 4;
constexpr int kWheelTowards = 5;

class BarnWheelRealMouse : public testsupport::RealMouseFarmFixture {
protected:
    BarnWheelRealMouse() : RealMouseFarmFixture("barn-wheel-real-mouse", kWheelWidth, kWheelHeight) {}

    void SetUp() override {
        RealMouseFarmFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        harness->Step(3);
        barnrows::FillPastTwoRows();
        if (HasFatalFailure()) {
            return;
        }
    }

    // One notch of the real wheel with the pointer at the screen point
    // (bottom-left origin), once the window has seen the pointer there.
    void Notch(engine::Vector2 at, int button) {
        realMouse.MoveTo(at);
        ASSERT_TRUE(Until([&] { return realMouse.PointerAt(at); }));
        realMouse.mouse.Press(button);
        realMouse.mouse.Release(button);
        realMouse.mouse.Sync();
    }

    // The third row lies inside the list's view.
    static bool Inside(const engine::RectTransform& row, const engine::RectTransform& view) {
        const engine::Rect r = engine::RectMask2D::WorldRectOf(row);
        const engine::Rect v = engine::RectMask2D::WorldRectOf(view);
        return r.y >= v.y - 1.0f && r.y + r.height <= v.y + v.height + 1.0f;
    }

};

TEST_F(BarnWheelRealMouse, ANotchOverTheRowsScrollsThemAndLeavesTheFarmsZoom) {
    StorageBehaviour* barn = MapObjectsManager::GetMapObject<StorageBehaviour>(202);
    ASSERT_NE(barn, nullptr);
    StorageUIBehaviour::Show(barn);
    StorageUIBehaviour* window = StorageUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        return window->baseUI->isActive() && !window->baseUI->isInTransition() &&
               window->selectedTab() == StorageUIBehaviour::SelectedTab::Barn;
    }));
    harness->Step(3);
    ScrollRectUIBehaviour& list = *window->mainScrollRect;
    const engine::RectTransform& view = *engine::RectTransform::Of(list.gameObject());
    const engine::Vector3 centre = view.position();
    const engine::Vector2 overRows{std::round(centre.x), std::round(centre.y)};
    CameraManager& camera = *CameraManager::Singleton();
    const float zoom = camera.orthographicSize();
    const int third = 2 * barnrows::kColumns;
    ASSERT_EQ(list.contentOffsetX(), 0.0f);

    Notch(overRows, kWheelTowards);
    ASSERT_TRUE(Until([&] { return list.contentOffsetX() != 0.0f; })) << "the notch scrolls the rows";
    harness->Step(3);
    StorageElementUIBehaviour* row = barnrows::ShownRow(list, third);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Inside(*engine::RectTransform::Of(row->gameObject()), view)) << "the third row is in the view";
    EXPECT_TRUE(engine::Input::touches().empty()) << "no pinch's fingers";
    EXPECT_EQ(camera.orthographicSize(), zoom) << "the farm behind keeps its zoom";

    // Past the end nothing moves further; a notch away goes back to the start.
    const float end = list.contentOffsetX();
    Notch(overRows, kWheelTowards);
    harness->Step(10);
    EXPECT_EQ(list.contentOffsetX(), end) << "the last row stops the list";
    Notch(overRows, kWheelAway);
    ASSERT_TRUE(Until([&] { return list.contentOffsetX() == 0.0f; })) << "the notch away scrolls back";
    EXPECT_EQ(camera.orthographicSize(), zoom);
}

}  // namespace
