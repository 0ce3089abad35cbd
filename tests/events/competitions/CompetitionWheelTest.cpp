// The prize wheel and the balloon seller's wheel window against the stand-in:
// the window opened through the registry by name with the seller's record a
// wheel race read from "Competitionevents/get" ("event" "marius"), its slots'
// cross-fades, the disc's stops, the slot lookup after a win, and spins that
// claim "Competitionevents/milestone_reward" on the stand-in's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionUIBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionMilestoneData.h"
#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"
#include "src/events/competitions/CompetitionWheelRotation.h"
#include "src/events/competitions/CompetitionWheelUIBehaviour.h"
#include "src/events/competitions/MariusCompetitionData.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/support/OpenFarm.h"

namespace competitions_test {
namespace {

using WheelBody = BalloonSellerCompetitionWindowMainPrefabUIBehaviour;
constexpr const char* kPoints = "material_balloon_seller_point";
constexpr const char* kMilestoneReward = "Competitionevents/milestone_reward";

// z of a disc or slot in [0, 360).
float Turned(float z) {
    float r = std::fmod(z, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

class CompetitionWheel : public EventWindowsFixture {
protected:
    CompetitionWheel() : EventWindowsFixture("competition-wheel") {}

    // The wheel race's node as the stand-in answers it now.
    engine::JSONNode WheelNode() {
        engine::JSONNode node;
        bool answered = false;
        WWWManager::Singleton().CoroutineReloadable(
            [&](const engine::JSONNode& answer) {
                node = answer.Clone();
                answered = true;
            },
            {WWWManager::FIELD_UID, WWWRequestManager::myUID, WWWManager::FIELD_CHECK_REPEAT, "0",
             WWWManager::FIELD_EVENT, "marius", WWWManager::FIELD_ZONE,
             std::to_string(TimezoneConfig::ZonePositiveOrZero()), WWWManager::FIELD_URL_PATH,
             "Competitionevents/get"});
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return node;
    }

    // The player holds `points` on both sides and the window is opened by
    // name; it reads the wheel race from the stand-in (its wheels drawn
    // from `seed` when one is given) and shows it.
    WheelBody* OpenWithPoints(long long points, std::optional<std::uint32_t> seed = std::nullopt) {
        server.SetPlayerItem(WWWRequestManager::myUID, kPoints, points);
        ProfileManager::AddItem(kPoints, static_cast<int>(points) - ProfileManager::ItemCount(kPoints));
        if (seed) {
            CompetitionMilestoneData::SeedRandom(*seed);
        }
        Open(kCompetitionWindow);
        // The window may be up before its body came from the bundle, and
        // before the race's answer came.
        const auto shown = [this]() -> WheelBody* {
            BalloonSellerCompetitionUIBehaviour* shell = BalloonSellerCompetitionUIBehaviour::Current();
            WheelBody* body = shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
            record = body != nullptr ? std::dynamic_pointer_cast<MariusCompetitionData>(body->data()) : nullptr;
            return record != nullptr && WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0 ? body : nullptr;
        };
        EXPECT_TRUE(StepUntil([&] { return shown() != nullptr; }));
        WheelBody* body = shown();
        EXPECT_NE(body, nullptr);
        return body;
    }

    // A tap on a control while the player may tap it.
    static bool Tap(const engine::Ref<engine::Button>& button) {
        engine::Button* b = button.Get();
        return b != nullptr && b->isActiveAndEnabled() && b->Press();
    }

    // A finger on the middle of a control: true when the tap reached it.
    static bool TapOnScreen(const engine::Ref<engine::Button>& button) {
        engine::Button* b = button.Get();
        return b != nullptr && engine::EventSystem::Click(testsupport::CentreOf(*b)) == &b->gameObject();
    }

    // Opens the wheel panel where it is closed and spins, both by taps,
    // then steps until the spin has ended; `rest`: the disc's angle where
    // the stop left it (the idle turn moves it on after the spin).
    void SpinByTaps(WheelBody& body, float& rest) {
        if (!Shown(body.panelWheel.Get())) {
            ASSERT_TRUE(TapOnScreen(body.openWheelButton));
        }
        ASSERT_TRUE(Shown(body.panelWheel.Get()));
        ASSERT_TRUE(TapOnScreen(body.rotateWheelButton));
        ASSERT_TRUE(body.isWaitMilestoneRewardCoroutine);
        ASSERT_TRUE(StepUntilDelivered([&body] { return body.isWaitWheelAnimationFinish(); }, 20000));
        ASSERT_TRUE(StepUntil([&body] { return !body.isWaitWheelAnimationFinish(); }));
        rest = body.wheelRectTransform->localEulerAngles().z;
        ASSERT_TRUE(StepUntil([&body] { return !body.isWaitMilestoneRewardCoroutine; }));
    }

    // Switched on itself (its panel may be the tab not in view).
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

    long long Held(const std::string& name) const { return server.PlayerHoldings(WWWRequestManager::myUID).Count(name); }


    std::shared_ptr<MariusCompetitionData> record;
};

bool Same(const MainManager::Item& a, const MainManager::Item& b) {
    return a.name_id == b.name_id && a.amount() == b.amount();
}

// The index in the milestone's pool of a prize, -1 for none.
long long PoolIndexOf(const CompetitionMilestoneData& milestone, const MainManager::Item& prize) {
    for (std::size_t i = 0; i < milestone.baseRewardList.size(); ++i) {
        if (Same(milestone.baseRewardList[i], prize)) {
            return static_cast<long long>(i);
        }
    }
    return -1;
}

// The pool index of the prize at `place` of the milestone's wheel when no
// other place shows the same prize (the repeated rubies do), else -1.
long long OnlyAt(const CompetitionMilestoneData& milestone, std::size_t place) {
    if (place >= milestone.rewardList.size()) {
        return -1;
    }
    const MainManager::Item& prize = milestone.rewardList[place];
    const auto shown = std::count_if(milestone.rewardList.begin(), milestone.rewardList.end(),
                                     [&prize](const MainManager::Item& each) { return Same(each, prize); });
    return shown == 1 ? PoolIndexOf(milestone, prize) : -1;
}

// A host whose answers the test sets: the slot sees only records.
class Host : public CompetitionWheelElementUIBehaviour::ICompetitionWheelUI {
public:
    const MainManager::Item* GetItem(int) override { return answer; }
    const MainManager::Item* answer = nullptr;
};

float Alpha(const engine::Graphic* graphic) { return graphic != nullptr ? graphic->color().a : -1.0f; }

TEST_F(CompetitionWheel, TheWindowOpensByNameOnTheWheelRaceWithFourteenSlots) {
    WheelBody* body = OpenWithPoints(0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->data(), record);
    EXPECT_EQ(record->eid, "marius_1");
    ASSERT_EQ(record->milestoneRewardList.size(), 4u);
    EXPECT_EQ(body->wheelElements.size(), 14u);
    EXPECT_EQ(record->GetCurrentMilestone()->rewardList.size(), 14u) << "the milestone fills the wheel";
    // No points: the counter reads 0 of 30, the spin is not allowed, the leaderboard is blocked.
    EXPECT_FALSE(body->rotateWheelButton->interactable());
    EXPECT_TRUE(Shown(&body->openWheelButton->gameObject()));
    EXPECT_TRUE(Shown(body->panelLeaderboardBlock.Get()));
    EXPECT_TRUE(Shown(body->panelDescription.Get()));
    EXPECT_TRUE(body->isPerSecondJoined());
    EXPECT_FALSE(body->timerTimeText->text().empty());
    // Every slot shows the milestone's prize of its index from the first update on.
    for (int i = 0; i < 14; ++i) {
        const CompetitionWheelElementUIBehaviour* slot = body->wheelElements[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->shownRecord(), &record->GetCurrentMilestone()->rewardList[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(slot->isChanging()) << "the first item shows at once";
    }
    // The tick is left on hide and joined once again on the next opening.
    BalloonSellerCompetitionUIBehaviour::Current()->CloseWindow();
    StepUntilClosed(kCompetitionWindow);
    EXPECT_FALSE(body->isPerSecondJoined());
    Open(kCompetitionWindow);
    EXPECT_TRUE(body->isPerSecondJoined());
}

TEST_F(CompetitionWheel, ASlotCrossFadesOnlyToAnotherRecord) {
    WheelBody* body = OpenWithPoints(0);
    ASSERT_NE(body, nullptr);
    CompetitionWheelElementUIBehaviour* slot = body->wheelElements[3].Get();
    ASSERT_NE(slot, nullptr);
    ItemCountElementUIBehaviour* current = slot->itemCountUI.Get();
    ItemCountElementUIBehaviour* previous = slot->prevItemCountUI.Get();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(previous, nullptr);
    Host host;
    slot->Initialize(&host, body, 3);
    const MainManager::Item first("coins", 120);
    const MainManager::Item twin("coins", 120);
    const MainManager::Item other("ruby", 2);

    host.answer = nullptr;
    slot->UpdateElement(true);
    EXPECT_FALSE(slot->shownItem().has_value()) << "none hides the item";

    struct Step {
        const char* name;
        const MainManager::Item* answer;
        bool immediate;
        bool changing;
        bool previousShown;
    };
    const Step steps[] = {
        {"the first item shows at once", &first, false, false, false},
        {"the same record does nothing", &first, false, false, false},
        {"another record with the same name and count fades", &twin, false, true, true},
        {"the same record again lets the fade run", &twin, false, true, true},
        {"an immediate update ends the fade", &other, true, false, false},
        {"a different record fades again", &first, false, true, true},
    };
    const MainManager::Item* before = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        host.answer = step.answer;
        slot->UpdateElement(step.immediate);
        harness->Step(2);
        EXPECT_EQ(slot->shownRecord(), step.answer);
        EXPECT_EQ(slot->isChanging(), step.changing);
        EXPECT_EQ(previous->gameObject().activeSelf(), step.previousShown);
        ASSERT_TRUE(current->item().has_value());
        EXPECT_EQ(current->item()->name_id, step.answer->name_id);
        if (!step.changing) {
            EXPECT_FLOAT_EQ(Alpha(current->itemImage.Get()), 1.0f);
            EXPECT_FLOAT_EQ(Alpha(current->countText.Get()), 1.0f);
        } else {
            EXPECT_LT(Alpha(current->itemImage.Get()), 1.0f) << "the incoming item fades in";
            ASSERT_TRUE(previous->item().has_value());
            EXPECT_EQ(previous->item()->name_id, before->name_id) << "the outgoing item fades out";
        }
        if (step.answer != before && !step.changing) {
            before = step.answer;
        } else if (step.answer != before) {
            before = step.answer;
        }
    }
    // The last fade ends with the previous widget hidden and the item at full alpha.
    ASSERT_TRUE(StepUntil([slot] { return !slot->isChanging(); }));
    EXPECT_FALSE(previous->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(current->itemImage.Get()), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(current->countText.Get()), 1.0f);
    // The window is the slot's host again before the test's host goes.
    slot->Initialize(body, body, 3);
}

TEST_F(CompetitionWheel, TheDiscStopsAWholeTurnOnOrAtTheAngle) {
    // The stand-alone wheel: slots under its disc, the stop at most one turn below.
    engine::GameObject* root = engine::GameObject::Create("StandAloneWheel");
    root->AddComponent<engine::RectTransform>();
    engine::GameObject* discObject = root->CreateChild("Wheel");
    engine::RectTransform* disc = discObject->AddComponent<engine::RectTransform>();
    for (int i = 0; i < 3; ++i) {
        discObject->CreateChild("Slot" + std::to_string(i))->AddComponent<CompetitionWheelElementUIBehaviour>();
    }
    CompetitionWheelUIBehaviour* wheel = root->AddComponent<CompetitionWheelUIBehaviour>();
    wheel->Initialize();
    ASSERT_EQ(wheel->wheelElements.size(), 3u);
    EXPECT_EQ(wheel->GetItem(0), nullptr) << "no prizes";
    wheel->UpdateRewardList({MainManager::Item("coins", 5), MainManager::Item("ruby", 1)});
    EXPECT_EQ(wheel->GetItem(4)->name_id, "ruby") << "4 is slot 1";
    EXPECT_EQ(wheel->GetItem(-2)->name_id, "ruby") << "a negative index wraps";
    EXPECT_EQ(wheel->GetItem(2), nullptr) << "a slot past the list";

    struct Case {
        const char* name;
        bool balloonWindow;
        float angle;
        float end;
        float turns;
    };
    const Case cases[] = {
        {"anywhere: one more whole turn", false, CompetitionWheelRotation::kStopAnywhere, 200.0f - 360.0f, 1.0f},
        {"a quarter turn below", false, 110.0f, 110.0f, 0.25f},
        {"an angle above the disc goes round", false, 290.0f, -70.0f, 270.0f / 360.0f},
        {"the window: one to two turns below", true, 110.0f, 110.0f - 360.0f, 1.25f},
        {"the window: far below comes back up", true, -900.0f, -900.0f + 720.0f, 380.0f / 360.0f},
        {"the window: anywhere is one turn", true, CompetitionWheelRotation::kStopAnywhere, 200.0f - 360.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitionWheelRotation::Settings settings;
        settings.stopAtLeastOneTurn = c.balloonWindow;
        float end = 0.0f;
        float duration = 0.0f;
        CompetitionWheelRotation::StopPlan(settings, 200.0f, c.angle, end, duration);
        EXPECT_FLOAT_EQ(end, c.end);
        EXPECT_FLOAT_EQ(duration, settings.durationStepFinish * c.turns);
    }
    // Run on the wheel: the stop flags its wait, rests at its end and clears it.
    for (const float angle : {CompetitionWheelRotation::kStopAnywhere, 110.0f}) {
        SCOPED_TRACE(angle);
        disc->SetLocalEulerAngles({0, 0, 200.0f});
        wheel->MilestoneRewardStepRotatingWheelStart();
        harness->Step(40);
        EXPECT_TRUE(wheel->rotation().isTurning()) << "the spin turns on without a stop";
        disc->SetLocalEulerAngles({0, 0, 200.0f});
        wheel->MilestoneRewardStepRotatingWheelStop(angle);
        EXPECT_TRUE(wheel->isWaitWheelAnimationFinish());
        ASSERT_TRUE(StepUntil([wheel] { return !wheel->isWaitWheelAnimationFinish(); }));
        EXPECT_FALSE(wheel->rotation().isTurning());
        EXPECT_FLOAT_EQ(disc->localEulerAngles().z, angle < -1000.0f ? -160.0f : 110.0f);
    }
    // The idle turn repeats and updates the slots each frame.
    wheel->RotatingWheel();
    harness->Step(5);
    EXPECT_TRUE(wheel->rotation().isTurning());
    EXPECT_EQ(wheel->wheelElements[1]->shownRecord(), &wheel->itemList[1]);
    engine::Object::Destroy(root);
    harness->Step();
}

// Two spins the stand-in answers, each winner named on it: the first lands
// on slot 5 and turns the second milestone's prizes by five places, so that
// its prize 4 shows on slot 13, where the second spin lands and stops.
TEST_F(CompetitionWheel, AfterSlotFiveWinsTheSlotsShowTheNextPrizesTurned) {
    // The wheels are the client's own draw: replayed from a seed, the test
    // knows them before it names the winners. A seed whose first wheel shows
    // a prize of its own on slot 5 and whose second shows one at place 4.
    const engine::JSONNode node = WheelNode();
    std::uint32_t seed = 0;
    long long first = -1;
    long long second = -1;
    for (std::uint32_t each = 1; each < 200 && (first < 0 || second < 0); ++each) {
        CompetitionMilestoneData::SeedRandom(each);
        const MariusCompetitionData probe(node);
        ASSERT_GE(probe.milestoneRewardList.size(), 3u);
        first = OnlyAt(*probe.milestoneRewardList[0], 5);
        second = OnlyAt(*probe.milestoneRewardList[1], 4);
        seed = each;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(server.SetCompetitionWinner("marius", 0, first));
    ASSERT_TRUE(server.SetCompetitionWinner("marius", 1, second));
    // Both milestones reached: 30 and 60 points.
    WheelBody* body = OpenWithPoints(90, seed);
    ASSERT_NE(body, nullptr);
    const auto milestones = record->milestoneRewardList;
    ASSERT_EQ(milestones[0]->rewardList.size(), 14u);
    ASSERT_TRUE(milestones[0]->rewardItem.has_value());
    ASSERT_TRUE(Same(*milestones[0]->rewardItem, milestones[0]->rewardList[5])) << "the named winner on slot 5";
    ASSERT_TRUE(Same(*milestones[1]->rewardItem, milestones[1]->rewardList[4]));
    const MainManager::Item prizes[] = {*milestones[0]->rewardItem, *milestones[1]->rewardItem};
    // What each side should hold after both: the two may be the same good.
    std::map<std::string, long long> expected;
    for (const MainManager::Item& prize : prizes) {
        expected.emplace(prize.name_id, Held(prize.name_id));
        EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), expected[prize.name_id]);
    }
    for (const MainManager::Item& prize : prizes) {
        expected[prize.name_id] += prize.amount();
    }
    server.ClearRequests();

    float rest = 0.0f;
    SpinByTaps(*body, rest);
    ASSERT_FALSE(HasFatalFailure());
    // How far the slot stood from the top when the disc came to rest.
    const auto offTop = [body, &rest](std::size_t slot) {
        const float top = Turned(rest + body->wheelElements[slot]->rectTransform->localEulerAngles().z);
        return std::min(top, 360.0f - top);
    };
    EXPECT_EQ(body->milestoneIndexOffset, 5);
    EXPECT_NEAR(offTop(5), 0.0f, 0.01f) << "slot 5 at the top";
    EXPECT_TRUE(milestones[0]->isMilestoneRewardCollected);
    EXPECT_FALSE(Shown(body->panelWheel.Get())) << "the first milestone opens the leaderboard";
    // Slot i now shows the second milestone's prize i + 5, once its cross-fade is done.
    ASSERT_TRUE(StepUntil([body] {
        return std::none_of(body->wheelElements.begin(), body->wheelElements.end(),
                            [](const auto& slot) { return slot->isChanging(); });
    }));
    struct Case {
        int slot;
        int prize;
    };
    for (const Case c : {Case{0, 5}, Case{9, 0}, Case{13, 4}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(body->wheelElements[static_cast<std::size_t>(c.slot)]->shownRecord(),
                  &milestones[1]->rewardList[static_cast<std::size_t>(c.prize)]);
    }

    SpinByTaps(*body, rest);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(body->milestoneIndexOffset, 13) << "prize 4 stood on slot 13";
    EXPECT_NEAR(offTop(13), 0.0f, 0.01f) << "slot 13 at the top";
    EXPECT_TRUE(milestones[1]->isMilestoneRewardCollected);
    EXPECT_TRUE(Shown(body->panelWheel.Get())) << "a later milestone keeps the wheel panel open";
    EXPECT_EQ(body->GetItem(1), &milestones[2]->rewardList[0]) << "turned by 13 now";
    // The stand-in paid what the wheel showed, and the client credited the same once.
    EXPECT_EQ(server.RequestsTo(kMilestoneReward).size(), 2u);
    for (const auto& [name, count] : expected) {
        EXPECT_EQ(Held(name), count) << name;
        EXPECT_EQ(ProfileManager::ItemCount(name), count) << name;
    }
}

// Where the lookup reaches past the slots: negative indexes and offsets
// wrap, a short prize list leaves the slots past it empty, a wheel without
// slots shows nothing.
TEST_F(CompetitionWheel, TheSlotLookupWrapsAndStopsAtTheListsEnd) {
    WheelBody* body = OpenWithPoints(0);
    ASSERT_NE(body, nullptr);
    const auto milestone = record->GetCurrentMilestone();
    ASSERT_EQ(milestone->rewardList.size(), 14u);
    body->milestoneIndexOffset = 5;
    struct Case {
        int slot;
        int prize;
    };
    for (const Case c : {Case{0, 5}, Case{9, 0}, Case{13, 4}, Case{-1, 4}, Case{-15, 4}}) {
        EXPECT_EQ(body->GetItem(c.slot), &milestone->rewardList[static_cast<std::size_t>(c.prize)]) << c.slot;
    }
    body->milestoneIndexOffset = -19;
    EXPECT_EQ(body->GetItem(0), &milestone->rewardList[9]) << "a negative offset wraps too";
    // A shorter prize list leaves the slots past it empty.
    body->milestoneIndexOffset = 5;
    milestone->rewardList.resize(3);
    EXPECT_EQ(body->GetItem(9), &milestone->rewardList[0]);
    EXPECT_EQ(body->GetItem(0), nullptr);
    EXPECT_EQ(body->GetItem(13), nullptr);
    // A wheel without slots answers nothing.
    const auto slots = body->wheelElements;
    body->wheelElements.clear();
    EXPECT_EQ(body->GetItem(0), nullptr);
    body->wheelElements = slots;
}

// The spin against the stand-in: a tap on the wheel button, a tap on spin,
// the claim sent once, at least a second of fast turning (of play: an
// answer that moves the server clock does not cut it short), the stop on the
// won slot, the prize credited once, the first milestone opening the
// leaderboard tab.
struct SpinCase {
    const char* name;
    // Seconds the stand-in holds the answer back.
    double answerAfter;
    // Seconds the answer moves the client's server clock on ("start_ms").
    long long clockJump = 0;
};

class SpinAnswered : public CompetitionWheel, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinAnswered, LandsOnTheWonSlotAndCreditsItOnce) {
    const SpinCase c = GetParam();
    server.ClearRequests();
    WheelBody* body = OpenWithPoints(30);
    ASSERT_NE(body, nullptr);
    const auto milestone = record->GetCurrentMilestone();
    ASSERT_TRUE(milestone->rewardItem.has_value());
    const MainManager::Item prize = *milestone->rewardItem;
    const int before = ProfileManager::ItemCount(prize.name_id);
    EXPECT_TRUE(Shown(body->panelLeaderboardBlock.Get()));

    ASSERT_TRUE(Tap(body->openWheelButton));
    EXPECT_TRUE(Shown(body->panelWheel.Get()));
    ASSERT_TRUE(body->rotateWheelButton->interactable()) << "30 of 30 points";
    if (c.clockJump > 0) {
        const long long jumped = static_cast<long long>((TimeManager::currentTime() + c.clockJump) * 1000);
        server.Script(kMilestoneReward, {.body = R"({"status": true, "start_ms": )" + std::to_string(jumped) + "}",
                                         .times = 1, .hold = true});
    } else {
        server.Script(kMilestoneReward, {.times = 1, .hold = true});
    }
    // Small frames while the answer travels, so it lands within 0.2 s.
    harness->SetFrameSeconds(1.0 / 1024.0);
    // Seconds of play: the frames' time.
    const double tapped = engine::Time::time();
    const double clockAtTap = TimeManager::currentTime();
    ASSERT_TRUE(Tap(body->rotateWheelButton));
    EXPECT_TRUE(body->isWaitMilestoneRewardCoroutine);
    EXPECT_TRUE(Shown(body->animatedBonusPanel.Get()));
    (void)Tap(body->rotateWheelButton);
    EXPECT_TRUE(body->isWaitMilestoneRewardCoroutine) << "a second tap starts no second spin";
    ASSERT_TRUE(StepUntilDelivered([this] { return server.WaitForHeld(kMilestoneReward, 1, 0); }, 20000));
    harness->SetFrameSeconds(testsupport::FrameHarness::kDefaultFrameSeconds);
    if (c.answerAfter > 0.0) {
        harness->StepSeconds(c.answerAfter);
        EXPECT_TRUE(body->isWaitMilestoneRewardResponse);
        EXPECT_FALSE(body->isWaitWheelAnimationFinish()) << "no stop before the answer";
    }
    harness->SetFrameSeconds(1.0 / 1024.0);
    server.Release(kMilestoneReward);
    ASSERT_TRUE(StepUntilDelivered([body] { return !body->isWaitMilestoneRewardResponse; }, 20000));
    const double answered = engine::Time::time();
    if (c.clockJump > 0) {
        ASSERT_GT(TimeManager::currentTime() - clockAtTap, c.clockJump - 10.0) << "the answer moved the clock";
    }
    harness->SetFrameSeconds(testsupport::FrameHarness::kDefaultFrameSeconds);
    if (c.answerAfter == 0.0) {
        EXPECT_LT(answered - tapped, 0.2);
    }
    ASSERT_TRUE(StepUntil([body] { return body->isWaitWheelAnimationFinish(); }));
    const double stopped = engine::Time::time();
    EXPECT_GE(stopped - tapped, 1.0) << "at least a second of fast turning";
    EXPECT_LE(stopped - std::max(answered, tapped + 1.0), 2 * testsupport::FrameHarness::kDefaultFrameSeconds)
        << "and not longer than the answer needs";
    EXPECT_EQ(server.RequestsTo(kMilestoneReward).size(), 1u);

    // The disc rests with a slot showing the prize at the top.
    ASSERT_TRUE(StepUntil([body] { return !body->isWaitWheelAnimationFinish(); }));
    const float rest = body->wheelRectTransform->localEulerAngles().z;
    std::vector<std::optional<MainManager::Item>> atRest;
    for (const auto& each : body->wheelElements) {
        atRest.push_back(each->shownItem());
    }
    ASSERT_TRUE(StepUntil([body] { return !body->isWaitMilestoneRewardCoroutine; }));
    const int won = body->milestoneIndexOffset;
    ASSERT_GE(won, 0);
    const CompetitionWheelElementUIBehaviour* slot = body->wheelElements[static_cast<std::size_t>(won)].Get();
    const float top = Turned(rest + slot->rectTransform->localEulerAngles().z);
    EXPECT_NEAR(std::min(top, 360.0f - top), 0.0f, 0.01f);
    ASSERT_TRUE(atRest[static_cast<std::size_t>(won)].has_value());
    EXPECT_EQ(atRest[static_cast<std::size_t>(won)]->name_id, prize.name_id);
    EXPECT_EQ(atRest[static_cast<std::size_t>(won)]->amount(), prize.amount());
    EXPECT_EQ(milestone->rewardList.size(), 14u);
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "credited once";
    EXPECT_TRUE(milestone->isMilestoneRewardCollected);
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get()));
    // The first milestone: the wheel panel closes, the leaderboard tab shows the list.
    EXPECT_FALSE(Shown(body->panelWheel.Get()));
    EXPECT_TRUE(Shown(body->panelLeaderboard.Get()));
    EXPECT_FALSE(Shown(body->panelLeaderboardBlock.Get()));
    // From now on slot i shows the next milestone's prize i + won.
    const auto next = record->GetCurrentMilestone();
    ASSERT_NE(next, milestone);
    EXPECT_EQ(body->GetItem(0), &next->rewardList[static_cast<std::size_t>(won % 14)]);
    harness->Step(40);
    EXPECT_EQ(body->wheelElements[0]->shownRecord(), &next->rewardList[static_cast<std::size_t>(won % 14)]);
    EXPECT_FALSE(body->rotateWheelButton->interactable()) << "60 points are not reached";
    EXPECT_FALSE(Tap(body->rotateWheelButton));
    harness->Step(5);
    EXPECT_EQ(server.RequestsTo(kMilestoneReward).size(), 1u);
    BalloonSellerCompetitionUIBehaviour::Current()->CloseWindow();
    StepUntilClosed(kCompetitionWindow);
}

INSTANTIATE_TEST_SUITE_P(Answers, SpinAnswered,
                         ::testing::Values(SpinCase{"Within0_2Seconds", 0.0}, SpinCase{"After1_5Seconds", 1.5},
                                           SpinCase{"MovingTheClockTenMinutesOn", 0.0, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stand-in pays a prize the wheel does not show, or none at all: the
// wheel turns once more and stops anywhere, the overlay goes at once,
// nothing is credited and the milestone stays closed on the client until
// the server's data says otherwise; the panel stays for another try.
struct NoSlotCase {
    const char* name;
    // The winner the stand-in names: a prize of the pool its wheel does
    // not list, or an index past the pool.
    bool pastThePool;
};

class PrizeOnNoSlot : public CompetitionWheel, public ::testing::WithParamInterface<NoSlotCase> {};

TEST_P(PrizeOnNoSlot, CreditsNothing) {
    const NoSlotCase c = GetParam();
    const MariusCompetitionData probe(WheelNode());
    const CompetitionMilestoneData& first = *probe.milestoneRewardList.at(0);
    const std::vector<int>& listed = first.availableRewardIndexes;
    long long winner = static_cast<long long>(first.baseRewardList.size()) + 40;
    if (!c.pastThePool) {
        winner = -1;
        for (std::size_t i = 0; i < first.baseRewardList.size() && winner < 0; ++i) {
            if (std::find(listed.begin(), listed.end(), static_cast<int>(i)) == listed.end()) {
                winner = static_cast<long long>(i);
            }
        }
        ASSERT_GE(winner, 0) << "the world lists fewer prizes than its pool holds";
    }
    ASSERT_TRUE(server.SetCompetitionWinner("marius", 0, winner));
    WheelBody* body = OpenWithPoints(30);
    ASSERT_NE(body, nullptr);
    const auto milestone = record->GetCurrentMilestone();
    ASSERT_EQ(milestone->rewardItem.has_value(), !c.pastThePool);
    std::optional<MainManager::Item> paid = milestone->rewardItem;
    const long long localBefore = paid ? ProfileManager::ItemCount(paid->name_id) : 0;
    const long long serverBefore = paid ? Held(paid->name_id) : 0;
    server.ClearRequests();

    ASSERT_TRUE(TapOnScreen(body->openWheelButton));
    ASSERT_TRUE(TapOnScreen(body->rotateWheelButton));
    ASSERT_TRUE(StepUntilDelivered([body] { return !body->isWaitMilestoneRewardCoroutine; }, 20000));
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get())) << "the overlay goes at once";
    EXPECT_TRUE(body->isWaitWheelAnimationFinish()) << "one more whole turn";
    ASSERT_TRUE(StepUntil([body] { return !body->isWaitWheelAnimationFinish(); }));
    EXPECT_EQ(server.RequestsTo(kMilestoneReward).size(), 1u);
    if (paid) {
        EXPECT_EQ(ProfileManager::ItemCount(paid->name_id), localBefore) << "nothing credited on the client";
        EXPECT_EQ(Held(paid->name_id), serverBefore + paid->amount()) << "the stand-in paid its choice";
    }
    EXPECT_FALSE(milestone->isMilestoneRewardCollected);
    EXPECT_EQ(body->milestoneIndexOffset, 0);
    EXPECT_TRUE(Shown(body->panelWheel.Get())) << "the panel stays for another try";
    EXPECT_TRUE(body->rotateWheelButton->interactable());

    // The next opening reads the race again: the same record, its wheels as
    // they were, the milestone opened as the server counts it.
    const std::vector<MainManager::Item> wheel = record->milestoneRewardList.at(1)->rewardList;
    const auto kept = record;
    BalloonSellerCompetitionUIBehaviour::Current()->CloseWindow();
    StepUntilClosed(kCompetitionWindow);
    server.ClearRequests();
    ASSERT_EQ(OpenWithPoints(30), body);
    ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("Competitionevents/get").empty(); }));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    EXPECT_EQ(record, kept);
    EXPECT_TRUE(milestone->isMilestoneRewardCollected);
    EXPECT_EQ(record->GetCurrentMilestone(), record->milestoneRewardList.at(1));
    ASSERT_EQ(record->milestoneRewardList.at(1)->rewardList.size(), wheel.size());
    for (std::size_t i = 0; i < wheel.size(); ++i) {
        EXPECT_TRUE(Same(record->milestoneRewardList.at(1)->rewardList[i], wheel[i])) << i;
    }
    EXPECT_FALSE(body->rotateWheelButton->interactable()) << "60 more points for the next";
}

INSTANTIATE_TEST_SUITE_P(Winners, PrizeOnNoSlot,
                         ::testing::Values(NoSlotCase{"APrizeTheWheelDoesNotShow", false},
                                           NoSlotCase{"NoPrizeAtAll", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that never comes: the stand-in holds it back, or drops the
// connection every time. The spin gives up on it, through the request
// layer's error window and re-reading of the player's state or, at the
// latest, 30 seconds after the tap: the overlay goes, nothing is credited,
// and the window is not left locked.
// The answer held back longer than the request layer would wait before it
// asks again (a server whose settings give it longer): the spin gives up
// 30 seconds of play after the tap, stops anywhere with nothing credited and
// leaves the window as it was; the answer that comes after brings the prize
// the server paid to the holdings, once.
TEST_F(CompetitionWheel, AnAnswerHeldPastThirtySecondsEndsTheSpin) {
    const float layerWait = WWWRequestManager::responseMaxWaitTime;
    WWWRequestManager::responseMaxWaitTime = 3600.0f;
    WheelBody* body = OpenWithPoints(30);
    ASSERT_NE(body, nullptr);
    const auto milestone = record->GetCurrentMilestone();
    const MainManager::Item prize = *milestone->rewardItem;
    const int before = ProfileManager::ItemCount(prize.name_id);
    server.Script(kMilestoneReward, {.times = 1, .hold = true});
    ASSERT_TRUE(TapOnScreen(body->openWheelButton));
    // Seconds of play: the frames' time.
    const double tapped = engine::Time::time();
    ASSERT_TRUE(TapOnScreen(body->rotateWheelButton));
    ASSERT_TRUE(StepUntilDelivered([this] { return server.WaitForHeld(kMilestoneReward, 1, 0); }));
    harness->StepSeconds(29.0 - (engine::Time::time() - tapped));
    EXPECT_TRUE(body->isWaitMilestoneRewardCoroutine) << "still waiting after 29 s";
    EXPECT_TRUE(Shown(body->animatedBonusPanel.Get()));
    ASSERT_TRUE(StepUntil([body] { return !body->isWaitMilestoneRewardCoroutine; }));
    EXPECT_GE(engine::Time::time() - tapped, 30.0);
    EXPECT_LE(engine::Time::time() - tapped, 30.0 + 2 * testsupport::FrameHarness::kDefaultFrameSeconds);
    EXPECT_TRUE(Window(kCompetitionWindow)->isActive());
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get())) << "the overlay goes";
    EXPECT_TRUE(body->isWaitWheelAnimationFinish()) << "the wheel stops anywhere";
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before) << "nothing credited";
    EXPECT_FALSE(milestone->isMilestoneRewardCollected);
    EXPECT_EQ(body->milestoneIndexOffset, 0);
    EXPECT_TRUE(Shown(body->panelWheel.Get()));
    EXPECT_TRUE(body->rotateWheelButton->interactable()) << "the window is not locked";

    const long long held = Held(prize.name_id);
    server.Release(kMilestoneReward);
    ASSERT_TRUE(StepUntilDelivered([body] { return !body->isWaitMilestoneRewardResponse; }));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    EXPECT_EQ(Held(prize.name_id), held + prize.amount()) << "the stand-in paid when it answered";
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "and so does the client";
    EXPECT_TRUE(milestone->isMilestoneRewardCollected);
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get()));
    harness->Step(10);
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "once";
    WWWRequestManager::responseMaxWaitTime = layerWait;
}

