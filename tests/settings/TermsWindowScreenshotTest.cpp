// The terms window of a first run as the farm opened against the stand-in
// draws it off-screen: the world's panel, greeting character and button
// pictures, and every label a text of the world; and, the terms accepted,
// the rating window with the world's rating picture and stars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/settings/RateTheGameElementUIBehaviour.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/services/MainManagerAssets.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

class TermsWindowScreenshot : public testsupport::OpenFarmFixture {
protected:
    TermsWindowScreenshot() : OpenFarmFixture("terms-window-screenshot") {}

    void SetUp() override {
        OffscreenView::PrepareEngine();
        OpenTheFarm(testsupport::FirstRunTerms::Leave);
        if (HasFatalFailure()) {
            return;
        }
        view = std::make_unique<OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        OpenFarmFixture::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }

    static std::string PictureOf(const engine::Image* image) {
        return image != nullptr && image->sprite() && image->sprite()->texture ? image->sprite()->texture->name : "";
    }

    std::unique_ptr<OffscreenView> view;
};

TEST_F(TermsWindowScreenshot, TheFirstRunShowsTheTermsWindowOverTheFarm) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    BaseUIBehaviour* window = ui->termsUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); }));
    const TermsUIBehaviour* terms = window->gameObject().GetComponent<TermsUIBehaviour>();
    ASSERT_NE(terms, nullptr);
    // Behind it the HUD shows its buttons and counters as the pictures the
    // layout names, though the HUD was set up before their bundles came in.
    ASSERT_TRUE(StepUntil([] { return MainManagerAssets::IsAllBundlesLoaded(); }));
    harness->Step(3);
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    for (const auto& [path, icon] : HudLayoutTemplate::Icons()) {
        const engine::Image* image = HudLayoutTemplate::Find<engine::Image>(hud->gameObject(), path);
        if (image == nullptr || !image->gameObject().activeInHierarchy() ||
            MainManagerSprites::LoadSpriteIcon(icon, true) == nullptr) {
            continue;
        }
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(image->sprite())) << path << " shows no " << icon;
    }
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "play-1-terms.png");

    // Every label is a text of the world, none a key.
    int labels = 0;
    for (const engine::Text* text : window->gameObject().GetComponentsInChildren<engine::Text>()) {
        SCOPED_TRACE(text->gameObject().name());
        EXPECT_FALSE(text->text().empty());
        EXPECT_EQ(text->text().find("TERMS_UI_"), std::string::npos);
        ++labels;
    }
    EXPECT_EQ(labels, 5) << "header, description, two links and the button";
    // Every picture is the world's.
    engine::GameObject* panel = terms->button->gameObject().parent();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->name(), "Panel");
    EXPECT_EQ(PictureOf(panel->GetComponent<engine::Image>()), "window_background");
    const engine::Image* button = terms->button->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(PictureOf(button), "button_green");
    const engine::GameObject* character = panel->FindChild("Character");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(PictureOf(character->GetComponent<engine::Image>()), "mary");

    // Drawn: the parchment, the green button under its caption, the
    // greeting farmer's dress, the header's ink.
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb p) { return p.Near({250, 236, 200}, 8); }), 150000);
    EXPECT_GT(OffscreenView::CountInControl(frame, *terms->button, {100, 190, 60}, 20), 3000);
    EXPECT_GT(OffscreenView::CountInControl(frame, *character->GetComponent<engine::Image>(), {200, 60, 140}, 12), 2000);
    EXPECT_GT(OffscreenView::CountInControl(frame, *terms->headerText, {115, 61, 20}, 40), 800);
    EXPECT_GT(OffscreenView::CountInControl(frame, *terms->termsButton, {46, 125, 31}, 40), 150) << "the link's words and underline";
}

TEST_F(TermsWindowScreenshot, TheRatingWindowDrawsTheWorldsPictureAndStars) {
    ASSERT_TRUE(testsupport::AcceptTerms(*harness));
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui->rateTheGameUI.Get();
    ASSERT_NE(window, nullptr);
    RateTheGameUIBehaviour::startShow();
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); }));
    const RateTheGameUIBehaviour* rate = window->gameObject().GetComponent<RateTheGameUIBehaviour>();
    ASSERT_NE(rate, nullptr);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "rating-window.png");
    // The picture's sky and the stars' pale fill, each star a picture.
    EXPECT_GT(OffscreenView::CountInControl(frame, *rate->mainImage, {140, 200, 242}, 12), 20000);
    for (const auto& star : rate->starButtons) {
        ASSERT_TRUE(star);
        const engine::Image* picture = star->gameObject().GetComponentInChildren<engine::Image>();
        EXPECT_EQ(PictureOf(picture), "rate_star_empty");
        EXPECT_GT(OffscreenView::CountInControl(frame, *picture, {236, 226, 200}, 10), 1000);
    }
    for (const engine::Text* text : window->gameObject().GetComponentsInChildren<engine::Text>()) {
        SCOPED_TRACE(text->gameObject().name());
        EXPECT_FALSE(text->text().empty());
        EXPECT_EQ(text->text().find("RATE_THE_GAME"), std::string::npos);
    }
}

}  // namespace
