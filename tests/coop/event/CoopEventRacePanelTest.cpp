// The race tab's panel and its track elements: the track's scale as tables,
// the boats' table and the bubbles' widths, then the panel built as the
// client draws it on the opened farm, sailing on the test clock: the
// opening run, a live message's one-second move with its rising text, the
// bubble pinned at the track's edges, a reopening that keeps the boats, a
// reload and a new event, the player's own boat after a message or his own
// task, a co-op leaving the race (also mid-sail), and a lane rebound while
// its boat sails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyKiteElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelData.h"
#include "src/coop/event/CoopEventDerbyPanelLook.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RisingTexts.h"

namespace {

using Panel = CoopEventDerbyPanelUIBehaviour;
using Lane = CoopEventDerbyAnimatedElementUIBehaviour;
using Icon = CoopEventDerbyCoopIconElementUIBehaviour;
using Kite = CoopEventDerbyKiteElementUIBehaviour;
using CoopRanking = CoopEventBehaviour::EventCoopRanking;

TEST(CoopEventRaceScale, MilestonesStepTheTrackAndTheLeaderClosesIt) {
    const std::vector<int> milestones{100, 200, 400, 1000};
    const struct {
        const char* name;
        int leader;
        std::vector<int> steps;
        std::vector<float> scales;
        int maxPoints;
        std::vector<std::pair<int, float>> xs;
    } cases[] = {
        {"a leader within half the last step", 1300, {100, 200, 400, 1000, 1300}, {1, 1, 6, 2, 4}, 1300,
         {{0, 0}, {200, 600}, {400, 1200}, {1000, 2400}, {1300, 3600}, {1400, 4000}}},
        {"a leader far past the last milestone", 2000, {100, 200, 400, 1000, 2000}, {1, 1, 6, 2, 0.6f}, 2000,
         {{1000, 2400}, {2000, 3000}}},
        {"a leader behind the last milestone", 700, {100, 200, 400, 1000, 1300}, {1, 1, 6, 2, 4}, 1000,
         {{700, 1800}, {1300, 3600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Panel::Scale scale = Panel::BuildScale(milestones, c.leader);
        EXPECT_EQ(scale.pointsSteps, c.steps);
        ASSERT_EQ(scale.scaleSteps.size(), c.scales.size());
        for (std::size_t i = 0; i < c.scales.size(); ++i) {
            EXPECT_FLOAT_EQ(scale.scaleSteps[i], c.scales[i]) << "step " << i;
        }
        EXPECT_EQ(scale.maxPoints, c.maxPoints);
        for (const auto& [points, x] : c.xs) {
            EXPECT_FLOAT_EQ(Panel::XForPoints(scale, true, 1.0f, points), x) << points << " points";
            EXPECT_EQ(Panel::PointsForX(scale, true, 1.0f, x), points) << "x " << x;
        }
    }
    // The inverse rounds halves to the even point.
    const Panel::Scale scale = Panel::BuildScale(milestones, 700);
    EXPECT_EQ(Panel::PointsForX(scale, true, 1.0f, 1800), 700);
    EXPECT_EQ(Panel::PointsForX(scale, true, 1.0f, 1201), 400);  // 400 + round(0.5)
    EXPECT_EQ(Panel::PointsForX(scale, true, 1.0f, 1203), 402);  // 400 + round(1.5)
    EXPECT_EQ(Panel::PointsForX(scale, true, 1.0f, -5), 0);
    // On the stepped scale the length follows the count of steps.
    EXPECT_FLOAT_EQ(Panel::ScrollLength(Panel::BuildScale(milestones, 2000)), 2900.0f);
}

TEST(CoopEventRaceScale, TooFewOrEqualMilestonesTakeTheLinearScaleAndStayFinite) {
    const struct {
        const char* name;
        std::vector<int> milestones;
        float scrollLength;
    } cases[] = {
        // With no step the track is one screen plus its margins; otherwise
        // it reaches the leader, two screens along on the linear scale.
        {"none", {}, 1700},
        {"one", {500}, 2300},
        {"two of equal points", {300, 300}, 2300},
        {"all at zero", {0, 0, 0}, 2300},
        {"falling", {400, 200, 100}, 2300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Panel::Scale scale = Panel::BuildScale(c.milestones, 900);
        for (const int points : {0, 150, 900, 5000}) {
            const float x = Panel::XForPoints(scale, true, 2.4f, points);
            EXPECT_TRUE(std::isfinite(x));
            EXPECT_FLOAT_EQ(x, 2.4f * static_cast<float>(points)) << points;
            EXPECT_EQ(Panel::PointsForX(scale, true, 2.4f, x), points);
        }
        EXPECT_EQ(Panel::PointsForX(scale, true, 0.0f, 100.0f), 0) << "no scale at all maps to 0";
        EXPECT_FLOAT_EQ(Panel::ScrollLength(scale), c.scrollLength);
    }
}

TEST(CoopEventRaceTrack, BoatsByLogoAndBubblesByPoints) {
    const struct {
        const char* logo;
        int boat;
    } boats[] = {{"clan_0", 1}, {"clan_2", 8}, {"clan_11", 3}, {"clan_25", 7}, {"clan_30", 6}, {"clan_31", 0},
                 {"", 0}};
    for (const auto& b : boats) {
        EXPECT_EQ(Lane::BoatNumberForLogo(b.logo), b.boat) << b.logo;
    }
    const struct {
        int points;
        float bubble, text;
    } bubbles[] = {{0, 90, 60}, {999, 90, 60}, {1000, 110, 80}, {25000, 130, 100}};
    for (const auto& b : bubbles) {
        EXPECT_FLOAT_EQ(Icon::BubbleWidth(b.points), b.bubble) << b.points;
        EXPECT_FLOAT_EQ(Icon::BubbleTextWidth(b.points), b.text) << b.points;
    }
}

// The race panel as the client draws it, on the farm opened against the
// stand-in; the player races with co-op 7 against three more.
class CoopEventRacePanel : public testsupport::OpenFarmFixture {
protected:
    CoopEventRacePanel() : OpenFarmFixture("coop-event-race-panel") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        coop_test::Join(7, {}, "owner");
        CoopEventBehaviour::data = Race("1");
        engine::GameObject* host = &UIManager::Singleton()->canvas->gameObject();
        panel = CoopEventDerbyPanelLook::Build(*host);
    }

    // A record of the running event `id` as its reply leaves it.
    static std::shared_ptr<CoopEventBehaviour::Data> Race(const std::string& id) {
        auto race = coop_event_test::Event(coop_event_test::Phase::Active);
        race->id = id;
        for (const int points : {100, 200, 400, 1000}) {
            auto milestone = std::make_shared<CoopEventBehaviour::EventMilestone>(engine::JSONNode(), engine::JSONNode(), -1);
            milestone->needPoints = points;
            race->milestoneList.push_back(milestone);
        }
        CoopRanking::ParserArray(engine::JSONNode::Parse(R"({"members":{"7":300,"9":500,"4":0,"12":200},
                                                        "last_complete":{"7":10,"9":20,"12":30}})"),
                             race->eventRankingList, race->raceCoopRankingDict);
        return race;
    }
    std::vector<bool> LitMarks() const {
        std::vector<bool> lit;
        for (const auto& mark : panel->milestoneList) {
            lit.push_back(mark->IsReachedMilestone());
        }
        return lit;
    }

    // Frames until every boat is at rest.
    void SailToRest() {
        ASSERT_TRUE(StepUntil([&] { return !AnyMoving(); }, 2000));
    }
    bool AnyMoving() const {
        for (Lane* lane : Lanes()) {
            if (lane->IsOnAnimate()) {
                return true;
            }
        }
        return panel->myAnimatedElement->IsOnAnimate();
    }
    std::vector<Lane*> Lanes() const {
        std::vector<Lane*> lanes;
        ScrollRect2DimensionUIBehaviour* track = panel->otherCoopAnimatedScrollRect2D.Get();
        for (int i = 0; i < track->poolSize(); ++i) {
            auto* lane = dynamic_cast<Lane*>(track->GetElement(i));
            if (lane && lane->gameObject().activeSelf()) {
                lanes.push_back(lane);
            }
        }
        return lanes;
    }
    Icon* IconOf(int coopId) const {
        ScrollRect2DimensionUIBehaviour* icons = panel->otherCoopScrollRect2D.Get();
        for (int i = 0; i < icons->poolSize(); ++i) {
            auto* icon = dynamic_cast<Icon*>(icons->GetElement(i));
            if (icon && icon->gameObject().activeSelf() && icon->elementData() &&
                icon->elementData()->ranking->coopId == coopId) {
                return icon;
            }
        }
        return nullptr;
    }
    std::shared_ptr<Panel::AnimatedElementData> Boat(int coopId) const {
        return panel->GetAnimatedData(CoopEventBehaviour::data->raceCoopRankingDict.at(coopId));
    }
    static std::vector<std::string> RisingTextsShown() {
        std::vector<std::string> shown;
        for (const FlyingTextBehaviour* text : testsupport::RisingTexts()) {
            shown.push_back(testsupport::TextOf(*text));
        }
        return shown;
    }
    static void Push(int coopId, int points, int ts) {
        CoopEventBehaviour::SocketMessage::OnGetSocketMessage(engine::JSONNode::Parse(
            R"({"type":"regatta","coop_state":"normal","coop_id":)" + std::to_string(coopId) +
            R"(,"points":)" + std::to_string(points) + R"(,"ts":)" + std::to_string(ts) + "}"));
    }

    Panel* panel = nullptr;
};

TEST_F(CoopEventRacePanel, TheFirstOpeningSailsEveryBoatToItsPointsWithItsRisingText) {
    panel->Set();
    EXPECT_TRUE(panel->isInited);
    EXPECT_EQ(panel->otherCoopRankingList.size(), 3u);
    EXPECT_EQ(panel->myCoopRanking->coopId, 7);
    // In race order, the player's co-op apart.
    std::vector<int> order;
    for (const auto& row : panel->coopElementList) {
        order.push_back(row->ranking->coopId);
    }
    EXPECT_EQ(order, (std::vector<int>{9, 12, 4}));
    EXPECT_TRUE(AnyMoving());
    // Each co-op with points, the player's too, rises its points as it sets off.
    ASSERT_TRUE(StepUntil([] { return RisingTextsShown().size() >= 3; }, 5));
    std::vector<std::string> texts = RisingTextsShown();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+200", "+300", "+500"}));
    SailToRest();
    for (const int id : {9, 12, 4, 7}) {
        SCOPED_TRACE(id);
        const auto boat = Boat(id);
        ASSERT_NE(boat, nullptr);
        EXPECT_EQ(boat->currentPoints, CoopEventBehaviour::data->raceCoopRankingDict.at(id)->regattaPoints);
        EXPECT_FLOAT_EQ(boat->pos.x, Panel::GetXpositionForPoints(boat->currentPoints) + 320.0f);
    }
    ASSERT_NE(IconOf(9), nullptr);
    EXPECT_EQ(IconOf(9)->positionText->text(), "1");
    EXPECT_EQ(IconOf(4)->positionText->text(), "4");
    EXPECT_TRUE(IconOf(9)->cupBackground->activeSelf());
    EXPECT_FALSE(IconOf(4)->cupBackground->activeSelf());

    // The track is stepped by the event's milestones; the buoys the
    // player's boat passed are lit.
    EXPECT_EQ(panel->pointsSteps, (std::vector<int>{100, 200, 400, 1000, 1300}));
    EXPECT_EQ(panel->maxPoints, 1000);
    EXPECT_FLOAT_EQ(Panel::pointsToPixel(), 2.4f);
    EXPECT_FLOAT_EQ(Panel::GetXpositionForPoints(500), 1400.0f);
    ASSERT_EQ(panel->milestoneList.size(), 4u);
    std::vector<bool> lit;
    for (const auto& mark : panel->milestoneList) {
        lit.push_back(mark->IsReachedMilestone());
        EXPECT_FLOAT_EQ(mark->milestoneObject->anchoredPosition().x,
                        Panel::GetXpositionForPoints(mark->needPoints) + 250.0f);
    }
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false, false}));

