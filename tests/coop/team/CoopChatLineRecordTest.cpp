// How a chat line reads: the record's fields and defaults, and every command
// line the chat shows, as one table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/net/Url.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "tests/support/CoopMembership.h"

namespace {

using Data = CoopChatUIBehaviour::Data;

using coop_test::Command;

// The same without the closing separator: one part short.
std::string Short(const std::vector<std::string>& fields) {
    // Command closes its text with the separator, so cutting that many characters off the end
    // drops the last, empty part. The part counts in the rows below include an empty part before
    // the command's name: Short({"join", "8"}) is the row called "3 parts", while Command of the
    // same fields would have four.
    const std::string text = Command(fields);
    return text.substr(0, text.size() - std::string(CoopHouseBehaviour::MESSAGE_SEPARATOR).size());
}

// The author is uid "5", of co-op 7, with the role elder. Tests that mark help as given rely on
// that uid, because the mark is kept by author and request.
engine::JSONNode Line(const std::string& message, const std::string& name = "Ann", const std::string& type = "chat") {
    engine::JSONNode line = engine::JSONNode::Parse(R"({"uid":"5","coop_id":7,"ts":1700000000,"player_level":12,
        "membership_type":"elder"})");
    // Set through the node rather than pasted into the JSON text, so quotes, brackets and
    // separators in a message need no escaping here.
    line["message"] = message;
    line["player_name"] = name;
    line["type"] = type;
    return line;
}

// Message numbers and help marks live in statics, so each test starts and ends with a reset;
// otherwise one test's given help could drop another test's lines.
class CoopChatLineRecord : public ::testing::Test {
protected:
    void SetUp() override {
        CoopChatUIBehaviour::ResetStaticParams();
        CoopHouseBehaviour::ResetStaticParams();
        // Only the texts these tests display are loaded. The request text puts its arguments in
        // reverse, name as {0} and count as {1}, so 4 planks read "needs 4 Plank" and a swap of
        // the two would show. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(engine::JSONNode::Parse(R"({"locale":{
            "COOP_ROLE_ELDER":"Elder",
            "COOP_CHAT_NODE_TASK_PARTICIPATING_TEXT":"{0} takes part",
            "COOP_CHAT_NODE_REQUEST_TEXT":"needs {1} {0}",
            "COOP_CHAT_NODE_TASK_MILESTONE_REACHED_TEXT":"[{0}] milestone {1}",
            "COOP_CHAT_NODE_LEFT_COOP_TEXT":"{0} left",
            "COOP_CHAT_NODE_JOIN_COOP_TEXT":"{0} joined",
            "COOP_CHAT_NODE_TASK_COMPLETE_TEXT":"{0} scored {1}",
            "COOP_CHAT_NODE_HELP_SHIP_TEXT":"{0} asks for ship help",
            "COOP_CHAT_NODE_HELP_TREE_REMOVE_TEXT":"{0} asks for tree help",
            "material_plank":"Plank"}})")));
    }
    void TearDown() override {
        LocalizationManager::ResetStaticParams();
        CoopChatUIBehaviour::ResetStaticParams();
        CoopHouseBehaviour::ResetStaticParams();
    }
};

TEST_F(CoopChatLineRecord, ReadsEveryFieldAndDefaultsMissingOnes) {
    const Data line(Line("hi"));
    EXPECT_EQ(line.uid, "5");
    EXPECT_EQ(line.message, "hi");
    EXPECT_EQ(line.coop_id, 7);
    EXPECT_EQ(line.ts, 1700000000);
    EXPECT_EQ(line.player_level, 12);
    EXPECT_EQ(line.player_name, "Ann");
    // The role is kept twice: member_type as sent, membership_type as the title found under
    // COOP_ROLE_ELDER.
    EXPECT_EQ(line.member_type, "elder");
    EXPECT_EQ(line.membership_type, "Elder");
    EXPECT_EQ(line.type, "chat");

    // Wrong and missing values fall back instead of failing the read: a ts that is text becomes 0,
    // and a role without a title text gives an empty title, not the name of the key.
    const Data empty(engine::JSONNode::Parse(R"({"membership_type":"captain","ts":"soon"})"));
    EXPECT_EQ(empty.ts, 0);
    EXPECT_EQ(empty.coop_id, 0) << "no membership record: nothing to take the co-op from";
    EXPECT_EQ(empty.member_type, "captain");
    EXPECT_EQ(empty.membership_type, "") << "an unknown role has no title";
    EXPECT_TRUE(empty.uid.empty() && empty.message.empty() && empty.player_name.empty());
}

