// The co-op's command lines against the stand-in: other members post lines
// to the co-op chat over HTTP as their own clients do, the stand-in relays
// them into the co-op's room, and they reach the player's client over the
// real web socket. Each line changes only what its sender may change.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Url.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/MessageData.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/support/OpenFarmFixture.h"
#include "tools/testserver/lib/CoopCommandLine.h"
#include "tools/testserver/lib/SocketTexts.h"
#include "tests/support/OtherPlayer.h"

namespace testsupport {
namespace {

using coop_team_test::kCoop;
using coop_team_test::kMe;
using coop_team_test::kMember;
using Json = nlohmann::json;
using testserver::CoopCommandLine;
using testserver::SocketTexts;

constexpr const char* kDeputy = "100011";
constexpr const char* kElder = "100012";
constexpr const char* kOtherMember = "100013";
// Not a member: he stands in the co-op's join list until a valid decline takes him off it.
constexpr const char* kApplicant = "100005";

// Posts lines as various members and looks at the client's cached co-op for what they changed.
// Since a refused line leaves no trace, the tests send a marker line after it and wait for that
// one instead.
class CoopCommands : public OpenFarmFixture {
protected:
    CoopCommands() : OpenFarmFixture("coop_commands") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        // Both conditions are needed: without the room no line arrives, and without the loaded
        // members the client has no ranks to judge a sender by.
        ASSERT_TRUE(StepUntil([&] {
            const auto coop = Coop();
            return coop && coop->isMembersInited && Entered();
        })) << "the profile's co-op is loaded and its room entered: co-op "
            << CoopHouseBehaviour::data->coopId
            << (Coop() ? " loaded " + std::to_string(Coop()->isMembersInited) : " none") << " entered "
            << Entered();
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntilDeliveredAndAnswered(done, maxFrames);
    }

    // Looks through all texts received so far for the exact entry text, so it stays true once the
    // room has been entered.
    bool Entered() const {
        const std::string enter =
            "uid=" + std::string(kMe) + "&coop_room_enter=1&coop_id=" + std::to_string(kCoop);
        const auto texts = server.SocketTextsReceived();
        return std::find(texts.begin(), texts.end(), enter) != texts.end();
    }

    // Null while the player belongs to no co-op, as after a kick, so the helpers below ask before
    // they look inside.
    static CoopHouseBehaviour::CoopDataPtr Coop() { return CoopHouseBehaviour::data->CurrentCoop(); }

    // A line posted to the co-op chat as that player's client posts it.
    bool Post(const std::string& uid, const std::string& line) {
        return testsupport::Accepted(testsupport::PostChatLine(*helper, uid, line));
    }

    // The player invites a new marker uid; once his invitation is in the
    // co-op, everything relayed before it was handled.
    void Settle() {
        // The counter gives "91", "92" and so on, so a marker cannot be found because of an
        // earlier call. The line is posted as the player himself, whose rank lets the invitation
        // take effect; sent by a plain member it would be ignored and the wait would run out.
        const std::string marker = "9" + std::to_string(++markers);
        ASSERT_TRUE(Post(kMe, CoopCommandLine::Compose("invite_send", {marker})));
        ASSERT_TRUE(StepUntil([&] { return Invited(marker); })) << "the marker line came back";
    }

    static bool Invited(const std::string& uid) {
        const auto coop = Coop();
        return coop && std::any_of(coop->invitedList.begin(), coop->invitedList.end(),
                                   [&](const CoopHouseBehaviour::UserPtr& user) { return user->uid == uid; });
    }
    static bool Member(const std::string& uid) { return Coop() && Coop()->HasMember(uid); }
    // An unknown uid gives an empty text, which equals none of the ranks the tests compare with.
    static std::string Role(const std::string& uid) {
        const auto user = CoopHouseBehaviour::User::FindUser(uid);
        return user ? user->roleRaw : std::string();
    }
    static bool Waits(const std::string& uid) {
        const auto coop = Coop();
        return coop && std::any_of(coop->joinList.begin(), coop->joinList.end(),
                                   [&](const CoopHouseBehaviour::UserPtr& user) { return user->uid == uid; });
    }
    // Reads through the co-op and the request without a check, so it may only be asked for a
    // player who has an open request in the current co-op.
    static int Donated(const std::string& requester) {
        return Coop()->GetRequest(CoopHouseBehaviour::User::GetUser(requester))->donatedCount;
    }
    // Counts the requests for the co-op's data since the record began, so callers keep an earlier
    // value and compare with it.
    std::size_t Loads() const { return server.RequestsTo("Coop/get_info").size(); }

