// The search tab against the stand-in's world: which co-ops the suggestions
// and the results list (a level above the player's, a removed co-op, one
// without members, the player's own, a pending join request first), a
// letter typed after a search, the query and the list's place after the
// window is closed and opened again, and the rows' texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopSearchPanelElementUIBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/coop/team/CoopWindowFixture.h"

namespace {

using coop_team_test::Enabled;
using namespace coopwindow;
using Search = CoopSearchPanelUIBehaviour;

Search* Panel() { return Window() != nullptr ? Window()->searchPanel.Get() : nullptr; }

std::vector<int> Listed() {
    std::vector<int> ids;
    for (const auto& coop : Panel()->mainScrollRectCoopDatas()) {
        ids.push_back(coop->coopId);
    }
    return ids;
}

class CoopSearchTab : public CoopWindow {
protected:
    CoopSearchTab() : CoopWindow("coop-search-tab") {}

    // The player without a co-op at level 12, the window open at its search
    // with the world's suggestions loaded.
    void OpenWithoutCoop() {
        LeaveOnBothSides(7);
        ASSERT_FALSE(HasFatalFailure());
        ProfileManager::SetLevel(12);
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Settle());
        ASSERT_EQ(Window()->selectedTab(), Tab::Search);
        ASSERT_TRUE(Search::isListInited()) << "the suggestions came";
    }

    // The query typed and the search tapped, its answer in.
    void SearchFor(const std::string& query) {
        Panel()->inputField->SetText(query);
        ASSERT_TRUE(Enabled(Panel()->applyButton.Get()));
        ASSERT_TRUE(Tap(*Panel()->applyButton));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Panel()->m_SearchCoopDatas().has_value());
    }
};

TEST_F(CoopSearchTab, WhichCoopsTheSuggestionsAndTheResultsList) {
    // The suggestions came at the start, the player leading co-op 7.
    ProfileManager::SetLevel(12);
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Search::isListInited());
    // "Willow Brook" was removed under the list (its last member left).
    CoopHouseBehaviour::CoopData::GetCoopData(153)->isRemoved = true;

    struct Case {
        const char* name;
        std::vector<int> suggestions;
        std::vector<int> results;  // of "e"
    };
    // The world suggests 21, 22, 25 (level 90), 151, 152, 153 (removed),
    // 154 (level 40), 155 (no members) and 156. A search finds any co-op whose
    // name holds the letter, 9, the race's 32 and 33 and the inviting 81, 82
    // and 83 too, those above the player's level kept; his own 7 is left out
    // while he leads it.
    const Case cases[] = {
        {"the owner of 7", {21, 22, 151, 152, 156}, {9, 22, 25, 32, 33, 81, 82, 83, 151, 152, 154, 156}},
        {"out of 7, waiting on 22", {22, 21, 151, 152, 156}, {22, 9, 25, 32, 33, 81, 82, 83, 151, 152, 154, 156}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.suggestions.front() == 22) {
            LeaveOnBothSides(7);
            ASSERT_FALSE(HasFatalFailure());
            // A request to join the locked "Quiet Pond" waits for its leaders.
            const Json asked = As(Me(), "url_path=Coop/join&id=22");
            ASSERT_TRUE(asked.value("status", false)) << asked.dump();
            CoopHouseBehaviour::UpdateProfileData(engine::JSONNode::Parse(asked.dump()));
            ASSERT_EQ(CoopHouseBehaviour::data->CurrentCoopUser()->requestedCoopId(), 22);
            harness->Step(2);
        }
        // The tab shown anew from another.
        ASSERT_TRUE(Tap(*Window()->inboxButton));
        ASSERT_TRUE(Tap(*Window()->searchButton));
        harness->Step(1);
        ASSERT_EQ(Window()->selectedTab(), Tab::Search);
        EXPECT_EQ(Listed(), c.suggestions);
        EXPECT_FALSE(Panel()->isLastShowSearchResults());
        SearchFor("e");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Listed(), c.results);
        EXPECT_TRUE(Panel()->isLastShowSearchResults());
        EXPECT_EQ(Panel()->lastSearchResults(), "e");
        ASSERT_TRUE(Tap(*Panel()->cancelButton));
        harness->Step(1);
        EXPECT_EQ(Listed(), c.suggestions);
        EXPECT_EQ(Panel()->inputField->text(), "");
    }
    const auto searches = Sent("Coop/search");
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[0].Param("query").value_or(""), "e");
    EXPECT_EQ(Sent("Coop/list").size(), 1u) << "suggested once a start";
}

