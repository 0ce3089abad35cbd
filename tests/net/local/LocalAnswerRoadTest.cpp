// The local answer road on the frame clock, against the stand-in server: the
// builder's callback once, from the local copy, at the end of the next frame;
// the real request after it; ordered sends; the busy-storage read; and the
// resends of refused requests.
//
// Every farm command of the road is answered locally now; where a row needs
// a local answer under another request name, it names the storage read as
// its command: the road's rules follow the request name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/net/api/FacadeFixture.h"

namespace {

using Values = WWWManager::Values;

class LocalAnswerRoad : public FacadeFixture {
protected:
    // The builder's callback, recording every answer it gets.
    WWWManager::Callback Recorder() {
        return [this](const engine::JSONNode& answer) {
            answers.push_back(answer);
            fromLocal.push_back(WWWManager::Singleton().isCallbackFromLocal);
        };
    }
    static void FillStorageMirror() {
        LocalServer::UpdateDataFromSync(engine::JSONNode::Parse(R"({"sklad":{"material_a":4},"start_ms":1000})"));
    }
    bool Settled() {
        return NothingInFlight() && !WWWRepeatRequestManager::Singleton().HasRepeatRequests() &&
               WWWRequestManager::Singleton().HeldBeforeSendCount() == 0;
    }

    std::vector<engine::JSONNode> answers;
    std::vector<bool> fromLocal;
};

TEST_F(LocalAnswerRoad, StorageReadIsAnsweredLocallyAtTheEndOfTheNextFrameThenSentForReal) {
    FillStorageMirror();
    server.SetAnswer("Sklad/get_sklad", R"({"status":true,"items":{"material_a":9},"real":1})");
    WWWManager::Singleton().LoadInventory(Recorder(), false, false);
    EXPECT_TRUE(answers.empty());
    harness.Step();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(server.Requests().empty());
    harness.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(fromLocal[0]);
    EXPECT_FALSE(WWWManager::Singleton().isCallbackFromLocal);
    EXPECT_EQ(answers[0]["items"]["material_a"].AsInt(), 4);
    EXPECT_FALSE(answers[0].HasKey("real"));

    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Sklad/get_sklad").empty() && Settled(); }));
    harness.Step(3);
    EXPECT_EQ(answers.size(), 1u);
    const auto received = ReceivedFor("Sklad/get_sklad");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(BuilderPairs(received[0]), (Pairs{{"uid", kUid}, {"url_path", "Sklad/get_sklad"}, {"check_repeat", "1"}}));
}

TEST_F(LocalAnswerRoad, StorageReadBeforeTheMirrorIsFilledGoesToTheServerAlone) {
    server.SetAnswer("Sklad/get_sklad", R"({"status":true,"real":1})");
    WWWManager::Singleton().LoadInventory(Recorder(), false, false);
    ASSERT_TRUE(Pump([&] { return !answers.empty() && Settled(); }));
    harness.Step(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].HasKey("real"));
    EXPECT_FALSE(fromLocal[0]);
}

TEST_F(LocalAnswerRoad, StorageReadWhileAnInventoryRequestIsBusyGetsNoneThenARealReload) {
    FillStorageMirror();
    WWWRequestManager::isFixResortInventoryResponse = true;
    WWWRequestManager::inventoryTagResponseList = std::vector<std::string>{"Material/buy"};
    server.SetAnswer("Material/buy", R"({"status":true})");
    server.SetAnswer("Sklad/get_sklad", R"({"status":true,"items":{}})");
    server.Script("Material/buy", {.delayMs = 300});
    WWWManager& m = WWWManager::Singleton();
    m.Coroutine(nullptr, Values{"uid", kUid, "url_path", "Material/buy"});
    m.LoadInventory(Recorder(), false, false);
    harness.Step(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsNull());
    EXPECT_TRUE(WWWManager::isWaitInventory);
    ASSERT_TRUE(Pump([&] { return ReceivedFor("Sklad/get_sklad").size() == 2 && Settled() && !WWWManager::isWaitInventory; }));
    harness.Step(3);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(ReceivedFor("Sklad/get_sklad").size(), 2u);
}

