// The co-op chat's rows against the stand-in: each kind of line drawn as its
// kind, the donations a player makes from a member's request line (taps too
// close together, more than the stock, the day's allowance, a full request,
// a refusal) and the visit of a member who asked for help. Other members are
// played by sending their requests over HTTP; their lines reach the client
// over the real socket.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatElementLook.h"
#include "src/coop/team/CoopChatElementUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/OtherPlayer.h"

namespace testsupport {
namespace {

using coop_team_test::kMember;
using coop_team_test::kPlayer;
using Json = nlohmann::json;
using Row = CoopChatElementUIBehaviour;
using Kind = CoopChatElementUIBehaviour::Kind;

// Another member of co-op 7 in the world.
constexpr const char* kLeaver = "100011";
// The query strings and the room text below spell this number out as coop_id=7, so a change here
// has to be made there too.
constexpr long long kCoopNumber = 7;
constexpr const char* kWheat = "material_wheat";

using coop_test::Command;

// A part under a hidden parent counts as not shown, and so does a part that is null. A check that
// something is hidden therefore also passes when the row has no such part.
bool Shown(const engine::Component* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }
bool Shown(const engine::GameObject* part) { return part != nullptr && part->activeInHierarchy(); }

class CoopChatLine : public OffscreenFarmFixture {
protected:
    CoopChatLine() : OffscreenFarmFixture("coop-chat-line") {}

    void SetUp() override {
        // The stock goes to the server before the base set-up runs, so that the client's holdings
        // start from it. Setting it later would leave the client with another count than the
        // donation tests expect.
        server.SetPlayerItem(kPlayer, kWheat, stock);
        OffscreenFarmFixture::SetUp();
        // A fatal failure inside the base set-up returns only from that function, so it has to be
        // looked for here before the server is used further.
        if (HasFatalFailure()) {
            return;
        }
        // The other players act over a connection of their own. The client under test learns of
        // what they do only from the socket or from reading the co-op again.
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        // The world gives the member a request with donations he has not yet
        // taken; he takes them, so that he may ask anew.
        const Json collected = As(kMember, "url_path=Coop/request_collect&coop_id=7");
        // The new request made by MemberRequests depends on this step, so a refusal ends the
        // set-up here with the server's answer in the message.
        ASSERT_TRUE(Accepted(collected)) << collected.dump();
        // The player owns co-op 7 with the member, as the world has it; the
        // co-op's record is read from the stand-in.
        coop_test::Join(static_cast<int>(kCoopNumber), {kMember}, "owner");
        // Needs the membership joined just above: without it there is no current co-op to load.
        ReloadCoop();
        ASSERT_FALSE(HasFatalFailure());
        // Tests post and push lines as soon as set-up ends, so it first waits for the client's
        // text that enters the room. The whole text is compared, with the player's uid and the
        // co-op's number in it.
        ASSERT_TRUE(StepUntil([&] { return Received("uid=" + std::string(kPlayer) + "&coop_room_enter=1&coop_id=7"); }))
            << "the chat enters the co-op's room";
    }

    // Socket texts and the helper's answers come on other threads: a frame
    // still waiting gives them a millisecond.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The frame limit turns an answer that does not come into a false result instead of an
        // endless wait, so callers have to check what is returned.
        return StepUntilDelivered(done, maxFrames);
    }

    bool Received(const std::string& text) const {
        for (const std::string& got : server.SocketTextsReceived()) {
            if (got == text) {
                return true;
            }
        }
        return false;
    }

    Json As(const std::string& uid, const std::string& query) {
        return testsupport::AsPlayer(*helper, uid, query);
    }
    static bool Accepted(const Json& answer) { return testsupport::Accepted(answer); }
    // A line to the co-op's chat as another player's client posts it: the
    // text escaped once more, a system command as a system line.
    Json Post(const std::string& uid, const std::string& message) {
        return testsupport::PostChatLine(*helper, uid, message);
    }

    // The member asks for `count` of an item and says so in the chat; the
    // player's client reads the co-op again, which brings the request.
    void MemberRequests(int count) {
        // The order matters in three steps: the request must exist on the server, then in the
        // client's record of the co-op, and only then may the line arrive. A request line that
        // matches no request in the record is drawn as a plain member line without a donation
        // panel. Assertions in here return only from this helper, so callers check HasFatalFailure
        // afterwards.
        const Json created = As(kMember, "url_path=Coop/request_create&coop_id=7&res_name=" + std::string(kWheat) +
                                             "&res_count=" + std::to_string(count));
        ASSERT_TRUE(Accepted(created)) << created.dump();
        ReloadCoop();
        ASSERT_TRUE(Accepted(Post(kMember, Command({"request", kWheat, std::to_string(count), "1"}))));
    }
    void ReloadCoop() {
        // Runs the same load the client uses and steps frames until its callback has fired.
        // Anything the helper connection changed, such as requests, donations or roles, can be
        // relied on in the client's record only after this returns without a fatal failure.
        const auto coop = CoopHouseBehaviour::data->CurrentCoop();
        ASSERT_NE(coop, nullptr);
        bool reloaded = false;
        coop->CheckToLoadDataAndCallback([&] { reloaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&] { return reloaded; }));
    }

