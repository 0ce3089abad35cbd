/*
 * Feeds socket texts to CoopChatUIBehaviour and checks which receiver each one changes. The
 * fixture tests send texts through the test server's socket or straight into UpdateMessages, then
 * compare the receivers' state, often as one Seen record. While main->isInited is false, known
 * texts wait in a static list; HandleDeferredSocketMessageList replays them, and so does the first
 * text routed once the flag is true. The flag is therefore the switch a test sets first when it
 * wants direct delivery. The last test parses chat lines without the fixture and clears the static
 * state itself.
 */
#include "src/coop/team/CoopChatUIBehaviour.h"

#include "src/coop/event/CoopEventBehaviour.h"

#include <gtest/gtest.h>

#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/net/ConnectivityFixture.h"
#include "tools/testserver/lib/SocketTexts.h"
#include "tests/support/CoopMembership.h"

namespace {

using testserver::SocketTexts;

// The farm with every receiver of socket texts: the HUD, the chat window, the
// player's market stand, the co-op (id 77) and the co-op event.
class CoopChatUIBehaviourTest : public ConnectivityFixture {
protected:
    // The base set-up comes first because the ui object is used right after it. main->isInited is
    // not touched here, so a test that wants texts delivered at once sets it itself.
    void SetUp() override {
        ConnectivityFixture::SetUp();
        hud = engine::GameObject::Create("Hud")->AddComponent<HudUIBehaviour>();
        chat = engine::GameObject::Create("Chat")->AddComponent<CoopChatUIBehaviour>();
        ui->hudUI = hud;
        ui->coopChatUIBehaviour = chat;
        auto* objects = engine::GameObject::Create("MapObjects")->AddComponent<MapObjectsManager>();
        stand = engine::GameObject::Create("Stand")->AddComponent<MarketStandBehaviour>();
        objects->marketStandBehaviour = stand;
        // The player the help texts below are meant for.
        WWWRequestManager::myUID = "5";
        // An elder: his own invitations come back to him as command lines.
        coop_test::Join(77, {}, "elder");
        // Goods on the player's slots 1 and 2 (0 and 1 on the client).
        stand->data(MarketStandBehaviour::Data(engine::JSONNode::Parse(R"({"list":{"uid":"5",
            "slot_1":{"sname":"wheat","count":3,"cost":9},"slot_2":{"sname":"corn","count":2,"cost":8}}})"),
                                               false, nullptr));
        // The co-op event's race group: the player's co-op and one more.
        CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>();
        // Co-op 77 starts at 0 points, so its later points are exactly what race messages set.
        // Co-op 78 is there only to be removed.
        CoopEventBehaviour::EventCoopRanking::ParserArray(engine::JSONNode::Parse(R"({"members":{"77":0,"78":10}})"),
                                                          CoopEventBehaviour::data->eventRankingList,
                                                          CoopEventBehaviour::data->raceCoopRankingDict);
    }

    // The player's slots a live message marked sold.
    std::size_t SoldSlots() const {
        // Orders of any owner in the static list would count; SetUp puts in only the player's two,
        // so the result runs from 0 to 2.
        std::size_t sold = 0;
        for (const auto& [id, order] : *MarketStandBehaviour::orders()) {
            sold += order.isSoldOut() ? 1 : 0;
        }
        return sold;
    }

    // What race messages changed: the points co-op 77 reached, and each co-op
    // that left the race group (78 starts in it).
    static std::size_t RaceChanges() {
        const auto& race = CoopEventBehaviour::data;
        const auto found = race->raceCoopRankingDict.find(77);
        // A co-op missing from the dictionary reads as 0 points, so this never dereferences the
        // end iterator.
        const int points = found == race->raceCoopRankingDict.end() ? 0 : found->second->regattaPoints;
        // The 1000 marks the departure of 78 and stays clear of the points used here, which reach
        // 120 at most. So 120 means points alone, 1000 means a departure alone, and 1005 would
        // mean both.
        return static_cast<std::size_t>(points) + (race->raceCoopRankingDict.count(78) == 0 ? 1000 : 0);
    }

    // Everything the receivers took so far, in one comparable record.
    struct Seen {
        // The order of these fields is also the order of the values in seen() and in every
        // expected Seen{...}; moving one silently changes the meaning of all those lists.
        std::size_t helps, sales, chatShown, invited, races;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    // The chat count comes from the static message list, not from the window, so it also works
    // with no window present. The invited list needs a current co-op, which the Join in SetUp
    // provides.
    Seen seen() const {
        return {hud->socketHelps.size(),
                SoldSlots(),
                CoopChatUIBehaviour::msg().size(),
                CoopHouseBehaviour::data->CurrentCoop()->invitedList.size(),
                RaceChanges()};
    }

    // Borrowed pointers: SetUp fills them for each test and the fixture never deletes them.
    HudUIBehaviour* hud = nullptr;
    CoopChatUIBehaviour* chat = nullptr;
    MarketStandBehaviour* stand = nullptr;
};

