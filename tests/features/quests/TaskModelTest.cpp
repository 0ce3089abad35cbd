// A quest task as the server sends it and as its row reads it: what the
// parser keeps, the icon looked up through the table (the built-in rows and
// the text asset's), the goal, the overall progress that follows the level
// and the holdings, and the show and home buttons at home and on a visit.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/core/MainManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/net/ProfileManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Feeds JSON text to the task parser and checks the result in two groups of tests. The plain tests
// need no world: they cover the parsed fields, the icon table and the update of a task by a newer
// definition. The tests on the fixture open the farm first, because goals, progress and buttons
// depend on the player's level, the barn and the place being visited. The icon table is static and
// outlives a test, so the tests that change it or count on the built-in rows reset it before they
// parse.
TaskEntity::Info Parse(const std::string& text, bool completed = false, bool isStorybook = false) {
    return TaskEntity::Info(engine::JSONNode::Parse(text), completed, isStorybook);
}

TEST(TaskModel, ParsedFieldsByEntry) {
    // The expected icon names below come from the built-in rows; rows left over from a text asset
    // would change them.
    TaskEntity::ResetStaticParams();
    // The rows fill these members by position, so a member added or moved here has to be added or
    // moved in every row.
    struct Case {
        const char* name;
        const char* json;
        bool completed, isStorybook;
        std::optional<std::string> name_id, type;
        std::string target;
        bool isGroup;
        int count, progress, instant, questId;
        std::string iconKey, iconName;
        std::optional<std::string> specialIcon;
    };
    // Without the completed flag the icon key is made from quest_id and sort: 101 and 4 give
    // q101_t4_big.png. A missing quest_id is written as 0, while a missing sort leaves nothing
    // after the t, hence q0_t_big.png. With the flag the key comes from the id instead: t1t2 gives
    // _t1_t2.png and a plain 2 gives 2.png. The flag also lifts progress 1 to the count of 6,
    // except for a storybook task.
    const std::vector<Case> cases = {
        {"group target, numbers as texts",
         R"({"id": "1", "quest_id": "101", "attach_event": "plant", "attached_to": "group_agro", "count": "5",
             "progress": 2, "cost": 3, "sort": 4})",
         false, false, "1", "plant", "agro", true, 5, 2, 3, 101, "q101_t4_big.png", "group_agro", std::nullopt},
        {"a reward waiting counts the task done, the key from its id",
         R"({"id": "t1t2", "attach_event": "addToSklad", "attached_to": "material_wheat", "count": 6,
             "progress": 1})",
         true, false, "t1t2", "addToSklad", "material_wheat", false, 6, 6, 0, 0, "_t1_t2.png", "material_wheat",
         std::nullopt},
        {"a storybook task waiting keeps its progress",
         R"({"id": "2", "attach_event": "collect", "attached_to": "material_egg", "count": 3, "progress": 1})", true,
         true, "2", "collect", "material_egg", false, 3, 1, 0, 0, "2.png", "material_egg", std::nullopt},
        {"an icon of its own", R"({"id": "3", "attach_event": "buy", "count": 1, "task_icon": "material_corn"})",
         false, false, "3", "buy", "", false, 1, 0, 0, 0, "q0_t_big.png", "", "material_corn"},
        {"an icon named by a number reads as its text",
         R"({"id": "6", "attach_event": "buy", "count": 1, "task_icon": 7})", false, false, "6", "buy", "", false, 1,
         0, 0, 0, "q0_t_big.png", "", "7"},
        {"a dash names no icon", R"({"id": "4", "attach_event": "cutdown", "count": 2, "task_icon": "-"})", false,
         false, "4", "cutdown", "", false, 2, 0, 0, 0, "q0_t_big.png", "tree_apple_withered", std::nullopt},
        {"an empty icon names none", R"({"attach_event": "move", "task_icon": ""})", false, false, std::nullopt,
         "move", "", false, 0, 0, 0, 0, "q0_t_big.png", "quest_move", std::nullopt},
        {"a number that is no number", R"({"id": "5", "attach_event": "open", "count": "many", "cost": "x"})",
         false, false, "5", "open", "", false, 0, 0, 0, 0, "q0_t_big.png", "quest_open_territory", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TaskEntity::Info info = Parse(c.json, c.completed, c.isStorybook);
        EXPECT_EQ(info.name_id, c.name_id);
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.string_value, c.target);
        EXPECT_EQ(info.isGroup, c.isGroup);
        EXPECT_EQ(info.int_value, c.count);
        EXPECT_EQ(info.progress, c.progress);
        EXPECT_EQ(info.instant, c.instant);
        EXPECT_EQ(info.questId, c.questId);
        EXPECT_EQ(info.m_IconKey, c.iconKey);
        // This name is worked out from kind and target even when the task has an icon of its own;
        // that one is kept apart in the next field.
        EXPECT_EQ(info.m_IconSpriteName, c.iconName);
        EXPECT_EQ(info.m_SpecialIconSpriteName, c.specialIcon);
        EXPECT_EQ(info.isFromCompleted, c.completed);
    }
}