    // The chat as the HUD's chat button opens it, at rest.
    CoopChatUIBehaviour* OpenChat() {
        // Problems are recorded with ADD_FAILURE and a null return, because the ASSERT macros need
        // a function that returns void. Callers therefore assert that the result is not null.
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        if (hud == nullptr || !hud->coopChatButton) {
            ADD_FAILURE() << "the HUD has its chat button";
            return nullptr;
        }
        engine::EventSystem::Click(CentreOf(*hud->coopChatButton));
        CoopChatUIBehaviour* chat = nullptr;
        // Being active is not enough: while the window is still in transition its parts are
        // moving, and later taps are aimed at the centre of a part on the screen.
        const bool open = StepUntil([&] {
            chat = CoopChatUIBehaviour::Singleton();
            return chat != nullptr && chat->baseUI && chat->baseUI->isActive() && !chat->baseUI->isInTransition();
        });
        if (!open) {
            ADD_FAILURE() << "the chat opens";
            return nullptr;
        }
        return chat;
    }

    // The open chat's row of the newest line whose text is `message` as
    // received, once it is there.
    Row* RowOf(const std::function<bool(const CoopChatUIBehaviour::Data&)>& which) {
        // Rows are held newest first, so the first match is the newest line that fits. Null means
        // that no such row came within the frame limit; nothing is recorded as failed, so callers
        // must check. The pointer is good only until the chat makes its rows anew, after which the
        // row has to be looked up again.
        Row* found = nullptr;
        StepUntil([&] {
            CoopChatUIBehaviour* chat = CoopChatUIBehaviour::Singleton();
            if (chat == nullptr) {
                return false;
            }
            for (const auto& ref : chat->rows()) {
                // Rows of other types are passed over instead of ending the search.
                if (auto* row = dynamic_cast<Row*>(ref.Get()); row != nullptr && which(row->data())) {
                    found = row;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    Row* RequestRow() {
        // The uid keeps the player's own request lines out, since those have no donation panel.
        return RowOf([](const CoopChatUIBehaviour::Data& line) { return line.isRequest && line.uid == kMember; });
    }
    // The row's panel shows the member's request as the co-op holds it.
    bool PanelUp(Row* row) { return row != nullptr && row->request() && Shown(row->requestPanel.Get()); }

    // A tap on the row's donate button, then `seconds` of real time.
    void TapDonate(Row& row, double seconds = 0.25) {
        // The wait after the tap decides whether the next one counts. The default of 0.25 seconds
        // is long enough for a following tap to be taken, while 0.1 seconds is not. Real time is
        // moved on before the frame is stepped, so the row sees the new time in that frame.
        ASSERT_TRUE(row.donateButton);
        engine::EventSystem::Click(CentreOf(*row.donateButton));
        harness->AdvanceRealtime(seconds);
        harness->Step();
    }

    // This counts requests that reached the server, accepted or not, and includes those sent
    // through the helper connection. Tests that prepare earlier donations have to add them to the
    // number they expect.
    std::size_t DonationsSent() const { return server.RequestsTo("Coop/request_donate").size(); }
    // The "donate" lines the player posted, in the order sent.
    std::vector<std::string> DonateLinesPosted() const {
        std::vector<std::string> lines;
        for (const auto& request : server.RequestsTo("Coop/chat_send")) {
            // The message is posted escaped, so it is decoded before it is compared with a text
            // from Command. A request without a message counts as empty and is left out.
            const std::string message = engine::Url::Decode(request.Param("message").value_or(""));
            if (request.Param("uid") == std::string(kPlayer) && message.find("donate") != std::string::npos) {
                lines.push_back(message);
            }
        }
        return lines;
    }
    static int Xp() { return ProfileManager::xp(); }

    // Read once, in SetUp, so a derived fixture has to change it in its constructor.
    long long stock = 3;
    std::unique_ptr<httplib::Client> helper;
};

// --- the kinds of rows ------------------------------------------------------------------------------------

TEST_F(CoopChatLine, EachKindOfLineIsDrawnAsItsKind) {
    // Gives the co-op an open request for wheat. It is what separates two of the cases below: the
    // line asking for wheat becomes a Request row, while the one asking for corn finds no request
    // and stays a Member row.
    MemberRequests(10);
    ASSERT_FALSE(HasFatalFailure());
    // The flags say which parts are visible. An event note hides the author's parts and the usual
    // message text and uses its own event text, and a request shows its panel in place of the
    // text.
    struct Case {
        const char* name;
        std::string uid;
        std::string message;
        // The role as sent, which also picks the background: an owner's line gets the leader
        // picture where other members get the normal one.
        std::string role;
        Kind kind;
        const char* sprite;
        bool author;   // name, avatar, role and time shown
        bool text;     // the message text shown
        // True only for another player's help call; the player's own call offers no visit.
        bool visit;
        bool panel;
    };
    // Being the player's own line comes before what the line says: his help call, request and kick
    // note are all of kind Own, with plain text and no button or panel. A kick is no event for
    // anybody, while join and leave are. The position in this list is used below to find each
    // case's row.
    const std::vector<Case> cases = {
        {"own line", kPlayer, "my own words", "owner", Kind::Own, "coop_chat_message_own", true, true, false, false},
        {"member line", kMember, "a member's words", "member", Kind::Member, "coop_chat_message_normal", true, true,
         false, false},
        {"owner's line", "100004", "the owner speaks", "owner", Kind::Member, "coop_chat_message_leader", true, true,
         false, false},
        {"join note", kMember, Command({"join", "100005", "New%20Farmer", "7"}), "member", Kind::Event,
         "coop_chat_message_special", false, false, false, false},
        {"leave note", kMember, Command({"leave", kMember, "Old%20Farmer"}), "member", Kind::Event,
         "coop_chat_message_special", false, false, false, false},
        {"kick note", kPlayer, Command({"kick", "100006", "Gone%20Farmer"}), "owner", Kind::Own,
         "coop_chat_message_own", true, true, false, false},
        {"kick note by a member", kMember, Command({"kick", "100006", "Gone%20Farmer"}), "member", Kind::Member,
         "coop_chat_message_normal", true, true, false, false},
        {"help call", kMember, Command({"help_order_ship", "outmap_ship_orders", "1700000000", "0"}), "member",
         Kind::Help, "coop_chat_message_normal", true, true, true, false},
        {"own help call", kPlayer, Command({"help_order_ship", "outmap_ship_orders", "1700000000", "1"}), "owner",
         Kind::Own, "coop_chat_message_own", true, true, false, false},
        {"request for another item", kMember, Command({"request", "material_corn", "5", "1"}), "member", Kind::Member,
         "coop_chat_message_normal", true, true, false, false},
        {"request", kMember, Command({"request", kWheat, "10", "1"}), "member", Kind::Request,
         "coop_chat_message_normal", true, false, false, true},
        {"own request", kPlayer, Command({"request", kWheat, "4", "1"}), "owner", Kind::Own, "coop_chat_message_own",
         true, true, false, false},
    };
    Json lines = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // All lines carry the same ts, so the order of the rows can come only from their order in
        // the array.
        lines.push_back({{"type", "chat"},
                         {"uid", cases[i].uid},
                         {"message", cases[i].message},
                         {"coop_id", kCoopNumber},
                         {"ts", 1},
                         {"player_level", 10},
                         {"player_name", "Farmer " + cases[i].uid},
                         {"membership_type", cases[i].role}});
    }
    CoopChatUIBehaviour* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    // The chat may already hold lines from before, so the wait is for this many more rows and not
    // for a fixed total.
    const std::size_t before = chat->rows().size();
    // The batch goes straight to the client's socket and not through chat_send, which lets each
    // line carry the author, name and role its case needs.
    server.PushSocketText(lines.dump());
    ASSERT_TRUE(StepUntil([&] { return chat->rows().size() >= before + cases.size(); }));
    // Rows in the order the lines came: the first line is the lowest row.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The newest line has index 0, so with twelve cases the first one is at index 11 and the
        // last at index 0. This holds only while no other line arrives after the batch.
        Row* shown = dynamic_cast<Row*>(chat->rows()[cases.size() - 1 - i].Get());
        ASSERT_NE(shown, nullptr);
        Row& row = *shown;
        EXPECT_EQ(row.data().uid, c.uid);
        EXPECT_EQ(row.kind(), c.kind);
        // Asserted before the name of the sprite is read, as a row without a background would
        // otherwise end the whole run on a null pointer.
        ASSERT_TRUE(row.backgroundImage && row.backgroundImage->sprite());
        EXPECT_EQ(row.backgroundImage->sprite()->name, c.sprite);
        EXPECT_EQ(Shown(row.playerName.Get()), c.author);
        EXPECT_EQ(Shown(row.playerAvatar.Get()), c.author);
        EXPECT_EQ(Shown(row.coopMembershipType.Get()), c.author);
        EXPECT_EQ(Shown(row.messageTimeText.Get()), c.author);
        // A row may draw its message with either of two text parts, and one of them being visible
        // is enough.
        EXPECT_EQ(Shown(row.messageTMP.Get()) || Shown(row.messageTextSimple.Get()), c.text);
        EXPECT_EQ(Shown(row.coopEventText.Get()), c.kind == Kind::Event);
        EXPECT_EQ(Shown(row.visitButton.Get()), c.visit);
        EXPECT_EQ(Shown(row.requestPanel.Get()), c.panel);
        // Only events and requests have a panel shape of their own. A help call keeps the default
        // one although it has a button.
        const float aspect = c.kind == Kind::Event     ? row.systemPanelAspect
                             : c.kind == Kind::Request ? row.largePanelAspect
                                                       : row.defaultPanelAspect;
        EXPECT_FLOAT_EQ(row.panelAspect(), aspect);
        const bool own = c.kind == Kind::Own;
        // The name and the time are hidden in event rows, so their colours mean something only
        // where the author is shown.
        if (c.author) {
            EXPECT_EQ(row.playerName->color(), own ? row.messageOwnMainColor : row.messageOtherMainColor);
            EXPECT_EQ(row.messageTimeText->color(), own ? row.messageOwnSecColor : row.messageOtherSecColor);
        }
    }
    // The texts and pictures the rows showed are the world's own.
    for (const char* key : {"COOP_CHAT_WINDOW_NODE_DONATE_BUTTON", "COOP_CHAT_WINDOW_NODE_VISIT_BUTTON",
                            "COOP_CHAT_WINDOW_NODE_TIME_TEXT", "COOP_WINDOW_REQUEST_LIST_NODE_PROGRESS_TEXT"}) {
        // Checked after the rows were drawn, because a text that is missing can be reported only
        // once something has asked for it.
        EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Text, key)) << key;
    }
    for (const char* picture : {"coop_chat_message_normal", "coop_chat_message_own", "coop_chat_message_leader",
                                "coop_chat_message_special"}) {
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(MainManagerSprites::LoadSpriteWindowBackground(picture)))
            << picture;
    }
}

