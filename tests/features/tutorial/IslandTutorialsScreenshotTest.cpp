// What the player sees of the pirate's lesson and of the way to a trade
// island, drawn off-screen over the farm the client opens: the pirate's own
// figure beside his text, and the arrow beside the island's row on the chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialPointerColours.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

using tutorialtests::kArrowOrange;

// The pirate's own colour (tools/testserver/worlds/draw_pictures.py).
constexpr Rgb kPirateCoat{150, 30, 40};

// Adds nothing to the off-screen farm but its own name; the harness, the view and the camera the
// test drives are all inherited.
class IslandTutorialsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    IslandTutorialsScreenshot() : OffscreenFarmFixture("island-tutorials-screenshot") {}
};

// The two scenes share one run of the farm, so their order matters: the lesson has to be over and
// its window closed before the guidance to the island starts.
TEST_F(IslandTutorialsScreenshot, ThePiratesFigureSaysHisTextAndTheArrowStandsBesideTheIslandsRow) {
    // The record of missing pictures and texts is read at the very end, so it starts afresh here
    // and what it holds then belongs to the scenes below.
    MissingContent::ResetStaticParams();
    UIManager* ui = UIManager::Singleton();
    TutorialUIBehaviour* window = ui->hudUI->tutorialUI.Get();
    TutorialArrowUIBehaviour* arrow = ui->hudUI->tutorialArrowUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(arrow, nullptr);
    // The guidance below takes an island out of the treasure island list, so that data has to be
    // there first.
    ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));

    // The mark of a lesson already seen is taken back, so that the direct start below has a lesson
    // to tell.
    MainManager::myUserInfo->pirate_drake_tutorial = false;
    TutorialManager::TryStartPirateDrakeTutorial();
    // Being active is not enough for a picture: the window must also have ended its transition,
    // laid itself out and taken the lesson's text, or the capture could catch it half way.
    ASSERT_TRUE(StepUntil([&] {
        const BaseUIBehaviour* base = window->baseUI.Get();
        return base != nullptr && base->isActive() && !base->isInTransition() && !window->isLayoutPending() &&
               window->descriptionText->text() == LocalizationManager::GetText("GREETINGS_DRAKE_WINDOW_DESC");
    }));
    harness->Step(3);
    const std::vector<std::uint8_t> lesson = view->Capture();
    view->Keep(lesson, "pirate-lesson.png");
    ASSERT_TRUE(window->background);
    // The sprite and the pixels are checked apart, since a control can hold the right sprite and
    // still not show it on the screen.
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->background->sprite())) << "his own picture";
    EXPECT_GT(OffscreenView::CountInControl(lesson, *window->background, kPirateCoat, 20), 500)
        << "his red coat shows beside the text";
    // Ends the lesson without a tap; the wait after it keeps the window from standing over the
    // harbour in the next scene.
    TutorialManager::ResetTutorialsWhenError();
    ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));

    // The third entry of the list, so the world must have at least three islands.
    const std::string id = TreasureIslandBehaviour::islandList()[2]->serverIslandSname;
    TutorialManager::ShowHelp(id);
    BaseMapObjectBehaviour* harbour = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(
        MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN);
    ASSERT_NE(harbour, nullptr);
    // The camera has to stand as well: the tap point further down is worked out from where it is,
    // and a glide still running would make that point stale.
    ASSERT_TRUE(StepUntil([&] { return arrow->isActive() && !camera->isMoving(); })) << "the harbour is pointed at";
    harness->StepSeconds(0.5);
    const std::vector<std::uint8_t> pointed = view->Capture();
    view->Keep(pointed, "island-guidance-harbour.png");
    EXPECT_GT(OffscreenView::CountInControl(pointed, *arrow->arrowImage, kArrowOrange, 12), 50);

    // The player's tap on the harbour's picture opens the chart, the arrow on the row.
    const engine::Vector3 at = camera->camera()->WorldToScreenPoint(harbour->spriteRenderer->bounds().center);
    // Press and release get a frame each, so the input sees a touch begin and then end.
    engine::Input::FeedTouchDown(0, {at.x, at.y});
    harness->Step();
    engine::Input::FeedTouchUp(0, {at.x, at.y});
    ASSERT_TRUE(StepUntil([&] { return ui->islandListUI->isActive() && !ui->islandListUI->isInTransition(); }));
    IslandListElementUIBehaviour* row = IslandListUIBehaviour::Current()->GetElementById(id);
    ASSERT_NE(row, nullptr);
    // The arrow was active over the harbour already, so its target is compared too: that tells the
    // new pointer from the old one.
    ASSERT_TRUE(StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &row->gameObject(); }));
    harness->StepSeconds(0.5);
    const std::vector<std::uint8_t> chart = view->Capture();
    view->Keep(chart, "island-guidance-row.png");
    EXPECT_GT(OffscreenView::CountInControl(chart, *arrow->arrowImage, kArrowOrange, 12), 50)
        << "the arrow draws over the chart";

    // The message is built when the check fails, that is when the list has an entry, so front() is
    // not called on an empty list.
    EXPECT_TRUE(MissingContent::Pictures().empty()) << MissingContent::Pictures().front();
    EXPECT_TRUE(MissingContent::Texts().empty()) << MissingContent::Texts().front();
}

}  // namespace
