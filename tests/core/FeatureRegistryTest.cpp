#include "src/core/FeatureRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

class FeatureRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    ASSERT_EQ(order.size(), 54u);
    EXPECT_EQ(order.front(), "MainManager::UserData");
    EXPECT_EQ(order[7], "WWWRequestManager");
    EXPECT_EQ(order[19], "SocketConnectionManager");
    EXPECT_EQ(order.back(), "Adventures::AdventureCompetitionEventManager");

    std::vector<std::string> calls;
    // Installed back to front.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::string name = *it;
        ASSERT_TRUE(FeatureRegistry::Install(Kind::ResetStaticParams, name,
                                             [&calls, name](const engine::JSONNode&) { calls.push_back(name); }));
    }
    const auto report = FeatureRegistry::Run(Kind::ResetStaticParams);
    EXPECT_EQ(calls, order);
    EXPECT_EQ(report.called, order);
    EXPECT_TRUE(report.unregistered.empty());
}

TEST_F(FeatureRegistryTest, StepsWithoutOwnerAreReportedAndUnknownStepsRefused) {
    using Kind = FeatureRegistry::Kind;
    EXPECT_FALSE(FeatureRegistry::Install(Kind::InitConfig, "NoSuchFeature::InitConfig", [](const engine::JSONNode&) {}));
    engine::JSONNode seen;
    ASSERT_TRUE(FeatureRegistry::Install(Kind::InitConfig, "TimezoneConfig::InitParams",
                                         [&seen](const engine::JSONNode& doc) { seen = doc; }));
    const engine::JSONNode doc = engine::JSONNode::Parse(R"({"timezone_groups":[]})");
    const auto report = FeatureRegistry::Run(Kind::InitConfig, doc);
    EXPECT_EQ(report.called, std::vector<std::string>{"TimezoneConfig::InitParams"});
    EXPECT_EQ(report.unregistered.size(), FeatureRegistry::Order(Kind::InitConfig).size() - 1);
    EXPECT_TRUE(seen.HasKey("timezone_groups"));
    EXPECT_EQ(FeatureRegistry::LastReport(Kind::InitConfig).called, report.called);
}

TEST_F(FeatureRegistryTest, HandOverOrderPutsTheSocketBeforeTheChatCheck) {
    const auto& order = FeatureRegistry::Order(FeatureRegistry::Kind::InitConfig);
    ASSERT_EQ(order.size(), 35u);
    const auto at = [&order](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_EQ(at("WWWRequestManager::InitParams"), 11);
    EXPECT_LT(at("SocketConnectionManager::InitParams"), at("CoopChatUIBehaviour::CheckConnection"));
    EXPECT_LT(at("CoopChatUIBehaviour::CheckConnection"), at("SocketConnectionManager::PerSecondUpdate"));
    EXPECT_EQ(order.back(), "PreloaderUIBehaviour::UpdateBackgroundImage");
}

}  // namespace
