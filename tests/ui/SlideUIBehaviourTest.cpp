// The slide windows of the farm interface, playing the stand-in world's slide show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/SlideUIBehaviour.h"
#include "tests/ui/StandInWorldFixture.h"

namespace {

// Common ground for the slide tests: an initialised interface with its two slide windows, and
// helpers that measure game time. A test hands a slide to SetData or Set, opens the window by name
// with Show and steps frames, until the slide's own animation or the back button closes it.
// isHiding marks the start of closing, Hidden its end.
class SlideWindow : public uitest::StandInWorldFixture {
protected:
    // ui and harness come from the base, so its SetUp goes first. A failed ASSERT_ in SetUp makes
    // GoogleTest skip the test body, so the tests use first and second without checking them.
    void SetUp() override {
        StandInWorldFixture::SetUp();
        ui->Initialize();
        harness->Step();
        first = ui->slideUI.Get();
        second = ui->slideUI2.Get();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }

    // Keys left out of the JSON fall back to the defaults of SlideData, which Slide("{}") relies
    // on.
    static SlideUIBehaviour::SlideData Slide(const std::string& json) {
        return SlideUIBehaviour::SlideData(engine::JSONNode::Parse(json));
    }
    bool Show(SlideUIBehaviour* slide) { return ui->Show(slide->gameObject().name()); }
    static BaseUIBehaviour& Window(SlideUIBehaviour* slide) { return *slide->baseUI.Get(); }
    // Turns true when closing has finished; a window that is still hiding stays active.
    static bool Hidden(SlideUIBehaviour* slide) { return !slide->gameObject().activeSelf(); }
    // Game seconds from now until the condition holds, stepping frame by frame.
    double SecondsUntil(const std::function<bool()>& done, double limit = 30.0) {
        // Returns 0 without stepping if the condition already holds, and roughly the limit if it
        // does not come true in time. There is no other sign of a timeout, so callers check the
        // range or the state afterwards.
        const double start = engine::Time::time();
        while (!done() && engine::Time::time() - start < limit) {
            engine::HttpClient::Wait(1);
            harness->Step();
        }
        return engine::Time::time() - start;
    }