    std::unique_ptr<httplib::Client> helper;
    int markers = 0;
};

// A line cut short: its closing separator and, with `drop`, fields before it.
std::string Without(std::string line, std::size_t drop = 0) {
    const std::size_t separator = CoopCommandLine::kSeparator.size();
    // The line must end in a separator, as a composed one does; its length is cut off without a
    // look.
    line.resize(line.size() - separator);
    for (std::size_t i = 0; i < drop; ++i) {
        // Each round cuts the last field together with the separator before it. A "kick" line with
        // one field and drop 1 goes from "", kick, uid to "", kick, which is two parts. The line
        // must still hold a separator in each round, as there is no check for one not found.
        line.resize(line.rfind(CoopCommandLine::kSeparator));
    }
    return line;
}

TEST(CoopCommandLine, TheClientAndTheStandInShareTheSeparatorAndTheLines) {
    EXPECT_EQ(std::string(CoopHouseBehaviour::MESSAGE_SEPARATOR), std::string(CoopCommandLine::kSeparator));
    // Comparing the two texts alone would still pass if both changed together, so the length is
    // pinned as well.
    EXPECT_EQ(std::string(CoopHouseBehaviour::MESSAGE_SEPARATOR).size(), 10u);
    EXPECT_EQ(CoopHouseBehaviour::CommandLine("kick", {"5", "Ann"}),
              CoopCommandLine::Compose("kick", {"5", "Ann"}));
    const std::string sep = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    // A name that spells the separator cannot cut the line anew.
    const std::string line = CoopHouseBehaviour::CommandLine("join", {"5", "a" + sep + "7" + sep + "b", "7"});
    const auto parts = CoopHouseBehaviour::SplitMessage(line, sep);
    // A line starts and ends with a separator, so three fields give six parts: an empty one, the
    // command, "5", the name, "7" and an empty one. An unescaped name would have been split into
    // three and made eight.
    ASSERT_EQ(parts.size(), 6u);
    // Only the first letter of each separator inside the name is replaced, which is enough to keep
    // the split from finding it while the rest stays readable.
    EXPECT_EQ(parts[3], "a%7A" + sep.substr(1) + "7%7A" + sep.substr(1) + "b");
    EXPECT_EQ(parts[4], "7");
}

TEST(CoopMessageData, APushedMessageReadsEveryKeyOrItsDefault) {
    // The role's shown name is looked up in the localisation, so the test brings its own two
    // texts. They differ from the raw roles, "owner" being shown as "Leader", which proves that a
    // lookup took place.
    ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(
        engine::JSONNode::Parse(R"({"locale":{"COOP_ROLE_ELDER":"Elder","COOP_ROLE_OWNER":"Leader"}})")));
    const std::string line = CoopHouseBehaviour::CommandLine("kick", {"8", "Bo"});
    const struct {
        const char* name;
        std::string json;
        int ts, coop, level;
        std::string uid, role, type;
        std::size_t parts;
    } rows[] = {
        {"every key", R"({"ts":17,"message":")" + line + R"(","uid":"5","coop_id":7,"player_level":12,
           "player_name":"Ann","membership_type":"elder","type":"chat"})",
         17, 7, 12, "5", "Elder", "chat", 5},
        {"numbers as texts", R"({"ts":"18","coop_id":"7","message":"hi","membership_type":"owner"})", 18, 7,
         0, "", "Leader", "", 1},
        {"a role the co-op does not have", R"({"message":"hi","membership_type":"mayor"})", 0, 0, 0, "", "",
         "", 1},
        {"no message", R"({"uid":"5"})", 0, 0, 0, "5", "", "", 0},
    };
    // The count of parts follows from the split: a "kick" with two fields gives 5 with the empty
    // ends, plain "hi" gives 1, and an entry without a message gives 0 rather than one empty part.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CoopHouseBehaviour::MessageData message(engine::JSONNode::Parse(row.json));
        EXPECT_EQ(message.ts, row.ts);
        EXPECT_EQ(message.coop_id, row.coop);
        EXPECT_EQ(message.player_level, row.level);
        EXPECT_EQ(message.uid, row.uid);
        EXPECT_EQ(message.membership_type, row.role);
        EXPECT_EQ(message.type, row.type);
        EXPECT_EQ(message.messageParts.size(), row.parts);
        EXPECT_FALSE(message.request);
    }
    const auto batch = CoopHouseBehaviour::MessageData::ParseArray(
        engine::JSONNode::Parse(R"([{"uid":"1","message":"a"},{"uid":"2","message":"b"}])"));
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[1].uid, "2");
    // The texts are held in static state and would otherwise still be there for the tests that run
    // after this one.
    LocalizationManager::ResetStaticParams();
}

