// The tool panel of an object bought from the shop, on the farm the client
// builds against the stand-in's default world: where its buttons stand
// against the object on the screen, and what a tap on apply says where the
// object cannot stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/StandInClient.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

constexpr int kApplyFinger = 8;

class ToolsPanelPlace : public testsupport::OpenFarmFixture {
public:
    ToolsPanelPlace() : OpenFarmFixture("tools-panel-place") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        MainManager::m_Initialized = true;
        camera = CameraManager::Singleton();
        registry = MapObjectsManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(hud, nullptr);
        tools = hud->toolsUIBehaviour.Get();
        ASSERT_NE(tools, nullptr);
    }

    // The shop's card pulled onto the map: a new object under the tool panel.
    MapObjectBehaviour* Buy(const std::string& nameId) {
        hud->selectedNameId(nameId);
        MapObjectBehaviour* object = registry->newMapObjectBehaviour();
        EXPECT_NE(object, nullptr) << nameId;
        return object;
    }
    // The new object moved onto the tile, as a drag leaves it.
    void MoveTo(MapObjectBehaviour& object, Vector2Int tile) {
        object.moveBottomIndexes(tile);
        harness->Step(3);
    }
    // Screen y of the top of the object's tap area.
    float PictureTop(const MapObjectBehaviour& object) const {
        float top = -1e9f;
        for (const engine::Collider2D* area :
             object.baseMapObjectBehaviour->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
            top = std::max(top, area->bounds().max().y);
        }
        return camera->camera()->WorldToScreenPoint({0.f, top, 0.f}).y;
    }
    // The screen rectangle of a control: left, bottom, right, top.
    static std::array<float, 4> ScreenBox(const engine::Component& control) {
        const auto corners = engine::RectTransform::Of(control.gameObject())->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
    // A tile of the 1x1 object's kind of trouble: under a land zone, or
    // under a placed object that is no zone.
    static std::optional<Vector2Int> TileUnder(bool zone) {
        for (int x = 0; x < 60; ++x) {
            for (int y = 0; y < 60; ++y) {
                const TileEntity& tile = TerrainManager::GetTile(Vector2Int{x, y});
                if (tile.isBorder || tile.m_MapIds.size() != 1) {
                    continue;
                }
                const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(tile.m_MapIds.front());
                if (root != nullptr && root->CompareTag("Grass") == zone) {
                    return Vector2Int{x, y};
                }
            }
        }
        return std::nullopt;
    }
    // A finger's tap on the middle of the apply button.
    void TapApply() {
        const auto box = ScreenBox(*tools->applyButton);
        const Vector2 at{(box[0] + box[2]) / 2.f, (box[1] + box[3]) / 2.f};
        engine::Input::FeedTouchDown(kApplyFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kApplyFinger, at);
        harness->Step(3);
    }

    CameraManager* camera = nullptr;
    MapObjectsManager* registry = nullptr;
    HudUIBehaviour* hud = nullptr;
    ToolsUIBehaviour* tools = nullptr;
};

// The panel stands at the object's tools anchor; its buttons sit just over
// the object's picture, whichever object and wherever the camera is.
TEST_F(ToolsPanelPlace, ButtonsSitJustOverTheObjectWhereverItStands) {
    struct Case {
        const char* nameId;
        Vector2 shift;  // the camera away from the object, world units
        float zoom;
    };
    for (const Case& c : {Case{"decoration_wooden_fence", {0.f, 0.f}, 1.f}, Case{"decoration_lantern", {2.f, -1.f}, 1.f},
                          Case{"decoration_bench", {-1.5f, 1.5f}, 1.4f}, Case{"decoration_wooden_fence", {1.f, 2.f}, 1.8f}}) {
        SCOPED_TRACE(std::string(c.nameId) + " zoom " + std::to_string(c.zoom));
        MapObjectBehaviour* object = Buy(c.nameId);
        ASSERT_NE(object, nullptr);
        camera->StopMove();
        camera->orthographicSize(camera->minOrthographicSize() * c.zoom);
        const Vector3 at = object->parentPosition();
        camera->position({at.x + c.shift.x, at.y + c.shift.y, camera->position().z});
        harness->Step(4);
        ASSERT_TRUE(tools->gameObject().activeInHierarchy());

        const Vector3 anchor = object->baseMapObjectBehaviour->toolsPositionTransform();
        const Vector3 panel = engine::RectTransform::Of(tools->gameObject())->position();
        EXPECT_NEAR(panel.x, anchor.x, 1.f);
        EXPECT_NEAR(panel.y, anchor.y, 1.f);

        const float top = PictureTop(*object);
        const auto row = ScreenBox(*engine::RectTransform::Of(tools->_horizontalLayoutGroup->gameObject()));
        const auto apply = ScreenBox(*tools->applyButton);
        EXPECT_GE(apply[1], top) << "the buttons leave the object free";
        EXPECT_LE(apply[1], top + 12.f) << "the buttons stand next to the object, not over what is behind it";
        EXPECT_LE((row[1] + row[3]) / 2.f, anchor.y + 1.f) << "never higher than the tools anchor";
        registry->ToolsCancel(true);
        harness->Step(2);
    }
}

// Apply is off where the object cannot stand; a tap on it tells why: the
// locked land to open first, or that there is no room. On free grass it
// places the object.
TEST_F(ToolsPanelPlace, ATapOnApplyWhereTheObjectCannotStandSaysWhy) {
    const std::optional<Vector2Int> locked = TileUnder(true);
    const std::optional<Vector2Int> taken = TileUnder(false);
    ASSERT_TRUE(locked.has_value()) << "the default farm has locked land";
    ASSERT_TRUE(taken.has_value());
    struct Case {
        const char* name;
        Vector2Int tile;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"locked land", *locked, "first"},
        {"a tile another object stands on", *taken, "There is no room here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapObjectBehaviour* fence = Buy("decoration_wooden_fence");
        ASSERT_NE(fence, nullptr);
        MoveTo(*fence, c.tile);
        farmtouches::LookAt(*camera, *harness, *fence);
        harness->Step(3);
        ASSERT_FALSE(fence->canBeMoved());
        EXPECT_FALSE(tools->applyButton->interactable());
        const std::size_t before = testsupport::RisingTexts().size();
        TapApply();
        EXPECT_EQ(registry->newMapObjectBehaviour(), fence) << "nothing was placed";
        FlyingTextBehaviour* said = testsupport::NewestRisingText();
        ASSERT_NE(said, nullptr) << "the tap says why";
        EXPECT_GT(testsupport::RisingTexts().size(), before);
        EXPECT_NE(testsupport::TextOf(*said).find(c.says), std::string::npos) << testsupport::TextOf(*said);
        EXPECT_TRUE(testsupport::RisesFrom(*said, fence->baseMapObjectBehaviour->gameObject()));
        registry->ToolsCancel(true);
        harness->StepSeconds(3.0);
    }
}

}  // namespace
