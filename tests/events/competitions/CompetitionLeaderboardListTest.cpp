// The competitions' leaderboard list on the farm the client opens against
// the stand-in, built from its template of the balloon seller's bundle on the
// task event window's screen: the band headers and the place rows in place
// order, the no-prize header, the scroll from the player's old place to the
// new one with his row pinned, the jump when nothing moved, a showing in the
// middle of the scroll, the visits and their end once the results are due.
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
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/events/competitions/LeaderboardListHost.h"

namespace {

using competitions_test::kTaskEventWindow;
using competitions_test::kUid;
using leaderboard_list_test::List;
using leaderboard_list_test::Record;
using UserRow = CompetitionLeaderboardUserElementUIBehaviour;
using RewardRow = CompetitionLeaderboardRewardElementUIBehaviour;

constexpr float kRowHeight = 100.0f;
constexpr float kHeaderHeight = 110.0f;
constexpr float kViewHeight = 640.0f;

bool Shows(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
template <typename T>
bool Shows(const engine::Ref<T>& part) {
    return part && Shows(&part->gameObject());
}
bool Shows(const engine::Ref<engine::GameObject>& part) { return Shows(part.Get()); }

std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }

class CompetitionLeaderboardList : public competitions_test::EventWindowsFixture {
protected:
    CompetitionLeaderboardList() : EventWindowsFixture("competition-leaderboard-list") {}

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

    // Where the content stands with the row at display index `index` centred
    // in the view, clamped to the content's ends.
    static float Centred(const List& list, int index) {
        const float y = list.elementsDefaultPositionsDict.at(index);
        const float centred = kRowHeight / 2 - y - kViewHeight / 2;
        return std::clamp(centred, 0.0f, list.scrollRectContentHeight - kViewHeight);
    }

    static int IndexOfPlace(const List& list, int place) {
        return list.userElementsInElementListPositionsDict.at(place);
    }

