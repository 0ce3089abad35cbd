// The panels a tap on a map object opens, drawn off-screen on the default
// farm: the radial menu's info panel over a growing tree, a hungry chicken
// and a producing cow, and the bubble of a building under construction.
// Every text must read against what lies behind it and sit on its board,
// and every ruby price shows the ruby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/Readability.h"
#include "tests/support/StandInClient.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Readability;
using testsupport::Rgb;

// A ruby's red, as no green button, parchment or ink has it.
bool IsRubyRed(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 130 && c.r > c.b + 40; }

engine::Rect ScreenRectOf(const engine::Component& widget) {
    return engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(widget.gameObject()));
}

// Red pixels inside the widget's rectangle of the frame.
int RubyPixelsIn(const std::vector<std::uint8_t>& frame, const engine::Component& widget) {
    const engine::Rect box = ScreenRectOf(widget);
    int count = 0;
    for (int y = OffscreenView::kHeight - static_cast<int>(box.y + box.height);
         y < OffscreenView::kHeight - static_cast<int>(box.y); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            count += OffscreenView::InFrame(x, y) && IsRubyRed(OffscreenView::At(frame, x, y)) ? 1 : 0;
        }
    }
    return count;
}

class MapObjectPanels : public testsupport::OffscreenFarmFixture {
protected:
    MapObjectPanels() : OffscreenFarmFixture("map-object-panels") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        harness->Step(3);
        menu = UIManager::Singleton()->hudUI->radialUIBehaviour.Get();
        ASSERT_NE(menu, nullptr);
    }

    // A finger's tap on the object of the world's server key, the camera close over it.
    void Tap(const std::string& key) {
        MapObjectBehaviour* object = farmtouches::Object(key);
        ASSERT_NE(object, nullptr) << key;
        farmtouches::LookAt(*camera, *harness, *object);
        const engine::Vector2 at = farmtouches::ScreenOf(*camera, *object);
        engine::Input::FeedTouchDown(7, at);
        harness->Step();
        engine::Input::FeedTouchUp(7, at);
        // The panel's second layout pass runs a frame later.
        harness->Step(3);
    }

    // Every text of the menu reads against what is drawn behind it, and each
    // text of the info panel stands on the panel's board.
    void ExpectMenuReadable() {
        const auto unreadable = Readability::Unreadable(view->frames(), menu->gameObject());
        EXPECT_TRUE(unreadable.empty()) << Readability::Describe(unreadable);
        const engine::Rect board = ScreenRectOf(*menu->speedupBackground);
        for (engine::Text* text : menu->speedupPanel->gameObject().GetComponentsInChildren<engine::Text>()) {
            if (text->text().empty()) {
                continue;
            }
            const engine::Rect box = ScreenRectOf(*text);
            const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
            EXPECT_TRUE(cx > board.x && cx < board.x + board.width && cy > board.y && cy < board.y + board.height)
                << "\"" << text->text() << "\" at " << cx << "," << cy << " off the board " << board.x << ","
                << board.y << " " << board.width << "x" << board.height;
        }
    }

    RadialUIBehaviour* menu = nullptr;
};

TEST_F(MapObjectPanels, AGrowingTreeShowsItsNameHarvestsTimeAndRubyPriceOnItsBoard) {
    Tap("m1042");
    ASSERT_NE(menu->click(), nullptr);
    ASSERT_TRUE(menu->speedupPanel->gameObject().activeInHierarchy());
    ASSERT_TRUE(menu->speedupButton->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "tree-panel.png");
    EXPECT_EQ(menu->speedupTitleText->text(), "Apple tree");
    EXPECT_EQ(menu->speedupDescText->text(), "Harvests 0 of 3");
    EXPECT_FALSE(menu->progressText->text().empty());
    EXPECT_TRUE(menu->progressText->gameObject().activeInHierarchy());
    ExpectMenuReadable();
    EXPECT_GT(RubyPixelsIn(frame, *menu->speedupButton), 60) << "the price shows its ruby";
}

TEST_F(MapObjectPanels, AnimalsShowTheirFoodCountAndTheirSpeedUpReadably) {
    // A hungry chicken: its food on the arc with the count held over the
    // count needed, the panel with its feeds left.
    Tap("i_animal_chicken");
    ASSERT_TRUE(menu->speedupPanel->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> hungry = view->Capture();
    view->Keep(hungry, "chicken-panel.png");
    ExpectMenuReadable();
    menu->click(nullptr);
    harness->Step(2);

    // A producing cow: its product, the time left and the ruby price.
    Tap("i_animal_cow");
    ASSERT_TRUE(menu->speedupButton->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> producing = view->Capture();
    view->Keep(producing, "cow-panel.png");
    ExpectMenuReadable();
    EXPECT_TRUE(menu->progressText->gameObject().activeInHierarchy());
    EXPECT_GT(RubyPixelsIn(producing, *menu->speedupButton), 60) << "the price shows its ruby";
}

TEST_F(MapObjectPanels, ABuildingUnderConstructionOffersItsFinishForRubies) {
    Tap("m1009");
    const auto bubbles = engine::SceneManager::FindObjectsOfType<ProductionBuildProgressUIBehaviour>(false);
    ProductionBuildProgressUIBehaviour* bubble = nullptr;
    for (ProductionBuildProgressUIBehaviour* shown : bubbles) {
        if (shown->speedupUI && shown->speedupUI->activeInHierarchy()) {
            bubble = shown;
        }
    }
    ASSERT_NE(bubble, nullptr) << "the tapped construction shows its speed-up";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "construction-panel.png");
    const auto unreadable = Readability::Unreadable(view->frames(), bubble->gameObject());
    EXPECT_TRUE(unreadable.empty()) << Readability::Describe(unreadable);
    EXPECT_FALSE(bubble->speedupButtonCostText->text().empty());
    EXPECT_GT(RubyPixelsIn(frame, *bubble->speedupButton), 30) << "the price shows its ruby";
}

// The lemonade stand gives up its lemonade on the first tap and goes on
// making the next: the second tap shows what it makes, when, and when it goes.
TEST_F(MapObjectPanels, AnAutomaticBuildingAtWorkShowsItsProductAndTimesOnItsBoard) {
    Tap("m1010");
    menu->click(nullptr);
    harness->Step(2);
    testsupport::StandInClient::AwaitTransfers(std::chrono::seconds(2));
    harness->Step(2);
    Tap("m1010");
    ASSERT_TRUE(menu->speedupPanel->gameObject().activeInHierarchy()) << "the panel of the building at work";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "automatic-building-panel.png");
    ExpectMenuReadable();
    const bool single = menu->productionPanel->activeInHierarchy();
    const bool several = menu->multiProductionPanel->activeInHierarchy();
    EXPECT_TRUE(single || several) << "what it makes and when";
}

}  // namespace
