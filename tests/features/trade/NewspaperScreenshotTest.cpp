// The newspaper over the farm as the drawn client shows it, one offer found
// sold out: docs/newspaper.png. Every picture and text it asks for is in the
// default world.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/core/UserData.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;

class NewspaperScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    NewspaperScreenshot() : OffscreenFarmFixture("newspaper-screenshot") {}

    // Each check that fails sleeps one real millisecond, so that answers and loading which need
    // wall time can arrive before the frame loop has run through its tries.
    bool StepUntilWaiting(const std::function<bool()>& done) {
        return StepUntil([&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
    }
    static BaseMapObjectBehaviour* Kiosk() { return MapObjectsManager::Singleton()->newspaperKiosk.Get(); }
    // The newspaper counts as settled when its window is open and past its transition, no list is
    // being fetched and the wait image exists but is hidden. The null check stands before the
    // fields are read, as the window may not be there yet while this is polled.
    static bool Settled() {
        const engine::Ref<BaseUIBehaviour>& window = UIManager::Singleton()->newspaperUI;
        NewspaperUIBehaviour* paper = NewspaperUIBehaviour::Current();
        return window && window->isActive() && !window->isInTransition() && paper != nullptr &&
               !paper->m_IsUpdating && paper->waitListImage && !paper->waitListImage->activeSelf();
    }
};

TEST_F(NewspaperScreenshot, TheSellersOffersOneSoldOut) {
    ASSERT_NE(Kiosk(), nullptr);
    view->LookAt(engine::Transform::Of(Kiosk()->gameObject())->position());
    harness->Step(2);
    const std::vector<std::uint8_t> map = view->Capture();
    view->Keep(map, "newspaper-kiosk.png");
    // Near matches are counted instead of comparing whole images, so small drawing differences do
    // not matter as long as enough of the colour is there.
    EXPECT_GT(OffscreenView::Count(map, [](testsupport::Rgb c) { return c.Near({60, 130, 90}, 10); }), 150)
        << "the kiosk's green booth";

    // Cleared just before the tap, so the names reported at the end date from the newspaper's
    // opening and not from the farm's loading.
    MissingContent::ResetStaticParams();
    testsupport::TapOutmapObject(*Kiosk());
    ASSERT_TRUE(StepUntilWaiting(Settled));
    ASSERT_EQ(NewspaperUIBehaviour::datas().size(), 4u);
    NewspaperUIBehaviour::SetSoldOut(*NewspaperUIBehaviour::datas()[1], true);
    // Marking the offer changes its data; the rows on show are refreshed to draw the stamp.
    NewspaperUIBehaviour::Current()->mainScrollRect->RefreshVisible();
    // The sellers' names and avatars come with their records.
    ASSERT_TRUE(StepUntilWaiting([] { return MainManager::UserData::GetUserData(std::string("100005"))->isOnLoadInfo() == false; }));
    harness->Step(20);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "newspaper.png");
    EXPECT_GT(OffscreenView::Count(frame, [](testsupport::Rgb c) { return c.Near({204, 36, 41}, 12); }), 2000)
        << "the sold-out stamp";
    // One failure per name, so a single run lists the whole set of gaps.
    for (const std::string& name : MissingContent::Pictures()) {
        ADD_FAILURE() << "no picture for " << name;
    }
    for (const std::string& key : MissingContent::Texts()) {
        ADD_FAILURE() << "no text for " << key;
    }
}

}  // namespace
