/*
 * Tests how the game picks its language, fills the text table and turns keys into finished texts.
 * The language comes from the stored choice, the device or the offered list; the table comes from
 * a built-in resource or from JSON, and lookups then format its entries or fall back to other
 * keys. The state is static, so the order of calls inside a test matters: settings and stored
 * values first, then UpdateLang or Initialize, then the lookups. Further tests drive the routine
 * that asks for the server's table until it gets one, and the last fixture checks texts that
 * depend on other subsystems in an opened farm.
 */
#include "src/services/LocalizationManager.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/events/season/SeasonEventManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "tests/services/ServicesTestEnv.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using engine::JSONNode;
using servicestest::LocalizationEnv;

// Gives each test a fresh environment object; Table is the short way to start from a known set of
// texts.
class LocalizationManagerTest : public ::testing::Test {
protected:
    // The overload with JSON fills the table from the given object without choosing a language,
    // unlike Initialize without arguments.
    static void Table(const char* json) { LocalizationManager::Initialize(JSONNode::Parse(json)); }
    LocalizationEnv env;
};

// One row of the language choice. The settings flag is separate from the list because a record
// with an empty list is a case of its own, and it gives the same built-in languages as no record.
struct LanguageCase {
    const char* name;
    std::optional<std::string> stored;    // "lang" in the store
    std::string system;                   // the device language
    std::vector<std::string> offered;     // settings.languages; empty: no settings record
    bool settingsPresent;
    std::string expected;
    int expectedIndex;
};

// A stored language that is no longer offered does not lead on to the device language: with KOREAN
// stored, GERMAN on the device and ENGLISH, GERMAN offered, the result is ENGLISH. The index
// counts within the usable list, so SPANISH gets 0 once the unfit name before it is left out.
TEST_F(LocalizationManagerTest, LanguageComesFromStoreThenDeviceThenFirstOffered) {
    const LanguageCase cases[] = {
        {"device language, built-in list", std::nullopt, "GERMAN", {}, false, "GERMAN", 1},
        {"stored beats device", "RUSSIAN", "GERMAN", {}, false, "RUSSIAN", 4},
        {"unknown device language", std::nullopt, "CHINESESIMPLIFIED", {}, false, "ENGLISH", 0},
        {"stored no longer offered falls to the first offered, not the device",
         "KOREAN", "GERMAN", {"ENGLISH", "GERMAN"}, true, "ENGLISH", 0},
        {"server list order decides the fallback", std::nullopt, "KOREAN", {"FRENCH", "GERMAN"}, true, "FRENCH", 0},
        {"empty server list offers the built-in ten", "KOREAN", "ENGLISH", {}, true, "KOREAN", 8},
        {"comparison is exact", "german", "ENGLISH", {}, false, "ENGLISH", 0},
        {"names unfit for a query are not offered", std::nullopt, "X&uid=1", {"X&uid=1", "SPANISH"}, true, "SPANISH",
         0},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored values and settings are static and would carry over from the previous row, so
        // both are cleared before the row's own values are set.
        engine::StoredSettings::DeleteAll();
        MainManager::settings.reset();
        if (c.stored) {
            engine::StoredSettings::SetString(LocalizationManager::KEY, *c.stored);
        }
        LocalizationEnv::SetSystemLanguage(c.system);
        // Without this the settings pointer stays null, which must lead to the built-in list.
        if (c.settingsPresent) {
            LocalizationEnv::Settings().languages = c.offered;
        }
        LocalizationManager::UpdateLang();
        EXPECT_EQ(LocalizationManager::LangSname(), c.expected);
        EXPECT_EQ(LocalizationManager::LangIndex(), c.expectedIndex);
    }
    // The last row left a settings record with its own list; with it gone, the built-in ten are
    // offered again.
    MainManager::settings.reset();
    EXPECT_EQ(LocalizationManager::LangSnames().size(), 10u);
}