TEST_F(CoopChatLine, OtherPlayersNamesAndWordsAreDrawnAsTyped) {
    CoopChatUIBehaviour* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    // The words hold both markup and number entities, which are treated differently: the tag must
    // stay visible as typed, while each &#34; is turned into a quotation mark.
    const std::string words = "<color=#ff0000>red</color> &#34;quoted&#34;";
    ASSERT_TRUE(Accepted(Post(kMember, words)));
    // Searched by a word inside the message, since its final form is what the test goes on to
    // check.
    Row* row = RowOf([](const CoopChatUIBehaviour::Data& line) { return line.message.find("red") != std::string::npos; });
    ASSERT_NE(row, nullptr);
    engine::Text* text = row->messageTMP ? row->messageTMP.Get() : row->messageTextSimple.Get();
    ASSERT_NE(text, nullptr);
    // With rich text off the tag can stay in the string and still be drawn as plain characters.
    EXPECT_FALSE(text->supportRichText()) << "a member's words never become markup";
    EXPECT_EQ(text->text(), "<color=#ff0000>red</color> \"quoted\"");
    EXPECT_FALSE(row->playerName->supportRichText());

    // A name with a tag, from a line whose author has no record of his own.
    Json line = {{"type", "chat"},   {"uid", "100099"},          {"message", "hello"},
                 {"coop_id", kCoopNumber}, {"player_name", "<b>Rex</b>"}, {"membership_type", "member"}};
    // Sent as one object and not as an array, and without a time or level; the chat has to make a
    // row from that as well.
    server.PushSocketText(line.dump());
    Row* tagged = RowOf([](const CoopChatUIBehaviour::Data& data) { return data.uid == "100099"; });
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->playerName->text().find('<'), std::string::npos) << tagged->playerName->text();
    EXPECT_NE(tagged->playerName->text().find("\u3008b\u3009"), std::string::npos) << tagged->playerName->text();
}