// One table of lines through the stand-in's relay, in order: each row's line
// is posted by its sender, then the player's marker; the row's probe says
// whether the line's change shows in the cached co-op.
TEST_F(CoopCommands, LinesApplyOnlyWithTheirPartsAndASenderWhoMayMakeTheChange) {
    ASSERT_EQ(Role(kDeputy), "deputy");
    ASSERT_EQ(Role(kElder), "elder");
    ASSERT_TRUE(Member(kMember) && Member(kOtherMember));
    const auto line = [](const char* command, std::vector<std::string> fields) {
        return CoopCommandLine::Compose(command, fields);
    };
    // Taken before any row runs. The donation rows copy it into their probes and compare the later
    // count with this starting value.
    const int donatedBefore = Donated(kMember);
    const std::size_t loadsBefore = Loads();
    struct Row {
        const char* name;
        std::string sender;
        std::string line;
        // Asks whether the line's effect is visible now. It is called only after the row's wait,
        // and a refused line must leave it false just as surely as an applied one must make it
        // true.
        std::function<bool()> changed;
        bool applied;
        // The line asks for the co-op again: its answer replaces the cached
        // co-op, the marker's invitation with it (the stand-in never heard
        // of that one), so the row waits for the answer instead.
        bool reloads = false;
    };
    // The order matters, as each row starts from what the rows before left. The member climbs from
    // elder to deputy and is then set back to member; the elder becomes a deputy before a decline
    // names him; and the kicks that must fail come before the one that removes their target.
    const std::vector<Row> rows = {
        {"plain text", kMember, "kick " + std::string(kOtherMember), [] { return !Member(kOtherMember); },
         false},
        {"a command the co-op does not know", kElder, line("evict", {kOtherMember}),
         [] { return !Member(kOtherMember); }, false},
        {"a kick of two parts", kElder, Without(line("kick", {kOtherMember}), 1),
         [] { return !Member(kOtherMember); }, false},
        {"an elder kicks a deputy", kElder, line("kick", {kDeputy, "Amber"}), [] { return !Member(kDeputy); },
         false},
        {"an elder kicks himself", kElder, line("kick", {kElder, "Rye"}), [] { return !Member(kElder); },
         false},
        {"a member kicks a member", kMember, line("kick", {kOtherMember, "Flax"}),
         [] { return !Member(kOtherMember); }, false},
        {"a leave for somebody else", kMember, line("leave", {kOtherMember, "Flax"}),
         [] { return !Member(kOtherMember); }, false},
        {"an elder kicks a member", kElder, line("kick", {kOtherMember, "Flax"}),
         [] { return !Member(kOtherMember); }, true},
        {"a deputy raises a member to his own rank", kDeputy, line("promote", {kMember, "deputy"}),
         [] { return Role(kMember) == "deputy"; }, false},
        {"a deputy raises a member to elder", kDeputy, line("promote", {kMember, "elder"}),
         [] { return Role(kMember) == "elder"; }, true},
        {"the owner's promote of 3 parts", kMe, Without(line("promote", {kElder})),
         [] { return Role(kElder) == "deputy"; }, true},
        {"the owner's promote of 4 parts, the role empty", kMe, line("promote", {kMember}),
         [] { return Role(kMember) == "deputy"; }, true},
        {"the owner's demote of 3 parts", kMe, Without(line("demote", {kMember})),
         [] { return Role(kMember) == "member"; }, true},
        {"an invitation by a member", kMember, line("invite_send", {"100077"}),
         [] { return Invited("100077"); }, false},
        {"a decline by a deputy that names a member", kDeputy, line("decline_request_to_join", {kElder, "7"}),
         [] { return !Member(kElder); }, false},
        {"a decline for another co-op", kDeputy, line("decline_request_to_join", {kApplicant, "8"}),
         [] { return !Waits(kApplicant); }, false},
        {"a decline by a deputy", kDeputy, line("decline_request_to_join", {kApplicant, "7"}),
         [] { return !Waits(kApplicant); }, true},
        {"a join for another co-op", kDeputy, line("join", {"100078", "Far%20Away", "8"}),
         [] { return Member("100078"); }, false},
        {"a join by a deputy", kDeputy, line("join", {"100079", "New%20Field", "7"}),
         [] { return Member("100079"); }, true},
        {"a forged donor", kElder, line("donate", {kMember, "agro_corn", "10", "3", kDeputy}),
         [=] { return Donated(kMember) != donatedBefore; }, false},
        {"a donation past the requested count", kElder,
         line("donate", {kMember, "agro_corn", "10", "11", kElder}),
         [=] { return Donated(kMember) != donatedBefore; }, false},
        {"the donor's own donation", kElder, line("donate", {kMember, "agro_corn", "10", "3", kElder}),
         [=] { return Donated(kMember) == donatedBefore + 1; }, true},
        {"a tree help typed by another", kMember, line("own_help_to_tree", {kElder, "m5"}),
         [] { return CoopChatUIBehaviour::CheckRemoveHelpMessage(kElder, "m5", true); }, false},
        {"the helper's own tree help", kElder, line("own_help_to_tree", {kElder, "m5"}),
         [] { return CoopChatUIBehaviour::CheckRemoveHelpMessage(kElder, "m5", true); }, true},
        {"a typed remove_coop", kMember, line("remove_coop", {"7"}), [] { return Coop() == nullptr; }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Post(row.sender, row.line)) << "the stand-in relays the member's line";
        if (row.reloads) {
            // A marker would not do here: the answer replaces the co-op, and the marker's
            // invitation could vanish with it before it is seen.
            ASSERT_TRUE(StepUntil([&] { return Loads() > loadsBefore && Coop() && !Coop()->isWaitLoadData; }))
                << "the co-op was asked for again and its answer applied";
        } else {
            Settle();
        }
        ASSERT_FALSE(HasFatalFailure());
        // The comparison works in both directions, so a forbidden change that went through fails
        // the row as well as a permitted one that did not.
        EXPECT_EQ(row.changed(), row.applied);
    }
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, kCoop) << "the reload showed the co-op with its members";
    EXPECT_EQ(Coop()->GetUserDonatedCount(kElder) >= 1, true);
    // Only the typed remove_coop asked for the co-op again, once.
    ASSERT_TRUE(StepUntil([&] { return Loads() >= loadsBefore + 1; }));
    EXPECT_EQ(Loads(), loadsBefore + 1);
}