// The window closes mid-spin, before the answer comes or while the wheel
// lands the prize the answer named: the prize the server paid reaches the
// holdings once, and the window opened again shows the milestone opened.
struct CutCase {
    const char* name;
    bool beforeTheAnswer;
};

class SpinCutShort : public CompetitionWheel, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SpinCutShort, StillBringsThePaidPrizeOnce) {
    const CutCase c = GetParam();
    WheelBody* body = OpenWithPoints(30);
    ASSERT_NE(body, nullptr);
    const auto milestone = record->GetCurrentMilestone();
    const MainManager::Item prize = *milestone->rewardItem;
    const int before = ProfileManager::ItemCount(prize.name_id);
    const long long heldBefore = Held(prize.name_id);
    server.Script(kMilestoneReward, {.times = 1, .hold = true});
    ASSERT_TRUE(TapOnScreen(body->openWheelButton));
    ASSERT_TRUE(TapOnScreen(body->rotateWheelButton));
    ASSERT_TRUE(StepUntilDelivered([this] { return server.WaitForHeld(kMilestoneReward, 1, 0); }));
    if (!c.beforeTheAnswer) {
        server.Release(kMilestoneReward);
        ASSERT_TRUE(StepUntilDelivered([body] { return !body->isWaitMilestoneRewardResponse; }));
        ASSERT_TRUE(StepUntil([body] { return body->isWaitWheelAnimationFinish(); }));
        EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before) << "not yet landed";
    }
    ASSERT_TRUE(body->isWaitMilestoneRewardCoroutine);
    BalloonSellerCompetitionUIBehaviour::Current()->CloseWindow();
    StepUntilClosed(kCompetitionWindow);
    ASSERT_FALSE(HasFatalFailure());
    if (c.beforeTheAnswer) {
        EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before) << "nothing paid yet";
        server.Release(kMilestoneReward);
    }
    ASSERT_TRUE(StepUntilDelivered([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    EXPECT_EQ(Held(prize.name_id), heldBefore + prize.amount()) << "the stand-in paid";
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "the holdings have it";
    EXPECT_TRUE(milestone->isMilestoneRewardCollected);

    ASSERT_EQ(OpenWithPoints(30), body);
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount()) << "once";
    EXPECT_FALSE(body->isWaitMilestoneRewardCoroutine);
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get()));
    EXPECT_NE(record->GetCurrentMilestone(), milestone);
    EXPECT_FALSE(body->rotateWheelButton->interactable()) << "60 more points for the next";
}

