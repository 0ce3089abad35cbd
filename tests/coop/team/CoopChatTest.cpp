// The co-op chat against the stand-in: the player's farm open, the chat's
// socket in the co-op's room, another member played by sending his requests
// over HTTP, and every line reaching the client over the real socket.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Url.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatElementLook.h"
#include "src/coop/team/CoopChatElementUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tools/testserver/lib/SocketTexts.h"
#include "tests/support/OtherPlayer.h"

namespace {

using coop_team_test::kMember;
using coop_team_test::kPlayer;
using Json = nlohmann::json;

// The co-op's id is kept twice, as the text that goes into socket texts and below as the number
// the client's fields hold. Both must name the same co-op: with "8" here, RoomEntries would wait
// for an entry text the client does not send.
constexpr const char* kCoopText = "7";
constexpr int kCoopId = 7;

// The whole text is compared for equality in RoomEntries, so the order of the fields counts as
// much as their values; for co-op 7 it ends in "&coop_room_enter=1&coop_id=7".
std::string RoomEnter() { return std::string("uid=") + kPlayer + "&coop_room_enter=1&coop_id=" + kCoopText; }

// What two object trees differ in, as "path: what": the names and order of
// the children, whether each is on, its rectangle, its kinds of component
// and the values of its images and texts. The roots' own names are left out.
class LookDiff {
public:
    // An empty list after Compare means the trees agree in all that is looked at. Entries pile up
    // and are not cleared, so each pair of trees needs a LookDiff of its own.
    std::vector<std::string> differences;

