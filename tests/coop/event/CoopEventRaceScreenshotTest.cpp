// The race tab as the drawn client shows it over the farm opened against the
// stand-in (docs/coop-event-race.png): the player's co-op on its own lane
// with the milestone buoys, three rivals below, boats at their points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventDerbyCoopElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyKiteElementUIBehaviour.h"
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

    // The running race of the player's co-op 7 with the world's co-ops in
    // `group` (a group object, as a reply has it), drawn in its frame and
    // sailed to rest.
    CoopEventDerbyPanelUIBehaviour* DrawTheRace(const char* group) {
        coop_test::Join(7, {"100003"}, "owner");
        auto race = coop_event_test::Event(coop_event_test::Phase::Active);
        for (const int points : {100, 200, 400, 1000}) {
            auto milestone =
                std::make_shared<CoopEventBehaviour::EventMilestone>(engine::JSONNode(), engine::JSONNode(), -1);
            milestone->needPoints = points;
            race->milestoneList.push_back(milestone);
        }
        CoopEventBehaviour::EventCoopRanking::ParserArray(engine::JSONNode::Parse(group), race->eventRankingList,
                                                          race->raceCoopRankingDict);
        CoopEventBehaviour::data = race;
        harness->Step(30);
        engine::GameObject& canvas = UIManager::Singleton()->canvas->gameObject();
        engine::GameObject& frame = BuiltInLook::Panel(canvas, "RaceFrame", {0.0f, -40.0f}, {1600.0f, 840.0f});
        CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelLook::Build(frame);
        panel->Set();
        harness->StepSeconds(8);
        return panel;
    }

    // The co-op texts and pictures the frame asked for and the world lacks.
    static std::vector<std::string> MissingCoopContent() {
        std::vector<std::string> missing;
        for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
            for (const std::string& name : *names) {
                if (name.find("coop") != std::string::npos || name.find("COOP") != std::string::npos ||
                    name.rfind("clan_", 0) == 0) {
                    missing.push_back(name);
                }
            }
        }
        return missing;
    }
};

TEST_F(CoopEventRaceScreenshot, TheRaceTab) {
    // The player's co-op and three of the world's co-ops, records from the stand-in.
    DrawTheRace(R"({"members":{"7":260,"8":450,"9":380,"10":120},
                    "last_complete":{"7":100,"8":90,"9":80,"10":70}})");
    view->Keep(view->Capture(), "coop-event-race.png");
    EXPECT_EQ(MissingCoopContent(), std::vector<std::string>{});
}

// A race row with its own kite, drawn in the race's last row: its plate with
// logo, place and cup, its kite's water and boat at its points, and the
// bubble over the boat (docs/coop-event-race-kite.png).
TEST_F(CoopEventRaceScreenshot, AKiteRowInTheRace) {
    // Two rivals on the lists leave the last row of the view to the kite's co-op.
    CoopEventDerbyPanelUIBehaviour* panel =
        DrawTheRace(R"({"members":{"7":260,"8":450,"9":380},"last_complete":{"7":100,"8":90,"9":80}})");
    CoopEventBehaviour::EventCoopRanking::List kiteList;
    CoopEventBehaviour::EventCoopRanking::Index kiteDict;
    CoopEventBehaviour::EventCoopRanking::ParserArray(
        engine::JSONNode::Parse(R"({"members":{"10":320},"last_complete":{"10":70}})"), kiteList, kiteDict);
    ASSERT_EQ(kiteDict.count(10), 1u);
    const auto entry = kiteDict.at(10);
    entry->regattaPosition = 4;
    harness->Step(30);  // the co-op's record arrives
    CoopEventDerbyCoopElementUIBehaviour* row = CoopEventDerbyPanelLook::BuildKiteRow(*panel);
    CoopEventDerbyKiteElementUIBehaviour* kite = row->kiteObject.Get();
    row->Set(entry);
    row->UpdateCoopPosition(3);
    kite->AnimateToNewPoints(entry->regattaPoints, false);
    ASSERT_TRUE(StepUntil([kite] { return !kite->IsOnAnimate(); }, 2000));
    harness->Step(3);
    EXPECT_EQ(row->pointsText->text(), "320");
    const std::vector<std::uint8_t> shot = view->Capture();
    view->Keep(shot, "coop-event-race-kite.png");

    // The boat is drawn: without it the frame differs over much of its place.
    const int boat = kite->shownBoat();
    ASSERT_GE(boat, 1);
    const engine::Image& picture = *kite->boats[static_cast<std::size_t>(boat - 1)];
    ASSERT_NE(picture.sprite(), nullptr);
    const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(picture.gameObject()));
    kite->updateBoatByCoopFlag("");
    harness->Step();
    const std::vector<std::uint8_t> without = view->Capture();
    const int top = testsupport::OffscreenView::kHeight - static_cast<int>(box.y + box.height);
    int differing = 0;
    int inside = 0;
    const int bottom = std::min(top + static_cast<int>(box.height), testsupport::OffscreenView::kHeight);
    for (int y = std::max(top, 0); y < bottom; ++y) {
        for (int x = std::max(static_cast<int>(box.x), 0);
             x < std::min(static_cast<int>(box.x + box.width), testsupport::OffscreenView::kWidth); ++x) {
            ++inside;
            const auto a = testsupport::OffscreenView::At(shot, x, y);
            differing += a.Near(testsupport::OffscreenView::At(without, x, y), 12) ? 0 : 1;
        }
    }
    ASSERT_GT(inside, 0) << "the boat stands in the frame";
    EXPECT_GT(differing, inside / 5) << differing << " of " << inside;

    EXPECT_EQ(MissingCoopContent(), std::vector<std::string>{});
}

}  // namespace
