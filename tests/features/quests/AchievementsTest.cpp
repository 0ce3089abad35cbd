// Achievements: the records read from the server's list (tiers, the
// categories regrouped), the window's row orders and the ranking's places as
// tables; then on the farm opened against the stand-in on 127.0.0.1, the
// registry the cold start fills, the badge over the achievements building,
// the notice of an answer's "Achievement_bonus", collecting a tier from the
// window the building's tap opens, and the reload that waits at most 0.3 s.
//
// The default world's achievements at the start: chicken 5 of 5 (ready),
// wheat 2 of 3, apple 4 of 10, fishing 6 of 5 (ready), islands 1 of 4, the
// others untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Transform.h"
#include "src/ui/BuiltInLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/quests/AchievementTabUIBehaviour.h"
#include "src/features/quests/AchievementsElementUIBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/features/quests/AchievementsWindowLook.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/quests/PlayerStatElementUIBehaviour.h"
#include "src/features/quests/RankElementUIBehaviour.h"
#include "src/features/quests/TrophiesElementUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/support/HudFlights.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using engine::JSONNode;
using Tab = AchievementsUIBehaviour::SelectedTab;

JSONNode Json(const std::string& text) { return JSONNode::Parse(text); }

// One "list" entry of the server's answer.
std::string Entry(const std::string& id, const std::string& category, const std::string& attached,
                  const std::string& require, long long total, int sort = 0,
                  const std::string& bonus = R"([{"xp": 5, "trophy": 1}, {"xp": 10}, {"xp": 20, "ruby": 2}])") {
    // The id goes in twice, wrapped as {"$id": ...} and again as "name". The id, category and
    // attached strings are quoted here without escaping, while require and bonus are pasted in raw
    // and so must themselves be valid JSON arrays. The default bonus has three tiers, matching a
    // require list of three numbers; a test that wants another number of tiers passes both.
    return R"({"_id": {"$id": ")" + id + R"("}, "category": ")" + category + R"(", "attached_to": ")" + attached +
           R"(", "name": ")" + id + R"(", "sort": )" + std::to_string(sort) + R"(, "bonus": )" + bonus +
           R"(, "require": )" + require + R"(, "total": )" + std::to_string(total) + "}";
}

// The registry as one answer leaves it.
void Load(const std::vector<std::string>& entries, const std::string& mastery = "{}") {
    // The entries are joined as raw text and not checked, which is what lets a test slip a bare
    // number or a string in among the objects.
    std::string list;
    for (const std::string& e : entries) {
        list += (list.empty() ? "" : ", ") + e;
    }
    // The mastery text is a JSON object from achievement id to the number of tiers already
    // collected; an id left out counts as level 0.
    const JSONNode answer = Json(R"({"list": [)" + list + R"(], "profile": {"MasteryComplete": )" + mastery + "}}");
    // One list feeds both halves of the registry: the definitions (category, icon, sort, tiers)
    // are set first, then the running totals together with the levels from the mastery map.
    AchievementsManager::info(AchievementEntity::Info::ParseArray(answer["list"]));
    AchievementsManager::data(AchievementEntity::Data::ParseArray(answer["list"], answer["profile"]["MasteryComplete"]));
}

class AchievementsModel : public ::testing::Test {
protected:
    // The registry is static and outlives a test, so it is emptied here; otherwise the records one
    // table loads would still be there for the next.
    void TearDown() override { AchievementsManager::ResetStaticParams(); }
};

