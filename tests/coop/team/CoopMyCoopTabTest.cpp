// The my co-op tab against the stand-in: the buttons by who looks at which
// co-op, joining (open, locked, full, refused, answered as already done, a
// request replaced) and leaving (the command line before the request, the
// configured pause on the test clock, the last owner's leave).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUserElementUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/team/CoopWindowFixture.h"

namespace {

using namespace coopwindow;
using CoopPtr = CoopHouseBehaviour::CoopDataPtr;

float Width(const engine::Button* button) {
    const engine::RectTransform* rect =
        button != nullptr ? engine::RectTransform::Of(const_cast<engine::GameObject&>(button->gameObject())) : nullptr;
    return rect != nullptr ? rect->sizeDelta().x : 0.0f;
}

std::string Text(const char* key) { return LocalizationManager::GetText(key); }

class CoopMyCoopTab : public CoopWindow {
protected:
    CoopMyCoopTab() : CoopWindow("coop-my-coop-tab") {}

    // Another co-op opened in the details tab, as a search row opens it.
    void ShowDetails(const CoopPtr& coop) {
        MyCoop()->Set(coop, [] { Window()->ReturnToSearchFromCoopDetailsPanel(); }, false, true, Tab::Details, false);
        ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::Details; }, 600));
        harness->Step(2);
    }

    // The player out of his co-op, as the stand-in then answers.
    void LeaveTheWorldsCoop() {
        ApplyAnswerOf("url_path=Coop/leave&id=7");
        ASSERT_FALSE(CoopHouseBehaviour::data->HasCoop());
    }

    // A co-op record the client holds, from a record as the server writes them.
    static CoopPtr Record(int id, const std::string& json) {
        return CoopHouseBehaviour::CoopData::GetCoopData(id, engine::JSONNode::Parse(json));
    }
};

TEST_F(CoopMyCoopTab, TheButtonsFollowWhoLooks) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Window()->selectedTab(), Tab::MyCoop);
    CoopUnlockedMyCoopPanelUIBehaviour& panel = *MyCoop();
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    // The owner of his co-op: edit and leave.
    EXPECT_EQ(panel.viewerRole(), CoopHouseBehaviour::UserRoles::Owner);
    EXPECT_TRUE(Shows(panel.editButton.Get()));
    EXPECT_TRUE(Shows(panel.leaveButton.Get()));
    EXPECT_FALSE(Shows(panel.joinButton.Get()));
    EXPECT_FALSE(Shows(panel.backButton.Get())) << "no back on the own co-op";
    EXPECT_EQ(Caption(panel.leaveButton.Get()), Text("COOP_WINDOW_COOP_INFO_LEAVE_BUTTON"));
    // An elder: leave alone.
    me->roleRaw = "elder";
    CoopHouseBehaviour::data->roleRaw = "elder";
    Window()->UpdateMyCoopTab();
    harness->Step(2);
    EXPECT_EQ(panel.viewerRole(), CoopHouseBehaviour::UserRoles::Elder);
    EXPECT_FALSE(Shows(panel.editButton.Get()));
    EXPECT_TRUE(Shows(panel.leaveButton.Get()));
    EXPECT_FALSE(Shows(panel.joinButton.Get()));

    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* name;
        int level;  // the player's
        const char* record;
        int requested;  // the co-op the player asked to join
        bool join;
        const char* joinText;
        bool leave;
        const char* leaveText;
        float width;
    };
    const std::string members = R"("members": [{"uid": "300001", "role": "owner"}, {"uid": "300002"}])";
    const std::string open12 = R"({"id": 801, "name": "Open", "type": "open", "level": 12, )" + members + "}";
    const std::string full = R"({"id": 802, "name": "Full", "type": "open", "level": 1, "members": [)" + [] {
        std::string list;
        for (int i = 0; i < 30; ++i) {
            list += std::string(i > 0 ? "," : "") + R"({"uid": ")" + std::to_string(310000 + i) + R"("})";
        }
        return list;
    }() + "]}";
    const std::string privateCoop = R"({"id": 803, "name": "Private", "type": "private", "level": 1, )" + members + "}";
    const std::string locked = R"({"id": 804, "name": "Locked", "type": "locked", "level": 1, )" + members + "}";
    const Case cases[] = {
        {"level 10 below the minimum 12", 10, open12.c_str(), 0, false, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"level 12 at the minimum", 12, open12.c_str(), 0, true, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"a full co-op", 40, full.c_str(), 0, false, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"a private co-op", 40, privateCoop.c_str(), 0, false, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"a locked co-op is asked", 40, locked.c_str(), 0, true, "COOP_WINDOW_COOP_INFO_REQUEST_BUTTON", false, "", 360},
        {"a request to it waits", 40, locked.c_str(), 804, false, "COOP_WINDOW_COOP_INFO_REQUEST_BUTTON", true,
         "COOP_WINDOW_COOP_INFO_REQUEST_DECLINE_BUTTON", 360},
    };
    const int level = ProfileManager::level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::SetLevel(c.level);
        const CoopPtr coop = Record(engine::JSONNode::Parse(c.record)["id"].AsInt(), c.record);
        me->m_RequetseCoopId = c.requested;
        ShowDetails(coop);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(panel.viewerRole(), CoopHouseBehaviour::UserRoles::Visitor);
        EXPECT_FALSE(Shows(panel.editButton.Get()));
        EXPECT_TRUE(Shows(panel.backButton.Get()));
        EXPECT_EQ(Shows(panel.joinButton.Get()), c.join);
        EXPECT_EQ(Caption(panel.joinButton.Get()), Text(c.joinText));
        EXPECT_EQ(Shows(panel.leaveButton.Get()), c.leave);
        if (c.leave) {
            EXPECT_EQ(Caption(panel.leaveButton.Get()), Text(c.leaveText));
        }
        EXPECT_FLOAT_EQ(Width(panel.joinButton.Get()), c.width);
        EXPECT_FLOAT_EQ(Width(panel.leaveButton.Get()), c.width);
    }
    me->m_RequetseCoopId = 0;
    ProfileManager::SetLevel(level);
}

