/*
 * Checks what the log hands to its sink: which levels pass, how marked secrets are masked and how
 * unprintable bytes are escaped. The fixture resets the log's static state around each test and
 * installs a sink that copies every line into a vector for the test to read.
 */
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
    // Masking the shorter value first would turn the uid into "<secret>456", so the expected line
    // holds only if the longer match wins.
    engine::Log::MarkSecret("abc123456");  // contains the shorter one
    engine::Log::Info("url?uid=abc123456&uhash=abc123 ", engine::Secret{std::string("pw")});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "url?uid=<secret>&uhash=<secret> <secret>");
    EXPECT_EQ(lines[0].find("abc"), std::string::npos);
}

// Bytes a line may quote from the network are written out, never raw.
TEST_F(LogTest, UnprintableBytesAreEscapedAndUtf8IsKept) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The explicit length 3 keeps the null byte in the string. Truncated, overlong and surrogate
    // sequences are not valid UTF-8, so their bytes are escaped one by one.
    const std::vector<Case> cases = {
        {std::string("a\0b", 3), "a\\x00b"},
        {"a\xff" "b", "a\\xffb"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"one\ntwo\tthree\r", "one\\ntwo\\tthree\\x0d"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8c\xbd", "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8c\xbd"},
        {"cut \xe4\xb8", "cut \\xe4\\xb8"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) {
        lines.clear();
        engine::Log::Warning("answer: ", c.in);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "answer: " + c.out);
    }
}

}  // namespace