// --- a tap on a row ---------------------------------------------------------------------------------------------------

TEST_F(CoopChatLine, ATapOnAMembersLineOpensHisActionsAndOnlyThere) {
    CoopChatUIBehaviour* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(Accepted(Post(kMember, "hello from the member")));
    ASSERT_TRUE(Accepted(Post(kPlayer, "hello from me")));
    // Another member leaves: the note is his, and the member whose line is
    // tapped stays in the co-op.
    ASSERT_TRUE(Accepted(Post(kLeaver, Command({"leave", kLeaver, "Amber%20Fields"}))));
    // Any event note will do here, as the leave line is the only event this test posts.
    Row* note = RowOf([](const CoopChatUIBehaviour::Data& line) { return line.isCoopEvent; });
    Row* own = RowOf([](const CoopChatUIBehaviour::Data& line) { return line.message == "hello from me"; });
    Row* member = RowOf([](const CoopChatUIBehaviour::Data& line) { return line.message == "hello from the member"; });
    ASSERT_TRUE(note != nullptr && own != nullptr && member != nullptr);
    // Each new line moves the older rows, so a few frames pass before their places on the screen
    // are used for taps.
    harness->Step(3);
    // The popup object may exist while hidden, so being there does not count as being open.
    const auto popupShown = [] {
        const CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current();
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    };
    // These two are tapped first, while the popup is still closed. After the member's tap it would
    // be open anyway and the check would tell nothing.
    for (Row* row : {note, own}) {
        engine::EventSystem::Click(CentreOf(*row->backgroundImage));
        harness->Step(3);
        EXPECT_FALSE(popupShown()) << row->data().message;
    }
    // Click returns what it hit, so null would mean the tap landed on nothing and the missing
    // popup had another cause.
    ASSERT_NE(engine::EventSystem::Click(CentreOf(*member->backgroundImage)), nullptr);
    harness->Step(3);
    ASSERT_TRUE(popupShown()) << "the member's actions";
    EXPECT_EQ(CoopUserActionsPopupUIBehaviour::Current()->m_User->uid, kMember);
    // The clip may have ended within the three frames stepped above, so having it as the current
    // clip counts as well as still playing.
    EXPECT_TRUE(member->tapAnimation->isPlaying() || member->tapAnimation->currentClip() == CoopChatElementLook::kTapClip);
}

