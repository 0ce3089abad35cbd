// The world's winter gift as the drawn client shows it over the farm at
// start-up: docs/holiday-gift.png.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/events/season/HolidayGiftUIBehaviour.h"
#include "src/events/season/HolidayGiftWindowPrefabUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/Readability.h"
#include "tests/support/TestEnv.h"

namespace {

using testsupport::OffscreenView;

// The world's own gifts, offered to the world's player at his level: the
// dates are the world's placeholders, read as from a day ago for a month.
std::string WorldGiftsForEveryLevel() {
    std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
    nlohmann::json config = nlohmann::json::parse(file)[HolidayGiftManager::kConfigNode];
    for (nlohmann::json& gift : config["gifts"]) {
        gift["show_from_level"] = 1;
        gift["ts"] = 0;
        gift["ts_end"] = 4102444800LL;
    }
    return config.dump();
}

class HolidayGiftScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    HolidayGiftScreenshot() : OffscreenFarmFixture("holiday-gift-screenshot") {}

    void SetUp() override {
        server.SwitchGameSettingsSection(HolidayGiftManager::kConfigNode, WorldGiftsForEveryLevel());
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(HolidayGiftScreenshot, TheWinterGiftAtStartUp) {
    ASSERT_TRUE(StepUntil([] {
        HolidayGiftUIBehaviour* window = HolidayGiftUIBehaviour::Current();
        return window != nullptr && window->mainPrefabWindow() != nullptr && window->baseUI &&
               window->baseUI->isActive() && !window->baseUI->isInTransition();
    }, 3000));
    harness->Step(20);
    HolidayGiftWindowPrefabUIBehaviour& body = *HolidayGiftUIBehaviour::Current()->mainPrefabWindow();
    ASSERT_TRUE(body.giftData);
    EXPECT_EQ(body.giftData->id, "winter_gift") << "the first of the two due gifts";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "holiday-gift.png");
    EXPECT_GT(OffscreenView::CountInControl(frame, *body.buyButton, {102, 189, 61}, 40), 2000) << "the green take button";
    const auto unreadable = testsupport::Readability::Unreadable(view->frames(), body.gameObject());
    EXPECT_TRUE(unreadable.empty()) << testsupport::Readability::Describe(unreadable);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
