// The wheel window's collects on the farm the client opens against the
// stand-in's default world: the prize and the cycle's bonus credited at the
// press, "Fortune/spin" and "Fortune/bonus" as the stand-in receives them,
// the animation's wait for a late answer, the bonus stacks without a flying
// element of their own, a refusal's re-synchronisation; and the adventure
// scene's moving icon the bonus also flies with.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/HudFlights.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Wheel = OutmapFortuneWheelBehaviour;
using Body = FortuneWheelWindowPrefab;
using State = FortuneWheelWindowPrefab::WindowState;

constexpr const char* kSpin = "Fortune/spin";
constexpr const char* kBonus = "Fortune/bonus";

// The helpers use ASSERT inside functions of their own, and a fatal failure there only returns
// from that helper. That is why SetUp and the tests ask HasFatalFailure after a helper whose
// result the next steps depend on.
class FortuneWheelCollect : public testsupport::OpenFarmFixture {
protected:
    FortuneWheelCollect() : OpenFarmFixture("fortune-wheel-collect") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        // Both conditions are needed: an initialised cycle may be seen before its spins, and the
        // tests dereference the current spin without a further check.
        ASSERT_TRUE(StepUntilAnswered([] { return Cycle().isInited && Cycle().GetCurrentSpinData() != nullptr; }))
            << "the world's player has the wheel and its first spin dealt";
        // Answers still out are drained before the windows are looked at, so a late one does not
        // fall into the middle of a test.
        Settle();
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    }

    static Wheel::Data& Cycle() { return Wheel::data(); }
    static MainManager::UserInfo& Record() { return *MainManager::myUserInfo; }
    // Steps until no request is waiting for its answer. A test that holds an answer back releases
    // it first and only then calls this, as the count cannot drop to zero while one is held.
    void Settle() {
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    }

    // Spins paid on the stand-in as the window's collects send them.
    void SpinsMade(int count) {
        // Each spin is sent only after the previous answer is in, because it is the answer that
        // advances spinCount.
        for (int i = 0; i < count; ++i) {
            WWWManager::Singleton().FortuneWheel_Reward(&WWWManager::CallbackBase, false);
            Settle();
        }
        // The total is compared with the number sent by this call, so it holds only when the cycle
        // starts at no spins. With 3 already made, a call for 5 would end at 8 and fail.
        ASSERT_EQ(Cycle().spinCount, count);
    }
    // The wheel came to rest on the due spin's prize and it was not
    // collected: the player's record says so, as after a spin.
    void SpunNotCollected() {
        // Moving the clock first puts both stamps after a collect recorded earlier. If the clock
        // stands at 100 it goes to 102, the video is stamped 101 and the spin 102, so the record
        // reads video, then spin, with no reward after them.
        PassSeconds(2);
        Record().fortune_wheel_last_video_ts = TimeManager::currentTime() - 1;
        Record().fortune_wheel_last_spin_ts = TimeManager::currentTime();
    }

    static BaseUIBehaviour* Window() { return UIManager::Singleton()->fortuneWheelUI.Get(); }
    // Null while there is no shell, and whatever the shell returns while its body is not there
    // yet, so this can be polled from a StepUntil condition.
    static Body* TheBody() {
        FortuneWheelUIBehaviour* shell = FortuneWheelUIBehaviour::Current();
        return shell != nullptr ? shell->mainPrefabWindow() : nullptr;
    }
    // A tap on the building opens the window; it settles in `state`.
    void Open(State state) {
        // The building itself may appear some frames after the farm opens, so it is awaited before
        // the click is handed to it.
        ASSERT_TRUE(StepUntil([] { return MapObjectsManager::Singleton()->fortuneWheel.Get() != nullptr; }));
        MapObjectsManager::Singleton()->fortuneWheel->HandleClick();
        // The state is compared only once the body exists and the window is at rest; before that
        // windowState could still be changing or have no object to be read from.
        ASSERT_TRUE(StepUntil([] { return TheBody() != nullptr && testsupport::AtRest(Window()); }));
        ASSERT_EQ(TheBody()->windowState, state);
    }
    // The click's result is dropped, so a tap on a button that no longer takes it is not a failure
    // in itself. The tests judge repeated presses by counts, requests and state instead.
    static void Tap(const engine::Component& control) { engine::EventSystem::Click(testsupport::CentreOf(control)); }

    // Every window closed, the wheel's and what a long time away brought up.
    void CloseWhatShows() {
        // Hiding is part of the polled condition and so repeats at each check: a window skipped
        // because it is in transition is closed on a later pass, and so is one that opens after
        // another has gone.
        ASSERT_TRUE(StepUntil([] {
            for (BaseUIBehaviour* window : engine::SceneManager::FindObjectsOfType<BaseUIBehaviour>()) {
                if (!window->isInTransition()) {
                    window->Hide();
                }
            }
            return UIManager::Singleton()->emptyAndNotShowing();
        }));
    }

    // Frames until the collect's animation is over; an answer held back stays so.
    void AnimationsOver() {
        // A missing body counts as not finished, so this is for a window that stays open; after a
        // close it would wait until StepUntil gives up. It does not look at the request, which is
        // why it also works with an answer held back.
        ASSERT_TRUE(StepUntil([] {
            const Body* body = TheBody();
            return body != nullptr && !body->isWaitGetRewardCoroutine && !body->isWaitGetBonusCoroutine;
        }));
    }

    long long ServerCount(const std::string& name) const {
        return server.PlayerHoldings(standinplayer::kUid).Count(name);
    }
};