TEST_F(CoopMyCoopTab, MembersAreListedByRankWithThePlayersOwnRow) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedMyCoopPanelUIBehaviour& panel = *MyCoop();
    ASSERT_FALSE(panel.mainScrollRectUserList().empty());
    std::vector<int> ranks;
    for (const auto& user : panel.mainScrollRectUserList()) {
        ranks.push_back(static_cast<int>(user->roleType()));
    }
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << "owners first";
    const auto* row = dynamic_cast<CoopUserElementUIBehaviour*>(panel.membersScrollRect->GetElement(0));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->user(), nullptr);
    EXPECT_EQ(row->user()->uid, Me());
    EXPECT_TRUE(Shows(row->myBackground.Get()));
    EXPECT_FALSE(Shows(row->defaultBackground.Get()));
    EXPECT_TRUE(Shows(row->donatedText.Get())) << "what members gave today shows in the own co-op";
}

// Joining an open co-op by its button: the join goes out, the player is a
// member, the co-op is told with a "join" line, and the window shows his co-op.
TEST_F(CoopMyCoopTab, JoiningAnOpenCoopAsReceived) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* name;
        testserver::Behaviour script;
        bool member;
        bool posted;
    };
    const Case cases[] = {
        {"refused", {.refused = true}, false, false},
        {"limit reached", {.body = std::string(R"({"status": false, "error": "limit reached"})")}, false, false},
        {"accepted", {}, true, true},
    };
    const auto target = CoopHouseBehaviour::CoopData::GetCoopData(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearScripts();
        if (c.script.refused || c.script.body) {
            server.Script("Coop/join", c.script);
        }
        const std::size_t joins = Sent("Coop/join").size();
        const std::size_t lines = PostedLines().size();
        ShowDetails(target);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Shows(MyCoop()->joinButton.Get()));
        ASSERT_TRUE(Tap(*MyCoop()->joinButton));
        ASSERT_TRUE(StepUntil([&] { return Sent("Coop/join").size() == joins + 1 && !MyCoop()->isWaitingServer(); }, 600));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Sent("Coop/join").back().Param("id").value_or(""), "7");
        EXPECT_EQ(CoopHouseBehaviour::data->HasCoop(), c.member);
        EXPECT_EQ(CoopHouseBehaviour::data->CurrentCoopUser()->requestedCoopId(), 0) << "no request waits";
        const std::vector<std::string> posted(PostedLines().begin() + static_cast<long>(lines), PostedLines().end());
        if (c.posted) {
            ASSERT_EQ(posted.size(), 1u);
            const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
            EXPECT_EQ(posted[0].rfind(s + "join" + s + Me() + s, 0), 0u) << posted[0];
            EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
        } else {
            EXPECT_TRUE(posted.empty());
        }
        if (std::string(c.name) == "limit reached") {
            ASSERT_TRUE(WaitForOverDialog());
            EXPECT_EQ(OverDialog()->descriptionText->text(), Text("NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL"));
            OverDialog()->Hide();
            harness->Step(30);
        }
    }
}