// The level is also the index of the tier being worked on. With requirements 10, 50, 200 and a
// total of 60, level 1 points at 50, so 50 - 60 = -10 is left and the tier is ready; level 2
// points at 200 and 140 is left. Level 3 is past the end: the record goes on showing the last
// tier, 200 - 500 = -300, and being at the maximum is what keeps it from being ready.
TEST_F(AchievementsModel, TheTierWorkedOnWhatIsLeftAndWhetherItIsReady) {
    struct Case {
        const char* what;
        std::string require;
        long long total;
        int lvl;
        int tierCount;  // the bonus' requirement
        int left;
        bool maxLevel, collectable;
    };
    const std::vector<Case> cases = {
        {"the second tier, met", "[10, 50, 200]", 60, 1, 50, -10, false, true},
        {"after collecting it: the third, not met", "[10, 50, 200]", 60, 2, 200, 140, false, false},
        {"all collected: the last tier, never ready", "[10, 50, 200]", 500, 3, 200, -300, true, false},
        {"untouched", "[10, 50, 200]", 0, 0, 10, 10, false, false},
        {"a missing requirement is met at once", "[10]", 0, 1, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The default bonus gives three tiers whatever the require list holds. In the last case
        // "[10]" has no second number, so tier 1 gets requirement 0 and a total of 0 already meets
        // it.
        Load({Entry("a", "fishing", "fish", c.require, c.total)}, R"({"a": )" + std::to_string(c.lvl) + "}");
        const AchievementEntity& e = AchievementsManager::achievements().at("a");
        ASSERT_NE(e.bonus(), nullptr);
        EXPECT_EQ(e.bonus()->count, c.tierCount);
        EXPECT_EQ(e.left(), c.left);
        EXPECT_EQ(e.IsMaxLevel(), c.maxLevel);
        EXPECT_EQ(e.IsCollectable(), c.collectable);
        // With a single record loaded, the answer for the whole registry has to equal that
        // record's own.
        EXPECT_EQ(AchievementsManager::canComplete(), c.collectable);
    }
    // With no tiers there is no bonus to point at, so bonus() is null and has to be checked before
    // use. A total of 100 makes nothing ready, because such a record counts as finished.
    Load({Entry("none", "fishing", "fish", "[]", 100, 0, "[]")});
    const AchievementEntity& none = AchievementsManager::achievements().at("none");
    EXPECT_EQ(none.bonus(), nullptr);
    EXPECT_TRUE(none.IsMaxLevel()) << "no tiers: at its maximum from the start";
    EXPECT_FALSE(AchievementsManager::canComplete());
}

// The attached id decides how "crops_fruits" splits: tree_apple goes to the trees, agro_wheat to
// the plants. Instruments join the recipes. Icons change for two categories: activities get the
// "achievement_activity_" prefix, and animals become "animal_pig_adult" or, for the dog and the
// duck, "rareanimal_dog" and "rareanimal_duck". The remaining ones keep the attached id as their
// icon.
TEST_F(AchievementsModel, CategoriesAreRegroupedAndIconsRewritten) {
    struct Case {
        const char* category;
        const char* attached;
        const char* heldCategory;
        const char* icon;
    };
    const std::vector<Case> cases = {
        {"crops_fruits", "tree_apple", "trees", "tree_apple"},
        {"crops_fruits", "agro_wheat", "plants", "agro_wheat"},
        {"recipes", "recipe_bread", "recipes", "recipe_bread"},
        {"instruments", "recipe_axe", "recipes", "recipe_axe"},
        {"animalgoods", "dog", "animalgoods", "rareanimal_dog"},
        {"animalgoods", "duck", "animalgoods", "rareanimal_duck"},
        {"animalgoods", "pig", "animalgoods", "animal_pig_adult"},
        {"activity", "orders", "activity", "achievement_activity_orders"},
        {"islandgoods", "island_harvest", "islandgoods", "island_harvest"},
        {"fishing", "material_lure_all", "fishing", "material_lure_all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.attached);
        // The record is built straight from its JSON, without the registry, so these cases depend
        // on nothing loaded before.
        const AchievementEntity::Info info(Json(Entry("a", c.category, c.attached, "[1]", 0)));
        EXPECT_EQ(info.category, c.heldCategory);
        EXPECT_EQ(info.icon.value_or("(unset)"), c.icon);
    }
    // Only a category and one empty tier are given. The missing fields fall back to an empty id,
    // sort 0 and zero amounts, and the tier is kept although there is no "require" list to pair it
    // with.
    const AchievementEntity::Info bare(Json(R"({"category": "activity", "bonus": [{}]})"));
    EXPECT_EQ(bare.name_id, "");
    EXPECT_FALSE(bare.icon.has_value()) << "no \"attached_to\": no icon";
    EXPECT_EQ(bare.sort, 0);
    ASSERT_EQ(bare.bonuses.size(), 1u);
    EXPECT_EQ(bare.bonuses[0].count, 0);
    EXPECT_EQ(bare.bonuses[0].xp, 0);
    EXPECT_TRUE(bare.bonuses[0].rewards.empty());
}

TEST_F(AchievementsModel, TheListSkipsWhatIsNoObjectAndTheLaterOfTwoIdsWins) {
    // Five entries come in and two records remain: 7 and "text" are dropped, and the second "a"
    // (sort 2) replaces the first (sort 1). The mastery level for "unknown" has no list entry, and
    // it creates no record of its own.
    Load({Entry("a", "fishing", "fish", "[1]", 0, 1), "7", R"("text")", Entry("a", "activity", "orders", "[1]", 0, 2),
          Entry("b", "fishing", "fish", "[1]", 3)},
         R"({"b": 1, "unknown": 4})");
    ASSERT_EQ(AchievementsManager::achievements().size(), 2u);
    EXPECT_EQ(AchievementsManager::achievements().at("a").info.sort, 2);
    EXPECT_EQ(AchievementsManager::achievements().at("b").lvl, 1);
    // The second argument is the tier's requirement. Experience is held apart from the rewards, so
    // of the three amounts just the trophy and the ruby are listed, in the order the JSON gives
    // them.
    const AchievementEntity::Bonus tier(Json(R"({"xp": 4, "trophy": 2, "ruby": 3})"), Json("9"));
    ASSERT_EQ(tier.rewards.size(), 2u);
    EXPECT_EQ(tier.rewards[0].name_id, "trophy");
    EXPECT_EQ(tier.rewards[0].amount(), 2);
    EXPECT_EQ(tier.rewards[1].name_id, "ruby");
    EXPECT_EQ(tier.rewards[1].amount(), 3);
    // An object where the array is expected gives an empty result, even though it has a "list"
    // inside.
    EXPECT_TRUE(AchievementEntity::Info::ParseArray(Json(R"({"list": 1})")).empty());
}

// The order has three groups: ready, in progress, untouched. The numbers in the "left" ids are
// what is still missing, so left2 (8 of 10) comes before left5 (5 of 10). Untouched ones follow
// their sort, 1 before 3. Ready ones are equal among themselves, however far past the requirement
// they are: 12 and 10 of 10 tie.
TEST_F(AchievementsModel, RowsShowReadyThenByWhatIsLeftThenUntouchedBySort) {
    // Requirements 10: ready ones have 10 or more, untouched 0.
    Load({Entry("ready1", "fishing", "f", "[10]", 12), Entry("ready2", "fishing", "f", "[10]", 10),
          Entry("left2", "fishing", "f", "[10]", 8), Entry("left5", "fishing", "f", "[10]", 5),
          Entry("left5b", "fishing", "f", "[10]", 5), Entry("untouched1", "fishing", "f", "[10]", 0, 1),
          Entry("untouched3", "fishing", "f", "[10]", 0, 3), Entry("untouched3b", "fishing", "f", "[10]", 0, 3)},
         R"({"ready1": 0})");
    struct Case {
        const char* a;
        const char* b;
        bool aFirst, bFirst;
    };
    const std::vector<Case> cases = {
        {"ready1", "ready2", false, false},       {"ready1", "left2", true, false},
        {"left2", "ready2", false, true},         {"left2", "left5", true, false},
        {"left5", "left5b", false, false},        {"left5", "untouched1", true, false},
        {"untouched1", "left5", false, true},     {"untouched1", "untouched3", true, false},
        {"untouched3", "untouched3b", false, false}, {"ready2", "untouched1", true, false},
    };
    // Each pair is compared both ways round. Equal rows must answer false in both directions,
    // since a comparison used for sorting has to be a strict order; answering true both ways would
    // break std::sort.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(AchievementsUIBehaviour::AchievementsCompare(c.a, c.b), c.aFirst);
        EXPECT_EQ(AchievementsUIBehaviour::AchievementsCompare(c.b, c.a), c.bFirst);
    }
    // Trophies go by collected tiers, the higher level first: l3 with three comes before l1 with
    // one. A record compared with itself gives false, and an id the registry lacks goes last
    // without failing.
    Load({Entry("l1", "fishing", "f", "[1, 2, 3]", 0), Entry("l3", "fishing", "f", "[1, 2, 3]", 0)},
         R"({"l1": 1, "l3": 3})");
    EXPECT_TRUE(AchievementsUIBehaviour::TrophiesCompare("l3", "l1"));
    EXPECT_FALSE(AchievementsUIBehaviour::TrophiesCompare("l1", "l3"));
    EXPECT_FALSE(AchievementsUIBehaviour::TrophiesCompare("l1", "l1"));
    EXPECT_TRUE(AchievementsUIBehaviour::TrophiesCompare("l1", "achievement_unknown")) << "no record: no trophy";
    EXPECT_FALSE(AchievementsUIBehaviour::TrophiesCompare("achievement_unknown", "l1"));
}

// Places are dense: a tie does not use up the places after it. For 10, 10, 8, 5, 5 the two tens
// share 1, the eight takes 2 and not 3, and both fives take 3. The values are given from high to
// low, and Place writes into the list it is handed.
TEST(PlayerStatPlaces, EqualValuesShareAPlaceAndTheNextDropTakesTheNext) {
    struct Case {
        std::vector<int> values;
        std::vector<int> places;
    };
    const std::vector<Case> cases = {
        {{10, 10, 8, 5, 5}, {1, 1, 2, 3, 3}},
        {{7, 7, 3}, {1, 1, 2}},
        {{4}, {1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<PlayerStatElementUIBehaviour::Data> list;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            list.emplace_back("place-test-" + std::to_string(i), c.values[i]);
        }
        PlayerStatElementUIBehaviour::Data::Place(list);
        std::vector<int> places;
        for (const auto& d : list) {
            places.push_back(d.place);
        }
        EXPECT_EQ(places, c.places);
    }
    // This is a plain TEST with no fixture to clean up after it, so the static user data is
    // cleared by hand at the end.
    MainManager::UserData::ResetStaticParams();
}

// --- on the farm -------------------------------------------------------------------

class AchievementsOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    AchievementsOnTheFarm() : OpenFarmFixture("achievements") {}
    // The farm is opened before each test body, so the bodies can use the map, the HUD and the
    // window at once. A derived fixture that overrides this has to call it first.
    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    // This is null while there is no map. The tap helpers dereference it unchecked, so they belong
    // after the farm has opened.
    static OutmapAchievementsBehaviour* Building() {
        MapObjectsManager* map = MapObjectsManager::Singleton();
        return map != nullptr ? map->achievements.Get() : nullptr;
    }
    static BaseUIBehaviour* Frame() { return UIManager::Singleton()->achievementsUI.Get(); }
    static AchievementsUIBehaviour* Window() { return AchievementsUIBehaviour::Current(); }
    // A window still sliding in or out is active but not yet shown; waiting for this keeps a test
    // from touching rows in mid-transition.
    static bool Shown() { return Frame() != nullptr && Frame()->isActive() && !Frame()->isInTransition(); }

    // The player's tap on the building, as the map's tap router hands it on.
    void TapTheBuilding() {
        BaseMapObjectBehaviour& base = *Building()->baseMapObjectBehaviour;
        testsupport::TapOutmapObject(base);
    }
    // Frames without game time: the reload's wait stands still while the
    // answer travels.
    bool StepUntilStill(const std::function<bool()>& done) {
        // The old frame length is put back even when the condition was not reached, because the
        // window's transition needs game time to finish.
        const double frame = harness->frameSeconds();
        harness->SetFrameSeconds(0.0);
        const bool reached = StepUntil(done);
        harness->SetFrameSeconds(frame);
        return reached;
    }
    // The wait has two stages. The answer is awaited with game time frozen, so however slow the
    // machine is the 0.3 s limit cannot run out first and open the window on old data. Then time
    // runs again until the transition is over. The asserts leave only this helper, not the calling
    // test.
    void OpenByTap() {
        TapTheBuilding();
        ASSERT_TRUE(StepUntilStill([] { return !Window()->isRequestLoading(); }));
        ASSERT_TRUE(StepUntil([] { return Shown(); }));
    }
    // Rows that are inactive are passed over even if they still carry the id, so null means "not
    // visible now". The fishing tab's rows are found here too, as that tab uses the same scroll
    // rect.
    static AchievementsElementUIBehaviour* Row(const std::string& id) {
        for (auto* row : Window()->achievementsScrollRect->gameObject().GetComponentsInChildren<AchievementsElementUIBehaviour>()) {
            if (row->name_id == id && row->gameObject().activeInHierarchy()) {
                return row;
            }
        }
        return nullptr;
    }
    // A hidden indicator reads as 0 without looking at its text. A shown one must hold a plain
    // number, since std::stoi throws on anything else.
    static int Badge(const engine::Ref<AchievementTabUIBehaviour>& tab) {
        return tab->indicator->activeSelf() ? std::stoi(tab->indicatorText->text()) : 0;
    }
    // The count runs from the opening of the farm, so a test takes it beforehand and compares with
    // the difference.
    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }
    // Every picture and text the window and the building asked for is in the world.
    static void ExpectNoneOfOursMissing() {
        // The names are searched for as parts of the missing ones, so "trophy" also catches a
        // longer name that contains it. Missing content that has nothing to do with achievements
        // does not fail the test.
        std::vector<std::string> ours = {"trophy", "trophie_background", "outmap_achievements", "ACHIEVEMENT"};
        for (const auto& [id, e] : AchievementsManager::achievements()) {
            ours.push_back(e.info.icon.value_or(id));
        }
        for (const auto* names : {&MissingContent::Pictures(), &MissingContent::Texts()}) {
            for (const std::string& missing : *names) {
                for (const std::string& mine : ours) {
                    EXPECT_EQ(missing.find(mine), std::string::npos) << missing;
                }
            }
        }
    }
};