TEST_F(LocalizationManagerTest, ColdStartLoadsTheBuiltInTableOfTheDeviceLanguage) {
    LocalizationEnv::SetSystemLanguage("GERMAN");
    // No language was chosen beforehand, so Initialize has to choose one itself before it can load
    // a table.
    LocalizationManager::Initialize();
    EXPECT_EQ(LocalizationManager::LangSname(), "GERMAN");
    EXPECT_EQ(LocalizationManager::GetText("PRELOADER_INITIALIZE_TEXT"), "Initialisierung...");
    // "<br/>" in the shipped text became a line break.
    EXPECT_NE(LocalizationManager::GetText("NO_INTERNET_WINDOW_TEXT").find('\n'), std::string::npos);
    EXPECT_EQ(LocalizationManager::GetText("NO_INTERNET_WINDOW_TEXT").find("<br/>"), std::string::npos);
}

TEST_F(LocalizationManagerTest, EveryBuiltInLanguageShipsAReadableTable) {
    for (std::string_view sname : LocalizationManager::LOCAL_LANG_SNAMES) {
        // The stored choice outranks the device language, so this forces each language in turn.
        engine::StoredSettings::SetString(LocalizationManager::KEY, sname);
        LocalizationManager::Initialize();
        // Were a table not found, Initialize would fall back to the first offered language, and
        // this comparison would show it.
        EXPECT_EQ(LocalizationManager::LangSname(), sname);
        EXPECT_TRUE(LocalizationManager::HasText("PRELOADER_INITIALIZE_TEXT")) << sname;
        EXPECT_TRUE(LocalizationManager::HasText("TIME_SECOND")) << sname;
    }
}

TEST_F(LocalizationManagerTest, MissingBuiltInTableFallsBackToTheFirstOfferedOrStaysEmpty) {
    // An own resource folder with a single table makes it certain which languages have one.
    servicestest::TempFolder resources;
    std::filesystem::create_directories(resources.Path() / "Localizations");
    // The temporary stream closes at the end of the statement, so the table is complete before the
    // root is switched to it.
    std::ofstream(resources.Path() / "Localizations" / "FRENCH.json") << R"({"A":"fr","A":"fr-last"})";
    engine::Resources::SetRoot(resources.Path());

    // Offered and chosen, but no table shipped for it: the first offered one's table.
    LocalizationEnv::Settings().languages = {"FRENCH", "SWAHILI"};
    // SWAHILI is in the offered list, so the choice itself succeeds and the fallback starts with
    // the failed load. The language name must change along with the table, or texts and language
    // would disagree.
    engine::StoredSettings::SetString(LocalizationManager::KEY, "SWAHILI");
    LocalizationManager::Initialize();
    EXPECT_EQ(LocalizationManager::LangSname(), "FRENCH");
    // A built-in table that repeats a key keeps the last value.
    EXPECT_EQ(LocalizationManager::GetText("A"), "fr-last");

    // Neither the language's nor the first one's table exists: an empty table.
    LocalizationEnv::Settings().languages = {"GERMAN", "SWAHILI"};
    // SWAHILI is still stored and GERMAN has no file in this folder. The language still moves to
    // the first offered one, and the FRENCH texts from the previous load must be gone.
    LocalizationManager::Initialize();
    EXPECT_EQ(LocalizationManager::LangSname(), "GERMAN");
    EXPECT_EQ(LocalizationManager::TextCount(), 0u);
    EXPECT_EQ(LocalizationManager::GetText("A"), "");
}

// A language name is looked up among the known ones and not pasted into a path, so a name with
// folder steps in it gives nullopt just like an unknown language.
TEST_F(LocalizationManagerTest, BuiltInTablesAreFoundThroughTheTableNotThePath) {
    EXPECT_EQ(LocalizationManager::BuiltInTablePath("GERMAN"), "Localizations/GERMAN");
    EXPECT_EQ(LocalizationManager::BuiltInTablePath("../../etc/passwd"), std::nullopt);
    EXPECT_EQ(LocalizationManager::BuiltInTablePath("SWAHILI"), std::nullopt);
}

