// The device store's three forms: offline (ready at once, nothing listed,
// every purchase fails), scripted (what a test tells it, answers on the main
// thread), and the stand-in's over the loopback (its catalogue and its
// purchases, confirmed once per purchase id; a stand-in that is not there
// ends in an empty catalogue after a bounded number of tries).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/data/JSONNode.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "tools/testserver/lib/TestServer.h"

namespace store_test {

using Result = engine::StorePurchase::Result;

// Transfers and main-thread posts until the condition holds, bounded.
bool PumpUntil(const std::function<bool()>& done, int maxMilliseconds = 10000) {
    // A steady clock, so a change of the system time neither shortens nor stretches the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    while (std::chrono::steady_clock::now() < end) {
        // Transfers go first and the queue second, so an answer that a finished transfer posts can
        // be delivered and seen by the condition in the same round.
        engine::HttpClient::Poll();
        engine::MainThread::Drain();
        if (done()) {
            return true;
        }
        engine::HttpClient::Wait(5);
        // Keeps the loop from spinning when Wait returns at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Has the same name as the class under test, which is why the tests write engine::Store in full.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's thread becomes the main thread, so the tests can drain the queue themselves
        // and decide when answers arrive.
        engine::MainThread::BindToCurrentThread();
        engine::MainThread::ResetStaticParams();
    }
    void TearDown() override {
        // The test body has returned by now, and the callbacks hold references to its locals, so
        // the queue must not be drained here.
        engine::Store::ResetStaticParams();
        engine::HttpClient::ResetStaticParams();
        engine::MainThread::ResetStaticParams();
    }
};

TEST_F(Store, OfflineIsReadyAtOnceWithNothingAndFailsEveryPurchase) {
    engine::Store::ResetStaticParams();
    bool ready = false;
    // Starts at a value the test does not expect, so that 0 can only come from the callback.
    std::size_t listed = 99;
    engine::Store::Current().Initialize([&](const std::vector<engine::StoreProduct>& products) {
        ready = true;
        listed = products.size();
    });
    // Checked without draining the queue: the offline store must answer before Initialize returns.
    EXPECT_TRUE(ready);
    EXPECT_EQ(listed, 0u);
    engine::StorePurchase got;
    // The three fields are the product, the purchase id and the player. The id comes back in the
    // answer, so a caller can tell which purchase failed.
    engine::Store::Current().Purchase({"ruby_50", "id-1", "1"}, [&](const engine::StorePurchase& p) { got = p; });
    EXPECT_EQ(got.result, Result::Failed);
    EXPECT_EQ(got.purchaseId, "id-1");
}

TEST_F(Store, ScriptedAnswersOnTheMainThreadAsToldAndHoldsWhenAsked) {
    auto store = std::make_shared<engine::ScriptedStore>();
    store->products = {{"ruby_50", "Rubies", 0.99, "$0.99", "USD"}};
    store->holdCatalogue = true;
    engine::Store::Install(store);
    std::size_t listed = 0;
    bool ready = false;
    engine::Store::Current().Initialize([&](const std::vector<engine::StoreProduct>& products) {
        ready = true;
        listed = products.size();
    });
    // Draining shows that the held catalogue was not even queued, rather than just not delivered.
    engine::MainThread::Drain();
    EXPECT_FALSE(ready) << "held";
    store->ReleaseCatalogue();
    EXPECT_FALSE(ready) << "answers come through the main thread's queue";
    engine::MainThread::Drain();
    EXPECT_TRUE(ready);
    EXPECT_EQ(listed, 1u);

    // With no outcome scripted, the product list decides: ruby_50 is listed and confirmed, ruby_99
    // is not and fails. A scripted outcome wins over the list, so ruby_99 with Confirmed goes
    // through.
    struct Case {
        const char* product;
        std::vector<Result> outcomes;
        Result expected;
    };
    const Case cases[] = {{"ruby_50", {}, Result::Confirmed},
                          {"ruby_99", {}, Result::Failed},
                          {"ruby_50", {Result::Failed}, Result::Failed},
                          {"ruby_99", {Result::Confirmed}, Result::Confirmed}};
    for (const Case& c : cases) {
        store->outcomes.assign(c.outcomes.begin(), c.outcomes.end());
        // A list rather than a single value, so a second answer to the same purchase would fail
        // the comparison.
        std::vector<Result> got;
        store->Purchase({c.product, "p", "1"}, [&](const engine::StorePurchase& p) { got.push_back(p.result); });
        engine::MainThread::Drain();
        EXPECT_EQ(got, std::vector<Result>{c.expected}) << c.product;
    }
    // Failed purchases are recorded too, one for each case.
    EXPECT_EQ(store->purchases.size(), 4u);
    // A store that reports one purchase three times.
    store->holdPurchases = true;
    int answers = 0;
    store->Purchase({"ruby_50", "again", "1"}, [&](const engine::StorePurchase&) { ++answers; });
    engine::MainThread::Drain();
    EXPECT_EQ(answers, 0);
    // One purchase is answered three times, so a caller's callback has to cope with being run
    // again for the same id.
    store->ReleasePurchases(3);
    engine::MainThread::Drain();
    EXPECT_EQ(answers, 3);
}

