// The farm HUD's icon of the timed island on offer, against the stand-in's
// default world: made from its template with the island's own picture, the
// time left counted down on the server clock, and back after a trip.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "engine/ui/Button.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureMainManager;

class AdventureEventIcon : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureEventIcon() : AdventureOnTheFarm("adventure-event-icon") {}

    static AdventureEventIconUIBehaviour* Icon() {
        UIManager* ui = UIManager::Singleton();
        return ui != nullptr && ui->hudUI ? ui->hudUI->adventureEventIcon.Get() : nullptr;
    }

    // The icon of "limited_1" with its picture and a time on it.
    void ExpectTheTimedIslandsIcon() {
        ASSERT_TRUE(StepUntil([] {
            return Icon() != nullptr && Icon()->gameObject().activeInHierarchy() && Icon()->iconImage &&
                   Icon()->iconImage->spriteName() == "limited_1";
        })) << "the farm shows the timed island's icon, its picture once the icons bundle is open: "
            << (Icon() == nullptr ? "no icon" : Icon()->gameObject().activeInHierarchy() ? Icon()->iconImage->spriteName() : "hidden");
        AdventureEventIconUIBehaviour* icon = Icon();
        ASSERT_TRUE(icon->adventureInfo);
        EXPECT_EQ(icon->adventureInfo->id, "limited_1");
        ASSERT_TRUE(icon->iconImage);
        EXPECT_EQ(icon->iconImage->spriteName(), "limited_1") << "the island's picture from its icons bundle";
        ASSERT_TRUE(icon->timeText);
        EXPECT_FALSE(icon->timeText->text().empty());
    }
};

TEST_F(AdventureEventIcon, TheTimedIslandsIconShowsItsPictureAndCountsDown) {
    ExpectTheTimedIslandsIcon();
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = Icon()->timeText->text();
    // Two hours of the server clock later the next second's tick shows less.
    TimeManager::SyncServerTime(engine::JSONNode::Parse(
        "{\"start_ms\": " + std::to_string(static_cast<long long>((TimeManager::time() + 7200.0) * 1000.0)) + "}"));
    harness->StepSeconds(1.5);
    EXPECT_NE(Icon()->timeText->text(), before);
}

TEST_F(AdventureEventIcon, TheIconIsBackAfterATrip) {
    ExpectTheTimedIslandsIcon();
    ASSERT_FALSE(HasFatalFailure());
    TravelFromTheFarm("campaign_1");
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    ExpectTheTimedIslandsIcon();
}

}  // namespace