TEST_F(LocalizationManagerTest, TablesMergeOnlyStringMembers) {
    // Three of the six members are strings and count: A, B and E. The number, the null and the
    // nested object are skipped.
    Table(R"({"A":"first","N":5,"Z":null,"O":{"x":"y"},"B":"one<br/>two<br/>three","E":""})");
    EXPECT_EQ(LocalizationManager::TextCount(), 3u);
    EXPECT_EQ(LocalizationManager::GetText("B"), "one\ntwo\nthree");
    // An empty text is still present, which lets callers tell it from a key that does not exist.
    EXPECT_TRUE(LocalizationManager::HasText("E"));
    EXPECT_FALSE(LocalizationManager::HasText("N"));
    // A later server table does not replace what is there; a built-in one does.
    LocalizationManager::UpdateData(JSONNode::Parse(R"({"A":"second","C":"new"})"), false);
    EXPECT_EQ(LocalizationManager::GetText("A"), "first");
    EXPECT_EQ(LocalizationManager::GetText("C"), "new");
    LocalizationManager::UpdateData(JSONNode::Parse(R"({"A":"third"})"), true);
    EXPECT_EQ(LocalizationManager::GetText("A"), "third");
    // What is not an object changes nothing.
    for (const char* notATable : {"[\"A\",\"x\"]", "\"text\"", "null", "{bad"}) {
        LocalizationManager::UpdateData(JSONNode::Parse(notATable), true);
    }
    EXPECT_EQ(LocalizationManager::TextCount(), 4u);
    // A server table replaces the whole table and keeps the language.
    LocalizationManager::UpdateLang();
    Table(R"({"ONLY":"x"})");
    EXPECT_EQ(LocalizationManager::TextCount(), 1u);
    EXPECT_EQ(LocalizationManager::LangSname(), "ENGLISH");
}

// One lookup with the two switches that decide how an absent text appears. A nullopt result means
// that the key was found but its format failed.
struct LookupCase {
    const char* key;
    bool canEmpty;
    bool showEmptyLocales;
    std::vector<CompositeFormat::Arg> values;
    std::optional<std::string> expected;
};

// An absent key gives the empty text, unless showEmptyLocales is on and canEmpty is off; then the
// key itself is shown with spaces for underscores. PLAIN ignores surplus values, but BRACE fails
// even without values, so texts are run through the formatter in either case. The two season keys
// are first mapped to longer ones, and the placeholder shows the mapped key.
TEST_F(LocalizationManagerTest, LookupsAndMissingTextsAsATable) {
    Table(R"({"LEVEL":"Level {0}","TWO":"{0} and {1}","PAD":"[{0,4:00}]","PLAIN":"Hello",
              "BRACE":"a { b","SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_TREES_TEXT":"From trees"})");
    const LookupCase cases[] = {
        {"LEVEL", false, false, {7}, "Level 7"},
        {"PAD", false, false, {5}, "[  05]"},
        {"PLAIN", false, false, {}, "Hello"},
        {"PLAIN", false, false, {1, 2}, "Hello"},
        {"TWO", false, false, {1}, std::nullopt},
        {"BRACE", false, false, {}, std::nullopt},
        {"ACHIEVEMENTS_WINDOW_TITLE", false, false, {}, ""},
        {"ACHIEVEMENTS_WINDOW_TITLE", false, true, {}, "ACHIEVEMENTS WINDOW TITLE"},
        {"ACHIEVEMENTS_WINDOW_TITLE", true, true, {}, ""},
        {"material_season_event_from_trees", false, false, {}, "From trees"},
        {"material_season_event_from_board_orders", false, true, {},
         "SEASON EVENT TYPE 1 TUTORIAL WINDOW STEP 1 MATERIAL FROM BOARD ORDERS TEXT"},
    };
    for (const LookupCase& c : cases) {
        // Set again for each row, because the record is shared and would keep the previous row's
        // switch.
        LocalizationEnv::Settings().showEmptyLocales = c.showEmptyLocales;
        EXPECT_EQ(LocalizationManager::GetTextOrNull(c.key, c.canEmpty, false, c.values), c.expected)
            << c.key << " canEmpty=" << c.canEmpty << " showEmptyLocales=" << c.showEmptyLocales;
    }
    // The plain form shows a failed format as the empty text.
    EXPECT_EQ(LocalizationManager::GetText("TWO", 1), "");
    EXPECT_EQ(LocalizationManager::GetText("TWO", "a", 2.5), "a and 2.5");
    // The two booleans must be taken as switches and the list as the values. Read as values
    // themselves, they would give "Level True".
    EXPECT_EQ(LocalizationManager::GetText("LEVEL", true, false, {3}), "Level 3");
}

TEST_F(LocalizationManagerTest, MissingTextsWithoutSettingsAreEmpty) {
    // The lookup consults a settings switch for absent texts, so it has to cope with a null
    // settings pointer and treat the switch as off.
    MainManager::settings.reset();
    EXPECT_EQ(LocalizationManager::GetText("NOT_THERE"), "");
}