INSTANTIATE_TEST_SUITE_P(Closes, SpinCutShort,
                         ::testing::Values(CutCase{"BeforeTheAnswer", true}, CutCase{"WhileTheWheelLands", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The claim's connection drops every time: the request layer's error
// window and its reading of the player's state end the wait, nothing is
// credited, and the window, opened again, spins and lands as before.
TEST_F(CompetitionWheel, AnAnswerThatNeverComesEndsInTheResyncAndLeavesTheWindowUsable) {
    WheelBody* body = OpenWithPoints(30);
    ASSERT_NE(body, nullptr);
    const auto milestone = record->GetCurrentMilestone();
    const MainManager::Item prize = *milestone->rewardItem;
    const int before = ProfileManager::ItemCount(prize.name_id);
    const int syncs = WWWRequestManager::synchronizeRequests;
    server.Script(kMilestoneReward, {.drop = true});
    ASSERT_TRUE(TapOnScreen(body->openWheelButton));
    ASSERT_TRUE(TapOnScreen(body->rotateWheelButton));
    ASSERT_TRUE(StepUntilDelivered([syncs] { return WWWRequestManager::synchronizeRequests > syncs; }, 20000));
    ASSERT_TRUE(StepUntil([body] {
        return !Window(kCompetitionWindow)->isActive() || !body->isWaitMilestoneRewardCoroutine;
    }));
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before) << "nothing credited";
    EXPECT_FALSE(milestone->isMilestoneRewardCollected);
    server.ClearScripts();
    // The error window goes once the player's state is read again.
    ASSERT_TRUE(StepUntil([] {
        UIManager* ui = UIManager::Singleton();
        return !ui->IsSyncActive() && !(ui->errorUI && ui->errorUI->activeSelf()) && ui->emptyAndNotShowing();
    }));
    if (Window(kCompetitionWindow)->isActive()) {
        BalloonSellerCompetitionUIBehaviour::Current()->CloseWindow();
        StepUntilClosed(kCompetitionWindow);
    }

    Open(kCompetitionWindow);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get()));
    EXPECT_FALSE(body->isWaitMilestoneRewardCoroutine);
    float rest = 0.0f;
    SpinByTaps(*body, rest);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(milestone->isMilestoneRewardCollected) << "the spin lands once the claim gets through";
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before + prize.amount());
}

