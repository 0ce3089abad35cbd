// The fortune wheel's model: its configuration with the built-in defaults
// kept for missing keys, the player's cycle as the profile and the
// "Fortune/get" answers of a loopback server set it, the spin the window
// shows, the side quest's rules and the stamps of the player's record that
// reach the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/bank/AdManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/net/CheckInternetManager.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/net/api/FacadeFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"
#include "tests/support/RisingTexts.h"

namespace fortune_wheel_model {

using Wheel = OutmapFortuneWheelBehaviour;
using Info = Wheel::Info;
using QuestType = Info::QuestCompleteType;

// Cycle stamps are whole seconds relative to this value, while the tests move the server clock
// relative to the fixture's kNow. The time checks rely on the two naming the same moment.
constexpr std::int64_t kNowTs = 1'700'000'000;

// Tests of the model without a farm. Each starts with a new player record at level 10, sets the
// static configuration through Configure, and then drives the static cycle either with hand-made
// profile nodes or with answers from the fixture's server.
class WheelModel : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        MainManager::myUserInfo->isInited = true;
        // Level 10 lies above the level 5 of ConfigureUnlocked and below the level 50 that the
        // fetch test uses for a locked wheel.
        ProfileManager::SetLevel(10);
    }

    // The whole configuration is replaced, so a key left out goes back to its default and does not
    // keep the value of an earlier call.
    static void Configure(const std::string& text) { Wheel::info(Info(Json(text))); }
    // An unlocked, active wheel with the given extra keys.
    static void ConfigureUnlocked(const std::string& extra = "") {
        // `extra` is spliced in after a comma, so it must be bare members such as "quest": {"id":
        // 9}, with neither outer braces nor a leading comma.
        Configure(R"({"active": true, "unlock": {"lvl": 5})" + (extra.empty() ? "" : ", " + extra) + "}");
    }
    static Wheel::Data& Cycle() { return Wheel::data(); }
    static MainManager::UserInfo& Record() { return *MainManager::myUserInfo; }

    // A profile's wheel node.
    static engine::JSONNode CycleNode(int spins, std::int64_t ts, std::optional<std::int64_t> bonusTs = std::nullopt) {
        engine::JSONNode node = engine::JSONNode::Object();
        node["spins"] = spins;
        // Stamps travel as doubles. Whole seconds of this size are held exactly, so the equality
        // checks on them are sound.
        node["ts"] = static_cast<double>(ts);
        // Without a stamp the key is left out altogether, which is a different input from a stamp
        // of zero.
        if (bonusTs) {
            node["bonus_ts"] = static_cast<double>(*bonusTs);
        }
        return node;
    }

    // A window registered as the wheel's, shown or not.
    void RegisterWindow(bool shown) {
        // The manager and the window are created on the first call and reused after it, so a test
        // can call this for each case of a table and merely switch the window on or off.
        if (ui == nullptr) {
            ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        }
        if (!window) {
            window = engine::GameObject::Create("FortuneWheel")->AddComponent<BaseUIBehaviour>();
            ui->fortuneWheelUI = window.Get();
        }
        window->gameObject().SetActive(shown);
    }

    // The last copy of the player's record the server received.
    engine::JSONNode LastRecordSent() const {
        const auto saves = ReceivedFor("flag:save_settings");
        // The record arrives as JSON text in the "settings" parameter of the save request. Before
        // the first save an empty node is returned, so reading a stamp from it needs no special
        // case.
        return saves.empty() ? engine::JSONNode() : engine::JSONNode::Parse(saves.back().Param("settings").value_or(""));
    }

    // Frames until the server has received a copy of the record with that
    // stamp (the saves go one at a time, the latest change last).
    bool RecordSentWith(const char* key, double value) {
        // Both conditions are needed: a matching stamp could sit in one save while a newer one is
        // still on its way. The result tells whether that state was reached, so callers have to
        // check it.
        return Pump([&] { return NothingInFlight() && LastRecordSent()[key].AsDouble() == value; });
    }

    UIManager* ui = nullptr;
    engine::Ref<BaseUIBehaviour> window;
};

// --- configuration ------------------------------------------------------------------

TEST_F(WheelModel, WithoutANodeOrTheAssetTheBuiltInDefaultsStandAndTheWheelIsInactive) {
    const Info read(engine::JSONNode{});
    EXPECT_FALSE(read.active);
    EXPECT_FALSE(read.unlock.has_value());
    EXPECT_EQ(read.totalSpinCount, 8);
    EXPECT_EQ(read.spinResetInterval, 72000);
    EXPECT_EQ(read.rewardCountInWheel, 12);
    // A node that is absent brings no quest, whereas any section that is present brings one, even
    // an empty section; the next test holds the other half of this rule.
    EXPECT_EQ(read.quest, nullptr);
    EXPECT_FALSE(read.bonusItems.has_value());
    EXPECT_TRUE(read.wheelRotationSteps.empty());
    EXPECT_EQ(read.questCompleteType, QuestType::Reward);
    EXPECT_EQ(read.mapObjectIndicatorPrefabName, "FortuneWheelIndicatorPrefab");
    EXPECT_FLOAT_EQ(read.mapObjectIndicatorLocalPosition.y, 5.0f);
    // Nothing configured: locked for no one, yet never shown nor offered.
    Wheel::info(read);
    // Having no unlock entry counts as locked here, although no level is named that would open the
    // wheel.
    EXPECT_FALSE(Wheel::IsUnlockedByLevel());
    EXPECT_EQ(Info::GetQuest(), nullptr);
}

