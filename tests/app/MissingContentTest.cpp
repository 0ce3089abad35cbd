// The pictures and text keys the farm asks for and the world does not have,
// on the farm opened against the stand-in's default world: each is reported
// once however often it is asked for, a found one or an optional probe is not
// reported, and what is missing is drawn as the player sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/SkeletonData.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/core/Object.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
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
        // The pictures windows load by their path: backgrounds, buttons, characters.
        {"WindowPictureNotInTheWorld", Kind::Picture, "Images/Windows/window_not_in_the_world",
         [] { MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_not_in_the_world", ".png"); }},
        {"WindowPictureInTheWorld", Kind::Picture, "",
         [] { MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/button_green", ".png"); }},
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

// How the player sees what the world lacks, drawn in a square in the middle
// of the screen over a white card: a missing picture as the placeholder's
// magenta and black checks; a missing text key as no text at all, or, where
// the settings ask for empty texts to show, as the key's words.
struct Drawn {
    const char* name;
    Kind kind;
    const char* reported;
    bool showEmptyLocales;
    // Puts what is asked for on the square's object.
    std::function<void(engine::GameObject&)> place;
    // The text the label shows, for a text row.
    const char* shown;
    // What the square must show: magenta and black checks, blue ink, none.
    enum class Look { Checks, Ink, Blank } look;
};

TEST_F(MissingContentOnTheFarm, WhatIsMissingIsDrawnAsThePlayerSeesIt) {
    constexpr engine::Color kInk{0.0f, 0.0f, 1.0f, 1.0f};
    const auto label = [kInk](const char* key) {
        return [kInk, key](engine::GameObject& square) {
            auto* text = square.AddComponent<engine::Text>();
            text->SetFontSize(24);
            text->SetColor(kInk);
            text->SetText(LocalizationManager::GetText(key));
        };
    };
    const std::vector<Drawn> rows = {
        {"MissingPicture", Kind::Picture, "Images/Icons/icon_not_in_the_world", false,
         [](engine::GameObject& square) {
             square.AddComponent<engine::Image>()->SetSprite(MainManagerSprites::LoadSpriteIcon("icon_not_in_the_world"));
         },
         nullptr, Drawn::Look::Checks},
        {"MissingTextKey", Kind::Text, "TEXT_KEY_NOT_IN_THE_WORLD", false, label("TEXT_KEY_NOT_IN_THE_WORLD"), "",
         Drawn::Look::Blank},
        {"MissingTextKeyShownAsWords", Kind::Text, "KEY_SHOWN_AS_WORDS", true, label("KEY_SHOWN_AS_WORDS"),
         "KEY SHOWN AS WORDS", Drawn::Look::Ink},
    };
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->hudUI.Get(), nullptr);
    ASSERT_TRUE(MainManager::settings);
    const float s = ui->canvas->scaleFactor();
    const float side = 80.0f * s;
    const int left = static_cast<int>(kWidth / 2 - side * 2) + 2;
    const int top = static_cast<int>(kHeight / 2 - side / 2) + 2;
    const int right = static_cast<int>(kWidth / 2 + side * 2) - 2;
    const int bottom = static_cast<int>(kHeight / 2 + side / 2) - 2;
    const int area = (right - left) * (bottom - top);
    const auto centred = [&](engine::GameObject& object) {
        engine::RectTransform& rect = *engine::RectTransform::Of(object);
        rect.SetAnchorMin(engine::Vector2{0.0f, 0.0f});
        rect.SetAnchorMax(engine::Vector2{0.0f, 0.0f});
        rect.SetPivot(engine::Vector2{0.5f, 0.5f});
        rect.SetSizeDelta(engine::Vector2{320.0f, 80.0f});
        rect.SetAnchoredPosition(engine::Vector2{kWidth * 0.5f / s, kHeight * 0.5f / s});
    };
    for (const Drawn& row : rows) {
        SCOPED_TRACE(row.name);
        MainManager::settings->showEmptyLocales = row.showEmptyLocales;
        engine::GameObject* card = ui->hudUI->gameObject().CreateChild(std::string(row.name) + "Card");
        card->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        centred(*card);
        engine::GameObject* square = card->CreateChild(row.name);
        centred(*square);
        engine::RectTransform::Of(*square)->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
        engine::RectTransform::Of(*square)->SetAnchorMin(engine::Vector2{0.5f, 0.5f});
        engine::RectTransform::Of(*square)->SetAnchorMax(engine::Vector2{0.5f, 0.5f});
        row.place(*square);
        if (row.shown != nullptr) {
            EXPECT_EQ(square->GetComponent<engine::Text>()->text(), row.shown);
        }
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, std::string("missing-") + row.name + ".png");
        const int magenta = testsupport::OffscreenView::CountInRect(frame, left, top, right, bottom, {255, 0, 255}, 16);
        const int black = testsupport::OffscreenView::CountInRect(frame, left, top, right, bottom, {0, 0, 0}, 16);
        const int ink = testsupport::OffscreenView::CountInRect(frame, left, top, right, bottom, {0, 0, 255}, 60);
        const int white =
            testsupport::OffscreenView::CountInRect(frame, left, top, right, bottom, {255, 255, 255}, 8);
        switch (row.look) {
            case Drawn::Look::Checks:
                // The checks fill the square (a quarter of the card), about half each.
                EXPECT_GT(magenta, area / 12) << magenta << " of " << area;
                EXPECT_GT(black, area / 12) << black << " of " << area;
                break;
            case Drawn::Look::Ink:
                EXPECT_GT(ink, 100) << "the key's words are drawn";
                break;
            case Drawn::Look::Blank:
                EXPECT_EQ(ink, 0) << "nothing is drawn for the missing text";
                EXPECT_GT(white, area * 9 / 10) << "the card shows through";
                break;
        }
        EXPECT_EQ(MissingContent::Count(row.kind, row.reported), 1u) << "reported, once";
        engine::Object::Destroy(card);
        harness->Step();
    }
    EXPECT_EQ(MissingContent::Pictures(), (std::vector<std::string>{"Images/Icons/icon_not_in_the_world"}));
    EXPECT_EQ(MissingContent::Texts(), (std::vector<std::string>{"TEXT_KEY_NOT_IN_THE_WORLD", "KEY_SHOWN_AS_WORDS"}));
}

// A raw image is there to show a picture: one drawn without a texture shows
// a plain square where the picture belongs, and no lookup ever missed. The
// drawing reports it under its place in the scene, once; a clear one (a hit
// area) and one with its picture are not reported, nor one never drawn.
TEST_F(MissingContentOnTheFarm, ARawImageDrawnWithoutItsPictureIsReportedUnderItsPlace) {
    struct Row {
        const char* name;
        bool withPicture;
        float alpha;
        bool active;
        bool reported;
    };
    const std::vector<Row> rows = {
        {"BareSquare", false, 1.0f, true, true},
        {"WithItsPicture", true, 1.0f, true, false},
        {"ClearHitArea", false, 0.0f, true, false},
        {"NeverDrawn", false, 1.0f, false, false},
    };
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->hudUI.Get(), nullptr);
    const auto picture = MainManagerSprites::LoadSpriteIcon("coins");
    ASSERT_TRUE(picture && picture->texture);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GameObject* square = ui->hudUI->gameObject().CreateChild(row.name);
        engine::RectTransform& rect = *engine::RectTransform::Of(*square);
        rect.SetAnchorMin(engine::Vector2{0.5f, 0.5f});
        rect.SetAnchorMax(engine::Vector2{0.5f, 0.5f});
        rect.SetSizeDelta(engine::Vector2{64.0f, 64.0f});
        auto* image = square->AddComponent<engine::RawImage>();
        image->SetColor({1.0f, 1.0f, 1.0f, row.alpha});
        if (row.withPicture) {
            image->SetTexture(picture->texture);
        }
        square->SetActive(row.active);
        const std::string place = "no picture at UI/Canvas/HUD/" + std::string(row.name);
        view->Capture();
        view->Capture();
        EXPECT_EQ(LinesNaming(place), row.reported ? 1u : 0u) << "one warning line, however often it is drawn";
        EXPECT_EQ(MissingContent::WasReported(Kind::Picture, place), row.reported);
        engine::Object::Destroy(square);
        harness->Step();
    }
    EXPECT_EQ(MissingContent::Pictures(), (std::vector<std::string>{"no picture at UI/Canvas/HUD/BareSquare"}));
}

}  // namespace