    // Walks both trees in step, a parent before its children, and notes differences instead of
    // stopping at the first. The path is empty only for the two roots, which is what exempts them
    // from the name check.
    void Compare(const engine::GameObject& a, const engine::GameObject& b, const std::string& path = "") {
        // A child under another name is most likely another child altogether, so one note is made
        // and its subtree skipped; otherwise a single child out of place would add a note for each
        // of its values.
        if (!path.empty() && a.name() != b.name()) {
            Note(path, "named " + a.name() + " / " + b.name());
            return;
        }
        Same(path, "active", a.activeSelf(), b.activeSelf());
        const auto* ra = a.GetComponent<engine::RectTransform>();
        const auto* rb = b.GetComponent<engine::RectTransform>();
        // Whether a rectangle exists is compared first and its values only if both sides have one,
        // so a rectangle on one side gives a single note and no null pointer is read.
        Same(path, "rect", ra != nullptr, rb != nullptr);
        if (ra != nullptr && rb != nullptr) {
            Same(path, "anchorMin", ra->anchorMin(), rb->anchorMin());
            Same(path, "anchorMax", ra->anchorMax(), rb->anchorMax());
            Same(path, "pivot", ra->pivot(), rb->pivot());
            Same(path, "position", ra->anchoredPosition(), rb->anchoredPosition());
            Same(path, "size", ra->sizeDelta(), rb->sizeDelta());
        }
        // These lines ask only whether a kind is there at all on each side. The number of
        // components of that kind is not compared, and values follow below for images and texts
        // alone.
        Kinds<engine::Image>(path, "Image", a, b);
        Kinds<engine::RawImage>(path, "RawImage", a, b);
        Kinds<engine::Text>(path, "Text", a, b);
        Kinds<engine::Button>(path, "Button", a, b);
        Kinds<engine::Slider>(path, "Slider", a, b);
        Kinds<engine::InputField>(path, "InputField", a, b);
        Kinds<engine::RichInputField>(path, "RichInputField", a, b);
        Kinds<TargetUIBehaviour>(path, "TargetUIBehaviour", a, b);
        Kinds<engine::LayoutElement>(path, "LayoutElement", a, b);
        Kinds<engine::Animation>(path, "Animation", a, b);
        Kinds<CoopChatElementUIBehaviour>(path, "CoopChatElementUIBehaviour", a, b);
        // Only pairs are compared by value. If one side has no image, Kinds has noted that
        // already, and there is nothing to compare with; the texts below follow the same rule.
        const auto* ia = a.GetComponent<engine::Image>();
        const auto* ib = b.GetComponent<engine::Image>();
        if (ia != nullptr && ib != nullptr) {
            Same(path, "image colour", ia->color(), ib->color());
            Same(path, "image type", static_cast<int>(ia->type()), static_cast<int>(ib->type()));
            Same(path, "preserve aspect", ia->preserveAspect(), ib->preserveAspect());
            Same(path, "image raycast", ia->raycastTarget(), ib->raycastTarget());
            // Sprites are compared by address, so both looks must use the same loaded sprite
            // object; two separate objects showing the same picture count as a difference.
            Same(path, "sprite", ia->sprite().get(), ib->sprite().get());
        }
        const auto* ta = a.GetComponent<engine::Text>();
        const auto* tb = b.GetComponent<engine::Text>();
        if (ta != nullptr && tb != nullptr) {
            Same(path, "font size", ta->fontSize(), tb->fontSize());
            Same(path, "text colour", ta->color(), tb->color());
            Same(path, "alignment", static_cast<int>(ta->alignment()), static_cast<int>(tb->alignment()));
            Same(path, "best fit", ta->resizeTextForBestFit(), tb->resizeTextForBestFit());
            Same(path, "fit sizes", std::pair(ta->resizeTextMinSize(), ta->resizeTextMaxSize()),
                 std::pair(tb->resizeTextMinSize(), tb->resizeTextMaxSize()));
            Same(path, "rich text", ta->supportRichText(), tb->supportRichText());
            Same(path, "text raycast", ta->raycastTarget(), tb->raycastTarget());
        }
        const auto& ca = a.children();
        const auto& cb = b.children();
        // A different number of children gives one note here, and the loop then stops at the
        // shorter list. With 3 children against 2, the first two pairs are still compared and
        // neither list is read past its end.
        Same(path, "children", ca.size(), cb.size());
        for (std::size_t i = 0; i < std::min(ca.size(), cb.size()); ++i) {
            // The path is built from the first tree's names: a text inside the root's panel is
            // reported as "/MainPanel/Message: font size".
            Compare(*ca[i], *cb[i], path + "/" + ca[i]->name());
        }
    }

private:
    void Note(const std::string& path, const std::string& what) {
        differences.push_back((path.empty() ? "(root)" : path) + ": " + what);
    }
    // Both values must have the same type, as T is deduced from each of them, and that type needs
    // only an ==. Enums are cast to int by the callers, and pairs let two sizes share one note.
    template <typename T>
    void Same(const std::string& path, const char* what, const T& a, const T& b) {
        if (!(a == b)) {
            Note(path, what);
        }
    }
    // T stands in no parameter, so the caller has to name it. The note says which side has the
    // component: with the template passed first, "only in the first" means the built-in look lacks
    // it.
    template <typename T>
    void Kinds(const std::string& path, const char* kind, const engine::GameObject& a, const engine::GameObject& b) {
        const bool hasA = !a.GetComponents<T>().empty();
        const bool hasB = !b.GetComponents<T>().empty();
        if (hasA != hasB) {
            Note(path, std::string(kind) + (hasA ? " only in the first" : " only in the second"));
        }
    }
};

class CoopChat : public testsupport::OpenFarmFixture {
protected:
    CoopChat() : OpenFarmFixture("coop_chat") {}

    // The steps build on each other: the farm opens, its socket connects, the membership is known,
    // the client enters the co-op's room, and only then are the window and HUD looked up. A test
    // body can therefore post a line at once and expect it on the socket.
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion in a called function leaves only that function, so without this check
        // the set-up would go on with a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        // A connection apart from the client's own, through which the tests speak as other
        // players. Its calls block the test's thread, so no frame of the game runs until the
        // answer is in or 30 seconds have passed.
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        ASSERT_TRUE(StepUntil([&] { return server.SocketClientCount() >= 1; })) << "the farm's socket is open";
        if (CoopChatUIBehaviour::m_CurrentCoopId != kCoopId) {
            // The player's co-op as its record tells it, should the profile
            // not have told the client yet.
            coop_test::Join(kCoopId, {kMember});
        }
        ASSERT_EQ(CoopChatUIBehaviour::m_CurrentCoopId, kCoopId) << "the chat follows the membership";
        // Chat lines are relayed into the room, so nothing may be posted before the client is in
        // it; PostAndWait could otherwise wait for a line that was sent past the client.
        ASSERT_TRUE(StepUntil([&] { return RoomEntries() >= 1; })) << "the chat enters the co-op's room";
        // The window and the HUD are borrowed from the UIManager as plain pointers. They are
        // checked here once, which is why the tests use them without asking again.
        chat = UIManager::Singleton()->coopChatUIBehaviour.Get();
        ASSERT_NE(chat, nullptr);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
    }

