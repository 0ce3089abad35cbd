/*
 * Drives the static URL opener through a recording desktop: Open filters the address, passes an
 * accepted one to the installed opener's Launch, and remembers the request whatever the outcome.
 * The installed opener and that record are shared static state, so the fixture resets them after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/UrlOpener.h"

namespace {

// A desktop that writes down what it was handed.
class Desktop : public engine::UrlOpener {
public:
    bool Launch(const std::string& url) override {
        launched.push_back(url);
        return true;
    }
    std::vector<std::string> launched;
};

class UrlOpenerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::UrlOpener::ResetStaticParams(); }
};

TEST_F(UrlOpenerTest, OnlyWebAddressesReachTheDesktopAndEveryAskIsRemembered) {
    auto desktop = std::make_shared<Desktop>();
    engine::UrlOpener::Install(desktop);
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://terms.invalid/", true},
        {"HTTP://127.0.0.1:8080/terms.html", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.invalid/ --new-window", false},
        {"", false},
    };
    // Both lists are filled in table order, so the comparisons below check order and repeats as
    // well as content. A refused URL is still in the asked list.
    std::vector<std::string> asked;
    std::vector<std::string> opened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::UrlOpener::Open(c.url), c.opened);
        asked.emplace_back(c.url);
        if (c.opened) {
            opened.emplace_back(c.url);
        }
    }
    EXPECT_EQ(desktop->launched, opened);
    EXPECT_EQ(engine::UrlOpener::requested(), asked);
}

// No opener is installed here, so Open returns false, yet it still records. Five requests beyond
// the limit push out the oldest: the last index is kRemembered + 4, which must be at the back.
TEST_F(UrlOpenerTest, TheOfflineDeviceOpensNothingAndTheRecordStaysBounded) {
    for (std::size_t i = 0; i < engine::UrlOpener::kRemembered + 5; ++i) {
        EXPECT_FALSE(engine::UrlOpener::Open("https://page" + std::to_string(i) + ".invalid/"));
    }
    ASSERT_EQ(engine::UrlOpener::requested().size(), engine::UrlOpener::kRemembered);
    EXPECT_EQ(engine::UrlOpener::requested().back(),
              "https://page" + std::to_string(engine::UrlOpener::kRemembered + 4) + ".invalid/");
    engine::UrlOpener::ResetStaticParams();
    EXPECT_TRUE(engine::UrlOpener::requested().empty());
}

}  // namespace
