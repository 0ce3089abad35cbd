// The country check and the migration decision: when the device looks its
// country up, what it keeps, and which players are offered the migration.

#include "engine/net/HttpClient.h"
#include "tests/core/FarmBuildFixture.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

// A fixed clock makes stored times predictable. The value is a whole number and fits an int, so
// the casts to int below lose nothing.
constexpr double kNow = 1'700'000'000.0;

// Points the country lookup at a local test server that answers "XB", a code that no list of the
// lookup table contains, so a fresh answer can be told from a stored one.
class CountryCheck : public FarmBuildFixture {
public:
    void SetUp() override {
        FarmBuildFixture::SetUp();
        ASSERT_TRUE(server.Start());
        server.SetAnswer("/geo", R"({"countryCode":"XB","status":"success"})");
        harness->SetUnixTime(kNow);
        // The server must be running before its base address is asked for, and the address is set
        // after the base fixture's own set-up so that it is not overwritten.
        MainManager::migrateData->ipCheckUrl = server.BaseUrl() + "/geo";
    }
    void TearDown() override {
        // The reverse order of the set-up: the server stays up until the client side is gone.
        FarmBuildFixture::TearDown();
        server.Stop();
    }

    // Runs frames until the lookup (if any) has been answered; bounded.
    void Settle() {
        // Without a lookup no request is active, so the loop is skipped and just the one frame
        // below runs.
        for (int i = 0; i < 200 && engine::HttpClient::ActiveCount() > 0; ++i) {
            engine::HttpClient::Wait(20);
            harness->Step();
        }
        harness->Step();
    }

    testserver::TestServer server;
};

TEST_F(CountryCheck, SettingsSectionReplacesOnlyWhatItCarries) {
    // The currency is text where a list is expected, so it is ignored and the list stays empty.
    // Keys that the section lacks, such as the answer's parameter name, keep their defaults.
    MainManager::MigrateData data;
    data.InitParams(engine::JSONNode::Parse(
        R"({"migrate":{"active":1,"country":["XA","XB"],"currency":"not a list","ip_check_interval":60,)"
        R"("window_button":"GO","deep_link_pause":0.5}})"));
    EXPECT_TRUE(data.active);
    EXPECT_EQ(data.countryCodeList, (std::vector<std::string>{"XA", "XB"}));
    EXPECT_TRUE(data.currencyCodeList.empty());
    EXPECT_EQ(data.ipCheckInterval, 60);
    EXPECT_EQ(data.MIGRATE_WINDOW_BUTTON, "GO");
    EXPECT_FLOAT_EQ(data.deepLinkPause, 0.5f);
    EXPECT_EQ(data.ipCheckParam, "countryCode");
    EXPECT_EQ(data.windowHeightOld, 600);
    EXPECT_EQ(std::string(MainManager::MigrateData::DEFAULT_IP_CHECK_URL).find(".invalid") != std::string::npos, true);

    MainManager::MigrateData untouched;
    untouched.InitParams(engine::JSONNode::Parse(R"({"other":{}})"));
    EXPECT_FALSE(untouched.active);
    EXPECT_EQ(untouched.ipCheckInterval, 3600);
}

struct LookupCase {
    const char* name;
    const char* storedCountry;  // "" = none stored
    double secondsSinceLookup;  // < 0 = no stored time
    std::vector<std::string> countries;
    bool expectLookup;
    const char* currentAfter;   // currentCountryCode once settled
};

class CountryLookup : public CountryCheck, public ::testing::WithParamInterface<LookupCase> {};

// Ties the stored country, its age and the country list to whether a request is sent. The server's
// own count of requests is the proof, not just the resulting code.
TEST_P(CountryLookup, LooksUpOnlyWhenTheStoredCountryIsStaleOrMissing) {
    const LookupCase& c = GetParam();
    if (*c.storedCountry != '\0') {
        engine::StoredSettings::SetString("user_country_code", c.storedCountry);
    }
    if (c.secondsSinceLookup >= 0) {
        // The age is turned into a point in time before the fixed clock. A negative age stores
        // nothing, which stands for a player who was never looked up.
        engine::StoredSettings::SetInt("user_country_get_time", static_cast<int>(kNow - c.secondsSinceLookup));
    }
    MainManager::migrateData->countryCodeList = c.countries;
    MainManager::PrepareCheckIP();
    // The stored country is used at once, before any answer.
    EXPECT_EQ(MainManager::migrateData->currentCountryCode, c.storedCountry);
    Settle();
    EXPECT_EQ(server.RequestsTo("/geo").size(), c.expectLookup ? 1u : 0u);
    EXPECT_EQ(MainManager::migrateData->currentCountryCode, c.currentAfter);
    if (c.expectLookup) {
        // A plain GET: nothing of the player goes to the outside service.
        const auto request = server.RequestsTo("/geo").front();
        EXPECT_TRUE(request.query.empty());
        EXPECT_EQ(engine::StoredSettings::GetString("user_country_code"), "XB");
        EXPECT_EQ(engine::StoredSettings::GetInt("user_country_get_time"), static_cast<int>(kNow));
    }
}