TEST_F(WheelModel, MissingKeysKeepTheirDefaultsAndPresentOnesAreRead) {
    struct Case {
        const char* node;
        int spins;
        int interval;
        std::vector<int> rubyIgnored;
    };
    // In the last case the text and the null in the ignored list are skipped rather than read as
    // slot 0, so [1, "x", 3, null] gives {1, 3}.
    const std::vector<Case> cases = {
        {R"({})", 8, 72000, {}},
        {R"({"total_spin_amount": 5})", 5, 72000, {}},
        {R"({"spin_reset_interval": 3600})", 8, 3600, {}},
        {R"({"total_spin_amount": 6, "spin_reset_interval": 60, "ruby_ignored_list": [1, "x", 3, null]})", 6, 60,
         {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        const Info read(Json(c.node));
        EXPECT_EQ(read.totalSpinCount, c.spins);
        EXPECT_EQ(read.spinResetInterval, c.interval);
        EXPECT_EQ(read.rubyIgnoredIndices, c.rubyIgnored);
        // A section always brings a quest, even one without a "quest" node.
        EXPECT_NE(read.quest, nullptr);
        EXPECT_EQ(read.questCompleteParam, 1);
    }
    // One section with many keys set, some of them incomplete on purpose: the rubies have no count
    // and read as 0, "quest_params" has no "show_first" or "complete_type", and both keep their
    // defaults.
    const Info full(Json(R"({"active": true, "unlock": {"lvl": 4},
        "bonus_items": [{"name_id": "coins", "count": 50}, {"name_id": "rubies"}],
        "quest_params": {"show_next": true, "show_interval": 90, "complete_progress": 3},
        "wheel_rotation_params": {"steps": [], "drag_speed": 0.5, "default_rotate": true},
        "indicator_prefab_name": "OtherIndicator", "indicator_position": [1, 2, 3]})"));
    EXPECT_TRUE(full.active);
    ASSERT_TRUE(full.unlock.has_value());
    EXPECT_EQ(full.unlock->lvl, 4);
    ASSERT_TRUE(full.bonusItems.has_value());
    ASSERT_EQ(full.bonusItems->size(), 2u);
    EXPECT_EQ((*full.bonusItems)[0].amount(), 50);
    EXPECT_EQ((*full.bonusItems)[1].amount(), 0);
    EXPECT_TRUE(full.needShowQuestFirst) << "kept";
    EXPECT_TRUE(full.needShowQuestOther);
    EXPECT_EQ(full.otherQuestInterval, 90);
    EXPECT_EQ(full.questCompleteParam, 3);
    EXPECT_EQ(full.questCompleteType, QuestType::Reward) << "no complete_type";
    EXPECT_FLOAT_EQ(full.wheelDragSpeed, 0.5f);
    EXPECT_TRUE(full.defaultRotate);
    EXPECT_EQ(full.mapObjectIndicatorPrefabName, "OtherIndicator");
    EXPECT_FLOAT_EQ(full.mapObjectIndicatorLocalPosition.z, 3.0f);
}

TEST_F(WheelModel, CompleteTypeTextsMapToTheirTypesAndAnythingElseIsReward) {
    // The match is exact, including case: "Time" with a capital is not "time" and falls back to
    // Reward, as does empty text.
    const std::vector<std::pair<std::string, QuestType>> cases = {
        {"time", QuestType::Time},          {"bonus", QuestType::Bonus},
        {"reward_and_time", QuestType::RewardAndTime}, {"reward", QuestType::Reward},
        {"Time", QuestType::Reward},        {"", QuestType::Reward},
    };
    for (const auto& [text, type] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Info::ParseQuestCompleteType(text), type);
        // The same text goes through a whole section too, so the test covers the reading of the
        // key as well as the parser on its own.
        const Info read(Json(R"({"quest_params": {"complete_type": ")" + text + R"("}})"));
        EXPECT_EQ(read.questCompleteType, type);
    }
}

TEST_F(WheelModel, ASpinProfileIsTheFirstFastEnoughOrElseTheLast) {
    const Info read(Json(R"({"wheel_rotation_params": {"steps": [
        {"speed": 200, "stop_time": 1}, {"speed": 400, "stop_time": 2}, {"speed": 800, "stop_time": 3}]}})"));
    struct Case {
        float speed;
        float stopTime;
    };
    // Profiles are tried in their listed order and one of equal speed is fast enough: 300 passes
    // over 200 and takes 400, and 400 takes 400 itself. 900 exceeds them all and gets the last.
    // -150 and 0 get the first.
    for (const Case c : {Case{300, 2}, Case{900, 3}, Case{-150, 1}, Case{0, 1}, Case{400, 2}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(read.GetWheelRotationStepParams(c.speed).wheelRotationStopTime, c.stopTime);
    }
    // Unset keys of a profile, and a wheel without profiles, take the built-in one.
    const Info::WheelRotationStepParams first = read.GetWheelRotationStepParams(0);
    EXPECT_FLOAT_EQ(first.wheelRotationRotateTime, 1);
    EXPECT_FLOAT_EQ(first.wheelRotationWaitTime, 1);
    // A default Info has no steps at all, so the speed asked for plays no part and the built-in
    // profile comes back.
    const Info::WheelRotationStepParams none = Info().GetWheelRotationStepParams(300);
    EXPECT_FLOAT_EQ(none.wheelRotationSpeed, 180);
    EXPECT_FLOAT_EQ(none.wheelRotationStopTime, 2);
}

// --- the cycle ----------------------------------------------------------------------

TEST_F(WheelModel, TheBonusIsTakenOnlyWhenItsStampIsAfterTheCycleStart) {
    ConfigureUnlocked();
    struct Case {
        const char* name;
        std::optional<std::int64_t> bonusTs;
        bool taken;
    };
    // The cycle starts at kNowTs - 100. One second later counts as taken, the very same second
    // does not, and an earlier stamp belongs to a bonus of a previous cycle.
    for (const Case& c : {Case{"no stamp", std::nullopt, false}, Case{"equal", kNowTs - 100, false},
                          Case{"after", kNowTs - 99, true}, Case{"before", kNowTs - 5000, false}}) {
        SCOPED_TRACE(c.name);
        Cycle().UpdateDataFromProfile(CycleNode(3, kNowTs - 100, c.bonusTs), false);
        EXPECT_EQ(Cycle().isBonusCollected, c.taken);
        EXPECT_EQ(Cycle().spinCount, 3);
        // The end of the cycle is its start plus the default interval of 72000 seconds, since the
        // configuration sets none.
        EXPECT_EQ(Cycle().resetTs, kNowTs - 100 + 72000);
    }
}

TEST_F(WheelModel, EverySpinMadeCollectsEveryRecordAndKeepsTheLastOnShow) {
    ConfigureUnlocked();
    // Eight spins are the default total, so this cycle has all its spins behind it while 71990
    // seconds are still left on it.
    Cycle().UpdateDataFromProfile(CycleNode(8, kNowTs - 10), false);
    ASSERT_TRUE(Cycle().wheelSpinRewardList.has_value());
    const auto& spins = *Cycle().wheelSpinRewardList;
    ASSERT_EQ(spins.size(), 8u);
    for (std::size_t i = 0; i < spins.size(); ++i) {
        EXPECT_EQ(spins[i]->orderInList, static_cast<int>(i));
        EXPECT_TRUE(spins[i]->isRewardCollected) << i;
    }
    EXPECT_TRUE(Cycle().isInited);
    EXPECT_EQ(Cycle().GetCurrentSpinData(), spins.back());
    // A later answer of the same cycle keeps the list and its records.
    const Wheel::SpinPtr last = spins.back();
    Cycle().UpdateDataFromProfile(CycleNode(8, kNowTs - 10, kNowTs), false);
    EXPECT_EQ(Cycle().wheelSpinRewardList->back(), last);
    EXPECT_TRUE(Cycle().isBonusCollected);
}

