// The rating window and its thanks window on the farm the client opens
// against the stand-in: when the rule offers it, what a star does (the
// thanks or the store page, the rating stored in the player's record and on
// the stand-in), and what "Later" and the back key leave alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/settings/RateTheGameElementUIBehaviour.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/settings/ThanksForRateUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "tests/settings/SettingsWindowsFixture.h"

namespace {

using Trigger = RateTheGameUIBehaviour::TriggerType;

class RatingWindows : public settingstest::SettingsWindows {
protected:
    RatingWindows() : SettingsWindows("rating-windows", testsupport::FirstRunTerms::Accept) {}

    void SetUp() override {
        SettingsWindows::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the code below would use a null ui.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(ui->rateTheGameUI && ui->thankForRateUI);
        rate = ui->rateTheGameUI->gameObject().GetComponent<RateTheGameUIBehaviour>();
        thanks = ui->thankForRateUI->gameObject().GetComponent<ThanksForRateUIBehaviour>();
        ASSERT_NE(rate, nullptr);
        ASSERT_NE(thanks, nullptr);
        // What accepting the terms sent, and the record's mark of the fortune
        // wheel's side quest first shown, are not this test's.
        ASSERT_TRUE(StepUntil([&] {
            // The count shows that both saves have gone out, the empty list that they are
            // finished. Clearing the log earlier could let a late save land in it and upset the
            // tests that count saves.
            return server.RequestsTo("flag:save_settings").size() == 2 &&
                   WWWRequestManager::Singleton().listActiveRequests.empty();
        }));
        server.ClearRequests();
    }

    // Calls startShow directly with no trigger, so a test using it need not arrange the settings'
    // switches first.
    void Open() {
        RateTheGameUIBehaviour::startShow();
        ASSERT_TRUE(AtRest(ui->rateTheGameUI));
    }
    // A missing image, sprite or texture gives an empty name, so a comparison fails with a message
    // instead of crashing.
    static std::string PictureOf(const engine::Ref<engine::Image>& image) {
        const auto& sprite = image ? image->sprite() : nullptr;
        return sprite && sprite->texture ? sprite->texture->name : "";
    }
    static bool LooksPlain(const RateTheGameElementUIBehaviour& star) {
        return star.targetUI && star.targetUI->state() == TargetUIBehaviour::State::Normal;
    }