// Four presses are made against one held answer, two through the event system and two straight
// into the handler. One credit and one request must come of them.
TEST_F(FortuneWheelCollect, ThePrizeIsCreditedAtThePressOnceWithinASecondAndTheStandInPaysItsOwnChoice) {
    SpunNotCollected();
    Open(State::WaitCollectReward);
    Body& body = *TheBody();
    // Kept in a variable of its own because the body does not keep the prize in hand once it is
    // collected.
    const Wheel::Stack prize = body.collectedWheelItem;
    ASSERT_TRUE(prize);
    const Wheel::SpinPtr spin = Cycle().GetCurrentSpinData();
    ASSERT_EQ(prize, spin->rewardItem) << "the prize in hand is the spin's own stack";
    const int before = ProfileManager::ItemCount(prize->name_id);
    const long long serverBefore = ServerCount(prize->name_id);
    // Scripted before the press, so that the credit checked right after it can only be the
    // client's own.
    server.Script(kSpin, {.times = 1, .hold = true});

    Tap(*body.collectRewardButton);
    EXPECT_EQ(ProfileManager::ItemCount(prize->name_id), before + prize->amount()) << "credited before any answer";
    EXPECT_EQ(body.windowState, State::OnCollectReward);
    Tap(*body.collectRewardButton);
    // Calling the handler directly passes by the button, so the one-second limit must hold in the
    // handler too and not just in whether the button takes a tap. The single frame stepped in
    // between stays within that second.
    body.CollectRewardButtonClick();
    harness->Step();
    body.CollectRewardButtonClick();
    EXPECT_EQ(ProfileManager::ItemCount(prize->name_id), before + prize->amount()) << "one press in a second counts";

    server.Release(kSpin);
    Settle();
    AnimationsOver();
    const auto sent = server.RequestsTo(kSpin);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("check_repeat"), "1");
    EXPECT_EQ(sent[0].Param("ignore_time"), std::nullopt) << "an early spin of the cycle";
    EXPECT_EQ(ServerCount(prize->name_id), serverBefore + prize->amount()) << "the stand-in paid the prize it chose";
    // The same sum as at the press: the answer must neither add the prize a second time nor put
    // the old count back.
    EXPECT_EQ(ProfileManager::ItemCount(prize->name_id), before + prize->amount()) << "the answer keeps the credit";
    EXPECT_EQ(Cycle().spinCount, 1) << "the answer counted the spin";
    EXPECT_EQ(body.windowState, State::WaitStartVideo) << "the next spin waits for its video";
    // The reward may carry the same second as the spin. With the spin stamped 102, a reward at 102
    // passes and one at 101 fails.
    EXPECT_GT(Record().fortune_wheel_last_reward_ts, Record().fortune_wheel_last_spin_ts - 1);
    EXPECT_EQ(Record().fortune_wheel_total_reward_count, 1.0);
}