TEST_F(WheelModel, AnOpenWindowAtTheLastSpinKeepsAnEndedCycleUntilTheBonusIsTaken) {
    ConfigureUnlocked();
    struct Case {
        const char* name;
        bool windowShown;
        int spins;
        std::optional<std::int64_t> bonusTs;
        bool reset;
    };
    // With the 72000 second interval this start puts the end one second in the past, so only the
    // window and the bonus decide whether the cycle is reset.
    const std::int64_t ended = kNowTs - 72001;
    // With eight spins in all, a count of 7 means the last spin is next. The ended cycle is held
    // only if the window is shown, at least seven spins are made and the bonus is still open;
    // taking away one of the three lets the reset through.
    const std::vector<Case> cases = {
        {"window closed", false, 7, std::nullopt, true},
        {"window open at the last spin", true, 7, std::nullopt, false},
        {"window open after every spin", true, 8, std::nullopt, false},
        {"window open, bonus taken", true, 8, ended + 10, true},
        {"window open at an earlier spin", true, 6, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterWindow(c.windowShown);
        // The update applies the reset itself, so the spin count already reads 0 afterwards where
        // a reset is expected, and CanReset still answers true for the ended cycle.
        Cycle().UpdateDataFromProfile(CycleNode(c.spins, ended, c.bonusTs), false);
        EXPECT_EQ(Cycle().CanReset(), c.reset);
        EXPECT_EQ(Cycle().spinCount, c.reset ? 0 : c.spins);
        EXPECT_FALSE(Cycle().isBonusCollected && c.reset);
    }
    // A cycle still running is never reset.
    RegisterWindow(false);
    // Ten seconds into its interval, with the window hidden, the cycle has only its running time
    // to protect it.
    Cycle().UpdateDataFromProfile(CycleNode(7, kNowTs - 10), false);
    EXPECT_FALSE(Cycle().CanReset());
    EXPECT_EQ(Cycle().spinCount, 7);
}

TEST_F(WheelModel, AFetchIsHeldThirtySecondsAndWithoutAConnection) {
    ConfigureUnlocked();
    // The answer carries no profile, so the cycle stays without data and the later calls are held
    // back by the timing and connection rules alone.
    server.SetAnswer("Fortune/get", R"({"status": true})");
    Cycle().CheckInited();
    EXPECT_TRUE(Cycle().m_IsDataLoading);
    Cycle().StartUpdate();  // the first still on its way
    SetServerTime(kNow + 30);
    Cycle().StartUpdate();  // 30 s is still within the hold
    SetServerTime(kNow + 31);
    CheckInternetManager::hasInternet = false;
    Cycle().StartUpdate();  // past the hold, but no connection
    CheckInternetManager::hasInternet = true;
    Cycle().StartUpdate();
    // Of the five calls only two may reach the server: the CheckInited at the start and the last
    // StartUpdate.
    ASSERT_TRUE(Pump([&] { return ReceivedFor("Fortune/get").size() >= 2 && NothingInFlight(); }));
    // A few more frames give an unwanted third request the chance to arrive before the exact count
    // is taken.
    harness.Step(3);
    EXPECT_EQ(ReceivedFor("Fortune/get").size(), 2u);
    EXPECT_FALSE(Cycle().m_IsDataLoading) << "the answer ends the wait";
    // Locked, nothing is fetched.
    Configure(R"({"active": true, "unlock": {"lvl": 50}})");
    // A hundred seconds on, the thirty second hold is long over, so the level is what keeps the
    // fetch from starting.
    SetServerTime(kNow + 100);
    Cycle().CheckInited();
    EXPECT_FALSE(Cycle().m_IsDataLoading);
}

TEST_F(WheelModel, AFetchAfterTheCycleEndedResetsItAndLaysOutSpinZero) {
    ConfigureUnlocked();
    // Every spin made and the bonus taken; the cycle ends in ten seconds.
    const std::int64_t start = kNowTs - 71990;
    Cycle().UpdateDataFromProfile(CycleNode(8, start, start + 5), false);
    ASSERT_TRUE(Cycle().isInited);
    const Wheel::SpinPtr lastOfOld = Cycle().GetCurrentSpinData();
    Cycle().CheckInited();
    EXPECT_FALSE(Cycle().m_IsDataLoading) << "the cycle is still on";
    // Ten seconds past the end. The same CheckInited that did nothing a moment ago now has to
    // start a fetch.
    SetServerTime(kNow + 20);
    engine::JSONNode answer = Json(R"({"status": true, "profile": {"fortune_wheel": {"spins": 0,
        "items": [{"sname": "coins", "count": 100}, {"sname": "rubies", "count": 2}, {"sname": "coins", "count": 50},
                  {"sname": "agro_wheat", "count": 3}, {"sname": "coins", "count": 10}, {"sname": "rubies", "count": 1},
                  {"sname": "agro_corn", "count": 4}, {"sname": "coins", "count": 20}, {"sname": "agro_wheat", "count": 6},
                  {"sname": "rubies", "count": 3}, {"sname": "coins", "count": 30}, {"sname": "agro_corn", "count": 2}],
        "win_item": 4}}})");
    // The new start is added after parsing because the raw text cannot refer to the constant.
    answer["profile"]["fortune_wheel"]["ts"] = static_cast<double>(kNowTs + 20);
    server.SetAnswer("Fortune/get", answer.ToString());
    Cycle().CheckInited();
    ASSERT_TRUE(Cycle().m_IsDataLoading);
    // Both conditions matter: the loading flag shows that the model has handled the answer, and
    // nothing in flight means that no further request is about to change the state.
    ASSERT_TRUE(Pump([&] { return !Cycle().m_IsDataLoading && NothingInFlight(); }));
    EXPECT_EQ(Cycle().spinCount, 0);
    EXPECT_FALSE(Cycle().isBonusCollected);
    EXPECT_EQ(Cycle().resetTs, kNowTs + 20 + 72000);
    ASSERT_TRUE(Cycle().wheelSpinRewardList.has_value());
    ASSERT_EQ(Cycle().wheelSpinRewardList->size(), 8u);
    const Wheel::SpinPtr first = Cycle().wheelSpinRewardList->front();
    EXPECT_NE(first, lastOfOld) << "a new list";
    EXPECT_FALSE(first->isRewardCollected);
    EXPECT_EQ(Cycle().GetCurrentSpinData(), first);
    // Spin 0's wheel from the answer: its twelve stacks and the fourth as the prize.
    EXPECT_TRUE(first->isRewardsInited);
    EXPECT_TRUE(Cycle().isInited);
    ASSERT_NE(first->rewardItem, nullptr);
    // "win_item" counts from 1, so 4 is the stack at index 3, the wheat with count 3. A count of 3
    // also tells it from the other wheat stack, which has 6.
    EXPECT_EQ(first->rewardItem->name_id, "agro_wheat");
    EXPECT_EQ(first->rewardItem->amount(), 3);
}

