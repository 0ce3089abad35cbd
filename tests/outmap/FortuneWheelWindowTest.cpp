// The fortune wheel window: its state derived from the cycle, the three spin
// stamps of the player's record and the running-animation flags (a table of
// every rule), and, over the farm opened against the stand-in, the window
// built from the world's template: what each state shows and lets the
// player use, the fit to a canvas 1040 and 1041 units high, the spin
// counter, the countdown that closes the window and the prize's slot when
// two slots show equal stacks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/wheel/FortuneWheelDragUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelMath.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using State = FortuneWheelMath::WindowState;
using Inputs = FortuneWheelMath::StateInputs;
using Wheel = OutmapFortuneWheelBehaviour;

// --- the state on a table -----------------------------------------------------------

TEST(FortuneWheelState, TheFirstRuleThatAppliesWins) {
    // A cycle begun at 100 and resettable at 5000, seen at 1000, two spins made.
    Inputs base;
    // Fields not written here keep the defaults of StateInputs, so a row differs from this base
    // only by what its own change writes.
    base.now = 1000;
    base.resetTs = 5000;
    base.startSpinTs = 100;
    base.spinCount = 2;
    base.totalSpinCount = 8;
    // Each row works on its own copy of the base, so a change made for one row can't leak into the
    // next.
    const auto with = [&base](auto change) {
        Inputs in = base;
        change(in);
        return in;
    };
    const struct {
        const char* what;
        Inputs in;
        State expected;
    } cases[] = {
        {"nothing yet", base, State::WaitStartVideo},
        {"bonus taken, time left", with([](Inputs& in) { in.isBonusCollected = true; }), State::AllCompleted},
        {"bonus taken, reset due exactly now", with([](Inputs& in) {
             // Now and reset are both 1000, so the rule takes equality as due. At the base's 5000
             // the same flag gives AllCompleted, as in the row above.
             in.isBonusCollected = true;
             in.resetTs = 1000;
         }),
         State::OnReset},
        {"bonus taken outranks everything else", with([](Inputs& in) {
             // The other three inputs lead other rows to OnCollectBonus, WaitCollectBonus and
             // OnSpin. Set together with the bonus taken, none of them counts, so that check has
             // to come before theirs.
             in.isBonusCollected = true;
             in.isWaitGetBonusCoroutine = true;
             in.spinCount = 8;
             in.isWaitSpinWheelCoroutine = true;
         }),
         State::AllCompleted},
        {"bonus flying, every spin made", with([](Inputs& in) {
             // A count of 8 out of 8 alone would give WaitCollectBonus. The flying flag has to be
             // looked at before the count, or the bonus would be offered again during its own
             // flight.
             in.isWaitGetBonusCoroutine = true;
             in.spinCount = 8;
         }),
         State::OnCollectBonus},
        {"every spin made, the last prize still flying", with([](Inputs& in) {
             // The full count outranks a prize in flight: the state is already WaitCollectBonus,
             // not OnCollectReward. Swapping these two rules would hold the bonus back until the
             // flight ended.
             in.spinCount = 8;
             in.isWaitGetRewardCoroutine = true;
         }),
         State::WaitCollectBonus},
        {"more spins than the cycle has", with([](Inputs& in) { in.spinCount = 9; }),
         State::WaitCollectBonus},
        {"prize flying, though a spin waits by the stamps", with([](Inputs& in) {
             // By the stamps alone this is a spin at 900 with its prize uncollected on a slot. The
             // flag comes first, so a prize already on its way is not offered for collecting a
             // second time.
             in.isWaitGetRewardCoroutine = true;
             in.lastSpinTs = 900;
             in.prizeOnSlot = true;
         }),
         State::OnCollectReward},
        {"reopened after a spin, its prize on a slot", with([](Inputs& in) {
             // The spin at 900 is later than the video at 850, so that video is used up, and later
             // than the reward at 800, so its prize is still owed.
             in.lastVideoTs = 850;
             in.lastSpinTs = 900;
             in.lastRewardTs = 800;
             in.prizeOnSlot = true;
         }),
         State::WaitCollectReward},
        {"spun, the prize on no slot", with([](Inputs& in) { in.lastSpinTs = 900; }), State::WaitSpin},
        {"spun, the prize on no slot, the wheel still turning", with([](Inputs& in) {
             // The same stamps without the flag give WaitSpin in the row above: a spin whose prize
             // is on no slot has nothing to collect and falls back to spinning. The flag alone
             // makes the difference here.
             in.lastSpinTs = 900;
             in.isWaitSpinWheelCoroutine = true;
         }),
         State::OnSpin},
        {"the spin's prize collected at the same second", with([](Inputs& in) {
             // A spin is owed a prize only when its stamp is strictly later than the reward's. 900
             // against 900 counts as collected, so a reward stamped in the same second as its spin
             // is not handed out twice.
             in.lastSpinTs = 900;
             in.lastRewardTs = 900;
             in.prizeOnSlot = true;
         }),
         State::WaitStartVideo},
        {"a spin of the cycle before", with([](Inputs& in) {
             // 90 lies before the cycle's start at 100, so the stamp belongs to an earlier cycle
             // and is ignored, even with a prize on a slot.
             in.lastSpinTs = 90;
             in.prizeOnSlot = true;
         }),
         State::WaitStartVideo},
        {"a spin at the cycle's start second", with([](Inputs& in) {
             // The comparison with the start is strict as well: 100 is not later than 100, so this
             // spin does not count for the cycle.
             in.lastSpinTs = 100;
             in.prizeOnSlot = true;
         }),
         State::WaitStartVideo},
        {"reopened after a video", with([](Inputs& in) {
             // The video at 950 is later than the spin at 900, so it has not been used yet. The
             // reward at 920 settles the earlier spin, which would otherwise be collected first.
             in.lastVideoTs = 950;
             in.lastSpinTs = 900;
             in.lastRewardTs = 920;
         }),
         State::WaitSpin},
        {"the video and the spin at the same second", with([](Inputs& in) {
             // A video must be strictly later than the last spin to grant one. With both at 900 it
             // counts as spent, and the player is asked for the next video.
             in.lastVideoTs = 900;
             in.lastSpinTs = 900;
             in.lastRewardTs = 920;
         }),
         State::WaitStartVideo},
        {"the wheel turning", with([](Inputs& in) {
             // The video stamp alone would give WaitSpin. The running flag turns it into OnSpin,
             // since no spin stamp is set in this row.
             in.lastVideoTs = 950;
             in.isWaitSpinWheelCoroutine = true;
         }),
         State::OnSpin},
    };
    // Taken together the rows pin the head of the order: bonus taken, bonus flying, every spin
    // made, prize flying. Only after these do the stamps decide, so a new rule must be placed with
    // that order in mind.
    for (const auto& c : cases) {
        EXPECT_EQ(FortuneWheelMath::DeriveState(c.in), c.expected) << c.what;
    }
}

