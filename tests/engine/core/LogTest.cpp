#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetStaticParams();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { engine::Log::ResetStaticParams(); }
    std::vector<std::string> lines;
};

TEST_F(LogTest, LevelFiltersLowerLines) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::Info("hidden");
    engine::Log::Warning("shown ", 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "shown 3");
}

TEST_F(LogTest, SecretsNeverReachTheOutput) {
    engine::Log::MarkSecret("abc123");
    engine::Log::MarkSecret("abc123456");  // contains the shorter one
    engine::Log::Info("url?uid=abc123456&uhash=abc123 ", engine::Secret{std::string("pw")});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "url?uid=<secret>&uhash=<secret> <secret>");
    EXPECT_EQ(lines[0].find("abc"), std::string::npos);
}

}  // namespace