TEST_F(WheelModel, TheSpinShownIsTheFirstOpenOneOrThePreviousUntilTheNextIsKnown) {
    // Each letter a record: c collected, r open with its stacks read, o open without.
    struct Case {
        const char* records;
        int shown;  // -1: none
    };
    // In "cco" the first open record is the third, but its stacks are unknown, so the second stays
    // on show; in "ccr" they are known and the third appears. "ooo" has no earlier record to fall
    // back on and shows the first regardless.
    const std::vector<Case> cases = {
        {"", -1}, {"roo", 0}, {"ooo", 0}, {"cro", 1}, {"cco", 1}, {"ccr", 2}, {"ccc", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        std::vector<Wheel::SpinPtr> spins;
        for (const char* at = c.records; *at != '\0'; ++at) {
            // Built without a node, a record starts unread. Its index is the number of records
            // already made, so the order matches the letters.
            auto spin = std::make_shared<Wheel::WheelSpinRewardsData>(nullptr, static_cast<int>(spins.size()));
            spin->isRewardCollected = *at == 'c';
            spin->isRewardsInited = *at == 'r';
            spins.push_back(std::move(spin));
        }
        Cycle().wheelSpinRewardList = spins;
        const Wheel::SpinPtr shown = Cycle().GetCurrentSpinData();
        EXPECT_EQ(shown, c.shown < 0 ? nullptr : spins[static_cast<std::size_t>(c.shown)]);
    }
    // A list that is absent and one that is empty, the first case above, give the same answer: no
    // spin.
    Cycle().wheelSpinRewardList.reset();
    EXPECT_EQ(Cycle().GetCurrentSpinData(), nullptr);
}

// --- the side quest -------------------------------------------------------------------

TEST_F(WheelModel, ARewardQuestOfThreeSpinsIsOfferedBelowThemAndCompletesAtThem) {
    struct Case {
        const char* name;
        bool showNext;
        int spins;
        double completedAgo;  // 0: never completed
        bool offered;
    };
    // The quest needs three spins, so two leave it on offer and three do not. Once completed it
    // returns only with show_next, and only after its 100 seconds: 50 is too early and 150 is
    // enough.
    const std::vector<Case> cases = {
        {"never completed, two spins", false, 2, 0, true},
        {"never completed, three spins", false, 3, 0, false},
        {"completed, no re-show", false, 0, 500, false},
        {"completed, re-show too early", true, 0, 50, false},
        {"completed, re-show due", true, 0, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigureUnlocked(std::string(R"("quest": {"id": 9}, "quest_params": {"complete_progress": 3,
            "show_interval": 100, "show_next": )") + (c.showNext ? "true" : "false") + "}");
        // The record's contents are replaced so that the show and completion stamps of one case
        // cannot decide the next.
        Record() = MainManager::UserInfo{};
        Record().isInited = true;
        Record().fortune_wheel_last_quest_complete_ts = c.completedAgo > 0 ? kNow - c.completedAgo : 0;
        // The count is written directly, which leaves out the profile reading and its reset rules
        // and tests the quest's rule alone.
        Cycle().spinCount = c.spins;
        const auto quest = Info::GetQuest();
        EXPECT_EQ(quest != nullptr, c.offered);
        // What is handed out is the configured quest object itself, so progress made on it is seen
        // by whoever holds the configuration.
        EXPECT_EQ(quest, c.offered ? Wheel::info().quest : nullptr);
        // An offered quest is marked as showing from now on.
        EXPECT_EQ(Record().fortune_wheel_last_quest_show_ts, c.offered ? kNow : 0);
    }
    // Offered at two spins; the collection that finds three completes it.
    ConfigureUnlocked(R"("quest": {"id": 9}, "quest_params": {"complete_progress": 3})");
    Record() = MainManager::UserInfo{};
    Record().isInited = true;
    Cycle().spinCount = 2;
    ASSERT_NE(Info::GetQuest(), nullptr);
    EXPECT_FALSE(Info::CheckCompleteQuest());
    Cycle().spinCount = 3;
    SetServerTime(kNow + 10);
    // The check does more than answer: at three spins it stamps the completion with the current
    // time, and that stamp is why the second call answers false.
    EXPECT_TRUE(Info::CheckCompleteQuest());
    EXPECT_DOUBLE_EQ(Record().fortune_wheel_last_quest_complete_ts, kNow + 10);
    EXPECT_FALSE(Info::CheckCompleteQuest()) << "once";
    EXPECT_EQ(Info::GetQuest(), nullptr);
}

TEST_F(WheelModel, ATimeQuestCompletesAtTheFirstListRefreshMoreThanItsTimeAfterItShowed) {
    ConfigureUnlocked(R"("quest": {"id": 9}, "quest_params": {"complete_type": "time", "complete_progress": 3600})");
    // For this type GetQuest has effects: the first call stamps the moment of showing, and a later
    // one completes the quest and returns null once the time has passed.
    ASSERT_NE(Info::GetQuest(), nullptr);
    EXPECT_DOUBLE_EQ(Record().fortune_wheel_last_quest_show_ts, kNow);
    EXPECT_FALSE(Info::CheckCompleteQuest()) << "only the list's refresh completes it";
    // The limit itself still belongs to the quest: after exactly 3600 seconds it is offered, and
    // at 3601 it is completed.
    SetServerTime(kNow + 3600);
    EXPECT_NE(Info::GetQuest(), nullptr);
    SetServerTime(kNow + 3601);
    EXPECT_EQ(Info::GetQuest(), nullptr);
    EXPECT_DOUBLE_EQ(Record().fortune_wheel_last_quest_complete_ts, kNow + 3601);
    EXPECT_TRUE(RecordSentWith("fortune_wheel_last_quest_complete_ts", kNow + 3601));
}

TEST_F(WheelModel, ARewardAndTimeQuestShowsInItsWindowsAndRestsBetweenThem) {
    ConfigureUnlocked(R"("quest": {"id": 9}, "quest_params": {"complete_type": "reward_and_time",
        "complete_progress": 2, "show_time": 100, "hide_time": 200})");
    // s: the window's start, p: the last spin, both before now (kNow); e = s + 100.
    struct Case {
        const char* name;
        int spins;
        double s;
        double p;
        bool offered;
        double sAfter;
    };
    const double n = kNow;
    // The window lasts 100 seconds and the rest after it 200. With s = n - 400 the window closed
    // at n - 300 and the rest ended at n - 100, so a new window starts at n. With s = n - 150 it
    // closed at n - 50 and the rest runs on to n + 150, unless a spin at n - 60, still inside the
    // window, keeps the quest on offer.
    const std::vector<Case> cases = {
        {"spins done, a spin in the window moves it", 2, n - 50, n - 20, false, n - 20},
        {"spins done, the spin outside it", 2, n - 500, n - 20, false, n - 500},
        {"inside the window", 0, n - 50, 0, true, n - 50},
        {"rested, spun after the window", 0, n - 400, n - 250, true, n},
        {"rested, no spin for long", 0, n - 400, n - 1000, true, n},
        {"resting, no recent spin", 0, n - 150, n - 400, false, n - 150},
        {"resting, spun after the window", 0, n - 150, n - 20, false, n - 150},
        {"resting, spun late in the window", 0, n - 150, n - 60, true, n - 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = MainManager::UserInfo{};
        Record().isInited = true;
        Record().fortune_wheel_start_quest_show_ts = c.s;
        Record().fortune_wheel_last_spin_ts = c.p;
        Cycle().spinCount = c.spins;
        EXPECT_EQ(Info::GetQuest() != nullptr, c.offered);
        // The start is checked along with the offer because GetQuest may move it: to the last spin
        // when that fell inside the window with the spins done, or to now when a new window opens.
        EXPECT_DOUBLE_EQ(Record().fortune_wheel_start_quest_show_ts, c.sAfter);
    }
}

TEST_F(WheelModel, ABonusQuestCompletesWhenTheBonusIsCollected) {
    ConfigureUnlocked(R"("quest": {"id": 9}, "quest_params": {"complete_type": "bonus"})");
    // All eight spins are made but the bonus is open, so the quest is on offer and a plain check
    // does not complete it.
    Cycle().UpdateDataFromProfile(CycleNode(8, kNowTs - 10), false);
    const auto quest = Info::GetQuest();
    ASSERT_NE(quest, nullptr);
    EXPECT_FALSE(Info::CheckCompleteQuest());
    SetServerTime(kNow + 7);
    // The argument false means that no answer has come yet. The call marks the bonus as collected
    // at once and also completes the quest, as the stamp and the sent record below show.
    Cycle().OnCollectBonus(false);
    EXPECT_TRUE(Cycle().isBonusCollected);
    EXPECT_DOUBLE_EQ(Record().fortune_wheel_last_quest_complete_ts, kNow + 7);
    EXPECT_EQ(Info::GetQuest(), nullptr);
    EXPECT_TRUE(RecordSentWith("fortune_wheel_last_quest_complete_ts", kNow + 7));
}

TEST_F(WheelModel, TheFourEventsOfASpinStampTheRecordAndSendIt) {
    ConfigureUnlocked();
    Cycle().UpdateDataFromProfile(CycleNode(0, kNowTs - 10), false);
    const Wheel::SpinPtr spin = Cycle().wheelSpinRewardList->front();
    Cycle().OnWatchVideo();
    // The clock moves between the events so that each stamp has its own value: the video at kNow,
    // the spin at +5 and the reward at +9. A stamp written into the wrong field would show.
    SetServerTime(kNow + 5);
    Cycle().OnSpinWheel();
    SetServerTime(kNow + 9);
    Cycle().OnCollectReward(spin, false);
    EXPECT_TRUE(spin->isRewardCollected) << "no answer yet: collected at the press";
    // The reward is the last event, so a record that carries its count also carries the stamps of
    // the video and the spin before it. Waiting for an earlier field could catch an incomplete
    // copy.
    ASSERT_TRUE(RecordSentWith("fortune_wheel_total_reward_count", 1));
    const engine::JSONNode sent = LastRecordSent();
    EXPECT_DOUBLE_EQ(sent["fortune_wheel_last_video_ts"].AsDouble(), kNow);
    EXPECT_DOUBLE_EQ(sent["fortune_wheel_total_video_count"].AsDouble(), 1);
    EXPECT_DOUBLE_EQ(sent["fortune_wheel_last_spin_ts"].AsDouble(), kNow + 5);
    EXPECT_DOUBLE_EQ(sent["fortune_wheel_last_reward_ts"].AsDouble(), kNow + 9);
    EXPECT_DOUBLE_EQ(sent["fortune_wheel_total_reward_count"].AsDouble(), 1);
    // An answer that came first leaves the record as the answer left it.
    const Wheel::SpinPtr next = (*Cycle().wheelSpinRewardList)[1];
    // With true the answer has already updated the cycle, so the spin's collected flag is left
    // alone while the player's count still rises to 2.
    Cycle().OnCollectReward(next, true);
    EXPECT_FALSE(next->isRewardCollected);
    EXPECT_DOUBLE_EQ(Record().fortune_wheel_total_reward_count, 2);
}

TEST_F(WheelModel, AResetForgetsTheCycleAndLeavesTheTick) {
    ConfigureUnlocked();
    Cycle().UpdateDataFromProfile(CycleNode(8, kNowTs - 10, kNowTs), false);
    ASSERT_TRUE(Cycle().isInited);
    Wheel::ResetStaticParams();
    EXPECT_FALSE(Cycle().isInited);
    EXPECT_FALSE(Cycle().isBonusCollected);
    EXPECT_FALSE(Cycle().wheelSpinRewardList.has_value());
    // The configuration is forgotten along with the cycle, which is why the wheel has to be
    // unlocked again before the next part.
    EXPECT_FALSE(Wheel::info().unlock.has_value());
    // Any answer's profile node reaches the cycle; one without it changes nothing.
    ConfigureUnlocked();
    // A profile with other data but no wheel node must not even create an empty list, so the
    // optional stays unset.
    Wheel::UpdateProfileData(Json(R"({"status": true, "profile": {"coins": 5}})"));
    EXPECT_FALSE(Cycle().wheelSpinRewardList.has_value());
    engine::JSONNode answer = Json(R"({"status": true, "profile": {}})");
    answer["profile"]["fortune_wheel"] = CycleNode(2, kNowTs - 10);
    Wheel::UpdateProfileData(answer);
    EXPECT_EQ(Cycle().spinCount, 2);
}

// --- the building on the farm the client opens against the stand-in -------------

class WheelOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    // The text names this group to the shared fixture, whose farm the tests below tap and step
    // through.
    WheelOnTheFarm() : OpenFarmFixture("fortune-wheel-model") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion inside a helper returns from that helper only. Without this check the
        // set-up would go on to use objects that were not created.
        if (HasFatalFailure()) {
            return;
        }
        // The world's wheel is open at the player's level: the start fetched its cycle.
        ASSERT_TRUE(Wheel::IsUnlockedByLevel());
        // Waiting for the start's own fetch to be answered gives each test a known cycle and a
        // request count that no longer moves by itself.
        ASSERT_TRUE(StepUntilAnswered(
            [this] { return server.CountOfRequestsTo("Fortune/get") > 0 && !Wheel::data().m_IsDataLoading; }));
        ui = UIManager::Singleton();
    }

    // Both shortcuts dereference without a check, so they are valid only once SetUp has opened the
    // farm. Building is the wheel's logic, and Look is the map object that receives the taps and
    // carries the animator.
    static Wheel& Building() { return *MapObjectsManager::Singleton()->fortuneWheel; }
    static BaseMapObjectBehaviour& Look() { return *Building().baseMapObjectBehaviour; }

    // Every spin of the cycle paid by the stand-in, then its bonus.
    void PlayTheCycleOut() {
        // The loop counts for itself from the spins already made, since each answer also raises
        // the cycle's own count. One request is answered before the next is sent.
        for (int spin = Wheel::data().spinCount; spin < Wheel::info().totalSpinCount; ++spin) {
            bool answered = false;
            WWWManager::Singleton().FortuneWheel_Reward([&answered](const engine::JSONNode&) { answered = true; }, false);
            ASSERT_TRUE(StepUntilAnswered([&] { return answered; })) << spin;
        }
        // The bonus comes last, after the loop has brought the cycle to its full number of spins.
        // Each callback writes to a local by reference, so its answer is awaited while that local
        // still exists.
        bool answered = false;
        WWWManager::Singleton().FortuneWheel_Bonus([&answered](const engine::JSONNode&) { answered = true; });
        ASSERT_TRUE(StepUntilAnswered([&] { return answered; }));
    }

    UIManager* ui = nullptr;
};

