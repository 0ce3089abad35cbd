// The timed offer pack's HUD icon as the drawn client shows it on the farm
// opened against the stand-in and on the island's HUD: the pack's own
// picture with its time under it.
#include <gtest/gtest.h>

#include "src/core/TimeManager.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/core/MainManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "src/net/api/WWWManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace offerpackiconscreenshot {

class OfferPackIconScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    // The world's player the stand-in offers the pack to.
    OfferPackIconScreenshot() : OffscreenFarmFixture("offer-pack-icon-screenshot", "100072") {}
    void TearDown() override {
        OffscreenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
    }
};

TEST_F(OfferPackIconScreenshot, TheIconShowsThePacksPictureAndItsTime) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_TRUE(hud && hud->offerPackIcon);
    HUDOfferPackIconUIBehaviour* icon = hud->offerPackIcon.Get();
    ASSERT_TRUE(StepUntil([&] { return icon->offerPackData != nullptr; }, 3000)) << "the pack is announced";
    // The pack's start-up window opens over the farm (however late a loaded
    // machine brings it) and is closed again.
    ASSERT_TRUE(StepUntil(
        [&] {
            BaseUIBehaviour* window = ui->offerPackWithTimerUI.Get();
            return window && window->isActive() && !window->isInTransition();
        },
        3000));
    ui->offerPackWithTimerUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }, 3000));
    harness->StepSeconds(1.5);
    ASSERT_TRUE(icon->gameObject().activeInHierarchy());
    ASSERT_TRUE(icon->timeText);
    // The start-up window's announcement started the countdown: the time left
    // (written anew, as the tick writes it: a second's boundary may have
    // passed since the last one).
    const auto& shown = *icon->offerPackData;
    icon->PerSecondUpdate();
    EXPECT_EQ(icon->timeText->text(),
              MainManager::SecondsAuto2MaxNoLeadingZeroes(
                  shown.lastStartTs < 1 ? shown.ts : shown.lastStartTs + shown.ts - TimeManager::currentTime()));
    const std::vector<std::uint8_t> frame = view->Capture();
    // The basket's wicker and the gold-lit halo behind it.
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *icon, {180, 120, 60}, 24), 40) << "the basket";
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *icon, {255, 240, 190}, 24), 40) << "the halo";
    view->Keep(frame, "offer-pack-icon.png");
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("offer_pack") != std::string::npos || name.find("hud_ui_offer") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

class OfferPackIconOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    OfferPackIconOnTheIsland() : AdventureOnTheFarmDrawn("offer-pack-icon-island") {}
    // The world's player the stand-in offers the pack to.
    void BeforeTheFarm() override {
        AdventureOnTheFarmDrawn::BeforeTheFarm();
        engine::StoredSettings::SetString(WWWManager::KEY_UID, "100072");
        engine::StoredSettings::SetString(WWWManager::KEY_UHASH, engine::Crypto::Md5Hex("player 100072").substr(0, 20));
    }
};

TEST_F(OfferPackIconOnTheIsland, TheIslandsHudShowsTheSameIconFromItsOwnBundle) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(ui && ui->hudUI && ui->hudUI->offerPackIcon);
    ASSERT_TRUE(StepUntil([&] { return ui->hudUI->offerPackIcon->offerPackData != nullptr; }, 3000));
    ASSERT_TRUE(StepUntil(
        [&] {
            if (BaseUIBehaviour* window = ui->offerPackWithTimerUI.Get(); window && window->isActive() &&
                                                                           !window->isInTransition()) {
                window->Hide();
            }
            return ui->emptyAndNotShowing();
        },
        3000));
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(island && island->hudUI && island->hudUI->offerPackIcon);
    HUDOfferPackIconUIBehaviour* icon = island->hudUI->offerPackIcon.Get();
    harness->StepSeconds(2.0);
    ASSERT_TRUE(icon->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> frame = view->Capture();
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *icon, {180, 120, 60}, 24), 40) << "the basket";
    Keep(frame, "offer-pack-icon-island.png");
}

}  // namespace offerpackiconscreenshot