    // Neither is owned here: both point at components of the farm's own windows, looked up afresh
    // in each set-up.
    RateTheGameUIBehaviour* rate = nullptr;
    ThanksForRateUIBehaviour* thanks = nullptr;
};

TEST_F(RatingWindows, TheRuleOffersTheWindowAsTheSettingsAndTheLastRatedBuildSay) {
    struct Case {
        const char* name;
        int lastVersionRated;
        bool afterChest, afterFirstChest, afterUpdate;
        Trigger trigger;
        bool opens;
    };
    // The rows with 205 have every switch on, so only the rated build can refuse them. The first
    // chest opens with either chest switch on, but an ordinary chest is not offered on the first
    // chest's switch alone.
    const Case cases[] = {
        {"a chest, not rated since 204", 204, true, false, false, Trigger::AfterChest, true},
        {"the first chest, not rated since 204", 204, true, false, false, Trigger::AfterFirstChest, true},
        {"a chest, rated 205", 205, true, true, true, Trigger::AfterChest, false},
        {"the first chest, rated 205", 205, true, true, true, Trigger::AfterFirstChest, false},
        {"a chest, only the first chest's trigger on", 0, false, true, false, Trigger::AfterChest, false},
        {"the first chest, only its trigger on", 0, false, true, false, Trigger::AfterFirstChest, true},
        {"an update, its trigger on", 0, false, false, true, Trigger::AfterUpdate, true},
        {"an update, its trigger off", 0, true, true, false, Trigger::AfterUpdate, false},
        {"no trigger", 0, true, true, true, Trigger::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainManager::myUserInfo->last_version_rated = c.lastVersionRated;
        MainManager::settings->show_rate_after_chest = c.afterChest;
        MainManager::settings->show_rate_after_first_chest = c.afterFirstChest;
        MainManager::settings->show_rate_after_update = c.afterUpdate;
        RateTheGameUIBehaviour::CheckToShow(c.trigger);
        // The frames also matter where nothing should open: they give a wrongly offered window
        // time to appear before it is checked.
        harness->Step(2);
        EXPECT_EQ(ui->rateTheGameUI->isActive(), c.opens);
        // Goes by what is really open, not by c.opens: the EXPECT above does not stop the loop,
        // and a window left up would spoil the next row.
        if (ui->rateTheGameUI->isActive()) {
            ASSERT_TRUE(AtRest(ui->rateTheGameUI));
            BackKey();
            ASSERT_TRUE(Gone(ui->rateTheGameUI));
        }
    }
    EXPECT_TRUE(server.RequestsTo("Rating/save").empty());
}

TEST_F(RatingWindows, OpenedItStartsWithNoStarItsPictureAndItsTexts) {
    MainManager::settings->show_rate_after_chest = true;
    RateTheGameUIBehaviour::CheckToShow(Trigger::AfterChest);
    ASSERT_TRUE(AtRest(ui->rateTheGameUI));
    EXPECT_TRUE(RateTheGameUIBehaviour::isShown);
    EXPECT_EQ(rate->rating, 0);
    ASSERT_EQ(rate->starButtons.size(), 5u);
    for (const auto& star : rate->starButtons) {
        ASSERT_TRUE(star);
        EXPECT_TRUE(LooksPlain(*star));
    }
    EXPECT_FALSE(rate->saveRateButton->interactable()) << "nothing to save before a star";
    EXPECT_EQ(PictureOf(rate->mainImage), "please_rate_us_image") << "the world's picture, not the placeholder";
    EXPECT_EQ(TextOf(rate->descriptionText), "Do you enjoy the farm? Tap a star to rate it!");
    // The rule does not look at isShown: only its callers do.
    BackKey();
    ASSERT_TRUE(Gone(ui->rateTheGameUI));
    EXPECT_FALSE(rate->mainImage->sprite()) << "the picture goes with the window";
    RateTheGameUIBehaviour::CheckToShow(Trigger::AfterChest);
    EXPECT_TRUE(AtRest(ui->rateTheGameUI));
}

TEST_F(RatingWindows, AStarRatesAtOnceThreeThanksAndFiveOpensTheStorePage) {
    struct Case {
        int star;  // 1-based, as the player counts them
        bool thanked;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {{3, true, {}}, {5, false, {server.BaseUrl() + "/store.html"}}};
    std::vector<long long> sent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        engine::UrlOpener::ResetStaticParams();
        // The first case leaves 205 here. Without going back to 0, the second case's check for 205
        // would pass even if its tap did nothing.
        MainManager::myUserInfo->last_version_rated = 0;
        Open();
        // Stars are counted from 1 and the buttons from 0, so star 3 is index 2.
        Tap(*rate->starButtons[static_cast<std::size_t>(c.star - 1)]->button);
        EXPECT_EQ(rate->rating, c.star);
        EXPECT_EQ(MainManager::myUserInfo->last_version_rated, 205);
        ASSERT_TRUE(Gone(ui->rateTheGameUI));
        EXPECT_EQ(engine::UrlOpener::requested(), c.opened);
        sent.push_back(c.star);
        ASSERT_TRUE(StepUntil([&] { return server.PlayerRatings(kPlayer).size() == sent.size(); }));
        EXPECT_EQ(server.PlayerRatings(kPlayer), sent);
        const auto asked = server.RequestsTo("Rating/save");
        ASSERT_EQ(asked.size(), sent.size());
        EXPECT_EQ(asked.back().Param("rating"), std::to_string(c.star));
        // The record goes out as a save of its own, apart from the rating request, so it needs its
        // own wait.
        ASSERT_TRUE(StepUntil([&] { return SavedRecords().size() == sent.size(); }));
        EXPECT_EQ(SavedRecords().back()["last_version_rated"], 205);
        harness->Step(3);
        EXPECT_EQ(ui->thankForRateUI->isActive(), c.thanked);
        if (c.thanked) {
            ASSERT_TRUE(AtRest(ui->thankForRateUI));
            EXPECT_EQ(Showing(), "default_thank_for_rate");
            EXPECT_EQ(TextOf(thanks->thanksButtonText), "Thank you for your rating!");
            EXPECT_EQ(PictureOf(thanks->mainImage), "please_rate_us_image");
            Tap(*thanks->thanksButton);
            ASSERT_TRUE(Gone(ui->thankForRateUI));
            EXPECT_FALSE(thanks->mainImage->sprite());
        }
    }
    // Rated this build: the chest no longer asks.
    MainManager::settings->show_rate_after_chest = true;
    // The last case left last_version_rated at 205, so the rule refuses although the chest's
    // switch is on.
    RateTheGameUIBehaviour::CheckToShow(Trigger::AfterChest);
    harness->Step(2);
    EXPECT_FALSE(ui->rateTheGameUI->isActive());
}

TEST_F(RatingWindows, LaterAndTheBackKeyCloseItAndSendNothing) {
    // An earlier build than the 205 a star stores, so a close that counted as a rating would show
    // as a changed number.
    MainManager::myUserInfo->last_version_rated = 204;
    for (const char* way : {"later", "back key", "cross"}) {
        SCOPED_TRACE(way);
        Open();
        if (std::string(way) == "later") {
            Tap(*rate->dontSaveRateButton);
        } else if (std::string(way) == "back key") {
            BackKey();
        } else {
            Tap(*ui->rateTheGameUI->backButton);
        }
        ASSERT_TRUE(Gone(ui->rateTheGameUI));
        EXPECT_FALSE(ui->thankForRateUI->isActive());
        // The mark outlasts the window: closing it without a rating does not take it back.
        EXPECT_TRUE(RateTheGameUIBehaviour::isShown);
        EXPECT_EQ(MainManager::myUserInfo->last_version_rated, 204);
    }
    // A request sent late would be missed by an immediate look, so a second passes before the logs
    // are expected empty. The checks cover all three ways of closing together.
    harness->StepSeconds(1.0);
    EXPECT_TRUE(server.RequestsTo("Rating/save").empty());
    EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty());
    EXPECT_TRUE(engine::UrlOpener::requested().empty());
}

}  // namespace
