/*
 * Checks how server answers become the player's record: which answers are accepted, which balances
 * they may overwrite, and how the shown level and experience follow the real ones. Most tests feed
 * JSON to UpdateData, which compares timestamps first; some build the data object and call SetData
 * directly, passing a flag that marks the initial load. State is static and carries over between
 * calls within a test, so later expectations depend on earlier answers.
 */
#include "src/net/ProfileManager.h"

#include "src/net/ProfileManagerData.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/net/ProfileManagerFixture.h"

namespace {

using ProfileManagerRecord = ProfileManagerFixture;

// The six key counts run from 1 to 6 and most other values differ as well, so a field read into
// the wrong counter would show.
constexpr const char* kFullProfile = R"({"current_ts": 100, "profile": {
    "coins": 500, "ruby": 20, "exp": 40, "level": 3, "exp_max": 90, "pet_token": 2, "rank_points": 7,
    "parcel_points": 4, "island_keys": {"amber_key": 1, "granite_key": 2, "pine_key": 3, "sequoia_key": 4,
    "quartz_key": 5, "opal_key": 6}, "marius_compete": {"progress": 11}, "archi": {"progress": 12},
    "flags": {"flag_yellow": 1, "flag_violet": 2, "flag_blue": 3}}})";

TEST_F(ProfileManagerRecord, NewerAnswerAppliesAndOlderOrEqualIsIgnored) {
    ProfileManager::UpdateData(Json(kFullProfile));
    EXPECT_EQ(ProfileManager::coins(), 500);
    EXPECT_EQ(ProfileManager::rubies(), 20);
    EXPECT_EQ(ProfileManager::xp(), 40);
    EXPECT_EQ(ProfileManager::level(), 3);
    EXPECT_EQ(ProfileManager::cap, 90);
    // Derived from the level's cap and the current experience: 90 - 40 = 50.
    EXPECT_EQ(ProfileManager::xpLeft(), 50);
    EXPECT_EQ(ProfileManager::island_opal_key, 6);
    EXPECT_EQ(ProfileManager::balloonSellerCurrency, 11);
    EXPECT_EQ(ProfileManager::postmanEventCurrency, 12);
    EXPECT_EQ(ProfileManager::dirigibleBlueStar, 3);
    // Two different clocks are kept: m_Ts is the timestamp carried by the answer, used to order
    // answers, while lastTs is the server clock at the time it was applied.
    EXPECT_DOUBLE_EQ(ProfileManager::m_Ts, 100);
    EXPECT_NEAR(ProfileManager::lastTs, kNow, 1);

    struct Case {
        const char* answer;
        int coinsAfter;
    };
    // The cases run in order against the same record, so the coins stay at 500 until the last
    // answer is accepted.
    const Case cases[] = {
        {R"({"current_ts": 100, "profile": {"coins": 1}})", 500},  // equal: not newer
        {R"({"current_ts": 99, "profile": {"coins": 2}})", 500},   // older
        {R"({"profile": {"coins": 3}})", 500},                      // no timestamp
        {R"({"current_ts": 150})", 500},                            // newer but carries no profile
        {"null", 500},
        {R"({"current_ts": 101, "profile": {"coins": 4}})", 4},
    };
    for (const auto& c : cases) {
        ProfileManager::UpdateData(Json(c.answer));
        EXPECT_EQ(ProfileManager::coins(), c.coinsAfter) << c.answer;
    }
    // The answer stamped 150 had no profile and must not move the timestamp. If it had, the answer
    // stamped 101 would have counted as older and been ignored.
    EXPECT_DOUBLE_EQ(ProfileManager::m_Ts, 101);
}