// An empty id or kind counts as a missing one, so of the six entries just the first and the last
// get through, in the order they were sent.
TEST(TaskModel, ArrayKeepsOnlyTasksWithAnIdAndAKind) {
    const auto tasks = TaskEntity::Info::ParseArray(
        engine::JSONNode::Parse(R"([{"id": "1", "attach_event": "plant"}, {"attach_event": "plant"},
            {"id": "2"}, {"id": "", "attach_event": "plant"}, {"id": "3", "attach_event": ""},
            {"id": "4", "attach_event": "collect"}])"),
        false, false);
    // Stops the test on a wrong size, since the next lines index into the vector.
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].name_id, "1");
    EXPECT_EQ(tasks[1].name_id, "4");
    // A node that is not an array, or a default-made one, yields an empty list and no error.
    EXPECT_TRUE(TaskEntity::Info::ParseArray(engine::JSONNode::Parse(R"({"id": "1"})"), false, false).empty());
    EXPECT_TRUE(TaskEntity::Info::ParseArray(engine::JSONNode(), false, false).empty());
}

// A row may be keyed by kind and target joined with an underscore, by the kind alone or by the
// target alone. When none matches, the target itself serves as the icon name, as with
// material_bread.
TEST(TaskModel, IconNameByKindAndTarget) {
    TaskEntity::ResetStaticParams();
    const struct {
        const char* kind;
        const char* target;
        const char* icon;
    } cases[] = {
        {"find_droppable_material", "agro_plot", "quest_find_material_plot"},  // kind and target
        {"cutdown", "tree_pear", "tree_apple_withered"},                      // the kind's row
        {"collect", "agro", "group_agro"},                                    // the target's row
        {"produce", "material_bread", "material_bread"},                      // no row: the target
        {"collect_fruits", "group_tree", "quest_collect_fruits"},
        {"collect_fruits", "tree", "tree_apple"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.target);
        EXPECT_EQ(TaskEntity::Info::GetIconNameForTask(c.kind, c.target, false), c.icon);
    }
    // A group target loses its prefix, so a row keyed with "group_" is not
    // reached through a parsed task.
    bool isGroup = false;
    std::string target;
    // Splits the text into its two output arguments: the flag says whether the prefix was there,
    // the target receives what is left.
    TaskEntity::Info::ConvertAttachedTo("group_tree", isGroup, target);
    EXPECT_TRUE(isGroup);
    EXPECT_EQ(target, "tree");
    // The direct lookup above gave quest_collect_fruits for group_tree. The parser strips the
    // prefix before it looks up, so here the target is tree and the icon tree_apple.
    EXPECT_EQ(Parse(R"({"id": "1", "attach_event": "collect_fruits", "attached_to": "group_tree"})").m_IconSpriteName,
              "tree_apple");
    EXPECT_EQ(Parse(R"({"id": "1", "attach_event": "collect", "attached_to": "group_agro"})").m_IconSpriteName,
              "group_agro");
    // The number of built-in rows. The tests with a text asset build on it: one added row makes
    // 22.
    EXPECT_EQ(TaskEntity::taskToIconNameDict().size(), 21u);
}