// A text of several lines: once one of them ends the player's membership,
// the rest are not his co-op's business.
TEST_F(CoopCommands, LinesAfterThePlayersKickInOneTextAreDropped) {
    // The player serves as a member under the deputy, as the co-op's record says.
    CoopHouseBehaviour::User::GetUser(kMe)->roleRaw = "member";
    // ChatLine gives a finished text, so it is parsed back to JSON here; several lines can then be
    // put into one array and sent as a single text.
    const auto chat = [](const std::string& uid, const std::string& message) {
        return Json::parse(SocketTexts::ChatLine(uid, message, "7", 1));
    };
    // The same sender invites before and after the kick, so his rank cannot be what makes the
    // difference; only the player's membership has changed in between.
    const Json batch = Json::array({
        chat(kDeputy, CoopCommandLine::Compose("invite_send", {"100081"})),
        chat(kDeputy, CoopCommandLine::Compose("kick", {kMe, "Me"})),
        chat(kDeputy, CoopCommandLine::Compose("invite_send", {"100082"})),
    });
    // The co-op is held on to before the kick, because CurrentCoop gives null afterwards and its
    // lists could no longer be reached through it.
    const auto coop = Coop();
    server.PushSocketText(batch.dump());
    ASSERT_TRUE(StepUntil([&] { return CoopHouseBehaviour::data->coopId == 0; }))
        << "the kick ends the membership";
    // One more frame passes so that the line after the kick, were it only put off, would have its
    // chance to show.
    harness->Step();
    EXPECT_TRUE(std::any_of(coop->invitedList.begin(), coop->invitedList.end(),
                            [](const auto& user) { return user->uid == "100081"; }));
    EXPECT_FALSE(std::any_of(coop->invitedList.begin(), coop->invitedList.end(), [](const auto& user) {
        return user->uid == "100082";
    })) << "the line after the kick is dropped";
    EXPECT_FALSE(coop->HasMember(kMe));
    EXPECT_EQ(Coop(), nullptr);
}

