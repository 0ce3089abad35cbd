// A co-op member's "friend_help_to_ship" over the stand-in's web socket: the
// helper's own notice about the player's current trip marks its slot and
// reloads the trip; a forged, stale or unknown-slot one, or one for a locked
// pier, changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "tests/features/orders/ShipFixture.h"
#include "tools/testserver/lib/SocketTexts.h"
#include "tests/support/CoopMembership.h"

namespace testsupport {
namespace {

using testserver::SocketTexts;

class ShipHelpNotice : public ShipFixture {
protected:
    ShipHelpNotice() : ShipFixture("ship_help_notice") {}

    void SetUp() override {
        ShipFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        JoinCoopOnceTheSocketIsOpen("7");
    }

    static std::string Notice(const std::string& helper, const std::string& owner, long long trip, int slot) {
        const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
        return s + "friend_help_to_ship" + s + helper + s + owner + s + std::to_string(trip) + s +
               std::to_string(slot) + s;
    }

    // Pushes the chat line, then a marker line, and steps until the co-op
    // has both: everything before the marker was handled.
    void Push(const std::string& author, const std::string& message) {
        const std::size_t before = CoopHouseBehaviour::data->CurrentCoop()->receivedCommands.size();
        server.PushSocketText(SocketTexts::ChatLine(author, message, "7", 1));
        server.PushSocketText(SocketTexts::ChatLine(author, "marker", "7", 2));
        ASSERT_TRUE(StepUntil([&] { return CoopHouseBehaviour::data->CurrentCoop()->receivedCommands.size() >= before + 2; }));
    }
};

TEST_F(ShipHelpNotice, OnlyTheHelpersOwnNoticeAboutThisTripMarksItsSlot) {
    const long long trip = ShipOrdersBehaviour::arrivesTS();
    struct Case {
        const char* name;
        std::string author;
        std::string message;
    };
    const std::vector<Case> ignored = {
        {"another member types the helper's notice", kShipNeighbour, Notice(kShipCoopMember, kShipOwner, trip, 1)},
        {"a notice of an earlier trip", kShipCoopMember, Notice(kShipCoopMember, kShipOwner, trip - 1, 1)},
        {"a slot the trip does not hold", kShipCoopMember, Notice(kShipCoopMember, kShipOwner, trip, 42)},
        {"another player's ship", kShipCoopMember, Notice(kShipCoopMember, "100009", trip, 1)},
    };
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.name);
        const std::size_t gets = Gets();
        Push(c.author, c.message);
        EXPECT_FALSE(Order(1).isCompleted);
        EXPECT_FALSE(Order(1).isHelped());
        EXPECT_EQ(Gets(), gets) << "nothing to reload";
    }
    // The helper filled slot 1 on the stand-in and tells so.
    server.SetPlayerItem(kShipCoopMember, Order(1).items.front().name_id, 10);
    ASSERT_TRUE(Accepted(As(kShipCoopMember, "url_path=Boat/completesubfriend&friend_id=" + std::string(kShipOwner) +
                                                 "&slot_id=slot_1")));
    const std::size_t gets = Gets();
    Push(kShipCoopMember, Notice(kShipCoopMember, kShipOwner, trip, 1));
    EXPECT_TRUE(Order(1).isCompleted);
    EXPECT_EQ(Order(1).helper_uid, kShipCoopMember);
    EXPECT_TRUE(Ship().isFull());
    ASSERT_TRUE(StepUntil([&] { return Gets() > gets && !ShipOrdersBehaviour::waitingServer(); }));
    EXPECT_EQ(Order(1).helper_uid, kShipCoopMember) << "the reloaded trip says so too";
}

TEST_F(ShipHelpNotice, ANoticeNeverUnlocksALockedPier) {
    const long long trip = ShipOrdersBehaviour::arrivesTS();
    const std::size_t before = Gets();
    ShipOrdersBehaviour::isUnlocked(false);
    // The ship sails out, and its leaving loads the trip as it always does.
    ASSERT_TRUE(StepUntil([&] {
        return Gets() > before && !ShipOrdersBehaviour::waitingServer() && !ShipBehaviour::isOnTransition();
    }, 6000));
    ShipOrdersBehaviour::orders->at(1).isCompleted = false;
    const std::size_t gets = Gets();
    Push(kShipCoopMember, Notice(kShipCoopMember, kShipOwner, trip, 1));
    EXPECT_FALSE(ShipOrdersBehaviour::m_IsUnlocked());
    EXPECT_FALSE(Order(1).isCompleted);
    EXPECT_EQ(Gets(), gets);
    EXPECT_EQ(ShipOrdersBehaviour::Current()->baseMapObjectBehaviour->stage(), 0);
}

TEST_F(ShipHelpNotice, TheShipsNoticesGoOnlyToAPositivelyNumberedCoop) {
    // The player's "Coop/chat_send" lines that reached the stand-in, with the
    // pier's notices among them.
    const auto notices = [&] {
        std::vector<std::string> found;
        const auto take = [&found](const testserver::RecordedRequest& request) {
            if (request.command.rfind("Coop/chat_send", 0) == 0 && request.Param("uid") == std::string(kShipOwner)) {
                found.push_back(request.Param("message").value_or(""));
            }
        };
        for (const auto& request : server.Requests()) {
            take(request);
            for (const auto& member : request.batchMembers) {
                take(member);
            }
        }
        return found;
    };
    struct Case {
        const char* coopId;
        bool sends;
    };
    // The ones that send come last: once their lines are in, any earlier
    // line would be in too.
    const std::vector<Case> cases = {{"0", false}, {"", false}, {"-7", false}, {"c7", false}, {"7", true}};
    std::size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("co-op id \"") + c.coopId + "\"");
        // Only a real co-op id makes a membership at all.
        if (c.sends) {
            coop_test::Join(7);
        } else {
            coop_test::Leave();
        }
        ShipOrdersBehaviour::SendHelpAskedNotice(0);
        ShipOrdersBehaviour::SendOwnerFilledNotice(0);
        expected += c.sends ? 2 : 0;
    }
    ASSERT_TRUE(StepUntil([&] { return notices().size() >= expected; }));
    harness->Step();
    const auto sent = notices();
    ASSERT_EQ(sent.size(), expected);
    // Sent in one frame, the two lines may reach the stand-in either way round.
    const auto has = [&sent](const char* kind) {
        return std::any_of(sent.begin(), sent.end(),
                           [kind](const std::string& line) { return line.find(kind) != std::string::npos; });
    };
    EXPECT_TRUE(has("help_order_ship"));
    EXPECT_TRUE(has("own_help_to_ship"));
}

}  // namespace
}  // namespace testsupport
