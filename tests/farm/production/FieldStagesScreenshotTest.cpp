// The world's fields in their three stages as the client draws them: wheat
// just planted, corn half grown, rice grown, each showing its own picture
// over its field in an off-screen frame; and a field emptied by its harvest,
// which shows its ploughed soil where the next crop goes.
#include <gtest/gtest.h>

#include <string>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

class FieldStagesScreenshot : public testsupport::OffscreenFarmFixture {
public:
    FieldStagesScreenshot() : OffscreenFarmFixture("field-stages") {}

    static FieldBehaviour* Field(const std::string& serverKey) {
        return MapObjectsManager::GetMapObject<FieldBehaviour>(WWWManager::Singleton().GetClientMapId(serverKey));
    }

    // Pixels of the colour within the crop picture's box on the screen.
    int CountNear(const std::vector<std::uint8_t>& frame, const engine::SpriteRenderer& sprite, Rgb colour) const {
        return view->CountNear(frame, sprite.bounds(), colour, 12);
    }
};

TEST_F(FieldStagesScreenshot, PlantedHalfGrownAndGrownCropsShowTheirOwnPictures) {
    struct Stage {
        const char* key;
        int stage;
    };
    const Stage stages[] = {{"m1204", 1}, {"m1205", 2}, {"m1206", 3}};
    engine::Vector3 centre{};
    for (const Stage& s : stages) {
        FieldBehaviour* field = Field(s.key);
        ASSERT_NE(field, nullptr) << s.key;
        ASSERT_FALSE(field->canPlant()) << s.key;
        EXPECT_EQ(field->plant->stage(), s.stage) << s.key;
        centre = centre + field->mapObjectBehaviour->parentPosition();
    }
    centre = centre * (1.f / 3.f);
    camera->StopMove();
    camera->orthographicSize(camera->minOrthographicSize());
    camera->position({centre.x, centre.y, camera->position().z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "field_stages.png");

    // Sprouts alone, green heads half grown, the rice's ears grown: each
    // picture's own colours over its field, and not the others'.
    const Rgb sprout{70, 160, 50};
    const Rgb head{120, 190, 70};
    const Rgb rice{240, 236, 214};
    const engine::SpriteRenderer* planted = Field("m1204")->plant->spriteRenderer();
    const engine::SpriteRenderer* half = Field("m1205")->plant->spriteRenderer();
    const engine::SpriteRenderer* grown = Field("m1206")->plant->spriteRenderer();
    EXPECT_GT(CountNear(frame, *planted, sprout), 20);
    EXPECT_GT(CountNear(frame, *planted, sprout), CountNear(frame, *planted, head));
    EXPECT_GT(CountNear(frame, *half, head), 20);
    EXPECT_GT(CountNear(frame, *half, head), CountNear(frame, *half, rice));
    EXPECT_GT(CountNear(frame, *grown, rice), 20);
    EXPECT_GT(CountNear(frame, *grown, rice), CountNear(frame, *grown, head));
}

TEST_F(FieldStagesScreenshot, AFieldEmptiedByItsHarvestShowsItsSoilOverItsTiles) {
    FieldBehaviour* field = Field("m1206");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->canHarvest());
    field->Collect(std::nullopt);
    ASSERT_TRUE(field->canPlant()) << "empty at once";
    // The pictures settle and the field's tap shape is rebuilt after them.
    harness->Step(10);

    const MapObjectBehaviour* mapObject = field->mapObjectBehaviour.Get();
    ASSERT_NE(mapObject, nullptr);
    // The field's 2 x 2 tiles: a diamond 4 units wide and 2 high round the
    // middle of its footprint.
    const engine::Vector2 middle = mapObject->localCenter();
    const engine::Vector3 corner = mapObject->parentPosition();
    const engine::Vector3 centre{corner.x + middle.x, corner.y + middle.y, 0.f};
    camera->StopMove();
    camera->orthographicSize(camera->minOrthographicSize());
    camera->position({centre.x, centre.y, camera->position().z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "field-emptied.png");

    // Sampled over the inner half of the diamond, where no neighbour's
    // picture reaches: soil and its furrows, not the grass around (the
    // harvest's flying drops cover a few points).
    const Rgb soil{140, 96, 56};
    const Rgb furrow{96, 62, 34};
    int earth = 0;
    int samples = 0;
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            const float u = static_cast<float>(i) / 8.f;
            const float v = static_cast<float>(j) / 8.f;
            if (std::abs(u) + std::abs(v) > 0.5f) {
                continue;
            }
            const Rgb shown = view->ShownAt(frame, {centre.x + u * 4.f, centre.y + v * 2.f, 0.f});
            earth += shown.Near(soil, 12) || shown.Near(furrow, 12) ? 1 : 0;
            ++samples;
        }
    }
    EXPECT_GE(earth, samples * 3 / 4) << earth << " of " << samples << " points show the field's soil";
    EXPECT_GT(view->CountNear(frame, field->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer->bounds(), furrow, 12), 50)
        << "its furrows show";
}

}  // namespace

namespace {

// After a harvest every picture of the farm has come and every tap collider
// is rebuilt after its own: none is given up on for want of a picture (a
// fence drawn by its pieces, the feed mill drawn by its skeleton and with no
// mask picture), and the emptied field takes taps by its soil's outline. The
// log is read from the farm's opening on, when the rebuilds start.
class HarvestTapColliders : public testsupport::OpenFarmFixture {
protected:
    HarvestTapColliders() : OpenFarmFixture("harvest-tap-colliders") {}
    // The farm drawn as the screenshots draw it, its pictures loaded.
    void SetUp() override {
        testsupport::OffscreenView::PrepareEngine();
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            if (line.find("not rebuilt") != std::string_view::npos) {
                givenUp.emplace_back(line);
            }
        });
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        // The cold start quietens the log to errors; the rebuilds give up long after it.
        engine::Log::SetLevel(engine::LogLevel::Warning);
    }
    void TearDown() override {
        OpenFarmFixture::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }
    std::vector<std::string> givenUp;
};

TEST_F(HarvestTapColliders, NoneIsGivenUpAndTheEmptiedFieldsIsShapedAfterItsSoil) {
    FieldBehaviour* field = FieldStagesScreenshot::Field("m1206");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->canHarvest());
    field->Collect(std::nullopt);
    ASSERT_TRUE(field->canPlant());
    // Past the last try of every rebuild the farm's opening started.
    harness->Step(2 * BaseMapObjectBehaviour::RESET_COLLIDER_MAX_TRIES + 20);
    EXPECT_TRUE(givenUp.empty()) << givenUp.size() << " given up, the first: " << (givenUp.empty() ? "" : givenUp[0]);

    MapObjectBehaviour* mapObject = field->mapObjectBehaviour.Get();
    ASSERT_NE(mapObject, nullptr);
    const auto* collider = mapObject->gameObject().GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_GT(collider->pathCount(), 0u) << "shaped after the soil's picture";
    EXPECT_TRUE(collider->enabled());
    const engine::Vector2 middle = mapObject->localCenter();
    const engine::Vector3 corner = mapObject->parentPosition();
    EXPECT_TRUE(collider->OverlapPoint({corner.x + middle.x, corner.y + middle.y})) << "the field's middle takes taps";
}

}  // namespace