TEST_F(CoopChatLineRecord, ALineWithoutItsCoopBelongsToThePlayersOwn) {
    coop_test::Join(7);
    // Zero, missing and negative numbers all count as no co-op, so each line takes 7 from the
    // membership joined above.
    for (const char* json : {R"({"coop_id":0})", R"({})", R"({"coop_id":-3})"}) {
        EXPECT_EQ(Data(engine::JSONNode::Parse(json)).coop_id, 7) << json;
    }
    // A number sent as a string is read as a number, and a valid one wins over the player's own
    // co-op.
    EXPECT_EQ(Data(engine::JSONNode::Parse(R"({"coop_id":"9"})")).coop_id, 9);
}

// Every command the chat shows, with the parts it needs, one short of them,
// and the names it shows: the author's with its brackets replaced, a member's
// from the command's fields decoded and replaced too.
TEST_F(CoopChatLineRecord, CommandLinesReadAsTheirDisplayTexts) {
    const std::string tagged = "<b>Bo</b>";
    const std::string shownTagged = "\u3008b\u3009Bo\u3008/b\u3009";
    // Encoding hides the angle brackets, so they can be replaced only after the field is decoded;
    // the other order would let a tag through into the shown text.
    const std::string encodedName = engine::Url::Encode("Cy <i>& Di");
    // At most one flag is set in a row. A kick gets a display text like a leave but sets none of
    // them, so the flags cannot be derived from the text having changed.
    struct Row {
        const char* name;
        std::string message;
        std::string author;
        std::string shown;
        bool isCoopEvent, isRequest, isHelp;
    };
    // A command that is too short, unknown or has a count that is no number must come back
    // unchanged and without a flag, so those rows expect their own input as the shown text. Task
    // complete shows the author and only its last field: "120" appears, "5", "t1" and "9" do not.
    const std::vector<Row> rows = {
        {"an ordinary line", "hello <b>all</b>", "Ann", "hello <b>all</b>", false, false, false},
        {"participating", Command({"participating"}), tagged, shownTagged + " takes part", true, false, false},
        {"request", Command({"request", "material_plank", "4"}), "Ann", "needs 4 Plank", false, true, false},
        {"request, 4 parts", Short({"request", "material_plank", "4"}), "Ann", Short({"request", "material_plank", "4"}),
         false, false, false},
        {"request, no count", Command({"request", "material_plank", "four"}), "Ann",
         Command({"request", "material_plank", "four"}), false, false, false},
        {"milestone", Command({"milestone_reached", "3"}), "Ann", "[] milestone 3", true, false, false},
        {"milestone, 2 parts", Short({"milestone_reached"}), "Ann", Short({"milestone_reached"}), false, false, false},
        {"leave", Command({"leave", "8", encodedName}), "Ann", "Cy \u3008i\u3009& Di left", true, false, false},
        {"kick", Command({"kick", "8", encodedName}), "Ann", "Cy \u3008i\u3009& Di left", false, false, false},
        {"join", Command({"join", "8", encodedName, "7"}), "Ann", "Cy \u3008i\u3009& Di joined", true, false, false},
        {"join, 3 parts", Short({"join", "8"}), "Ann", Short({"join", "8"}), false, false, false},
        {"task complete", Command({"task_complete", "5", "t1", "9", "120"}), tagged, shownTagged + " scored 120", true,
         false, false},
        {"task complete, 5 parts", Short({"task_complete", "5", "t1", "9"}), "Ann",
         Short({"task_complete", "5", "t1", "9"}), false, false, false},
        {"ship help", Command({"help_order_ship", "pier_a", "1000", "3", "x"}), tagged,
         shownTagged + " asks for ship help", false, false, true},
        {"tree help", Command({"help_tree_remove", "7301", "x"}), "Ann", "Ann asks for tree help", false, false, true},
        {"an unknown command", Command({"promote", "8", "elder"}), "Ann", Command({"promote", "8", "elder"}), false,
         false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A single object is accepted as well as an array and gives a list of one.
        const auto lines = Data::ParseArray(Line(row.message, row.author));
        ASSERT_EQ(lines.size(), 1u);
        const Data& line = lines[0];
        EXPECT_EQ(line.message, row.shown);
        EXPECT_EQ(line.isCoopEvent, row.isCoopEvent);
        EXPECT_EQ(line.isRequest, row.isRequest);
        EXPECT_EQ(line.isHelp, row.isHelp);
        EXPECT_EQ(line.player_name, row.author) << "the record keeps the name as sent";
    }
    const Data request = Data::ParseArray(Line(Command({"request", "material_plank", "4"})))[0];
    EXPECT_EQ(request.requestSname, "material_plank");
    EXPECT_EQ(request.requestCount, 4);
    // The ship's request id joins two fields of the command with an underscore: "1000" and "3"
    // give "1000_3".
    const Data ship = Data::ParseArray(Line(Command({"help_order_ship", "pier_a", "1000", "3", "x"})))[0];
    EXPECT_EQ(ship.helpID, "pier_a");
    EXPECT_EQ(ship.helpRequestID, "1000_3");
    const Data tree = Data::ParseArray(Line(Command({"help_tree_remove", "7301", "x"})))[0];
    EXPECT_EQ(tree.helpSID, 7301u);
    EXPECT_EQ(tree.helpRequestID, "7301");
    // The line is still kept when the id cannot be read as a number; only helpSID falls to 0.
    EXPECT_EQ(Data::ParseArray(Line(Command({"help_tree_remove", "oak", "x"})))[0].helpSID, 0u)
        << "a tree id that is no number";
}

TEST_F(CoopChatLineRecord, AnArrayKeepsItsChatLinesInOrderAndNumbersEveryLineRead) {
    engine::JSONNode batch = engine::JSONNode::Parse("[]");
    batch.Add(Line("first"));
    batch.Add(Line("not shown", "Ann", "regatta"));
    batch.Add(Line("second"));
    // The expected numbers are relative to this value, so the test does not depend on where
    // counting starts. Three lines are read, taking before, before + 1 and before + 2, and the
    // counter ends at before + 3.
    const int before = CoopChatUIBehaviour::lastMessageIndex;
    const auto lines = Data::ParseArray(batch);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "first");
    EXPECT_EQ(lines[1].message, "second");
    EXPECT_EQ(lines[0].messageOrderIndex, before);
    EXPECT_EQ(lines[1].messageOrderIndex, before + 2) << "the dropped line took a number too";
    EXPECT_EQ(CoopChatUIBehaviour::lastMessageIndex, before + 3);

    // Bad lines in a batch do not stop the others.
    const auto mixed = Data::ParseArray(engine::JSONNode::Parse(
        R"([7, {"type":"chat","message":"no author"}, "text", {"type":"chat","message":"last"}])"));
    // The number and the bare string are skipped, while the line without an author is kept with
    // its missing fields at their defaults, which leaves two.
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[1].message, "last");
}