    // Socket texts and the helper's answers come on other threads: a frame
    // still waiting gives them a millisecond.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The result has to be looked at, as the wait ends after maxFrames at the latest. 3000
        // frames serve for ordinary deliveries; the test of a dropped socket asks for 20000.
        return StepUntilDelivered(done, maxFrames);
    }

    // Counts entries over all the texts received so far, not just whether there was one, so that a
    // later entry into the same room can be told from the first: 1 before a reconnect, 2 after it.
    int RoomEntries() const {
        int count = 0;
        for (const std::string& text : server.SocketTextsReceived()) {
            count += text == RoomEnter() ? 1 : 0;
        }
        return count;
    }

    // A line posted as another player, straight to the stand-in; the text is
    // escaped once more, as the client's request does.
    Json Post(const std::string& uid, const std::string& message) {
        return testsupport::PostChatLine(*helper, uid, message);
    }
    // Posts and waits until the line is the chat's newest.
    void PostAndWait(const std::string& uid, const std::string& message) {
        ASSERT_EQ(Post(uid, message).value("status", false), true) << message;
        // The line itself arrives over the socket some frames later. Only the front of the list is
        // compared, so the text must differ from the line before it, or the wait would be over at
        // once. The list is asked for emptiness first because an empty one has no front.
        ASSERT_TRUE(StepUntil([&] {
            return !CoopChatUIBehaviour::msg().empty() && CoopChatUIBehaviour::msg().front().message == message;
        })) << message;
    }

    // May be null as long as the window has not been made, which is why OpenFromTheHud asks before
    // using it. Close and the checks after it rely on the window having been opened.
    BaseUIBehaviour* Window() const { return chat->baseUI.Get(); }
    // The chat opened as a player opens it: a tap on the HUD's chat button.
    void OpenFromTheHud() {
        ASSERT_TRUE(hud->coopChatButton);
        ASSERT_TRUE(hud->coopChatButton->gameObject().activeInHierarchy()) << "the button shows for a co-op member";
        // The click is aimed at a place on the screen, not at the button object, so it takes the
        // same way through the event system as a player's tap.
        ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*hud->coopChatButton)), nullptr);
        // Being active is not enough: the transition must be over too, so that positions and
        // further clicks are not taken from a window still moving. Two more frames then pass
        // before a test reads the rows.
        ASSERT_TRUE(StepUntil([&] { return Window() != nullptr && Window()->isActive() && !Window()->isInTransition(); }))
            << "the history comes and the window opens";
        harness->Step(2);
    }
    void Close() {
        // Hiding ends on a later frame, so the window has to be waited for; a test that read the
        // badge straight after Hide could still find the chat open.
        Window()->Hide();
        ASSERT_TRUE(StepUntil([&] { return !Window()->isActive(); }));
    }

    // The texts come in the order of the chat's rows, the newest first. A reference whose row has
    // been destroyed gives "<gone>", so that a comparison fails with a readable list instead of
    // reading through null.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : chat->rows()) {
            texts.push_back(row ? row->data().message : std::string("<gone>"));
        }
        return texts;
    }
    engine::RectTransform& Content() const { return *chat->content(); }
    // Where the row shows in the viewport: its place in the content less the
    // content's scroll.
    float ShownY(const CoopChatUIBehaviour::ChatRow& row) const {
        // A row at -300 in a content scrolled to 600 shows at 300. If a new line on top pushes the
        // row down by 40 to -340, the scroll must grow to 640 for the row to stay at 300.
        const engine::RectTransform* rt = engine::RectTransform::Of(row.gameObject());
        return rt->anchoredPosition().y + Content().anchoredPosition().y;
    }

    // Tells what the player sees, not what the counter holds. The text's parent is what gets
    // switched off, so a number left in a hidden badge is still reported as "hidden".
    std::string Badge() const {
        const engine::Text* text = hud->chatIndicatorText.Get();
        if (text == nullptr || !text->gameObject().parent()->activeSelf()) {
            return "hidden";
        }
        return text->text();
    }

    std::unique_ptr<httplib::Client> helper;
    CoopChatUIBehaviour* chat = nullptr;
    HudUIBehaviour* hud = nullptr;
};