TEST_F(WheelOnTheFarm, ALockedTapRisesTheLevelTextAndOpensNothing) {
    // One level above the player's, whatever level the farm was opened with, so the wheel is
    // locked by the smallest possible margin.
    const int level = ProfileManager::level() + 1;
    Wheel::info(Info(engine::JSONNode::Parse(R"({"active": true, "unlock": {"lvl": )" + std::to_string(level) + "}}")));
    // A locked wheel with an info record opens a window instead of raising a text, so the record
    // has to be gone for this path to be taken.
    UnlockInfoUIBehaviour::dataDictionary.erase(Wheel::kNameId);
    // Other texts may already be rising, so the test looks for exactly one more than before and
    // then reads the last.
    const std::size_t before = testsupport::RisingTexts().size();
    testsupport::TapOutmapObject(Look());
    harness->StepSeconds(0.5);
    const auto texts = testsupport::RisingTexts();
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(testsupport::TextOf(*texts.back()), LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", level));
    EXPECT_EQ(texts.back()->fontSize, 42);
    EXPECT_TRUE(ui->emptyAndNotShowing());
}

TEST_F(WheelOnTheFarm, AfterTheBonusATapCountsDownAndOnceTheCycleIsOverFetchesInstead) {
    PlayTheCycleOut();
    // An assertion that failed inside the helper does not stop this test by itself.
    ASSERT_FALSE(HasFatalFailure());
    Wheel::Data& cycle = Wheel::data();
    // The -1 stands for a missing list, which no spin count equals, so the assertion fails cleanly
    // and does not read an empty optional.
    ASSERT_EQ(cycle.spinCount, cycle.wheelSpinRewardList ? static_cast<int>(cycle.wheelSpinRewardList->size()) : -1);
    ASSERT_TRUE(cycle.isBonusCollected);
    harness->StepSeconds(1.5);
    ASSERT_GT(cycle.leftTime(), 0);

    testsupport::TapOutmapObject(Look());
    MessageDialogByDataUIBehaviour* dialog = ui->messageDialogByDataUIBlocker.Get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(StepUntil([&] { return dialog->gameObject().activeInHierarchy(); }, 300));
    ASSERT_TRUE(dialog->currentData.has_value());
    EXPECT_TRUE(dialog->currentData->hasTimer);
    // The countdown is given the end of the cycle as an absolute time, not the seconds left when
    // the tap was made.
    EXPECT_DOUBLE_EQ(dialog->currentData->timerEndTime, static_cast<double>(cycle.resetTs));
    EXPECT_EQ(dialog->currentData->localeTimeString, "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT");
    EXPECT_EQ(dialog->currentData->okText,
              LocalizationManager::GetText("FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON"));
    // The dialog has to be closed and gone first; otherwise its being active at the end could not
    // be told apart from a new one.
    dialog->Hide();
    ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));

    // The cycle runs out while the stand-in keeps its next one back: the
    // tick's fetch waits, and a tap shows nothing.
    server.Script("Fortune/get", testserver::Behaviour{.hold = true});
    const std::size_t fetches = server.CountOfRequestsTo("Fortune/get");
    // The remaining time is cut to whole seconds, so two more make sure that the end is passed:
    // 10.7 left becomes 12.
    PassSeconds(static_cast<long long>(cycle.leftTime()) + 2);
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo("Fortune/get") > fetches; }, 300));
    EXPECT_LE(cycle.leftTime(), 0);
    testsupport::TapOutmapObject(Look());
    // Some frames pass after the tap so that a dialog or window opened with a delay would be seen
    // by the checks that follow.
    harness->Step(30);
    EXPECT_FALSE(dialog->gameObject().activeInHierarchy());
    if (BaseUIBehaviour* window = ui->fortuneWheelUI.Get()) {
        EXPECT_FALSE(window->isActive());
    }
    EXPECT_TRUE(cycle.m_IsDataLoading);
    EXPECT_EQ(server.CountOfRequestsTo("Fortune/get"), fetches + 1) << "one fetch, held";
}