TEST_F(ProfileManagerRecord, ProfileMissingKeysKeepsWhatItDoesNotCarry) {
    ProfileManager::UpdateData(Json(kFullProfile));
    // Nested objects are merged key by key as well: the amber key changes to 9 while the granite
    // key keeps its 2.
    ProfileManager::UpdateData(Json(R"({"current_ts": 200, "profile": {"exp": 45, "island_keys": {"amber_key": 9}}})"));
    EXPECT_EQ(ProfileManager::xp(), 45);
    EXPECT_EQ(ProfileManager::level(), 3);
    EXPECT_EQ(ProfileManager::cap, 90);
    EXPECT_EQ(ProfileManager::coins(), 500);
    EXPECT_EQ(ProfileManager::rubies(), 20);
    EXPECT_EQ(ProfileManager::petTokens, 2);
    EXPECT_EQ(ProfileManager::trophies, 7);
    EXPECT_EQ(ProfileManager::envelopes, 4);
    EXPECT_EQ(ProfileManager::island_amber_key, 9);
    EXPECT_EQ(ProfileManager::island_granite_key, 2);
    EXPECT_EQ(ProfileManager::balloonSellerCurrency, 11);
    EXPECT_EQ(ProfileManager::dirigibleYellowStar, 1);

    // The initial player data carries the whole profile: what it lacks is 0.
    ProfileManager::SetData(ProfileManager::Data(Json(R"({"exp": 5, "level": 3})"), true));
    // The same missing keys that were kept a moment ago are cleared here, because the flag given
    // to Data marks an initial load.
    EXPECT_EQ(ProfileManager::coins(), 0);
    EXPECT_EQ(ProfileManager::trophies, 0);
    EXPECT_EQ(ProfileManager::balloonSellerCurrency, 0);
    EXPECT_EQ(ProfileManager::dirigibleYellowStar, 1);  // "flags" missing: kept in both cases
}

TEST_F(ProfileManagerRecord, NewCoinCounterLetsOnlyTheInitialLoadSetBalances) {
    MainManager::settings->is_new_coins_counter = true;
    // The initial load sets both balances even with the new counter on. The later answer, though
    // newer, must leave the 300 and 9 untouched.
    ProfileManager::SetData(ProfileManager::Data(Json(R"({"coins": 300, "ruby": 9})"), true));
    EXPECT_EQ(ProfileManager::coins(), 300);
    ProfileManager::UpdateData(Json(R"({"current_ts": 5, "profile": {"coins": 1, "ruby": 1}})"));
    EXPECT_EQ(ProfileManager::coins(), 300);
    EXPECT_EQ(ProfileManager::rubies(), 9);
}

TEST_F(ProfileManagerRecord, EnvelopeLimitAndSeasonEventIdAreApplied) {
    ParcelOpenUIBehaviour::info = std::make_shared<ParcelOpenUIBehaviour::Info>();
    OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
    // Season currencies are accepted only when the answer's event id equals this one.
    OutmapSeasonEventType1Behaviour::m_Data->eid = "ev7";
    struct Case {
        int limit;
        const char* profile;
        int envelopes, drop1, drop2;
    };
    // The first case cuts 12 envelopes to the limit of 10; a limit of 0 leaves 12. Its season
    // values of 3 and 4 stay in the statics, so the next case also proves that a foreign event id
    // resets them to 0. A missing id is treated like a foreign one.
    const Case cases[] = {
        {10, R"({"parcel_points": 12, "season1_event": {"eid": "ev7", "drop1": 3, "drop2": 4}})", 10, 3, 4},
        {0, R"({"parcel_points": 12, "season1_event": {"eid": "other", "drop1": 3, "drop2": 4}})", 12, 0, 0},
        {0, R"({"parcel_points": 1, "season1_event": {"drop1": 3}})", 1, 0, 0},
    };
    for (const auto& c : cases) {
        ParcelOpenUIBehaviour::info->envelopes_limit = c.limit;
        ProfileManager::SetData(ProfileManager::Data(Json(c.profile), false));
        EXPECT_EQ(ProfileManager::envelopes, c.envelopes) << c.profile;
        EXPECT_EQ(ProfileManager::seasonEventOrdersCurrency, c.drop1) << c.profile;
        EXPECT_EQ(ProfileManager::seasonEventTreesCurrency, c.drop2) << c.profile;
    }
}

TEST_F(ProfileManagerRecord, CountersAreStoredMasked) {
    ProfileManager::SetCoins(123456);
    // A negative value has to come back unchanged through the masking too.
    ProfileManager::SetRubies(-7);
    ProfileManager::SetAdventureEnergy(77);
    ProfileManager::SetBombsAmount(3);
    EXPECT_EQ(ProfileManager::coins(), 123456);
    EXPECT_EQ(ProfileManager::rubies(), -7);
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 77);
    EXPECT_EQ(ProfileManager::BombsAmount(), 3);

    // The bytes of the plain value are nowhere in the masked counter.
    Masked<int> counter(123456);
    int raw[sizeof(counter) / sizeof(int)];
    // Copying the object's bytes into integers allows its stored form to be inspected without
    // reading it through a pointer of another type.
    std::memcpy(raw, &counter, sizeof(counter));
    for (int word : raw) {
        EXPECT_NE(word, 123456);
    }
}