// Three lines come in by socket and are then wiped from the client's list, so the rows shown after
// the opening can only stem from the answer to "Coop/chat_get". Posted as first, second, third,
// they have to show in reverse.
TEST_F(CoopChat, TheHudButtonOpensTheChatWithTheHistoryNewestOnTop) {
    for (const char* text : {"first", "second", "third"}) {
        PostAndWait(kMember, text);
    }
    // A fresh history replaces what the socket brought.
    CoopChatUIBehaviour::msg().clear();
    OpenFromTheHud();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"third", "second", "first"}));
    ASSERT_FALSE(chat->rows().empty());
    // The order in rows() and the order of the content's children are two separate things; this
    // ties them together, as the children's order decides where a row is drawn.
    EXPECT_EQ(Content().gameObject().children().front(), &chat->rows().front()->gameObject())
        << "the newest row is drawn first";
    EXPECT_TRUE(CoopChatUIBehaviour::isMessagesGot());
    // Other requests for the history may have gone out before, so the last one is examined. A
    // request without the parameter reads as "" and fails as well.
    const auto history = server.RequestsTo("Coop/chat_get");
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back().Param("check_repeat").value_or(""), "0");
}

// 60 lines one by one keep the limit plus one: the configured 50.
TEST_F(CoopChat, SixtyLinesKeepTheLimitPlusOne) {
    OpenFromTheHud();
    for (int i = 0; i < 60; ++i) {
        // Post is used without waiting, so no frame runs between the lines and the client has to
        // take them in bulk, which PostAndWait would not bring about.
        ASSERT_EQ(Post(kMember, "line " + std::to_string(i)).value("status", false), true);
    }
    ASSERT_TRUE(StepUntil([&] {
        return !CoopChatUIBehaviour::msg().empty() && CoopChatUIBehaviour::msg().front().message == "line 59";
    }));
    harness->Step();
    EXPECT_EQ(chat->rows().size(), 51u);
    EXPECT_EQ(CoopChatUIBehaviour::msg().size(), 51u);
    EXPECT_EQ(RowTexts().front(), "line 59");
    EXPECT_EQ(RowTexts().back(), "line 9");
    // Only active children are counted, since the content may still hold objects that are switched
    // off; what matters is that no dropped line is still drawn.
    std::size_t drawn = 0;
    for (const engine::GameObject* row : Content().gameObject().children()) {
        drawn += row->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 51u) << "the rows of dropped lines are gone";

    // With no window to show them the kept lines have the same bound.
    CoopChatUIBehaviour::msg().clear();
    // The lines are handed over with the oldest first, so the last element, "59", must end up at
    // the front; a batch is ordered as if its lines had come one by one.
    std::vector<CoopChatUIBehaviour::Data> lines(60);
    for (int i = 0; i < 60; ++i) {
        lines[i].message = std::to_string(i);
    }
    CoopChatUIBehaviour::AddMessageList(lines);
    EXPECT_EQ(CoopChatUIBehaviour::msg().size(), 51u);
    EXPECT_EQ(CoopChatUIBehaviour::msg().front().message, "59");
}

