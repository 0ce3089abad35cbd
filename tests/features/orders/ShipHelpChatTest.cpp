// A ship order's help request through the co-op chat, end to end against the
// stand-in: the owner's "Ask for help" posts the request, the stand-in hands it
// over its web socket to the clients in the co-op's room, the chat shows it as
// a help request, and the helper's or the owner's word that the order is
// filled closes it. A notice that speaks for another player closes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/Url.h"
#include "engine/net/WebSocket.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/features/orders/ShipOrderElementUIBehaviour.h"
#include "src/features/orders/ShipOrderPopupUIBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "tests/features/orders/ShipFixture.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace testsupport {
namespace {

// The world's co-op of the owner and the co-op member; the neighbour is in none.
constexpr const char* kCoop = "7";

std::string RoomEnter(const std::string& uid) { return "uid=" + uid + "&coop_room_enter=1&coop_id=" + kCoop; }

// Another player's client on the stand-in's web socket, asking for the co-op's room.
struct Peer {
    explicit Peer(const std::string& url, const std::string& uid) : socket(url) {
        socket.OnOpen([this, uid] { socket.Send(RoomEnter(uid)); });
        socket.OnText([this](const std::string& text) { texts.push_back(text); });
        socket.Connect();
    }
    bool Got(const std::string& part) const {
        for (const std::string& text : texts) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    engine::WebSocket socket;
    std::vector<std::string> texts;
};

class ShipHelpChat : public ShipFixture {
protected:
    ShipHelpChat() : ShipFixture("ship_help_chat") {}

    void SetUp() override {
        ShipFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        JoinCoopOnceTheSocketIsOpen(kCoop);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([&] { return Received(RoomEnter(kShipOwner)); })) << "the chat enters the co-op's room";
    }

    bool Received(const std::string& text) const {
        for (const std::string& got : server.SocketTextsReceived()) {
            if (got == text) {
                return true;
            }
        }
        return false;
    }

    static std::string Notice(const std::vector<std::string>& fields) {
        const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
        std::string text = s;
        for (const std::string& field : fields) {
            text += field + s;
        }
        return text;
    }
    // A line posted to the co-op's chat as another player, straight to the
    // stand-in; the client escapes the text once more, as the chat does.
    Json Post(const std::string& uid, const std::string& message) {
        return testsupport::PostChatLine(*helper, uid, message);
    }

    // The chat's help request lines of the owner, newest first.
    static std::vector<CoopChatUIBehaviour::Data> HelpLines() {
        std::vector<CoopChatUIBehaviour::Data> lines;
        for (const auto& line : CoopChatUIBehaviour::msg()) {
            if (line.isHelp && line.uid == kShipOwner) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static std::string RequestId(int slot) {
        return std::to_string(ShipOrdersBehaviour::arrivesTS()) + "_" + std::to_string(slot);
    }
    static bool Done(int slot) { return CoopChatUIBehaviour::CheckRemoveHelpMessage(kShipOwner, RequestId(slot), false); }

    // The arrived window opened by a tap on the pier, and the popup of a
    // slot opened by a tap on its goods.
    ShipOrderPopupUIBehaviour* OpenPopup(int slot) {
        TapThePier();
        const auto atRest = [](const BaseUIBehaviour* window) {
            return window != nullptr && window->isActive() && !window->isInTransition();
        };
        if (!StepUntil([&] { return atRest(UIManager::Singleton()->shipOrdersArrivedUI.Get()); })) {
            ADD_FAILURE() << "a tap on the pier opens the arrived window";
            return nullptr;
        }
        for (const auto& place : ShipOrdersArrivedUIBehaviour::Current()->ordersUI()) {
            if (place->m_OrderId == slot && place->itemProgressUI && place->itemProgressUI->itemButton) {
                place->itemProgressUI->itemButton->Press();
                harness->Step();
                BaseUIBehaviour* window = UIManager::Singleton()->shipOrderPopupUI.Get();
                return window != nullptr ? window->gameObject().GetComponent<ShipOrderPopupUIBehaviour>() : nullptr;
            }
        }
        ADD_FAILURE() << "no place shows slot " << slot;
        return nullptr;
    }

    // The owner asks for help on the slot from its popup, and the chat shows
    // the request once the stand-in has handed it back.
    void AskForHelp(int slot) {
        ShipOrderPopupUIBehaviour* popup = OpenPopup(slot);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->helpButton->interactable());
        popup->helpButton->Press();
        ASSERT_TRUE(StepUntil([&] {
            for (const auto& line : HelpLines()) {
                if (line.helpRequestID == RequestId(slot)) {
                    return true;
                }
            }
            return false;
        })) << "the request comes back over the socket";
    }
};

TEST_F(ShipHelpChat, AskingForHelpReachesTheCoopRoomAndShowsAsAHelpRequest) {
    Peer member(server.WebSocketUrl(), kShipCoopMember);
    Peer outsider(server.WebSocketUrl(), kShipNeighbour);
    ASSERT_TRUE(StepUntil([&] { return Received(RoomEnter(kShipCoopMember)) && Received(RoomEnter(kShipNeighbour)); }));

    AskForHelp(0);
    ASSERT_FALSE(HasFatalFailure());
    const auto lines = HelpLines();
    ASSERT_EQ(lines.size(), 1u);
    const CoopChatUIBehaviour::Data& line = lines.front();
    EXPECT_EQ(line.helpID, "outmap_ship_orders") << "the ship the help is for";
    EXPECT_EQ(line.message, "Willow Creek asks for help with a ship order") << "the name of the owner's farm";
    EXPECT_EQ(line.coop_id, std::stoi(kCoop));
    EXPECT_FALSE(Done(0));
    EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Text, "COOP_CHAT_NODE_HELP_SHIP_TEXT"));