// A help line is registered from any line read, also one not kept; once its
// help is given it is no longer read.
TEST_F(CoopChatLineRecord, AGivenTreeHelpIsDroppedFromLaterReads) {
    const engine::JSONNode asked = Line(Command({"help_tree_remove", "7301", "x"}));
    ASSERT_EQ(Data::ParseArray(asked).size(), 1u) << "kept before the mark";
    // Reading the line registers the request but does not mark it as given, so it would still be
    // shown.
    EXPECT_FALSE(CoopChatUIBehaviour::CheckRemoveHelpMessage("5", "7301", true));
    // The type "note" keeps this line out of the result, which is why the result is ignored; the
    // read matters only for registering request 7302.
    Data::ParseArray(Line(Command({"help_tree_remove", "7302", "x"}), "Ann", "note"));
    CoopChatUIBehaviour::RemoveHelpMessage("5", "7302", true);
    EXPECT_TRUE(CoopChatUIBehaviour::CheckRemoveHelpMessage("5", "7302"));

    CoopChatUIBehaviour::RemoveHelpMessage("5", "7301", true);
    // The same node that gave one line above now gives none, so the mark is checked on every read
    // and not just when a line first arrives.
    EXPECT_TRUE(Data::ParseArray(asked).empty());
    EXPECT_FALSE(CoopChatUIBehaviour::CheckRemoveHelpMessage("5", "7301", false)) << "ship help is another kind";
}

}  // namespace
