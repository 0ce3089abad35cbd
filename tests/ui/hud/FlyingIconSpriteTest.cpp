// A flying icon whose picture comes from a bundle the stand-in still has to
// send: the icon waits for it, and a cancel meanwhile lands it at once (its
// callbacks and its counter, once) while the load, when it finishes, leaves
// the landed icon alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/services/ContentTestFixture.h"
#include "tests/support/HudFlights.h"

namespace {

using contenttest::BundleContent;
using contenttest::Png;

class FlyingIconSprite : public contenttest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        WriteResource("Images/null_sprite.png", Png(2, 2));
        slow.sname = "material_slow";
        slow.partition = true;
        slow.pictures["images/icons/material_slow.png"] = Png(40, 40);
        const auto crc = Serve(slow).crc;
        auto record = MainManager::Bundle::GetBundleFromJSON(Entry(slow.sname, crc));
        record->isPartition = true;
        MainManager::m_StaticAssetBundlePartitionList = {record};
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->is_new_coins_counter = true;
        engine::GameObject* registry = harness->scene().CreateObject("UI");
        ui = registry->AddComponent<UIManager>();
        engine::GameObject* canvasObject = registry->CreateChild("Canvas");
        engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetScreenSize(engine::Vector2{1920.0f, 1080.0f});
        ui->canvas = canvas;
        hud = canvasObject->CreateChild("Hud")->AddComponent<HudUIBehaviour>();
        ui->hudUI = hud;
        harness->Step();
    }

    static float Width(const MovingUIBehaviour* icon) {
        const auto& sprite = icon->image->sprite();
        return sprite ? sprite->rect.width : -1.0f;
    }

    BundleContent slow;
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
};

TEST_F(FlyingIconSprite, ACancelWhileThePictureLoadsLandsOnceAndTheLoadLeavesTheIconAlone) {
    int landed = 0;
    MovingUIBehaviour* icon = hud->InstateMovingWithCallback("material_slow", 4, engine::Vector2{300.0f, 300.0f},
                                                             [&] { ++landed; }, true, false);
    // Asked for the same picture right after: once it has it, the first
    // icon's load has finished too.
    MovingUIBehaviour* control = hud->InstateMoving("material_slow", 1, engine::Vector2{600.0f, 300.0f}, true, false);
    ASSERT_EQ(icon->phase(), MovingUIBehaviour::Phase::Loading);
    const engine::Ref<engine::Image> picture(icon->image.Get());

    icon->Cancel();
    EXPECT_EQ(landed, 1) << "the callback ran at the cancel";
    icon->Cancel();
    EXPECT_EQ(landed, 1);

    const engine::Ref<MovingUIBehaviour> controlRef(control);
    ASSERT_TRUE(StepUntil([&] { return controlRef && Width(controlRef.Get()) == 40.0f; }));
    EXPECT_EQ(Downloads("material_slow"), 1u);
    EXPECT_FALSE(picture) << "the landed icon went; the late picture found nothing to draw on";
    ASSERT_TRUE(StepUntil([&] { return !controlRef; }));
    EXPECT_EQ(landed, 1) << "the late load started no flight";
    EXPECT_TRUE(testsupport::FlyingIcons(*hud).empty());
}

}  // namespace