// The nine are the six on the main tab plus one each for fishing, activity and islands. The badge
// is up from the start because two of them are ready: chicken with 5 of 5 and fishing with 6 of 5.
TEST_F(AchievementsOnTheFarm, TheColdStartFillsTheRegistryAndTheBadgeStandsOverTheBuilding) {
    ASSERT_NE(Building(), nullptr) << "the building stands on the farm";
    EXPECT_EQ(AchievementsManager::achievements().size(), 9u);
    const AchievementEntity& chicken = AchievementsManager::achievements().at("achievement_chicken");
    EXPECT_EQ(chicken.info.icon, "animal_chicken_adult");
    EXPECT_EQ(chicken.progress, 5);
    EXPECT_TRUE(chicken.IsCollectable());
    EXPECT_TRUE(Building()->isShieldShown());

    // On a visited farm the registry's own rule keeps the badge off.
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    // The change of mode has to be followed by this call before the badge is read, as it is what
    // works the badge out anew.
    AchievementsManager::UpdateAchievementsShield();
    EXPECT_FALSE(Building()->isShieldShown());
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
}

// Visiting matters here: the registry's own rule would keep the badge off, so a badge that comes
// up can be put down to the notice alone. An absent section, an empty one and an unknown id must
// all pass without a toast.
TEST_F(AchievementsOnTheFarm, AnAnswersNoticeShowsTheNotificationAndTheBadgeEvenWhileVisiting) {
    HudNotificationManager* toasts = UIManager::Singleton()->hudNotificationManager.Get();
    ASSERT_NE(toasts, nullptr);
    struct Case {
        const char* what;
        const char* notice;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"no section", R"({})", false},
        {"an empty array", R"({"Achievement_bonus": []})", false},
        {"an id the registry lacks", R"({"Achievement_bonus": [{"sname": "achievement_unknown"}]})", false},
        {"a known id", R"({"Achievement_bonus": [{"sname": "achievement_wheat"}]})", true},
    };
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The badge is already up on the opened farm and a case may leave it up, so it is lowered
        // by hand before each notice.
        Building()->SetShield(false);
        // Toasts from earlier steps may still be visible, so the check is on the growth in number,
        // not on the number itself.
        const std::size_t before = toasts->visibleNotifications.size();
        WWWManager::CallbackBase(Json(c.notice));
        harness->Step();
        EXPECT_EQ(toasts->visibleNotifications.size(), before + (c.shown ? 1 : 0));
        EXPECT_EQ(Building()->isShieldShown(), c.shown);
    }
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
    EXPECT_EQ(AchievementsManager::achievements().at("achievement_wheat").progress, 2) << "a notice moves no total";
    // The toast says so, under the achievement's own icon.
    ASSERT_FALSE(toasts->visibleNotifications.empty());
    // A new toast is added at the end, so the last one belongs to the known id, which is the last
    // case of the table.
    const HudNotificationUIBehaviour* toast = toasts->visibleNotifications.back().Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text->text(), LocalizationManager::GetText("NOTICE_NEW_ACHIEVEMENT"));
    EXPECT_NE(toast->text->text(), "NOTICE_NEW_ACHIEVEMENT") << "the world has the text";
    ASSERT_NE(toast->image->sprite(), nullptr);
    EXPECT_EQ(toast->image->sprite()->name,
              MainManagerSprites::LoadSpriteIcon(*AchievementsManager::achievements().at("achievement_wheat").info.icon)->name);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(toast->image->sprite()));
}

