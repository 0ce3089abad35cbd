// The production window as the farm opened against the stand-in draws it,
// with the ingredient train held by the finger over the building: the
// recipe panel, the train on its way, the building in the middle and the
// queue slots with the next one to unlock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour2.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

using AppTestShared::kNoon;

class ProductionWindowScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ProductionWindowScreenshot() : OffscreenFarmFixture("production-window-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        server.SetPlayerItem("100001", "material_corn", 5);
        OffscreenFarmFixture::SetUp();
    }

    void TearDown() override {
        engine::Input::ResetStaticParams();
        OffscreenFarmFixture::TearDown();
    }

    // A tap on the workshop, then the frames until its window stands open on a recipe.
    void OpenTheWorkshop(ProductionUIBehaviour*& window) {
        UIManager* ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        auto* workshop = MapObjectsManager::GetMapObject<ProductionBehaviour>(
            WWWManager::Singleton().GetClientMapId("building_workshop_1"));
        ASSERT_NE(workshop, nullptr);
        MapTapRouter::ClickDefault(*ui->hudUI, &workshop->gameObject());
        window = ProductionUIBehaviour::Registered();
        ASSERT_NE(window, nullptr);
        BaseUIBehaviour* base = window->baseUI.Get();
        ProductionUIBehaviour* open = window;
        ASSERT_TRUE(testsupport::StandInClient::StepUntil(
            *harness, [&] { return base->isActive() && !base->isInTransition() && open->product(); }, 3000));
        harness->Step(30);
    }

    // The finger takes the first ingredient and carries it in twenty frames
    // to `to`, where it holds it (the test lets go).
    void CarryTheTrainTo(ProductionUIBehaviour& window, engine::Vector2 to) {
        const engine::Vector3 from3 = engine::Transform::Of(window.GetElementByNumber(0)->gameObject())->position();
        const engine::Vector2 from{from3.x, from3.y};
        engine::Input::FeedTouchDown(0, from);
        harness->Step();
        for (int s = 1; s <= 20; ++s) {
            engine::Input::FeedTouchMove(0, from + (to - from) * (static_cast<float>(s) / 20.0f));
            harness->Step();
        }
        harness->Step(10);
    }
};

TEST_F(ProductionWindowScreenshot, TheTrainHeldOverTheBuildingGrowsTheFreeSlot) {
    ProductionUIBehaviour* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheWorkshop(window));
    // The finger takes the first ingredient and holds it over the building.
    const engine::Vector3 to3 = window->dropArea->position();
    const engine::Vector2 to{to3.x, to3.y};
    CarryTheTrainTo(*window, to);
    ASSERT_TRUE(window->GetElementByNumber(0)->canDrop());
    EXPECT_EQ(window->emptySlot(), 0);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "production-window.png");
    engine::Input::FeedTouchUp(0, to);
    harness->Step();

    // The recipe panel's parchment, the slots' paper, the lock of the third
    // slot, the arrow that says the train may go, and the corn on its way
    // near the building, not at home.
    const int parchment = view->Count(frame, [](Rgb p) { return p.Near({250, 235, 199}, 10); });
    const int slotPaper = view->Count(frame, [](Rgb p) { return p.Near({219, 189, 133}, 10); });
    const int lock = view->Count(frame, [](Rgb p) { return p.Near({124, 106, 85}, 10); });
    const int arrow = view->Count(frame, [](Rgb p) { return p.Near({242, 158, 26}, 12); });
    EXPECT_GT(parchment, 20000);
    EXPECT_GT(slotPaper, 5000) << "the two open slots and the locked one";
    EXPECT_GT(lock, 1500) << "the third slot is offered locked";
    EXPECT_GT(arrow, 300);
}

// The train carried down onto the queue is drawn over it: the player sees
// the ingredient under the finger, not the slots' paper.
TEST_F(ProductionWindowScreenshot, TheTrainCarriedOverTheQueueIsDrawnOverIt) {
    ProductionUIBehaviour* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheWorkshop(window));
    ASSERT_FALSE(window->slotElements().empty());
    const engine::Vector3 to3 = engine::Transform::Of(window->slotElements()[0]->gameObject())->position();
    const engine::Vector2 to{to3.x, to3.y};
    CarryTheTrainTo(*window, to);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "production-train-over-queue.png");
    const ItemProgressElementUIBehaviour* carried = window->GetElementByNumber(0)->itemProgressElementUIBehaviour.Get();
    ASSERT_NE(carried, nullptr);
    ASSERT_TRUE(carried->itemBackground);
    // The ingredient's own paper, where the finger holds it.
    EXPECT_GT(OffscreenView::CountInControl(frame, *carried->itemBackground, {237, 214, 168}, 8), 2000);
    engine::Input::FeedTouchUp(0, to);
    harness->Step();
}

}  // namespace
