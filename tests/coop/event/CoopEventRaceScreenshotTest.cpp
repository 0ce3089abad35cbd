// The race tab as the drawn client shows it over the farm opened against the
// stand-in (docs/coop-event-race.png): the player's co-op on its own lane
// with the milestone buoys, three rivals below, boats at their points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelLook.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

class CoopEventRaceScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventRaceScreenshot() : OffscreenFarmFixture("coop-event-race-screenshot") {}
};

TEST_F(CoopEventRaceScreenshot, TheRaceTab) {
    coop_test::Join(7, {"100003"}, "owner");
    auto race = coop_event_test::Event(coop_event_test::Phase::Active);
    for (const int points : {100, 200, 400, 1000}) {
        auto milestone = std::make_shared<CoopEventBehaviour::EventMilestone>(engine::JSONNode(), engine::JSONNode(), -1);
        milestone->needPoints = points;
        race->milestoneList.push_back(milestone);
    }
    // The player's co-op and three of the world's co-ops, records from the stand-in.
    CoopEventBehaviour::EventCoopRanking::ParserArray(
        engine::JSONNode::Parse(R"({"members":{"7":260,"8":450,"9":380,"10":120},
                                    "last_complete":{"7":100,"8":90,"9":80,"10":70}})"),
        race->eventRankingList, race->raceCoopRankingDict);
    CoopEventBehaviour::data = race;
    harness->Step(30);
    engine::GameObject& canvas = UIManager::Singleton()->canvas->gameObject();
    engine::GameObject& frame = BuiltInLook::Panel(canvas, "RaceFrame", {0.0f, -40.0f}, {1600.0f, 840.0f});
    CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelLook::Build(frame);
    panel->Set();
    harness->StepSeconds(8);
    view->Keep(view->Capture(), "coop-event-race.png");

    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("coop") != std::string::npos || name.find("COOP") != std::string::npos ||
                name.rfind("clan_", 0) == 0) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