    // Everyone's last text: the room's line reached the member before it, and
    // the player outside the co-op, refused the room, got nothing else.
    server.PushSocketText(testserver::SocketTexts::ChatLine("1", "last", "", 1));
    ASSERT_TRUE(StepUntil([&] { return member.Got("\"last\"") && outsider.Got("\"last\""); }));
    EXPECT_TRUE(member.Got("help_order_ship"));
    EXPECT_FALSE(outsider.Got("help_order_ship"));
    EXPECT_FALSE(Accepted(Post(kShipNeighbour, "hello"))) << "no co-op, no chat";
}

TEST_F(ShipHelpChat, TheHelpersOwnNoticeFillsTheSlotAndClosesTheRequest) {
    AskForHelp(0);
    ASSERT_FALSE(HasFatalFailure());
    const std::string trip = std::to_string(ShipOrdersBehaviour::arrivesTS());
    struct Case {
        const char* name;
        std::string message;
    };
    // The member posts each; the stand-in names him as the line's author.
    const std::vector<Case> refused = {
        {"the member tells of another player's help", Notice({"friend_help_to_ship", kShipNeighbour, kShipOwner, trip, "0"})},
        {"the member speaks as the owner", Notice({"own_help_to_ship", kShipOwner, trip, "0"})},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Accepted(Post(kShipCoopMember, c.message)));
        ASSERT_TRUE(Accepted(Post(kShipCoopMember, "after " + std::string(c.name))));
        ASSERT_TRUE(StepUntil([&] {
            return !CoopChatUIBehaviour::msg().empty() &&
                   CoopChatUIBehaviour::msg().front().message == "after " + std::string(c.name);
        }));
        EXPECT_FALSE(Done(0));
        EXPECT_FALSE(Order(0).isCompleted);
    }

    // The member fills the slot on the stand-in and tells so.
    server.SetPlayerItem(kShipCoopMember, Order(0).items.front().name_id, 10);
    ASSERT_TRUE(Accepted(As(kShipCoopMember, "url_path=Boat/completesubfriend&friend_id=" + std::string(kShipOwner) +
                                                 "&slot_id=slot_0")));
    ASSERT_TRUE(Accepted(Post(kShipCoopMember, Notice({"friend_help_to_ship", kShipCoopMember, kShipOwner, trip, "0"}))));
    ASSERT_TRUE(StepUntil([&] { return Done(0) && Order(0).isCompleted; }));
    EXPECT_EQ(Order(0).helper_uid, kShipCoopMember);

    // The request, read again (a history or a late copy), is no longer shown.
    const std::size_t before = HelpLines().size();
    server.PushSocketText(testserver::SocketTexts::ChatLine(
        kShipOwner, Notice({"help_order_ship", "outmap_ship_orders", trip, "0"}), kCoop, 5));
    server.PushSocketText(testserver::SocketTexts::ChatLine(kShipOwner, "marker", kCoop, 6));
    ASSERT_TRUE(StepUntil([&] {
        return !CoopChatUIBehaviour::msg().empty() && CoopChatUIBehaviour::msg().front().message == "marker";
    }));
    EXPECT_EQ(HelpLines().size(), before);
}

TEST_F(ShipHelpChat, TheOwnerFillingAMarkedOrderClosesItsRequest) {
    AskForHelp(2);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<MainManager::Item>& goods = Order(2).items;
    ASSERT_FALSE(goods.empty());
    GiveGoods({goods.front().name_id}, goods.front().amount());
    ShipOrderPopupUIBehaviour* popup = OpenPopup(2);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->loadButton->gameObject().activeSelf());
    popup->loadButton->Press();
    ASSERT_TRUE(StepUntil([] { return Done(2); })) << "the owner's notice comes back and closes the request";
    EXPECT_TRUE(Order(2).isCompleted);
    EXPECT_FALSE(Done(0)) << "another order's request stays open";
}

}  // namespace
}  // namespace testsupport
