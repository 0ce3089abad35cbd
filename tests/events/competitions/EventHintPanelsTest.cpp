// The three event windows' help panels on the farm the client opens against
// the stand-in, opened by the window's help button: the character's own
// figure, drawn and moving, where its placement puts it on the first and
// the second show, the
// picture when the figure lacks the placement's animation or there is no
// placement, and the icons when the event has no prize bands.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/EventWindowsFixture.h"

namespace {

using competitions_test::RectOf;
using competitions_test::Shows;
using competitions_test::Window;

class EventHintPanels : public competitions_test::EventWindowsFixture {
protected:
    EventHintPanels() : EventWindowsFixture("event-hint-panels") {}

    // Opens the window, waits for its bodies and the end of the help panel's
    // show step, and opens the help area from the screen's help button.
    template <typename Shell>
    EventWindowHintBodyUIBehaviour* OpenHint(const char* window, Shell*& shell) {
        shell = Shell::Current();
        EXPECT_NE(shell, nullptr);
        if (shell == nullptr) {
            return nullptr;
        }
        Open(window);
        if (HasFatalFailure() || !StepUntil([shell] { return shell->isPrefabsInited; })) {
            ADD_FAILURE() << "no bodies";
            return nullptr;
        }
        // The show step ends with the help area closed.
        harness->Step(20);
        EXPECT_FALSE(shell->panelHint->activeInHierarchy());
        engine::Button* help = shell->mainPrefabWindow->helpButton.Get();
        EXPECT_NE(help, nullptr);
        if (help != nullptr) {
            help->Press();
        }
        EXPECT_TRUE(shell->panelHint->activeInHierarchy());
        return shell->hintPrefabPanel.Get();
    }

    template <typename Shell>
    void Close(const char* window, Shell* shell) {
        shell->CloseWindow();
        StepUntilClosed(window);
    }
};

void BuiltInLookHide(engine::Component* component) { component->gameObject().SetActive(false); }

template <typename F>
void ForEachWindow(F&& f) {
    f(competitions_test::kTaskEventWindow, static_cast<BalloonSellerTaskEventUIBehaviour*>(nullptr), "balloon_seller");
    f(competitions_test::kPostmanWindow, static_cast<PostmanCompetitionUIBehaviour*>(nullptr), "postman");
    f(competitions_test::kCompetitionWindow, static_cast<BalloonSellerCompetitionUIBehaviour*>(nullptr),
      "balloon_seller");
}

TEST_F(EventHintPanels, TheFigureStandsWhereThePlacementSaysAndIsOnlyRestartedOnTheNextShow) {
    ForEachWindow([&](const char* window, auto* type, const char* character) {
        using Shell = std::remove_pointer_t<decltype(type)>;
        SCOPED_TRACE(window);
        // The world's figure of the character under a placement of the
        // test's own, its numbers unlike the picture's.
        TutorialUIBehaviour::CharacterPosition::AddNewData(
            character, engine::JSONNode::Parse(R"({"pos": [300, 260], "size": [560, 1100],
                                                   "sg_pos": [320, 30], "sg_scale": [0.9, 0.8],
                                                   "sg_animation": "idle"})"));
        const TutorialUIBehaviour::CharacterPosition placement =
            *TutorialUIBehaviour::characterPositionDict().at(character);
        Shell* shell = nullptr;
        EventWindowHintBodyUIBehaviour* hint = OpenHint(window, shell);
        ASSERT_NE(hint, nullptr);
        engine::SkeletonGraphic* figure = hint->characterSkeletonGraphicHint.Get();
        ASSERT_NE(figure, nullptr) << "the template has the figure";
        EXPECT_TRUE(Shows(figure));
        EXPECT_FALSE(Shows(hint->characterImageHint.Get()));
        EXPECT_EQ(hint->lastSkeletonNameId, character);
        ASSERT_TRUE(figure->skeletonDataAsset());
        EXPECT_EQ(figure->currentAnimation(), placement.sg_animation);
        EXPECT_TRUE(figure->loop());
        EXPECT_EQ(RectOf(figure)->anchoredPosition(), (engine::Vector2{placement.sg_pos_x, placement.sg_pos_y}));
        EXPECT_FLOAT_EQ(RectOf(figure)->localScale().x, placement.sg_scale_x);
        EXPECT_FLOAT_EQ(RectOf(figure)->localScale().y, placement.sg_scale_y);
        // It draws its parts, one quad a part, and moves on.
        const float startedAt = figure->trackTime();
        harness->Step(3);
        EXPECT_GT(figure->trackTime(), startedAt);
        EXPECT_GE(figure->vertices().size(), 5u * 6u) << "legs, body, arms and head";
        EXPECT_EQ(figure->vertices().size(), figure->quadTextures().size() * 6);
        // The picture, hidden, is still placed.
        EXPECT_EQ(RectOf(hint->characterImageHint.Get())->anchoredPosition(),
                  (engine::Vector2{static_cast<float>(placement.pos_x), static_cast<float>(placement.pos_y)}));
        const int built = figure->initializeCount();

        // Moved by hand between the shows: the second show restarts the
        // figure and leaves its place alone.
        RectOf(figure)->SetAnchoredPosition(engine::Vector2{11.0f, 22.0f});
        Close(window, shell);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OpenHint(window, shell), hint);
        EXPECT_GT(figure->initializeCount(), built) << "restarted";
        EXPECT_EQ(RectOf(figure)->anchoredPosition(), (engine::Vector2{11.0f, 22.0f}));
        EXPECT_EQ(figure->currentAnimation(), placement.sg_animation);
        EXPECT_TRUE(Shows(figure));
        // Its back button closes the help area.
        hint->hintBackButton->Press();
        EXPECT_FALSE(shell->panelHint->activeInHierarchy());
        Close(window, shell);
    });
}

