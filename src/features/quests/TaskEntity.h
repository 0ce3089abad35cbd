#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// One step of a quest: a kind of action on a target, done a number of times.
// The definition and its last reported progress live in Info; the task adds
// the values derived from both (goal, overall progress, completion, the show
// and home buttons of its row) and whether its completion was announced.
// Main thread only.
class TaskEntity {
public:
    // Task kinds, as the server names them.
    static constexpr std::string_view TYPE_BUY = "buy";
    static constexpr std::string_view TYPE_PLANT = "plant";
    static constexpr std::string_view TYPE_FERTILIZE = "fertilize";
    static constexpr std::string_view TYPE_SPEED_UP = "speedup";
    static constexpr std::string_view TYPE_CHOP = "cutdown";
    static constexpr std::string_view TYPE_COLLECT_TIMES = "collect_times";
    static constexpr std::string_view TYPE_COLLECT = "collect";
    static constexpr std::string_view TYPE_COLLECT_FRUITS = "collect_fruits";
    static constexpr std::string_view TYPE_PLACE_MARKET = "put_up_for_sale";
    static constexpr std::string_view TYPE_SELL_MARKET = "sklad_sell";
    static constexpr std::string_view TYPE_FRIEND_MARKET = "friend_market_buy";
    static constexpr std::string_view TYPE_FRIEND_VISIT = "friend_visit";
    static constexpr std::string_view TYPE_FRIEND_HELP = "friend_help";
    static constexpr std::string_view TYPE_CHOP_BY_FRIEND = "cutdownfriends";
    static constexpr std::string_view TYPE_TURN_TO_WITHERED = "turn_to_withered";
    static constexpr std::string_view TYPE_MOVE = "move";
    static constexpr std::string_view TYPE_ROTATE = "rotate";
    static constexpr std::string_view TYPE_DEAL = "visitor_neighbors";
    static constexpr std::string_view TYPE_HAS_LVL = "level_up";
    static constexpr std::string_view TYPE_CONTAINS = "have";
    static constexpr std::string_view TYPE_EXIST = "have_on_map";
    static constexpr std::string_view TYPE_HAS_COMPLETED = "has_completed";
    static constexpr std::string_view TYPE_HAVE_CHARGE = "have_charge";
    static constexpr std::string_view TYPE_BUY_MARKET = "buy_market";
    static constexpr std::string_view TYPE_SHIP_ORDER = "shiporder_complete";
    static constexpr std::string_view TYPE_CATCH_FISH = "catch_fish";
    static constexpr std::string_view TYPE_ADD_TO_INVENTORY = "addToSklad";
    static constexpr std::string_view TYPE_COMPLETE = "complete";
    static constexpr std::string_view TYPE_PRODUCE = "produce";
    static constexpr std::string_view TYPE_OPEN_TERRITORY = "open";
    static constexpr std::string_view TYPE_FEED = "feed_any";
    static constexpr std::string_view TYPE_FIND_DROPPABLE = "find_droppable_material";
    static constexpr std::string_view TYPE_GROWUP_TO_STATUE = "growup_prized_animal";
    static constexpr std::string_view TYPE_MINE = "complete_mine";
    static constexpr std::string_view TYPE_COOP_JOIN = "coop_join";
    static constexpr std::string_view TYPE_COOP_MEMBER_VISIT = "coop_member_visit";
    static constexpr std::string_view TYPE_COOP_MEMBER_HELP = "coop_member_help";
    // The prefix of a target that names a group of things ("group_agro").
    static constexpr std::string_view SUBTYPE_GROUP = "group_";

    // A task's definition and progress as the server sends them.
    class Info {
    public:
        // An empty definition; code that builds a task itself sets the kind
        // and the target after.
        Info();
        // One task object; `completed`: read from a quest whose reward waits.
        Info(const engine::JSONNode& jsonNode, bool completed, bool isStorybook);

        // A quest's "tasks" in order; entries without "id" or "attach_event" are dropped.
        static std::vector<Info> ParseArray(const engine::JSONNode& jsonNode, bool completed, bool isStorybook);
        // "group_x" is the group x; anything else a server name id, converted.
        static void ConvertAttachedTo(const std::string& attached_to, bool& isGroup, std::string& string_value);
        // The icon of a kind and target: the table's row for both, for the
        // kind, for the target, else the target itself.
        static std::string GetIconNameForTask(const std::string& kind, const std::string& target, bool isGroup);
        // Reads the icon table's additions from the bundles, once per cold start.
        static void InitStaticData();
        static void ResetStaticParams() { state = State{}; }
        static bool isStaticDataInited() { return state.isStaticDataInited; }

        // Takes over the id, the progress and the icon key of a newer
        // definition of the same task, unless that one was read from the
        // reward-waiting list.
        void UpdateInfo(const Info& value);
        // Shows the placeholder on the widget, then the task's icon once it
        // is there; `callback` runs when the icon is shown.
        void SetImage(engine::Image* image, engine::GameObject* loadingImage, std::function<void()> callback);
        // Looks the icon up when its key changed and serves the widgets that wait.
        void LoadIcon();

        std::optional<std::string> name_id;
        int questId = 0;
        std::optional<std::string> type;
        int int_value = 0;
        std::string string_value;
        std::optional<std::string> description;
        std::optional<std::string> localeDescription;
        int progress = 0;
        // Rubies per missing unit; 0: the task cannot be skipped.
        int instant = 0;
        std::string m_IconKey;
        std::string lastIconKey;
        std::string m_IconSpriteName;
        std::optional<std::string> m_SpecialIconSpriteName;
        bool isGroup = false;
        bool isFromCompleted = false;
        bool isStorybook = false;
        // Widgets waiting for the icon, with the loading marker of each.
        std::vector<engine::Ref<engine::Image>> imageList;
        std::vector<std::pair<engine::Ref<engine::Image>, engine::Ref<engine::GameObject>>> imageToLoadingImageDict;
        std::vector<std::function<void()>> OnLoadIconCallback;
        bool isOnLoadIcon = false;

    private:
        // The picture of the special icon when set, else of the table's icon.
        std::string IconName() const;

        struct State {
            bool isStaticDataInited = false;
        };
        static State state;
    };

    TaskEntity() = default;
    explicit TaskEntity(Info value) { info(std::move(value)); }

    const Info& info() const { return m_Info; }
    Info& info() { return m_Info; }
    // Stores the definition; a task complete from the start is not announced.
    void info(Info value);

    // 1 for "unlocked", else the count.
    int goal() const;
    // The player's level for "level_up", the larger of the holding and the
    // progress for "have", else the progress.
    int overall() const;
    int overallClamped() const;
    bool isCompleted() const { return overall() >= goal(); }
    // The row offers its show button.
    bool canShow() const;
    // The row offers its home button instead (the task is done on the own farm).
    bool canHome() const;
    void ResetProgress();

    // The current completion was announced (sound, HUD clip).
    bool isCompletionHandled = false;

    // The icon table: kind, target, or kind "_" target, to an icon name.
    static const std::map<std::string, std::string>& taskToIconNameDict() { return state.taskToIconNameDict; }
    // The table as built in, the text asset's rows dropped, and the asset to be read again.
    static void ResetStaticParams();

private:
    Info m_Info;

    static std::map<std::string, std::string> BuiltInIconTable();
    struct State {
        std::map<std::string, std::string> taskToIconNameDict = BuiltInIconTable();
    };
    static State state;
};
inline TaskEntity::State TaskEntity::state;
inline TaskEntity::Info::State TaskEntity::Info::state;