TEST_F(CoopSearchTab, ALetterAfterASearchAndTheWindowOpenedAgain) {
    OpenWithoutCoop();
    ASSERT_FALSE(HasFatalFailure());
    Search& panel = *Panel();
    const std::vector<int> suggestions = Listed();
    ASSERT_GT(suggestions.size(), 5u) << "more than the view holds";
    // An empty query searches nothing.
    panel.inputField->SetText("");
    EXPECT_FALSE(Enabled(panel.applyButton.Get()));
    SearchFor("lantern");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Listed(), std::vector<int>{154}) << "found above the player's level";
    EXPECT_FALSE(Shows(panel.applyButton.Get()));
    EXPECT_TRUE(Shows(panel.cancelButton.Get()));

    // One more letter: back to the suggestions, the text kept, apply ready.
    panel.inputField->SetText(panel.inputField->text() + "s");
    harness->Step(1);
    EXPECT_FALSE(panel.m_SearchCoopDatas().has_value());
    EXPECT_EQ(Listed(), suggestions);
    EXPECT_EQ(panel.inputField->text(), "lanterns");
    EXPECT_TRUE(Shows(panel.applyButton.Get()));
    EXPECT_FALSE(Shows(panel.cancelButton.Get()));
    EXPECT_TRUE(Enabled(panel.applyButton.Get()));

    // Scrolled down a search's results, then the window closed and opened.
    SearchFor("e");
    ASSERT_FALSE(HasFatalFailure());
    ScrollRectUIBehaviour& list = *panel.mainScrollRect;
    list.contentPositionX(-200.0f);
    if (list.contentOffsetX() == 0.0f) {
        list.contentPositionX(200.0f);
    }
    harness->Step(2);
    ASSERT_NE(list.contentOffsetX(), 0.0f) << "the list scrolled";
    CloseTheWindow();
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Window()->selectedTab(), Tab::Search);
    EXPECT_EQ(panel.inputField->text(), "") << "the query cleared";
    EXPECT_FALSE(panel.m_SearchCoopDatas().has_value());
    EXPECT_EQ(Listed(), suggestions) << "the suggestions again";
    EXPECT_EQ(list.contentOffsetX(), 0.0f) << "from their top";
    EXPECT_FALSE(Enabled(panel.applyButton.Get()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/list").size(), 1u) << "the suggestions are kept";
}

// A refused search is over with nothing found: an empty list with the cancel
// button, the window left as it is; cancel brings the suggestions back.
TEST_F(CoopSearchTab, ARefusedSearchShowsAnEmptyListWithCancel) {
    OpenWithoutCoop();
    ASSERT_FALSE(HasFatalFailure());
    Search& panel = *Panel();
    const std::vector<int> suggestions = Listed();
    ASSERT_FALSE(suggestions.empty());
    const int syncs = WWWRequestManager::synchronizeRequests;
    server.Script("Coop/search", {.refused = true, .times = 1});
    SearchFor("lantern");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Sent("Coop/search").size(), 1u);
    EXPECT_TRUE(panel.m_SearchCoopDatas()->empty());
    EXPECT_TRUE(Listed().empty()) << "the list shows the search's nothing";
    EXPECT_EQ(panel.mainScrollRect->realElementsCount(), 0);
    EXPECT_FALSE(Shows(panel.applyButton.Get()));
    EXPECT_TRUE(Shows(panel.cancelButton.Get()));
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, syncs) << "nothing to read again";
    EXPECT_TRUE(AtRest(Window()->baseUI.Get())) << "the window stays";
    ASSERT_TRUE(Tap(*panel.cancelButton));
    harness->Step(2);
    EXPECT_EQ(Listed(), suggestions);
    EXPECT_TRUE(Shows(panel.applyButton.Get()));
}