// When a name has no text of its own, its prefix is swapped and the lookup repeated: production_
// and autobuilding_ become building_, and decorationlifetime_ becomes decoration_.
TEST_F(LocalizationManagerTest, NamesAndHintsFallBackToTheServerForm) {
    Table(R"({"building_feed_mill":"Feed mill","agro_wheat":"Wheat","decoration_flag":"Flag",
              "hint_building_feed_mill":"Makes feed","hint_agro_wheat":"Grows fast"})");
    EXPECT_EQ(LocalizationManager::GetTextByNameId("production_feed_mill"), "Feed mill");
    EXPECT_EQ(LocalizationManager::GetTextByNameId("decorationlifetime_flag"), "Flag");
    EXPECT_EQ(LocalizationManager::GetTextByNameId("agro_wheat"), "Wheat");
    EXPECT_EQ(LocalizationManager::GetTextByNameId("agro_unknown"), "");
    // The missing-text form counts as missing, and the fallback's own form shows.
    LocalizationEnv::Settings().showEmptyLocales = true;
    EXPECT_EQ(LocalizationManager::GetTextByNameId("autobuilding_feed_mill"), "Feed mill");
    EXPECT_EQ(LocalizationManager::GetTextByNameId("production_bakery"), "building bakery");
    EXPECT_EQ(LocalizationManager::GetHint("production_feed_mill"), "Makes feed");
    EXPECT_EQ(LocalizationManager::GetHint("agro_wheat"), "Grows fast");
    // An absent hint stays empty even while placeholders are on.
    EXPECT_EQ(LocalizationManager::GetHint("agro_unknown"), "");
}

TEST_F(LocalizationManagerTest, AchievementDescriptionsByCategory) {
    // The custom delimiter is needed because the cow's name ends in a bracket followed by a quote,
    // which would close a plain raw string.
    Table(R"json({"ACHIEVEMENTS_WINDOW_NODE_ANIMAL_TEXT":"Collect from {0}",
              "ACHIEVEMENTS_WINDOW_NODE_RECIPE_TEXT":"Make {0} in {1}",
              "ACHIEVEMENTS_WINDOW_NODE_TREE_TEXT":"Pick {0} from {1}",
              "ACHIEVEMENTS_WINDOW_NODE_AGRO_TEXT":"Grow {0}",
              "ACHIEVEMENTS_WINDOW_NODE_FISH_TEXT":"Catch fish",
              "ACHIEVEMENTS_WINDOW_NODE_ISLAND_TEXT":"Trade",
              "ACHIEVEMENTS_WINDOW_NODE_VISIT_FRIENDS":"Visit friends",
              "animal_cow_adult":"Cow (localised)","recipe_bread":"Bread","production_bakery":"Bakery",
              "agro_wheat":"Wheat"})json");
    // A recipe's description also names its building, which is found through the product record
    // and then through that building's text.
    ProductBehaviour::Info bread;
    bread.building_name_id = "production_bakery";
    MainManager::products_info.emplace("recipe_bread", bread);
    using Expected = std::optional<std::string>;
    // Holds icon, category and expected text. The animal's name loses its bracketed part, so "Cow
    // (localised)" becomes "Cow". A recipe without a product record gives an empty text, while an
    // unknown or absent category gives nullopt. For fishing and island goods the icon does not
    // matter.
    const std::tuple<const char*, Expected, Expected> cases[] = {
        {"animal_cow_adult", "animalgoods", "Collect from Cow"},
        {"recipe_bread", "recipes", "Make Bread in Bakery"},
        {"recipe_unknown", "recipes", ""},
        {"tree_pear", "trees", "Pick  from "},  // no shop catalogue here: no tree, no fruit
        {"agro_wheat", "plants", "Grow Wheat"},
        {"visit_friends", "activity", "Visit friends"},
        {"x", "fishing", "Catch fish"},
        {"x", "islandgoods", "Trade"},
        {"x", "quests", std::nullopt},
        {"x", std::nullopt, std::nullopt},
    };
    for (const auto& [icon, category, expected] : cases) {
        EXPECT_EQ(LocalizationManager::GetAchievementDescription(icon, category), expected)
            << icon << " / " << category.value_or("(null)");
    }
}