// A line that arrives while the player reads: near the start he is taken to
// it; far down he keeps seeing the same rows; his own line always takes him
// to the start.
TEST_F(CoopChat, ANewLineKeepsTheReadersPlaceUnlessHeIsAtTheStartOrItIsHisOwn) {
    OpenFromTheHud();
    for (int i = 0; i < 20; ++i) {
        PostAndWait(kMember, "old " + std::to_string(i));
    }
    harness->Step(2);
    struct Case {
        const char* name;
        // The content's y: 0 is the newest end of the list, and larger values are further down
        // among older lines.
        float scrolledTo;
        bool own;
        bool snaps;
    };
    const Case cases[] = {
        {"10 units from the start", 10.0f, false, true},
        {"far down", 600.0f, false, false},
        {"far down, his own line", 600.0f, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are laid out before the scroll is set, so that the content has its full height;
        // the frame after it shows whether the scroll position holds.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Content());
        Content().SetAnchoredPosition({0.0f, c.scrolledTo});
        harness->Step();
        ASSERT_FLOAT_EQ(Content().anchoredPosition().y, c.scrolledTo) << "the list is long enough to scroll there";
        // The row is kept by reference and not by its index, because a new line on top moves it
        // from 6 to 7. With no more than 23 lines in the list the bound of 51 is not reached, so
        // the row is not dropped for being too old.
        const engine::Ref<CoopChatUIBehaviour::ChatRow> watched = chat->rows()[6];
        const float before = ShownY(*watched);
        // Each case gets its own text, "new 0" to "new 2", so the wait below cannot be met by the
        // line of the case before.
        const std::string text = std::string("new ") + std::to_string(n++);
        if (c.own) {
            // The player's own line has to go through the field and the button, as the client
            // would send it; a member's line is posted from outside.
            chat->SetInputFieldText(text);
            ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*chat->sendButton)), nullptr);
        } else {
            ASSERT_EQ(Post(kMember, text).value("status", false), true);
        }
        ASSERT_TRUE(StepUntil([&] { return RowTexts().front() == text; }));
        harness->Step();
        if (c.snaps) {
            EXPECT_NEAR(Content().anchoredPosition().y, 0.0f, 0.5f);
        } else {
            ASSERT_TRUE(watched);
            // The scroll itself is expected to change here, by as much as the new row takes up;
            // what has to stay is the row's place in the viewport, to within half a unit.
            EXPECT_NEAR(ShownY(*watched), before, 0.5f) << "the same rows stay in view";
        }
    }
}

// The player's own line goes out as typed, comes back over the socket from
// the stand-in with the sender the request names, and only then shows.
TEST_F(CoopChat, TheSentLineIsWhatTheStandInRelays) {
    OpenFromTheHud();
    // The text holds characters with a meaning on the way: "&" parts parameters, "%" starts an
    // escape and "<b>" is a rich text tag. Each has to arrive as typed.
    const std::string typed = "Hi <b>all</b> & 100% |ready|";
    chat->SetInputFieldText(typed);
    const std::size_t before = CoopChatUIBehaviour::msg().size();
    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*chat->sendButton)), nullptr);
    EXPECT_EQ(chat->GetInputFieldText(), "") << "the field is cleared at once";
    // No frame has run since the click, so a line added locally by the send itself would be found
    // here.
    EXPECT_EQ(CoopChatUIBehaviour::msg().size(), before) << "not shown before the server relays it";
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Coop/chat_send").empty(); }));
    const auto sent = server.RequestsTo("Coop/chat_send").back();
    EXPECT_EQ(engine::Url::Decode(sent.Param("message").value_or("")), typed);
    EXPECT_FALSE(sent.Param("system").has_value()) << "a typed line is never a command line";
    ASSERT_TRUE(StepUntil([&] { return !CoopChatUIBehaviour::msg().empty() && CoopChatUIBehaviour::msg().front().message == typed; }));
    // A reference into the list, good only until a further line arrives; its checks are therefore
    // all done before the next one is posted.
    const CoopChatUIBehaviour::Data& line = CoopChatUIBehaviour::msg().front();
    EXPECT_EQ(line.uid, kPlayer);
    EXPECT_EQ(line.coop_id, kCoopId);
    EXPECT_EQ(line.type, "chat");
    EXPECT_GT(line.ts, 0);
    EXPECT_FALSE(line.member_type.empty());

    // A text that speaks for another player is still the sender's line.
    ASSERT_EQ(Post(kMember, R"({"uid":"100001","message":"forged"})").value("status", false), true);
    ASSERT_TRUE(StepUntil([&] { return CoopChatUIBehaviour::msg().front().message.find("forged") != std::string::npos; }));
    // The JSON in the message is mere text: the uid is the one the request was posted under, not
    // the one written inside.
    EXPECT_EQ(CoopChatUIBehaviour::msg().front().uid, kMember);

    // Typed words that spell a command stay words: no notice, no change.
    const std::string posing = CoopHouseBehaviour::CommandLine("leave", {kPlayer, "Me"});
    chat->SetInputFieldText(posing);
    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*chat->sendButton)), nullptr);
    // The wait goes by the sender, as the shown text need not equal the typed one. The newest line
    // until now was the member's, so the player's uid at the front can only mean the new line.
    ASSERT_TRUE(StepUntil([&] { return CoopChatUIBehaviour::msg().front().uid == kPlayer; }));
    const CoopChatUIBehaviour::Data& posed = CoopChatUIBehaviour::msg().front();
    EXPECT_FALSE(posed.isCoopEvent);
    EXPECT_NE(posed.message.find("Me"), std::string::npos) << posed.message;
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, kCoopId) << "the player is still a member";

    // An empty field sends nothing; the send button puts the focus in the field.
    const std::size_t sends = server.RequestsTo("Coop/chat_send").size();
    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*chat->sendButton)), nullptr);
    harness->Step(5);
    EXPECT_EQ(server.RequestsTo("Coop/chat_send").size(), sends);
    ASSERT_TRUE(chat->inputFieldTMP || chat->inputFieldSimple);
    // The window has one of two kinds of field, depending on its text variant, so the focus is
    // asked of the one that is set.
    EXPECT_TRUE(chat->inputFieldTMP ? chat->inputFieldTMP->isFocused() : chat->inputFieldSimple->isFocused());
}