// Two harvests of one frame: with the ordered sends on, the second leaves
// only once the first has its answer; without them both leave at once.
TEST_F(LocalAnswerRoad, OrderedSendsMakeTwoHarvestsOfOneFrameLeaveInTurn) {
    for (const bool ordered : {true, false}) {
        answers.clear();
        server.ClearRequests();
        WWWRequestManager::isFixResortResponses = ordered;
        server.SetAnswer("Agrobatch/work", R"({"status":true})");
        server.Script("Agrobatch/work", {.delayMs = 300});
        WWWManager& m = WWWManager::Singleton();
        m.LocalServerCoroutine("collect_crops", Recorder(), false,
                               Values{"uid", kUid, "url_path", "Agrobatch/work", "ids", "s1"});
        m.LocalServerCoroutine("collect_crops", Recorder(), false,
                               Values{"uid", kUid, "url_path", "Agrobatch/work", "ids", "s2"});
        if (ordered) {
            ASSERT_TRUE(Pump([&] { return ReceivedFor("Agrobatch/work").size() == 1; }));
            harness.Step(4);
            EXPECT_EQ(ReceivedFor("Agrobatch/work").size(), 1u);
        } else {
            ASSERT_TRUE(Pump([&] { return ReceivedFor("Agrobatch/work").size() == 2; }));
        }
        ASSERT_TRUE(Pump([&] { return answers.size() == 2 && Settled(); })) << ordered;
        // The builders heard the local answers, never the real ones.
        EXPECT_EQ(fromLocal, (std::vector<bool>{true, true})) << ordered;
        fromLocal.clear();
        const auto received = ReceivedFor("Agrobatch/work");
        ASSERT_EQ(received.size(), 2u);
        // Sent at once, two connections may arrive either way round.
        std::vector<std::string> ids{*received[0].Param("ids"), *received[1].Param("ids")};
        if (!ordered) {
            std::sort(ids.begin(), ids.end());
        }
        EXPECT_EQ(ids, (std::vector<std::string>{"s1", "s2"})) << ordered;
    }
}

// A production request leaves a frame after its builder had the local
// answer; the others leave as the answer is delivered (or at once, without one).
TEST_F(LocalAnswerRoad, ProductionRequestsLeaveAFrameLater) {
    struct Case {
        std::string requestName;
        std::string command;
        bool delayed;
        Values extra = {};
    };
    const Case cases[] = {
        {"crafting_add_to_queue", "Crafting/add_to_queue", true},
        {"crafting_speedup", "Crafting/speedup_recipe", true},
        {"crafting", "Crafting/collect", false},
        // A slot the local copy does not hold: sent at once, without a local answer.
        {"orderdesk_speedup", "Orderdesk/speedup", false, {"slot_id", "1"}},
    };
    for (const Case& c : cases) {
        server.SetAnswer(c.command, R"({"status":true})");
        Values values{"uid", kUid, "url_path", c.command};
        values.insert(values.end(), c.extra.begin(), c.extra.end());
        int frames = 0;
        int deliveredAt = 0;
        WWWManager::Singleton().LocalServerCoroutine(
            c.requestName,
            [&](const engine::JSONNode&) {
                if (WWWManager::Singleton().isCallbackFromLocal) deliveredAt = frames;
            },
            false, values);
        while (NothingInFlight() && frames < 10) {
            ++frames;
            harness.Step();
        }
        EXPECT_EQ(frames, deliveredAt + (c.delayed ? 1 : 0)) << c.requestName;
        ASSERT_TRUE(Pump([&] { return Settled(); })) << c.requestName;
    }
}

struct ResendCase {
    std::string name;
    std::string requestName;
    std::string command;
    std::string refusal;
    // How many of the first answers are the refusal.
    int refusals;
    bool fixResort;
    std::size_t sends;
    int resyncs;
    // Pairs sent after the command's.
    Values extra = {};
};

std::ostream& operator<<(std::ostream& os, const ResendCase& c) { return os << c.name; }

class LocalAnswerRoadResend : public LocalAnswerRoad, public ::testing::WithParamInterface<ResendCase> {};

TEST_P(LocalAnswerRoadResend, RefusalIsResentOnceOrReachesTheDefaultHandling) {
    const ResendCase& c = GetParam();
    WWWRequestManager::isFixResortResponses = c.fixResort;
    server.SetAnswer(c.command, R"({"status":true,"accepted":1})");
    server.Script(c.command, {.body = c.refusal, .times = c.refusals});
    Values values{"uid", kUid, "url_path", c.command};
    values.insert(values.end(), c.extra.begin(), c.extra.end());
    WWWManager::Singleton().LocalServerCoroutine(c.requestName, Recorder(), false, values);
    ASSERT_TRUE(Pump([&] { return ReceivedFor(c.command).size() >= c.sends && Settled(); }));
    harness.Step(5);
    ASSERT_TRUE(Pump([&] { return Settled(); }));
    EXPECT_EQ(ReceivedFor(c.command).size(), c.sends);
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, c.resyncs);
    // A builder answered locally hears nothing more; an accepted resend
    // reaches the builder that had no local answer.
    const bool local = !fromLocal.empty() && fromLocal[0];
    const bool accepted = c.sends > static_cast<std::size_t>(c.refusals);
    EXPECT_EQ(answers.size(), local || accepted ? 1u : 0u);
}