TEST_F(CoopChatLine, ASystemLineChangesTheCoopAndIsNeverDrawnAsWords) {
    CoopChatUIBehaviour* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    const std::string invited = "100077";
    // An invitation is a system command: it has to reach the co-op's record without leaving a row.
    ASSERT_TRUE(Accepted(Post(kPlayer, Command({"invite_send", invited}))));
    ASSERT_TRUE(Accepted(Post(kMember, "after the invitation")));
    // The ordinary line works as a marker. It was posted after the invitation, so once its row is
    // there the earlier line has been read too, and its effect can be checked without a fixed
    // wait.
    ASSERT_NE(RowOf([](const CoopChatUIBehaviour::Data& line) { return line.message == "after the invitation"; }), nullptr);
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    EXPECT_TRUE(std::any_of(coop->invitedList.begin(), coop->invitedList.end(),
                            [&](const CoopHouseBehaviour::UserPtr& user) { return user->uid == invited; }))
        << "the system line was applied";
    for (const auto& ref : chat->rows()) {
        if (auto* row = dynamic_cast<Row*>(ref.Get()); row != nullptr) {
            // A message that still holds the separator would be a raw command shown to the player,
            // so no row may contain one.
            EXPECT_EQ(row->data().message.find(CoopHouseBehaviour::MESSAGE_SEPARATOR), std::string::npos)
                << row->data().message;
        }
    }
}

TEST_F(CoopChatLine, AfterAPromotionTheMembersOlderLinesShowHisNewTitle) {
    CoopChatUIBehaviour* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(Accepted(Post(kMember, "before my promotion")));
    Row* row = RowOf([](const CoopChatUIBehaviour::Data& line) { return line.message == "before my promotion"; });
    ASSERT_NE(row, nullptr);
    // Works out the expected title from the same data the game has: the configured title of the
    // role if there is one, otherwise the text under the given key. The test then holds with
    // either source.
    const auto title = [](const char* role, const char* key) {
        const auto configured = CoopHouseBehaviour::UserRole::GetBySname(role);
        return configured && !configured->localeTitle.empty() ? configured->title() : LocalizationManager::GetText(key);
    };
    EXPECT_EQ(row->coopMembershipType->text(), title("member", "COOP_ROLE_MEMBER"));

    // The promotion is made on the server as the player, so the open chat knows nothing of it
    // until the co-op is read again and its rows are updated.
    ASSERT_TRUE(Accepted(As(kPlayer, "url_path=Coop/promote&coop_id=7&member_id=" + std::string(kMember) + "&role=elder")));
    ReloadCoop();
    ASSERT_FALSE(HasFatalFailure());
    chat->UpdateChatElements();
    // The row found before the promotion is used again, which shows that its title was changed in
    // place and not only on lines that came later.
    EXPECT_EQ(row->coopMembershipType->text(), title("elder", "COOP_ROLE_ELDER"));
    // Were both titles the same, the check above would pass without any update.
    EXPECT_NE(title("elder", "COOP_ROLE_ELDER"), title("member", "COOP_ROLE_MEMBER"));
}

// --- donations ---------------------------------------------------------------------------------------------------

TEST_F(CoopChatLine, TwoDonateTapsATenthOfASecondApartSendOneDonation) {
    MemberRequests(10);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(OpenChat(), nullptr);
    Row* row = RequestRow();
    // The request is drawn as a panel only once the row has found it in the co-op's record, so the
    // tap waits for that and not just for the row.
    ASSERT_TRUE(StepUntil([&] { return PanelUp(row); })) << "the request line shows its donation panel";
    ASSERT_TRUE(row->donateButton->interactable());
    // After this tap only 0.1 seconds pass, too few for the next one to be taken as a new
    // donation.
    TapDonate(*row, 0.1);
    TapDonate(*row, 0.1);
    // Both conditions are needed. The waiting count is also 0 before anything has been sent, so
    // alone it would not show that the donation was answered.
    ASSERT_TRUE(StepUntil([&] { return row->waitDonateCount() == 0 && row->request()->donatedCount == 1; }));
    // The chat line goes over the socket on its own time.
    ASSERT_TRUE(StepUntilDelivered([&] { return !DonateLinesPosted().empty(); }));
    // Leaves time for a second donation to appear, if there were one, before the requests are
    // counted.
    harness->Step(10);
    EXPECT_EQ(DonationsSent(), 1u);
    // The posted line names the receiver, the item, the amount asked for, the amount given so far
    // with this donation, and the giver.
    EXPECT_EQ(DonateLinesPosted(), std::vector<std::string>{Command({"donate", kMember, kWheat, "10", "1", kPlayer})});
}