// With a request to one co-op waiting, joining another asks first: no keeps
// everything, yes sends the new join.
TEST_F(CoopMyCoopTab, AskingAnotherCoopReplacesTheWaitingRequestOnlyOnYes) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    const auto before = Record(805, R"({"id": 805, "name": "Harbour Friends", "type": "locked", "level": 1,
                                        "members": [{"uid": "300001", "role": "owner"}]})");
    me->requestedCoopId(805);
    const auto target = CoopHouseBehaviour::CoopData::GetCoopData(7);
    ShowDetails(target);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t joins = Sent("Coop/join").size();
    ASSERT_TRUE(Tap(*MyCoop()->joinButton));
    ASSERT_TRUE(WaitForOverDialog());
    EXPECT_EQ(OverDialog()->descriptionText->text(),
              LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_TO_JOIN_TO_COOP",
                                           std::string("Harbour Friends")));
    ASSERT_TRUE(OverDialog()->defaultButton);
    ASSERT_TRUE(Tap(*OverDialog()->defaultButton)) << "no";
    harness->Step(40);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/join").size(), joins);
    EXPECT_EQ(me->requestedCoopId(), 805);
    ASSERT_TRUE(Tap(*MyCoop()->joinButton));
    ASSERT_TRUE(WaitForOverDialog());
    ASSERT_TRUE(OverDialog()->okButton);
    ASSERT_TRUE(Tap(*OverDialog()->okButton)) << "yes";
    ASSERT_TRUE(StepUntil([&] { return Sent("Coop/join").size() == joins + 1; }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(CoopHouseBehaviour::data->HasCoop());
}

// Leaving: the "leave" line goes out first, then after the configured pause
// on the game clock the leave request.
TEST_F(CoopMyCoopTab, LeavingSendsTheLineThenTheRequestAfterThePause) {
    struct Case {
        float pause;
    };
    for (const Case c : {Case{0.0f}, Case{2.0f}}) {
        SCOPED_TRACE(c.pause);
        if (!CoopHouseBehaviour::data->HasCoop()) {
            ApplyAnswerOf("url_path=Coop/join&id=7");
            ASSERT_TRUE(CoopHouseBehaviour::data->HasCoop());
        }
        CoopHouseBehaviour::info()->requestLeaveCoopPause = c.pause;
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Window()->selectedTab(), Tab::MyCoop);
        const std::size_t leaves = Sent("Coop/leave").size();
        const std::size_t lines = PostedLines().size();
        ASSERT_TRUE(Tap(*MyCoop()->leaveButton));
        ASSERT_TRUE(WaitForOverDialog());
        EXPECT_EQ(OverDialog()->descriptionText->text(), Text("NOTIFICATION_WINDOW_COOP_WINDOW_LEAVE_COOP"));
        ASSERT_TRUE(Tap(*OverDialog()->okButton));
        harness->Step();
        ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1; }, 300));
        const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
        EXPECT_EQ(PostedLines().back().rfind(s + "leave" + s + Me() + s, 0), 0u) << PostedLines().back();
        if (c.pause > 0) {
            harness->Step(10);
            EXPECT_EQ(Sent("Coop/leave").size(), leaves) << "the pause holds the request back";
            EXPECT_TRUE(MyCoop()->isWaitingServer()) << "no second leave meanwhile";
        }
        ASSERT_TRUE(StepUntil([&] { return Sent("Coop/leave").size() == leaves + 1; }, 600));
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(CoopHouseBehaviour::data->HasCoop());
        EXPECT_EQ(Window()->selectedTab(), Tab::Search);
        CloseTheWindow();
    }
}

}  // namespace