    SlideUIBehaviour* first = nullptr;
    SlideUIBehaviour* second = nullptr;
};

TEST_F(SlideWindow, PlaysTheStandInSlideShowOnTheTwoSlideWindowsInTurn) {
    ASSERT_TRUE(LoadStartAndMainBundles());
    // The clip of the steam comes from the "ui" bundle, loaded by then.
    bool uiBundle = false;
    (void)MainManager::PreloadPartitionBundleAsync("ui", [&uiBundle](bool loaded) { uiBundle = loaded; });
    ASSERT_TRUE(StepUntil([&] { return uiBundle; }));

    // Needs the bundles loaded above. Reading the slides also sets delayTimeAfterSlides, so that
    // value is checked after this call.
    const std::vector<SlideUIBehaviour::SlideData> slides = SlideUIBehaviour::SlideData::GetDatas();
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_FLOAT_EQ(SlideUIBehaviour::delayTimeAfterSlides(), 2.5f);

    first->SetData(slides[0]);
    ASSERT_TRUE(Show(first));
    ASSERT_TRUE(first->background->sprite());
    EXPECT_EQ(first->background->sprite()->name, "slide_farm");
    EXPECT_EQ(first->descriptionText->text(), "Grandpa left you his farm by the hills.");
    EXPECT_FLOAT_EQ(first->descriptionText->color().a, 0.0f);
    EXPECT_NEAR(first->background->rectTransform().localScale().x, 1.1f, 1e-3f);
    EXPECT_TRUE(first->steamImage->enabled());
    EXPECT_EQ(first->steamImage->sprite()->name, "slide_steam");
    EXPECT_TRUE(first->steamAnimation->IsPlaying("slide_steam"));
    EXPECT_FALSE(first->characterNamePanelImage->gameObject().activeSelf());

    // The caption fades in after its delay of 1 s, over half a second.
    StepSeconds(0.95);
    EXPECT_FLOAT_EQ(first->descriptionText->color().a, 0.0f);
    StepSeconds(0.65);
    EXPECT_FLOAT_EQ(first->descriptionText->color().a, 1.0f);
    EXPECT_FLOAT_EQ(first->descriptionPanelImage->color().a, 1.0f);
    // The 4 s zoom to scale 1, then three seconds more to read, and the slide closes itself.
    const double closed = 1.6 + SecondsUntil([&] { return first->isHideTriggered; });
    EXPECT_FLOAT_EQ(first->background->rectTransform().localScale().x, 1.0f);
    EXPECT_GT(closed, 6.9);
    EXPECT_LT(closed, 7.2);
    ASSERT_TRUE(Window(first).isHiding());

    // As the first starts to close, the second opens over it at once.
    second->SetData(slides[1]);
    ASSERT_TRUE(Show(second));
    // Both windows are active for a while here, which a single window reused for each slide could
    // not do.
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_TRUE(Window(first).isHiding());
    EXPECT_EQ(second->background->sprite()->name, "slide_harbor");
    EXPECT_EQ(second->descriptionText->text(), "Boats from the harbour buy what you grow.");
    EXPECT_EQ(second->characterNameText->text(), "Captain Reed");
    EXPECT_TRUE(second->characterNamePanelImage->gameObject().activeSelf());
    EXPECT_FALSE(second->steamImage->enabled());

    // Its pictures are released once the first has closed.
    ASSERT_TRUE(StepUntil([&] { return Hidden(first); }));
    EXPECT_FALSE(first->background->sprite());
    EXPECT_FALSE(first->steamImage->sprite());
    EXPECT_FALSE(first->steamImage->enabled());

    // Its 3 s zoom, then three seconds to read, and it closes too.
    SecondsUntil([&] { return !second->isOnScaleAnimation; });
    EXPECT_FALSE(second->isHideTriggered);
    EXPECT_FLOAT_EQ(second->background->rectTransform().localScale().x, 1.2f);
    // Timed from the end of the zoom, so the range covers the reading time alone.
    const double read = SecondsUntil([&] { return second->isHideTriggered; });
    EXPECT_GT(read, 2.9);
    EXPECT_LT(read, 3.2);
    EXPECT_TRUE(Window(second).isHiding());
    ASSERT_TRUE(StepUntil([&] { return Hidden(second); }));
    EXPECT_TRUE(ui->emptyAndNotShowing());
}

TEST_F(SlideWindow, WithoutADelayAfterItsZoomASlideClosesInTheFrameTheZoomEnds) {
    first->SetData(Slide(R"({"image_anim_time": 2, "delay_after_anim": 0})"));
    ASSERT_TRUE(Show(first));
    // Stops at the first frame that finds the zoom over and steps no further, so a close put off
    // to the next frame would fail the checks below.
    SecondsUntil([&] { return !first->isOnScaleAnimation; });
    EXPECT_TRUE(first->isHideTriggered);
    EXPECT_TRUE(Window(first).isHiding());
}

TEST_F(SlideWindow, SlideWithoutTimingKeysZoomsFadesWaitsAndClosesInAboutSevenSeconds) {
    first->SetData(Slide("{}"));
    ASSERT_TRUE(Show(first));
    // SecondsUntil counts from its own call, so the parts are added up: 1 + 0.5 + 3.5 = 5 s to the
    // end of the zoom, then 2 s of waiting to the close at 7.
    const double fadeStart = SecondsUntil([&] { return first->descriptionText->color().a > 0.0f; });
    EXPECT_NEAR(fadeStart, 1.0, 0.1);
    const double fadeEnd = SecondsUntil([&] { return first->descriptionText->color().a >= 1.0f; });
    EXPECT_NEAR(fadeEnd, 0.5, 0.1);
    const double zoomEnd = fadeStart + fadeEnd + SecondsUntil([&] { return !first->isOnScaleAnimation; });
    EXPECT_NEAR(zoomEnd, 5.0, 0.1);
    EXPECT_FALSE(first->isHideTriggered);
    const double closed = zoomEnd + SecondsUntil([&] { return first->isHideTriggered; });
    EXPECT_NEAR(closed, 7.0, 0.1);
    EXPECT_TRUE(Window(first).isHiding());
}

TEST_F(SlideWindow, BackButtonDuringTheZoomClosesAtOnceAndTheAnimationDoesNotCloseItAgain) {
    int hides = 0;
    const engine::Subscription counted = Window(first).HideAction.Subscribe([&hides]() { ++hides; });
    first->SetData(Slide(R"({"image_anim_time": 3, "delay_after_anim": 1})"));
    ASSERT_TRUE(Show(first));
    StepSeconds(1.0);
    ASSERT_TRUE(first->isOnScaleAnimation);
    ASSERT_TRUE(Window(first).PressBackButton());
    EXPECT_TRUE(Window(first).isHiding());
    EXPECT_TRUE(first->isHideTriggered);
    EXPECT_FALSE(first->isOnScaleAnimation);
    // Left alone, this slide would close 3 + 1 = 4 s after opening. Stepping on to 7 s goes well
    // past that, so a second close by the animation would show in hides.
    StepSeconds(6.0);
    EXPECT_TRUE(Hidden(first));
    EXPECT_EQ(hides, 1);
    // The zoom stopped where it was.
    EXPECT_LT(first->background->rectTransform().localScale().x, 1.0f + 1e-6f);

    // A new slide re-arms the close.
    first->SetData(Slide(R"({"image_anim_time": 0.5, "delay_after_anim": 0})"));
    ASSERT_TRUE(Show(first));
    // SetData has cleared the trigger left by the back button; without that the short slide could
    // not close itself and bring hides to 2.
    EXPECT_FALSE(first->isHideTriggered);
    ASSERT_TRUE(StepUntil([&] { return Hidden(first); }));
    EXPECT_EQ(hides, 2);
}

TEST_F(SlideWindow, PlainSlideShowsOnlyWhatItIsGivenAndStaysUntilTheBackButton) {
    // An animated slide first, which closed itself: its close is spent.
    first->SetData(Slide(R"({"image_anim_time": 0.25, "delay_after_anim": 0})"));
    ASSERT_TRUE(Show(first));
    ASSERT_TRUE(StepUntil([&] { return Hidden(first); }));
    ASSERT_TRUE(first->isHideTriggered);

    // An empty text and a null sprite switch their components off, and the next Set has to switch
    // them on again.
    first->Set("", nullptr);
    EXPECT_FALSE(first->descriptionText->enabled());
    EXPECT_FALSE(first->background->enabled());

    auto sprite = std::make_shared<const engine::Sprite>("slide_plain", nullptr, engine::Rect{0, 0, 8, 8});
    first->Set("Welcome to the farm", sprite);
    EXPECT_TRUE(first->descriptionText->enabled());
    EXPECT_EQ(first->descriptionText->text(), "Welcome to the farm");
    EXPECT_TRUE(first->background->enabled());
    EXPECT_EQ(first->background->sprite(), sprite);
    // The caption panel fills the safe area less its margins.
    EXPECT_FLOAT_EQ(first->descriptionPanel->sizeDelta().x, ui->safeAreaWidth - 820.0f);
    EXPECT_EQ(first->descriptionPanel->pivot(), (engine::Vector2{0.0f, 0.5f}));
    EXPECT_EQ(first->descriptionText->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(Window(first).position().y, static_cast<float>(engine::Screen::height() / 2));

    ASSERT_TRUE(Show(first));
    // Longer than the 7 s after which a slide with default timing closes itself.
    StepSeconds(10.0);
    EXPECT_FALSE(Hidden(first));
    // A plain slide does not re-arm the slide's close; the back button
    // closes it all the same.
    EXPECT_TRUE(first->isHideTriggered);
    int hides = 0;
    const engine::Subscription counted = Window(first).HideAction.Subscribe([&hides]() { ++hides; });
    ASSERT_TRUE(Window(first).PressBackButton());
    EXPECT_TRUE(Window(first).isHiding());
    // A second press while it hides changes nothing.
    ASSERT_TRUE(Window(first).PressBackButton());
    ASSERT_TRUE(StepUntil([&] { return Hidden(first); }));
    EXPECT_EQ(hides, 1);
}

// The picture's main area kept in view: picture height 1400, main area 1000
// high at y 60, the picture configured at y 40.
struct FitCase {
    std::string name;
    // Raw JSON text spliced into the slide, which lets a case pass a rectangle of three numbers.
    std::string rect;
    float canvasHeight;
    // The shift added to the configured y once that is scaled: 40 - 112 = -72 at full size, and 40
    // * 0.9 - 126 = -90 when the picture shrinks.
    float margin;
    float y;
    // A canvas of 900 under a main area of 1000 scales the picture by 0.9, so 1400 becomes 1260.
    float height;
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) { return out << c.name; }

class SlideFit : public SlideWindow, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SlideFit, PlacesThePictureSoThatItsMainAreaStaysInView) {
    const FitCase& c = GetParam();
    // The canvas height has to be set before SetData, which places the picture at once; the window
    // is not shown in this test.
    ui->canvasRectTransform->SetSizeDelta(engine::Vector2{1920.0f, c.canvasHeight});
    first->SetData(Slide(R"({"background_image": {"size": [1920, 1400], "pos": [0, 40]},
                             "background_main_rect": )" + c.rect + "}"));
    EXPECT_FLOAT_EQ(first->backgroundPosMargin, c.margin);
    EXPECT_FLOAT_EQ(first->background->rectTransform().anchoredPosition().y, c.y);
    EXPECT_FLOAT_EQ(first->background->rectTransform().sizeDelta().y, c.height);
}

// The last two cases leave the picture as configured, at y 40 and 1400 high, although the canvas
// is just 900 high.
INSTANTIATE_TEST_SUITE_P(
    SlideWindow, SlideFit,
    ::testing::Values(FitCase{"ScreenTallerThanTheMainArea", "[0, 60, 1920, 1000]", 1080.0f, -112.0f, -72.0f, 1400.0f},
                      FitCase{"ScreenLowerThanTheMainAreaShrinksThePicture", "[0, 60, 1920, 1000]", 900.0f, -126.0f,
                              -90.0f, 1260.0f},
                      FitCase{"MainAreaAsTallAsThePictureLeavesIt", "[0, 60, 1920, 1400]", 900.0f, 0.0f, 40.0f,
                              1400.0f},
                      FitCase{"ShortRectangleIsNoMainArea", "[0, 60, 1920]", 900.0f, 0.0f, 40.0f, 1400.0f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(SlideWindow, SlideAssetOutsideTheLoadedBundlesGivesNoSlides) {
    // The tutorial bundle is not loaded: no asset, no slides, the camera time kept.
    EXPECT_TRUE(SlideUIBehaviour::SlideData::GetDatas().empty());
    // The value stays at 1 s here, where the loaded slide show sets 2.5 s.
    EXPECT_FLOAT_EQ(SlideUIBehaviour::delayTimeAfterSlides(), 1.0f);
}

}  // namespace