// The default interval is 3600 seconds, so an age of 3601 is just past it and 100 is well within.
// A stored country on the list is kept however old it is, as the first lookup settled the matter.
const LookupCase kLookups[] = {
    {"NothingStored", "", -1, {"XA"}, true, "XB"},
    {"StoredOnListNeverAgain", "XA", 1e7, {"XA"}, false, "XA"},
    {"StoredOffListWithinInterval", "XC", 100, {"XA"}, false, "XC"},
    {"StoredOffListAfterInterval", "XC", 3601, {"XA"}, true, "XB"},
    {"EmptyListStillLooksUp", "", -1, {}, true, "XB"},
};

INSTANTIATE_TEST_SUITE_P(Table, CountryLookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountryCheck, AnswerWithoutUsableCodeChangesNothing) {
    engine::StoredSettings::SetString("user_country_code", "XC");
    for (const char* answer : {R"({"countryCode":""})", R"({"other":"XB"})", "null"}) {
        // The answer is handed over directly, without the server. The time must stay unset as
        // well, or a useless answer would put off the next lookup by a whole interval.
        MainManager::GetIPData(engine::JSONNode::Parse(answer));
        EXPECT_EQ(engine::StoredSettings::GetString("user_country_code"), "XC") << answer;
        EXPECT_FALSE(engine::StoredSettings::HasKey("user_country_get_time")) << answer;
    }
    // The stored "XC" is not on the list and has no time, so a lookup is really due here; the
    // failed request must leave the code alone.
    server.Script("/geo", testserver::Behaviour{.status = 500});
    MainManager::migrateData->countryCodeList = {"XA"};
    MainManager::PrepareCheckIP();
    Settle();
    EXPECT_EQ(engine::StoredSettings::GetString("user_country_code"), "XC");
}

struct DecisionCase {
    const char* name;
    bool active;
    const char* country;
    const char* currency;
    bool migrating;
};

class MigrationDecision : public FarmBuildFixture, public ::testing::WithParamInterface<DecisionCase> {};

// The codes are stored only when the row gives one, so an empty text tests a missing key and not
// an empty value.
TEST_P(MigrationDecision, ReadsTheStoredCodesAgainstTheLists) {
    const DecisionCase& c = GetParam();
    MainManager::migrateData->active = c.active;
    MainManager::migrateData->countryCodeList = {"XA"};
    MainManager::migrateData->currencyCodeList = {"XAC"};
    if (*c.country != '\0') {
        engine::StoredSettings::SetString("user_country_code", c.country);
    }
    if (*c.currency != '\0') {
        engine::StoredSettings::SetString("user_currency_code", c.currency);
    }
    // The run's own code plays no part: only what is stored counts.
    MainManager::migrateData->currentCountryCode = "XA";
    EXPECT_EQ(MainManager::IsMigratingPlayer(), c.migrating);
}

// Either list is enough: "XC" is not a listed country, yet "XAC" as currency still makes the
// player migrate. The active switch stands above both, as the second row shows with two matching
// codes.
const DecisionCase kDecisions[] = {
    {"CountryOnList", true, "XA", "", true},
    {"InactiveNeverMigrates", false, "XA", "XAC", false},
    {"CurrencyOnList", true, "XC", "XAC", true},
    {"NeitherOnList", true, "XC", "XCC", false},
    {"NothingStored", true, "", "", false},
    {"NoCountryCurrencyOnList", true, "", "XAC", true},
};

INSTANTIATE_TEST_SUITE_P(Table, MigrationDecision, ::testing::ValuesIn(kDecisions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