    // Reopening for the same event and co-op keeps the boats where they are.
    panel->Set();
    EXPECT_FALSE(AnyMoving());
    EXPECT_EQ(Boat(9)->currentPoints, 500);
}

TEST_F(CoopEventRacePanel, ALiveMessageSailsTheBoatInOneSecondWithItsRisingText) {
    panel->Set();
    SailToRest();
    harness->StepSeconds(3);  // the opening's texts end
    const auto boat = Boat(12);
    Push(12, 320, 500);
    EXPECT_EQ(CoopEventBehaviour::data->raceCoopRankingDict.at(12)->regattaPoints, 320);
    ASSERT_TRUE(StepUntil([] { return !RisingTextsShown().empty(); }, 5));
    EXPECT_EQ(RisingTextsShown(), (std::vector<std::string>{"+120"}));
    harness->StepSeconds(0.5);
    EXPECT_GT(boat->currentPoints, 200);
    EXPECT_LT(boat->currentPoints, 320);
    EXPECT_EQ(IconOf(12)->pointsText->text(), std::to_string(boat->currentPoints)) << "the bubble counts up";
    harness->StepSeconds(0.5);
    harness->Step();
    EXPECT_EQ(boat->currentPoints, 320);
    EXPECT_FALSE(AnyMoving());
    EXPECT_EQ(IconOf(12)->pointsText->text(), "320");

    // A second message mid-move: the boat goes on to the new target.
    Push(12, 2000, 600);
    harness->Step(4);
    Push(12, 2100, 700);
    EXPECT_EQ(boat->destPoints, 2100);
    SailToRest();
    EXPECT_EQ(boat->currentPoints, 2100);

    // Hidden mid-move (another tab), the boat waits where it was; shown
    // again, it sails on from there.
    Push(12, 2500, 800);
    harness->Step(4);
    panel->gameObject().SetActive(false);
    const int stopped = boat->currentPoints;
    EXPECT_GT(stopped, 2100);
    EXPECT_LT(stopped, 2500);
    EXPECT_FALSE(AnyMoving());
    harness->Step(10);
    EXPECT_EQ(boat->currentPoints, stopped);
    panel->gameObject().SetActive(true);
    panel->Set();
    EXPECT_GE(boat->currentPoints, stopped) << "no restart from 0";
    SailToRest();
    EXPECT_EQ(boat->currentPoints, 2500);
}

