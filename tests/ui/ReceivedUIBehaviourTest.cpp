/*
 * Follows the reward and exchange windows from filling to closing, including the icons they send
 * flying to the HUD. Closing the reward window starts a delayed hide, and when the rate-us window
 * is to follow, the tutorials are paused until that is done. The exchange window hides without
 * such a delay. The waits are chosen to fall just before and just after each delay, so changing a
 * delay means changing the waits as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/ui/DialogFixture.h"

namespace {

using Item = MainManager::Item;
using Trigger = RateTheGameUIBehaviour::TriggerType;

class ReceivedWindow : public uitest::DialogFixture {
protected:
    HudUIBehaviour& hud() { return *ui->hudUI; }
    // The descriptions of the icons now flying in the HUD.
    std::vector<MovingUIBehaviour::Data> Flying() {
        // The descriptions are copied out, so a result stays valid after the icons themselves have
        // landed.
        std::vector<MovingUIBehaviour::Data> flying;
        for (const auto& icon : hud().MovingIcons()) {
            flying.push_back(icon->m_Data);
        }
        return flying;
    }
    // Turns each flight into text such as "coins 50", so that names, counts and order are compared
    // in one go.
    std::vector<std::string> Flights() {
        std::vector<std::string> flights;
        for (const MovingUIBehaviour::Data& f : Flying()) {
            flights.push_back(f.name_id + " " + std::to_string(f.resourceCount));
        }
        return flights;
    }
    // Three items, so the fourth element must stay empty. The planks are the one item here that
    // flies without a count.
    const std::vector<Item> items{Item("coins", 50), Item("material_plank", 3), Item("ruby", 2)};
};

TEST_F(ReceivedWindow, StartsPreparedAndHidesAfterThreeSecondsUnlessFilled) {
    ReceivedUIBehaviour& reward = *ui->rewardUI;
    EXPECT_TRUE(reward.isNeedHideAfterInit);
    EXPECT_TRUE(Shown(reward.baseUI));
    // The placeholders, in their order; elements beyond the third stay empty.
    ASSERT_GE(reward.elementItems().size(), 4u);
    EXPECT_EQ(reward.elementItems()[0]->name_id, "ruby");
    EXPECT_EQ(reward.elementItems()[1]->name_id, "coins");
    EXPECT_EQ(reward.elementItems()[2]->name_id, "material_fertilizer");
    EXPECT_FALSE(reward.elementItems()[3].has_value());
    // Just past the three seconds after which an unfilled window hides.
    harness->StepSeconds(3.1);
    EXPECT_FALSE(Shown(reward.baseUI));
    EXPECT_FALSE(Shown(ui->exchangeUI->baseUI));
}

TEST_F(ReceivedWindow, FilledWithinTheThreeSecondsItStaysUp) {
    harness->StepSeconds(1.0);
    ui->rewardUI->Set(items, "Thanks", "Your friend helped", "Take", nullptr, true, {}, Trigger::None);
    // This ends 4.5 seconds after the start and 3.5 after the fill. The window would be gone if
    // the first timer were still running, and also if filling had merely restarted it.
    harness->StepSeconds(3.5);
    EXPECT_TRUE(Shown(ui->rewardUI->baseUI));
    EXPECT_EQ(Showing(), "default_reward");
}

TEST_F(ReceivedWindow, ShowsTheItemsAndFliesThemToTheHudWhenClosedThenOffersTheRateUsWindow) {
    // A player who has not rated this build, with the chest trigger on.
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::settings->show_rate_after_chest = true;
    // Waits until the prepared window has hidden by itself, so that the fill below has to bring it
    // up again.
    harness->StepSeconds(3.1);
    ReceivedUIBehaviour& reward = *ui->rewardUI;
    reward.Set(items, "Thanks", "Your friend helped", "Take", nullptr, true, {}, Trigger::AfterChest);
    Settle();
    EXPECT_EQ(Showing(), "default_reward");
    EXPECT_EQ(TextOf(reward.headerText), "Thanks");
    EXPECT_EQ(TextOf(reward.buttonText), "Take");
    // Each element shows its count, with a plus sign as asked.
    EXPECT_EQ(TextOf(reward.m_Elements[0]->countText), "+50");
    EXPECT_EQ(TextOf(reward.m_Elements[1]->countText), "+3");
    ASSERT_EQ(reward.elementItems()[1]->name_id, "material_plank");
    EXPECT_FALSE(reward.elementItems()[3].has_value());
    EXPECT_TRUE(Shown(reward.m_Elements[2]));
    EXPECT_FALSE(Shown(reward.m_Elements[3]));
    EXPECT_FALSE(Shown(reward.image));

    ASSERT_TRUE(reward.baseUI->PressBackButton());
    // The press is still reported as handled, but it must not close twice: that would give six
    // flights instead of three and a pause lock of 2.
    ASSERT_TRUE(reward.baseUI->PressBackButton());  // a second press while closing is ignored
    // Currencies of the top panel fly with their count, the rest with none.
    EXPECT_EQ(Flights(), (std::vector<std::string>{"coins 50", "material_plank 0", "ruby 2"}));
    EXPECT_TRUE(Flying()[0].isAbove);
    EXPECT_FALSE(Flying()[0].hasSpread);
    EXPECT_TRUE(Flying()[0].withSize);
    EXPECT_EQ(Flying()[0].mediumIconWidth, 100.0f);
    EXPECT_EQ(TutorialManager::pauseLock(), 1);
    // At 0.8 seconds the window is still up, and at 1.1 its hide has begun. The rate-us window
    // must not appear before that.
    harness->StepSeconds(0.8);
    EXPECT_TRUE(Shown(reward.baseUI));
    EXPECT_FALSE(Shown(ui->rateTheGameUI));
    harness->StepSeconds(0.3);
    Settle();
    EXPECT_FALSE(Shown(reward.baseUI));
    EXPECT_TRUE(Shown(ui->rateTheGameUI));
    EXPECT_EQ(Showing(), "default_rate_the_game");
    // The lock taken when the close began is given back by the time the rate-us window is up.
    EXPECT_EQ(TutorialManager::pauseLock(), 0);
}

// The tutorials wait for the close's delayed steps; when what runs them goes
// first, the steps never come and the tutorials go on all the same.
TEST_F(ReceivedWindow, ATutorialPauseWhoseDelayedCloseNeverRunsIsReleased) {
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::settings->show_rate_after_chest = true;
    harness->StepSeconds(3.1);
    ReceivedUIBehaviour& reward = *ui->rewardUI;
    reward.Set(items, "Thanks", "Your friend helped", "Take", nullptr, true, {}, Trigger::AfterChest);
    Settle();
    ASSERT_TRUE(reward.baseUI->PressBackButton());
    ASSERT_EQ(TutorialManager::pauseLock(), 1);
    engine::Component* host = MainManager::Singleton();
    // The delayed steps run on the main manager if there is one and otherwise on the UI manager,
    // so the same choice is made here to stop the right routines.
    if (host == nullptr) {
        host = UIManager::Singleton();
    }
    ASSERT_NE(host, nullptr);
    host->StopAllRoutines();
    // No frame is stepped in between: stopping the routines must itself release the lock, as their
    // remaining steps will not run.
    EXPECT_EQ(TutorialManager::pauseLock(), 0);
}

TEST_F(ReceivedWindow, WithABackActionOrAfterTheRateUsWindowItClosesSoonerAndAsksNothing) {
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::settings->show_rate_after_chest = true;
    harness->StepSeconds(3.1);
    ReceivedUIBehaviour& reward = *ui->rewardUI;
    // The first round has a back action and no earlier rate-us window, the second the reverse, so
    // each condition is shown to be enough by itself to hold back the offer.
    for (bool rated : {false, true}) {
        RateTheGameUIBehaviour::isShown = rated;
        int backs = 0;
        reward.Set(items, "Thanks", "", "Take", nullptr, false,
                   rated ? std::function<void()>{} : [&backs]() { ++backs; }, Trigger::AfterChest);
        Settle();
        ASSERT_TRUE(Shown(reward.baseUI));
        ASSERT_TRUE(reward.baseUI->PressBackButton());
        // The back action runs with the press and does not wait for the delayed hide.
        EXPECT_EQ(backs, rated ? 0 : 1);
        EXPECT_EQ(TutorialManager::pauseLock(), 0);
        harness->StepSeconds(0.6);
        // The hide comes between 0.6 and 0.8 seconds here, whereas the close that leads to the
        // rate-us window is still up at 0.8.
        EXPECT_TRUE(Shown(reward.baseUI));
        harness->StepSeconds(0.2);
        Settle();
        EXPECT_FALSE(Shown(reward.baseUI)) << rated;
        EXPECT_FALSE(Shown(ui->rateTheGameUI)) << rated;
    }
}

TEST_F(ReceivedWindow, ExchangeShowsAndHidesAtOnceAndStillFliesTheItems) {
    ReceivedUIBehaviour& exchange = *ui->exchangeUI;
    auto picture = std::make_shared<engine::Texture>("avatar", 4, 4);
    engine::GameObject* holder = harness->scene().CreateObject("Picture");
    auto* raw = holder->AddComponent<engine::RawImage>();
    raw->SetTexture(picture);
    // A crop that differs from the full picture, so the check below notices if the texture is
    // passed on without its visible part.
    raw->SetUvRect({0.25f, 0.0f, 0.5f, 1.0f});
    exchange.Set({Item("pet_token", 4), Item("material_egg", 1)}, "Exchanged", "", "OK", raw, false, {},
                 Trigger::None);
    EXPECT_EQ(Showing(), "-");
    Settle();
    EXPECT_TRUE(Shown(exchange.baseUI));
    ASSERT_TRUE(Shown(exchange.image));
    EXPECT_EQ(exchange.image->texture(), picture);
    EXPECT_EQ(exchange.image->uvRect().x, 0.25f);
    // Without plus signs the counts read as a multiplier.
    EXPECT_EQ(TextOf(exchange.m_Elements[0]->countText), "x4");

    ASSERT_TRUE(exchange.baseUI->PressBackButton());
    // Checked with no step after the press: the hide has already begun, while the icons take off
    // as they do from the reward window.
    EXPECT_TRUE(exchange.baseUI->isHiding());
    EXPECT_EQ(Flights(), (std::vector<std::string>{"pet_token 4", "material_egg 0"}));
    Settle();
    EXPECT_FALSE(Shown(exchange.baseUI));
    // No delayed hide follows: shown again, it stays.
    exchange.Set({Item("coins", 1)}, "Again", "", "OK", nullptr, false, {}, Trigger::None);
    EXPECT_FALSE(Shown(exchange.image));
    harness->StepSeconds(1.5);
    EXPECT_TRUE(Shown(exchange.baseUI));
}

}  // namespace
