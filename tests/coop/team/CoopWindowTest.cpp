// The co-op window against the stand-in: the tab buttons and the tab it
// opens on by membership, the tab switch's rules, the two badges and the
// body's scale on short screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLoadingTurnUIBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopTrophiesElementUIBehaviour.h"
#include "src/coop/team/CoopTrophiesItemElementUIBehaviour.h"
#include "src/coop/team/CoopTrophiesPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/team/CoopWindowFixture.h"

namespace {

using namespace coopwindow;
using State = TargetUIBehaviour::State;

// The shown tab buttons, in their order on the row.
std::vector<std::string> ShownTabs() {
    CoopUnlockedUIBehaviour* window = Window();
    std::vector<std::string> names;
    if (window == nullptr || !window->searchButton) {
        return names;
    }
    for (const engine::GameObject* child : window->searchButton->gameObject().parent()->children()) {
        if (child->activeSelf()) {
            names.push_back(child->name());
        }
    }
    return names;
}

// The tab buttons whose state graphic shows them selected.
std::vector<std::string> SelectedTabs() {
    CoopUnlockedUIBehaviour* window = Window();
    std::vector<std::string> names;
    for (const engine::Button* button : {window->myCoopButton.Get(), window->requestsButton.Get(), window->inboxButton.Get(),
                                         window->searchButton.Get(), window->createButton.Get(),
                                         window->trophiesButton.Get()}) {
        const auto* target = dynamic_cast<const TargetUIBehaviour*>(button->targetGraphic());
        if (target != nullptr && target->state() == State::Selected) {
            names.push_back(button->gameObject().name());
        }
    }
    return names;
}

class CoopWindowTabs : public CoopWindow {};

TEST_F(CoopWindowTabs, TabsAndLandingFollowTheMembership) {
    struct Case {
        const char* name;
        bool member;
        std::vector<std::string> tabs;
        Tab landing;
        std::vector<std::string> selected;
    };
    const Case cases[] = {
        {"a member", true, {"MyCoopTab", "RequestsTab", "InboxTab", "SearchTab", "TrophiesTab"}, Tab::MyCoop,
         {"MyCoopTab"}},
        {"without a co-op", false, {"SearchTab", "CreateTab", "InboxTab"}, Tab::Search, {"SearchTab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.member) {
            LeaveOnBothSides(7);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(CoopHouseBehaviour::data->HasCoop(), c.member);
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(ShownTabs(), c.tabs);
        EXPECT_EQ(Window()->selectedTab(), c.landing);
        EXPECT_EQ(SelectedTabs(), c.selected);
        // A tap on the search tab shows it; only its button is selected then.
        ASSERT_TRUE(Tap(*Window()->searchButton));
        harness->Step(2);
        EXPECT_EQ(Window()->selectedTab(), Tab::Search);
        EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"SearchTab"});
        EXPECT_TRUE(Shows(Window()->searchPanel.Get()));
        EXPECT_FALSE(Shows(Window()->myCoopPanel.Get()));
        CloseTheWindow();
        EXPECT_EQ(Window()->selectedTab(), Tab::None) << "hidden, the window forgets its tab";
    }
}

TEST_F(CoopWindowTabs, SelectingTheShownTabRefreshesNothingAndDetailsOrLoadingSelectNoButton) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    Window()->selectedTab(Tab::Search);
    // The search tab's refresh rebuilds its rows from the suggested co-ops:
    // with every suggestion above the player's level, a refresh shows none.
    CoopSearchPanelUIBehaviour& search = *Window()->searchPanel;
    const std::size_t shown = search.mainScrollRectCoopDatas().size();
    ASSERT_GT(shown, 0u) << "the world suggests co-ops the player may join";
    std::vector<std::pair<CoopSearchPanelUIBehaviour::CoopPtr, int>> levels;
    for (const auto& coop : CoopSearchPanelUIBehaviour::m_ListCoopDatas()) {
        levels.emplace_back(coop, coop->minLevel);
        coop->minLevel = 1000;
    }
    Window()->selectedTab(Tab::Search);
    EXPECT_EQ(search.mainScrollRectCoopDatas().size(), shown) << "the shown tab again is not refreshed";
    Window()->selectedTab(Tab::Inbox);
    Window()->selectedTab(Tab::Search);
    EXPECT_EQ(search.mainScrollRectCoopDatas().size(), 0u) << "selected anew, the tab is refreshed";
    for (const auto& [coop, level] : levels) {
        coop->minLevel = level;
    }
    for (const Tab tab : {Tab::Details, Tab::Loading}) {
        Window()->selectedTab(tab);
        EXPECT_EQ(SelectedTabs(), std::vector<std::string>{});
    }
    EXPECT_TRUE(Shows(Window()->loadingAnimation.Get()));
    EXPECT_FALSE(Shows(Window()->myCoopPanel.Get()));
    Window()->selectedTab(Tab::Details);
    EXPECT_TRUE(Shows(Window()->myCoopPanel.Get())) << "details show in the co-op panel";
    EXPECT_FALSE(Shows(Window()->loadingAnimation.Get()));
    // The edit tab shows the create and edit panel under the my co-op button.
    Window()->selectedTab(Tab::EditCoop);
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"MyCoopTab"});
    EXPECT_TRUE(Shows(Window()->m_EditCoopPanel.Get()));
}