// Texts held while the farm loads are replayed once it stands: two
// "update_coop_info" lines load the co-op once, and a held "join" naming the
// player puts him into the co-op it names whatever his current one.
TEST_F(CoopCommands, TheReplayLoadsTheCoopOnceAndTakesTheHeldJoinOfThePlayer) {
    // Closes the gate, pushes the texts, waits until the client has put all of them aside, then
    // opens the gate and replays them. The assertion inside leaves only the lambda, so each caller
    // checks for a fatal failure afterwards.
    const auto hold = [&](const std::vector<std::string>& texts) {
        MainManager::Singleton()->isInited = false;
        // The list may hold texts already, so the wait counts from here.
        const std::size_t held = CoopChatUIBehaviour::deferredSocketMessageList.size();
        for (const std::string& text : texts) {
            server.PushSocketText(text);
        }
        ASSERT_TRUE(StepUntil([&] {
            return CoopChatUIBehaviour::deferredSocketMessageList.size() >= held + texts.size();
        })) << "the farm still loading holds them";
        // The flag has to be set before the replay, since it is what made the client hold the
        // texts back in the first place.
        MainManager::Singleton()->isInited = true;
        CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    };
    const std::size_t loads = Loads();
    hold({SocketTexts::ChatLine(kDeputy, CoopCommandLine::Compose("update_coop_info", {"7"}), "7", 1),
          SocketTexts::ChatLine(kElder, CoopCommandLine::Compose("invite_send", {"100083"}), "7", 2),
          SocketTexts::ChatLine(kMember, CoopCommandLine::Compose("update_coop_info", {"7"}), "7", 3)});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Invited("100083"));
    ASSERT_TRUE(StepUntil([&] { return Loads() == loads + 1 && !Coop()->isWaitLoadData; }));
    // The count was right when the wait ended; thirty further frames give a second load time to
    // show itself.
    for (int i = 0; i < 30; ++i) {
        harness->Step();
    }
    EXPECT_EQ(Loads(), loads + 1) << "one load for both lines";

    // Out of his co-op, the player's held join into co-op 8 takes him there.
    const auto other = CoopHouseBehaviour::CoopData::GetCoopData(8);
    // The answer arrives on a later frame and the callback sets this flag. Co-op 8 has to be
    // loaded first, so that the join finds a member list to enter the player into.
    bool loaded = false;
    other->CheckToLoadDataAndCallback([&] { loaded = true; }, true, true);
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    auto& data = CoopHouseBehaviour::data;
    const auto me = CoopHouseBehaviour::User::GetUser(kMe);
    // The player is taken out by hand, without a command: off the member list, then his own co-op
    // and role. SyncFromCoopUser has to come last, as it carries the user's state over into the
    // client's data.
    Coop()->memberList->erase(std::remove(Coop()->memberList->begin(), Coop()->memberList->end(), me),
                              Coop()->memberList->end());
    me->coopId = 0;
    me->roleRaw.clear();
    data->SyncFromCoopUser();
    ASSERT_EQ(Coop(), nullptr);
    // The line is sent by a member of neither test role and names co-op 8 both as its room and in
    // its fields, while the player has no co-op at all at this point.
    hold({SocketTexts::ChatLine("100021", CoopCommandLine::Compose("join", {kMe, "Me", "8"}), "8", 4)});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(other->HasMember(kMe));
    EXPECT_EQ(data->coopId, 8);
    EXPECT_EQ(Role(kMe), "member");
}

