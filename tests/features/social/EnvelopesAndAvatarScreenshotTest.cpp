// The envelope window with a bonus just opened and the avatar choice with an
// earned picture selected, as the drawn client shows them over the farm
// opened against the stand-in: docs/envelopes.png and docs/avatar-choice.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "tests/support/Readability.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChooseAvatarElementUIBehaviour.h"
#include "src/features/social/ChooseAvatarUIBehaviour.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/social/SocialTestHelpers.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::OffscreenView;

using socialtests::Tap;
using socialtests::Up;

// Plays two window flows on a farm drawn offscreen, keeps the captured frames as pictures and
// checks what they show. SetUp puts three envelopes on the server before the base fixture starts,
// so each test first has to accept them to clear the view. From there one test goes through the
// post office on the map to an opened bonus, the other through the HUD's avatar button to a
// selected picture. Both wait for a window's state and then step some more frames before
// capturing, and both end by checking that no picture was reported missing.
class EnvelopesAndAvatarScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    EnvelopesAndAvatarScreenshot() : OffscreenFarmFixture("envelopes-avatar-screenshot") {}

    // A neighbour's envelopes wait, so the start shows them.
    void SetUp() override {
        // Has to come before the base SetUp, which brings up the client: envelopes planted later
        // would miss the start.
        server.SetPlayerEnvelopesWaiting("100001", 3, "100003");
        OffscreenFarmFixture::SetUp();
    }

    UIManager& Ui() { return *UIManager::Singleton(); }

    // The received envelopes, the first thing the start shows, accepted.
    void AcceptTheWaitingEnvelopes() {
        ASSERT_TRUE(StepUntil([this] { return Up(Ui().parcelReceiveUI); }, 600));
        harness->Step(10);
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, "envelopes-received.png");
        // Acceptance goes through the window's back button; there is no separate accept tap here.
        ASSERT_TRUE(Tap(*Ui().parcelReceiveUI->backButton));
        // Waits until the window is really gone and then some frames more, since the next touches
        // are aimed at what lies beneath it.
        ASSERT_TRUE(StepUntil([this] { return !Ui().parcelReceiveUI->isActive(); }, 600));
        harness->Step(30);
    }
};

TEST_F(EnvelopesAndAvatarScreenshot, TheEnvelopeWindowWithItsBonus) {
    AcceptTheWaitingEnvelopes();
    // An ASSERT inside a helper leaves only that helper, so the test has to stop itself here;
    // otherwise it would go on with the window still open.
    ASSERT_FALSE(HasFatalFailure());
    MapObjectBehaviour* office = MapObjectsManager::Singleton()->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_PARCEL);
    ASSERT_NE(office, nullptr);
    CameraManager& camera = *CameraManager::Singleton();
    farmtouches::LookAt(camera, *harness, *office);
    const std::vector<std::uint8_t> map = view->Capture();
    view->Keep(map, "envelopes-post-office.png");
    // The screen point is taken after LookAt has moved the camera; computed earlier, it would
    // belong to the old view and the touch could miss the building.
    const engine::Vector2 at = farmtouches::ScreenOf(camera, *office);
    engine::Input::FeedTouchDown(3, at);
    // Down and up each get a step of their own, so the input code sees a press and then a release
    // of the same finger.
    harness->Step();
    engine::Input::FeedTouchUp(3, at);
    harness->Step();
    ASSERT_TRUE(StepUntil([this] { return Up(Ui().parcelOpenUI); }, 600));
    ParcelOpenUIBehaviour& window = *ParcelOpenUIBehaviour::Current();
    ASSERT_TRUE(Tap(*window.button));
    // Both conditions are needed: the bonus has to be there and the window must no longer be
    // waiting for its response.
    ASSERT_TRUE(StepUntil([&] { return window.isBonus() && !window.isWaitResponse; }, 600));
    harness->Step(20);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "envelopes.png");
    EXPECT_GT(OffscreenView::CountInControl(frame, *window.button, {102, 189, 61}, 40), 2000) << "the green take button";
    // Comparing with an empty list, not just its size, makes a failure print the names of the
    // missing pictures.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
}

TEST_F(EnvelopesAndAvatarScreenshot, TheAvatarChoiceWithAnEarnedPictureSelected) {
    AcceptTheWaitingEnvelopes();
    ASSERT_FALSE(HasFatalFailure());
    // Fetched once and not again while waiting, so a null here is not cured by time: the wait runs
    // out and the test stops before the tap.
    AvatarChangeIconUIBehaviour* icon = Ui().hudUI->userAvatarButton.Get();
    ASSERT_TRUE(StepUntil([&] { return icon != nullptr && icon->gameObject().activeInHierarchy(); }, 600));
    harness->Step(20);
    ASSERT_TRUE(Tap(*icon->button));
    ASSERT_TRUE(StepUntil([] {
        ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
        // The shell can exist before its main prefab window does, so each part is checked before
        // the next is used; the body is dereferenced right after this wait.
        return shell != nullptr && shell->mainPrefabWindow() != nullptr && Up(shell->baseUI);
    }, 600));
    harness->Step(10);
    ChooseAvatarWindowPrefabUIBehaviour& body = *ChooseAvatarUIBehaviour::Current()->mainPrefabWindow();
    ScrollRectUIBehaviour& grid = *body.scrollRectAvatars;
    for (int i = 0; i < grid.poolSize(); ++i) {
        // The grid works with a pool of cells, so an element may be of another type or hold no
        // avatar; both are passed over.
        auto* cell = dynamic_cast<ChooseAvatarElementUIBehaviour*>(grid.GetElement(i));
        if (cell != nullptr && cell->avatarData() && cell->avatarData()->id == "fox") {
            ASSERT_TRUE(Tap(*cell->selectButton));
        }
    }
    harness->Step(20);
    // If no pooled cell holds "fox" the loop ends without a tap, and it is these checks of the
    // selection that notice.
    ASSERT_TRUE(body.selectedAvatarData);
    EXPECT_EQ(body.selectedAvatarData->id, "fox");
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "avatar-choice.png");
    // Only the avatar window's own subtree is examined, so text elsewhere on the farm cannot fail
    // this test.
    const auto unreadable = testsupport::Readability::Unreadable(view->frames(), body.gameObject());
    EXPECT_TRUE(unreadable.empty()) << testsupport::Readability::Describe(unreadable);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
}

}  // namespace
