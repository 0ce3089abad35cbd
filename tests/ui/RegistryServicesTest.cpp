#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/data/JSONNode.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/ui/WindowFixture.h"

namespace {

using uitest::WindowFixture;

class RegistryServices : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ui->hudUI = registryObject->AddComponent<HudUIBehaviour>();
        ui->canvas->SetScaleFactor(0.5f);
        LocalizationManager::Initialize(
            engine::JSONNode::Parse(R"({"RUBY_APPROVE_TEXT":"Tap again\nto spend"})"));
    }
};

TEST_F(RegistryServices, RubyApprovalTextRisesAsOneLineAboveThePivot) {
    engine::GameObject* pivot = canvasObject->CreateChild("Button");
    ui->CreateRubyApproveFlyingText(pivot, 0.0f);
    ASSERT_EQ(ui->hudUI->flyingRequests.size(), 1u);
    const HudUIBehaviour::FlyingRequest& text = ui->hudUI->flyingRequests[0];
    EXPECT_EQ(text.text, "Tap again to spend");
    // No offset still lifts it 150 pixels, in screen units.
    EXPECT_FLOAT_EQ(text.offset.y, 150.0f * 0.5f);
    EXPECT_FLOAT_EQ(text.offset.x, 0.0f);
    EXPECT_EQ(text.fontSize, 66);
    EXPECT_FLOAT_EQ(text.outlineDistance.x, 3.0f);
    EXPECT_FLOAT_EQ(text.time, 2.0f);
}

TEST_F(RegistryServices, AdventurePickerTextRisesWithItsOwnLook) {
    engine::GameObject* pivot = canvasObject->CreateChild("Button");
    ui->CreatePickAdventureFlyingText("Not yet", pivot, 50.0f);
    ASSERT_EQ(ui->hudUI->flyingRequests.size(), 1u);
    const HudUIBehaviour::FlyingRequest& text = ui->hudUI->flyingRequests[0];
    EXPECT_EQ(text.text, "Not yet");
    EXPECT_FLOAT_EQ(text.offset.y, 200.0f * 0.5f);
    EXPECT_EQ(text.fontSize, 50);
    EXPECT_FLOAT_EQ(text.outlineDistance.y, -2.0f);
}

TEST_F(RegistryServices, SafeAreaIsThePlatformsAndTheWideWindowWidthStays) {
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetSafeArea(engine::Rect{90, 0, 2220, 1080});
    EXPECT_EQ(UIManager::GetSafeArea(), (engine::Rect{90, 0, 2220, 1080}));
    UIManager::PreInitialize();
    ui->UpdateSafeArea();
    EXPECT_FLOAT_EQ(ui->safeAreaWidth, 1920.0f);
}

}  // namespace