// Both cases pay seven spins and collect the eighth through the window. They differ only in
// whether the clock has passed resetTs at the press, which decides whether "ignore_time" goes with
// the request.
TEST_F(FortuneWheelCollect, TheLastSpinAfterTheResetTimeIsSentAsTheOldCyclesAndPaidInIt) {
    struct Case {
        const char* name;
        bool pastReset;
        std::optional<std::string> ignoreTime;
    };
    const Case cases[] = {
        {"the last spin within the cycle", false, std::nullopt},
        {"the last spin after the reset time", true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the cycle at 8 spins, while SpinsMade needs one at 0. The wait
        // ends one second past the reset: with resetTs at 1000 and the clock at 400, 601 seconds
        // pass and it reads 1001.
        if (Cycle().spinCount > 0) {
            // The cycle over with the window closed: the client fetches a new one.
            PassSeconds(Cycle().resetTs - static_cast<long long>(TimeManager::currentTime()) + 1);
            ASSERT_TRUE(StepUntilAnswered([] { return Cycle().spinCount == 0 && Cycle().isInited; }));
            CloseWhatShows();
        }
        SpinsMade(7);
        ASSERT_FALSE(HasFatalFailure());
        if (c.pastReset) {
            // Close to the cycle's end, then past it with the window open at
            // the last spin, which keeps the cycle.
            PassSeconds(Cycle().resetTs - static_cast<long long>(TimeManager::currentTime()) - 30);
            CloseWhatShows();
        }
        SpunNotCollected();
        Open(State::WaitCollectReward);
        if (c.pastReset) {
            // Enough to cross the reset from where the clock was left: with resetTs at 1000 it was
            // moved to 970, SpunNotCollected took it to 972, and 60 more bring it to 1032.
            PassSeconds(60);
            // A fetch of a new cycle, had the reset started one, would be answered here. The count
            // still at 7 afterwards shows that the open window kept the old cycle.
            Settle();
            ASSERT_GT(TimeManager::currentTime(), static_cast<double>(Cycle().resetTs));
            ASSERT_EQ(Cycle().spinCount, 7);
        }
        Body& body = *TheBody();
        ASSERT_EQ(body.windowState, State::WaitCollectReward);
        const Wheel::Stack prize = body.collectedWheelItem;
        const long long serverBefore = ServerCount(prize->name_id);
        // Requests pile up over both cases and the spins paid above, so the check is on the
        // difference.
        const std::size_t sentBefore = server.RequestsTo(kSpin).size();
        Tap(*body.collectRewardButton);
        Settle();
        AnimationsOver();
        const auto sent = server.RequestsTo(kSpin);
        ASSERT_EQ(sent.size(), sentBefore + 1);
        // An absent parameter compares equal to nullopt, so the first case checks that
        // "ignore_time" is not sent at all, not that it is empty.
        EXPECT_EQ(sent.back().Param("ignore_time"), c.ignoreTime);
        EXPECT_EQ(ServerCount(prize->name_id), serverBefore + prize->amount());
        EXPECT_EQ(Cycle().spinCount, 8) << "paid in the old cycle";
        EXPECT_EQ(body.windowState, State::WaitCollectBonus);
        CloseWhatShows();
    }
}

// With the answer held, the animation stops waiting and goes on by itself. The test follows which
// state changes locally at that point and which changes only when the answer comes.
TEST_F(FortuneWheelCollect, AnAnswerLaterThanASecondLetsThePrizeFlyOnAndMarksTheSpinCollectedLocally) {
    SpunNotCollected();
    Open(State::WaitCollectReward);
    Body& body = *TheBody();
    const Wheel::SpinPtr spin = Cycle().GetCurrentSpinData();
    const Wheel::Stack prize = body.collectedWheelItem;
    server.Script(kSpin, {.times = 1, .hold = true});
    HudUIBehaviour& hud = *UIManager::Singleton()->hudUI;
    Tap(*body.collectRewardButton);
    ASSERT_TRUE(StepUntil([&] { return !testsupport::FlyingIcons(hud).empty(); }))
        << "the prize flies to the HUD with its answer still out";
    // Until the answer arrives the two records differ on purpose: the spin is marked collected so
    // it cannot be offered again, while spinCount stays at 0.
    EXPECT_TRUE(body.isWaitCollectRewardResponse);
    EXPECT_TRUE(spin->isRewardCollected) << "marked collected without the answer";
    EXPECT_EQ(Cycle().spinCount, 0);
    // The icon is read while it is in the air; it is gone once it has landed, so this reference
    // must not be used after AnimationsOver.
    const MovingUIBehaviour& icon = *testsupport::FlyingIcons(hud).front();
    EXPECT_EQ(icon.m_Data.name_id, prize->name_id);
    EXPECT_EQ(icon.m_Data.flyText, "+" + std::to_string(prize->amount()));
    AnimationsOver();
    // The window moves on to the next spin although the request is still unanswered, so the state
    // here does not prove that the server has paid.
    EXPECT_EQ(body.windowState, State::WaitStartVideo);
    server.Release(kSpin);
    Settle();
    EXPECT_FALSE(body.isWaitCollectRewardResponse);
    EXPECT_EQ(Cycle().spinCount, 1) << "the late answer still updates the cycle";
    EXPECT_EQ(server.RequestsTo(kSpin).size(), 1u);
}

// The answer is held through the whole animation, so the credits, the flights and the final state
// are all reached without it. One of three flying elements is taken away to show that crediting
// does not depend on them.
TEST_F(FortuneWheelCollect, TheBonusCreditsEveryStackAtThePressAndFliesOnlyThoseWithAnElement) {
    SpinsMade(8);
    ASSERT_FALSE(HasFatalFailure());
    Open(State::WaitCollectBonus);
    Body& body = *TheBody();
    const std::vector<MainManager::Item> bonus = *Wheel::info().bonusItems;
    ASSERT_EQ(bonus.size(), 3u) << "the world's three bonus stacks";
    // Keyed by item name, which works because the three stacks are different items. Two stacks of
    // one item would be credited together, and the sums per stack below would no longer match.
    std::map<std::string, int> before;
    std::map<std::string, long long> serverBefore;
    for (const MainManager::Item& stack : bonus) {
        before[stack.name_id] = ProfileManager::ItemCount(stack.name_id);
        serverBefore[stack.name_id] = ServerCount(stack.name_id);
    }
    // Two flying elements for three stacks: the body's third goes.
    ASSERT_TRUE(body.animatedBonusElements.empty()) << "found at the press";
    // The body collects its elements at the press, so the part has to go before the tap. Two are
    // then found, and the stack at index 2 is left without one.
    engine::GameObject* third = BaseWindowPrefabUIBehaviour::FindPart(body.gameObject(), "BonusElement2");
    ASSERT_NE(third, nullptr);
    engine::Object::Destroy(third);
    harness->Step();
    server.Script(kBonus, {.times = 1, .hold = true});
    HudUIBehaviour& hud = *UIManager::Singleton()->hudUI;
    const std::size_t flyingBefore = testsupport::FlyingIcons(hud).size();

    Tap(*body.collectBonusButton);
    for (const MainManager::Item& stack : bonus) {
        EXPECT_EQ(ProfileManager::ItemCount(stack.name_id), before[stack.name_id] + stack.amount())
            << stack.name_id << " credited at the press";
    }
    EXPECT_EQ(body.windowState, State::OnCollectBonus);
    Tap(*body.collectBonusButton);
    // Stops at the first frame with a new icon. Both icons must be there by then and in the order
    // of the stacks, so they have to leave in the same frame.
    ASSERT_TRUE(StepUntil([&] { return testsupport::FlyingIcons(hud).size() > flyingBefore; }));
    std::vector<std::string> flown;
    for (const MovingUIBehaviour* icon : testsupport::FlyingIcons(hud)) {
        flown.push_back(icon->m_Data.name_id);
    }
    EXPECT_EQ(flown, (std::vector<std::string>{bonus[0].name_id, bonus[1].name_id})) << "the third has no element";
    EXPECT_EQ(body.animatedBonusElements.size(), 2u);
    // Unlike the prize, whose animation first gives the answer some time, the bonus is marked
    // collected while its answer is still held.
    EXPECT_TRUE(Cycle().isBonusCollected) << "the bonus never waits for its answer";
    AnimationsOver();
    EXPECT_EQ(body.windowState, State::AllCompleted);
    server.Release(kBonus);
    Settle();
    const auto sent = server.RequestsTo(kBonus);
    ASSERT_EQ(sent.size(), 1u) << "one press in a second";
    EXPECT_EQ(sent[0].Param("check_repeat"), "1");
    for (const MainManager::Item& stack : bonus) {
        EXPECT_EQ(ServerCount(stack.name_id), serverBefore[stack.name_id] + stack.amount()) << stack.name_id;
        EXPECT_EQ(ProfileManager::ItemCount(stack.name_id), before[stack.name_id] + stack.amount()) << stack.name_id;
    }
    EXPECT_TRUE(Cycle().isBonusCollected);
}

// The client credits at the press, before it can know of a refusal, so undoing the credit is left
// to the re-synchronisation, which replaces the client's counts with the server's.
TEST_F(FortuneWheelCollect, ARefusedCollectEndsInTheReSynchronisationAndKeepsNoCredit) {
    struct Case {
        const char* name;
        const char* route;
        int spinsBefore;
        State state;
    };
    // The order matters. A refused prize leaves the cycle at 0 spins, from which the second row
    // can pay its eight, and the prize row must run before those eight add requests to its route.
    const Case cases[] = {
        {"the prize", kSpin, 0, State::WaitCollectReward},
        {"the bonus", kBonus, 8, State::WaitCollectBonus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero spins for the prize. For the bonus it is 8 - 0 = 8, since the refused spin was not
        // counted.
        SpinsMade(c.spinsBefore - Cycle().spinCount);
        ASSERT_FALSE(HasFatalFailure());
        if (c.state == State::WaitCollectReward) {
            SpunNotCollected();
        }
        Open(c.state);
        Body& body = *TheBody();
        std::vector<MainManager::Item> credited;
        if (c.state == State::WaitCollectReward) {
            credited.push_back(*body.collectedWheelItem);
        } else {
            credited = *Wheel::info().bonusItems;
        }
        std::map<std::string, int> before;
        std::map<std::string, long long> serverBefore;
        for (const MainManager::Item& stack : credited) {
            before[stack.name_id] = ProfileManager::ItemCount(stack.name_id);
            serverBefore[stack.name_id] = ServerCount(stack.name_id);
        }
        server.Script(c.route, {.refused = true, .times = 1});
        // A copy, not a reference: the press and the re-synchronisation both change the player's
        // record, and the old stamps are compared afterwards.
        const MainManager::UserInfo recordBefore = *MainManager::myUserInfo;
        const int syncs = WWWRequestManager::synchronizeRequests;
        Tap(c.state == State::WaitCollectReward ? *body.collectRewardButton : *body.collectBonusButton);
        // The credit has to be seen first; otherwise its absence at the end would prove nothing
        // about its being taken back.
        for (const MainManager::Item& stack : credited) {
            ASSERT_EQ(ProfileManager::ItemCount(stack.name_id), before[stack.name_id] + stack.amount());
        }
        ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
            << "a refusal ends in the re-synchronisation";
        // The spins paid above reached the server's holdings, which the
        // re-synchronisation brings; the refused credit is not among them.
        EXPECT_TRUE(StepUntilAnswered([&] {
            for (const MainManager::Item& stack : credited) {
                if (ProfileManager::ItemCount(stack.name_id) != serverBefore[stack.name_id]) {
                    return false;
                }
            }
            return true;
        })) << "the credit is gone with the server's holdings";
        for (const MainManager::Item& stack : credited) {
            EXPECT_EQ(ServerCount(stack.name_id), serverBefore[stack.name_id]) << stack.name_id << " not paid";
        }
        Settle();
        EXPECT_EQ(server.RequestsTo(c.route).size(), 1u) << "not sent again";
        EXPECT_EQ(Cycle().spinCount, c.spinsBefore);
        if (c.state == State::WaitCollectReward) {
            // With no spin counted, the due one is the first of the list, and its mark has to be
            // off again for it to be collected.
            EXPECT_FALSE(Cycle().wheelSpinRewardList->front()->isRewardCollected) << "the spin is due again";
            // Spun and not paid: it waits to be collected, without another video.
            EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_last_reward_ts, recordBefore.fortune_wheel_last_reward_ts);
            EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_total_reward_count,
                      recordBefore.fortune_wheel_total_reward_count);
            // Looked up anew because the window may have gone with the re-synchronisation, in
            // which case the earlier reference must not be touched. The refresh makes an open body
            // work out its state from the restored record.
            if (Body* reopened = TheBody()) {
                reopened->UpdateUIElements(false);
                EXPECT_EQ(reopened->windowState, State::WaitCollectReward);
            }
        } else {
            EXPECT_FALSE(Cycle().isBonusCollected) << "the bonus is due again";
        }
        CloseWhatShows();
    }
}

