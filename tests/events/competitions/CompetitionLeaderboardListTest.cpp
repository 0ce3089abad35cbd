// The competitions' leaderboard list on the farm the client opens against
// the stand-in, as the balloon seller's task event window holds it on its
// leaderboard tab: the band headers and the place rows in place order, the
// no-prize header, the scroll from the player's old place to the new one with
// his row pinned, the jump when nothing moved, a showing in the middle of the
// scroll, the visits and their end once the results are due. A few cases the
// window cannot reach use the list alone, from its template of the balloon
// seller's bundle on the window's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionData.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventElementUIBehaviour.h"
#include "tests/events/competitions/BalloonSellerTaskWindowFixture.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/events/competitions/LeaderboardInTheTaskWindow.h"
#include "tests/events/competitions/LeaderboardListHost.h"

namespace {

using competitions_test::Shows;
using competitions_test::TextOf;
using competitions_test::Window;
using competitions_test::kTaskEventWindow;
using competitions_test::kUid;
using leaderboard_list_test::List;
using leaderboard_list_test::Record;
using UserRow = CompetitionLeaderboardUserElementUIBehaviour;
using RewardRow = CompetitionLeaderboardRewardElementUIBehaviour;

constexpr float kRowHeight = 100.0f;
constexpr float kHeaderHeight = 110.0f;

// The list as the task event window holds it: the window opened by its
// queue, the player's first chest opened through its strip, the tabs, the
// claim and the visits tapped, the stand-in's group answering.
class CompetitionLeaderboardList : public competitions_test::BalloonSellerTaskWindowFixture {
protected:
    CompetitionLeaderboardList() : BalloonSellerTaskWindowFixture("competition-leaderboard-list") {}

    // The window opened with the first chest's tickets and that chest opened:
    // the player on the list, the window on its leaderboard tab.
    List* OpenTheList() {
        leaderboard_window_test::HoldTickets(server, 30);
        OpenTaskWindow();
        if (HasFatalFailure()) {
            return nullptr;
        }
        Settle();
        List* list = leaderboard_window_test::OpenTheFirstChest(*this, *TheBody());
        EXPECT_NE(list, nullptr);
        return list;
    }

    void TapTab(bool tasks) {
        Body* body = TheBody();
        engine::Button& tab = tasks ? *body->tabTasks : *body->tabLeaderboard;
        ASSERT_EQ(Tap(tab), &tab.gameObject());
    }

    static std::shared_ptr<CompetitionLeaderboardUserData> Own() { return TheRecord()->GetLeaderboardUserData(kUid); }
    static float ContentY(const List& list) { return list.leaderboardContentRectTransform->anchoredPosition().y; }
    static float ViewHeight(const List& list) { return list.scrollRectSize.y; }
    static int IndexOfPlace(const List& list, int place) {
        return list.userElementsInElementListPositionsDict.at(place);
    }
    // Where the content stands with the row at display index `index` centred
    // in the view, clamped to the content's ends.
    static float Centred(const List& list, int index) {
        const float y = list.elementsDefaultPositionsDict.at(index);
        const float centred = kRowHeight / 2 - y - ViewHeight(list) / 2;
        return std::clamp(centred, 0.0f, list.scrollRectContentHeight - ViewHeight(list));
    }
    // The player's row lies inside the view.
    static bool Pinned(const List& list) {
        const UserRow* my = list.myElementUI.Get();
        if (my == nullptr) {
            return false;
        }
        const float top = ContentY(list) + my->PositionY();
        return top <= 0.5f && top - my->Height() >= -ViewHeight(list) - 0.5f;
    }