TEST_F(LocalizationManagerTest, LanguageTraits) {
    const std::pair<const char*, bool> cjk[] = {
        {"JAPANESE", true}, {"KOREAN", true}, {"CHINESETRADITIONAL", false}, {"ENGLISH", false}};
    for (const auto& [sname, expected] : cjk) {
        // Written directly to the static member, which skips the choice among offered languages
        // and the loading of a table.
        LocalizationManager::m_LangSname = sname;
        EXPECT_EQ(LocalizationManager::isCJKLang(), expected) << sname;
    }
    EXPECT_TRUE(LocalizationManager::IsCJKText("Farm \xE8\xBE\xB2\xE5\xA0\xB4"));  // two ideographs
    EXPECT_TRUE(LocalizationManager::IsCJKText("\xED\x95\x9C"));                 // a Hangul syllable
    EXPECT_FALSE(LocalizationManager::IsCJKText("Ferme \xC3\xA9t\xC3\xA9"));
    // Bytes that do not form valid UTF-8 must give false and not stop the scan with a failure.
    EXPECT_FALSE(LocalizationManager::IsCJKText("\xFF\xFE broken"));

    // Titles come from the co-op settings' language records once they exist.
    Table(R"({"LANG_TITLE_GERMAN":"Deutsch"})");
    // Set after the table is loaded; the title lookup uses this name to find its record.
    LocalizationManager::m_LangSname = "GERMAN";
    // The language records are static and may be left from elsewhere; without them a title is
    // nullopt, not an empty text.
    CoopHouseBehaviour::Language::ResetStaticParams();
    EXPECT_EQ(LocalizationManager::LangTitle(), std::nullopt);
    // GERMAN comes second, so the record must be found by name and not by position. Its title is a
    // text key, which leads through the table to "Deutsch".
    CoopHouseBehaviour::Language::Initialize(engine::JSONNode::Parse(
        R"([{"sname": "FRENCH", "title": "LANG_TITLE_FRENCH"}, {"sname": "GERMAN", "title": "LANG_TITLE_GERMAN"}])"));
    EXPECT_EQ(LocalizationManager::LangTitle(), "Deutsch");
    EXPECT_EQ(LocalizationManager::GetLanguageTitle("KOREAN"), std::nullopt);
    // Leaves no language records behind for the tests that follow.
    CoopHouseBehaviour::Language::ResetStaticParams();
}

TEST_F(LocalizationManagerTest, ResetForgetsTableAndLanguage) {
    LocalizationManager::Initialize();
    // Makes sure there is something to forget; with an empty table the checks below would prove
    // nothing.
    ASSERT_GT(LocalizationManager::TextCount(), 0u);
    LocalizationManager::ResetStaticParams();
    EXPECT_EQ(LocalizationManager::TextCount(), 0u);
    EXPECT_EQ(LocalizationManager::LangSname(), "");
}

// A stand-in for the loading chain's request: records each call and answers
// when the test says so.
class FakeLocaleRequests {
public:
    // The returned function refers to this object, so the object must outlive whatever may still
    // call it.
    LocalizationManager::Request Request() {
        return [this](std::function<void(const JSONNode&)> callback) { pending.push_back(std::move(callback)); };
    }
    void Answer(const char* json) {
        // The callback is taken out of the list before it runs, because it may lead to a new
        // request that is pushed into the same list. At least one request must be pending, and the
        // oldest is answered first.
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(JSONNode::Parse(json));
    }
    std::vector<std::function<void(const JSONNode&)>> pending;
};

// Exists just to own the loading routine; it adds no behaviour.
class LoaderComponent : public engine::Component {};