TEST_F(CoopSearchTab, TheRowsTellTheCoopsAndOpenTheirDetails) {
    OpenWithoutCoop();
    ASSERT_FALSE(HasFatalFailure());
    Search& panel = *Panel();
    const auto& info = CoopHouseBehaviour::info();
    ASSERT_NE(info, nullptr);
    const std::string most = std::to_string(info->maxMemberCount);
    struct Case {
        int id;
        const char* title;
        const char* members;
        bool languageBadge;
        bool levelBadge;
    };
    // The world's least level is 3: the badge shows above it.
    const Case cases[] = {
        {8, "Iron Oaks", "3", true, true},
        {152, "Golden Wheat", "2", true, false},
        {156, "Thistle Meadow", "2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        panel.inputField->SetText(c.title);
        ASSERT_TRUE(Tap(*panel.applyButton));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(Listed(), std::vector<int>{c.id});
        auto* row = dynamic_cast<CoopSearchPanelElementUIBehaviour*>(panel.mainScrollRect->GetElementByRealNumber(0));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->titleText->text(), c.title);
        EXPECT_EQ(row->membersText->text(),
                  LocalizationManager::GetText("COOP_WINDOW_COOP_NODE_COUNT_TEXT", c.members, most));
        EXPECT_EQ(Shows(row->languageIcon.Get()), c.languageBadge);
        EXPECT_EQ(Shows(row->lvlText->gameObject().parent()), c.levelBadge);
        EXPECT_EQ(row->coopType->text(), row->coopData()->inviteType->titleShort());
        ASSERT_TRUE(Tap(*panel.cancelButton));
    }
    // A tap on a row opens the co-op's details, and back leads to the search.
    ASSERT_FALSE(Listed().empty());
    auto* first = dynamic_cast<CoopSearchPanelElementUIBehaviour*>(panel.mainScrollRect->GetElementByRealNumber(0));
    ASSERT_NE(first, nullptr);
    const int opened = first->coopData()->coopId;
    ASSERT_TRUE(Tap(*first));
    ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::Details; }, 600));
    EXPECT_EQ(MyCoop()->coopData()->coopId, opened);
    ASSERT_TRUE(Shows(MyCoop()->backButton.Get()));
    ASSERT_TRUE(Tap(*MyCoop()->backButton));
    harness->Step(2);
    EXPECT_EQ(Window()->selectedTab(), Tab::Search);
}

// The stand-in refuses the first suggestions, asked for as the farm opens.
class CoopSearchTabRefused : public CoopSearchTab {
protected:
    void SetUp() override {
        server.Script("Coop/list", {.refused = true, .times = 1});
        CoopSearchTab::SetUp();
    }
};

TEST_F(CoopSearchTabRefused, ARefusedSuggestionListIsAskedForAgain) {
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Search::isListInited()) << "no suggestions came";
    EXPECT_TRUE(Search::m_ListCoopDatas().empty());
    EXPECT_EQ(Sent("Coop/list").size(), 1u);
    LeaveOnBothSides(7);
    ASSERT_FALSE(HasFatalFailure());
    // The tab shown asks once more, and the list comes.
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/list").size(), 2u);
    EXPECT_TRUE(Search::isListInited());
    EXPECT_FALSE(Listed().empty()) << "shown as it came";
    // Shown again, it asks no more.
    ASSERT_TRUE(Tap(*Window()->createButton));
    ASSERT_TRUE(Tap(*Window()->searchButton));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/list").size(), 2u);
}

}  // namespace