TEST_F(CoopEventRacePanel, AReloadOfTheEventKeepsTheBoatsAndANewEventSailsThemFromTheStart) {
    panel->Set();
    SailToRest();
    const auto leader = Boat(9);
    // The same event in a new record: every boat stays where it is.
    CoopEventBehaviour::data = Race("1");
    panel->Set();
    EXPECT_FALSE(AnyMoving());
    EXPECT_EQ(Boat(9), leader);
    EXPECT_EQ(leader->currentPoints, 500);
    EXPECT_EQ(panel->myAnimatedElementData->currentPoints, 300);
    EXPECT_EQ(LitMarks(), (std::vector<bool>{true, true, false, false}));

    // The next event: the other co-ops' boats are new and sail from 0.
    CoopEventBehaviour::data = Race("2");
    panel->Set();
    EXPECT_NE(Boat(9), leader);
    EXPECT_TRUE(AnyMoving());
    EXPECT_LT(Boat(9)->currentPoints, 100);
    SailToRest();
    EXPECT_EQ(Boat(9)->currentPoints, 500);
    EXPECT_EQ(panel->myAnimatedElementData->currentPoints, 300);
    EXPECT_EQ(LitMarks(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(CoopEventRacePanel, AMessageForThePlayersCoopSailsHisBoatAndTheTrackFollowsIt) {
    panel->Set();
    SailToRest();
    ScrollRect2DimensionUIBehaviour* track = panel->otherCoopAnimatedScrollRect2D.Get();
    const float before = track->contentOffset2DNT().x;
    Push(7, 1000, 900);
    EXPECT_TRUE(panel->myAnimatedElement->IsOnAnimate());
    SailToRest();
    EXPECT_EQ(panel->myAnimatedElementData->currentPoints, 1000);
    EXPECT_EQ(LitMarks(), (std::vector<bool>{true, true, true, true}));
    // The boat at 2400 + 320 with its 470 of room ends at the view's right edge.
    EXPECT_LT(track->contentOffset2DNT().x, before);
    EXPECT_FLOAT_EQ(track->contentOffset2DNT().x, 1200.0f - (2400.0f + 320.0f + 470.0f));
}

TEST_F(CoopEventRacePanel, ThePlayersOwnCompletedTaskSailsHisBoatOnByItsPoints) {
    panel->Set();
    SailToRest();
    ASSERT_EQ(panel->myAnimatedElementData->currentPoints, 300);
    // The co-op's points already count the task; its points are shown once
    // its completion was told to the player.
    const auto task = coop_event_test::OwnTask();
    task->rewardPoints = 150;
    task->completedTime = static_cast<int>(TimeManager::currentTime());
    task->isAnimatedAddPoints = true;
    CoopEventBehaviour::data->raceCoopRankingDict.at(7)->regattaPoints = 450;
    CoopEventBehaviour::data->OnCompleteTask(task, WWWRequestManager::myUID);
    EXPECT_TRUE(panel->myAnimatedElement->IsOnAnimate());
    SailToRest();
    EXPECT_EQ(panel->myAnimatedElementData->currentPoints, 450);
    EXPECT_EQ(LitMarks(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(CoopEventRacePanel, BubblesArePinnedAtTheTracksEdges) {
    panel->Set();
    SailToRest();
    Icon* icon = IconOf(4);
    ASSERT_NE(icon, nullptr);
    ScrollRect2DimensionUIBehaviour* track = panel->otherCoopAnimatedScrollRect2D.Get();
    // Co-op 4 stands at the start; scrolled along, its boat leaves on the left.
    track->contentPositionNT({-600.0f, track->contentOffset2DNT().y});
    EXPECT_FLOAT_EQ(icon->pointsPanel->anchoredPosition().x, 135.0f);
    EXPECT_FLOAT_EQ(icon->pointsPanel->localScale().x, 1.0f) << "facing right";
    // Co-op 9 far along: the bubble stops at the right edge, facing left.
    Push(9, 3000, 900);
    SailToRest();
    track->contentPositionNT({0.0f, track->contentOffset2DNT().y});
    Icon* leader = IconOf(9);
    ASSERT_NE(leader, nullptr);
    EXPECT_FLOAT_EQ(leader->pointsPanel->anchoredPosition().x, 1385.0f);
    EXPECT_FLOAT_EQ(leader->pointsPanel->localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(leader->pointsPanel->sizeDelta().x, 110.0f) << "3000 points: four digits";
}

TEST_F(CoopEventRacePanel, ACoopLeavingTheRaceLeavesTheListsWithoutAJumpToTheStart) {
    panel->Set();
    SailToRest();
    ScrollRect2DimensionUIBehaviour* track = panel->otherCoopAnimatedScrollRect2D.Get();
    track->contentPositionNT({-300.0f, track->contentOffset2DNT().y});
    CoopEventBehaviour::SocketMessage::OnGetSocketMessage(
        engine::JSONNode::Parse(R"({"type":"regatta","coop_state":"removed","coop_id":12})"));
    EXPECT_EQ(panel->coopElementList.size(), 2u);
    EXPECT_EQ(track->realElementsCount(), 2);
    EXPECT_EQ(panel->otherCoopScrollRect2D->realElementsCount(), 2);
    EXPECT_FLOAT_EQ(track->contentOffset2DNT().x, -300.0f);
    EXPECT_EQ(IconOf(12), nullptr);
    // The player's own co-op never leaves the panel this way.
    CoopEventBehaviour::SocketMessage::OnGetSocketMessage(
        engine::JSONNode::Parse(R"({"type":"regatta","coop_state":"removed","coop_id":7})"));
    EXPECT_EQ(panel->coopElementList.size(), 2u);
}

TEST_F(CoopEventRacePanel, ACoopLeavingTheRaceMidSailLetsTheOtherBoatsSailOn) {
    panel->Set();
    harness->Step(3);
    const auto leader = Boat(9);
    const auto second = Boat(12);
    ASSERT_GT(leader->currentPoints, 0);
    ASSERT_LT(leader->currentPoints, 500);
    ASSERT_LT(second->currentPoints, 200);
    CoopEventBehaviour::SocketMessage::OnGetSocketMessage(
        engine::JSONNode::Parse(R"({"type":"regatta","coop_state":"removed","coop_id":4})"));
    ASSERT_EQ(panel->coopElementList.size(), 2u);
    const int stoppedAt = leader->currentPoints;
    harness->Step(3);
    EXPECT_GT(leader->currentPoints, stoppedAt) << "no boat freezes where the recount found it";
    SailToRest();
    EXPECT_EQ(leader->currentPoints, 500);
    EXPECT_EQ(second->currentPoints, 200);
    EXPECT_EQ(IconOf(9)->pointsText->text(), "500");
}

TEST_F(CoopEventRacePanel, ALaneReboundWhileSailingStopsItsMoveAndRunsOneRoutine) {
    panel->Set();
    std::vector<Lane*> lanes = Lanes();
    ASSERT_FALSE(lanes.empty());
    Lane* lane = lanes.front();
    ASSERT_TRUE(lane->IsOnAnimate());
    const auto sailing = lane->elementData();
    const auto other = std::make_shared<Panel::AnimatedElementData>(sailing->ranking);
    lane->elementData(other);
    EXPECT_FALSE(lane->IsOnAnimate());
    EXPECT_EQ(sailing->currentPoints, sailing->destPoints) << "the shown boat arrived at once";
    EXPECT_FLOAT_EQ(sailing->animatedTime, 1.0f);
    // The next request starts one move from there, none left behind.
    const int before = other->currentPoints;
    other->AnimateToNewPoints(true);
    harness->Step(3);
    EXPECT_EQ(sailing->currentPoints, sailing->destPoints) << "the old boat is no longer stepped";
    EXPECT_NE(other->currentPoints, before);
}

// A race row with its own kite: the row and the kite take their place's rows,
// the kite sails at the lane's speed (never slower than 0.01 s a point) with
// the row's bubble counting along, a gain mid-move goes on to the new points,
// a drop ends at once, and only moves that show their points raise the text.
TEST_F(CoopEventRacePanel, AKiteRowSailsItsKiteByPointsAndItsBubbleFollows) {
    panel->Set();
    SailToRest();
    harness->StepSeconds(3);  // the opening's texts end
    CoopEventDerbyCoopElementUIBehaviour* row = CoopEventDerbyPanelLook::BuildKiteRow(*panel);
    ASSERT_NE(row, nullptr);
    Kite* kite = row->kiteObject.Get();
    ASSERT_NE(kite, nullptr);
    const auto entry = CoopEventBehaviour::data->raceCoopRankingDict.at(9);
    ASSERT_NE(entry->coopData, nullptr);
    row->Set(entry);
    EXPECT_EQ(kite->shownBoat(), Lane::BoatNumberForLogo(entry->coopData->logo.localeTitle));
    row->UpdateCoopPosition(1);
    EXPECT_FLOAT_EQ(row->elementRectTransform->anchoredPosition().y, -190.0f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(kite->gameObject())->anchoredPosition().y,
                    -static_cast<float>(panel->kiteScrollRectYMargin + 190 + 80));
    EXPECT_EQ(row->positionText->text(), std::to_string(entry->regattaPosition));
    EXPECT_EQ(row->pointsText->text(), "0") << "the bubble shows where the kite is";
    const auto boatX = [kite] { return kite->BoatObject->anchoredPosition().x; };
    EXPECT_FLOAT_EQ(boatX(), Panel::GetXpositionForPoints(0) + 320.0f);

    // From the start: the lane's speed over the race, capped at 0.01 s a point.
    const float perPoint =
        std::min(2.0f * Panel::GetXpositionForPoints(panel->maxCoopPoints) /
                     (static_cast<float>(Panel::screenWidth) * static_cast<float>(panel->maxCoopPoints)),
                 0.01f);
    kite->AnimateToNewPoints(300, true);
    EXPECT_TRUE(kite->IsOnAnimate());
    EXPECT_FLOAT_EQ(kite->animationTime, perPoint * 300.0f);
    harness->StepSeconds(kite->animationTime / 2);
    EXPECT_GT(kite->currentPoints, 0);
    EXPECT_LT(kite->currentPoints, 300);
    EXPECT_EQ(row->pointsText->text(), std::to_string(kite->currentPoints)) << "the bubble counts up";
    EXPECT_FLOAT_EQ(boatX(), Panel::GetXpositionForPoints(kite->currentPoints) + 320.0f);
    ASSERT_TRUE(StepUntil([kite] { return !kite->IsOnAnimate(); }, 2000));
    EXPECT_EQ(kite->currentPoints, 300);
    EXPECT_EQ(row->pointsText->text(), "300");
    EXPECT_FLOAT_EQ(boatX(), Panel::GetXpositionForPoints(300) + 320.0f);

    // Under way from a score, 0.01 s a point; more points mid-move go on.
    const struct {
        const char* what;
        int points;
        bool shown;
        bool movesAtOnce;
        std::vector<std::string> texts;
    } moves[] = {
        {"a gain shown", 400, true, false, {"+100"}},
        {"a gain not shown", 450, false, false, {}},
        {"a drop", 420, true, true, {}},
        {"the same points", 420, true, true, {}},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        harness->StepSeconds(3);  // earlier texts end
        const int from = kite->currentPoints;
        kite->AnimateToNewPoints(move.points, move.shown);
        if (move.movesAtOnce) {
            EXPECT_FALSE(kite->IsOnAnimate());
        } else {
            EXPECT_FLOAT_EQ(kite->animationTime, 0.01f * static_cast<float>(move.points - from));
        }
        harness->Step(2);
        EXPECT_EQ(RisingTextsShown(), move.texts);
        ASSERT_TRUE(StepUntil([kite] { return !kite->IsOnAnimate(); }, 2000));
        EXPECT_EQ(kite->currentPoints, move.points);
        EXPECT_EQ(row->pointsText->text(), std::to_string(move.points));
    }
    harness->StepSeconds(3);
    kite->AnimateToNewPoints(500, true);
    harness->StepSeconds(0.2);
    ASSERT_TRUE(kite->IsOnAnimate());
    kite->AnimateToNewPoints(1000, true);
    EXPECT_EQ(kite->destPoints, 1000);
    harness->Step(2);
    // The bubble carries one rising text at a time: while the first is up,
    // the second gain raises none.
    EXPECT_EQ(RisingTextsShown(), (std::vector<std::string>{"+80"}));
    ASSERT_TRUE(StepUntil([kite] { return !kite->IsOnAnimate(); }, 2000));
    EXPECT_EQ(kite->currentPoints, 1000);
    EXPECT_FLOAT_EQ(row->pointsPanel->sizeDelta().x, 110.0f) << "1000 points widen the bubble";

    // Back to the start, and the boats of the logos.
    kite->ResetPosition();
    EXPECT_EQ(kite->currentPoints, 0);
    EXPECT_EQ(row->pointsText->text(), "0");
    EXPECT_FLOAT_EQ(boatX(), Panel::GetXpositionForPoints(0) + 320.0f);
    for (const auto& [logo, boat] : {std::pair<std::string, int>{"clan_2", 8}, {"clan_0", 1}, {"clan_99", 0}}) {
        kite->updateBoatByCoopFlag(logo);
        EXPECT_EQ(kite->shownBoat(), boat) << logo;
    }
}

}  // namespace