// A cycle configured without bonus stacks still ends in its bonus press:
// nothing credited, the server told once, the window at its end.
TEST_F(FortuneWheelCollect, ABonusOfNoStacksCreditsNothingAndIsSentOnce) {
    // Copied before the settings change, since these are the stacks that must not be credited once
    // the configuration no longer names them.
    const std::vector<MainManager::Item> worldBonus = *Wheel::info().bonusItems;
    // The section is built from the world's own settings, so that the bonus is the one thing that
    // differs and the other keys of the wheel keep their values.
    std::ifstream file(server.WorldDir() / "endpoints" / "game_settings.php");
    const std::string settings((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    struct Row {
        const char* name;
        std::optional<std::vector<MainManager::Item>> items;
    };
    // Two forms of having no bonus: nullopt leaves the key out of the section altogether, the
    // empty vector sends it as "[]".
    const Row rows[] = {{"no stacks", std::nullopt}, {"an empty list", std::vector<MainManager::Item>{}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (Cycle().spinCount > 0) {
            PassSeconds(Cycle().resetTs - static_cast<long long>(TimeManager::currentTime()) + 1);
            ASSERT_TRUE(StepUntilAnswered([] { return Cycle().spinCount == 0 && Cycle().isInited; }));
            CloseWhatShows();
        }
        // The stand-in pays what the client was told: nothing either.
        engine::JSONNode section = engine::JSONNode::Parse(settings)["outmap_fortune_wheel"];
        ASSERT_TRUE(section.IsObject());
        section.Remove("bonus_items");
        if (row.items) {
            section.Add("bonus_items", engine::JSONNode::Parse("[]"));
        }
        server.SwitchGameSettingsSection("outmap_fortune_wheel", section.ToString());
        Wheel::info().bonusItems = row.items;
        SpinsMade(8);
        ASSERT_FALSE(HasFatalFailure());
        Open(State::WaitCollectBonus);
        Body& body = *TheBody();
        std::map<std::string, int> before;
        std::map<std::string, long long> serverBefore;
        for (const MainManager::Item& stack : worldBonus) {
            before[stack.name_id] = ProfileManager::ItemCount(stack.name_id);
            serverBefore[stack.name_id] = ServerCount(stack.name_id);
        }
        const std::size_t sentBefore = server.RequestsTo(kBonus).size();

        Tap(*body.collectBonusButton);
        ASSERT_TRUE(StepUntil([&] { return body.windowState == State::AllCompleted; }));
        EXPECT_TRUE(Cycle().isBonusCollected);
        Settle();
        // Past the press guard, the bonus is not offered again.
        PassSeconds(2);
        Tap(*body.collectBonusButton);
        // The tap may find a button that no longer takes it, so the handler is also called
        // directly; neither may send a second request.
        body.CollectBonusButtonClick();
        Settle();
        EXPECT_EQ(server.RequestsTo(kBonus).size(), sentBefore + 1);
        EXPECT_EQ(body.windowState, State::AllCompleted);
        for (const MainManager::Item& stack : worldBonus) {
            EXPECT_EQ(ProfileManager::ItemCount(stack.name_id), before[stack.name_id]) << stack.name_id;
            EXPECT_EQ(ServerCount(stack.name_id), serverBefore[stack.name_id]) << stack.name_id;
        }
        CloseWhatShows();
    }
}

// The window closed while the prize flies: the collect is reported all the
// same, and the next opening does not offer that prize again.
TEST_F(FortuneWheelCollect, AWindowClosedMidFlightReportsTheCollectOnce) {
    struct Row {
        const char* name;
        double flown;  // seconds of the flight before the close
        bool held;     // the answer held back until the window is shut
    };
    // At 0.25 seconds the answer is free to come. At 1.8 seconds it is still held and the
    // animation has not ended, so the close falls between the press and the answer.
    const Row rows[] = {{"flying to the centre", 0.25, false}, {"waiting for a late answer", 1.8, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpunNotCollected();
        Open(State::WaitCollectReward);
        Body* body = TheBody();
        const Wheel::Stack prize = body->collectedWheelItem;
        ASSERT_TRUE(prize);
        const int held = ProfileManager::ItemCount(prize->name_id);
        // Both rows run in the same cycle, so the second starts at one spin and one reward. Counts
        // are therefore taken here and compared as differences.
        const int spins = Cycle().spinCount;
        const double rewards = Record().fortune_wheel_total_reward_count;
        const std::size_t sent = server.RequestsTo(kSpin).size();
        if (row.held) {
            server.Script(kSpin, {.times = 1, .hold = true});
        }

        Tap(*body->collectRewardButton);
        harness->StepSeconds(row.flown);
        // Makes sure the close really interrupts the animation; had it ended already, the rest
        // would pass without testing anything.
        ASSERT_TRUE(body->isWaitGetRewardCoroutine) << "still in flight";
        if (row.held) {
            ASSERT_TRUE(body->isWaitCollectRewardResponse);
        }
        FortuneWheelUIBehaviour::Current()->Hide();
        // Inactive and out of transition, so that a held answer released next meets a window that
        // is fully shut.
        ASSERT_TRUE(StepUntil([] { return !Window()->isActive() && !Window()->isInTransition(); }));
        if (row.held) {
            server.Release(kSpin);
        }
        Settle();
        // Checked before the reopening and once more after it, so a report delayed until the next
        // opening and a second report made by it would both show.
        EXPECT_EQ(Record().fortune_wheel_total_reward_count, rewards + 1) << "reported once";

        // The next spin waits for its video, which shows that the closed window's prize is not due
        // again. SpunNotCollected then puts a new prize in hand for the second row.
        Open(State::WaitStartVideo);
        EXPECT_FALSE(TheBody()->collectedWheelItem) << "the prize is not in hand again";
        EXPECT_EQ(server.RequestsTo(kSpin).size(), sent + 1);
        EXPECT_EQ(Cycle().spinCount, spins + 1);
        EXPECT_EQ(ProfileManager::ItemCount(prize->name_id), held + prize->amount());
        EXPECT_EQ(Record().fortune_wheel_total_reward_count, rewards + 1);
        CloseWhatShows();
    }
}

// The bonus's flight in the adventure scene's HUD, where the farm's is not.
TEST(AdventureMovingIcon, LandsOnTheAdventureHudAndRunsItsCallbackOnce) {
    testsupport::FrameHarness harness;
    engine::GameObject* root = harness.scene().CreateObject("AdventureUI");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    auto* ui = root->AddComponent<Adventures::AdventureUIManager>();
    ui->canvasRectTransform = engine::RectTransform::Of(*root);
    ui->hudUI = harness.scene().CreateObject("AdventureHUD")->AddComponent<Adventures::UIComponents::AdventureHUD>();
    engine::GameObject* from = harness.scene().CreateObject("From");
    from->SetParent(root);
    from->AddComponent<engine::RectTransform>();
    ASSERT_EQ(Adventures::AdventureUIManager::Singleton(), ui);

    struct Case {
        bool count;
        std::size_t changes;
    };
    // The same flight with and without needAddToInventory. The callback runs once in both, but the
    // HUD is told of a change only when the flag is set.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        ui->hudUI->valuesChanges.clear();
        MovingUIBehaviour::Data data;
        data.name_id = "coins";
        data.resourceCount = 300;
        data.withCountText = true;
        data.createAtLevel = 7;
        data.needAddToInventory = c.count;
        data.startRectTransform = engine::RectTransform::Of(*from);
        data.flyTime = 0.5f;
        int landed = 0;
        // Captures by reference, which holds because landed outlives the flight: the loop below
        // steps until the icon is gone.
        data.callback = [&landed] { ++landed; };
        // The reference turns empty when the icon is destroyed, and this is how the loop below
        // knows that the flight has ended.
        engine::Ref<MovingUIBehaviour> icon(ui->InstateMovingBase(std::move(data)));
        ASSERT_TRUE(icon);
        EXPECT_EQ(landed, 0) << "it flies first";
        // The cap of 600 frames turns an icon that never lands into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < 600 && icon; ++i) {
            harness.Step();
        }
        EXPECT_FALSE(icon) << "the icon goes once landed";
        EXPECT_EQ(landed, 1);
        // Fatal on a mismatch, because front() below must not be called on an empty list. The list
        // is cleared at the top of each case, so 1 and 0 are that case's own changes.
        ASSERT_EQ(ui->hudUI->valuesChanges.size(), c.changes);
        if (c.changes > 0) {
            const auto& change = ui->hudUI->valuesChanges.front();
            EXPECT_EQ(change.name_id, "coins");
            EXPECT_TRUE(change.inc);
            EXPECT_EQ(change.deltaCount, 300);
            EXPECT_EQ(change.levelParam, 7);
        }
    }
}

}  // namespace