    // The player seventh when the list first shows him; then, on the tasks
    // tab, the feed task he finished is claimed, which lifts him to third.
    // The list has not shown since.
    List* SeventhThenAClaimLiftsHimToThird() {
        leaderboard_window_test::Rivals(server, {{"100002", 95}, {"100003", 90}, {"100004", 38},
                                                 {"100006", 37}, {"100005", 36}, {"100007", 34}});
        if (HasFatalFailure()) {
            return nullptr;
        }
        FinishTheFeedTask();
        if (HasFatalFailure()) {
            return nullptr;
        }
        List* list = OpenTheList();
        if (list == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(Own()->positionCurrent, 7);
        EXPECT_EQ(list->lastAnimatedPosition, 7);
        TapTab(true);
        Body* body = TheBody();
        BalloonSellerTaskEventElementUIBehaviour& feedRow = *body->taskElements.at(1);
        EXPECT_EQ(Tap(*feedRow.taskSelectButton), &feedRow.taskSelectButton->gameObject());
        EXPECT_TRUE(body->CurrentTask() != nullptr && body->CurrentTask()->CanBeRewarded());
        EXPECT_EQ(Tap(*body->taskRewardCollectButton), &body->taskRewardCollectButton->gameObject());
        Settle();
        EXPECT_EQ(Own()->points, 40) << "the claim's answer tells his points";
        // The claim's flight lands and its counting ends; the window redraws.
        EXPECT_TRUE(StepUntil([body] { return !body->animatedTaskRewardPanel->activeSelf(); }));
        return list;
    }
};

TEST_F(CompetitionLeaderboardList, TheWorldsBandsLayTheirHeadersAndPlacesOutInPlaceOrder) {
    List* list = OpenTheList();
    ASSERT_NE(list, nullptr);
    const auto& model = *TheRecord();
    // The world's bands: 1, 2-3, 4-10 and 11-50, a header each and a row a place.
    ASSERT_EQ(list->leaderboardRewardElements.size(), 4U);
    ASSERT_EQ(list->leaderboardUserElements.size(), 50U);
    ASSERT_EQ(model.leaderboardUserList.size(), 50U);
    std::vector<std::pair<std::string, float>> order;
    const auto header = [&order](int band) { order.emplace_back("BandHeader" + std::to_string(band), kHeaderHeight); };
    const auto places = [&order](int from, int to) {
        for (int p = from; p <= to; ++p) {
            order.emplace_back("PlaceRow" + std::to_string(p), kRowHeight);
        }
    };
    header(1), places(1, 1), header(2), places(2, 3), header(3), places(4, 10), header(4), places(11, 50);
    ASSERT_EQ(list->elementList.size(), order.size());
    float y = -10.0f;
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].first);
        const auto* row = list->elementList[i].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameObject().name(), order[i].first);
        EXPECT_TRUE(Shows(&row->gameObject()));
        EXPECT_FLOAT_EQ(list->elementsDefaultPositionsDict.at(static_cast<int>(i)), y);
        EXPECT_FLOAT_EQ(row->Height(), order[i].second);
        y -= order[i].second + 10.0f;
    }
    EXPECT_FLOAT_EQ(list->scrollRectContentHeight, -y);
    EXPECT_FLOAT_EQ(list->leaderboardContentRectTransform->rect().height, -y);
    EXPECT_EQ(TextOf(list->leaderboardRewardElements[0]->placesText),
              LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_BAND_PLACE", 1));
    EXPECT_EQ(TextOf(list->leaderboardRewardElements[3]->placesText),
              LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_BAND_PLACES", 11, 50));

    // The stand-in's group: its four neighbours and the player, ranked by
    // points since his first chest (40 and 40 by who reached them first).
    struct Place {
        int place;
        const char* uid;
        const char* points;
    };
    for (const Place p : {Place{1, "100002", "85"}, Place{2, "100003", "40"}, Place{3, "100004", "40"},
                          Place{4, kUid, "30"}, Place{5, "100005", "12"}}) {
        SCOPED_TRACE(p.place);
        const UserRow& row = *list->leaderboardUserElements[static_cast<std::size_t>(p.place - 1)];
        ASSERT_TRUE(row.userData);
        EXPECT_EQ(row.userData->uid, p.uid);
        EXPECT_EQ(TextOf(row.positionText), std::to_string(p.place));
        EXPECT_EQ(TextOf(row.pointsText), p.points);
        EXPECT_EQ(Shows(row.trophyRank1), p.place == 1);
        EXPECT_EQ(Shows(row.trophyRank2), p.place == 2);
        EXPECT_EQ(Shows(row.trophyRank3), p.place == 3);
        EXPECT_TRUE(Shows(row.avatarPanel));
    }
    // An empty place shows its number only.
    const UserRow& empty = *list->leaderboardUserElements[5];
    EXPECT_TRUE(empty.userData->IsEmpty());
    EXPECT_EQ(TextOf(empty.positionText), "6");
    EXPECT_FALSE(Shows(empty.pointsText));
    EXPECT_FALSE(Shows(empty.avatarPanel));
    // The player's row in his own colours.
    const UserRow* my = list->myElementUI.Get();
    ASSERT_NE(my, nullptr);
    EXPECT_EQ(my->gameObject().name(), "PlaceRow4");
    EXPECT_TRUE(Shows(my->backgroundMy));
    EXPECT_FALSE(Shows(my->background));
}

TEST_F(CompetitionLeaderboardList, ABandWithoutPrizesShowsTheNoPrizeLine) {
    List* list = OpenTheList();
    ASSERT_NE(list, nullptr);
    // The world's bands: three with prizes, the last (11-50) without.
    const auto& model = *TheRecord();
    ASSERT_EQ(model.leaderboardRewardList.size(), 4U);
    const RewardRow& paid = *list->leaderboardRewardElements[0];
    const RewardRow& unpaid = *list->leaderboardRewardElements[3];
    EXPECT_TRUE(Shows(paid.layoutGroup));
    EXPECT_FALSE(Shows(paid.noRewardsText));
    ASSERT_EQ(paid.m_Elements.size(), 4U);
    EXPECT_EQ(Shows(paid.m_Elements[2]), model.leaderboardRewardList[0]->rewardList.size() >= 3);
    EXPECT_FALSE(Shows(paid.m_Elements[3]));
    EXPECT_FALSE(Shows(unpaid.layoutGroup));
    EXPECT_TRUE(Shows(unpaid.noRewardsText));
    EXPECT_EQ(TextOf(unpaid.noRewardsText), LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_NO_REWARDS"));
    EXPECT_NE(TextOf(unpaid.noRewardsText), LocalizationManager::KeyAsWords("COMPETITION_WINDOW_LEADERBOARD_NO_REWARDS"));
}

TEST_F(CompetitionLeaderboardList, AMoveFromSevenToThreeScrollsFromTheOldPlaceWithTheRowPinned) {
    List* list = SeventhThenAClaimLiftsHimToThird();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    TapTab(false);
    ASSERT_FALSE(HasFatalFailure());
    const auto own = Own();
    ASSERT_EQ(own->positionPrev, 7);
    ASSERT_EQ(own->positionCurrent, 3);
    // The view starts centred on the old place (the scroll's first step
    // comes with its start, below).
    const float from = Centred(*list, IndexOfPlace(*list, 7));
    const float to = Centred(*list, IndexOfPlace(*list, 3));
    ASSERT_NE(from, to);
    EXPECT_EQ(list->changePositionStart, IndexOfPlace(*list, 7));
    EXPECT_EQ(list->changePositionFinish, IndexOfPlace(*list, 3));
    EXPECT_TRUE(list->IsAnimating());
    EXPECT_TRUE(list->animationToPositionCoroutine.IsValid());
    const UserRow* my = list->myElementUI.Get();
    ASSERT_NE(my, nullptr);
    EXPECT_EQ(my->gameObject().name(), "PlaceRow3");
    EXPECT_TRUE(Shows(my->positionUpTransform));
    EXPECT_EQ(TextOf(my->positionUpText), "+4");
    EXPECT_FALSE(Shows(my->positionDownTransform));
    EXPECT_TRUE(Pinned(*list));

    // 2,000 units a second along the list's easing, a step a frame; the
    // first step comes with the start.
    const float seconds = std::fabs(to - from) / 2000.0f;
    const double frame = harness->frameSeconds();
    int frames = 0;
    while (list->IsAnimating() && frames < 200) {
        const double progress = std::min(1.0, (frames + 1) * frame / seconds);
        EXPECT_NEAR(ContentY(*list), from + (to - from) * list->leaderboardContentEasying->Evaluate(
                                                             static_cast<float>(progress)), 0.05f)
            << "frame " << frames;
        EXPECT_TRUE(Pinned(*list)) << "frame " << frames;
        harness->Step();
        ++frames;
    }
    EXPECT_EQ(frames + 1, static_cast<int>(std::ceil(seconds / frame)));
    harness->Step(2);
    EXPECT_FLOAT_EQ(ContentY(*list), to);
    EXPECT_EQ(list->lastAnimatedPosition, 3);
    EXPECT_FALSE(list->animationToPositionCoroutine.IsValid());
    // At rest the row stands on its own place.
    EXPECT_FLOAT_EQ(my->PositionY(), list->elementsDefaultPositionsDict.at(IndexOfPlace(*list, 3)));
}

TEST_F(CompetitionLeaderboardList, AnUnchangedPlaceJumpsAndAShowingMidScrollStopsIt) {
    List* list = SeventhThenAClaimLiftsHimToThird();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    TapTab(false);
    ASSERT_TRUE(list->IsAnimating());
    harness->Step(3);
    const float midway = ContentY(*list);
    const float to = Centred(*list, IndexOfPlace(*list, 3));
    ASSERT_NE(midway, to);
    // Shown again while it scrolls (the tasks tab and back): stopped,
    // re-bound, and the place (now the one the scroll was going to) reached
    // at once.
    TapTab(true);
    TapTab(false);
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_FLOAT_EQ(ContentY(*list), to);
    EXPECT_EQ(list->changePositionTop, -1);
    EXPECT_EQ(list->changePositionBottom, -1);
    EXPECT_EQ(list->myElementUI->gameObject().name(), "PlaceRow3");
    harness->Step(20);
    EXPECT_FLOAT_EQ(ContentY(*list), to) << "the stopped scroll moves nothing any more";

    // Dragged away by hand towards the top, the player's row pinned to the
    // view's foot; the next showing with the place unchanged jumps back.
    const engine::Vector2 middle = testsupport::CentreOf(*list);
    ASSERT_EQ(engine::EventSystem::Drag(middle, {middle.x, middle.y - 400.0f}, 8), &list->gameObject());
    harness->Step(40);
    EXPECT_LT(ContentY(*list), to - 100.0f) << "the drag scrolled the list";
    EXPECT_TRUE(Pinned(*list));
    TapTab(true);
    TapTab(false);
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_FLOAT_EQ(ContentY(*list), to);
    EXPECT_EQ(list->changePositionStart, IndexOfPlace(*list, 3));
    EXPECT_EQ(list->changePositionFinish, IndexOfPlace(*list, 3));
}

TEST_F(CompetitionLeaderboardList, VisitsAreOffOnEveryRowOnceTheResultsAreDue) {
    List* list = OpenTheList();
    ASSERT_NE(list, nullptr);
    const auto visitable = [list] {
        int count = 0;
        for (const auto& row : list->leaderboardUserElements) {
            count += row->buttonVisit && row->buttonVisit->interactable() ? 1 : 0;
        }
        return count;
    };
    // The stand-in's four neighbours; never the player's own row at home,
    // whose button stays in sight, greyed and deaf to a tap.
    EXPECT_EQ(visitable(), 4);
    engine::Button& own = *list->myElementUI->buttonVisit;
    EXPECT_FALSE(own.interactable());
    EXPECT_TRUE(own.gameObject().activeInHierarchy()) << "a row that cannot be visited keeps its button";
    EXPECT_EQ(own.currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    ASSERT_NE(own.targetGraphic(), nullptr);
    harness->Step(10);
    EXPECT_EQ(own.targetGraphic()->canvasRendererColor(), own.colors().disabledColor) << "greyed";
    server.ClearRequests();
    Tap(own);
    harness->Step(10);
    EXPECT_FALSE(list->myElementUI->isOnVisit);
    EXPECT_TRUE(testsupport::AtRest(Window(kTaskEventWindow))) << "the window stays";
    EXPECT_TRUE(server.RequestsTo("Guest/visit_friend").empty());
    // The event ends on both peers: the window's next second redraws it.
    const auto record = TheRecord();
    ASSERT_TRUE(server.SetCompetitionEnd("marius_compete", server.Now() - 5));
    record->endTime = TimeManager::currentTime() - 5;
    ASSERT_TRUE(record->IsNeedShowResults());
    ASSERT_TRUE(StepUntil([&visitable] { return visitable() == 0; })) << "no visit once the results are due";
    EXPECT_TRUE(Shows(TheBody()->panelLeaderboard.Get()));
    EXPECT_FALSE(list->myElementUI->buttonVisit->interactable());
    for (const auto& row : list->leaderboardUserElements) {
        if (row->userData) {
            EXPECT_TRUE(row->buttonVisit->gameObject().activeSelf()) << row->gameObject().name();
        }
    }
}

TEST_F(CompetitionLeaderboardList, ARowVisitsItsPlayerAndTheOwnRowLeadsHome) {
    List* list = OpenTheList();
    ASSERT_NE(list, nullptr);
    const engine::Vector2 middle = testsupport::CentreOf(*list);
    ASSERT_EQ(engine::EventSystem::Drag(middle, {middle.x, middle.y - 400.0f}, 8), &list->gameObject());
    ASSERT_TRUE(StepUntil([list] { return ContentY(*list) <= 0.5f; })) << "scrolled to the top by hand";
    UserRow& first = *list->leaderboardUserElements[0];
    ASSERT_EQ(first.userData->uid, "100002");
    ASSERT_TRUE(first.CanVisit());
    server.ClearRequests();
    // A tap on the row's button: the window hides, then the visit starts.
    ASSERT_EQ(Tap(*first.buttonVisit), &first.buttonVisit->gameObject());
    EXPECT_TRUE(first.isOnVisit);
    // A second tap while the window hides asks nothing more.
    Tap(*first.buttonVisit);
    StepUntilClosed(kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("Guest/visit_friend").empty(); }));
    MainManager* main = MainManager::Singleton();
    ASSERT_TRUE(StepUntil([main] { return !main->isVisitRunning() && !main->isLoading; }));
    const auto visits = server.RequestsTo("Guest/visit_friend");
    ASSERT_EQ(visits.size(), 1U);
    EXPECT_EQ(visits.back().Param("friend_id"), "100002");
    ASSERT_TRUE(main->visitingSomebody());
    EXPECT_EQ(main->visiting_uid, "100002");

    // On the neighbour's farm, the window opened again on its leaderboard
    // tab: the own row leads home; the neighbour's row, the farm being
    // visited, leads nowhere.
    OpenTaskWindow();
    ASSERT_FALSE(HasFatalFailure());
    TapTab(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([list] { return !list->IsAnimating(); }));
    UserRow* my = list->myElementUI.Get();
    ASSERT_NE(my, nullptr);
    EXPECT_TRUE(my->CanVisit());
    ASSERT_TRUE(my->buttonVisit->interactable());
    EXPECT_FALSE(first.CanVisit());
    EXPECT_FALSE(first.buttonVisit->interactable());
    ASSERT_EQ(Tap(*my->buttonVisit), &my->buttonVisit->gameObject());
    StepUntilClosed(kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([main] { return !main->visitingSomebody(); }));
    EXPECT_TRUE(main->visiting_uid.empty());
    EXPECT_EQ(server.RequestsTo("Guest/visit_friend").size(), 1U) << "the way home visits nobody";
}

// The list alone, from its template, for the cases the window cannot reach
// (each says why).
class CompetitionLeaderboardListAlone : public competitions_test::EventWindowsFixture {
protected:
    CompetitionLeaderboardListAlone() : EventWindowsFixture("competition-leaderboard-list-alone") {}

    // The list on the task event window's screen, as the window would hold it.
    List* Host(int headers = -1, int rows = -1) {
        Open(kTaskEventWindow);
        if (HasFatalFailure()) {
            return nullptr;
        }
        BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
        EXPECT_TRUE(StepUntil([shell] { return shell != nullptr && shell->isPrefabsInited; }));
        engine::GameObject* panel =
            EventWindowParts::FindObject(shell->mainPrefabWindow->gameObject(), "MainPanel");
        if (panel == nullptr) {
            ADD_FAILURE() << "the window's screen has no panel";
            return nullptr;
        }
        return leaderboard_list_test::BuildList(*this, *panel, {220.0f, -60.0f}, headers, rows);
    }

    std::shared_ptr<Record> Model(const std::vector<std::pair<std::string, int>>& others = {},
                                  const std::vector<std::string>& bands = {}) {
        return leaderboard_list_test::Model(*this, others, bands);
    }

    static std::shared_ptr<CompetitionLeaderboardUserData> Own(const CompetitionData& model) {
        return model.GetLeaderboardUserData(kUid);
    }

    // The player opened his first chest and holds `points`: ranked by them.
    static void Rank(CompetitionData& model, int points) {
        const auto own = Own(model);
        own->isFirstMilestoneCollected = true;
        own->points = points;
    }

    static float ContentY(const List& list) { return list.leaderboardContentRectTransform->anchoredPosition().y; }

    // Shows the list after the player moved from place 7 to place 3: the
    // stand-in's four neighbours and five more players of the group, the
    // player ranked seventh and shown there, then with the points of third.
    List* MovedFrom7To3(std::shared_ptr<Record>& model) {
        List* list = Host();
        if (list == nullptr) {
            return nullptr;
        }
        model = Model({{"200001", 95}, {"200002", 90}, {"200003", 80}, {"200004", 75}, {"200005", 70}});
        Rank(*model, 55);
        model->SortLeaderboard(true, false);
        EXPECT_EQ(Own(*model)->positionCurrent, 7);
        list->SetData(model);
        list->OnShowScrollRect();
        EXPECT_TRUE(StepUntil([list] { return !list->IsAnimating(); }));
        harness->Step(2);
        EXPECT_EQ(list->lastAnimatedPosition, 7);
        // A claim credits points while the window is open.
        Own(*model)->points = 88;
        model->CollectPoints();
        return list;
    }
};

// The window's pools are made for the world's bands, one header per band and
// a row per place, so none of its headers or rows is ever spare: a smaller
// pool over bands of its own shows that those hide and take no room.
TEST_F(CompetitionLeaderboardListAlone, ThreeBandsLayTheirHeadersAndPlacesOutInPlaceOrder) {
    List* list = Host(3, 12);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->leaderboardRewardElements.size(), 3U);
    ASSERT_EQ(list->leaderboardUserElements.size(), 12U);
    auto model = Model({}, {"1-1", "2-3", "4-10"});
    ASSERT_EQ(model->leaderboardUserList.size(), 10U);
    list->SetData(model);
    list->OnShowScrollRect();

    struct Step {
        const char* row;
        float height;
    };
    const std::vector<Step> order = {
        {"BandHeader1", kHeaderHeight}, {"PlaceRow1", kRowHeight},  {"BandHeader2", kHeaderHeight},
        {"PlaceRow2", kRowHeight},      {"PlaceRow3", kRowHeight},  {"BandHeader3", kHeaderHeight},
        {"PlaceRow4", kRowHeight},      {"PlaceRow5", kRowHeight},  {"PlaceRow6", kRowHeight},
        {"PlaceRow7", kRowHeight},      {"PlaceRow8", kRowHeight},  {"PlaceRow9", kRowHeight},
        {"PlaceRow10", kRowHeight},     {"PlaceRow11", 0.0f},       {"PlaceRow12", 0.0f},
    };
    ASSERT_EQ(list->elementList.size(), order.size());
    float y = -10.0f;
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].row);
        const auto* row = list->elementList[i].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameObject().name(), order[i].row);
        EXPECT_EQ(Shows(&row->gameObject()), order[i].height > 0.0f);
        EXPECT_FLOAT_EQ(list->elementsDefaultPositionsDict.at(static_cast<int>(i)), y);
        if (row != list->myElementUI.Get()) {
            EXPECT_FLOAT_EQ(row->PositionY(), y);
        }
        if (order[i].height > 0.0f) {
            EXPECT_FLOAT_EQ(row->Height(), order[i].height);
            y -= order[i].height + 10.0f;
        }
    }
    EXPECT_FLOAT_EQ(list->scrollRectContentHeight, -y);
    EXPECT_FLOAT_EQ(list->leaderboardContentRectTransform->rect().height, -y);

    EXPECT_EQ(TextOf(list->leaderboardRewardElements[0]->placesText), LocalizationManager::GetText(
                                                                          "COMPETITION_WINDOW_LEADERBOARD_BAND_PLACE", 1));
    EXPECT_EQ(TextOf(list->leaderboardRewardElements[2]->placesText),
              LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_BAND_PLACES", 4, 10));
    // The stand-in's neighbours hold the first places, the medals on the first three.
    const UserRow& first = *list->leaderboardUserElements[0];
    EXPECT_EQ(first.userData->uid, "100002");
    EXPECT_EQ(TextOf(first.pointsText), "85");
    EXPECT_TRUE(Shows(first.trophyRank1));
    EXPECT_FALSE(Shows(first.trophyRank2));
    EXPECT_TRUE(Shows(list->leaderboardUserElements[2]->trophyRank3));
    EXPECT_FALSE(Shows(list->leaderboardUserElements[3]->trophyRank1));
    // An empty place shows its number only.
    const UserRow& empty = *list->leaderboardUserElements[5];
    EXPECT_TRUE(empty.userData->IsEmpty());
    EXPECT_EQ(TextOf(empty.positionText), "6");
    EXPECT_FALSE(Shows(empty.pointsText));
    EXPECT_FALSE(Shows(empty.avatarPanel));
    // The player, below everyone until his first chest, on the last place
    // in his own colours.
    const UserRow* my = list->myElementUI.Get();
    ASSERT_NE(my, nullptr);
    EXPECT_EQ(my->gameObject().name(), "PlaceRow10");
    EXPECT_TRUE(Shows(my->backgroundMy));
    EXPECT_FALSE(Shows(my->background));
}

