// A ship crate's fill whose answer does not come back plainly: turned down
// while another request is on the wire (the client sends it again behind
// that one), or held by the stand-in past the client's time-out (sent again
// from the resend queue) and then turned down or carried out. However it
// goes, the client's storage ends as the server's, and the server carries
// the fill out at most once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "src/farm/storage/StoragesManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/features/orders/ShipFixture.h"

namespace testsupport {
namespace {

constexpr const char* kFill = "Boat/completesub";
constexpr const char* kHelp = "Boat/needfriendhelp";

struct FillCase {
    const char* name;
    // The stand-in holds fewer goods than the fill takes: its rules turn it down.
    bool serverShort;
    // The stand-in answers the first copy with a refusal whatever it holds.
    bool turnedDown;
    // The first copy's answer is held past the client's time-out (else it
    // comes while another request waits on the wire).
    bool heldPastTimeOut;
    // The server's storages differ from what the client had: only a
    // re-synchronisation brings the client's back.
    bool reloads;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ShipFillRefusal : public ShipFixture, public ::testing::WithParamInterface<FillCase> {
protected:
    ShipFillRefusal() : ShipFixture("ship_fill_refusal") {}

    void SetUp() override {
        ShipFixture::SetUp();
        // As the game server does: a request id carried out (or turned down
        // by its rules) once is answered "already executed" after.
        server.SetRememberRequestIds(true);
    }

    bool ReadStorages(bool fromTheServer) {
        bool read = false;
        StoragesManager::UpdateData([&] { read = true; }, fromTheServer);
        return StepUntil([&] { return read; });
    }

    // Copies of the fill the stand-in received, alone or in a batch.
    std::size_t FillsSent() const {
        std::size_t count = 0;
        for (const auto& request : BoatRequests()) {
            count += request.command == kFill ? 1 : 0;
        }
        return count;
    }

    static bool Settled() {
        return WWWRequestManager::Singleton().listActiveRequests.empty() &&
               !WWWRepeatRequestManager::Singleton().HasRepeatRequests() &&
               !UIManager::Singleton()->IsSyncActive();
    }
};

TEST_P(ShipFillRefusal, EndsWithTheServersStorage) {
    const FillCase& c = GetParam();
    const int slot = 0;
    ASSERT_FALSE(Order(slot).isCompleted);
    const MainManager::Item goods = Order(slot).items.front();
    const int held = goods.amount() + 2;
    server.SetPlayerItem(kShipOwner, goods.name_id, held);
    ASSERT_TRUE(ReadStorages(true));
    ASSERT_EQ(StoragesManager::ItemCount(goods.name_id), held);
    const int serverHeld = c.serverShort ? goods.amount() - 1 : held;
    server.SetPlayerItem(kShipOwner, goods.name_id, serverHeld);

    WWWRequestManager::responseMaxWaitTime = 2.0f;
    const int syncs = WWWRequestManager::synchronizeRequests;
    if (c.heldPastTimeOut) {
        server.Script(kFill, {.refused = c.turnedDown, .times = 1, .hold = true});
    } else {
        server.Script(kFill, {.refused = c.turnedDown, .times = 1});
        // The request built after the fill is on the wire when the fill's
        // answer comes, and stays there.
        server.Script(kHelp, {.times = 1, .hold = true});
    }
    ShipOrdersBehaviour::CompleterOrder(slot, false);
    EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), 2);
    if (c.heldPastTimeOut) {
        ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kFill, 1, 0); }));
        ASSERT_TRUE(StepUntil([&] { return FillsSent() >= 2 && Settled(); }, 20000))
            << "the fill is sent again after its time-out and that copy answered";
        const std::size_t answered = server.AnsweredCount();
        server.Release(kFill);
        ASSERT_TRUE(StepUntilDelivered([&] { return server.AnsweredCount() > answered; }))
            << "the stand-in answers the held copy, to nobody";
    } else {
        WWWManager::Singleton().Help_ShipOrders(1);
        ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kHelp, 1, 0); }));
        ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }))
            << "the turned-down fill waits behind the request on the wire";
        server.Release(kHelp);
    }
    if (c.reloads) {
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > syncs; }, 20000))
            << "the refusal's re-synchronisation starts";
    }
    ASSERT_TRUE(StepUntilAnswered([&] { return Settled(); }, 20000));
    harness->Step(10);

    const long long expected = serverHeld - (c.serverShort ? 0 : goods.amount());
    EXPECT_EQ(server.PlayerHoldings(kShipOwner).Count(goods.name_id), expected) << "carried out at most once";
    EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), expected) << "the client holds what the server holds";
    ASSERT_TRUE(ReadStorages(false));
    EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), expected) << "and its local copy goes on from there";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ShipFillRefusal,
    ::testing::Values(FillCase{"RefusedWhileAnotherIsOnTheWire", true, false, false, true},
                      FillCase{"TurnedDownOnceWhileAnotherIsOnTheWire", false, true, false, false},
                      FillCase{"HeldPastTheTimeOutThenRefused", true, false, true, true},
                      FillCase{"HeldPastTheTimeOutThenTurnedDown", false, true, true, false},
                      FillCase{"HeldPastTheTimeOutThenAccepted", false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testsupport