// The text asset adds rows and replaces one only where it says "force_add";
// it is read once a cold start, and the reset brings the built-in table back.
TEST(TaskModel, IconTableTextAssetAddsAndForcesRowsOncePerColdStart) {
    testsupport::TempFolder resources("task-icons");
    // An output file stream does not create missing folders; without this the writes below would
    // fail silently.
    std::filesystem::create_directories(resources.Path() / "TextAssets");
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the loaded assets are dropped and the next read can find it.
    const auto write = [&](const std::string& text) {
        std::ofstream(resources.Path() / "TextAssets/task_icons_dictionary.txt") << text;
        engine::Resources::UnloadUnusedAssets();
    };
    engine::Resources::SetRoot(resources.Path());
    // Four entries, one for each outcome: move is forced over its row, open has a row and is not
    // forced, so it is ignored, plant_agro_wheat is new and is added, and the last has no flag and
    // is dropped. That makes 21 + 1 = 22 rows.
    write(R"([{"task_flag": "move", "icon": "icon_moved", "force_add": true},
             {"task_flag": "open", "icon": "icon_ignored"},
             {"task_flag": "plant_agro_wheat", "icon": "icon_new"},
             {"icon": "icon_without_flag"}])");
    // The reset has to come before the init: once the table is marked as read, InitStaticData
    // leaves it alone, as the second write below shows.
    TaskEntity::ResetStaticParams();
    TaskEntity::Info::InitStaticData();
    const auto& table = TaskEntity::taskToIconNameDict();
    EXPECT_EQ(table.at("move"), "icon_moved");
    EXPECT_EQ(table.at("open"), "quest_open_territory");
    EXPECT_EQ(table.at("plant_agro_wheat"), "icon_new");
    EXPECT_EQ(table.size(), 22u);
    // Kind plant and target agro_wheat join to plant_agro_wheat, the key of the row just added, so
    // a parsed task sees the asset's rows at once.
    EXPECT_EQ(Parse(R"({"id": "1", "attach_event": "plant", "attached_to": "agro_wheat"})").m_IconSpriteName,
              "icon_new");

    // The asset is now an object instead of an array, and its icon differs from the first one, so
    // the value found tells which text was read.
    write(R"({"a": {"task_flag": "move", "icon": "icon_again", "force_add": true}})");
    TaskEntity::Info::InitStaticData();
    EXPECT_EQ(table.at("move"), "icon_moved") << "read once a cold start";
    TaskEntity::ResetStaticParams();
    EXPECT_EQ(TaskEntity::taskToIconNameDict().at("move"), "quest_move");
    TaskEntity::Info::InitStaticData();
    EXPECT_EQ(TaskEntity::taskToIconNameDict().at("move"), "icon_again") << "an object's values read as entries";

    // Text that does not parse leaves the 21 built-in rows in place and still marks the table as
    // read.
    write("not json");
    TaskEntity::ResetStaticParams();
    TaskEntity::Info::InitStaticData();
    EXPECT_EQ(TaskEntity::taskToIconNameDict().size(), 21u);
    EXPECT_TRUE(TaskEntity::Info::isStaticDataInited());
    // The resources and the icon table are static state; both are reset so that a later test does
    // not start from this one's folder or rows.
    engine::Resources::ResetStaticParams();
    TaskEntity::ResetStaticParams();
}

// --- on the farm the client opens --------------------------------------------------------

class TaskOnFarm : public testsupport::OpenFarmFixture {
public:
    TaskOnFarm() : OpenFarmFixture("task-on-farm") {}
    // Runs before each test of this fixture, so their bodies begin with the farm open and the
    // world's start already done.
    void SetUp() override { OpenTheFarm(); }
};

// The world's own cold start: the farm bundle's icon text asset adds its row
// and forces another, and quest 33's task, sent without a name, reads its
// text from its localisation key.
TEST_F(TaskOnFarm, TheWorldsStartReadsItsIconAssetAndLocalisedTaskTexts) {
    EXPECT_TRUE(TaskEntity::Info::isStaticDataInited());
    const auto& table = TaskEntity::taskToIconNameDict();
    // The built-in row for tree gave tree_apple. The farm's asset replaces that row and adds
    // plant_group_agro, so the size grows by one and not by two.
    EXPECT_EQ(table.at("tree"), "quest_collect_fruits") << "forced over the built-in row";
    EXPECT_EQ(table.at("plant_group_agro"), "group_agro");
    EXPECT_EQ(table.size(), 22u);
    const QuestsManager::QuestPtr quest = QuestsManager::FindQuestById(33);
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(quest->tasks.size(), 1u);
    const TaskEntity::Info& task = quest->tasks[0].info();
    // The key is kept beside the text it was resolved to.
    EXPECT_EQ(task.localeDescription, std::optional<std::string>("QUEST_TASK_DELIVER_ORDER"));
    EXPECT_EQ(task.description, std::optional<std::string>("Deliver an order from the board"));
}