TEST_F(ProfileManagerRecord, LevelRewardsSortedAndFirstEntryKept) {
    ProfileManager::UpdateData(Json(R"({"current_ts": 1, "profile": {"level": 4, "exp_max": 100, "level_bonus":
        {"4": {"5": [{"name": "coins", "count": 100}, {"name": "material_x", "count": 2},
                     {"name": "ruby", "count": 5}, {"count": 9}]}}}})"));
    ASSERT_TRUE(ProfileManager::rewards.contains(4));
    const auto& rewards = ProfileManager::rewards[4];
    // Four entries are sent, but the one without a name is dropped. The rest are reordered from
    // coins, material, ruby to ruby, coins, material.
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].name_id, "ruby");
    EXPECT_EQ(rewards[1].name_id, "coins");
    EXPECT_EQ(rewards[2].name_id, "material_x");

    ProfileManager::UpdateData(Json(R"({"current_ts": 2, "profile": {"level": 4, "exp_max": 300, "level_bonus":
        {"4": {"5": [{"name": "coins", "count": 1}]}}}})"));
    // For a level already recorded, the rewards and the experience maximum of the first answer are
    // kept, so the maximum stays at 100. The current cap isn't tied to that and follows the newer
    // answer to 300.
    EXPECT_EQ(ProfileManager::rewards[4].size(), 3u);
    EXPECT_EQ(ProfileManager::maxXpByLevels[4], 100);
    EXPECT_EQ(ProfileManager::cap, 300);
}

TEST_F(ProfileManagerRecord, ShownLevelCatchesUpRaisingEventsExceptForLocalAnswers) {
    auto* hudObject = engine::GameObject::Create("Ui");
    auto* ui = hudObject->AddComponent<UIManager>();
    auto* hud = hudObject->AddComponent<HudUIBehaviour>();
    ui->hudUI = hud;

    // Marks the answer as produced locally. The real experience changes and raises its event, but
    // the shown level stays at 0.
    WWWManager::Singleton().isCallbackFromLocal = true;
    ProfileManager::UpdateData(Json(R"({"current_ts": 1, "profile": {"level": 2, "exp": 10}})"));
    EXPECT_EQ(ProfileManager::levelShow(), 0);
    EXPECT_TRUE(leveledUp.empty());
    EXPECT_EQ(xpChanged, 1);

    WWWManager::Singleton().isCallbackFromLocal = false;
    // Repeats the same level and experience with a newer timestamp, since an equal one would be
    // ignored. Only the shown values have to catch up, from 0 to 2 and 10.
    ProfileManager::UpdateData(Json(R"({"current_ts": 2, "profile": {"level": 2, "exp": 10}})"));
    EXPECT_EQ(ProfileManager::levelShow(), 2);
    EXPECT_EQ(ProfileManager::xpShow(), 10);
    EXPECT_EQ(leveledUp, std::vector<int>{2});
    EXPECT_EQ(xpChanged, 1);  // same experience: no change event
    EXPECT_EQ(hud->levelText->text(), "2") << "the HUD showed the new level";

    // While loading the shown level moves silently.
    main->isLoading = true;
    // The level event isn't raised while loading, so the record still holds only the 2 from
    // before.
    ProfileManager::SetLevelShow(3);
    EXPECT_EQ(leveledUp, std::vector<int>{2});
}

TEST_F(ProfileManagerRecord, PendingShowFlagsCopyRealValuesOnce) {
    // Both flags are requests that one update serves: it copies the real values to the shown ones
    // and then clears the flags.
    ProfileManager::isNeedUpdateXPShow = true;
    ProfileManager::isNeedUpdateLevelShow = true;
    ProfileManager::UpdateData(Json(R"({"current_ts": 1, "profile": {"level": 5, "exp": 33}})"));
    EXPECT_EQ(ProfileManager::xpShow(), 33);
    EXPECT_EQ(ProfileManager::levelShow(), 5);
    EXPECT_FALSE(ProfileManager::isNeedUpdateXPShow);
    EXPECT_FALSE(ProfileManager::isNeedUpdateLevelShow);
}