TEST_F(AchievementsOnTheFarm, TheBuildingsTapOpensTheTabsWithTheirRowsAndBadges) {
    OpenByTap();
    AchievementsUIBehaviour& w = *Window();
    EXPECT_EQ(w.selectedTab(), Tab::Achievement);
    // Ready first (chicken), then by what is left (wheat 1, apple 6), then untouched by sort.
    EXPECT_EQ(w.mainScrollRectNameIds, (std::vector<std::string>{"achievement_chicken", "achievement_wheat",
                                                                   "achievement_apple", "achievement_corn",
                                                                   "achievement_cow", "achievement_bread"}));
    // A tab's badge counts the ready records in its own categories: chicken on the main tab, the
    // fisher on fishing.
    EXPECT_EQ(Badge(w.achievementButton), 1);
    EXPECT_EQ(Badge(w.fishingButton), 1);
    EXPECT_EQ(Badge(w.activityButton), 0);
    // The text is kept up to date at "0" while the indicator itself is hidden.
    EXPECT_EQ(w.activityButton->indicatorText->text(), "0");
    EXPECT_EQ(Badge(w.islandButton), 0);
    struct Case {
        Tab tab;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {Tab::Fishing, {"achievement_fisher"}},
        {Tab::Activity, {"achievement_orders"}},
        {Tab::Island, {"achievement_islands"}},
        {Tab::Trophies, {}},
    };
    // Selecting a tab rebuilds the id list at once, without a frame in between. The trophies are
    // empty because no tier has been collected yet.
    for (const Case& c : cases) {
        w.selectedTab(c.tab);
        EXPECT_EQ(w.mainScrollRectNameIds, c.rows) << static_cast<int>(c.tab);
        EXPECT_EQ(w.selectedScrollRect()->realElementsCount(), static_cast<int>(c.rows.size()));
    }
    // The ranking fills a list of its own, of players instead of ids, and swaps the visible scroll
    // rect: the rank list on, the achievements list off.
    w.selectedTab(Tab::Rank);
    ASSERT_EQ(w.mainScrollRectPlayersStat.size(), 4u) << "the player and the default world's three neighbours";
    EXPECT_EQ(w.mainScrollRectPlayersStat[0].place, 1);
    EXPECT_TRUE(w.rankScrollRect->gameObject().activeSelf());
    EXPECT_FALSE(w.achievementsScrollRect->gameObject().activeSelf());

    // Closing takes a transition, so the tab is read after the frame has gone inactive; by then
    // the selection is back to None.
    ASSERT_TRUE(Frame()->PressBackButton());
    ASSERT_TRUE(StepUntil([] { return !Frame()->isActive(); }));
    EXPECT_EQ(w.selectedTab(), Tab::None);

    ExpectNoneOfOursMissing();
}