TEST_F(CoopChatLine, DonationsAwaitingTheirAnswersNeverExceedTheStockAndTheBonusComesWithTheAnswers) {
    MemberRequests(10);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(OpenChat(), nullptr);
    Row* row = RequestRow();
    ASSERT_TRUE(StepUntil([&] { return PanelUp(row); }));
    ASSERT_EQ(StoragesManager::ItemCount(kWheat), 3);
    EXPECT_EQ(row->haveText->text(), "3");
    // Storage number 0 is the silo. The test asks for it instead of assuming where wheat is kept,
    // and exactly one of the two icons must be visible.
    const bool silo = StoragesManager::GetSiloBarnNumber(kWheat) == 0;
    EXPECT_EQ(Shown(row->siloIcon.Get()), silo) << "the storage that keeps the item";
    EXPECT_EQ(Shown(row->barnIcon.Get()), !silo);
    const int xpBefore = Xp();
    // The server takes the requests but keeps its answers back, so the state between tap and
    // answer can be looked at.
    server.Script("Coop/request_donate", {.hold = true});
    // Each tap is followed by the default 0.25 seconds, so none is dropped for coming too soon;
    // what stops the fourth is the stock.
    for (int tap = 0; tap < 4; ++tap) {
        TapDonate(*row);
    }
    // One goes out at a time; the others wait their turn in the client.
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Coop/request_donate", 1, 0); }));
    // The count covers the donation that is held at the server and the two still queued in the
    // client. With 3 in stock and 3 waiting, nothing is left for a fourth tap, although the stock
    // itself is not lowered until the answers come.
    EXPECT_EQ(row->waitDonateCount(), 3) << "the fourth tap is ignored: three wait for the three in stock";
    EXPECT_EQ(Xp(), xpBefore) << "no bonus before the answer";
    EXPECT_EQ(StoragesManager::ItemCount(kWheat), 3);
    EXPECT_TRUE(DonateLinesPosted().empty());

    // Three answers are let go, one for each queued donation. They are sent one after another, so
    // releasing only the first would leave the second held.
    server.Release("Coop/request_donate", 3);
    ASSERT_TRUE(StepUntil([&] { return row->waitDonateCount() == 0 && DonateLinesPosted().size() == 3; }));
    EXPECT_EQ(DonationsSent(), 3u);
    EXPECT_EQ(StoragesManager::ItemCount(kWheat), 0);
    // The bonus is one point for each donation, so three accepted ones give three points.
    EXPECT_EQ(Xp(), xpBefore + 3) << "one bonus per accepted donation";
    EXPECT_EQ(row->haveText->text(), "0");
    EXPECT_EQ(row->donatedText->text(), "3/10");
    // The slider counts items and not a fraction: 3 of 10 is 3, not 0.3.
    EXPECT_FLOAT_EQ(row->requestDonateProgress->value(), 3.f);
    EXPECT_FALSE(row->donateButton->interactable()) << "nothing left to give";
    // Built in one frame, they reach the stand-in in the order of the taps.
    EXPECT_EQ(DonateLinesPosted(), (std::vector<std::string>{Command({"donate", kMember, kWheat, "10", "1", kPlayer}),
                                                             Command({"donate", kMember, kWheat, "10", "2", kPlayer}),
                                                             Command({"donate", kMember, kWheat, "10", "3", kPlayer})}));
}

TEST_F(CoopChatLine, ADonationAcceptedAfterItsRowWasMadeAgainStillCounts) {
    MemberRequests(10);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(OpenChat(), nullptr);
    Row* row = RequestRow();
    ASSERT_TRUE(StepUntil([&] { return PanelUp(row); }));
    // The shared pointer keeps the request reachable after its row is gone. From the moment the
    // rows are made anew the row pointer must not be used, so the checks at the end go through
    // this one and the managers.
    const std::shared_ptr<CoopHouseBehaviour::Request> request = row->request();
    const int xpBefore = Xp();
    server.Script("Coop/request_donate", {.hold = true});
    TapDonate(*row);
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Coop/request_donate", 1, 0); }));
    // Help given elsewhere makes every row anew while the answer is out.
    CoopChatUIBehaviour::RemoveHelpMessage(kMember, "some_tree", true);
    // The frame gives the chat the chance to replace its rows before the answer arrives, which is
    // the order this test is about.
    harness->Step();
    server.Release("Coop/request_donate", 1);
    // The posted line is the sign that the answer was handled, because the old row can no longer
    // be asked for its waiting count.
    ASSERT_TRUE(StepUntil([&] { return DonateLinesPosted().size() == 1; }));
    EXPECT_EQ(DonateLinesPosted(), std::vector<std::string>{Command({"donate", kMember, kWheat, "10", "1", kPlayer})});
    EXPECT_EQ(StoragesManager::ItemCount(kWheat), 2) << "the item left the holdings";
    // The donation is counted on the request itself, so it does not get lost with the row it was
    // tapped on.
    EXPECT_EQ(request->donatedCount, 1);
    EXPECT_EQ(Xp(), xpBefore + 1);
}

// Enough wheat for a day's worth of donations.
class CoopChatLineWithStock : public CoopChatLine {
protected:
    // Set in the constructor because SetUp sends the stock to the server. 25 is more than the 20
    // donations allowed in a day, so the allowance runs out before the wheat does.
    CoopChatLineWithStock() { stock = 25; }
};

TEST_F(CoopChatLineWithStock, TheLastDonationOfTheDayGoesAndTheNextTapShowsTheLimit) {
    // 19 of the day's 20 given already: the player's own earlier donations,
    // which the co-op's record counts once it is read again.
    ASSERT_TRUE(Accepted(As(kMember, "url_path=Coop/request_create&coop_id=7&res_name=" + std::string(kWheat) +
                                         "&res_count=30")));
    // These go out over the helper connection as the player, so the server counts them while the
    // client knows nothing until the reload. The request asks for 30, which leaves room after 19,
    // so it is the day's limit that stops the later tap and not a full request.
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(Accepted(As(kPlayer, "url_path=Coop/request_donate&coop_id=7&to=" + std::string(kMember) +
                                             "&res_name=" + kWheat)))
            << i;
    }
    ReloadCoop();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Accepted(Post(kMember, Command({"request", kWheat, "30", "1"}))));
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    // The starting point must be exactly one below the limit for the next two taps to fall on
    // either side of it.
    ASSERT_EQ(coop->GetUserDonatedCount(kPlayer), 19);
    ASSERT_NE(OpenChat(), nullptr);
    Row* row = RequestRow();
    ASSERT_TRUE(StepUntil([&] { return PanelUp(row); }));

    // Holding the one answer keeps the twentieth donation waiting during the second tap.
    server.Script("Coop/request_donate", {.times = 1, .hold = true});
    TapDonate(*row);
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Coop/request_donate", 1, 0); }));
    // Donations still waiting count towards the day: 19 given and 1 waiting make 20, so this tap
    // shows the limit instead of sending anything.
    TapDonate(*row);
    FlyingTextBehaviour* limit = NewestRisingText();
    ASSERT_NE(limit, nullptr) << "the limit rises over the donate button";
    EXPECT_EQ(TextOf(*limit), "You can donate 20 items a day");
    EXPECT_TRUE(RisesFrom(*limit, row->donateButton->gameObject()));
    // Still the one from the first tap; the tap over the limit was not added.
    EXPECT_EQ(row->waitDonateCount(), 1);
    server.Release("Coop/request_donate");
    ASSERT_TRUE(StepUntil([&] { return row->waitDonateCount() == 0; }));
    EXPECT_EQ(coop->GetUserDonatedCount(kPlayer), 20);
    // The 19 from the helper connection and the single one tapped in the chat.
    EXPECT_EQ(DonationsSent(), 20u);
}