TEST_F(CoopChatUIBehaviourTest, EveryKindPushedByTheServerReachesItsReceiver) {
    // Set before the connection opens, so that pushed texts are delivered at once instead of being
    // held.
    main->isInited = true;
    MainManager::settings->socket_active = true;
    MainManager::settings->socket_host = server.WebSocketUrl();
    // The socket manager takes its parameters from the settings here, so the address and the
    // switch must be written before this call and the connection check must follow it.
    SocketConnectionManager::InitParams(*MainManager::settings);
    CoopChatUIBehaviour::CheckConnection(false);
    // Two texts from the client prove that the connection is up; a push before that would have no
    // one to reach.
    ASSERT_TRUE(RunUntil([this] { return server.SocketTextsReceived().size() >= 2; }));

    // The rows build on each other and must keep their order. The co-op command raises two fields
    // at once: its line is listed in the chat (1 to 2) and its invitation is carried out (0 to 1).
    const struct {
        const char* kind;
        std::string text;
        Seen after;  // cumulative
    } cases[] = {
        {"friend's help", SocketTexts::Help("5", "6", {"12", "13"}, {{"40", "k1"}}), {1, 0, 0, 0, 0}},
        {"market sale", SocketTexts::MarketSale("7", "me", "9", 2, "sold"), {1, 1, 0, 0, 0}},
        {"chat line", SocketTexts::ChatLine("5", "hello", "77", 1700000000, true), {1, 1, 1, 0, 0}},
        {"co-op command",
         SocketTexts::ChatLine("5", CoopHouseBehaviour::CommandLine("invite_send", {"8"}), "77", 1700000001),
         {1, 1, 2, 1, 0}},
        {"race update", SocketTexts::Regatta("77", 120, 1700000002, "normal", "5"), {1, 1, 2, 1, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        server.PushSocketText(c.text);
        // Each expected record differs from the one before, so the wait cannot end before the
        // pushed text has arrived. A text that also changed a wrong receiver would never match,
        // and the wait would fail.
        ASSERT_TRUE(RunUntil([&] { return seen() == c.after; }));
    }
    EXPECT_EQ(hud->socketHelps[0].chop_ids, (std::vector<std::string>{"12", "13"}));
    ASSERT_EQ(hud->socketHelps[0].objectIdKeyDict.size(), 1u);
    EXPECT_EQ(hud->socketHelps[0].objectIdKeyDict[0].second, "k1");
    EXPECT_TRUE(MarketStandBehaviour::orders()->at(1).isSoldOut());  // slot 2, counted from 1
    // Index 0 holds the co-op command, which arrived after "hello".
    EXPECT_EQ(CoopChatUIBehaviour::msg()[1].message, "hello");  // newest first
    EXPECT_EQ(CoopChatUIBehaviour::droppedSocketTexts, 0);
}

// Relies on main->isInited still being false after SetUp, so all six texts go to the held list.
TEST_F(CoopChatUIBehaviourTest, TextsBeforeTheFarmIsReadyAreHeldAndReplayedOnceInOrder) {
    const std::vector<std::string> texts = {
        SocketTexts::ChatLine("5", "first", "77", 1),
        SocketTexts::Help("5", "6", {"12"}, {}),
        SocketTexts::MarketSale("7", "me", "9", 1, "sold"),
        SocketTexts::ChatLine("6", "second", "77", 2, true),
        // Held points are stale once the farm has loaded; a departure is not.
        SocketTexts::Regatta("77", 5, 3, "normal", "5"),
        SocketTexts::Regatta("78", 0, 4, "removed", "6"),
    };
    for (const auto& text : texts) {
        CoopChatUIBehaviour::UpdateMessages(text);
    }
    // Being held must leave no trace in a receiver; otherwise the replay would apply the text a
    // second time.
    EXPECT_EQ(seen(), (Seen{0, 0, 0, 0, 0}));
    EXPECT_EQ(CoopChatUIBehaviour::deferredSocketMessageList.size(), texts.size());

    // The farm's set-up replays them before it marks itself initialised.
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    // One help, one sale and two chat lines arrive. The race value is 1000 and not 1005: the 5
    // held points for co-op 77 are skipped, while the removal of 78 is applied.
    EXPECT_EQ(seen(), (Seen{1, 1, 2, 0, 1000}));
    ASSERT_EQ(CoopChatUIBehaviour::msg().size(), 2u);
    EXPECT_EQ(CoopChatUIBehaviour::msg()[1].message, "first");
    EXPECT_EQ(CoopChatUIBehaviour::msg()[0].message, "second");
    // The first replay emptied the list, so a second one changes nothing; replaying again would
    // have given four chat lines.
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    EXPECT_EQ(seen(), (Seen{1, 1, 2, 0, 1000}));

    // A text held between the replay and the end of the set-up goes out
    // before the first text routed once the farm is ready.
    CoopChatUIBehaviour::UpdateMessages(SocketTexts::ChatLine("5", "late", "77", 4));
    main->isInited = true;
    // Routing "live" first sends out the held "late". With the newest line in front, the history
    // then reads live, late, second, first.
    CoopChatUIBehaviour::UpdateMessages(SocketTexts::ChatLine("5", "live", "77", 5));
    ASSERT_EQ(CoopChatUIBehaviour::msg().size(), 4u);
    EXPECT_EQ(CoopChatUIBehaviour::msg()[1].message, "late");
    EXPECT_EQ(CoopChatUIBehaviour::msg()[0].message, "live");
    EXPECT_TRUE(CoopChatUIBehaviour::deferredSocketMessageList.empty());
}

TEST_F(CoopChatUIBehaviourTest, ChatLinesWithoutAChatWindowGoToTheKeptHistoryNewestFirst) {
    main->isInited = true;
    // Without the window, the lines can only end up in the static history that msg() returns.
    ui->coopChatUIBehaviour.Reset();
    for (int i = 0; i < 60; ++i) {
        CoopChatUIBehaviour::UpdateMessages(SocketTexts::ChatLine("5", "line " + std::to_string(i), "77", i));
    }
    // The co-op configuration's limit of 50, and one more.
    ASSERT_EQ(CoopChatUIBehaviour::msg().size(), 51u);
    EXPECT_EQ(CoopChatUIBehaviour::msg().front().message, "line 59");
    EXPECT_EQ(CoopChatUIBehaviour::msg().back().message, "line 9");
}

TEST_F(CoopChatUIBehaviourTest, MalformedAndUnknownTextsAreDroppedWithALogLineAndNeverHeld) {
    // Each text fails in its own way: empty, cut-off JSON, an array instead of an object, an
    // unknown type, keys without a value, plain words, a help text lacking its other fields. The
    // last opens 100000 nested objects, so the depth of the input must not bring the parser down.
    const std::vector<std::string> junk = {
        "",
        "{\"type\":\"chat\",",
        "[1,2,3]",
        R"({"type":"weather","rain":true})",
        "type=market&uid=7&owner=me&status=sold&slot",
        "hello there",
        "uid=5&friend_id=6",
        "uid=5&chop_help",
        std::string(100000, '{'),
    };
    // Junk has to be refused on arrival in both states; if it were held while loading, it would
    // take up places in the bounded list.
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "farm ready" : "farm loading");
        main->isInited = ready;
        // Without this, the log line of the first pass would satisfy the check of the second.
        logLines.clear();
        // The counter is not cleared between the two passes, so each pass looks at its own
        // difference of nine: 0 to 9, then 9 to 18.
        const int before = CoopChatUIBehaviour::droppedSocketTexts;
        for (const auto& text : junk) {
            CoopChatUIBehaviour::UpdateMessages(text);
        }
        EXPECT_EQ(CoopChatUIBehaviour::droppedSocketTexts - before, static_cast<int>(junk.size()));
        EXPECT_TRUE(CoopChatUIBehaviour::deferredSocketMessageList.empty());
        EXPECT_EQ(seen(), (Seen{0, 0, 0, 0, 0}));
        EXPECT_TRUE(LogContains("socket text dropped"));
    }
}