class LoopbackStore : public Store {
protected:
    void SetUp() override {
        Store::SetUp();
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a server that did not start.
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // The client side is reset first, while the server is still up, and only then is the
        // server stopped.
        Store::TearDown();
        server.Stop();
    }
    // The path starts at the source root, so the tests do not depend on the working directory.
    // GoogleTest builds a new fixture for each test, and with it a new server object.
    testserver::TestServer server{std::filesystem::path(FARM_SOURCE_ROOT) / "tools/testserver/worlds/default"};
};

TEST_F(LoopbackStore, TheCatalogueListsTheWorldsProductsWithPricesAndCurrency) {
    auto store = std::make_shared<engine::LoopbackStore>(server.BaseUrl());
    std::vector<engine::StoreProduct> listed;
    bool ready = false;
    store->Initialize([&](const std::vector<engine::StoreProduct>& products) {
        ready = true;
        // Copied, because the list belongs to the store and is read after the callback has
        // returned.
        listed = products;
    });
    ASSERT_TRUE(PumpUntil([&] { return ready; }));
    // Points into the copied list, so that list must not change while the pointer is in use.
    const engine::StoreProduct* promo = nullptr;
    for (const engine::StoreProduct& product : listed) {
        if (product.id == "promo_ruby_1") {
            promo = &product;
        }
    }
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->priceText, "$2.99");
    EXPECT_DOUBLE_EQ(promo->price, 2.99);
    EXPECT_EQ(promo->currencyCode, "USD");
    EXPECT_FALSE(promo->title.empty());
    EXPECT_GE(listed.size(), 12u) << "every ruby and coin pack";
}

TEST_F(LoopbackStore, APurchaseIsConfirmedOncePerIdAndCreditedFromTheBank) {
    // The address ends in a slash here and has none in the catalogue test; the store must take
    // both.
    auto store = std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/");
    struct Case {
        const char* product;
        const char* purchaseId;
        Result expected;
        long long rubies;
    };
    struct Row {
        const char* product;
        const char* purchaseId;
        Result expected;
        // What this one call adds to the player's rubies, not the total: the repeat of id "a" is
        // confirmed but adds 0.
        long long rubies;
        bool repeated;
        // The pack's "left" the answer carries; -1: none.
        int left;
    };
    const Row cases[] = {{"ruby_500", "a", Result::Confirmed, 500, false, -1},
                         {"ruby_500", "a", Result::Confirmed, 0, true, -1},
                         {"ruby_77", "b", Result::Failed, 0, false, -1},
                         {"promo_ruby_1", "c", Result::Confirmed, 120, false, -1},
                         {"promo_pack_2", "d", Result::Confirmed, 40, false, 0},
                         {"promo_pack_2", "e", Result::Failed, 0, false, -1},
                         {"promotimer_1", "f", Result::Confirmed, 80, false, -1}};
    // The rows share one server and player, so their order matters: "d" takes the last
    // promo_pack_2 and leaves 0, which is why "e" fails although its id is new.
    for (const Row& c : cases) {
        // Read anew for every row, because earlier rows have already raised the holdings.
        const long long before = server.PlayerHoldings("4242").ruby;
        bool answered = false;
        engine::StorePurchase got;
        store->Purchase({c.product, c.purchaseId, "4242"}, [&](const engine::StorePurchase& p) {
            answered = true;
            got = p;
        });
        ASSERT_TRUE(PumpUntil([&] { return answered; }));
        EXPECT_EQ(got.result, c.expected) << c.product << " " << c.purchaseId << " " << got.error;
        EXPECT_EQ(server.PlayerHoldings("4242").ruby - before, c.rubies) << c.product;
        EXPECT_EQ(got.repeated, c.repeated) << c.product << " " << c.purchaseId;
        // Only a confirmed purchase has its answer parsed; the checks below do not apply to a
        // failed one.
        if (c.expected != Result::Confirmed) {
            continue;
        }
        const engine::JSONNode answer = engine::JSONNode::Parse(got.answer);
        EXPECT_EQ(answer["holdings"]["ruby"].AsInt(), server.PlayerHoldings("4242").ruby)
            << c.product << ": the answer tells what the player holds now";
        // A missing "left" is turned into -1, so it cannot be mistaken for 0, which means sold
        // out.
        EXPECT_EQ(answer["left"].Exists() ? answer["left"].AsInt() : -1, c.left) << c.product;
        if (c.left == 0) {
            EXPECT_GT(answer["more_packs_in"].AsDouble(), 0.0) << "sold out: when more come";
        }
    }
}

