// The balloon seller and the postman on the farm the client opens against the
// stand-in, whose events run on its clock: they stand, tick, badge their HUD
// icons, answer taps, hide while visiting and walk off at the end.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using State = EventCharacterBehaviour::State;

class EventCharacters : public testsupport::OpenFarmFixture {
protected:
    EventCharacters() : OpenFarmFixture("event-characters") {}
    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    static EventCharacterBehaviour* Seller() { return BalloonSellerBehaviour::OnMap(); }
    static EventCharacterBehaviour* Postman() { return PostmanBehaviour::OnMap(); }
};

TEST_F(EventCharacters, BothStandOnTheFarmIdleWhileTheirEventsRun) {
    ASSERT_NE(Seller(), nullptr);
    ASSERT_NE(Postman(), nullptr);
    for (EventCharacterBehaviour* character : {Seller(), Postman()}) {
        EXPECT_EQ(character->state(), State::Idle) << character->traits().className;
        EXPECT_TRUE(character->hasShadow()) << character->traits().className;
        EXPECT_TRUE(character->tickSubscribed());
        EXPECT_TRUE(character->resumeSubscribed());
        EXPECT_GT(character->leftTime(), 0);
        EXPECT_EQ(character->mapObjectBehaviour->bottomIndexes(), character->homeBottomIndexes);
    }
    EXPECT_TRUE(BalloonSellerBehaviour::IsActiveCompetition());
    EXPECT_TRUE(PostmanBehaviour::IsActiveCompetition());
    EXPECT_NE(BalloonSellerBehaviour::ActiveMapObject(), nullptr);
}

}  // namespace