TEST_F(LocalizationManagerTest, ServerTableIsAskedAgainAfterAWaitUntilAnAnswerCarriesIt) {
    // Each step advances the game by a quarter of a second, which the waits below are counted in.
    testsupport::FrameHarness harness(0.25);
    auto* loader = engine::GameObject::Create("loader")->AddComponent<LoaderComponent>();
    FakeLocaleRequests requests;
    // The first request goes out while the routine is being started, before a single frame has
    // passed.
    ASSERT_TRUE(loader->StartRoutine(LocalizationManager::LoadServerTable(requests.Request())).IsValid());
    ASSERT_EQ(requests.pending.size(), 1u);

    // An answer without a locale member is not a table, so a wait begins.
    requests.Answer(R"({"result":"no table"})");
    harness.Step(2);  // half a second: the first wait is one second
    EXPECT_TRUE(requests.pending.empty());
    // Five steps make 1.25 seconds, past the first wait of one second, so the second request is
    // out.
    harness.Step(3);
    ASSERT_EQ(requests.pending.size(), 1u);
    EXPECT_FALSE(MainManager::localization_inited);

    // A locale member of the wrong type counts as no table either. Six steps make 1.5 seconds,
    // still short of the two, and three more pass them.
    requests.Answer(R"({"locale":"not an object"})");
    harness.Step(6);  // the second wait is two seconds
    EXPECT_TRUE(requests.pending.empty());
    harness.Step(3);
    ASSERT_EQ(requests.pending.size(), 1u);

    requests.Answer(R"({"locale":{"PRELOADER_INITIALIZE_TEXT":"From server"}})");
    // Two hundred steps are 50 seconds, longer than the 30 at which the wait is capped, so a
    // further request would have shown up by now.
    harness.Step(200);
    EXPECT_TRUE(requests.pending.empty());
    EXPECT_TRUE(MainManager::localization_inited);
    EXPECT_EQ(LocalizationManager::GetText("PRELOADER_INITIALIZE_TEXT"), "From server");
}

TEST_F(LocalizationManagerTest, ServerTableLoaderEndsWithItsComponentAndALateAnswerIsHarmless) {
    testsupport::FrameHarness harness;
    auto* loader = engine::GameObject::Create("loader")->AddComponent<LoaderComponent>();
    FakeLocaleRequests requests;
    loader->StartRoutine(LocalizationManager::LoadServerTable(requests.Request()));
    // The request stays pending while its component goes away, which leaves a callback without a
    // running routine. The step after it gives the destruction a frame to take effect.
    engine::Object::Destroy(&loader->gameObject());
    harness.Step();
    // The late answer holds a valid table, so the absent text below shows that it was dropped and
    // not merely unreadable.
    requests.Answer(R"({"locale":{"A":"late"}})");
    harness.Step(5);
    EXPECT_FALSE(MainManager::localization_inited);
    EXPECT_FALSE(LocalizationManager::HasText("A"));
}

TEST(LocalizationManagerRetry, DelayDoublesUpToThirtySeconds) {
    // The delay is 2 to the power of tries - 1, held at 30: five tries give 16, and six would give
    // 32 and so give 30. Zero tries count like one. The huge count checks that the doubling does
    // not overflow before the limit applies.
    const std::pair<int, double> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 16}, {6, 30}, {1000000, 30}};
    for (const auto& [tries, delay] : cases) {
        EXPECT_DOUBLE_EQ(LocalizationManager::RetryDelaySeconds(tries), delay) << tries;
    }
}

// The farm opened against the stand-in, whose localisation answer carries a
// few texts more than the default world's. The texts that lean on other
// subsystems read those subsystems' own state: the shop catalogue's trees
// from the stand-in, the request facade's id forms, the season event's text
// keys and the co-op configuration's languages.
class LocalizedLinksOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    LocalizedLinksOnTheFarm() : OpenFarmFixture("localized-links-on-the-farm") {}

    void SetUp() override {
        std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/commands/Settings/locale.json");
        JSONNode answer = JSONNode::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        // A failure here ends SetUp and keeps the test body from running, so a changed or
        // unreadable file shows up at this point.
        ASSERT_TRUE(answer["locale"].IsObject());
        const JSONNode extra = JSONNode::Parse(
            R"({"ACHIEVEMENTS_WINDOW_NODE_TREE_TEXT":"Pick {0} from {1}",
                "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_TREES_TEXT":"From trees",
                "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_BOARD_ORDERS_TEXT":"From board orders",
                "material_season_event_from_trees":"Season fruit","EVENT_TREES":"Fruit of the festival",
                "hint_decoration_flowerbed":"Blooms all year","LANG_TITLE_ENGLISH":"English"})");
        // Merged member by member into the file's table; a key that is already there takes the
        // text given here.
        for (const auto& [key, text] : extra.Children()) {
            answer["locale"][key] = text;
        }
        // Must come before the farm is opened, because the localisation answer is requested while
        // it opens.
        server.SetAnswer("Settings/locale", answer.ToString());
        OpenTheFarmOnTheStandIn();
    }
};