// Collecting is done on the client first and told to the server afterwards. Experience, level, row
// and badge have all changed by the time the click returns; the rank points are the exception and
// come with the server's answer.
TEST_F(AchievementsOnTheFarm, CollectingATierPaysItTellsTheServerAndTheRowMovesToTheNext) {
    OpenByTap();
    AchievementsUIBehaviour& w = *Window();
    AchievementsElementUIBehaviour* row = Row("achievement_chicken");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->button->gameObject().activeSelf());
    EXPECT_FALSE(row->progressBar->gameObject().activeSelf());
    ASSERT_GE(row->m_Rewards.size(), 2u);
    EXPECT_EQ(row->m_Rewards[0].name_id, "xp") << "experience first";
    const int xp = ProfileManager::xp();

    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    // Other icons may already be on their way to the HUD, so the ones this click adds are those
    // after the old count.
    const std::size_t flyingBefore = testsupport::FlyingIcons(*hud).size();
    row->button->onClick().Emit();
    EXPECT_EQ(ProfileManager::xp(), xp + 6) << "paid at once";
    // Each reward flies to the HUD: experience with its amount, the trophy without.
    std::vector<std::pair<std::string, int>> flights;
    const std::vector<MovingUIBehaviour*> flying = testsupport::FlyingIcons(*hud);
    for (std::size_t i = flyingBefore; i < flying.size(); ++i) {
        flights.emplace_back(flying[i]->GetResourceId(), flying[i]->GetResourceCount());
    }
    EXPECT_EQ(flights, (std::vector<std::pair<std::string, int>>{{"xp", 6}, {"trophy", 0}}));
    EXPECT_EQ(AchievementsManager::achievements().at("achievement_chicken").lvl, 1);
    // Level 1 makes the second tier the current one. With 5 of 20 it is not ready, so the button
    // gives way to the bar, and the tab's badge drops from 1 to 0.
    EXPECT_FALSE(row->button->gameObject().activeSelf()) << "5 of the next 20";
    EXPECT_TRUE(row->progressBar->gameObject().activeSelf());
    EXPECT_EQ(row->progressBar->GetMax(), 20);
    EXPECT_EQ(Badge(w.achievementButton), 0);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Achievement/get_bonus").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("Achievement/get_bonus")[0].Param("mastery_id"), "achievement_chicken");
    ASSERT_TRUE(StepUntil([] { return ProfileManager::trophies == 1; })) << "the answer's rank points";
    EXPECT_TRUE(Building()->isShieldShown()) << "the fishing tier still waits";

    // One collected tier is enough for a place among the trophies; the record need not be
    // finished.
    w.selectedTab(Tab::Trophies);
    EXPECT_EQ(w.mainScrollRectNameIds, (std::vector<std::string>{"achievement_chicken"}));
    harness->Step(2);
    ExpectNoneOfOursMissing();
}