TEST_F(CoopChatLineWithStock, ARefusedDonationTakesNothingAndAFullRequestTakesNoMore) {
    MemberRequests(10);
    ASSERT_FALSE(HasFatalFailure());
    // Nine of the ten given already.
    for (int i = 0; i < 9; ++i) {
        // Donations made this way do not touch the client's holdings, which is why the stock is
        // still 25 further down.
        ASSERT_TRUE(Accepted(As(kPlayer, "url_path=Coop/request_donate&coop_id=7&to=" + std::string(kMember) +
                                             "&res_name=" + kWheat)));
    }
    ReloadCoop();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(OpenChat(), nullptr);
    Row* row = RequestRow();
    ASSERT_TRUE(StepUntil([&] { return PanelUp(row); }));
    EXPECT_EQ(row->donatedText->text(), "9/10");
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_EQ(coop->GetUserDonatedCount(kPlayer), 9);

    // Refused: the pending count is freed; nothing is taken, credited or posted.
    const int xpBefore = Xp();
    // Only the next donation is refused. The one after it is accepted again, so the same row can
    // be used to fill the request.
    server.Script("Coop/request_donate", {.refused = true, .times = 1});
    TapDonate(*row);
    // Nine earlier requests and the refused one make ten. Waiting for the count as well makes sure
    // that the donation was really sent before the waiting count of 0 is believed.
    ASSERT_TRUE(StepUntil([&] { return DonationsSent() == 10 && row->waitDonateCount() == 0; }));
    harness->Step(10);
    EXPECT_EQ(row->request()->donatedCount, 9);
    EXPECT_EQ(row->donatedText->text(), "9/10");
    EXPECT_EQ(StoragesManager::ItemCount(kWheat), 25);
    EXPECT_EQ(Xp(), xpBefore);
    EXPECT_TRUE(DonateLinesPosted().empty());
    EXPECT_EQ(coop->GetUserDonatedCount(kPlayer), 9);
    // A refusal must leave the row ready for another try, with the button usable and nothing still
    // waiting.
    EXPECT_TRUE(row->donateButton->interactable());

    // The tenth: the request is full, its button goes grey and taps send nothing more.
    TapDonate(*row);
    // This donation makes 10 of 10, and the row has to turn the button off by itself, without the
    // co-op being read again.
    ASSERT_TRUE(StepUntil([&] { return row->waitDonateCount() == 0 && DonateLinesPosted().size() == 1; }));
    EXPECT_EQ(row->request()->donatedCount, 10);
    EXPECT_EQ(row->donatedText->text(), "10/10");
    EXPECT_FALSE(row->donateButton->interactable());
    EXPECT_EQ(StoragesManager::ItemCount(kWheat), 24);
    EXPECT_EQ(Xp(), xpBefore + 1);
    // Presses the button directly, without aiming a tap at its place on the screen. Enough time
    // has passed since the last tap for it not to count as too quick, so what holds the donation
    // back is the full request.
    row->donateButton->Press();
    harness->AdvanceRealtime(0.25);
    harness->Step(10);
    EXPECT_EQ(row->waitDonateCount(), 0) << "a full request takes no more";
    EXPECT_EQ(DonationsSent(), 11u) << "nine before, the refused one and the tenth";
}

// --- help calls -------------------------------------------------------------------------------------------------