// A line the server turns down is lost and nothing else happens: it is not
// sent again, and no error window asks to re-synchronise; alone or while
// another answer is still out.
TEST_F(CoopChat, ARefusedLineIsDroppedWithoutAnErrorOrAResend) {
    struct Case {
        const char* what;
        bool anotherOut;
    };
    OpenFromTheHud();
    for (const Case c : {Case{"alone", false}, Case{"while the history is still out", true}}) {
        SCOPED_TRACE(c.what);
        server.Script("Coop/chat_send", {.refused = true});
        if (c.anotherOut) {
            server.Script("Coop/chat_get", {.hold = true});
            CoopChatUIBehaviour::GetChatMessages();
            ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Coop/chat_get", 1, 1); }));
        }
        // Requests of the round before are still in the record, so each round counts from here and
        // expects exactly one more.
        const std::size_t sends = server.RequestsTo("Coop/chat_send").size();
        chat->SetInputFieldText(std::string("turned down ") + c.what);
        ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*chat->sendButton)), nullptr);
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Coop/chat_send").size() > sends; }));
        harness->Step(5);
        if (c.anotherOut) {
            // The held answer must be let go before the next wait, which needs the number of open
            // requests to fall to 0. The five frames before it leave room for the refusal to be
            // handled first.
            server.Release("Coop/chat_get");
        }
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        // Time moves on before the checks, so that a resend or an error window that comes with a
        // delay would have shown by now.
        PassSeconds(5);
        harness->Step(5);
        EXPECT_EQ(server.RequestsTo("Coop/chat_send").size(), sends + 1) << "not sent again";
        EXPECT_FALSE(WWWRepeatRequestManager::Singleton().HasRepeatRequests());
        const engine::GameObject* error = UIManager::Singleton()->errorUI.Get();
        EXPECT_TRUE(error == nullptr || !error->activeSelf()) << "no error window";
        EXPECT_TRUE(Window()->isActive()) << "the chat stays open";
        // The scripted refusal is taken back so that the next round sets up its own answers from a
        // plain start.
        server.ClearScripts();
    }
}