// The side quest sits at the top of the list; a prize the stand-in pays
// reports the spin in its answer, which moves the quest's task and the card.
TEST_F(WheelOnTheFarm, ACollectedPrizeMovesTheSideQuestsTaskAndItsCard) {
    // Kept for the whole test, since both the list and the progress are checked through this one
    // object.
    const QuestsManager::QuestPtr quest = Wheel::info().quest;
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(StepUntil([&] { return QuestsManager::FindQuestById(quest->info().id) == quest; }))
        << "the side quest is listed";
    ASSERT_EQ(quest->tasks.size(), 1u);
    EXPECT_EQ(quest->tasks[0].info().progress, 0);

    bool answered = false;
    WWWManager::Singleton().FortuneWheel_Reward([&answered](const engine::JSONNode&) { answered = true; }, false);
    ASSERT_TRUE(StepUntilAnswered([&] { return answered; }));
    // The progress moves with the answer itself; no collection at the window has been reported to
    // the cycle yet.
    EXPECT_EQ(quest->tasks[0].info().progress, 1);
    EXPECT_FALSE(quest->isCompleted);

    // The list's card shows the count.
    QuestsUIBehaviour* list = QuestsUIBehaviour::Current();
    ASSERT_NE(list, nullptr);
    const auto& shown = QuestsManager::mainScrollRectQuests;
    const auto at = std::find(shown.begin(), shown.end(), quest);
    // This has to be fatal: the next statement turns the iterator into an index, which would point
    // past the list if the quest were not found.
    ASSERT_NE(at, shown.end());
    list->m_PrevNumber = static_cast<int>(at - shown.begin());
    engine::Button& button = *ui->hudUI->questsButton;
    // Click returns the object it hit. Comparing that with the button shows that nothing lies over
    // it at its centre.
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(button)), &button.gameObject());
    ASSERT_TRUE(StepUntil([&] { return ui->questsUI->isActive() && !ui->questsUI->isInTransition(); }));
    std::vector<std::string> texts;
    // Only the rows of this quest's card are read, and of those only the rows with a task and a
    // progress text, so other quests in the list cannot add to the result.
    for (QuestsElementUIBehaviour* card : ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->questEntity() != quest) {
            continue;
        }
        for (QuestElementUIBehaviour* row : card->gameObject().GetComponentsInChildren<QuestElementUIBehaviour>()) {
            if (row->taskEntity() != nullptr && row->progressText) {
                texts.push_back(row->progressText->text());
            }
        }
    }
    // Comparing the whole vector also fixes the number of rows: one task gives one text.
    EXPECT_EQ(texts, std::vector<std::string>{"1 / 3"});

    // The third prize collected completes it: it leaves the list, and counts
    // from none when it is offered again.
    for (int spin = 2; spin <= 3; ++spin) {
        answered = false;
        WWWManager::Singleton().FortuneWheel_Reward([&answered](const engine::JSONNode&) { answered = true; }, false);
        ASSERT_TRUE(StepUntilAnswered([&] { return answered; })) << spin;
        EXPECT_EQ(quest->tasks[0].info().progress, spin);
    }
    // The third answer brings the progress to 3 but does not close the quest; reporting the
    // collection does. A null spin can be passed because true says that the answer has already
    // dealt with the record.
    Wheel::data().OnCollectReward(nullptr, true);
    EXPECT_TRUE(StepUntil([&] { return QuestsManager::FindQuestById(quest->info().id) == nullptr; }));
    EXPECT_EQ(quest->tasks[0].info().progress, 0);
    EXPECT_FALSE(quest->isCompleted);
}

