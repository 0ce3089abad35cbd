// The world's fields in their three stages as the client draws them: wheat
// just planted, corn half grown, rice grown, each showing its own picture
// over its field in an off-screen frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/api/WWWManager.h"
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

}  // namespace