std::vector<ResendCase> ResendCases() {
    const auto error = [](const std::string& text) { return R"({"status":false,"error":")" + text + R"("})"; };
    return {
        {"AnimalNotReady", "collect_animals", "Animals/collect/s5", error("animal ts > time()"), 1, true, 2, 0},
        {"AnimalCollected", "collect_animals", "Animals/collect/s5", error("collected == 1"), 1, true, 2, 0},
        {"AnimalOtherError", "collect_animals", "Animals/collect/s5", error("refused"), 1, true, 1, 1},
        {"AnimalWithoutOrderedSends", "collect_animals", "Animals/collect/s5", error("collected == 1"), 1, false, 1, 1},
        {"AnimalResendRefused", "collect_animals", "Animals/collect/s5", error("collected == 1"), 2, true, 2, 1},
        {"FeedNotCollected", "feed_animals", "Animals/feed/s5", error("collected = 0"), 1, true, 2, 0},
        {"FeedOtherError", "feed_animals", "Animals/feed/s5", error("collected == 1"), 1, true, 1, 1},
        {"FruitsStatusFalse", "collect_fruits", "Treebatch/work", R"({"status":false})", 1, true, 2, 0},
        {"FruitsResendRefused", "collect_fruits", "Treebatch/work", R"({"status":false})", 2, true, 2, 1},
        {"FruitsErrorWithoutStatus", "collect_fruits", "Treebatch/work", R"({"error":"x"})", 1, true, 1, 1},
        {"OrderMissingMaterials", "orderdesk_buy_and_complete", "Orderdesk/buy_and_complete",
         error("not enough materials"), 1, true, 2, 0},
        {"QueueMissingMaterials", "crafting_add_to_queue", "Crafting/add_to_queue", error("no materials"), 1, true, 2,
         0},
        {"SpeedupNothing", "crafting_speedup", "Crafting/speedup_recipe", error("nothing to speedup"), 1, true, 2, 0},
        {"SpeedupResendRefused", "crafting_speedup", "Crafting/speedup_recipe", error("nothing to speedup"), 2, true, 2,
         1},
        // A slot the local copy does not hold: no local answer either.
        {"NoRowForTheRequest", "orderdesk_speedup", "Orderdesk/speedup", error("nothing to speedup"), 1, true, 1, 1,
         {"slot_id", "1"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, LocalAnswerRoadResend, ::testing::ValuesIn(ResendCases()),
                         [](const ::testing::TestParamInfo<ResendCase>& info) { return info.param.name; });

// The harvest answered without drops while the co-op event waits for task
// data is asked once more, and the answer to that is taken as it is.
TEST_F(LocalAnswerRoad, CropCoopCallbackResendsOnceNotOnEveryAnswerWithoutDrop) {
    FillStorageMirror();
    WWWRequestManager::isFixResortResponses = true;
    server.SetAnswer("Sklad/get_sklad", R"({"status":true})");
    WWWManager::Singleton().LocalServerCoroutine("collect_crops", Recorder(), false,
                                                 Values{"uid", kUid, "url_path", "Sklad/get_sklad"});
    // The co-op event starts waiting for task data while the answer is local.
    ++CoopEventBehaviour::waitTaskDataRequestCount;
    ASSERT_TRUE(Pump([&] { return ReceivedFor("Sklad/get_sklad").size() >= 2 && Settled(); }));
    harness.Step(5);
    ASSERT_TRUE(Pump([&] { return Settled(); }));
    EXPECT_EQ(ReceivedFor("Sklad/get_sklad").size(), 2u);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(fromLocal[0]);
}

// A request the local copy cannot answer is not lost: it goes for real and
// its builder hears the server's answer, once.
TEST_F(LocalAnswerRoad, WithoutALocalAnswerTheRealRequestGoesAndItsBuilderHearsTheServer) {
    server.SetAnswer("Orderdesk/speedup", R"({"status":true,"real":1})");
    WWWManager::Singleton().LocalServerCoroutine("orderdesk_speedup", Recorder(), false,
                                                 Values{"uid", kUid, "url_path", "Orderdesk/speedup", "slot_id", "1"});
    ASSERT_TRUE(Pump([&] { return !answers.empty() && Settled(); }));
    harness.Step(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(fromLocal[0]);
    EXPECT_TRUE(answers[0].HasKey("real"));
    ASSERT_EQ(ReceivedFor("Orderdesk/speedup").size(), 1u);
    EXPECT_EQ(ReceivedFor("Orderdesk/speedup")[0].Param("slot_id"), "1");
}

}  // namespace