    // The player's row lies inside the view.
    static bool Pinned(const List& list) {
        const UserRow* my = list.myElementUI.Get();
        if (my == nullptr) {
            return false;
        }
        const float top = ContentY(list) + my->PositionY();
        return top <= 0.5f && top - my->Height() >= -kViewHeight - 0.5f;
    }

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

TEST_F(CompetitionLeaderboardList, ThreeBandsLayTheirHeadersAndPlacesOutInPlaceOrder) {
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

TEST_F(CompetitionLeaderboardList, ABandWithoutPrizesShowsTheNoPrizeLine) {
    List* list = Host();
    ASSERT_NE(list, nullptr);
    // The world's bands: three with prizes, the last (11-50) without.
    auto model = Model();
    ASSERT_EQ(model->leaderboardRewardList.size(), 4U);
    list->SetData(model);
    list->OnShowScrollRect();
    const RewardRow& paid = *list->leaderboardRewardElements[0];
    const RewardRow& unpaid = *list->leaderboardRewardElements[3];
    EXPECT_TRUE(Shows(paid.layoutGroup));
    EXPECT_FALSE(Shows(paid.noRewardsText));
    ASSERT_EQ(paid.m_Elements.size(), 4U);
    EXPECT_EQ(Shows(paid.m_Elements[2]), model->leaderboardRewardList[0]->rewardList.size() >= 3);
    EXPECT_FALSE(Shows(paid.m_Elements[3]));
    EXPECT_FALSE(Shows(unpaid.layoutGroup));
    EXPECT_TRUE(Shows(unpaid.noRewardsText));
    EXPECT_EQ(TextOf(unpaid.noRewardsText), LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_NO_REWARDS"));
    EXPECT_NE(TextOf(unpaid.noRewardsText), LocalizationManager::KeyAsWords("COMPETITION_WINDOW_LEADERBOARD_NO_REWARDS"));
}

TEST_F(CompetitionLeaderboardList, AMoveFromSevenToThreeScrollsFromTheOldPlaceWithTheRowPinned) {
    std::shared_ptr<Record> model;
    List* list = MovedFrom7To3(model);
    ASSERT_NE(list, nullptr);
    list->OnShowScrollRect();
    const auto own = Own(*model);
    ASSERT_EQ(own->positionPrev, 7);
    ASSERT_EQ(own->positionCurrent, 3);
    // The view starts centred on the old place (the scroll's first step
    // comes with its start, below).
    const float from = Centred(*list, IndexOfPlace(*list, 7));
    const float to = Centred(*list, IndexOfPlace(*list, 3));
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
    std::shared_ptr<Record> model;
    List* list = MovedFrom7To3(model);
    ASSERT_NE(list, nullptr);
    list->OnShowScrollRect();
    ASSERT_TRUE(list->IsAnimating());
    harness->Step(3);
    const float midway = ContentY(*list);
    const float to = Centred(*list, IndexOfPlace(*list, 3));
    ASSERT_NE(midway, to);
    // Shown again while it scrolls: stopped, re-bound, and the place (now
    // the one the scroll was going to) reached at once.
    list->OnShowScrollRect();
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_FLOAT_EQ(ContentY(*list), to);
    EXPECT_EQ(list->changePositionTop, -1);
    EXPECT_EQ(list->changePositionBottom, -1);
    EXPECT_EQ(list->myElementUI->gameObject().name(), "PlaceRow3");
    harness->Step(20);
    EXPECT_FLOAT_EQ(ContentY(*list), to) << "the stopped scroll moves nothing any more";

    // Scrolled away by hand, the next showing with the place unchanged jumps back.
    list->SetScrollRectPositionY(0.0f);
    harness->Step();
    list->OnShowScrollRect();
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_FLOAT_EQ(ContentY(*list), to);
    EXPECT_EQ(list->changePositionStart, IndexOfPlace(*list, 3));
    EXPECT_EQ(list->changePositionFinish, IndexOfPlace(*list, 3));
}

TEST_F(CompetitionLeaderboardList, TheScrollOnTheRegistryEndsWithTheListThatGoes) {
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

TEST_F(CompetitionLeaderboardList, APlaceWithoutARowShowsTheListWithoutTheScroll) {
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

TEST_F(CompetitionLeaderboardList, VisitsAreOffOnEveryRowOnceTheResultsAreDue) {
    List* list = Host();
    ASSERT_NE(list, nullptr);
    auto model = Model();
    list->SetData(model);
    list->OnShowScrollRect();
    struct Case {
        const char* when;
        bool due;
    };
    for (const Case c : {Case{"running", false}, Case{"results due", true}}) {
        SCOPED_TRACE(c.when);
        model->endTime = c.due ? TimeManager::currentTime() - 5 : TimeManager::currentTime() + 3600;
        ASSERT_EQ(model->IsNeedShowResults(), c.due);
        list->OnShowScrollRect();
        int visitable = 0;
        for (const auto& row : list->leaderboardUserElements) {
            if (row->buttonVisit && row->buttonVisit->interactable()) {
                ++visitable;
            }
        }
        // The stand-in's four neighbours; never the player's own row at home.
        EXPECT_EQ(visitable, c.due ? 0 : 4);
        EXPECT_FALSE(list->myElementUI->buttonVisit->interactable());
    }
}

TEST_F(CompetitionLeaderboardList, ARowVisitsItsPlayerAndTheOwnRowLeadsHome) {
    List* list = Host();
    ASSERT_NE(list, nullptr);
    auto model = Model();
    list->SetData(model);
    list->OnShowScrollRect();
    list->SetScrollRectPositionY(0.0f);
    harness->Step();
    UserRow& first = *list->leaderboardUserElements[0];
    ASSERT_EQ(first.userData->uid, "100002");
    ASSERT_TRUE(first.CanVisit());
    int visitsStarted = 0;
    list->onVisitAction = [&visitsStarted] { ++visitsStarted; };
    server.ClearRequests();
    // A tap on the row's button: the window hides, then the visit starts.
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*first.buttonVisit)), &first.buttonVisit->gameObject());
    EXPECT_TRUE(first.isOnVisit);
    // A second tap while the window hides asks nothing more.
    first.Visit();
    EXPECT_EQ(visitsStarted, 1);
    StepUntilClosed(kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("Guest/visit_friend").empty(); }));
    const auto visits = server.RequestsTo("Guest/visit_friend");
    ASSERT_EQ(visits.size(), 1U);
    EXPECT_EQ(visits.back().Param("friend_id"), "100002");
    MainManager* main = MainManager::Singleton();
    ASSERT_TRUE(main->visitingSomebody());
    EXPECT_EQ(main->visiting_uid, "100002");
    ASSERT_TRUE(StepUntil([main] { return !main->isVisitRunning() && !main->isLoading; }));

    // On the neighbour's farm, the window opened again, the own row leads
    // home; the neighbour's row, the farm being visited, leads nowhere.
    Open(kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    list->OnShowScrollRect();
    harness->Step();
    UserRow* my = list->myElementUI.Get();
    ASSERT_NE(my, nullptr);
    EXPECT_TRUE(my->CanVisit());
    ASSERT_TRUE(my->buttonVisit->interactable());
    EXPECT_FALSE(first.CanVisit());
    EXPECT_FALSE(first.buttonVisit->interactable());
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*my->buttonVisit)), &my->buttonVisit->gameObject());
    StepUntilClosed(kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([main] { return !main->visitingSomebody(); }));
    EXPECT_TRUE(main->visiting_uid.empty());
    EXPECT_EQ(server.RequestsTo("Guest/visit_friend").size(), 1U) << "the way home visits nobody";
}

}  // namespace