TEST_F(WheelOnTheFarm, TheBuildingShowsAsConfiguredAndItsIndicatorIsOnlyATemplateName) {
    EXPECT_TRUE(Look().gameObject().activeInHierarchy());
    // The unlock level of 1 is met, so it is the inactive flag alone that hides the building.
    Wheel::info(Info(engine::JSONNode::Parse(R"({"active": false, "unlock": {"lvl": 1}})")));
    Building().InitializeContent();
    EXPECT_FALSE(Look().gameObject().activeSelf());
    std::vector<std::string> warnings;
    engine::Log::SetLevel(engine::LogLevel::Warning);
    // The sink writes to a local vector by reference, so it is replaced at the end of the test,
    // before that vector is destroyed. The text filter keeps unrelated warnings out of the count.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning && text.find("indicator") != std::string_view::npos) {
            warnings.emplace_back(text);
        }
    });
    // Both names contain a path, one upwards and one into a folder, whereas the default is a bare
    // name. Each must be turned down.
    for (const char* name : {"../Prefabs/FortuneWheelIndicatorPrefab", "Prefabs/FortuneWheelIndicatorPrefab"}) {
        SCOPED_TRACE(name);
        warnings.clear();
        // The world's own indicator stands from the start.
        Building().RemoveIndicator();
        Wheel::info(Info(engine::JSONNode::Parse(std::string(R"({"active": true, "unlock": {"lvl": 1},
            "indicator_prefab_name": ")") + name + R"("})")));
        Building().InitializeContent();
        // Two updates in a row, because the building asks for its indicator each time: the refusal
        // must be logged for the first and not repeated for the second.
        Building().UpdateStage();
        Building().UpdateStage();
        EXPECT_TRUE(Look().gameObject().activeSelf());
        EXPECT_FALSE(Building().indicatorGO) << "refused";
        EXPECT_EQ(warnings.size(), 1u) << "once";
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

TEST_F(WheelOnTheFarm, WithoutASectionTheBundledTextAssetIsRead) {
    // Only a section that is an object is one; anything else leaves the
    // bundle's copy to speak.
    struct Case {
        const char* given;  // null: no node at all
        bool fromAsset;
    };
    // An empty object is a section and gets the built-in defaults, so it stays inactive, without
    // an unlock level or ignored slots. A missing node, an array and a text all lead to the
    // bundled asset.
    for (const Case c : {Case{nullptr, true}, Case{"[]", true}, Case{"\"x\"", true}, Case{"{}", false}}) {
        SCOPED_TRACE(c.given != nullptr ? c.given : "no node");
        const Info read(c.given != nullptr ? engine::JSONNode::Parse(c.given) : engine::JSONNode{});
        EXPECT_EQ(read.active, c.fromAsset);
        // The spin count and the interval come out the same on both paths, so these two checks
        // hold for each case; the values that tell the sources apart follow.
        EXPECT_EQ(read.totalSpinCount, 8);
        EXPECT_EQ(read.spinResetInterval, 72000);
        const std::vector<int> ignored = c.fromAsset ? std::vector<int>{0, 6} : std::vector<int>{};
        EXPECT_EQ(read.rubyIgnoredIndices, ignored);
        EXPECT_EQ(read.unlock.has_value(), c.fromAsset);
        if (c.fromAsset && read.unlock) {
            EXPECT_EQ(read.unlock->lvl, 3);
        }
        EXPECT_EQ(read.wheelRotationSteps.empty(), !c.fromAsset);
    }
}

TEST_F(WheelOnTheFarm, TakingTheBonusPutsTheBuildingAtRestWithoutItsIndicator) {
    // The world's building carries no animator; one of its own takes the stage.
    auto* animator = Look().gameObject().AddComponent<engine::Animator>();
    Look().animator = animator;
    // The stage is read back from the animator's integer parameter, so the test sees what the
    // building actually set: 1 while there is something to play for and 0 at rest.
    const auto stage = [&] { return animator->GetInteger(BaseMapObjectBehaviour::animatorStageI_ID); };
    ASSERT_FALSE(Wheel::data().isBonusCollected);
    Building().UpdateStage();
    EXPECT_EQ(stage(), 1);
    EXPECT_TRUE(Building().indicatorGO);

    // Taken at the window's press, before any answer.
    Wheel::data().OnCollectBonus(false);
    EXPECT_EQ(stage(), 0);
    EXPECT_FALSE(Building().indicatorGO);
    // A cycle with its bonus open again brings both back.
    Wheel::data().isBonusCollected = false;
    Building().UpdateStage();
    EXPECT_EQ(stage(), 1);
    ASSERT_TRUE(Building().indicatorGO);

    // Taken through the stand-in's answers.
    PlayTheCycleOut();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Wheel::data().isBonusCollected);
    EXPECT_EQ(stage(), 0);
    EXPECT_FALSE(Building().indicatorGO);
}

TEST_F(WheelOnTheFarm, WhileAdsAreRefusedATapShowsTheirNoticeAndNoWheel) {
    BaseUIBehaviour* window = ui->fortuneWheelUI.Get();
    ASSERT_NE(window, nullptr);
    MessageDialogByDataUIBehaviour* dialog = ui->messageDialogByDataUIBlocker.Get();
    ASSERT_NE(dialog, nullptr);
    // The block began ten seconds ago and lasts 600, so it has 590 seconds to run and cannot lapse
    // during the test.
    const double blockStart = TimeManager::currentTime() - 10;
    MainManager::myUserInfo->ad_last_block_start_ts = blockStart;
    AdManager::SetInfo(engine::JSONNode::Parse(R"({"ad_params": {"block_ad_active": true, "block_time": 600}})"));
    ASSERT_TRUE(AdManager::IsBlocked());

    testsupport::TapOutmapObject(Look());
    ASSERT_TRUE(StepUntil([&] { return dialog->gameObject().activeInHierarchy(); }, 300));
    // The extra frames give the wheel's window time to appear behind the notice, so finding it
    // inactive means something.
    harness->Step(30);
    EXPECT_FALSE(window->isActive());
    ASSERT_TRUE(dialog->currentData.has_value());
    EXPECT_DOUBLE_EQ(dialog->currentData->timerEndTime, blockStart + 600) << "the block's end, not the cycle's";
    dialog->Hide();
    ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));

    // The block lifted, the same tap opens the wheel.
    AdManager::info.blockAdActive = false;
    testsupport::TapOutmapObject(Look());
    EXPECT_TRUE(StepUntil([&] { return window->isActive(); }, 300));
}