TEST_F(ProfileManagerRecord, BlockingLevelUpWindowTakesItsRewardsBackWithOldCounter) {
    auto* object = engine::GameObject::Create("Ui");
    auto* ui = object->AddComponent<UIManager>();
    auto* levelUp = object->AddComponent<LevelUpUIBehaviour>();
    ui->levelUpUI = levelUp;
    // While the window blocks, its rewards aren't yet to be seen in the balance, so the 200 coins
    // from the answer are reduced by the 50 it holds, giving 150.
    levelUp->isNeedToBlock = true;
    levelUp->rewards = {MainManager::Item("coins", 50)};

    ProfileManager::UpdateData(Json(R"({"current_ts": 1, "profile": {"coins": 200, "level": 2}})"));
    EXPECT_EQ(ProfileManager::coins(), 150);

    MainManager::settings->is_new_coins_counter = true;
    // With the new counter nothing is taken back, although the window still blocks and still holds
    // its 50 coins.
    ProfileManager::SetCoins(200);
    ProfileManager::UpdateData(Json(R"({"current_ts": 2, "profile": {"level": 2}})"));
    EXPECT_EQ(ProfileManager::coins(), 200);
}

TEST_F(ProfileManagerRecord, PetTokensMarkUserInfoOnceAndGpgsAndFarmNameAreRead) {
    MainManager::myUserInfo->isInited = true;
    // A host that is looked up (names under .invalid fail at once), so the
    // send is still in flight when counted.
    WWWRequestManager::SetUrlDomain("http://127.0.0.1:1/");
    // Taken as a baseline, because the singleton may already have requests waiting; the check
    // below looks at the increase.
    const int before = WWWRequestManager::Singleton().CountOfActiveWaitResponse();
    // The settings arrive as a string that itself contains JSON, so they are parsed a second time
    // to reach the farm name.
    ProfileManager::UpdateData(Json(R"({"current_ts": 1, "profile": {"pet_token": 3, "gpgs_state": 1,
        "settings": "{\"farm_name\": \"Green Acres\"}"}})"));
    // Called twice in a row: the token mark must lead to one request only, so the count may rise
    // by no more than 1.
    ProfileManager::Initialize();
    ProfileManager::Initialize();
    EXPECT_TRUE(MainManager::myUserInfo->has_tokens);
    // The changed user record is sent once, through the facade's own send.
    EXPECT_EQ(WWWRequestManager::Singleton().CountOfActiveWaitResponse(), before + 1);
    // The pending request is dropped here, so it doesn't stay active for the rest of the test.
    WWWRequestManager::ForgetAllRequests();
    EXPECT_TRUE(MainManager::gpgs_connected);
    EXPECT_EQ(MainManager::myUserInfo->farm_name, "Green Acres");

    // Settings that can't be parsed leave the farm name as it was, while the other fields of the
    // same answer still apply.
    ProfileManager::UpdateData(Json(R"({"current_ts": 2, "profile": {"gpgs_state": 0, "settings": "not json"}})"));
    EXPECT_FALSE(MainManager::gpgs_connected);
    EXPECT_EQ(MainManager::myUserInfo->farm_name, "Green Acres");
}

TEST_F(ProfileManagerRecord, ResetClearsEverything) {
    ProfileManager::UpdateData(Json(kFullProfile));
    // Set by hand because the profile doesn't carry it; the last check expects it to outlive the
    // reset that clears the rest.
    ProfileManager::m_AdventureEnergyAdsTs = 55;
    ProfileManager::ResetStaticParams();
    EXPECT_EQ(ProfileManager::coins(), 0);
    EXPECT_EQ(ProfileManager::level(), 0);
    EXPECT_EQ(ProfileManager::island_opal_key, 0);
    EXPECT_DOUBLE_EQ(ProfileManager::m_Ts, 0);
    EXPECT_TRUE(ProfileManager::rewards.empty());
    EXPECT_TRUE(ProfileManager::maxXpByLevels.empty());
    EXPECT_DOUBLE_EQ(ProfileManager::m_AdventureEnergyAdsTs, 55);  // ad times survive a cold start
}

}  // namespace
