// The postman's help panel as the drawn client shows it over the farm opened
// against the stand-in, opened from the window's help button, with the
// postman's own figure moving in its idle loop (docs/event-hint.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/events/competitions/EventWindowHintBodyUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

// Drives the postman's window from its queue to its open help panel and judges the result by
// rendered pixels. The window, its loaded bodies and the panel's sprites are waited for in turn,
// because the help button and the figure come with those bodies. One captured frame is checked for
// expected colours, then compared with a second taken some steps later to show that the figure
// moves. Last, the record of missing content is searched for names belonging to the panel.
class EventHintScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    EventHintScreenshot() : OffscreenFarmFixture("event-hint-screenshot") {}
};

TEST_F(EventHintScreenshot, ThePostmansHelpPanel) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(UIManager::Singleton()->Show("default_postman_competition"));
    BaseUIBehaviour* window = UIManager::Singleton()->postmanCompetitionUI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    // The order of the conditions matters: the panel and its image are tested before their sprites
    // are read, since this runs on steps where they may not exist yet.
    ASSERT_TRUE(StepUntil([shell] {
        return shell->isPrefabsInited && shell->hintPrefabPanel && shell->hintPrefabPanel->characterImageHint &&
               shell->hintPrefabPanel->characterImageHint->sprite() && shell->hintPrefabPanel->hintPointsImage->sprite();
    }));
    harness->Step(10);
    ASSERT_TRUE(shell->mainPrefabWindow->helpButton);
    shell->mainPrefabWindow->helpButton->Press();
    harness->Step(10);
    EventWindowHintBodyUIBehaviour* hint = shell->hintPrefabPanel.Get();
    engine::SkeletonGraphic* figure = hint->characterSkeletonGraphicHint.Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->gameObject().activeInHierarchy()) << "the postman's own figure";
    // The still picture has its sprite by now, yet must stay hidden while the skeleton figure is
    // shown.
    EXPECT_FALSE(hint->characterImageHint->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "event-hint.png");
    // Points of the figure (its space is the picture's at four times its
    // pixels) and the colour the world draws there: the sway moves them
    // less than the parts are wide.
    const engine::RectTransform* place = engine::RectTransform::Of(figure->gameObject());
    // Frame rows count down from the top while y counts up, so a point at y 0 reads row kHeight -
    // 1. Points outside the frame give -1 in each channel, which matches no real colour.
    const auto shown = [&](const std::vector<std::uint8_t>& f, float x, float y) {
        const engine::Vector3 at = place->TransformPoint(engine::Vector3{x, y, 0.0f});
        const int px = static_cast<int>(at.x);
        const int py = testsupport::OffscreenView::kHeight - 1 - static_cast<int>(at.y);
        return testsupport::OffscreenView::InFrame(px, py) ? testsupport::OffscreenView::At(f, px, py)
                                                           : testsupport::Rgb{-1, -1, -1};
    };
    EXPECT_TRUE(shown(frame, 0.0f, -100.0f).Near({60, 90, 160}, 24)) << "the uniform";
    EXPECT_TRUE(shown(frame, 0.0f, 300.0f).Near({250, 222, 188}, 24)) << "the face";
    // A little later the figure stands a little otherwise.
    harness->Step(12);
    const std::vector<std::uint8_t> later = view->Capture();
    int moved = 0;
    // A grid of 61 by 107 points, 6527 in all. Both frames are read through the same current
    // transform, so each point compares one pixel with itself, and with tolerance 0 the slightest
    // change counts.
    for (float x = -300.0f; x <= 300.0f; x += 10.0f) {
        for (float y = -500.0f; y <= 560.0f; y += 10.0f) {
            const testsupport::Rgb a = shown(frame, x, y);
            moved += a.Near(shown(later, x, y), 0) ? 0 : 1;
        }
    }
    EXPECT_GT(moved, 0) << "the idle loop moves the figure";
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            // The search is case-sensitive, hence both spellings.
            if (name.find("POSTMAN") != std::string::npos || name.find("postman") != std::string::npos ||
                name.find("Icons") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // missing names.
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the panel is the world's";
}

}  // namespace