TEST_F(AchievementsOnTheFarm, TheCollectButtonsHighlightFollowsTheFingerAndIsBackToNormalOnceNothingWaits) {
    OpenByTap();
    AchievementsElementUIBehaviour* row = Row("achievement_chicken");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->button->gameObject().activeSelf());
    // The same component is the button's target graphic, so the press states the button sets
    // arrive here and are passed to the graphics in its targets.
    auto* highlight = row->button->gameObject().GetComponent<TargetUIBehaviour>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(row->button->targetGraphic(), highlight);
    ASSERT_FALSE(highlight->targets.empty());
    const engine::Graphic* face = highlight->targets.front().graphic.Get();
    ASSERT_NE(face, nullptr);

    // The finger down on the button presses it, its face darkened; lifted,
    // the tier is collected and the button, nothing left to collect, rests.
    constexpr int kFinger = 4;
    const engine::Vector2 at = testsupport::CentreOf(*row->button);
    engine::Input::FeedTouchDown(kFinger, at);
    // The touch is only queued by the feed call; the step is what delivers it, so down and up each
    // need a frame of their own.
    harness->Step();
    EXPECT_EQ(highlight->state(), TargetUIBehaviour::State::Pressed);
    EXPECT_FLOAT_EQ(face->canvasRendererColor().r, BuiltInLook::kPressedTint.r);
    EXPECT_FLOAT_EQ(face->canvasRendererColor().g, BuiltInLook::kPressedTint.g);
    engine::Input::FeedTouchUp(kFinger, at);
    harness->Step();
    EXPECT_EQ(AchievementsManager::achievements().at("achievement_chicken").lvl, 1) << "the tap collected";
    // The button is hidden in the very tap that pressed it. Its state must still return to Normal,
    // or it would come back darkened when the next tier is ready.
    EXPECT_FALSE(row->button->gameObject().activeSelf());
    EXPECT_EQ(highlight->state(), TargetUIBehaviour::State::Normal);

    // A state code holds (Selected sticks through the control's own tints)
    // is put back too when the row's tier is taken.
    Window()->selectedTab(Tab::Fishing);
    harness->Step(2);
    row = Row("achievement_fisher");
    ASSERT_NE(row, nullptr);
    highlight = row->button->gameObject().GetComponent<TargetUIBehaviour>();
    ASSERT_NE(highlight, nullptr);
    // Selected is set from code and the click is emitted directly, so there is no finger whose
    // lifting could reset the state. What brings it back to Normal is the row's own refresh after
    // the tier is taken (6 of 25, not ready).
    highlight->SetState(TargetUIBehaviour::State::Selected);
    row->button->onClick().Emit();
    EXPECT_FALSE(row->button->gameObject().activeSelf()) << "6 of the next 25";
    EXPECT_EQ(highlight->state(), TargetUIBehaviour::State::Normal);
}

// The answer is held back so that the wait runs out first. The window then opens on the old total
// of 2, and the late answer has to update the rows without closing the window, moving the list or
// starting another request.
TEST_F(AchievementsOnTheFarm, ASlowReloadOpensWithTheLastAnswerAfterAMomentAndRefreshesInPlace) {
    const std::size_t loads = Sent("Achievement/get");
    testserver::Behaviour slow;
    slow.hold = true;
    slow.body = R"({"status": true, "list": [)" +
                Entry("achievement_wheat", "crops_fruits", "agro_wheat", "[3, 15, 40]", 9, 1) +
                R"(], "profile": {"MasteryComplete": {"achievement_wheat": 1}}})";
    server.Script("Achievement/get", slow);
    TapTheBuilding();
    TapTheBuilding();
    // Half the wait is 0.15 s of game time, safely inside the limit, so the window must still be
    // closed.
    harness->StepSeconds(AchievementsUIBehaviour::kReloadWait * 0.5);
    EXPECT_FALSE(Frame()->isActive()) << "within the wait the window waits for the answer";
    ASSERT_TRUE(server.WaitForHeld("Achievement/get", 1, 5000));
    ASSERT_TRUE(StepUntil([] { return Shown(); }));
    EXPECT_EQ(Sent("Achievement/get"), loads + 1) << "two taps within one reload start one";
    AchievementsElementUIBehaviour* row = Row("achievement_wheat");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->progressBar->value(), 2) << "the last answer's total";
    // The player scrolls down the list before the answer comes.
    ScrollRectUIBehaviour* list = Window()->achievementsScrollRect.Get();
    const float start = list->contentOffsetX();
    // The list has to be moved away from its start first. If it still stood there, a refresh that
    // jumps back to the start would look the same as one that keeps the place.
    list->MoveToElement(list->realElementsCount() - 1, true);
    harness->Step(20);
    const float offset = list->contentOffsetX();
    ASSERT_GT(std::abs(offset - start), 1.0f) << "the list moved";

    server.Release("Achievement/get");
    ASSERT_TRUE(StepUntil([] { return AchievementsManager::achievements().at("achievement_wheat").progress == 9; }));
    harness->Step();
    EXPECT_TRUE(Shown());
    row = Row("achievement_wheat");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->progressBar->value(), 9) << "refreshed where it stands";
    // The scripted answer has wheat at level 1, so the bar now runs to the second requirement: 9
    // of 15.
    EXPECT_EQ(row->progressBar->GetMax(), 15);
    EXPECT_EQ(Window()->achievementsScrollRect->contentOffsetX(), offset);
    EXPECT_FALSE(list->dontScrollToStartOnReset) << "the list's own setting back";
    EXPECT_EQ(Window()->previousData["list"][0]["total"].AsInt(), 9);

    // A tap while the window is the one shown reloads nothing.
    TapTheBuilding();
    harness->Step(3);
    EXPECT_EQ(Sent("Achievement/get"), loads + 1);
}