// The loading mark turns from frame to frame while it stands in for a
// panel, and rests while hidden.
TEST_F(CoopWindowTabs, TheLoadingMarkTurnsWhileItShows) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    engine::GameObject* mark = Window()->loadingAnimation.Get();
    ASSERT_NE(mark, nullptr);
    const auto turn = [mark] { return engine::Transform::Of(*mark)->localEulerAngles().z; };
    Window()->selectedTab(Tab::Loading);
    ASSERT_TRUE(Shows(mark));
    std::vector<float> angles{turn()};
    for (int i = 0; i < 3; ++i) {
        harness->Step(4);
        angles.push_back(turn());
        EXPECT_NE(angles.back(), angles[angles.size() - 2]) << "after step " << i;
    }
    // Four frames of 1/32 s at half a turn a second: 22.5 degrees clockwise.
    EXPECT_NEAR(angles[1] - angles[2], 4 * CoopLoadingTurnUIBehaviour::kDegreesPerSecond / 32.0f, 0.01f);
    Window()->selectedTab(Tab::Details);
    const float resting = turn();
    harness->Step(8);
    EXPECT_EQ(turn(), resting) << "a hidden mark does not turn";
}

TEST_F(CoopWindowTabs, TheBadgesCountTheInboxAndTheDonationsWaiting) {
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(me->CanInviteUsers()) << "the world's player leads his co-op";
    struct Case {
        const char* name;
        int applicants;
        int donated, collected;
        int inbox, requests;
    };
    const Case cases[] = {
        {"nothing waits", 0, 3, 3, 0, 0},
        {"five applicants, three items to collect", 5, 5, 2, 5, 3},
        {"collected all", 1, 4, 4, 1, 0},
    };
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coop->joinList.clear();
        for (int i = 0; i < c.applicants; ++i) {
            coop->joinList.push_back(CoopHouseBehaviour::User::GetUser("2000" + std::to_string(i)));
        }
        const auto request = coop->GetRequest(me);
        request->sname = "wheat";
        request->requestedCount = 10;
        request->donatedCount = c.donated;
        request->collectedCount = c.collected;
        Window()->UpdateInboxIndicator();
        Window()->UpdateRequestIndicator();
        EXPECT_EQ(Window()->inboxIndicatorCount(), c.inbox);
        EXPECT_EQ(Shows(Window()->inboxIndicator.Get()), c.inbox > 0);
        EXPECT_EQ(Window()->requestIndicatorCount(), c.requests);
        EXPECT_EQ(Shows(Window()->requestIndicator.Get()), c.requests > 0);
    }
    // Without a co-op there is no request to count.
    LeaveOnBothSides(7);
    ASSERT_FALSE(HasFatalFailure());
    Window()->UpdateRequestIndicator();
    EXPECT_FALSE(Shows(Window()->requestIndicator.Get()));
}

// A co-op whose last owner leaves goes with him; the stand-in tells the
// members left in its room, and the player's window, open on his co-op,
// shows him without one at once.
TEST_F(CoopWindowTabs, ACoopGoneWithItsOwnerLeavesTheMembersWithoutOne) {
    constexpr int kOrchard = 21;
    LeaveOnBothSides(7);
    ASSERT_FALSE(HasFatalFailure());
    JoinOnBothSides(kOrchard, {"100061", "100062"});
    ASSERT_FALSE(HasFatalFailure());
    const std::string enter = "uid=" + Me() + "&coop_room_enter=1&coop_id=" + std::to_string(kOrchard);
    ASSERT_TRUE(StepUntilDelivered([&] {
        const auto texts = server.SocketTextsReceived();
        return std::find(texts.begin(), texts.end(), enter) != texts.end();
    })) << "the chat enters the new co-op's room";
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Window()->selectedTab(), Tab::MyCoop);
    const auto orchard = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(orchard, nullptr);
    ASSERT_EQ(orchard->coopId, kOrchard);

    ASSERT_TRUE(testsupport::Accepted(As("100061", "url_path=Coop/leave&id=" + std::to_string(kOrchard))));
    ASSERT_TRUE(StepUntilDelivered([] { return !CoopHouseBehaviour::data->HasCoop(); }))
        << "the stand-in's line reached the player";
    EXPECT_TRUE(orchard->isRemoved);
    EXPECT_TRUE(!orchard->memberList || orchard->memberList->empty());
    EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"SearchTab", "CreateTab", "InboxTab"}));
    EXPECT_FALSE(Shows(Window()->requestIndicator.Get()));
}

