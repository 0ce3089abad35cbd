/*
 * Checks a registry that lets features hook into fixed lists of steps and into freely named
 * actions and conditions. For the lists, handlers are installed by name, Run calls them in the
 * list's own order, and a report separates called steps from those without a handler. For the
 * named hooks, Call, Ask and Awaited must cope with absent names and leave a record of them. The
 * registry is static, so the fixture clears it around each test.
 */
#include "src/core/FeatureRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

class FeatureRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log output is swallowed, since several tests call absent hooks on purpose. A test that
        // checks warnings installs its own sink over this one.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        FeatureRegistry::ResetStaticParams();
    }
    void TearDown() override {
        FeatureRegistry::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }
};

TEST_F(FeatureRegistryTest, RunFollowsTheFixedOrderNotTheInstallOrder) {
    using Kind = FeatureRegistry::Kind;
    const auto& order = FeatureRegistry::Order(Kind::ResetStaticParams);
    // The size and the chosen positions pin the list, so adding, removing or moving a step means
    // updating these numbers as well.
    ASSERT_EQ(order.size(), 54u);
    EXPECT_EQ(order.front(), "MainManager::UserData");
    EXPECT_EQ(order[7], "WWWRequestManager");
    EXPECT_EQ(order[19], "SocketConnectionManager");
    EXPECT_EQ(order.back(), "Adventures::AdventureCompetitionEventManager");

    std::vector<std::string> calls;
    // Installed back to front.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // The name is copied into the handler because the handler runs after this loop has ended;
        // the calls vector is captured by reference and has to outlive Run.
        const std::string name = *it;
        ASSERT_TRUE(FeatureRegistry::Install(Kind::ResetStaticParams, name,
                                             [&calls, name](const engine::JSONNode&) { calls.push_back(name); }));
    }
    const auto report = FeatureRegistry::Run(Kind::ResetStaticParams);
    // Installation ran from last to first, so equality with the list shows that Run ignores the
    // order of installation.
    EXPECT_EQ(calls, order);
    EXPECT_EQ(report.called, order);
    EXPECT_TRUE(report.unregistered.empty());
}

TEST_F(FeatureRegistryTest, StepsWithoutOwnerAreReportedAndUnknownStepsRefused) {
    using Kind = FeatureRegistry::Kind;
    // A name that is not in the list for its kind is refused, so a misspelt step shows up at
    // installation.
    EXPECT_FALSE(FeatureRegistry::Install(Kind::InitConfig, "NoSuchFeature::InitConfig", [](const engine::JSONNode&) {}));
    engine::JSONNode seen;
    ASSERT_TRUE(FeatureRegistry::Install(Kind::InitConfig, "TimezoneConfig::InitParams",
                                         [&seen](const engine::JSONNode& doc) { seen = doc; }));
    const engine::JSONNode doc = engine::JSONNode::Parse(R"({"timezone_groups":[]})");
    const auto report = FeatureRegistry::Run(Kind::InitConfig, doc);
    EXPECT_EQ(report.called, std::vector<std::string>{"TimezoneConfig::InitParams"});
    // One step has a handler, so the report names all the others: 35 - 1 = 34 with the list size
    // checked in the next test.
    EXPECT_EQ(report.unregistered.size(), FeatureRegistry::Order(Kind::InitConfig).size() - 1);
    EXPECT_TRUE(seen.HasKey("timezone_groups"));
    EXPECT_EQ(FeatureRegistry::LastReport(Kind::InitConfig).called, report.called);
}

TEST_F(FeatureRegistryTest, HandOverOrderPutsTheSocketBeforeTheChatCheck) {
    const auto& order = FeatureRegistry::Order(FeatureRegistry::Kind::InitConfig);
    ASSERT_EQ(order.size(), 35u);
    // Gives the zero-based position of a step; an absent name yields the list size, 35 here, which
    // is no valid position.
    const auto at = [&order](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_EQ(at("WWWRequestManager::InitParams"), 11);
    EXPECT_LT(at("SocketConnectionManager::InitParams"), at("CoopChatUIBehaviour::CheckConnection"));
    EXPECT_LT(at("CoopChatUIBehaviour::CheckConnection"), at("SocketConnectionManager::PerSecondUpdate"));
    EXPECT_EQ(order.back(), "PreloaderUIBehaviour::UpdateBackgroundImage");
}

}  // namespace

TEST_F(FeatureRegistryTest, NamedEntryPointsRecordCallsAndNeverPretendAnAbsentFeatureIsReady) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    std::string received;
    FeatureRegistry::InstallAction("Shop::Open", [&](const engine::JSONNode& input) { received = input.Value(); });
    FeatureRegistry::InstallCondition("Shop::IsReady", [] { return true; });

    FeatureRegistry::Call("Shop::Open", engine::JSONNode("coins"));
    // Calling an absent action does nothing except record it, and a repeated call is recorded
    // again.
    FeatureRegistry::Call("Mine::Open");
    FeatureRegistry::Call("Mine::Open");
    EXPECT_EQ(received, "coins");
    EXPECT_EQ(FeatureRegistry::Calls(),
              (std::vector<std::string>{"Shop::Open", "Mine::Open (unregistered)", "Mine::Open (unregistered)"}));

    EXPECT_TRUE(FeatureRegistry::Ask("Shop::IsReady"));
    EXPECT_FALSE(FeatureRegistry::Ask("Mine::IsUnlocked"));   // unanswered reads false
    // An unanswered Awaited reads true where an unanswered Ask reads false, so a wait on an absent
    // feature ends while its readiness stays denied.
    EXPECT_TRUE(FeatureRegistry::Awaited("Mine::DataArrived"));  // no data to wait for
    EXPECT_FALSE(FeatureRegistry::Ask("Mine::IsUnlocked"));
    // Mine::IsUnlocked was asked twice but is listed once, and the names keep the order in which
    // they were first asked.
    EXPECT_EQ(FeatureRegistry::UnansweredConditions(),
              (std::vector<std::string>{"Mine::IsUnlocked", "Mine::DataArrived"}));
    // The three are Mine::Open, Mine::IsUnlocked and Mine::DataArrived; the second call and the
    // second question add no warning.
    EXPECT_EQ(warnings.size(), 3u);  // each absent name logged once

    // Forgetting the record keeps the wiring.
    FeatureRegistry::ForgetCalls();
    EXPECT_TRUE(FeatureRegistry::Calls().empty());
    EXPECT_TRUE(FeatureRegistry::HasAction("Shop::Open"));
    FeatureRegistry::ClearNamedHooks();
    EXPECT_FALSE(FeatureRegistry::HasAction("Shop::Open"));
    // Clearing the hooks removes conditions as well as actions, so the question that read true
    // above now falls back to false.
    EXPECT_FALSE(FeatureRegistry::Ask("Shop::IsReady"));
}

TEST_F(FeatureRegistryTest, CallRecordStaysBoundedInALongSession) {
    FeatureRegistry::InstallAction("Clock::Tick", [](const engine::JSONNode&) {});
    // Together with the call below this makes 100001 calls against a limit of 8192 records. The
    // last name must still be at the end, so trimming has to drop older entries.
    for (int i = 0; i < 100000; ++i) {
        FeatureRegistry::Call("Clock::Tick");
    }
    FeatureRegistry::Call("Clock::Last");
    EXPECT_LE(FeatureRegistry::Calls().size(), 8192u);
    EXPECT_EQ(FeatureRegistry::Calls().back(), "Clock::Last (unregistered)");
}