TEST_F(CoopChatLine, TheVisitButtonOfAHelpCallVisitsTheMemberAndIsOffOnHisFarm) {
    ASSERT_NE(OpenChat(), nullptr);
    ASSERT_TRUE(Accepted(Post(kMember, Command({"help_order_ship", "outmap_ship_orders", "1700000000", "2"}))));
    Row* row = RowOf([](const CoopChatUIBehaviour::Data& line) { return line.isHelp && line.uid == kMember; });
    ASSERT_NE(row, nullptr);
    // Visible and usable are checked apart, because on the member's own farm the button stays
    // visible and is only switched off.
    ASSERT_TRUE(Shown(row->visitButton.Get()));
    ASSERT_TRUE(row->visitButton->interactable());
    EXPECT_EQ(row->visitButtonText->text(), "Visit");
    ASSERT_NE(engine::EventSystem::Click(CentreOf(*row->visitButton)), nullptr);
    // Comes in the same frame as the click, before the visit can have begun, so it tries to start
    // a second visit while the first is on its way.
    row->visitButton->Press();
    EXPECT_TRUE(row->isOnVisit()) << "a second press waits for the first";
    // The uid is compared too, so a visit to some other farm would not pass.
    ASSERT_TRUE(StepUntil([] {
        const MainManager* main = MainManager::Singleton();
        return main != nullptr && main->visitingSomebody() && main->visiting_uid == kMember;
    })) << "the member's farm is visited";
    // A help call shares its row type with requests, so this makes sure that its button sent no
    // donation.
    EXPECT_EQ(server.RequestsTo("Coop/request_donate").size(), 0u);

    // On his farm, his help call's button stays off.
    CoopChatUIBehaviour::Show();
    ASSERT_TRUE(StepUntil([] {
        // The chat is asked for anew in every frame, as the one opened on the player's own farm
        // may not be the one shown here.
        const CoopChatUIBehaviour* chat = CoopChatUIBehaviour::Singleton();
        return chat != nullptr && chat->baseUI && chat->baseUI->isActive() && !chat->baseUI->isInTransition();
    })) << "the chat opens on the visited farm";
    // The row is looked up again for the same reason; the earlier pointer belongs to the chat
    // before the visit.
    Row* again = RowOf([](const CoopChatUIBehaviour::Data& line) { return line.isHelp && line.uid == kMember; });
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shown(again->visitButton.Get()));
    EXPECT_FALSE(again->visitButton->interactable());
}

// --- the rows on screen -------------------------------------------------------------------------------------------

TEST_F(CoopChatLine, TheRowsOfEveryKindOnScreen) {
    MemberRequests(10);
    ASSERT_FALSE(HasFatalFailure());
    CoopChatUIBehaviour* chat = OpenChat();
    ASSERT_NE(chat, nullptr);
    // The row is searched for on each pass instead of being kept, so a row replaced in the
    // meantime does no harm. The panel has to be up before the other lines come in above it.
    ASSERT_TRUE(StepUntil([&] { return PanelUp(RequestRow()); }));
    // Above the request, newest on top: the owner's help call, a member
    // joining and the player's own line.
    const long long now = static_cast<long long>(TimeManager::currentTime());
    // The age is in seconds before now, so the time texts in the picture stay the same whatever
    // the day the test runs on.
    const auto line = [now](const std::string& uid, const std::string& message, const std::string& role,
                            const std::string& name, long long age) {
        return Json{{"type", "chat"},      {"uid", uid},           {"message", message}, {"coop_id", kCoopNumber},
                    {"ts", now - age},     {"player_level", 12},   {"player_name", name}, {"membership_type", role}};
    };
    // Listed from oldest to newest, so the last entry ends up as the top row. The joining name is
    // encoded and the last line holds a tag, which puts both kinds of angle brackets into the
    // picture.
    const Json lines = Json::array(
        {line("100004", Command({"help_order_ship", "outmap_ship_orders", "1700000000", "0"}), "owner", "Gran", 1500),
         line(kMember, Command({"join", "100005", "Tom%20%3CT%3E", "7"}), "member", "Ann", 600),
         line(kPlayer, "Thanks, on my way with <b>wheat</b>!", "owner", "Me", 30)});
    const std::size_t before = chat->rows().size();
    server.PushSocketText(lines.dump());
    ASSERT_TRUE(StepUntil([&] { return chat->rows().size() >= before + 3; }));
    // Lets the new rows settle before the frame is taken.
    harness->Step(10);
    const std::vector<std::uint8_t> frame = view->Capture();
    // Keeps the picture under this name, so that the rows can be looked at as well as measured.
    view->Keep(frame, "coop-chat-rows.png");

    std::vector<Kind> kinds;
    for (const auto& ref : chat->rows()) {
        // Only the four newest chat rows are compared. Rows further down belong to whatever the
        // chat held before this test's request.
        if (const auto* row = dynamic_cast<const Row*>(ref.Get()); row != nullptr && kinds.size() < 4) {
            kinds.push_back(row->kind());
        }
    }
    // Newest first, the reverse of the order in which the lines were sent, with the request that
    // was there before them at the end.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Own, Kind::Event, Kind::Help, Kind::Request}));
    const struct {
        const char* what;
        Rgb face;
        // The number of pixels of the colour that must be exceeded. It is set far above what stray
        // pixels could reach, so a row that is missing or has the wrong background fails.
        int atLeast;
    } faces[] = {
        {"the own line's sky blue", {214, 234, 250}, 20000},
        {"the event note's green", {206, 236, 196}, 15000},
        {"the owner's gold-rimmed cream", {252, 242, 200}, 20000},
        {"the member's parchment", {250, 238, 210}, 20000},
    };
    for (const auto& face : faces) {
        // The tolerance of 4 keeps the two closest colours apart: the owner's blue value is 200
        // and the member's 210, so the accepted ranges end at 204 and begin at 206.
        EXPECT_GT(view->Count(frame, [&](Rgb p) { return p.Near(face.face, 4); }), face.atLeast) << face.what;
    }
}

}  // namespace
}  // namespace testsupport
