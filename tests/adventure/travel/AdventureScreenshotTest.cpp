// The island's start-up drawn off-screen as the client builds it, against
// the stand-in's default world: the loading screen with its bar part-way
// through the build, then the island it brought up, its character at the
// map's start. Both frames are kept as pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/render/Screenshot.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/core/MainManager.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureMainManager;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

class AdventureScreenshot : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureScreenshot() : AdventureOnTheFarm("adventure-shot") {}

    void BeforeTheFarm() override {
        unsetenv("DISPLAY");
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
    }
    void SetUp() override {
        AdventureOnTheFarm::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        frames = std::make_unique<OffscreenFrame>();
    }
    void TearDown() override { frames.reset(); }

    void Keep(const std::vector<std::uint8_t>& frame, const char* name) {
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, OffscreenFrame::kWidth,
                                                 OffscreenFrame::kHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, OffscreenFrame::kWidth,
                                         OffscreenFrame::kHeight, frame);
        }
    }

    std::unique_ptr<OffscreenFrame> frames;
};

TEST_F(AdventureScreenshot, TheLoadingScreenFillsThenTheIslandShowsItsCharacter) {
    ASSERT_TRUE(MainManager::TryTravelAdventure("campaign_1"));
    ASSERT_TRUE(StepUntilAnswered([] {
        const AdventureMainManager* manager = AdventureMainManager::Singleton();
        const Adventures::AdventureLoadingScreen* screen = Adventures::AdventureLoadingScreen::Singleton();
        return manager != nullptr && screen != nullptr && screen->Progress() >= 0.3f;
    })) << "the bar moves through the build";
    ASSERT_FALSE(AdventureMainManager::isInitialized);
    const std::vector<std::uint8_t> loading = frames->Capture(*harness);
    Keep(loading, "adventure-loading.png");
    // The bar's fill (gold) left of the middle, its empty frame right of the end.
    const Rgb filled = OffscreenFrame::At(loading, OffscreenFrame::kWidth / 2 - 330, OffscreenFrame::kHeight - 120);
    EXPECT_GT(filled.r, 200);
    EXPECT_GT(filled.g, 150);
    EXPECT_LT(filled.b, 120);
    const Rgb empty = OffscreenFrame::At(loading, OffscreenFrame::kWidth / 2 + 330, OffscreenFrame::kHeight - 120);
    EXPECT_LT(empty.r, 60);
    // The island's icon from its icons bundle between the title and the bar,
    // over the dusk sea of the screen's back.
    const Adventures::AdventureLoadingScreen* screen = Adventures::AdventureLoadingScreen::Singleton();
    ASSERT_TRUE(screen->islandPicture);
    EXPECT_TRUE(screen->islandPicture->gameObject().activeSelf()) << "the island's icon was found";
    const Rgb sea = OffscreenFrame::At(loading, 40, OffscreenFrame::kHeight * 6 / 10);
    const Rgb icon = OffscreenFrame::At(loading, OffscreenFrame::kWidth / 2, OffscreenFrame::kHeight * 6 / 10);
    EXPECT_NE(std::tuple(icon.r, icon.g, icon.b), std::tuple(sea.r, sea.g, sea.b)) << "the icon is drawn";

    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }));
    const std::vector<std::uint8_t> island = frames->Capture(*harness);
    Keep(island, "adventure-island.png");
    // The loading screen has gone: the camera stands over the character at
    // the map's start, its picture above the screen's middle, the ground
    // (green) around it.
    const Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    ASSERT_NE(player, nullptr);
    const auto* picture = player->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->spriteName(), engine::SpriteRenderer::kPlaceholderName) << "the character's own picture";
    // The middle of its picture: its coat.
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(picture->bounds().center);
    const Rgb body = OffscreenFrame::At(island, static_cast<int>(at.x), OffscreenFrame::kHeight - 1 - static_cast<int>(at.y));
    EXPECT_GT(body.b, body.g) << "the character's coat";
    EXPECT_GT(body.b, body.r);
    // The home button wears the island bundle's picture.
    const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->homeImage);
    EXPECT_EQ(ui->hudUI->homeImage->spriteName(), Adventures::UIComponents::AdventureHUD::kHomeSprite);
    const Rgb ground = OffscreenFrame::At(island, OffscreenFrame::kWidth / 2 - 300, OffscreenFrame::kHeight / 2);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
}

}  // namespace
