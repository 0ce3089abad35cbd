// The story list as the drawn client shows it over the farm opened against
// the stand-in: a finished story with its tick, the running story with its
// time, the next one waiting behind it and one still locked by level, each
// with its picture from the world (docs/storybook-list.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookListElementUIBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::OffscreenView;
using SbShotStory = OutmapStorybookBehaviour::StoryData;

// Adds nothing to the offscreen farm but a name of its own; the view and harness members used
// below are inherited.
class StorybookListScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    StorybookListScreenshot() : OffscreenFarmFixture("storybook-list-screenshot") {}
};

// Builds a story that only its level could hold back. The index serves as server id and as story
// index, and level 1 keeps the level lock off until a test raises it. The completed and active
// flags stay at their defaults, so each caller sets just the one that makes its case.
std::shared_ptr<SbShotStory> SbMake(int index, const std::string& title, const std::string& icon) {
    auto story = std::make_shared<SbShotStory>();
    story->serverId = std::to_string(index);
    story->storyIndex = index;
    story->storyTitle = title;
    story->questIcon = icon;
    story->unlockLevel = 1;
    return story;
}

TEST_F(StorybookListScreenshot, FinishedRunningWaitingAndLockedStories) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    const double now = TimeManager::currentTime();
    auto done = SbMake(1, "The Baker's Morning", "production_bakery");
    done->isCompleted = true;
    auto running = SbMake(2, "Milk for the Fair", "production_dairy");
    running->isActive = true;
    auto waiting = SbMake(3, "Pots and Clay", "production_pottery");
    auto locked = SbMake(4, "The Busy Workshop", "production_workshop");
    locked->unlockLevel = 99;
    OutmapStorybookBehaviour::Info::storiesList() = {done, running, waiting, locked};
    // The end lies 2 * 3600 + 15 * 60 = 8100 seconds ahead, so the story still counts as running
    // when the frame is taken and its row has a time to show.
    SbShotStory::SetCurrentStory(running, static_cast<int>(now) + 2 * 3600 + 15 * 60);

    ASSERT_TRUE(UIManager::Singleton()->Show("default_storybook_list"));
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(UIManager::Singleton()->storybookListUI.Get()); }));
    StorybookListUIBehaviour& list = *StorybookListUIBehaviour::Current();
    // Rows count from 0 while the stories count from 1, so row(1) is the running story 2. A
    // missing row or one of another type gives null, which the loop below rules out before
    // anything dereferences it.
    const auto row = [&list](int n) {
        return dynamic_cast<StorybookListElementUIBehaviour*>(list.mainScrollRect->GetElementByRealNumber(n));
    };
    for (int n = 0; n < 4; ++n) {
        ASSERT_NE(row(n), nullptr) << n;
        ASSERT_TRUE(MainManagerSprites::IsRealSprite(row(n)->storyImage->sprite())) << n;
    }
    harness->Step(10);
    // The test sets no nodeState itself; the client has to derive all four from the flags, the end
    // time and the unlock level.
    EXPECT_EQ(done->nodeState, SbShotStory::State::Completed);
    EXPECT_EQ(running->nodeState, SbShotStory::State::Active);
    EXPECT_EQ(waiting->nodeState, SbShotStory::State::Inactive);
    EXPECT_EQ(locked->nodeState, SbShotStory::State::BlockByLevel);
    EXPECT_FALSE(row(1)->timeText->text().empty());

    // One capture serves both the kept picture and the colour counts, so the counts describe
    // exactly what the picture shows.
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "storybook-list.png");
    // The tick's green on the finished story, the red ribbon over the list,
    // the lock's gold on the locked one.
    EXPECT_GT(OffscreenView::CountInControl(frame, *row(0)->completeImage->GetComponent<engine::Image>(),
                                            {96, 188, 64}, 30),
              500)
        << "the finished story's tick";
    EXPECT_GT(OffscreenView::CountInControl(frame, *row(3)->blockButton, {232, 188, 70}, 40), 300)
        << "the locked story's lock";
    // Comparing with an empty list instead of asking for emptiness makes a failure print the names
    // that were missing.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
