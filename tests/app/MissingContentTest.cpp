// The pictures and text keys the farm asks for and the world does not have,
// on the farm opened against the stand-in's default world: each is reported
// once however often it is asked for, a found one or an optional probe is not
// reported, and a missing picture is drawn as the placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Kind = MissingContent::Kind;

class MissingContentOnTheFarm : public testsupport::OffscreenFarmFixture {
protected:
    MissingContentOnTheFarm() : OffscreenFarmFixture("missing-content") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // What the farm's own start found missing is not this test's business.
        MissingContent::ResetStaticParams();
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }

    std::size_t LinesNaming(const std::string& what) const {
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(what) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;
};

struct Case {
    const char* name;
    Kind kind;
    // The name it is reported under; empty when it must not be.
    const char* reported;
    std::function<void()> ask;
};

TEST_F(MissingContentOnTheFarm, EachMissingPictureAndTextIsReportedOnceAndFoundOnesNever) {
    ASSERT_TRUE(LocalizationManager::HasText("CLOSE_GAME_WINDOW_CANCEL_BUTTON"));
    ASSERT_FALSE(LocalizationManager::HasText("TEXT_KEY_NOT_IN_THE_WORLD"));
    const std::vector<Case> cases = {
        {"IconNotInTheWorld", Kind::Picture, "Images/Icons/icon_not_in_the_world",
         [] { MainManagerSprites::LoadSpriteIcon("icon_not_in_the_world"); }},
        {"IconInTheWorld", Kind::Picture, "", [] { MainManagerSprites::LoadSpriteIcon("coins"); }},
        // A caller that takes no picture looks for optional art.
        {"IconProbedForOptionalArt", Kind::Picture, "",
         [] { MainManagerSprites::LoadSpriteIcon("icon_probed_for", true); }},
        {"MapPictureNotInTheWorld", Kind::Picture, "Images/MapObjects/map_picture_not_in_the_world",
         [] { MainManagerSprites::LoadSpriteMap("map_picture_not_in_the_world"); }},
        {"TypedPictureNotInTheWorld", Kind::Picture, "Images/Windows/window_picture_not_in_the_world",
         [] { MainManagerSprites::LoadSpriteBase("window_picture_not_in_the_world", "Windows"); }},
        {"TypedPictureProbed", Kind::Picture, "",
         [] { MainManagerSprites::LoadSpriteBase("window_picture_probed_for", "Windows", true); }},
        {"TextKeyNotInTheWorld", Kind::Text, "TEXT_KEY_NOT_IN_THE_WORLD",
         [] { LocalizationManager::GetText("TEXT_KEY_NOT_IN_THE_WORLD"); }},
        {"TextKeyInTheWorld", Kind::Text, "",
         [] { LocalizationManager::GetText("CLOSE_GAME_WINDOW_CANCEL_BUTTON"); }},
        // A text that may be empty, and a hint, are optional.
        {"TextKeyThatMayBeEmpty", Kind::Text, "",
         [] { LocalizationManager::GetText("TEXT_KEY_THAT_MAY_BE_EMPTY", true, false); }},
        {"HintOfAThingWithout", Kind::Text, "", [] { LocalizationManager::GetHint("thing_without_a_hint"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = MissingContent::Labels(c.kind);
        c.ask();
        c.ask();
        const std::vector<std::string>& after = MissingContent::Labels(c.kind);
        if (*c.reported == '\0') {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after.back(), c.reported);
        EXPECT_EQ(MissingContent::Count(c.kind, c.reported), 2u) << "every ask is counted";
        EXPECT_EQ(LinesNaming(c.reported), 1u) << "one warning line, on the first ask";
    }
}

TEST_F(MissingContentOnTheFarm, AMissingPictureIsDrawnAsThePlaceholder) {
    const MainManagerSprites::SpritePtr missing = MainManagerSprites::LoadSpriteIcon("icon_not_in_the_world");
    EXPECT_EQ(missing, MainManagerSprites::nullSprite());
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    // A square in the middle of the screen, on the HUD.
    ASSERT_NE(ui->hudUI.Get(), nullptr);
    engine::GameObject* holder = ui->hudUI->gameObject().CreateChild("MissingIcon");
    auto* image = holder->AddComponent<engine::Image>();
    image->SetSprite(missing);
    engine::RectTransform& rect = *engine::RectTransform::Of(*holder);
    const float s = ui->canvas->scaleFactor();
    rect.SetAnchorMin(engine::Vector2{0.0f, 0.0f});
    rect.SetAnchorMax(engine::Vector2{0.0f, 0.0f});
    rect.SetPivot(engine::Vector2{0.5f, 0.5f});
    rect.SetSizeDelta(engine::Vector2{80.0f, 80.0f});
    rect.SetAnchoredPosition(engine::Vector2{kWidth * 0.5f / s, kHeight * 0.5f / s});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "missing-icon.png");

    const float side = 80.0f * s;
    const int left = static_cast<int>(kWidth / 2 - side / 2) + 2;
    const int top = static_cast<int>(kHeight / 2 - side / 2) + 2;
    const int right = static_cast<int>(kWidth / 2 + side / 2) - 2;
    const int bottom = static_cast<int>(kHeight / 2 + side / 2) - 2;
    const int area = (right - left) * (bottom - top);
    // The magenta and black checks, about half of each.
    const int magenta = testsupport::OffscreenView::CountInRect(frame, left, top, right, bottom, {255, 0, 255}, 16);
    const int black = testsupport::OffscreenView::CountInRect(frame, left, top, right, bottom, {0, 0, 0}, 16);
    EXPECT_GT(magenta, area / 3) << magenta << " of " << area;
    EXPECT_GT(black, area / 3) << black << " of " << area;
    EXPECT_EQ(MissingContent::Pictures(), (std::vector<std::string>{"Images/Icons/icon_not_in_the_world"}));
}

}  // namespace