TEST_F(TaskOnFarm, GoalOverallAndButtonsByKindAndPlace) {
    MainManager* main = MainManager::Singleton();
    ASSERT_NE(main, nullptr);
    // The two "have" rows below depend on this number. Their overall is the larger of holdings and
    // progress: 12 held against progress 2 gives 12, against progress 15 gives 15.
    ASSERT_EQ(ProfileManager::ItemCount("material_wheat"), 12) << "the default world's barn";
    // Read from the profile, so the level_up rows hold whatever level the default world starts at.
    const int level = ProfileManager::level();
    using V = MainManager::Visiting;
    // On a visit the show columns stand for show without home, so a row marked for home there
    // expects home to take precedence.
    struct Case {
        const char* kind;
        const char* target;
        int count, progress;
        int goal, overall;
        bool completed;
        // Show at home; and show / home on a friend's farm and on a co-op mate's.
        bool showHome, showFriend, homeFriend, showCoop, homeCoop;
    };
    // The goal is the count, except for "unlocked", where it is 1 even with a count of 5. For
    // level_up the overall is the player's level although progress is 0. A completed row offers no
    // button anywhere. An unfinished farm task such as collect offers show at home and home on
    // both kinds of visit, while the co-op kinds keep show on a co-op mate's farm.
    const std::vector<Case> cases = {
        {"unlocked", "building_mill", 5, 0, 1, 0, false, true, false, true, false, true},
        {"unlocked", "building_mill", 5, 1, 1, 1, true, false, false, false, false, false},
        {"have", "material_wheat", 10, 2, 10, 12, true, false, false, false, false, false},
        {"have", "material_wheat", 20, 15, 20, 15, false, true, false, true, false, true},
        {"level_up", "", level + 3, 0, level + 3, level, false, false, false, false, false, false},
        {"level_up", "", level, 0, level, level, true, false, false, false, false, false},
        {"collect", "material_egg", 3, 1, 3, 1, false, true, false, true, false, true},
        {"coop_member_help", "", 2, 0, 2, 0, false, true, false, true, true, false},
        {"coop_member_visit", "", 2, 0, 2, 0, false, true, false, true, true, false},
        {"friend_help", "", 2, 0, 2, 0, false, false, false, false, false, false},
        {"taken", "material_egg", 2, 0, 2, 0, false, false, false, false, false, false},
        {"buy", "friend_help", 2, 0, 2, 0, false, true, true, false, true, false},
        {"buy", "friend_send_gift", 2, 0, 2, 0, false, true, true, false, true, false},
        // Maria stands on the farm ready to deal; Abby is not on it.
        {"visitor_neighbors", "visitor_maria", 1, 0, 1, 0, false, true, false, true, false, true},
        {"visitor_neighbors", "visitor_abby", 1, 0, 1, 0, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The progress tells apart the two "unlocked" rows and the two "have" rows, which share
        // kind and target.
        SCOPED_TRACE(std::string(c.kind) + " " + c.target + " " + std::to_string(c.progress));
        TaskEntity::Info info;
        info.type = c.kind;
        info.string_value = c.target;
        info.int_value = c.count;
        info.progress = c.progress;
        // Built after the fields are filled: a task that is already complete at this point must
        // come out with its completion marked as handled.
        const TaskEntity task(info);
        EXPECT_EQ(task.goal(), c.goal);
        EXPECT_EQ(task.overall(), c.overall);
        // With 12 wheat held for a goal of 10 the clamped value is 10, while overall stays 12.
        EXPECT_EQ(task.overallClamped(), std::min(c.overall, c.goal));
        EXPECT_EQ(task.isCompleted(), c.completed);
        EXPECT_EQ(task.isCompletionHandled, c.completed) << "complete from the start: never announced";
        // The place is shared state on the manager. The same const task answers differently after
        // each change, so the buttons are worked out when asked and not stored at construction.
        main->visiting = V::None;
        EXPECT_EQ(task.canShow(), c.showHome);
        EXPECT_FALSE(task.canHome());
        main->visiting = V::Friend;
        EXPECT_EQ(task.canShow() && !task.canHome(), c.showFriend);
        EXPECT_EQ(task.canHome(), c.homeFriend);
        main->visiting = V::Coop;
        EXPECT_EQ(task.canShow() && !task.canHome(), c.showCoop);
        EXPECT_EQ(task.canHome(), c.homeCoop);
    }
    // The loop leaves the place at Coop; the checks below are meant for home.
    main->visiting = V::None;
    // A task without a kind shows where it is done until it is done.
    TaskEntity bare{TaskEntity::Info()};
    bare.info().int_value = 1;
    EXPECT_TRUE(bare.canShow());
    // Changing the progress through info() takes effect on the next call: 1 of 1 is complete, so
    // the button goes.
    bare.info().progress = 1;
    EXPECT_FALSE(bare.canShow());
}

// The icon comes once a key: a widget handed in while the icon is missing
// keeps the placeholder and its loading marker; the same key looks no
// further, a new key finds the picture and serves every waiting widget.
TEST_F(TaskOnFarm, IconLoadsOnceAKeyAndServesTheWaitingWidgets) {
    // Quest 7 and sort 1 make the key q7_t1_big.png. The target has no row in the icon table, so
    // its own name is the icon name, and no picture exists for it.
    TaskEntity::Info info = Parse(R"({"id": "1", "quest_id": 7, "sort": 1, "attach_event": "produce",
                                      "attached_to": "material_none_drawn"})");
    engine::GameObject* row = engine::GameObject::Create("Row");
    auto* image = row->CreateChild("Icon")->AddComponent<engine::Image>();
    engine::GameObject* marker = row->CreateChild("Loading");
    // Starts hidden, so that finding it active later proves SetImage turned it on.
    marker->SetActive(false);
    int served = 0;

    info.LoadIcon();
    EXPECT_TRUE(info.isOnLoadIcon) << "no picture: still loading";
    info.SetImage(image, marker, [&] { ++served; });
    EXPECT_EQ(image->spriteName(), "default_user_icon");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(info.imageList.size(), 1u);

    // This name does have a picture, but the key has not changed, so the next LoadIcon does not
    // try again.
    info.m_SpecialIconSpriteName = "material_wheat";
    info.LoadIcon();
    EXPECT_EQ(image->spriteName(), "default_user_icon") << "the same key is not looked up again";
    EXPECT_EQ(served, 0);

    // A changed key allows a new lookup, which now finds the picture through the special icon name
    // set above.
    info.m_IconKey = "q7_t2_big.png";
    info.LoadIcon();
    EXPECT_FALSE(info.isOnLoadIcon);
    EXPECT_EQ(image->spriteName(), "material_wheat");
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(served, 1);
    // The waiting widgets and their callbacks are let go once served, so a later load does not
    // call them a second time.
    EXPECT_TRUE(info.imageList.empty());
    EXPECT_TRUE(info.OnLoadIconCallback.empty());

    // Once loaded a widget gets the icon at once.
    auto* second = row->CreateChild("Second")->AddComponent<engine::Image>();
    // A null marker is accepted, and the callback runs before SetImage returns: served goes from 1
    // to 2 without another LoadIcon.
    info.SetImage(second, nullptr, [&] { ++served; });
    EXPECT_EQ(second->spriteName(), "material_wheat");
    EXPECT_EQ(served, 2);
    engine::GameObject::Destroy(row);
}

// A newer definition moves the id, the progress and the icon key over,
// unless it was read from the reward-waiting list.
TEST(TaskModel, UpdateInfoIgnoresARewardWaitingDefinition) {
    // Starts without a sort, so the key is q0_t_big.png until the update below brings sort 2.
    TaskEntity::Info task = Parse(R"({"id": "1", "attach_event": "plant", "count": 5, "progress": 1})");
    task.UpdateInfo(Parse(R"({"id": "1", "attach_event": "plant", "count": 5, "progress": 3, "sort": 2})"));
    EXPECT_EQ(task.progress, 3);
    EXPECT_EQ(task.m_IconKey, "q0_t2_big.png");
    // Parsed as completed, this definition carries progress 5, raised to its count, and the key
    // 1.png. Had it been taken over, both checks below would see those values instead of 3 and
    // q0_t2_big.png.
    task.UpdateInfo(Parse(R"({"id": "1", "attach_event": "plant", "count": 5})", true));
    EXPECT_EQ(task.progress, 3);
    EXPECT_EQ(task.m_IconKey, "q0_t2_big.png");
}

}  // namespace