// One row per league in the configuration's order, its cups left to right;
// a cup not won yet is drawn at half alpha.
TEST_F(CoopWindowTabs, TheTrophiesTabShowsTheCupsPerLeague) {
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    coop->trophies = nullptr;
    ASSERT_TRUE(Tap(*Window()->trophiesButton));
    harness->Step(2);
    ASSERT_EQ(Window()->selectedTab(), Tab::Trophies);
    CoopTrophiesPanelUIBehaviour& panel = *Window()->trophiesPanel;
    EXPECT_EQ(panel.trophiesScrollRect->realElementsCount(), 0);
    EXPECT_FALSE(Shows(panel.emptyText.Get())) << "no trophy record: an empty list, no empty text";
    EXPECT_TRUE(Shows(panel.trophiesScrollRect.Get()));

    if (CoopHouseBehaviour::CoopLeague::leagueList.size() < 2) {
        CoopHouseBehaviour::CoopLeague::Initialize(engine::JSONNode::Parse(
            R"([{"index": 1, "title": "COOP_LEAGUE_1"}, {"index": 2, "title": "COOP_LEAGUE_2"}])"));
    }
    const auto& leagues = CoopHouseBehaviour::CoopLeague::leagueList;
    coop->trophies = std::make_shared<CoopHouseBehaviour::CoopTrophy>(
        engine::JSONNode::Parse(R"({"1": {"1": 2, "2": 0, "3": 1}})"));
    Window()->selectedTab(Tab::Search);
    Window()->selectedTab(Tab::Trophies);
    harness->Step(2);
    ASSERT_EQ(panel.trophiesScrollRect->realElementsCount(), static_cast<int>(leagues.size()));
    EXPECT_FALSE(Shows(panel.emptyText.Get()));
    const auto* row = dynamic_cast<CoopTrophiesElementUIBehaviour*>(panel.trophiesScrollRect->GetElementByRealNumber(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->leagueText->text(), leagues[0]->title);
    ASSERT_EQ(row->m_Elements.size(), 3u);
    const struct {
        const char* count;
        float alpha;
    } cups[] = {{"2", 1.0f}, {"0", 0.5f}, {"1", 1.0f}};
    for (std::size_t place = 0; place < 3; ++place) {
        SCOPED_TRACE(place);
        const CoopTrophiesItemElementUIBehaviour* cell = row->m_Elements[place].Get();
        ASSERT_TRUE(Shows(cell));
        EXPECT_EQ(cell->countText->text(), cups[place].count);
        EXPECT_FLOAT_EQ(cell->trophyImage->color().a, cups[place].alpha);
    }
}

TEST_F(CoopWindowTabs, ShortScreensScaleTheBodyDown) {
    struct Case {
        float canvasHeight;
        float scale;
    };
    const Case cases[] = {{980.0f, 0.9f}, {981.0f, 1.0f}, {1080.0f, 1.0f}, {720.0f, 0.9f}};
    UIManager& ui = *UIManager::Singleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvasHeight);
        ASSERT_TRUE(ui.canvas->SetReferenceResolution({c.canvasHeight * 16.0f / 9.0f, c.canvasHeight}, 1.0f));
        harness->Step();
        // A window initialised on this screen, as the window system builds it.
        engine::GameObject* object = ui.canvas->gameObject().CreateChild("coop_window_probe");
        engine::RectTransform::Of(*object);
        auto* base = object->AddComponent<BaseUIBehaviour>();
        auto* window = object->AddComponent<CoopUnlockedUIBehaviour>();
        window->PreInitialize(*base);
        window->Initialize(*base);
        ASSERT_TRUE(window->windowPanel);
        EXPECT_FLOAT_EQ(window->windowPanel->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(window->windowPanel->localScale().y, c.scale);
        EXPECT_FLOAT_EQ(window->windowPanel->localScale().z, c.scale);
        engine::Object::Destroy(object);
        harness->Step();
    }
}

}  // namespace