namespace {

// A figure whose skeleton has no part for a picture an attachment shows
// draws the rest and reports that part once, under the skeleton's name.
TEST_F(MissingContentOnTheFarm, AFiguresMissingPartIsReportedUnderItsSkeleton) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->hudUI.Get(), nullptr);
    auto data = std::make_shared<engine::SkeletonData>("test_figure_SkeletonData");
    data->json = R"({"bones": [{"name": "root"}], "slots": [{"name": "cape", "bone": "root", "attachment": "cape"}],
                     "skins": {"default": {"cape": {"cape": {"width": 40, "height": 40}}}},
                     "animations": {"idle": {"duration": 1}}})";
    engine::GameObject* holder = ui->hudUI->gameObject().CreateChild("Figure");
    auto* figure = holder->AddComponent<engine::SkeletonGraphic>();
    figure->SetSkeletonDataAsset(data);
    figure->SetStartingAnimation("idle");
    figure->SetStartingLoop(true);
    figure->Initialize(true);
    view->Capture();
    view->Capture();
    const std::string name = "test_figure_SkeletonData/cape";
    EXPECT_EQ(LinesNaming(name), 1u) << "one warning line, however often it is drawn";
    EXPECT_TRUE(MissingContent::WasReported(MissingContent::Kind::Picture, name));
    engine::Object::Destroy(holder);
    harness->Step();
}

}  // namespace