TEST_F(WheelOnTheFarm, ALockedWheelWithAnInfoRecordShowsThatWindowInsteadOfTheText) {
    const int level = ProfileManager::level() + 1;
    // Built from the same key and level as the rising text of a locked tap; the window has to show
    // these words in its level label.
    const std::string message = LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", level);
    Wheel::info(Info(engine::JSONNode::Parse(R"({"active": true, "unlock": {"lvl": )" + std::to_string(level) + "}}")));
    UnlockInfoUIBehaviour* info = ui->unlockInfoUI.Get();
    ASSERT_NE(info, nullptr);
    // The map's tap and the building's own handler.
    struct Case {
        const char* name;
        bool byTheHandler;
    };
    // The two ways in are checked against the same expectations, except for the OK button, which
    // is checked only for the handler.
    for (const Case c : {Case{"tap", false}, Case{"handler", true}}) {
        SCOPED_TRACE(c.name);
        // The record is written afresh for each case with its OK button on, so a change made to it
        // in the first case could not slip into the second.
        UnlockInfoUIBehaviour::Data entry;
        entry.sname = Wheel::kNameId;
        entry.showOkButton = true;
        UnlockInfoUIBehaviour::dataDictionary[Wheel::kNameId] = entry;
        const std::size_t before = testsupport::RisingTexts().size();
        if (c.byTheHandler) {
            Building().HandleClick();
        } else {
            testsupport::TapOutmapObject(Look());
        }
        ASSERT_TRUE(StepUntil([&] { return info->gameObject().activeSelf(); }, 300));
        ASSERT_TRUE(info->m_Data.has_value());
        EXPECT_EQ(info->m_Data->sname, Wheel::kNameId);
        EXPECT_EQ(info->levelText->text(), message);
        EXPECT_FALSE(info->OnOkAction);
        if (c.byTheHandler) {
            // Nothing to start from a wheel still locked.
            EXPECT_FALSE(info->okButton->gameObject().activeSelf());
        }
        // The button is hidden in the window only. Looking the record up again shows that the
        // window worked on its own data and did not alter the shared entry.
        EXPECT_TRUE(UnlockInfoUIBehaviour::FindData(Wheel::kNameId)->showOkButton)
            << "the shared record keeps its OK button";
        EXPECT_EQ(testsupport::RisingTexts().size(), before);
        if (BaseUIBehaviour* wheel = ui->fortuneWheelUI.Get()) {
            EXPECT_FALSE(wheel->isActive());
        }
        // The window is closed completely before the next case, or its still being active would
        // satisfy the wait there without a new opening.
        info->Hide();
        ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
    }
}

}  // namespace fortune_wheel_model