TEST_F(LocalizedLinksOnTheFarm, TextsReadTheOwnersState) {
    using L = LocalizationManager;
    ASSERT_TRUE(MainManager::localization_inited);
    // The text is a function, not a value, so that it is read after the row has changed the
    // owner's state.
    struct Case {
        const char* what;
        std::function<void()> ownerState;
        std::function<std::optional<std::string>()> text;
        std::optional<std::string> expected;
    };
    const auto none = [] {};
    // The rows depend on their order, since each change of state lasts into the rows after it.
    // Both board-order and tree texts are read from the default event data set just before, and
    // the two rows with event keys change that same data, so they cannot move ahead of it.
    const Case cases[] = {
        {"a tree's achievement names the first drop of its shop entry", none,
         [] { return L::GetAchievementDescription("tree_apple", "trees"); }, "Pick Apple from Apple tree"},
        {"another tree of the catalogue", none, [] { return L::GetAchievementDescription("tree_cherry", "trees"); },
         "Pick Cherry from Cherry tree"},
        {"a tree the catalogue lacks has no fruit", none,
         [] { return L::GetAchievementDescription("tree_apple_unknown", "trees"); }, "Pick  from "},
        {"a lifetime decoration is named by its server form", none,
         [] { return L::GetTextByNameId("decorationlifetime_flowerbed"); }, "Flowerbed"},
        {"and hinted by it", none, [] { return L::GetHint("decorationlifetime_flowerbed"); }, "Blooms all year"},
        {"the farm's event names its currencies' texts", none,
         [] { return L::GetText("material_season_event_from_trees"); }, "Fair candles"},
        {"no season texts from the settings: the default keys",
         [] { SeasonEventManager::eventLocales.reset(); },
         [] { return L::GetText("material_season_event_from_trees"); }, "From trees"},
        {"an event naming none takes the default keys",
         [] { SeasonEventManager::eventLocales = SeasonEventManager::EventLocalesData{}; },
         [] { return L::GetText("material_season_event_from_trees"); }, "From trees"},
        {"of both currencies", none, [] { return L::GetText("material_season_event_from_board_orders"); },
         "From board orders"},
        {"an event naming its own key", [] {
             // Dereferences the event data that an earlier row put in place; after the reset alone
             // there would be nothing to write to. The key set here leads to "Fruit of the
             // festival".
             SeasonEventManager::eventLocales->locale_type_1_tutorial_window_step_1_material_from_trees_text =
                 "EVENT_TREES";
         },
         [] { return L::GetText("material_season_event_from_trees"); }, "Fruit of the festival"},
        {"an event naming no key keeps the currency's own", [] {
             // An empty key is not the same as default event data: the lookup then uses
             // material_season_event_from_trees unchanged and finds "Season fruit", where the
             // default data led to "From trees".
             SeasonEventManager::eventLocales->locale_type_1_tutorial_window_step_1_material_from_trees_text.clear();
         },
         [] { return L::GetText("material_season_event_from_trees"); }, "Season fruit"},
        {"no co-op languages: no title", none, [] { return L::LangTitle(); }, std::nullopt},
        {"the title of the co-op configuration's record", [] {
             // Until this row no co-op languages exist, which the row before relies on. ENGLISH is
             // the second record, so the title is found by name.
             CoopHouseBehaviour::Language::Initialize(engine::JSONNode::Parse(
                 R"([{"sname": "GERMAN", "title": "LANG_TITLE_GERMAN"}, {"sname": "ENGLISH", "title": "LANG_TITLE_ENGLISH"}])"));
         },
         [] { return L::LangTitle(); }, "English"},
        {"a language without a record", none, [] { return L::GetLanguageTitle("KOREAN"); }, std::nullopt},
    };
    // The title rows expect the English record, so the language is confirmed before the table is
    // run.
    ASSERT_EQ(L::LangSname(), "ENGLISH");
    for (const Case& c : cases) {
        // Runs before the text is read; rows without a change of their own pass an empty function
        // and see the state left by the rows above.
        c.ownerState();
        EXPECT_EQ(c.text(), c.expected) << c.what;
    }
}

}  // namespace
