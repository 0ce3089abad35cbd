// The two season finish windows on the farm: texts from the season's text
// keys, the layout and the character only from an initialised window layout,
// and the pictures dropped after hiding and loaded again by the next Set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/events/season/SeasonEventFinishFailedUIBehaviour.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/events/season/SeasonEventWindowConfig.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Config = SeasonEventManager::WindowConfig;

// Builds a layout with a title, an OK button and a character but no description entry. The
// character name is spliced into the JSON text unescaped, so it must hold no quote or backslash.
// Layout("nobody_here") ends in "character":{"sname":"nobody_here"}}.
Config Layout(const std::string& character) {
    return Config(engine::JSONNode::Parse(
        R"({"backgroundImageName":"season_event_finish_window","titleText":{"pos":[10,300],"size":[700,90]},)"
        R"("okButton":{"pos":[5,-280],"size":[1,1]},"character":{"sname":")" + character + R"("}})"));
}

// Each test gets a newly built fixture with the farm already open, and reaches the windows through
// their static Current().
class SeasonFinishWindow : public testsupport::OpenFarmFixture {
protected:
    SeasonFinishWindow() : OpenFarmFixture("season_finish_window") {}
    void SetUp() override {
        OpenTheFarm();
        // An ASSERT that fails inside OpenTheFarm only returns from that function, so its failure
        // has to be picked up here before going on.
        ASSERT_FALSE(HasFatalFailure());
        // The tests dereference Current() without a check of their own. A fatal failure in SetUp
        // makes gtest skip the test body, so these two lines guard them.
        ASSERT_NE(SeasonEventFinishSuccessUIBehaviour::Current(), nullptr);
        ASSERT_NE(SeasonEventFinishFailedUIBehaviour::Current(), nullptr);
    }
    // A null part counts as not shown, so EXPECT_FALSE(Shows(...)) also holds for an element that
    // isn't there. The tests expect true after Set alone, without Show, so the result must not
    // depend on the window being open.
    static bool Shows(const engine::Component* part) { return part != nullptr && part->gameObject().activeSelf(); }
    // Unlike Shows, this needs a non-null part.
    static engine::Vector2 Place(const engine::Component* part) {
        return engine::RectTransform::Of(part->gameObject())->anchoredPosition();
    }
};