// The window keeps its list for the client's life: only a list that goes in
// the middle of its scroll shows that the scroll, run on the registry's
// object, goes with it.
TEST_F(CompetitionLeaderboardListAlone, TheScrollOnTheRegistryEndsWithTheListThatGoes) {
    std::shared_ptr<Record> model;
    List* list = MovedFrom7To3(model);
    ASSERT_NE(list, nullptr);
    list->OnShowScrollRect();
    ASSERT_TRUE(list->IsAnimating());
    const engine::RoutineHandle scroll = list->animationToPositionCoroutine;
    ASSERT_TRUE(engine::RoutineScheduler::IsRunning(scroll));
    engine::Object::Destroy(&list->gameObject());
    harness->Step();
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(scroll));
    // The window registry goes on without reaching the list any more.
    harness->Step(20);
    EXPECT_NE(UIManager::Singleton(), nullptr);
}

// The window has a row for every place of the world's bands, the player's
// always among them: only a pool cut below his place leaves him without one.
TEST_F(CompetitionLeaderboardListAlone, APlaceWithoutARowShowsTheListWithoutTheScroll) {
    // Fifty places for twelve rows: the player, last until his first chest,
    // has no row.
    List* list = Host(4, 12);
    ASSERT_NE(list, nullptr);
    auto model = Model();
    ASSERT_EQ(Own(*model)->positionCurrent, 50);
    list->SetData(model);
    list->OnShowScrollRect();
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_FALSE(list->myElementUI);
    EXPECT_EQ(list->changePositionStart, -1);
    EXPECT_FLOAT_EQ(ContentY(*list), 0.0f);
    harness->Step(5);
    // Ranked by points he moves onto a row and the list follows him there.
    Rank(*model, 50);
    model->CollectPoints();
    list->OnShowScrollRect();
    ASSERT_NE(list->myElementUI.Get(), nullptr);
    EXPECT_EQ(list->myElementUI->userData, Own(*model));
}
}  // namespace