// Without a usable figure the picture shows: where the placement puts it
// when there is one, where the template put it when there is none.
TEST_F(EventHintPanels, APlacementWithoutTheFiguresAnimationOrNoneShowsThePicture) {
    struct Case {
        const char* name;
        bool placement;
    };
    for (const Case& c : {Case{"an animation the figure lacks", true}, Case{"no placement", false}}) {
        SCOPED_TRACE(c.name);
        auto& placements = TutorialUIBehaviour::characterPositionDict();
        placements.erase("postman");
        if (c.placement) {
            TutorialUIBehaviour::CharacterPosition::AddNewData(
                "postman", engine::JSONNode::Parse(R"({"pos": [300, 420], "size": [500, 900], "sg_animation": "dance"})"));
        }
        PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
        ASSERT_NE(shell, nullptr);
        Open(competitions_test::kPostmanWindow);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
        EventWindowHintBodyUIBehaviour* hint = shell->hintPrefabPanel.Get();
        // Where the template put it, for the case without a placement.
        const engine::Vector2 laidOut = RectOf(hint->characterImageHint.Get())->anchoredPosition();
        harness->Step(20);
        shell->mainPrefabWindow->helpButton->Press();
        EXPECT_FALSE(Shows(hint->characterSkeletonGraphicHint.Get()));
        engine::Image* picture = hint->characterImageHint.Get();
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->sprite()) << "the postman's picture is the world's";
        EXPECT_TRUE(Shows(picture));
        const engine::RectTransform* rect = RectOf(picture);
        if (c.placement) {
            EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{300.0f, 420.0f}));
            EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{500.0f, 900.0f}));
        } else {
            EXPECT_EQ(rect->anchoredPosition(), laidOut);
        }
        EXPECT_TRUE(hint->lastSkeletonNameId.empty());
        shell->CloseWindow();
        StepUntilClosed(competitions_test::kPostmanWindow);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// An event without prize bands: the points icon still loads, the prize icon
// keeps what it had, the help area closes and the character is set up.
TEST_F(EventHintPanels, NoPrizeBandsLeaveThePrizeIconAsItWas) {
    CompetitionData* contest = BalloonSellerBehaviour::RecordOnMap();
    ASSERT_NE(contest, nullptr);
    contest->leaderboardRewardList.clear();
    BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    Open(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
    EventWindowHintBodyUIBehaviour* hint = shell->hintPrefabPanel.Get();
    harness->Step(20);
    // Left open at the close: the next show opens on the main screen.
    shell->mainPrefabWindow->helpButton->Press();
    ASSERT_TRUE(shell->panelHint->activeInHierarchy());
    shell->CloseWindow();
    StepUntilClosed(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(hint->hintPointsImage.Get(), nullptr);
    hint->hintPointsImage->SetSprite(nullptr);
    BuiltInLookHide(hint->characterSkeletonGraphicHint.Get());
    const int built = hint->characterSkeletonGraphicHint->initializeCount();
    Open(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([shell] { return !shell->panelHint->activeInHierarchy(); })) << "the show step closes it";
    EXPECT_TRUE(hint->hintPointsImage->sprite()) << "the points icon";
    harness->Step(10);
    EXPECT_TRUE(hint->characterSkeletonGraphicHint->gameObject().activeSelf()) << "the character's figure, as the world has it";
    EXPECT_GT(hint->characterSkeletonGraphicHint->initializeCount(), built);
    EXPECT_FALSE(hint->characterImageHint->gameObject().activeSelf());
    EXPECT_FALSE(hint->hintBonusImage1->sprite()) << "no prize to show";
    shell->CloseWindow();
    StepUntilClosed(competitions_test::kTaskEventWindow);
}

}  // namespace
