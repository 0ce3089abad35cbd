// The balloon seller and the postman on the player's farm as the drawn client
// shows them while their events run, with their HUD icons telling the time
// left: docs/event-characters.png. Every picture and text it asks for is in
// the default world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MissingContent.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

// Draws both characters into one picture, keeps it, and checks it by counting colours and by
// reading the HUD icons' texts. Ready chests are put into both records first, then the badges are
// refreshed, the clock runs past a second, the view is aimed between the two and the frame is
// captured. The missing-content lists are emptied near the start, so what they hold at the end was
// asked for after that point.
class EventCharactersScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    EventCharactersScreenshot() : OffscreenFarmFixture("event-characters-screenshot") {}
};

engine::Vector3 PositionOf(const EventCharacterBehaviour& character) {
    return engine::Transform::Of(character.baseMapObjectBehaviour->gameObject())->position();
}

TEST_F(EventCharactersScreenshot, BothCharactersStandOnTheFarmAndTheirIconsTellTheTime) {
    BalloonSellerBehaviour* seller = BalloonSellerBehaviour::OnMap();
    PostmanBehaviour* postman = PostmanBehaviour::OnMap();
    ASSERT_NE(seller, nullptr);
    ASSERT_NE(postman, nullptr);
    MissingContent::ResetStaticParams();
    // A chest of each event reached and not opened: the seller's badge says
    // "!", the postman's counts them.
    auto chest = [] {
        auto made = std::make_shared<CompetitionChestMilestoneData>(engine::JSONNode(), engine::JSONNode(), "m1");
        // A threshold of 0 points is reached with any score, so the chest is ready without
        // playing.
        made->totalMaxPoints = 0;
        return made;
    };
    BalloonSellerBehaviour::m_CompetitionData->mariusMilestoneRewardList = {chest()};
    // Two chests, so that the postman's badge has to show a real count.
    PostmanBehaviour::m_CompetitionData->archiMilestoneRewardList = {chest(), chest()};
    seller->CheckIconState();
    // The qualified name picks the base class's version; PostmanBehaviour has a static function of
    // the same name that would hide it.
    postman->EventCharacterBehaviour::CheckIconState();
    // Slightly more than a second, so the per-second tick writes the icons' times.
    harness->StepSeconds(1.1);
    const engine::Vector3 a = PositionOf(*seller);
    const engine::Vector3 b = PositionOf(*postman);
    // Aims at the midpoint, raised by 1: for (2, 4) and (6, 2) that is (4, 4).
    view->LookAt({(a.x + b.x) / 2.f, (a.y + b.y) / 2.f + 1.f, 0.f}, 1.4f);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "event-characters.png");
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb c) { return c.Near({150, 80, 200}, 8); }), 300) << "the seller's dress";
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb c) { return c.Near({60, 90, 160}, 8); }), 300) << "the postman's coat";
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    for (BaseEventIconUIBehaviour* icon : {hud->balloonSellerEventButton.Get(), hud->postmanEventButton.Get()}) {
        // Stops before a missing icon is dereferenced.
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->gameObject().activeInHierarchy());
        ASSERT_TRUE(icon->timeText);
        EXPECT_FALSE(icon->timeText->text().empty());
    }
    EXPECT_EQ(hud->balloonSellerEventButton->indicatorText->text(), "!");
    EXPECT_EQ(hud->postmanEventButton->indicatorText->text(), "2");
    EXPECT_EQ(hud->postmanEventButton->timeText->text(),
              MainManager::SecondsAuto2MaxNoLeadingZeroes(postman->leftTime()));
    // ADD_FAILURE does not end the test, so one run lists all the missing names.
    for (const std::string& name : MissingContent::Pictures()) {
        ADD_FAILURE() << "no picture for " << name;
    }
    for (const std::string& key : MissingContent::Texts()) {
        ADD_FAILURE() << "no text for " << key;
    }
}

}  // namespace