// The client's own lines as the stand-in receives them: the fields in order
// and the system flag the command has.
TEST_F(CoopCommands, TheClientPostsCommandLinesWithTheirSystemFlag) {
    // Starts the record afresh, so that the exact number of sent lines can be checked below.
    server.ClearRequests();
    EXPECT_TRUE(CoopHouseBehaviour::SendCommand("promote", {kMember, "elder"}));
    EXPECT_TRUE(CoopHouseBehaviour::SendCommand("kick", {kOtherMember, "Flax%20Meadow"}));
    // A command with too few fields, or one that is not known, is turned down on the spot: the
    // call returns false and, as the count of two shows, nothing is posted.
    EXPECT_FALSE(CoopHouseBehaviour::SendCommand("kick", {kOtherMember})) << "a field short";
    EXPECT_FALSE(CoopHouseBehaviour::SendCommand("evict", {kOtherMember}));
    // The wait asks for at least two and the check after one more frame for exactly two, so a
    // refused command that was posted all the same would be noticed.
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Coop/chat_send").size() >= 2; }));
    harness->Step();
    const auto sent = server.RequestsTo("Coop/chat_send");
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) {
        const std::string message = request.Param("message").value_or("");
        // The two requests may arrive in either order, so each is told by its command and not by
        // its position.
        const std::string command = CoopCommandLine::CommandOf(message);
        SCOPED_TRACE(command);
        if (command == "promote") {
            // The first and last parts are empty because the line opens and closes with a
            // separator; an ending without it would lack the last one.
            EXPECT_EQ(CoopCommandLine::Parts(message),
                      (std::vector<std::string>{"", "promote", kMember, "elder", ""}));
            EXPECT_EQ(request.Param("system").value_or(""), "1");
        } else {
            EXPECT_EQ(command, "kick");
            EXPECT_EQ(CoopCommandLine::Parts(message),
                      (std::vector<std::string>{"", "kick", kOtherMember, "Flax%20Meadow", ""}));
            EXPECT_FALSE(request.Param("system").has_value());
        }
    }
}

// The stand-in's own line: a member who starts taking part in the co-op
// event is told in the chat, as an event note naming him; an opt-in of one
// who takes part already tells nothing.
TEST_F(CoopCommands, AMemberWhoStartsTakingPartInTheEventIsToldInTheChat) {
    // The expected note is built from the same localised text with the elder's name put in, so the
    // test does not depend on the wording.
    const std::string note = LocalizationManager::GetText("COOP_CHAT_NODE_TASK_PARTICIPATING_TEXT", "Rye Hollow");
    const auto notes = [&note] {
        const auto& lines = CoopChatUIBehaviour::msg();
        // All three must fit: the text, the mark of an event note and the uid of the member it is
        // about. A line typed with the same words would lack the mark.
        return std::count_if(lines.begin(), lines.end(), [&note](const CoopChatUIBehaviour::Data& line) {
            return line.message == note && line.isCoopEvent && line.uid == kElder;
        });
    };
    ASSERT_EQ(notes(), 0);
    // The elder may be taking part already, so he is taken out first; only then is the opt-in
    // after it a true start that has to be told.
    ASSERT_TRUE(Accepted(AsPlayer(*helper, kElder, "url_path=Regatta/optout&coop_id=7")));
    ASSERT_TRUE(Accepted(AsPlayer(*helper, kElder, "url_path=Regatta/optin&coop_id=7")));
    ASSERT_TRUE(StepUntil([&] { return notes() == 1; })) << "the stand-in told the room";
    ASSERT_TRUE(Accepted(AsPlayer(*helper, kElder, "url_path=Regatta/optin&coop_id=7")));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(notes(), 1) << "taking part already, the member is not told again";
}

}  // namespace
}  // namespace testsupport