TEST_F(AchievementsOnTheFarm, AnAnswerSentBeforeATierWasCollectedDoesNotOfferItAgain) {
    OpenByTap();
    // The answer as the server gave it before the tier was paid (one more
    // egg counted since).
    testserver::Behaviour slow;
    // The held answer is out of date on purpose: a total of 6 with an empty mastery map. Taken at
    // its word, level 0 with 6 of 5 would make the first tier ready again.
    slow.hold = true;
    slow.body = R"({"status": true, "list": [)" +
                Entry("achievement_chicken", "animalgoods", "chicken", "[5, 20, 50]", 6, 5) +
                R"(], "profile": {"MasteryComplete": {}}})";
    server.Script("Achievement/get", slow);
    ASSERT_TRUE(Frame()->PressBackButton());
    ASSERT_TRUE(StepUntil([] { return !Frame()->isActive(); }));
    // The reload goes out, the window opens with the last answer past the
    // wait, and the tier is collected before the reload's answer comes.
    TapTheBuilding();
    harness->Step(2);
    ASSERT_TRUE(server.WaitForHeld("Achievement/get", 1, 5000));
    ASSERT_TRUE(StepUntil([] { return Shown(); }));
    const int xp = ProfileManager::xp();
    AchievementsElementUIBehaviour* row = Row("achievement_chicken");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->button->gameObject().activeSelf());
    row->button->onClick().Emit();
    ASSERT_TRUE(StepUntil([&] { return Sent("Achievement/get_bonus") == 1; }));
    server.Release("Achievement/get");
    // The new total shows that the late answer has been taken in. Checking the level before that
    // would prove nothing, as the answer might still be on its way.
    ASSERT_TRUE(StepUntil([] { return AchievementsManager::achievements().at("achievement_chicken").progress == 6; }));
    harness->Step(2);
    // The total follows the answer, but the level does not fall back from 1 to 0. Together with
    // the single payment of 6 checked below, this means a tier is paid once.
    EXPECT_EQ(AchievementsManager::achievements().at("achievement_chicken").lvl, 1);
    row = Row("achievement_chicken");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->button->gameObject().activeSelf()) << "the paid tier is not offered again";
    EXPECT_EQ(ProfileManager::xp(), xp + 6);
}

TEST_F(AchievementsOnTheFarm, WhileTheLevelUpWindowIsShownAReloadOpensNothing) {
    MainManager::settings->is_clear_window_queue_after_level_up = true;
    UIManager* ui = UIManager::Singleton();
    // The level-up window is shown by the name of its game object, so its frame is looked up there
    // first, and a missing window ends the test early.
    BaseUIBehaviour* levelUp =
        ui->levelUpUI ? ui->levelUpUI->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(ui->Show(levelUp->gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return UIManager::IsCurrentWindowLevelUp(); }));
    testserver::Behaviour slow;
    slow.hold = true;
    server.Script("Achievement/get", slow);
    TapTheBuilding();
    // Opening has two chances, when the wait runs out and when the answer arrives. Twice the wait
    // (0.6 s) covers the first while the answer is still held; releasing it covers the second.
    harness->StepSeconds(AchievementsUIBehaviour::kReloadWait * 2);
    EXPECT_FALSE(Frame()->isActive()) << "past the wait";
    ASSERT_TRUE(server.WaitForHeld("Achievement/get", 1, 5000));
    server.Release("Achievement/get");
    ASSERT_TRUE(StepUntil([] { return !Window()->isRequestLoading(); }));
    harness->Step(3);
    EXPECT_FALSE(Frame()->isActive()) << "nor when the answer comes";
}

// A registry of the test's own beside the world's: a "recipes" achievement
// counting a product the game does not know (ready), one at its last tier
// (two of two), one whose final tier is ready, and one in progress.
class AchievementsOfOurOwn : public AchievementsOnTheFarm {
protected:
    void SetUp() override {
        AchievementsOnTheFarm::SetUp();
        // An assert that fails in the base SetUp returns from that function only, so it is asked
        // for here before anything relies on an open farm.
        if (HasFatalFailure()) {
            return;
        }
        // This takes the place of the world's records. By the numbers: the unknown recipe is ready
        // (5 of 1), ours_done has collected both its tiers, ours_last stands at its second tier
        // and is ready (5 of 2), and ours_going has 4 of 10.
        Load({Entry("ours_unknown_recipe", "recipes", "recipe_nobody_bakes", "[1, 2]", 5),
              Entry("ours_done", "plants", "agro_wheat", "[1, 2]", 9, 0, R"([{"xp": 1}, {"xp": 2}])"),
              Entry("ours_last", "plants", "agro_corn", "[1, 2]", 5, 0, R"([{"xp": 3}, {"xp": 4}])"),
              Entry("ours_going", "plants", "agro_wheat", "[10, 20]", 4)},
             R"({"ours_done": 2, "ours_last": 1})");
        // The reload answers the world's ids, none of ours: the totals stay.
        OpenByTap();
    }
    static std::vector<std::string> RowsOf(Tab tab) {
        // The tab stays selected afterwards, so a later look at rows or badges sees the window as
        // this call left it.
        Window()->selectedTab(tab);
        return Window()->mainScrollRectNameIds;
    }
};

TEST_F(AchievementsOfOurOwn, AnUnknownRecipeIsListedNowhereAndADoneOneOnlyAmongTheTrophies) {
    for (const Tab tab : {Tab::Achievement, Tab::Fishing, Tab::Activity, Tab::Island, Tab::Trophies}) {
        const std::vector<std::string> rows = RowsOf(tab);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "ours_unknown_recipe"), 0) << static_cast<int>(tab);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "ours_done"), tab == Tab::Trophies ? 1 : 0)
            << static_cast<int>(tab);
    }
    EXPECT_EQ(RowsOf(Tab::Achievement), (std::vector<std::string>{"ours_last", "ours_going"}));
    // The record itself still counts as ready. It is the window that leaves it out of both the
    // rows and the badge, so the badge is 1 and not 2.
    EXPECT_TRUE(AchievementsManager::achievements().at("ours_unknown_recipe").IsCollectable());
    EXPECT_EQ(Badge(Window()->achievementButton), 1) << "only the last tier of ours_last counts";
    for (const auto& tab : {Window()->fishingButton, Window()->activityButton, Window()->islandButton}) {
        EXPECT_EQ(Badge(tab), 0);
    }
}