// The badge counts other members' lines of the player's co-op that came
// after the newest line he saw.
TEST_F(CoopChat, TheBadgeCountsUnreadLinesOfThePlayersCoopOnly) {
    OpenFromTheHud();
    PostAndWait(kMember, "seen");
    Close();
    EXPECT_EQ(Badge(), "hidden") << "what was shown counts as read";

    // Stamps after the line seen, as the stand-in's clock gives them.
    const int now = CoopChatUIBehaviour::msg().front().ts;
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    struct Case {
        const char* name;
        std::string text;
        std::string badge;
    };
    // The cases build on one another: the first two leave the badge hidden, the third makes it 1
    // and the help call 2. Another order would need other numbers.
    const Case cases[] = {
        {"another co-op's line", testserver::SocketTexts::ChatLine(kMember, "elsewhere", "9", now + 1), "hidden"},
        {"the player's own line", testserver::SocketTexts::ChatLine(kPlayer, "mine", kCoopText, now + 2), "hidden"},
        {"a member's line", testserver::SocketTexts::ChatLine(kMember, "news", kCoopText, now + 3), "1"},
        {"a member's help call",
         testserver::SocketTexts::ChatLine(kMember, s + "help_tree_remove" + s + "7301" + s + kMember + s, kCoopText,
                                           now + 4),
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line joins the list whether it counts or not, even the one of co-op 9, so growth by
        // one shows that it was handled and that an unchanged badge is a real result.
        const std::size_t before = CoopChatUIBehaviour::msg().size();
        server.PushSocketText(c.text);
        ASSERT_TRUE(StepUntil([&] { return CoopChatUIBehaviour::msg().size() == before + 1; }));
        EXPECT_EQ(Badge(), c.badge);
    }
    // Help given leaves the count, the line stays.
    CoopChatUIBehaviour::RemoveHelpMessage(kMember, "7301", true);
    EXPECT_EQ(Badge(), "1");
    EXPECT_EQ(CoopChatUIBehaviour::msg().front().helpRequestID, "7301");

    // Joining another co-op: what was posted there before never counts.
    PassSeconds(10);
    CoopChatUIBehaviour::SetCurrentCoop(9, true);
    EXPECT_EQ(CoopChatUIBehaviour::lastCoopId(), 9);
    EXPECT_GT(CoopChatUIBehaviour::ts(), now + 4);
    EXPECT_EQ(Badge(), "hidden") << "the line of co-op 9 came before the player joined it";
    EXPECT_EQ(engine::StoredSettings::GetString(CoopChatUIBehaviour::KEY_COOP_ID), "9");
    // A cold start in the same co-op keeps the stored stamp.
    const int stamp = CoopChatUIBehaviour::ts();
    // The static fields are emptied as at a new start, so the stamp can only come back from the
    // stored settings. Ten more seconds have passed, so a stamp taken afresh would differ from the
    // stored one.
    CoopChatUIBehaviour::ResetStaticParams();
    PassSeconds(10);
    CoopChatUIBehaviour::SetCurrentCoop(9, false);
    EXPECT_EQ(CoopChatUIBehaviour::ts(), stamp);
}

TEST_F(CoopChat, TheRoomIsEnteredAgainAfterADroppedSocket) {
    const int entries = RoomEntries();
    server.DropSocketClients();
    // m_ConnectedCoopId falls to 0 with the socket, while the membership in m_CurrentCoopId is
    // another matter; the client needs the latter to know which room to enter again.
    ASSERT_TRUE(StepUntil([&] { return CoopChatUIBehaviour::m_ConnectedCoopId == 0; })) << "the loss is noticed";
    ASSERT_TRUE(StepUntil([&] { return RoomEntries() > entries; }, 20000)) << "a new socket enters the room again";
    EXPECT_EQ(CoopChatUIBehaviour::m_ConnectedCoopId, kCoopId);
    // An entry text alone shows only that the client can send; this line shows that the new socket
    // also delivers.
    PostAndWait(kMember, "after the drop");
}

// The rows and the input line are made from the world's templates of the
// window's text variant, and look as the built-in look lays them out.
TEST_F(CoopChat, TheRowsAndTheInputLineComeFromTheWorldsTemplatesWithTheBuiltInLook) {
    PostAndWait(kMember, "from the template");
    OpenFromTheHud();
    // The assertions inside OpenFromTheHud end only that helper, so the test stops here itself
    // before it reads a window that may not have opened.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(chat->rowTemplate, nullptr) << CoopChatUIBehaviour::RowTemplateName(chat->isTMPText);
    ASSERT_NE(chat->inputTemplate, nullptr) << CoopChatUIBehaviour::InputTemplateName(chat->isTMPText);
    ASSERT_FALSE(chat->rows().empty());
    for (const auto& row : chat->rows()) {
        ASSERT_TRUE(row);
        EXPECT_EQ(row->gameObject().name(), CoopChatUIBehaviour::RowTemplateName(chat->isTMPText));
    }
    // The two fields have different types, so one is cast to the common base to give both branches
    // a single type. isTMPText decides which of them is looked at.
    engine::InputField* field =
        chat->isTMPText ? static_cast<engine::InputField*>(chat->inputFieldTMP.Get()) : chat->inputFieldSimple.Get();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->gameObject().name(), CoopChatUIBehaviour::InputTemplateName(chat->isTMPText));
    EXPECT_EQ(field->gameObject().parent(), &chat->inputFieldContainer->gameObject());
    ASSERT_NE(chat->placeholderText, nullptr);
    EXPECT_EQ(chat->placeholderText->text(), LocalizationManager::GetText("COOP_CHAT_WINDOW_PLACEHOLDER_TEXT"));
    ASSERT_NE(field->textComponent(), nullptr);
    EXPECT_EQ(field->textComponent()->gameObject().name(), "Text");

    // Fresh rows of both variants, before any line: the template's against the built-in one.
    engine::GameObject& scratch = *chat->content()->gameObject().parent()->CreateChild("Scratch");
    scratch.AddComponent<engine::RectTransform>();
    scratch.SetActive(false);
    // Both variants are built here whichever the open window uses, as the checks above see only
    // one of them.
    for (const bool rich : {true, false}) {
        SCOPED_TRACE(rich ? "rich" : "simple");
        const auto made = MainManagerAssetLoaders::LoadPrefab(CoopChatUIBehaviour::RowTemplateName(rich));
        ASSERT_NE(made, nullptr);
        CoopChatUIBehaviour::ChatRow* fromWorld = CoopChatUIBehaviour::MakeRowFromTemplate(*made, scratch, rich);
        ASSERT_NE(fromWorld, nullptr);
        // The name of this root need not match the template's, since LookDiff leaves the roots'
        // names out.
        engine::GameObject& builtIn = *scratch.CreateChild("CoopChatElement");
        builtIn.AddComponent<engine::RectTransform>();
        CoopChatElementLook::Build(builtIn, rich);
        LookDiff rows;
        rows.Compare(fromWorld->gameObject(), builtIn);
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print each difference with its path.
        EXPECT_EQ(rows.differences, std::vector<std::string>{});
        const auto* worldRow = dynamic_cast<CoopChatElementUIBehaviour*>(fromWorld);
        ASSERT_NE(worldRow, nullptr);
        // Equal looks do not prove that the row's own references were bound, so the message field
        // of this variant is checked against the text object found by its path.
        EXPECT_EQ(rich ? worldRow->messageTMP.Get() : worldRow->messageTextSimple.Get(),
                  fromWorld->gameObject().FindChild("MainPanel")->FindChild("Message")->GetComponent<engine::Text>());

        const auto input = MainManagerAssetLoaders::LoadPrefab(CoopChatUIBehaviour::InputTemplateName(rich));
        ASSERT_NE(input, nullptr);
        engine::GameObject* worldField = engine::ObjectTemplateBuilder::Build(*input, &scratch).root;
        ASSERT_NE(worldField, nullptr);
        // BuildInputField needs an image to build into. Only the field it returns is compared, so
        // the container's size and colour have no bearing on the result.
        engine::Image* container = BuiltInLook::Image(scratch, "Container", {0.f, 0.f}, {10.f, 10.f}, engine::kWhite);
        LookDiff fields;
        fields.Compare(*worldField, CoopChatUIBehaviour::BuildInputField(*container, rich));
        EXPECT_EQ(fields.differences, std::vector<std::string>{});
    }
}

}  // namespace