// The server refuses the claim (it counts fewer points than the client):
// nothing is credited, the request layer reads the player's state again
// behind its error window, and the window, opened again, is not locked and
// offers the spin only as the server's points allow.
TEST_F(CompetitionWheel, ARefusedClaimCreditsNothingAndTheWindowFollowsTheServer) {
    WheelBody* body = OpenWithPoints(30);
    ASSERT_NE(body, nullptr);
    const auto milestone = record->GetCurrentMilestone();
    const MainManager::Item prize = *milestone->rewardItem;
    const int before = ProfileManager::ItemCount(prize.name_id);
    const int syncs = WWWRequestManager::synchronizeRequests;
    server.SetPlayerItem(WWWRequestManager::myUID, kPoints, 0);
    ASSERT_TRUE(TapOnScreen(body->openWheelButton));
    ASSERT_TRUE(TapOnScreen(body->rotateWheelButton));
    ASSERT_TRUE(StepUntilDelivered([syncs] { return WWWRequestManager::synchronizeRequests > syncs; }, 20000));
    ASSERT_TRUE(StepUntil([] {
        UIManager* ui = UIManager::Singleton();
        return !ui->IsSyncActive() && !(ui->errorUI && ui->errorUI->activeSelf()) && ui->emptyAndNotShowing();
    }));
    ASSERT_TRUE(StepUntil([body] {
        return !Window(kCompetitionWindow)->isActive() || !body->isWaitMilestoneRewardCoroutine;
    }));
    EXPECT_EQ(ProfileManager::ItemCount(prize.name_id), before) << "nothing credited";
    EXPECT_EQ(ProfileManager::ItemCount(kPoints), 0) << "the server's points";
    EXPECT_FALSE(milestone->isMilestoneRewardCollected);
    EXPECT_EQ(server.RequestsTo(kMilestoneReward).size(), 1u);
    if (Window(kCompetitionWindow)->isActive()) {
        BalloonSellerCompetitionUIBehaviour::Current()->CloseWindow();
        StepUntilClosed(kCompetitionWindow);
    }
    Open(kCompetitionWindow);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get()));
    EXPECT_FALSE(body->isWaitMilestoneRewardCoroutine);
    EXPECT_FALSE(body->rotateWheelButton->interactable()) << "no points, no spin";
}