TEST(FortuneWheelState, TheSlotAngleIsAFractionOfATurnNotWholeDegrees) {
    const struct {
        int slot;
        int slots;
        float angle;
    } cases[] = {{0, 12, 0.0f},
                 {3, 12, 90.0f},
                 {11, 12, 330.0f},
                 {3, 7, 3.0f * 360.0f / 7.0f},
                 {5, 11, 5.0f * 360.0f / 11.0f},
                 {4, 0, 0.0f},
                 {2, -3, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(FortuneWheelMath::SlotAngle(c.slot, c.slots), c.angle) << c.slot << " of " << c.slots;
    }
}

// --- the window over the open farm ----------------------------------------------------

// Twelve stacks, each its own record; `equalTo` makes slot 2 show a stack
// equal to slot `equalTo`'s (same name id and count), a record of its own.
Wheel::SpinPtr MakeSpin(int prizeSlot, int equalTo = -1) {
    auto spin = std::make_shared<Wheel::WheelSpinRewardsData>(nullptr, 0);
    // Even slots hold coins and odd ones ruby, with 10 + i pieces, so no two slots are equal
    // unless asked for. Slot 7 holds 17 ruby, slot 4 holds 14 coins.
    for (int i = 0; i < 12; ++i) {
        spin->rewardList.push_back(
            std::make_shared<MainManager::Item>(i % 2 == 0 ? "coins" : "ruby", 10 + i));
    }
    // The item is copied, not the pointer, which gives equal contents under a different identity.
    // It must happen before the list is copied and the prize is picked below, so that all of them
    // refer to the final records.
    if (equalTo >= 0) {
        spin->rewardList[2] =
            std::make_shared<MainManager::Item>(*spin->rewardList[static_cast<std::size_t>(equalTo)]);
    }
    // This copies the pointers, so both lists share the same twelve item records.
    spin->baseRewardList = spin->rewardList;
    // The prize is the very record in the list, not a copy, which lets it be told apart from an
    // equal stack on another slot. prizeSlot must lie in 0 to 11, as nothing checks it.
    spin->rewardItem = spin->rewardList[static_cast<std::size_t>(prizeSlot)];
    spin->isRewardsInited = true;
    spin->isRewardsShuffled = true;
    return spin;
}

// Opens the farm for each test and lets it arrange the wheel by writing two shared places
// directly: the cycle in Wheel::data() and the three stamps in MainManager::myUserInfo. The usual
// order is SetCycle, Stamps, Open. A change made once the window is up reaches it when the test
// calls one of the body's update methods or frames are stepped.
class FortuneWheelWindow : public testsupport::OpenFarmFixture {
protected:
    FortuneWheelWindow() : OpenFarmFixture("fortune_wheel_window") {}

    void SetUp() override {
        OpenTheFarm();
        // A failed ASSERT leaves only the function it stands in, so a failure inside OpenTheFarm
        // has to be asked for here. The tests do the same after Open().
        ASSERT_FALSE(HasFatalFailure());
        // Opening the farm may leave windows of its own on show. Waiting them out keeps them from
        // mixing with the wheel's window.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
        ASSERT_NE(MainManager::myUserInfo, nullptr);
        // Taken once, while the game clock runs on. Stamps built from it are relative to the end
        // of SetUp, not to the moment a test reads them.
        now = TimeManager::currentTime();
    }

    // A cycle begun a minute ago, an hour to its reset, `spins` spins made,
    // the spin on show when `spin` is given; the record's stamps cleared.
    void SetCycle(int spins, Wheel::SpinPtr spin) {
        Wheel::Data& cycle = Wheel::data();
        cycle.spinCount = spins;
        // The cast drops the fraction of the second. Starting 60 seconds back leaves room for
        // stamps such as now - 20 to fall strictly after the start, as they must to count for this
        // cycle.
        cycle.startSpinTs = static_cast<std::int64_t>(now) - 60;
        cycle.resetTs = static_cast<std::int64_t>(now) + 3600;
        // The remaining time is held beside the reset stamp, so the two are set together to agree.
        // A test that moves one moves the other too.
        cycle.m_LeftTime = 3600;
        cycle.isBonusCollected = false;
        cycle.isInited = true;
        // Without a spin the list stays unset, which is the case of no spin on show. With one, the
        // list holds that single spin, whatever number of spins is given as made.
        cycle.wheelSpinRewardList.reset();
        if (spin) {
            cycle.wheelSpinRewardList = std::vector<Wheel::SpinPtr>{spin};
        }
        // The stamps are wiped last, so Stamps() must be called after SetCycle(), or its values
        // are lost. The same goes for the bonus flag and the reset time set above.
        Stamps(0, 0, 0);
    }
    // The order is video, spin, reward, in seconds on the game clock. Zero stands for an event
    // that has not happened.
    void Stamps(double video, double spin, double reward) {
        MainManager::myUserInfo->fortune_wheel_last_video_ts = video;
        MainManager::myUserInfo->fortune_wheel_last_spin_ts = spin;
        MainManager::myUserInfo->fortune_wheel_last_reward_ts = reward;
    }

    void Open() {
        ASSERT_TRUE(UIManager::Singleton()->Show("default_fortune_wheel"));
        // The shell can exist before its body has arrived from the bundle, so the wait asks for
        // shell, body and a window at rest. Body() and Window() dereference without a check and
        // rely on this having passed.
        ASSERT_TRUE(StepUntil([] {
            FortuneWheelUIBehaviour* shell = FortuneWheelUIBehaviour::Current();
            return shell != nullptr && shell->mainPrefabWindow() != nullptr &&
                   testsupport::AtRest(shell->baseUI.Get());
        })) << "the window opens with its body from the bundle";
    }
    static FortuneWheelWindowPrefab& Body() {
        return *FortuneWheelUIBehaviour::Current()->mainPrefabWindow();
    }
    static BaseUIBehaviour& Window() { return *FortuneWheelUIBehaviour::Current()->baseUI; }
    // A part counts as shown only when its parents are active as well, which activeSelf() would
    // not tell. A missing part counts as not shown.
    static bool Shown(const engine::Component* part) {
        return part != nullptr && part->gameObject().activeInHierarchy();
    }

    double now = 0.0;
};

// Checks what the window bound from its template: each named part, the twelve slots and their
// turn, the drag handler, and that no picture or text was missing. The bindings are read into a
// table first, so one run names all the parts that are absent and not just the first.
TEST_F(FortuneWheelWindow, TheWorldsTemplateGivesEveryPartAndEveryTextAndPicture) {
    SetCycle(2, MakeSpin(5));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    FortuneWheelWindowPrefab& body = Body();
    const std::vector<std::pair<const char*, bool>> parts = {
        {"closeWindowButton", static_cast<bool>(body.closeWindowButton)},
        {"windowPanel", static_cast<bool>(body.windowPanel)},
        {"mainPanel", static_cast<bool>(body.mainPanel)},
        {"titleText", static_cast<bool>(body.titleText)},
        {"descriptionText", static_cast<bool>(body.descriptionText)},
        {"panelSpinProgress", static_cast<bool>(body.panelSpinProgress)},
        {"totalSpinText", static_cast<bool>(body.totalSpinText)},
        {"spinCountUI", static_cast<bool>(body.spinCountUI)},
        {"timerDescText", static_cast<bool>(body.timerDescText)},
        {"timerTimeText", static_cast<bool>(body.timerTimeText)},
        {"bonusDescText", static_cast<bool>(body.bonusDescText)},
        {"nextVideoText", static_cast<bool>(body.nextVideoText)},
        {"showVideoButton", static_cast<bool>(body.showVideoButton)},
        {"collectRewardButton", static_cast<bool>(body.collectRewardButton)},
        {"collectBonusButton", static_cast<bool>(body.collectBonusButton)},
        {"collectBonusImageRT", static_cast<bool>(body.collectBonusImageRT)},
        {"collectRewardButtonAnimation", static_cast<bool>(body.collectRewardButtonAnimation)},
        {"collectBonusButtonAnimation", static_cast<bool>(body.collectBonusButtonAnimation)},
        {"bonusGiftButton", static_cast<bool>(body.bonusGiftButton)},
        {"videoLoadingPanel", static_cast<bool>(body.videoLoadingPanel)},
        {"videoLoadingPanelGO", static_cast<bool>(body.videoLoadingPanelGO)},
        {"videoloadingText", static_cast<bool>(body.videoloadingText)},
        {"videoCompletedPanel", static_cast<bool>(body.videoCompletedPanel)},
        {"videoCompletedPanelGO", static_cast<bool>(body.videoCompletedPanelGO)},
        {"videoCompletedText", static_cast<bool>(body.videoCompletedText)},
        {"panelWheel", static_cast<bool>(body.panelWheel)},
        {"wheelRectTransform", static_cast<bool>(body.wheelRectTransform)},
        {"wheelDragUI", static_cast<bool>(body.wheelDragUI)},
        {"spinWheelHand", static_cast<bool>(body.spinWheelHand)},
        {"animatedBonusPanel", static_cast<bool>(body.animatedBonusPanel)},
        {"animatedBonusPanelBackground", static_cast<bool>(body.animatedBonusPanelBackground)},
        {"animatedBonusElement", static_cast<bool>(body.animatedBonusElement)},
        {"animatedBonusElementRT", static_cast<bool>(body.animatedBonusElementRT)},
        {"animatedBonusElementStartPosition", static_cast<bool>(body.animatedBonusElementStartPosition)},
        {"animatedBonusParticles", static_cast<bool>(body.animatedBonusParticles)},
        {"animatedGiftBonusElementImage", static_cast<bool>(body.animatedGiftBonusElementImage)},
        {"animatedGiftBonusElement", static_cast<bool>(body.animatedGiftBonusElement)},
        {"animatedGiftBonusElementStartPosition",
         static_cast<bool>(body.animatedGiftBonusElementStartPosition)},
        {"animatedGiftBonusParticles", static_cast<bool>(body.animatedGiftBonusParticles)},
        {"particle lists",
         !body.animatedBonusParticleList.empty() && !body.animatedGiftBonusParticleList.empty()},
        {"easings",
         body.wheelRotateEasyingStart && body.wheelRotateEasyingFinish && body.bonusAlphaEasyingOff},
    };
    for (const auto& [name, bound] : parts) {
        EXPECT_TRUE(bound) << name;
    }
    // Fatal, because the checks below assume a full wheel: SlotAngle is given 12 as the number of
    // slots.
    ASSERT_EQ(body.wheelElements.size(), 12u);
    for (std::size_t i = 0; i < body.wheelElements.size(); ++i) {
        FortuneWheelElementUIBehaviour& slot = *body.wheelElements[i];
        EXPECT_EQ(slot.gameObject().name(), "Slot" + std::to_string(i));
        EXPECT_EQ(slot.virtualNumber, static_cast<int>(i));
        EXPECT_EQ(slot.parentWheel, &body);
        // Slot i turned back by its share of the turn: at wheel angle
        // SlotAngle(i) it stands under the pointer.
        const float turned =
            slot.rectTransform->localEulerAngles().z + FortuneWheelMath::SlotAngle(static_cast<int>(i), 12);
        // Slot 3 has a SlotAngle of 90, so its own turn is 270 or -90, and the sum is 360 or 0.
        // std::remainder brings both to 0 and folds 359.9999 to -0.0001, where fmod would leave it
        // far from zero.
        EXPECT_NEAR(std::remainder(turned, 360.0f), 0.0f, 1e-3f) << i;
        EXPECT_TRUE(slot.itemCountUI && slot.prevItemCountUI && slot.itemImageRT && slot.bonusAnimation) << i;
    }
    ASSERT_TRUE(body.wheelDragUI);
    // The drag handler has to turn the same transform that the body rotates, or a drag and a spin
    // would move different things.
    EXPECT_EQ(body.wheelDragUI->m_RectTransform.Get(), body.wheelRectTransform.Get());
    EXPECT_TRUE(static_cast<bool>(body.wheelDragUI->RotationCallback));
    EXPECT_EQ(body.titleText->text(), LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_TITLE"));
    // Some frames pass before the lists are read, so that pictures and texts requested while the
    // window is up have time to be reported as missing.
    harness->Step(30);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

TEST_F(FortuneWheelWindow, EachStateShowsItsTextButtonsCounterAndCountdown) {
    // Shown means visible but not pressable, which is a different result from Usable and is
    // expected in several rows.
    enum Button { Hidden, Shown, Usable };
    const struct {
        const char* what;
        bool spinOnShow;
        int spins;
        double video, spin, reward;  // seconds before now, 0 for none
        // The first three are written to the body's running flags, bonusTaken to the cycle, and
        // resetPassed moves the cycle's reset to a second ago.
        bool spinning, prizeFlying, bonusFlying, bonusTaken, resetPassed;
        State state;
        const char* description;
        Button video_, prize, bonus;
        bool counter, countdown, drag;
        // The counter includes a spin under way or not yet collected. With 2 spins made it aims at
        // 3 while the wheel turns, while the prize waits and while it flies, and at 2 otherwise.
        // With no spin on show it is 0 although 2 were made.
        int counterValue;
    } cases[] = {
        {"no spin on show yet",
         false,
         2,
         0,
         0,
         0,
         false,
         false,
         false,
         false,
         false,
         State::WaitStartVideo,
         "FORTUNE_WHEEL_WINDOW_DESC_1",
         Shown,
         Hidden,
         Hidden,
         true,
         false,
         false,
         0},
        {"a spin on show",
         true,
         2,
         0,
         0,
         0,
         false,
         false,
         false,
         false,
         false,
         State::WaitStartVideo,
         "FORTUNE_WHEEL_WINDOW_DESC_1",
         Usable,
         Hidden,
         Hidden,
         true,
         false,
         false,
         2},
        {"a video earned",
         true,
         2,
         10,
         0,
         0,
         false,
         false,
         false,
         false,
         false,
         State::WaitSpin,
         "FORTUNE_WHEEL_WINDOW_DESC_2",
         Shown,
         Hidden,
         Hidden,
         true,
         false,
         true,
         2},
        {"the wheel turning",
         true,
         2,
         10,
         0,
         0,
         true,
         false,
         false,
         false,
         false,
         State::OnSpin,
         "FORTUNE_WHEEL_WINDOW_DESC_3",
         Shown,
         Hidden,
         Hidden,
         true,
         false,
         false,
         3},
        {"spun, not collected",
         true,
         2,
         10,
         5,
         0,
         false,
         false,
         false,
         false,
         false,
         State::WaitCollectReward,
         "FORTUNE_WHEEL_WINDOW_DESC_4",
         Hidden,
         Usable,
         Hidden,
         true,
         false,
         false,
         3},
        {"the prize flying",
         true,
         2,
         10,
         5,
         0,
         false,
         true,
         false,
         false,
         false,
         State::OnCollectReward,
         "FORTUNE_WHEEL_WINDOW_DESC_5",
         Hidden,
         Shown,
         Hidden,
         true,
         false,
         false,
         3},
        {"every spin made",
         true,
         8,
         20,
         15,
         10,
         false,
         false,
         false,
         false,
         false,
         State::WaitCollectBonus,
         "FORTUNE_WHEEL_WINDOW_DESC_4",
         Hidden,
         Hidden,
         Usable,
         true,
         false,
         false,
         8},
        {"the bonus flying",
         true,
         8,
         20,
         15,
         10,
         false,
         false,
         true,
         false,
         false,
         State::OnCollectBonus,
         "FORTUNE_WHEEL_WINDOW_DESC_5",
         Hidden,
         Hidden,
         Shown,
         true,
         false,
         false,
         8},
        {"the bonus taken",
         true,
         8,
         20,
         15,
         10,
         false,
         false,
         false,
         true,
         false,
         State::AllCompleted,
         "FORTUNE_WHEEL_WINDOW_DESC_6",
         Hidden,
         Hidden,
         Hidden,
         false,
         true,
         false,
         8},
        {"the bonus taken, the reset due",
         true,
         8,
         20,
         15,
         10,
         false,
         false,
         false,
         true,
         true,
         State::OnReset,
         "FORTUNE_WHEEL_WINDOW_DESC_6",
         Hidden,
         Hidden,
         Hidden,
         false,
         false,
         false,
         8},
    };
    // The window is opened once and reused for all rows. Each row rewrites the cycle, the stamps
    // and the flags and then asks for a refresh.
    SetCycle(0, MakeSpin(5));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const auto state = [](const engine::Button* button) {
        if (button == nullptr || !button->gameObject().activeInHierarchy()) {
            return Hidden;
        }
        return button->interactable() ? Usable : Shown;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetCycle(c.spins, c.spinOnShow ? MakeSpin(5) : nullptr);
        // Zero must stay zero to mean never. Turning it into now - 0 would stamp the event at the
        // present second.
        const auto ago = [this](double s) { return s > 0 ? now - s : 0.0; };
        Stamps(ago(c.video), ago(c.spin), ago(c.reward));
        Wheel::Data& cycle = Wheel::data();
        // Set after SetCycle(), which clears the bonus flag and puts the reset an hour ahead.
        cycle.isBonusCollected = c.bonusTaken;
        if (c.resetPassed) {
            cycle.resetTs = static_cast<std::int64_t>(now) - 1;
        }
        FortuneWheelWindowPrefab& body = Body();
        // The body outlives the row, so its collected item and its three running flags are
        // overwritten each time. Otherwise the row before could decide this one's state.
        body.collectedWheelItem = nullptr;
        body.isWaitSpinWheelCoroutine = c.spinning;
        body.isWaitGetRewardCoroutine = c.prizeFlying;
        body.isWaitGetBonusCoroutine = c.bonusFlying;
        // State, texts and buttons are all settled within this call: the checks follow without a
        // frame in between.
        body.UpdateUIElements(false);
        EXPECT_EQ(body.windowState, c.state);
        EXPECT_EQ(body.descriptionText->text(), LocalizationManager::GetText(c.description));
        EXPECT_EQ(state(body.showVideoButton.Get()), c.video_) << "the video button";
        EXPECT_EQ(state(body.collectRewardButton.Get()), c.prize) << "the prize button";
        EXPECT_EQ(state(body.collectBonusButton.Get()), c.bonus) << "the bonus button";
        EXPECT_EQ(body.bonusGiftButton->interactable(), c.bonus == Usable)
            << "the gift goes with the bonus button";
        EXPECT_EQ(body.panelSpinProgress->activeSelf(), c.counter);
        EXPECT_EQ(body.nextVideoText->gameObject().activeSelf(), c.countdown);
        EXPECT_EQ(body.wheelDragUI->canDrag, c.drag);
        // The bonus text goes once the bonus is taken, both while the countdown runs and when the
        // reset is due, so it follows the flag and not one single state.
        EXPECT_EQ(body.bonusDescText->gameObject().activeSelf(), !c.bonusTaken);
        EXPECT_FALSE(body.timerTimeText->gameObject().activeSelf());
        // A button's animation runs just while the button can be pressed. In the flying rows the
        // button is still visible but its animation has stopped.
        EXPECT_EQ(body.collectRewardButtonAnimation->isPlaying(), c.prize == Usable);
        EXPECT_EQ(body.collectBonusButtonAnimation->isPlaying(), c.bonus == Usable);
        // In WaitSpin the hand's visibility is left open. In the other states it must be hidden.
        if (c.state != State::WaitSpin) {
            EXPECT_FALSE(body.spinWheelHand->activeSelf());
        }
        EXPECT_EQ(body.spinCountUI->target(), c.counterValue) << "the spin counter";
        EXPECT_EQ(body.spinCountUI->GetMax(), 8);
    }
    // Beyond the cycle's count the counter shows what it read, and the cycle keeps its count.
    SetCycle(9, MakeSpin(5));
    Body().UpdateUIElements(false);
    EXPECT_EQ(Body().spinCountUI->target(), 9);
    // The 9 written above reads back as 8 while the counter still aims at 9, so the two can't be
    // taken as equal after a refresh.
    EXPECT_EQ(Wheel::data().spinCount, 8);
}

TEST_F(FortuneWheelWindow, TheCloseAndBackButtonsDoNothingWhileTheWheelTurns) {
    SetCycle(2, MakeSpin(5));
    // An unused video puts the window in WaitSpin, the state it returns to when the turning flag
    // is cleared further down.
    Stamps(now - 10, 0, 0);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // The flag is raised by hand with no spin behind it, so nothing clears it until the test does.
    Body().isWaitSpinWheelCoroutine = true;
    Body().UpdateUIElements(false);
    ASSERT_EQ(Body().windowState, State::OnSpin);
    // Press() still returns true: the button takes the press, and it is the close itself that is
    // refused. The call below tries the shell's own way out.
    EXPECT_TRUE(Body().closeWindowButton->Press());
    FortuneWheelUIBehaviour::Current()->Close();
    // A close that did start would show within these frames, either as a transition or as an
    // inactive window.
    harness->Step(5);
    EXPECT_TRUE(Window().isActive());
    EXPECT_FALSE(Window().isInTransition());
    Body().isWaitSpinWheelCoroutine = false;
    Body().UpdateUIElements(false);
    // The same button now closes the window, which shows that the turning state was what held it
    // back.
    EXPECT_TRUE(Body().closeWindowButton->Press());
    EXPECT_TRUE(StepUntil([] { return !Window().isActive(); }));
}

TEST_F(FortuneWheelWindow, ReopenedAfterASpinTheWheelTurnsToTheFirstEqualStackAndLightsThePrizesOwn) {
    // Slots 2 and 7 show equal stacks; the prize is slot 7's own record.
    SetCycle(3, MakeSpin(7, 7));
    // The spin is later than the video and no reward follows it, so its prize is still waiting to
    // be collected when the window opens.
    Stamps(now - 20, now - 10, 0);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    FortuneWheelWindowPrefab& body = Body();
    ASSERT_EQ(body.windowState, State::WaitCollectReward);
    // The slot to turn to is found by contents, name id and count, from slot 0 upwards. Slot 2 is
    // a copy of slot 7's 17 ruby and is met first, so the wheel stops at 2 * 360 / 12 = 60
    // degrees.
    EXPECT_EQ(body.prizeSlot, 2);
    EXPECT_FLOAT_EQ(body.wheelRectTransform->localEulerAngles().z, FortuneWheelMath::SlotAngle(2, 12));
    EXPECT_EQ(body.animatedBonusElementStartPosition.Get(), body.wheelElements[2]->itemImageRT.Get())
        << "the prize flies from the slot the wheel turned to";
    // The highlight goes by the record itself and not by its contents, so it stays on slot 7. The
    // turn and the light therefore differ when two stacks are equal.
    for (std::size_t i = 0; i < body.wheelElements.size(); ++i) {
        EXPECT_EQ(body.wheelElements[i]->isHighlighted(), i == 7) << i;
    }
    EXPECT_TRUE(Shown(body.wheelElements[7]->bonusAnimation.Get()));
    EXPECT_FALSE(Shown(body.wheelElements[2]->bonusAnimation.Get()));
    ASSERT_TRUE(body.wheelElements[7]->itemCountUI->item());
    EXPECT_EQ(body.wheelElements[7]->itemCountUI->item()->amount(), 17);
    // The question is put with the record from the list. Slot 2's copy has the same name and count
    // and is still refused.
    EXPECT_TRUE(body.IsWaitToCollect(Wheel::data().GetCurrentSpinData()->rewardList[7]));
    EXPECT_FALSE(body.IsWaitToCollect(Wheel::data().GetCurrentSpinData()->rewardList[2]));
}

TEST_F(FortuneWheelWindow, ASlotIndexWrapsRoundTheWheelAndAWheelWithoutSlotsHoldsNothing) {
    const Wheel::SpinPtr spin = MakeSpin(5);
    SetCycle(2, spin);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    FortuneWheelWindowPrefab& body = Body();
    // Indices wrap by the number of slots: 13 becomes 1, -1 becomes 11 and -12 becomes 0. In C++
    // -1 % 12 is -1, so a plain remainder would not be enough for the negative ones.
    EXPECT_EQ(body.GetItem(13), spin->rewardList[1]);
    EXPECT_EQ(body.GetItem(-1), spin->rewardList[11]);
    EXPECT_EQ(body.GetItem(-12), spin->rewardList[0]);
    // A spin with fewer stacks than slots leaves the rest empty.
    spin->rewardList.resize(10);
    // The wrap uses the twelve slots, not the ten stacks, so 10 stays 10 and lies past the end of
    // the list. The result is null, where wrapping by stacks would show stack 0 twice.
    EXPECT_EQ(body.GetItem(10), nullptr);
    // The slots are kept aside and put back at the end, because the window is still open and goes
    // on using them after the checks.
    const std::vector<engine::Ref<FortuneWheelElementUIBehaviour>> slots = body.wheelElements;
    // With no slots there is nothing to take a remainder by, so an empty wheel has to be answered
    // with null before the wrap.
    body.wheelElements.clear();
    EXPECT_EQ(body.GetItem(0), nullptr);
    EXPECT_EQ(body.GetItem(-3), nullptr);
    body.wheelElements = slots;
}

TEST_F(FortuneWheelWindow, ASlotCrossFadesToANewStackAndShowsTheFirstAtOnce) {
    SetCycle(2, MakeSpin(5));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    FortuneWheelElementUIBehaviour& slot = *Body().wheelElements[4];
    // There was no earlier stack to fade from, so the slot holds its item at full strength as soon
    // as the window is up.
    EXPECT_FALSE(slot.isChanging()) << "the first stack shows at once";
    EXPECT_FALSE(slot.prevItemCountUI->gameObject().activeSelf());
    // The next spin's wheel.
    Wheel::data().wheelSpinRewardList = std::vector<Wheel::SpinPtr>{MakeSpin(1)};
    // The new spin gives slot 4 another record with the same 14 coins. The slot fades all the
    // same, so an equal name and count does not suppress the change.
    Body().UpdateWheelElements();
    EXPECT_TRUE(slot.isChanging());
    EXPECT_TRUE(slot.prevItemCountUI->gameObject().activeSelf());
    ASSERT_TRUE(slot.prevItemCountUI->item());
    // During the fade the old stack moves to the second counter: 10 + 4 = 14 for slot 4.
    EXPECT_EQ(slot.prevItemCountUI->item()->amount(), 14);
    ASSERT_TRUE(StepUntil([&slot] { return !slot.isChanging(); }));
    EXPECT_FALSE(slot.prevItemCountUI->gameObject().activeSelf());
    // Picture and number must both end at full alpha, since the slot stays like this until the
    // next change.
    EXPECT_FLOAT_EQ(slot.itemCountUI->itemImage->color().a, 1.0f);
    EXPECT_FLOAT_EQ(slot.itemCountUI->countText->color().a, 1.0f);
}

TEST_F(FortuneWheelWindow, ACanvasUpTo1040HighShowsTheWindowSmallerOverAReferencePanel) {
    SetCycle(2, MakeSpin(5));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    UIManager* ui = UIManager::Singleton();
    // Up to and including 1040 the window is drawn at 0.8 over a panel of the reference height
    // 1080. The panel's width is divided by the same 0.8, so on screen it spans the safe area
    // again: 1.25 * 0.8 = 1. From 1041 on, scale and width stay at 1 and the height follows the
    // canvas.
    const struct {
        float height;
        float scale;
        float panelHeight;
        float widthFactor;
    } cases[] = {{1040.0f, 0.8f, 1080.0f, 1.0f / 0.8f},
                 {1041.0f, 1.0f, 1041.0f, 1.0f},
                 {1300.0f, 1.0f, 1300.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(
            ui->canvas->SetReferenceResolution(engine::Vector2{c.height * 16.0f / 9.0f, c.height}, 1.0f));
        // The new resolution reaches the canvas rectangle with a frame. The check that follows
        // makes sure of it, as a height slightly off could land on the other side of the 1040
        // limit.
        harness->Step();
        ASSERT_NEAR(ui->canvasRectTransform->rect().height, c.height, 0.5f);
        FortuneWheelWindowPrefab& body = Body();
        // The fit is worked out when the window starts to show. It is already open here, so the
        // step is called by hand for each height.
        body.OnStartShow();
        EXPECT_FLOAT_EQ(body.windowPanel->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(body.windowPanel->localScale().y, c.scale);
        EXPECT_NEAR(body.mainPanel->sizeDelta().y, c.panelHeight, 0.5f);
        EXPECT_NEAR(body.mainPanel->sizeDelta().x, ui->safeAreaWidth * c.widthFactor, 0.5f);
        // Particles scale with the real canvas height and not with the window's 0.8: 1040 gives
        // about 0.963 and 1300 about 1.204.
        const float k = ui->canvasRectTransform->rect().height / 1080.0f;
        EXPECT_FLOAT_EQ(body.particleMultiplier, k);
        engine::CanvasParticleSystem& highlight = *body.wheelElements[0]->animatedBonusParticles;
        // The scale is set from a base of 130, giving about 125.2 at 1040 and 156.5 at 1300. It
        // must not be multiplied onto the present scale, or repeated showings, like the three
        // here, would add up.
        EXPECT_NEAR(engine::Transform::Of(highlight.gameObject())->localScale().x, 130.0f * k, 1e-3f);
    }
}

TEST_F(FortuneWheelWindow, TheCountdownAfterTheBonusClosesTheWindowAtZero) {
    // The next cycle is kept back, so the one that ends stays in hand.
    server.Script("Fortune/get", testserver::Behaviour{.hold = true});
    SetCycle(8, MakeSpin(5));
    // Video, spin and reward follow one another, so nothing is owed to the player and only the
    // bonus flag below matters.
    Stamps(now - 20, now - 15, now - 10);
    Wheel::Data& cycle = Wheel::data();
    cycle.isBonusCollected = true;
    cycle.resetTs = static_cast<std::int64_t>(now) + 65;
    // Kept equal to the distance of the reset stamp above, so the countdown starts from the same
    // 65 seconds by either value.
    cycle.m_LeftTime = 65;
    Open();
    ASSERT_FALSE(HasFatalFailure());
    FortuneWheelWindowPrefab& body = Body();
    ASSERT_EQ(body.windowState, State::AllCompleted);
    ASSERT_TRUE(body.nextVideoText->gameObject().activeSelf());
    // The tick is run by hand, and the remaining time is read straight after it with no frame
    // between, so both texts are compared with the same number of seconds.
    body.PerSecondUpdate();
    const std::string left = MainManager::SecondsAuto2MaxNoLeadingZeroes(cycle.leftTime());
    EXPECT_EQ(body.nextVideoText->text(),
              LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_VIDEO_TIMER", left));
    // This text is kept up to date as well, although its object is inactive in all the rows of the
    // state table.
    EXPECT_EQ(body.timerTimeText->text(),
              LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_SPIN_TIMER", left));
    // The cycle's time runs out.
    cycle.resetTs = static_cast<std::int64_t>(TimeManager::currentTime()) - 1;
    // Both values are moved to the end together. The reset stamp is taken from the clock as it
    // stands, since time has passed since SetUp.
    cycle.m_LeftTime = 0;
    ASSERT_TRUE(StepUntil([] { return !Window().isActive(); })) << "the window closes itself at 0";
    // The body can still be reached after the window has closed, and it keeps the state that
    // closed it.
    EXPECT_EQ(Body().windowState, State::OnReset);
}

// The world's own cycle, as the stand-in deals it: a tap on the building
// opens the window on the first spin's wheel, the video offered; the
// building carries its indicator with the world's pictures.
TEST_F(FortuneWheelWindow, ATapOnTheBuildingOpensTheWindowOnTheWorldsFirstWheel) {
    OutmapFortuneWheelBehaviour* building = MapObjectsManager::Singleton()->fortuneWheel.Get();
    ASSERT_NE(building, nullptr);
    // The tap has to wait for the cycle's data: without a spin on show the video button is visible
    // but can't be pressed, as the state table has it.
    ASSERT_TRUE(StepUntilAnswered([] { return Wheel::data().GetCurrentSpinData() != nullptr; }))
        << "the cycle arrives from the stand-in";
    // The building's sign is made in its own time after the farm opens, so it is waited for before
    // it is dereferenced.
    ASSERT_TRUE(StepUntil([building] { return static_cast<bool>(building->indicatorGO); }));
    engine::GameObject& indicator = *building->indicatorGO;
    const auto* sign = indicator.GetComponent<engine::SpriteRenderer>();
    // The picture is the sign's first child. The count is checked first, so a sign without one
    // fails the assertion below instead of reading a child that is not there.
    const auto* icon =
        indicator.childCount() > 0 ? indicator.GetChild(0)->GetComponent<engine::SpriteRenderer>() : nullptr;
    ASSERT_TRUE(sign != nullptr && icon != nullptr) << "a sign with its picture on it";
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(sign->sprite()));
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(icon->sprite()));

    // The window is opened by the tap alone and not by Open(), so the wait for shell, body and
    // rest is repeated here.
    testsupport::TapOutmapObject(*building->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([] {
        FortuneWheelUIBehaviour* shell = FortuneWheelUIBehaviour::Current();
        return shell != nullptr && shell->mainPrefabWindow() != nullptr &&
               testsupport::AtRest(shell->baseUI.Get());
    }));
    FortuneWheelWindowPrefab& body = Body();
    EXPECT_EQ(body.windowState, State::WaitStartVideo);
    EXPECT_TRUE(body.showVideoButton->interactable());
    const Wheel::SpinPtr spin = Wheel::data().GetCurrentSpinData();
    // Fatal, because the loop uses the slot's number as an index into the stacks.
    ASSERT_EQ(spin->rewardList.size(), body.wheelElements.size());
    for (std::size_t i = 0; i < body.wheelElements.size(); ++i) {
        const auto& shown = body.wheelElements[i]->itemCountUI->item();
        ASSERT_TRUE(shown) << i;
        // Name and count are compared, which is what the player sees. Whether the slot holds the
        // very same record is not asked here.
        EXPECT_EQ(shown->name_id, spin->rewardList[i]->name_id) << i;
        EXPECT_EQ(shown->amount(), spin->rewardList[i]->amount()) << i;
    }
    // No spin is under way or waiting to be collected, so the counter equals the cycle's count
    // without the extra one.
    EXPECT_EQ(body.spinCountUI->target(), Wheel::data().spinCount);
    harness->Step(30);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