TEST_F(CoopChatUIBehaviourTest, HeldTextsAreBoundedByDroppingTheOldest) {
    const std::size_t extra = 10;
    for (std::size_t i = 0; i < CoopChatUIBehaviour::MAX_DEFERRED_SOCKET_MESSAGES + extra; ++i) {
        CoopChatUIBehaviour::UpdateMessages(SocketTexts::ChatLine("5", std::to_string(i), "77", 1));
    }
    ASSERT_EQ(CoopChatUIBehaviour::deferredSocketMessageList.size(), CoopChatUIBehaviour::MAX_DEFERRED_SOCKET_MESSAGES);
    // Texts pushed out of the full list are counted in the same counter as malformed ones.
    EXPECT_EQ(CoopChatUIBehaviour::droppedSocketTexts, static_cast<int>(extra));
    EXPECT_TRUE(LogContains("the oldest is dropped"));
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    // The newest held text is replayed last, so it is the chat's newest line.
    EXPECT_EQ(CoopChatUIBehaviour::msg().front().message,
              std::to_string(CoopChatUIBehaviour::MAX_DEFERRED_SOCKET_MESSAGES + extra - 1));
}

TEST_F(CoopChatUIBehaviourTest, MarketTextsReachOnlyTheStandTheyConcern) {
    main->isInited = true;
    // The stand is not restored between rows, so the one row that sells a slot must stay last;
    // placed earlier, its sold slot would be counted in the rows after it. Slot 5 does not exist
    // because SetUp fills only slots 1 and 2.
    const struct {
        const char* name;
        std::string text;
        bool applied;
    } cases[] = {
        {"another owner", SocketTexts::MarketSale("7", "42", "9", 2, "sold"), false},
        {"own stand cancel", SocketTexts::MarketSale("7", "me", "9", 2, "cancel"), false},
        {"no such slot", SocketTexts::MarketSale("7", "me", "9", 5, "sold"), false},
        {"a chat line quoting a sale",
         SocketTexts::ChatLine("5", "type=market&uid=7&owner=me&buyer=9&slot=2&status=sold", "77", 1), false},
        {"own stand sold", SocketTexts::MarketSale("7", "me", "9", 2, "sold"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoopChatUIBehaviour::UpdateMessages(c.text);
        EXPECT_EQ(SoldSlots(), c.applied ? 1u : 0u);
        // No sale text, applied or not, may be taken for a friend's help.
        EXPECT_TRUE(hud->socketHelps.empty());
    }
}

// The quoted sale takes the held path here, so its kind must still be recognised as chat when the
// replay reads it.
TEST_F(CoopChatUIBehaviourTest, AHeldChatLineQuotingASaleChangesNoSlotOnItsReplay) {
    CoopChatUIBehaviour::UpdateMessages(
        SocketTexts::ChatLine("5", "type=market&uid=7&owner=me&buyer=9&slot=2&status=sold", "77", 1));
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    EXPECT_EQ(SoldSlots(), 0u);
    ASSERT_EQ(CoopChatUIBehaviour::msg().size(), 1u);

    // The same sale sent as a text of its own does mark the slot, which shows that the quote had
    // named a slot that could be sold.
    CoopChatUIBehaviour::UpdateMessages(SocketTexts::MarketSale("7", "me", "9", 2, "sold"));
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    EXPECT_EQ(SoldSlots(), 1u);
}

// A ship help request reads as its display text under its author's id; the
// request is registered even from a line that is not kept, and a line whose
// request was given is no longer read.
TEST(CoopChatLineRecord, AShipHelpRequestReadsAsItsRequestUnderItsAuthor) {
    // There is no fixture here, so help requests registered by earlier tests are cleared first; a
    // request already marked as given would make its line vanish from the result.
    CoopChatUIBehaviour::ResetStaticParams();
    ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(
        engine::JSONNode::Parse(R"({"locale":{"COOP_CHAT_NODE_HELP_SHIP_TEXT":"{0} needs a hand"}})")));
    // The values are pasted into the JSON unescaped, so names and messages used here must not
    // contain a quote or a backslash.
    const auto line = [](const std::string& type, const std::string& uid, const std::string& name,
                         const std::string& message) {
        return engine::JSONNode::Parse(R"({"type":")" + type + R"(","uid":")" + uid + R"(","player_name":")" + name +
                                       R"(","message":")" + message + R"("})");
    };
    const auto help = [](const std::vector<std::string>& fields) {
        return CoopHouseBehaviour::CommandLine("help_order_ship", fields);
    };
    struct Row {
        const char* name;
        engine::JSONNode json;
        bool kept;
        bool isHelp;
        std::string text, helpID, requestID;
    };
    // With three fields, the first becomes the help id and the other two are joined as the request
    // id: 1000 and 3 give 1000_3. With two fields the line still reads as help, but both ids stay
    // empty. Angle brackets in a name are swapped for look-alike characters, so the name cannot
    // act as a text tag. The command's bare word is ordinary chat.
    const std::vector<Row> rows = {
        {"a full request", line("chat", "5", "Ann", help({"pier_a", "1000", "3"})), true, true,
         "Ann needs a hand", "pier_a", "1000_3"},
        {"a tag in the name", line("chat", "6", "<b>Bo</b>", help({"pier_a", "1000", "3"})), true, true,
         "\u3008b\u3009Bo\u3008/b\u3009 needs a hand", "pier_a", "1000_3"},
        {"too few parts: a help line without a request", line("chat", "5", "Ann", help({"pier_a", "1000"})),
         true, true, "Ann needs a hand", "", ""},
        {"an ordinary line", line("chat", "5", "Ann", "help_order_ship"), true, false, "help_order_ship", "", ""},
        {"not a chat line", line("note", "7", "Cy", help({"pier_a", "2000", "1"})), false, false, "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto lines = CoopChatUIBehaviour::Data::ParseArray(row.json);
        ASSERT_EQ(lines.size(), row.kept ? 1u : 0u);
        if (!row.kept) {
            continue;
        }
        EXPECT_EQ(lines[0].isHelp, row.isHelp);
        EXPECT_EQ(lines[0].message, row.text);
        EXPECT_EQ(lines[0].helpID, row.helpID);
        EXPECT_EQ(lines[0].helpRequestID, row.requestID);
    }
    // Registered open under each author, the line not kept among them; never
    // under a name the text could give.
    for (const auto& [uid, id] : {std::pair{"5", "1000_3"}, std::pair{"6", "1000_3"}, std::pair{"7", "2000_1"}}) {
        // Marks the request as given, after which the check must report it. The last argument
        // selects the kind of help: false for these ship requests, true for the tree help checked
        // below.
        CoopChatUIBehaviour::RemoveHelpMessage(uid, id, false);
        EXPECT_TRUE(CoopChatUIBehaviour::CheckRemoveHelpMessage(uid, id));
    }
    EXPECT_FALSE(CoopChatUIBehaviour::CheckRemoveHelpMessage("5", "1000_3", true)) << "tree help is another kind";
    EXPECT_TRUE(CoopChatUIBehaviour::Data::ParseArray(rows[0].json).empty()) << "a given help is no longer read";
    EXPECT_EQ(CoopChatUIBehaviour::Data::ParseArray(rows[1].json).size(), 0u);
    // Author 8 asks with the same id 1000_3 that was given for 5 and 6, and the line is still
    // kept, because a request is known by author and id together.
    EXPECT_EQ(CoopChatUIBehaviour::Data::ParseArray(line("chat", "8", "Di", help({"pier_a", "1000", "3"}))).size(),
              1u)
        << "the same request of another author is another request";
    // The text template and the registered requests are static and would otherwise leak into the
    // tests that follow.
    LocalizationManager::ResetStaticParams();
    CoopChatUIBehaviour::ResetStaticParams();
}

}  // namespace