TEST_F(CompetitionWheel, ResultsDueAtTheSpinsEndCloseTheWheelAndShowTheFinish) {
    // The race ends on the stand-in while the wheel turns.
    ASSERT_TRUE(server.SetCompetitionEnd("marius", server.Now() + 3));
    WheelBody* body = OpenWithPoints(30);
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(record->IsNeedShowResults());
    ASSERT_TRUE(TapOnScreen(body->openWheelButton));
    ASSERT_TRUE(TapOnScreen(body->rotateWheelButton));
    ASSERT_TRUE(StepUntilDelivered([body] { return !body->isWaitMilestoneRewardCoroutine; }));
    ASSERT_TRUE(record->IsNeedShowResults());
    EXPECT_FALSE(Shown(body->panelWheel.Get()));
    EXPECT_TRUE(Shown(&body->completeEventButton->gameObject()));
    EXPECT_FALSE(Shown(body->bottomPanel.Get()));
    EXPECT_FALSE(body->helpButton->interactable());
    EXPECT_FALSE(body->tabDescription->interactable());
    EXPECT_FALSE(body->tabLeaderboard->interactable());
    EXPECT_TRUE(Shown(body->panelLeaderboard.Get())) << "the leaderboard tab is selected";
    // The timer counts the race's own time, not the seller's task event's.
    harness->StepSeconds(1.5);
    EXPECT_EQ(body->timerTimeText->text(), LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT"));
    EXPECT_FALSE(Shown(&body->showButton->gameObject()));
    EXPECT_FALSE(body->isPerSecondJoined());
}

}  // namespace
}  // namespace competitions_test
