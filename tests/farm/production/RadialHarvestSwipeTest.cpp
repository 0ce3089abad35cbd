// The harvest as a player makes it on the farm the client builds, against
// the stand-in: a tap on a ripe crop opens the radial menu above it, the
// finger takes the menu's sickle down onto the crop and on over the ripe
// fields beside it. The menu stands clear of the crop, takes the drop on the
// crop itself and is gone while the finger sweeps on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "tests/farm/production/FieldsFixture.h"

namespace fields {
namespace {

using engine::Vector2;

class RadialHarvestSwipe : public Fields {
public:
    RadialHarvestSwipe() : Fields("radial-harvest-swipe") {}

    // The object under a screen point belongs to the menu.
    bool MenuAt(Vector2 screen) const {
        const RadialUIBehaviour* menu = RadialUIBehaviour::Current();
        for (engine::GameObject* at = engine::EventSystem::RaycastTop(screen); at != nullptr; at = at->parent()) {
            if (at == &menu->gameObject()) {
                return true;
            }
        }
        return false;
    }
    void Hold() {
        camera->StopMove();
        camera->ResetVelocity();
    }
};

TEST_F(RadialHarvestSwipe, TheSickleDroppedOnTheCropHarvestsItAndTheFieldsTheFingerGoesOnOver) {
    // Rice is grown; corn and wheat ripen on both clocks.
    const std::vector<FieldBehaviour*> row = {Field("m1206"), Field("m1205"), Field("m1204")};
    for (int i = 0; i < 200 && !(row[1]->canHarvest() && row[2]->canHarvest()); ++i) {
        Advance(30);
    }
    for (FieldBehaviour* field : row) {
        ASSERT_TRUE(field->canHarvest());
    }
    ASSERT_FALSE(UIManager::Singleton()->currentShowingBaseUIName().has_value());
    LookAt(row);
    const Vector2 rice = ScreenOf(*row[0]);
    engine::Input::FeedTouchDown(kFinger, rice);
    harness->Step();
    engine::Input::FeedTouchUp(kFinger, rice);
    harness->Step(3);
    Hold();
    harness->Step();
    RadialUIBehaviour* menu = RadialUIBehaviour::Current();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->click(), &row[0]->plant->gameObject());
    DragDropElementUIBehaviour* sickle = menu->GetElementByNameId("harvest");
    ASSERT_NE(sickle, nullptr);

    // Above the crop: nothing of the menu is over the point that takes the crop's touch.
    const Vector2 crop = ScreenOf(*row[0]);
    EXPECT_FALSE(MenuAt(crop)) << "the menu covers the crop it was opened for";
    const float top = engine::Transform::Of(menu->gameObject())->position().y;
    for (const engine::Image* backdrop : {menu->topBackground.Get(), menu->raycastBackground.Get()}) {
        ASSERT_NE(backdrop, nullptr);
        const auto corners = engine::RectTransform::Of(backdrop->gameObject())->GetWorldCorners();
        EXPECT_GE(corners[0].y, top - 1.f) << backdrop->gameObject().name() << " reaches below the crop's top";
    }
    // The info panel, placed below the crop, draws over none of the fields
    // the finger is to sweep.
    ASSERT_NE(menu->speedupPanel.Get(), nullptr);
    for (const engine::Graphic* shown : menu->speedupPanel->gameObject().GetComponentsInChildren<engine::Graphic>()) {
        if (!shown->gameObject().activeInHierarchy()) {
            continue;
        }
        const auto corners = engine::RectTransform::Of(shown->gameObject())->GetWorldCorners();
        for (FieldBehaviour* field : row) {
            const Vector2 at = ScreenOf(*field);
            const bool inside = at.x >= corners[0].x && at.x <= corners[2].x && at.y >= corners[0].y &&
                                at.y <= corners[2].y;
            EXPECT_FALSE(inside) << shown->gameObject().name() << " of the info panel covers a field of the sweep";
        }
    }

    // The finger takes the sickle down onto the crop, then on over the row.
    const engine::Vector3 home = engine::Transform::Of(sickle->gameObject())->position();
    Vector2 at{home.x, home.y};
    engine::Input::FeedTouchDown(kFinger, at);
    harness->Step();
    bool closedOnTheCrop = false;
    for (FieldBehaviour* field : row) {
        const Vector2 to = ScreenOf(*field);
        for (int k = 1; k <= 10; ++k) {
            Hold();
            engine::Input::FeedTouchMove(kFinger, at + (to - at) * (static_cast<float>(k) / 10.f));
            harness->Step();
            if (field == row[0] && !row[0]->canHarvest()) {
                closedOnTheCrop = closedOnTheCrop || menu->click() == nullptr;
            }
        }
        at = to;
        harness->Step();
        EXPECT_FALSE(field->canHarvest()) << "the sweep passed over a ripe field without harvesting it";
        EXPECT_EQ(menu->click(), nullptr) << "the menu is still open over the sweep";
        EXPECT_FALSE(menu->gameObject().activeInHierarchy());
    }
    EXPECT_TRUE(closedOnTheCrop) << "the drop on the crop closes the menu";
    engine::Input::FeedTouchUp(kFinger, at);
    harness->Step(2);
    EXPECT_EQ(camera->m_Slice, HudUIBehaviour::Slice::None) << "the sweep ends with the finger";
    EXPECT_FALSE(hud->selectedNameId().has_value());
}

}  // namespace
}  // namespace fields