// Taking the last tier does not rebuild the list. The same row stays where it is, without a
// button, its bar at 5 of 2; selecting a tab is what moves the record over to the trophies.
TEST_F(AchievementsOfOurOwn, TheFinalTierCollectedLeavesTheLastTiersBarUntilTheListIsBuiltAgain) {
    AchievementsElementUIBehaviour* row = Row("ours_last");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->button->gameObject().activeSelf());
    row->button->onClick().Emit();
    EXPECT_EQ(AchievementsManager::achievements().at("ours_last").lvl, 2);
    EXPECT_FALSE(row->button->gameObject().activeSelf()) << "nothing more to collect";
    ASSERT_TRUE(row->progressBar->gameObject().activeSelf());
    EXPECT_EQ(row->progressBar->GetMax(), 2) << "the last tier's bar";
    EXPECT_EQ(row->progressBar->value(), 5);
    EXPECT_EQ(Row("ours_last"), row) << "still listed";
    EXPECT_EQ(Badge(Window()->achievementButton), 0);
    // Built again, the list has it among the trophies only.
    const std::vector<std::string> trophies = RowsOf(Tab::Trophies);
    EXPECT_EQ(std::count(trophies.begin(), trophies.end(), "ours_last"), 1);
    EXPECT_EQ(RowsOf(Tab::Achievement), (std::vector<std::string>{"ours_going"}));
}

TEST_F(AchievementsOfOurOwn, ATrophyRowShowsItsLevelItsBackgroundAndItsIcon) {
    Window()->selectedTab(Tab::Trophies);
    harness->Step(2);
    ASSERT_FALSE(Window()->mainScrollRectNameIds.empty());
    EXPECT_EQ(Window()->mainScrollRectNameIds.front(), "ours_done") << "the higher level first";
    const TrophiesElementUIBehaviour* shown = nullptr;
    // The first trophy is picked by its position in the list, not by the order of the components,
    // which need not match; rows that are not visible are skipped.
    for (const auto* row : Window()->trophiesScrollRect->gameObject().GetComponentsInChildren<TrophiesElementUIBehaviour>()) {
        if (row->gameObject().activeInHierarchy() && row->realNumber() == 0) {
            shown = row;
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->levelText->text(), LocalizationManager::GetText("ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_LEVEL_TEXT", "2"));
    ASSERT_NE(shown->trophieBackground->sprite(), nullptr);
    // The level also chooses the background: its number is the ending of the sprite's name, here 2
    // for two collected tiers.
    EXPECT_EQ(shown->trophieBackground->sprite()->name, MainManagerSprites::LoadSpriteIcon("trophie_background_2")->name);
    ASSERT_NE(shown->itemImage->sprite(), nullptr);
    const std::string icon = AchievementsManager::achievements().at("ours_done").info.icon.value_or("");
    EXPECT_EQ(shown->itemImage->sprite()->name, MainManagerSprites::LoadSpriteIcon(icon)->name);
}

TEST_F(AchievementsOnTheFarm, ThePlayersLineShowsItsPlaceUpToTheLastCountedAndTakesItsPlacesColour) {
    OpenByTap();
    Window()->selectedTab(Tab::Rank);
    harness->Step(2);
    PlayerStatElementUIBehaviour* line = nullptr;
    for (auto* row : Window()->rankScrollRect->gameObject().GetComponentsInChildren<RankElementUIBehaviour>()) {
        if (row->gameObject().activeInHierarchy()) {
            line = row->playerStatUI.Get();
        }
    }
    ASSERT_NE(line, nullptr);
    // Colours are looked up by place, with index 0 for places that have no colour of their own, so
    // the table needs at least the entries 0, 1 and 2.
    ASSERT_GE(line->colors.size(), 3u);
    EXPECT_EQ(line->placeText->text(), "1") << "the player alone";
    EXPECT_EQ(line->valueText->text(), std::to_string(ProfileManager::trophies));
    EXPECT_EQ(line->background->color(), line->colors[1]);
    struct Case {
        int place;
        int maxPlace;
        const char* text;
        bool shown;
        std::size_t colour;
    };
    // A place beyond the last counted one is shown as that limit with a plus: 7 with a limit of 5
    // gives "5+", while exactly 5 stays "5". Place 0 means unranked and hides the text, leaving
    // the value visible.
    const Case cases[] = {
        {2, 100, "2", true, 2},
        {7, 5, "5+", true, 0},
        {5, 5, "5", true, 0},
        {0, 5, "0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerStatElementUIBehaviour::Data d(WWWRequestManager::myUID, 42);
        d.place = c.place;
        // The limit must be set before the data is handed over, because the text is written at
        // that moment.
        line->maxPlace = c.maxPlace;
        line->data(d);
        EXPECT_EQ(line->placeText->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(line->placeText->text(), c.text);
        }
        EXPECT_EQ(line->valueText->text(), "42");
        EXPECT_EQ(line->background->color(), line->colors[c.colour < line->colors.size() ? c.colour : 0]);
    }
}

}  // namespace
