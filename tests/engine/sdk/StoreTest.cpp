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
#include "engine/net/HttpClient.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "tools/testserver/lib/TestServer.h"

namespace store_test {

using Result = engine::StorePurchase::Result;

// Transfers and main-thread posts until the condition holds, bounded.
bool PumpUntil(const std::function<bool()>& done, int maxMilliseconds = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    while (std::chrono::steady_clock::now() < end) {
        engine::HttpClient::Poll();
        engine::MainThread::Drain();
        if (done()) {
            return true;
        }
        engine::HttpClient::Wait(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::BindToCurrentThread();
        engine::MainThread::ResetStaticParams();
    }
    void TearDown() override {
        engine::Store::ResetStaticParams();
        engine::HttpClient::ResetStaticParams();
        engine::MainThread::ResetStaticParams();
    }
};

TEST_F(Store, OfflineIsReadyAtOnceWithNothingAndFailsEveryPurchase) {
    engine::Store::ResetStaticParams();
    bool ready = false;
    std::size_t listed = 99;
    engine::Store::Current().Initialize([&](const std::vector<engine::StoreProduct>& products) {
        ready = true;
        listed = products.size();
    });
    EXPECT_TRUE(ready);
    EXPECT_EQ(listed, 0u);
    engine::StorePurchase got;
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
    engine::MainThread::Drain();
    EXPECT_FALSE(ready) << "held";
    store->ReleaseCatalogue();
    EXPECT_FALSE(ready) << "answers come through the main thread's queue";
    engine::MainThread::Drain();
    EXPECT_TRUE(ready);
    EXPECT_EQ(listed, 1u);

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
        std::vector<Result> got;
        store->Purchase({c.product, "p", "1"}, [&](const engine::StorePurchase& p) { got.push_back(p.result); });
        engine::MainThread::Drain();
        EXPECT_EQ(got, std::vector<Result>{c.expected}) << c.product;
    }
    EXPECT_EQ(store->purchases.size(), 4u);
    // A store that reports one purchase three times.
    store->holdPurchases = true;
    int answers = 0;
    store->Purchase({"ruby_50", "again", "1"}, [&](const engine::StorePurchase&) { ++answers; });
    engine::MainThread::Drain();
    EXPECT_EQ(answers, 0);
    store->ReleasePurchases(3);
    engine::MainThread::Drain();
    EXPECT_EQ(answers, 3);
}

class LoopbackStore : public Store {
protected:
    void SetUp() override {
        Store::SetUp();
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        Store::TearDown();
        server.Stop();
    }
    testserver::TestServer server{std::filesystem::path(FARM_SOURCE_ROOT) / "tools/testserver/worlds/default"};
};

TEST_F(LoopbackStore, TheCatalogueListsTheWorldsProductsWithPricesAndCurrency) {
    auto store = std::make_shared<engine::LoopbackStore>(server.BaseUrl());
    std::vector<engine::StoreProduct> listed;
    bool ready = false;
    store->Initialize([&](const std::vector<engine::StoreProduct>& products) {
        ready = true;
        listed = products;
    });
    ASSERT_TRUE(PumpUntil([&] { return ready; }));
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
    auto store = std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/");
    struct Case {
        const char* product;
        const char* purchaseId;
        Result expected;
        long long rubies;
    };
    const Case cases[] = {{"ruby_500", "a", Result::Confirmed, 500},
                          {"ruby_500", "a", Result::Confirmed, 0},
                          {"ruby_77", "b", Result::Failed, 0},
                          {"promo_ruby_1", "c", Result::Confirmed, 120}};
    for (const Case& c : cases) {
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
    }
}

TEST_F(LoopbackStore, AStandInThatIsNotThereEndsInAnEmptyCatalogue) {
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
    Result result = Result::Confirmed;
    store->Purchase({"ruby_50", "x", "1"}, [&](const engine::StorePurchase& p) {
        answered = true;
        result = p.result;
    });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    EXPECT_EQ(result, Result::Failed);
}

}  // namespace store_test
