// A tap on a locked land zone of the farm the client builds, opened against
// the stand-in's default world: the zone's unlock window opens, and nothing
// that stands on the zone (its hurdles, its chests) opens its radial menu
// behind the window, to stay on the map once the window has closed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "src/core/MainManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kZoneFinger = 8;

class LandZoneTap : public testsupport::OpenFarmFixture {
public:
    LandZoneTap() : OpenFarmFixture("land-zone-tap") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        ui = UIManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(ui, nullptr);
        radial = ui->hudUI->radialUIBehaviour.Get();
        ASSERT_NE(radial, nullptr);
        harness->StepSeconds(1.0);
    }

    // The root a zone's grass and everything standing on it hang under.
    static engine::GameObject* ZoneRoot(const GrassBehaviour& grass) {
        const MapObjectBehaviour* own = grass.mapObjectBehaviour.Get();
        return own != nullptr && own->baseMapObjectBehaviour ? &own->baseMapObjectBehaviour->gameObject() : nullptr;
    }
    // A world point of an offered zone, with an object standing on it, where
    // a touch finds the zone's own grass first.
    struct Spot {
        GrassBehaviour* grass = nullptr;
        Vector3 world{};
    };
    static std::optional<Spot> GrassBesideAnObject() {
        for (GrassBehaviour* grass : engine::SceneManager::FindObjectsOfType<GrassBehaviour>(false)) {
            engine::GameObject* root = ZoneRoot(*grass);
            if (root == nullptr || !grass->canUnlock()) {
                continue;
            }
            bool carries = false;
            for (engine::GameObject* child : root->children()) {
                carries = carries || (child->GetComponent<BaseMapObjectBehaviour>() != nullptr &&
                                      child->activeInHierarchy());
            }
            if (!carries) {
                continue;
            }
            for (engine::Collider2D* collider : root->GetComponentsInChildren<engine::Collider2D>(false)) {
                const engine::Bounds area = collider->bounds();
                for (int i = 1; i < 8; ++i) {
                    for (int j = 1; j < 8; ++j) {
                        const Vector3 p{area.min().x + area.size.x * static_cast<float>(i) / 8.f,
                                        area.min().y + area.size.y * static_cast<float>(j) / 8.f, 0.f};
                        const auto hits = engine::Physics2D::OverlapPointAll({p.x, p.y});
                        if (hits.empty()) {
                            continue;
                        }
                        // The grass's own part, a child of the zone's root.
                        const engine::GameObject* hit = MapPointerInput::ClickObjectOf(hits.front()->gameObject());
                        if (hit->parent() == root && hit->GetComponent<BaseMapObjectBehaviour>() == nullptr) {
                            return Spot{grass, p};
                        }
                    }
                }
            }
        }
        return std::nullopt;
    }

    // Looks at the world point from close by; where it is on the screen.
    Vector3 LookAt(const Vector3& world) {
        camera->StopMove();
        camera->orthographicSize(camera->minOrthographicSize() * 1.5f);
        camera->position({world.x, world.y, camera->position().z});
        harness->Step();
        return camera->camera()->WorldToScreenPoint(world);
    }

    CameraManager* camera = nullptr;
    UIManager* ui = nullptr;
    RadialUIBehaviour* radial = nullptr;
};

TEST_F(LandZoneTap, TheZonesWindowOpensAloneAndLeavesNothingOnTheMapWhenItCloses) {
    const std::optional<Spot> spot = GrassBesideAnObject();
    ASSERT_TRUE(spot.has_value()) << "the world has an offered zone with something standing on it";
    const Vector3 screen = LookAt(spot->world);
    // The grass draws its own outline in the zones' colour.
    const MapObjectBehaviour* zone = spot->grass->mapObjectBehaviour.Get();
    ASSERT_TRUE(zone->selection);
    EXPECT_EQ(zone->selection->color(), GrassBehaviour::SELECTION_COLOR_TRANSPARENT_BLUE);
    const auto outlined = [zone] { return zone->selection->gameObject().activeInHierarchy(); };
    ASSERT_FALSE(outlined());
    engine::Input::FeedTouchDown(kZoneFinger, {screen.x, screen.y});
    harness->Step();
    EXPECT_TRUE(outlined()) << "the pressed zone shows its outline";
    engine::Input::FeedTouchUp(kZoneFinger, {screen.x, screen.y});
    harness->Step(3);
    harness->StepSeconds(1.0);

    BaseUIBehaviour* unlock = ui->unlockUI.Get();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(ui->currentShowingBaseUIName(), unlock->gameObject().name()) << "the zone's unlock window";
    EXPECT_EQ(radial->click(), nullptr) << "no object on the zone opened its menu";
    EXPECT_TRUE(outlined()) << "the window keeps the zone outlined";
    EXPECT_FALSE(radial->gameObject().activeSelf());

    unlock->backButton->Press();
    harness->StepSeconds(1.5);
    EXPECT_FALSE(unlock->isActive());
    EXPECT_FALSE(outlined());
    EXPECT_EQ(radial->click(), nullptr);
    EXPECT_FALSE(radial->gameObject().activeInHierarchy()) << "nothing of the menu stays on the map";
}


// The sign on an offered zone is the zone's: a tap on it opens the zone's
// window (the first run's pointer stands on it).
TEST_F(LandZoneTap, ATapOnAZonesSignOpensTheZonesWindow) {
    std::optional<Vector3> onSign;
    for (GrassBehaviour* grass : engine::SceneManager::FindObjectsOfType<GrassBehaviour>(false)) {
        engine::GameObject* sign = grass->canUnlock() ? grass->signObject.Get() : nullptr;
        if (sign == nullptr || !sign->activeInHierarchy()) continue;
        for (engine::Collider2D* collider : sign->GetComponentsInChildren<engine::Collider2D>(false)) {
            const Vector3 middle = collider->bounds().center;
            const auto hits = engine::Physics2D::OverlapPointAll({middle.x, middle.y});
            if (!hits.empty() && hits.front() == collider) onSign = middle;
        }
        if (onSign) break;
    }
    ASSERT_TRUE(onSign.has_value()) << "an offered zone's sign is the first thing a touch finds";
    const Vector3 screen = LookAt(*onSign);
    engine::Input::FeedTouchDown(kZoneFinger, {screen.x, screen.y});
    harness->Step();
    engine::Input::FeedTouchUp(kZoneFinger, {screen.x, screen.y});
    harness->Step(3);
    harness->StepSeconds(1.0);
    BaseUIBehaviour* unlock = ui->unlockUI.Get();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(ui->currentShowingBaseUIName(), unlock->gameObject().name()) << "the zone's unlock window";
    // A zone priced in rubies shows the price beside the ruby's own picture
    // (this one is free: the picture waits unshown).
    const UnlockUIBehaviour* window = unlock->gameObject().GetComponent<UnlockUIBehaviour>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->buttonIcon);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->buttonIcon->sprite())) << "the price's ruby picture";
    // The window's lines all come from the world.
    const std::vector<std::string>& missing = MissingContent::Texts();
    EXPECT_TRUE(missing.empty()) << missing.front();
}

}  // namespace
