/*
 * Checks the flying texts that HudUIBehaviour creates above a pivot, and what the UI reads from
 * the screen's safe area. SetUp puts the helper components into the scene, halves the canvas scale
 * and loads one localized string. Each text test calls a creator, confirms that the result is in
 * the list of rising texts, and reads back its position, font size and outline. The last test sets
 * engine::Screen before it asks the UI for its values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "engine/scene/Transform.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/RisingTexts.h"
#include "tests/ui/WindowFixture.h"

namespace {

using uitest::WindowFixture;

engine::Vector2 PositionOf(engine::GameObject& object) {
    const engine::Vector3 at = engine::Transform::Of(object)->position();
    return engine::Vector2{at.x, at.y};
}

class RegistryServices : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The farm's root keeps the register of objects that show a rising
        // text; kept from running a cold start.
        harness->scene().CreateObject("Main")->AddComponent<MainManager>()->SetEnabled(false);
        harness->scene().CreateObject("TextUtil")->AddComponent<TextUtil>();
        ui->hudUI = registryObject->AddComponent<HudUIBehaviour>();
        // A scale other than 1 tells canvas units from screen pixels: a lift of 150 has to come
        // out as 75, so a missing conversion shows.
        ui->canvas->SetScaleFactor(0.5f);
        // The string holds a line break, which the approval text has to show as a space.
        LocalizationManager::Initialize(
            engine::JSONNode::Parse(R"({"RUBY_APPROVE_TEXT":"Tap again\nto spend"})"));
    }
};

TEST_F(RegistryServices, RubyApprovalTextRisesAsOneLineAboveThePivot) {
    engine::GameObject* pivot = canvasObject->CreateChild("Button");
    FlyingTextBehaviour* text = ui->CreateRubyApproveFlyingText(pivot, 0.0f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(testsupport::RisingTexts(), std::vector<FlyingTextBehaviour*>{text});
    EXPECT_TRUE(testsupport::RisesFrom(*text, *pivot));
    EXPECT_EQ(testsupport::TextOf(*text), "Tap again to spend");
    // No offset still lifts it 150 pixels, in screen units.
    const engine::Vector2 offset = text->startPosition - PositionOf(*pivot);
    EXPECT_FLOAT_EQ(offset.y, 150.0f * 0.5f);
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_EQ(text->fontSize, 66);
    EXPECT_FLOAT_EQ(testsupport::OutlineDistanceOf(*text).x, 3.0f);
    EXPECT_FLOAT_EQ(text->time, 2.0f);
    // The button shows one text at a time.
    EXPECT_EQ(ui->CreateRubyApproveFlyingText(pivot, 0.0f), nullptr);
    EXPECT_EQ(testsupport::RisingTexts().size(), 1u);
}

TEST_F(RegistryServices, AdventurePickerTextRisesWithItsOwnLook) {
    engine::GameObject* pivot = canvasObject->CreateChild("Button");
    FlyingTextBehaviour* text = ui->CreatePickAdventureFlyingText("Not yet", pivot, 50.0f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(testsupport::RisingTexts(), std::vector<FlyingTextBehaviour*>{text});
    EXPECT_TRUE(testsupport::RisesFrom(*text, *pivot));
    EXPECT_EQ(testsupport::TextOf(*text), "Not yet");
    // The 50 passed in adds to the standing lift of 150, which makes 200 units, or 100 pixels at
    // scale 0.5.
    EXPECT_FLOAT_EQ((text->startPosition - PositionOf(*pivot)).y, 200.0f * 0.5f);
    EXPECT_EQ(text->fontSize, 50);
    EXPECT_FLOAT_EQ(testsupport::OutlineDistanceOf(*text).y, -2.0f);
}

TEST_F(RegistryServices, SafeAreaIsThePlatformsAndTheWideWindowWidthStays) {
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetSafeArea(engine::Rect{90, 0, 2220, 1080});
    EXPECT_EQ(UIManager::GetSafeArea(), (engine::Rect{90, 0, 2220, 1080}));
    UIManager::PreInitialize();
    ui->UpdateSafeArea();
    // The safe area is 2220 wide here, so 1920 shows that the stored width does not follow it on
    // this wide screen.
    EXPECT_FLOAT_EQ(ui->safeAreaWidth, 1920.0f);
}

}  // namespace