TEST_F(SeasonFinishWindow, WithoutAnInitialisedLayoutOnlyTheTextsChange) {
    struct Case {
        const char* name;
        SeasonEventFinishUIBehaviour* window;
        const char* title;
    };
    // Both windows are driven through their common base type, so the same checks run on each and
    // only the title differs.
    for (const Case& c : {Case{"all collected", SeasonEventFinishSuccessUIBehaviour::Current(), "All prizes taken!"},
                          Case{"over", SeasonEventFinishFailedUIBehaviour::Current(), "The fair is over"}}) {
        SCOPED_TRACE(c.name);
        SeasonEventFinishUIBehaviour& window = *c.window;
        // An empty JSON node gives a config with no layout in it; the texts must still be filled
        // in.
        window.Set(Config(engine::JSONNode()));
        // Read after the first Set, as the reference for the null layout below: both ways of
        // having no layout must leave the title in the same place.
        const engine::Vector2 title = Place(window.titleText.Get());
        EXPECT_EQ(window.titleText->text(), c.title);
        EXPECT_FALSE(window.descriptionText->text().empty());
        EXPECT_EQ(window.okButtonText->text(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"));
        EXPECT_FALSE(Shows(window.characterImage.Get())) << "no character";
        EXPECT_EQ(window.backgroundImage->sprite(), nullptr) << "the designed background";
        // A null pointer instead of a config must be accepted too, and must not bring up a
        // character.
        window.Set(std::shared_ptr<const Config>{});
        EXPECT_EQ(Place(window.titleText.Get()), title) << "the designed layout";
        EXPECT_FALSE(Shows(window.characterImage.Get()));
        EXPECT_FALSE(Shows(window.skeletonGraphic.Get()));
    }
}

TEST_F(SeasonFinishWindow, TheLayoutPlacesTheElementsAndShowsThePortraitWhenThereIsOne) {
    SeasonEventFinishUIBehaviour& window = *SeasonEventFinishSuccessUIBehaviour::Current();
    // Taken before Set, because the layout asks for a 1 by 1 button and that size must be ignored
    // while the position 5, -280 is applied.
    const engine::Vector2 okSize = engine::RectTransform::Of(window.okButton->gameObject())->sizeDelta();
    window.Set(Layout("olivia_season_event"));
    EXPECT_EQ(Place(window.titleText.Get()), (engine::Vector2{10.0f, 300.0f}));
    EXPECT_EQ(engine::RectTransform::Of(window.titleText->gameObject())->sizeDelta(), (engine::Vector2{700.0f, 90.0f}));
    EXPECT_EQ(Place(window.okButton.Get()), (engine::Vector2{5.0f, -280.0f}));
    EXPECT_EQ(engine::RectTransform::Of(window.okButton->gameObject())->sizeDelta(), okSize) << "its designed size";
    EXPECT_NE(window.backgroundImage->sprite(), nullptr);
    EXPECT_TRUE(Shows(window.characterImage.Get()));
    // The window is reused and still shows the portrait from above, so the first name proves that
    // Set hides an old one. The second ends in the name that just loaded, but a path must not
    // reach it.
    for (const char* missing : {"nobody_here", "../Characters/olivia_season_event", ""}) {
        SCOPED_TRACE(missing);
        window.Set(Layout(missing));
        EXPECT_FALSE(Shows(window.characterImage.Get())) << "a placement without a portrait";
    }
    // A background named by a path finds no picture: the one shown before goes.
    Config byPath(engine::JSONNode::Parse(R"({"backgroundImageName":"../WindowBackgrounds/season_event_finish_window"})"));
    window.Set(byPath);
    EXPECT_EQ(window.backgroundImage->sprite(), nullptr);
    // The failed lookups above must not be recorded as missing pictures.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
}

// The layouts the cold start read from the default world's season settings,
// as the season manager hands them to the two windows.
TEST_F(SeasonFinishWindow, TheWorldsLayoutsPlaceEachWindowWithItsBackgroundAndCharacter) {
    struct Case {
        const char* name;
        SeasonEventFinishUIBehaviour* window;
        // Shares ownership of the config, so it stays alive for as long as the case does.
        std::shared_ptr<const Config> layout;
        const char* background;
        const char* character;
        const char* title;
        const char* description;
    };
    for (const Case& c :
         {Case{"all collected", SeasonEventFinishSuccessUIBehaviour::Current(), SeasonEventManager::windowSuccessConfig,
               "season_finish_success", "olivia_season_event", "All prizes taken!",
               "You took every prize of the harvest fair. Well done!"},
          Case{"over", SeasonEventFinishFailedUIBehaviour::Current(), SeasonEventManager::windowFailConfig,
               "season_finish_fail", "ben_season_event", "The fair is over",
               "The harvest fair has closed. See you at the next one!"}}) {
        SCOPED_TRACE(c.name);
        // Stops the test before the null pointer is dereferenced on the next line.
        ASSERT_NE(c.layout, nullptr);
        // Without an initialised layout, Set would leave the elements where they are, and the
        // placement checks below would fail for a less obvious reason.
        ASSERT_TRUE(c.layout->isInited);
        SeasonEventFinishUIBehaviour& window = *c.window;
        // Each window has its own button, so the size is read per case and before Set.
        const engine::Vector2 okSize = engine::RectTransform::Of(window.okButton->gameObject())->sizeDelta();
        window.Set(c.layout);
        EXPECT_EQ(window.titleText->text(), c.title);
        EXPECT_EQ(window.descriptionText->text(), c.description);
        // Compares sprite pointers, so the loader must return the same sprite for the same name.
        // Two nulls would also be equal, hence the separate check that follows.
        EXPECT_EQ(window.backgroundImage->sprite(), MainManagerSprites::LoadSpriteWindowBackground(c.background, false));
        EXPECT_NE(window.backgroundImage->sprite(), nullptr);
        EXPECT_EQ(engine::RectTransform::Of(window.backgroundImage->gameObject())->sizeDelta(),
                  (engine::Vector2{900.0f, 640.0f}));
        EXPECT_EQ(Place(window.titleText.Get()), (engine::Vector2{0.0f, 250.0f}));
        EXPECT_EQ(engine::RectTransform::Of(window.titleText->gameObject())->sizeDelta(), (engine::Vector2{700.0f, 80.0f}));
        EXPECT_EQ(window.descriptionPanel->anchoredPosition(), (engine::Vector2{130.0f, -10.0f}));
        EXPECT_EQ(window.descriptionPanel->sizeDelta(), (engine::Vector2{560.0f, 300.0f}));
        // The text is placed from the panel's middle.
        EXPECT_EQ(Place(window.descriptionText.Get()), (engine::Vector2{0.0f, 0.0f}));
        EXPECT_EQ(window.characterMask->anchoredPosition(), (engine::Vector2{-290.0f, -40.0f}));
        EXPECT_EQ(window.characterMask->sizeDelta(), (engine::Vector2{280.0f, 420.0f}));
        EXPECT_EQ(Place(window.okButton.Get()), (engine::Vector2{0.0f, -260.0f}));
        EXPECT_EQ(engine::RectTransform::Of(window.okButton->gameObject())->sizeDelta(), okSize) << "its designed size";
        EXPECT_TRUE(Shows(window.characterImage.Get()));
        EXPECT_EQ(window.characterImage->sprite(), MainManagerSprites::LoadSpriteCharacter(c.character));
        // The character appears as a still picture here, so the animated one stays hidden.
        EXPECT_FALSE(Shows(window.skeletonGraphic.Get()));
    }
    // Checked after the loop, so it covers the pictures and texts of both windows.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

// Runs set, show, press and hide twice on one window. The second pass starts with the pictures
// already dropped, so it passes only if Set loads them again.
TEST_F(SeasonFinishWindow, OpeningTwiceLoadsThePicturesAgain) {
    SeasonEventFinishUIBehaviour& window = *SeasonEventFinishFailedUIBehaviour::Current();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        window.Set(Layout("olivia_season_event"));
        // Shows that the pictures were there before the window opened; otherwise the null checks
        // at the end would prove nothing.
        ASSERT_NE(window.backgroundImage->sprite(), nullptr);
        ASSERT_NE(window.characterImage->sprite(), nullptr);
        window.Show();
        // Waits for the opening transition to end as well, so that the button is pressed on a
        // fully open window.
        ASSERT_TRUE(StepUntil([&] { return window.baseUI->isActive() && !window.baseUI->isInTransition(); }, 600));
        // Pressing OK is what closes the window. If the press isn't accepted, the test stops here
        // instead of waiting for a close that won't come.
        ASSERT_TRUE(window.okButton->Press());
        ASSERT_TRUE(StepUntil([&] { return !window.baseUI->isActive(); }, 600));
        // Checked as soon as the window turns inactive, with no further steps, so the pictures
        // must be released by that moment.
        EXPECT_EQ(window.backgroundImage->sprite(), nullptr) << "dropped once hidden";
        EXPECT_EQ(window.characterImage->sprite(), nullptr);
    }
}

}  // namespace