// The answer of a purchase the stand-in took is lost: the store asks again
// under the same id, the stand-in confirms it as repeated and pays nothing
// twice; with the stand-in gone for good the purchase fails after its tries.
TEST_F(LoopbackStore, ALostAnswerIsAskedForAgainUnderTheSameId) {
    auto store = std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/");
    bool answered = false;
    engine::StorePurchase got;
    store->Purchase({"ruby_50", "lost-1", "4242"}, [&](const engine::StorePurchase& p) {
        answered = true;
        got = p;
    });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    ASSERT_EQ(got.result, Result::Confirmed);
    // Taken after the first payment and before the server stops, as the base for showing that the
    // retry pays nothing and adds one request.
    const long long paid = server.PlayerHoldings("4242").ruby;
    const std::size_t asked = server.RequestsTo("Store/purchase").size();

    server.Stop();
    // Must be cleared before the same purchase is asked for again, or the later wait would end at
    // once on the old answer.
    answered = false;
    store->Purchase({"ruby_50", "lost-1", "4242"}, [&](const engine::StorePurchase& p) {
        answered = true;
        got = p;
    });
    // The first try finds nobody; the stand-in is back before the next.
    PumpUntil([] { return false; }, 200);
    EXPECT_FALSE(answered) << "a lost answer is not a failure yet";
    // The store keeps the address it was built with, so the server has to come back at that
    // address. Its holdings and request list must survive the restart too, since both are compared
    // with the earlier values.
    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    EXPECT_EQ(got.result, Result::Confirmed) << got.error;
    EXPECT_TRUE(got.repeated);
    EXPECT_EQ(server.PlayerHoldings("4242").ruby, paid) << "paid once";
    // The try made while the server was down is not in its list, so only one more request shows.
    EXPECT_EQ(server.RequestsTo("Store/purchase").size(), asked + 1) << "the stand-in heard the try that reached it";

    server.Stop();
    answered = false;
    store->Purchase({"ruby_50", "lost-2", "4242"}, [&](const engine::StorePurchase& p) {
        answered = true;
        got = p;
    });
    // The server stays down this time, so the wait has to cover all the store's tries and gets a
    // longer limit.
    ASSERT_TRUE(PumpUntil([&] { return answered; }, 20000));
    EXPECT_EQ(got.result, Result::Failed) << "no answer after every try";
}

TEST_F(LoopbackStore, AStandInThatIsNotThereEndsInAnEmptyCatalogue) {
    // The address is taken while the server still runs, then the server is stopped, so the store
    // is given one where nobody answers.
    const std::string url = server.BaseUrl() + "/";
    server.Stop();
    auto store = std::make_shared<engine::LoopbackStore>(url);
    bool ready = false;
    std::size_t listed = 99;
    store->Initialize([&](const std::vector<engine::StoreProduct>& products) {
        ready = true;
        listed = products.size();
    });
    ASSERT_TRUE(PumpUntil([&] { return ready; }, 20000));
    EXPECT_EQ(listed, 0u);
    bool answered = false;
    // Starts as Confirmed, so that Failed can only have come from the answer.
    Result result = Result::Confirmed;
    store->Purchase({"ruby_50", "x", "1"}, [&](const engine::StorePurchase& p) {
        answered = true;
        result = p.result;
    });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    EXPECT_EQ(result, Result::Failed);
}

}  // namespace store_test
