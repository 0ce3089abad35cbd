// Fruit trees: harvests of a swipe, chopping with the axe, asking friends to
// chop, a friend's chop on a visit, and the speed-ups of a growing fruit for
// rubies and by video. The tree's map item keeps "sub" (harvests taken), "ts"
// (the fruit is ripe then) and "help".
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kDefaultVideoInterval = 300;

// The object a longer command names behind its action: "Tree/remove/m1" -> "m1".
std::string Tail(const RuleContext& context, const std::string& action) {
    const std::string& command = context.request.command;
    if (command.rfind(action, 0) != 0) return {};
    std::string rest = command.substr(action.size());
    while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    return rest;
}

// A tree of the catalogue standing under that key, or null.
struct Tree {
    Json* item = nullptr;
    const Json* kind = nullptr;
    long long harvests() const { return CountOf(Member(*item, "sub")); }
    long long collectCount() const { return CountOf(Member(*kind, "collect_count")); }
    bool withered() const { return harvests() >= collectCount(); }
    long long ripeAt() const { return CountOf(Member(*item, "ts")); }
};

Tree FindTree(Json& map, const WorldFarm& world, const std::string& key) {
    Tree tree;
    if (key.empty() || !map.is_object() || !map.contains(key)) return tree;
    Json& item = map[key];
    const Json* kind = world.Product(TextOf(Member(item, "sname")));
    if (kind == nullptr || TextOf(Member(*kind, "type")) != "trees") return tree;
    tree.item = &item;
    tree.kind = kind;
    return tree;
}

// The growth factor the farm's decorations give trees, as the client counts it.
double TreeTimeFactor(const RuleContext& context) {
    double percent = 0;
    if (context.player.map.is_object()) {
        for (const auto& [key, item] : context.player.map.items()) {
            const Json* kind = context.world.Product(TextOf(Member(item, "sname")));
            if (kind != nullptr && TextOf(Member(*kind, "ability")) == "decrease_tree_time") {
                const Json& value = Member(*kind, "ability_value");
                percent += value.is_number() ? value.get<double>() : 0.0;
            }
        }
    }
    return std::max(0.0, 1.0 - 0.01 * percent);
}

void StartNextFruit(const RuleContext& context, Tree& tree) {
    const long long seconds =
        static_cast<long long>(static_cast<double>(CountOf(Member(*tree.kind, "time"))) * TreeTimeFactor(context));
    (*tree.item)["ts"] = tree.withered() ? 0 : context.now + seconds;
    (*tree.item)["plvl"] = CountOf(Member(*tree.item, "plvl"));
}

// The fruit and experience of one harvest: the fruit on harvests whose done
// count is a multiple of its interval.
void GiveHarvest(RuleContext& context, const Tree& tree) {
    const std::string fruit = TextOf(Member(*tree.kind, "fruit_sname"));
    const Json& drops = Member(*tree.kind, "drop_resource");
    if (!fruit.empty() && drops.is_array() && !drops.empty()) {
        const long long interval = CountOf(Member(drops[0], "interval"));
        if (interval <= 0 || tree.harvests() % interval == 0) {
            context.player.Give(fruit, CountOf(Member(drops[0], "count")));
        }
    }
    context.player.Give("exp", CountOf(Member(*tree.kind, "exp_reward")));
}

RuleResult HarvestTrees(RuleContext& context) {
    if (context.Text("object_type") != "tree") return RuleResult::Refuse("not trees");
    const std::vector<std::string> ids = SplitList(context.Text("ids"));
    if (ids.empty()) return RuleResult::Refuse("no trees named");
    const bool byLevel = context.Text("collect_by_level") == "1";
    // Every tree of the batch first: a batch is taken whole or not at all.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Tree tree = FindTree(context.player.map, context.world, ids[i]);
        if (tree.item == nullptr) return RuleResult::Refuse("no tree " + ids[i]);
        if (tree.withered()) return RuleResult::Refuse("withered " + ids[i]);
        if (!byLevel && tree.ripeAt() > context.now) return RuleResult::Refuse("not ripe " + ids[i]);
        if (std::count(ids.begin(), ids.end(), ids[i]) > 1) return RuleResult::Refuse("twice " + ids[i]);
    }
    for (const std::string& id : ids) {
        Tree tree = FindTree(context.player.map, context.world, id);
        GiveHarvest(context, tree);
        (*tree.item)["sub"] = tree.harvests() + 1;
        StartNextFruit(context, tree);
    }
    context.TakeFriendHelp();
    return RuleResult::Accept();
}

// The player's settings record holds the chopping lesson's mark: the last
// record the client saved, else the world's own.
bool ChopLessonSeen(const RuleContext& context) { return SettingsMarked(context, "tree_withered_chop_tutorial"); }

