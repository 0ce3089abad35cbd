// The world's fields in their three stages as the client draws them: wheat
// just planted, corn half grown, rice grown, each showing its own picture
// over its field in an off-screen frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using testsupport::OffscreenFrame;
using testsupport::Rgb;

class FieldStagesScreenshot : public testsupport::OpenFarmFixture {
public:
    FieldStagesScreenshot() : OpenFarmFixture("field-stages") {}

    void SetUp() override {
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        frames = std::make_unique<OffscreenFrame>();
    }
    void TearDown() override {
        frames.reset();
        OpenFarmFixture::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }

    static FieldBehaviour* Field(const std::string& serverKey) {
        return MapObjectsManager::GetMapObject<FieldBehaviour>(WWWManager::Singleton().GetClientMapId(serverKey));
    }

    // Pixels of the colour within the crop picture's box on the screen.
    int CountNear(const std::vector<std::uint8_t>& frame, const engine::SpriteRenderer& sprite, Rgb colour) const {
        const engine::Bounds box = sprite.bounds();
        const engine::Vector3 lo = camera->camera()->WorldToScreenPoint(box.min());
        const engine::Vector3 hi = camera->camera()->WorldToScreenPoint(box.max());
        int count = 0;
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(OffscreenFrame::kWidth, static_cast<int>(hi.x));
             ++x) {
            for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(OffscreenFrame::kHeight, static_cast<int>(hi.y));
                 ++y) {
                count += OffscreenFrame::At(frame, x, OffscreenFrame::kHeight - 1 - y).Near(colour, 12) ? 1 : 0;
            }
        }
        return count;
    }

    CameraManager* camera = nullptr;
    std::unique_ptr<OffscreenFrame> frames;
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
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "field_stages.png", OffscreenFrame::kWidth,
                                             OffscreenFrame::kHeight, frame));
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "field_stages.png",
                                     OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame);
    }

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