RuleResult RemoveTree(RuleContext& context) {
    const std::string key = Tail(context, "Tree/remove");
    const Tree tree = FindTree(context.player.map, context.world, key);
    if (tree.item == nullptr) return RuleResult::Refuse("no tree there");
    if (!tree.withered()) return RuleResult::Refuse("still bearing");
    const std::string help = TextOf(Member(*tree.item, "help"));
    // A friend chopped it: the owner's removal takes the chop, without an axe.
    const bool friendChopped = !help.empty() && help != "0" && help != "1";
    // The chopping lesson gives its axe on the client only: its one chop is
    // taken without one, once, and never after the lesson's mark.
    const bool lessonChop = context.Text("tutorial") == "1";
    if (lessonChop && !friendChopped) {
        if (context.player.treeChopLessonTaken || ChopLessonSeen(context)) {
            return RuleResult::Refuse("the chopping lesson is over");
        }
        context.player.treeChopLessonTaken = true;
    } else if (!friendChopped && !context.player.Take("recipe_axe", 1)) {
        return RuleResult::Refuse("no axe");
    }
    context.player.Give("material_wood", CountOf(Member(*tree.kind, "give_wood")));
    if (context.Text("tutorial") != "1") context.player.Give("exp", CountOf(Member(*tree.kind, "remove_tree_exp")));
    context.player.map.erase(key);
    return RuleResult::Accept();
}

RuleResult AskFriendsToRemove(RuleContext& context) {
    const Tree tree = FindTree(context.player.map, context.world, Tail(context, "Tree/ask_friends_to_remove"));
    if (tree.item == nullptr) return RuleResult::Refuse("no tree there");
    if (!tree.withered()) return RuleResult::Refuse("still bearing");
    if (TextOf(Member(*tree.item, "help")) == "1") return RuleResult::Refuse("asked already");
    (*tree.item)["help"] = "1";
    return RuleResult::Accept();
}

RuleResult HelpRemoveTree(RuleContext& context) {
    const std::string key = Tail(context, "Tree/help_remove_tree");
    const std::string friendUid = context.Text("friend_uid");
    if (friendUid.empty() || friendUid != context.world.friendUid) return RuleResult::Refuse("no such friend");
    Json farm = context.world.friendMap;
    const Tree tree = FindTree(farm, context.world, key);
    if (tree.item == nullptr) return RuleResult::Refuse("no tree there");
    if (!tree.withered()) return RuleResult::Refuse("still bearing");
    if (TextOf(Member(*tree.item, "help")) != "1") return RuleResult::Refuse("no help asked");
    if (!context.player.treesHelped.insert(friendUid + "/" + key).second) return RuleResult::Refuse("helped already");
    // The helper takes the wood; the experience stays with the owner.
    context.player.Give("material_wood", CountOf(Member(*tree.kind, "give_wood")));
    return RuleResult::Accept();
}

// Rubies for the whole minutes left, by the world's price rows for trees.
long long TreesSpeedupPrice(const RuleContext& context, long long secondsLeft) {
    const Json& rows = Member(Member(context.world.rules, "speedup"), "trees");
    if (!rows.is_array() || rows.empty()) return 0;
    const long long minutes = secondsLeft / 60;
    const Json* widest = nullptr;
    for (const Json& row : rows) {
        if (minutes >= CountOf(Member(row, "from")) && minutes < CountOf(Member(row, "to"))) {
            return CountOf(Member(row, "value"));
        }
        if (widest == nullptr || CountOf(Member(row, "to")) > CountOf(Member(*widest, "to"))) widest = &row;
    }
    return widest != nullptr ? CountOf(Member(*widest, "value")) : 0;
}

RuleResult SpeedupTree(RuleContext& context, const std::string& key) {
    Tree tree = FindTree(context.player.map, context.world, key);
    if (tree.item == nullptr) return RuleResult::Refuse("no tree there");
    if (tree.withered() || tree.ripeAt() <= context.now) return RuleResult::Refuse("nothing growing");
    if (!context.TakeFriendHelp() && !context.player.Take("ruby", TreesSpeedupPrice(context, tree.ripeAt() - context.now))) {
        return RuleResult::Refuse("not enough rubies");
    }
    (*tree.item)["ts"] = context.now;
    return RuleResult::Accept();
}

RuleResult SpeedupByVideo(RuleContext& context) {
    std::string key = Tail(context, "Map/speedup_by_video");
    if (key.empty()) key = context.Text("id");
    Tree tree = FindTree(context.player.map, context.world, key);
    if (tree.item == nullptr) return RuleResult::Refuse("no tree there");
    if (tree.withered() || tree.ripeAt() <= context.now) return RuleResult::Refuse("nothing growing");
    const Json& settings = Member(context.world.adManager, "map_object_speedup");
    const Json& configured = Member(settings, "interval");
    const long long interval = configured.is_null() ? kDefaultVideoInterval : CountOf(configured);
    if (context.player.mapobjectVideo > 0 && context.now < context.player.mapobjectVideo + interval) {
        return RuleResult::Refuse("inside the cool-down");
    }
    context.player.mapobjectVideo = context.now;
    (*tree.item)["ts"] = context.now;
    return RuleResult::Accept({{"profile", {{"mapobject_video", context.now}}}});
}

}  // namespace

void CommandRules::AddTreeRows(CommandRules& rules) {
    rules.Add("Treebatch/work", HarvestTrees);
    rules.Add("Tree/remove", RemoveTree);
    rules.Add("Tree/ask_friends_to_remove", AskFriendsToRemove);
    rules.Add("Tree/help_remove_tree", HelpRemoveTree);
    rules.Add("Map/speedup_by_video", SpeedupByVideo);
    // "Map/speedup" serves every kind by its "object_type".
    rules.AddForObjectType("Map/speedup", "tree",
                           [](RuleContext& context) { return SpeedupTree(context, Tail(context, "Map/speedup")); });
}

}  // namespace testserver
