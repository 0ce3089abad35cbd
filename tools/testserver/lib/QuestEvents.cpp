/*
 * Turns one farm command into quest progress by comparing the player's state before and after it.
 * Take must run before the command changes the player, because it copies the old goods and, for
 * some commands, the old map. Raised runs afterwards: it reads that copy beside the changed player
 * and lists what happened as events. Proceed then applies the events in order to the quests open
 * at that moment, writes the new counts into the player and returns one entry for each task move.
 * Quest definitions stay in the world's Json and are handed around as pointers into it, while the
 * progress itself lives in the player's state.
 */
#include "tools/testserver/lib/QuestEvents.h"

#include <algorithm>
#include <string_view>

#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// A tree bears this many harvests, then withers.
constexpr long long kTreeHarvests = 5;

// "Controller/action" of a command, without the object a longer one names.
std::string BaseOf(const std::string& command) {
    // "Animals/feed/12" has slashes at 7 and 12, so the first 12 characters, "Animals/feed", come
    // back. A command with fewer than two slashes is returned whole.
    const auto first = command.find('/');
    if (first == std::string::npos) return command;
    const auto second = command.find('/', first + 1);
    return second == std::string::npos ? command : command.substr(0, second);
}

// The object a longer command names behind its action ("Animals/feed/<key>").
std::string ObjectOf(const std::string& command) {
    const std::string base = BaseOf(command);
    // The extra 1 steps over the slash after the base. "Animals/feed/" ends right at that slash,
    // so it gives an empty object, as a command with no object does.
    return command.size() > base.size() + 1 ? command.substr(base.size() + 1) : std::string();
}

std::string SnameAt(const Json& map, const std::string& key) {
    // The key must be checked first: operator[] on a const Json object may not be asked for a key
    // it lacks. An absent object therefore gives an empty name.
    if (!map.is_object() || !map.contains(key)) return {};
    return TextOf(Member(map[key], "sname"));
}

bool Withered(const Json& item) {
    // The bound is strict: a tree whose "sub" is 5 still stands, one at 6 is withered.
    // Treebatch/work in Raised uses the same bound, so both must change together.
    return TextOf(Member(item, "sname")).rfind("tree_", 0) == 0 && CountOf(Member(item, "sub")) > kTreeHarvests;
}

// The commands whose count reads the farm as it was before them.
bool ReadsMapBefore(const std::string& base) {
    // Take copies the map for these commands alone. A branch of Raised that reads before.map needs
    // its command listed here; otherwise it sees a null map and finds no names or fields in it.
    return base == "Agrobatch/work" || base == "Treebatch/work" || base == "Animals/feed" ||
           base == "Animals/collect" || base == "Animals/exchange" || base == "Tree/remove";
}

bool TargetMatches(const QuestEvent& event, const std::string& attachedTo) {
    // A task may name the exact item, the group of the item's kind, or, for other names, a group
    // built from the beginning of the name.
    return attachedTo == event.target || attachedTo == QuestEvents::GroupOf(event.target) ||
           QuestEvents::InGroup(event.target, attachedTo);
}

long long OnMap(const PlayerState& player, const std::string& sname) {
    long long count = 0;
    if (!player.map.is_object()) return 0;
    // Walks the whole map and compares full names, so a group name finds nothing here. Withered
    // trees do not count as standing.
    for (const auto& [key, item] : player.map.items()) {
        if (TextOf(Member(item, "sname")) == sname && !Withered(item)) ++count;
    }
    return count;
}

// A tree whose catalogue row names no drop counts this many fruits, as the local copy does.
constexpr long long kDefaultFruitCount = 3;

// The fruits a tree's next harvest counts: its drop on every harvest whose
// number of harvests before is a multiple of the drop's interval.
long long FruitOfHarvest(const WorldFarm& world, const std::string& sname, long long harvestsBefore) {
    const Json* kind = world.Product(sname);
    if (kind == nullptr) return kDefaultFruitCount;
    const Json& drops = Member(*kind, "drop_resource");
    if (!drops.is_array() || drops.empty()) return kDefaultFruitCount;
    const long long interval = CountOf(Member(drops[0], "interval"));
    // Only the first drop row is read. With interval 2 and count 4, harvests made after 0, 2 or 4
    // earlier ones give 4 fruits, those after 1 or 3 give 0. An interval of zero or less means a
    // drop each time, and testing it first also keeps the modulo from dividing by zero.
    return interval <= 0 || harvestsBefore % interval == 0 ? CountOf(Member(drops[0], "count")) : 0;
}

}  // namespace

std::string QuestEvents::GroupOf(const std::string& target) {
    const std::string kind = target.substr(0, target.find('_'));
    if (kind == "animal") {
        const auto first = target.find('_');
        if (first != std::string::npos) {
            const std::string rest = target.substr(first + 1);
            // Pets form a group apart from the other animals: "animal_pet_cat" gives
            // "group_animal_pet", so a task waiting for "group_animal" does not count it through
            // its group.
            if (rest.substr(0, rest.find('_')) == "pet") return "group_animal_pet";
        }
        return "group_animal";
    }
    // A plot shares the crops' prefix but is no crop, so buying land does not advance a task that
    // waits for any crop.
    if (kind == "agro") return target == "agro_plot" ? std::string() : std::string("group_agro");
    if (kind == "tree") return "group_tree";
    return {};
}

bool QuestEvents::InGroup(const std::string& target, const std::string& group) {
    // The crops', trees' and animals' groups are their kinds' own.
    const std::string kind = target.substr(0, target.find('_'));
    if (kind == "agro" || kind == "tree" || kind == "animal") {
        const std::string named = GroupOf(target);
        // The empty test keeps "agro_plot" out of each group, even when the group asked for is
        // itself empty.
        return !named.empty() && group == named;
    }
    // A name of no kind's group belongs to the groups its own name begins
    // with, as the client's guidance reads them: "group_material_wheat" and
    // "group_material" hold "material_wheat", "group_material_whe" does not.
    constexpr std::string_view kGroup = "group_";
    // The size test also refuses a bare "group_", whose head would be empty.
    if (group.size() <= kGroup.size() || group.compare(0, kGroup.size(), kGroup) != 0) return false;
    const std::string_view head = std::string_view(group).substr(kGroup.size());
    // The length is compared before target[head.size()] is read, so the index stays inside the
    // name. The underscore there makes the head end on a whole word.
    return target == head || (target.size() > head.size() && target.compare(0, head.size(), head) == 0 &&
                              target[head.size()] == '_');
}

QuestEvents::Before QuestEvents::Take(const std::string& command, const PlayerState& player) {
    Before before;
    // Goods are copied for each command, since Raised measures what came in as the difference from
    // this copy. The map is copied only where it is needed and otherwise stays null.
    before.items = player.items;
    if (ReadsMapBefore(BaseOf(command))) before.map = player.map;
    return before;
}

std::vector<QuestEvent> QuestEvents::Raised(const std::string& command, const RuleContext& context,
                                            const Before& before, const Json& answer) {
    const std::string base = BaseOf(command);
    // This is the player after the command, so context and before must belong to the same command
    // run.
    const PlayerState& player = context.player;
    std::vector<QuestEvent> events;
    const auto raise = [&events](const std::string& target, const char* kind, long long count) {
        events.push_back({target, kind, count});
    };
    // Goods that came in: each raises "addToSklad" with what it grew by.
    const auto stored = [&]() {
        for (const auto& [name, count] : player.items) {
            if (name.rfind("flag_", 0) == 0) continue;
            const auto held = before.items.find(name);
            // Going from 3 to 5 raises 2, and a name not held before counts from 0. Goods that
            // shrank or stayed level raise nothing.
            const long long grown = count - (held != before.items.end() ? held->second : 0);
            if (grown > 0) raise(name, "addToSklad", grown);
        }
    };

    if (base == "Shop/buy_seeds") {
        raise(context.Text("sname"), "plant", static_cast<long long>(SplitList(context.Text("plot_ids")).size()));
    } else if (base == "Shop/buy_plots") {
        const auto n = static_cast<long long>(SplitList(context.Text("coords")).size());
        raise("agro_plot", "buy", n);
        // The count given here does not reach a "have_on_map" task: Proceed counts the map again
        // for that kind.
        raise("agro_plot", "have_on_map", n);
        raise("agro_plot", "plant", n);
    } else if (base == "Shop/buy_product") {
        const std::string sname = context.Text("sname");
        const std::string kind = sname.substr(0, sname.find('_'));
        if (kind == "tree") {
            raise(sname, "buy", 1);
            raise(sname, "plant", 1);
        } else if (kind == "decoration" || kind == "animal") {
            raise(sname, "buy", 1);
        } else if (kind == "building") {
            raise(sname, "buy", 1);
            raise(sname, "place_on_map", 1);
            raise(sname, "have_on_map", 1);
            raise(sname, "place_on_map_new", 1);
        }
    } else if (base == "Agrobatch/work") {
        // A vector rather than a map keeps the names in the order they were first met, which
        // becomes the order of the "collect" events.
        std::vector<std::pair<std::string, long long>> tally;
        const auto count = [&tally](const std::string& name) {
            const auto it = std::find_if(tally.begin(), tally.end(), [&](const auto& row) { return row.first == name; });
            if (it == tally.end()) {
                tally.emplace_back(name, 1);
            } else {
                ++it->second;
            }
        };
        for (const std::string& id : SplitList(context.Text("ids"))) {
            // The harvested fields are looked up on the earlier map, where they still carry their
            // crop and extra drop. Ids that were not on it are skipped.
            if (!before.map.is_object() || !before.map.contains(id)) continue;
            const Json& field = before.map[id];
            const std::string crop = TextOf(Member(field, "seed_sname"));
            const std::string extra = TextOf(Member(field, "rdrop"));
            count(crop);
            if (!extra.empty()) {
                count(extra);
                raise("agro_plot", "find_droppable_material", 1);
            }
        }
        stored();
        for (const auto& [name, n] : tally) raise(name, "collect", n);
        // Leaves early because stored() has already run above, ahead of the "collect" events.
        // Falling through to the call at the end would raise the same goods twice.
        return events;
    } else if (base == "Treebatch/work") {
        for (const std::string& id : SplitList(context.Text("ids"))) {
            if (!before.map.is_object() || !before.map.contains(id)) continue;
            const Json& tree = before.map[id];
            const std::string sname = TextOf(Member(tree, "sname"));
            const long long harvests = CountOf(Member(tree, "sub"));
            // "sub" is the value before this harvest. At 5 the harvest takes it past the limit, as
            // 5 + 1 > 5, and the withering is raised; at 4 it is not.
            if (harvests + 1 > kTreeHarvests) raise(sname, "turn_to_withered", 1);
            raise(sname, "collect_times", 1);
            raise(sname, "collect_fruits", FruitOfHarvest(context.world, sname, harvests));
        }
    } else if (base == "Animals/feed") {
        const std::string sname = SnameAt(before.map, ObjectOf(command));
        raise(sname, "feed_any", 1);
        raise(sname, "feed_adult", 1);
    } else if (base == "Animals/collect") {
        const std::string key = ObjectOf(command);
        const std::string sname = SnameAt(before.map, key);
        const Json* kind = context.world.Product(sname);
        const long long feeds = kind != nullptr ? CountOf(Member(*kind, "normal_max_feeds")) : 0;
        // The name comes from the map before the command, but "sub" from the map after it. If the
        // animal is gone by then, 0 is used and no "growup_prized_animal" is raised.
        const long long subs =
            player.map.is_object() && player.map.contains(key) ? CountOf(Member(player.map[key], "sub")) : 0;
        // Requiring feeds above 0 matters: an animal with no catalogue row has 0 feeds, and 0 >= 0
        // would otherwise count it as grown.
        if (feeds > 0 && subs >= feeds) raise(sname, "growup_prized_animal", 1);
        raise(sname, "animalcollect_any", 1);
        raise(sname, "animalcollect_adult", 1);
    } else if (base == "Animals/exchange") {
        raise(SnameAt(before.map, ObjectOf(command)), "exchange_fair", 1);
    } else if (base == "Crafting/add_to_queue" || base == "Crafting/buy_and_start") {
        const Json* recipe = context.world.Recipe(context.Text("recipe_sname"));
        const long long made = recipe != nullptr ? CountOf(Member(*recipe, "product_count")) : 0;
        // One run is counted under two targets, the recipe and the building it runs in, so a task
        // may wait for either. An unknown recipe gives a count of 0.
        raise(context.Text("recipe_sname"), "produce", made);
        raise(SnameAt(player.map, context.Text("building_id")), "produce", made);
        // An ingredient short is bought outright first and comes into the
        // storage before the run takes it.
        const Json& ingredients = recipe != nullptr ? Member(*recipe, "recipe") : Json();
        if (ingredients.is_array()) {
            for (const Json& ingredient : ingredients) {
                const std::string name = TextOf(Member(ingredient, "name"));
                const auto held = before.items.find(name);
                // With 2 held and 5 needed, 3 are raised here. stored() cannot see them, because
                // goods that come in and are used up within one command leave no growth between
                // the two states.
                const long long missing =
                    CountOf(Member(ingredient, "count")) - (held != before.items.end() ? held->second : 0);
                if (!name.empty() && missing > 0) raise(name, "addToSklad", missing);
            }
        }
    } else if (base == "Crafting/complete_build" || base == "Crafting/buy_and_build") {
        raise(SnameAt(player.map, context.Text("building_id")), "complete_build", 1);
    } else if (base == "Orderdesk/complete" || base == "Orderdesk/buy_and_complete") {
        raise("boardorder_complete", "complete", 1);
    } else if (base == "Tutorial/complete") {
        // The first run's deeds, played where the server could not see them.
        const Json& deeds = Member(Member(context.world.rules, "first_run"), "deeds");
        if (deeds.is_array()) {
            for (const Json& deed : deeds) {
                // A deed is a triple of target, kind and count; entries of another shape are
                // passed over. The temporary string behind c_str() lives until raise returns, and
                // raise copies it into the event.
                if (deed.is_array() && deed.size() == 3) {
                    raise(TextOf(deed[0]), TextOf(deed[1]).c_str(), CountOf(deed[2]));
                }
            }
        }
    } else if (base == "Orderdesk/get_bonus") {
        // One per material the truck brought back.
        const Json& drop = Member(answer, "Drop");
        // The answer is read only in this branch, and just the number of drops matters, not what
        // they are.
        if (drop.is_array()) {
            for (std::size_t i = 0; i < drop.size(); ++i) raise("boardorder_complete", "find_droppable_material", 1);
        }
    } else if (base == "Tree/remove") {
        // The owner's chop, with the axe, the lesson's or after a friend's.
        raise(SnameAt(before.map, ObjectOf(command)), "cutdown", 1);
    } else if (base == "Market/add_product") {
        // Counted by the goods put up, as the task's goal is an amount of them.
        raise(context.Text("product_sname"), "put_up_for_sale", context.Number("product_count").value_or(0));
    } else if (base == "Islands/buy") {
        // A trade on an island completes a deal there, named by the island.
        raise(context.Text("island_id"), "complete", 1);
    } else if (base == "Gifts/send") {
        // A gift sent to a friend, of the friends' task kind the gift configuration names.
        raise("friend_help", "friend_send_gift", 1);
    } else if (base == "Fortune/spin") {
        // A prize paid is one spin made, as the wheel's side quest counts them.
        raise("outmap_fortune_wheel", "fortune_wheel_spin", 1);
    }
    // Runs for commands without a branch above too, so any command that brings goods in can
    // advance an "addToSklad" task. These events come after the command's own.
    stored();
    return events;
}

std::vector<const Json*> QuestEvents::WorldQuests(const WorldFarm& world) {
    std::vector<const Json*> quests;
    // Running quests come before those waiting for their reward. The pointers lead into
    // world.taskList, so they hold only while the world lives and that list is left unchanged.
    for (const char* part : {"list", "reward_not_collected"}) {
        const Json& list = Member(world.taskList, part);
        if (!list.is_array()) continue;
        for (const Json& quest : list) {
            // A quest without an id is left out, since the player's progress and completion are
            // kept by quest id.
            if (quest.is_object() && TextOf(Member(quest, "hero")) != "territory" && quest.contains("id")) {
                quests.push_back(&quest);
            }
        }
    }
    return quests;
}

std::vector<const Json*> QuestEvents::SideQuests(const WorldFarm& world) {
    std::vector<const Json*> quests;
    const Json& wheel = Member(world.fortuneWheel, "quest");
    if (wheel.is_object() && wheel.contains("id")) quests.push_back(&wheel);
    return quests;
}

std::vector<const Json*> QuestEvents::StoryQuests(const WorldFarm& world) {
    std::vector<const Json*> quests;
    const Json& list = Member(Member(world.rules, "storybook"), "quests");
    if (!list.is_array()) return quests;
    for (const Json& quest : list) {
        if (quest.is_object() && quest.contains("id")) quests.push_back(&quest);
    }
    return quests;
}

std::vector<const Json*> QuestEvents::RunningStoryQuests(const WorldFarm& world, const PlayerState& player,
                                                        long long now) {
    std::vector<const Json*> quests;
    const StorybookState& book = player.storybook;
    // The end is exclusive: with ts at 1000 the story runs at 999 and no longer at 1000. A story
    // already among the unlocked ones counts nothing more, even before its end.
    if (book.id.empty() || now >= book.ts || book.unlocked.count(book.id) != 0) return quests;
    for (const Json* quest : StoryQuests(world)) {
        if (TextOf(Member(*quest, "storybook")) == book.id) quests.push_back(quest);
    }
    return quests;
}

const Json* QuestEvents::FindQuest(const WorldFarm& world, long long id) {
    // The world's list is searched first, so it wins if a story quest has the same id. Side quests
    // are not searched, and an unknown id gives a null pointer.
    for (const auto& quests : {WorldQuests(world), StoryQuests(world)}) {
        for (const Json* quest : quests) {
            if (IdOf(*quest) == id) return quest;
        }
    }
    return nullptr;
}

long long QuestEvents::IdOf(const Json& quest) { return CountOf(Member(quest, "id")); }

std::string QuestEvents::TaskIdOf(const Json& task) { return TextOf(Member(task, "id")); }

bool QuestEvents::Open(const PlayerState& player, const Json& quest) {
    const long long id = IdOf(quest);
    if (player.questsCompleted.count(id) != 0 || player.questsRewarded.count(id) != 0) return false;
    const long long parent = CountOf(Member(quest, "parent_id"));
    // The parent must be rewarded; a parent that is completed but not yet paid keeps this quest
    // closed. A parent id of zero or less means there is none.
    return parent <= 0 || player.questsRewarded.count(parent) != 0;
}

long long QuestEvents::Progress(const PlayerState& player, const Json& quest, const Json& task) {
    // The world's own progress is the starting value, used until the player has a count of their
    // own for this task. The player's count then replaces it and is not added to it.
    long long progress = CountOf(Member(task, "progress"));
    const auto held = player.quests.find(std::to_string(IdOf(quest)));
    if (held != player.quests.end()) {
        const auto it = held->second.find(TaskIdOf(task));
        if (it != held->second.end()) progress = it->second;
    }
    const std::string kind = TextOf(Member(task, "attach_event"));
    // The larger of the recorded and the current amount counts, so with 8 recorded and 3 now held
    // the progress stays 8.
    if (kind == "have") return std::max(progress, player.Count(TextOf(Member(task, "attached_to"))));
    if (kind == "level_up") return std::max(progress, player.level);
    return progress;
}

bool QuestEvents::AllTasksDone(const PlayerState& player, const Json& quest) {
    const Json& tasks = Member(quest, "tasks");
    // A quest with no tasks is reported as not done; the loop alone would pass it.
    if (!tasks.is_array() || tasks.empty()) return false;
    for (const Json& task : tasks) {
        // Progress may run past the goal, so it is compared as at least the goal, not as equal to
        // it.
        if (Progress(player, quest, task) < CountOf(Member(task, "count"))) return false;
    }
    return true;
}

Json QuestEvents::Proceed(const std::vector<QuestEvent>& events, PlayerState& player, const WorldFarm& world,
                          long long now) {
    Json entries = Json::array();
    if (events.empty()) return entries;
    // The open list as it stands when the command was answered: an event
    // never opens a quest for the events after it.
    std::vector<const Json*> open;
    // Here now is the time of the command and decides whether the story is still running. Side
    // quests join the count although FindQuest does not offer them.
    for (const auto& quests : {WorldQuests(world), SideQuests(world), RunningStoryQuests(world, player, now)}) {
        for (const Json* quest : quests) {
            // Nothing below adds to the completed or rewarded sets, so this choice stays valid for
            // the whole call. Marking a finished quest is left to the caller.
            if (Open(player, *quest)) open.push_back(quest);
        }
    }
    for (const QuestEvent& event : events) {
        for (const Json* quest : open) {
            const Json& tasks = Member(*quest, "tasks");
            if (!tasks.is_array()) continue;
            for (const Json& task : tasks) {
                // A task without an id is skipped, because its progress could not be recorded or
                // reported under a key.
                if (TextOf(Member(task, "attach_event")) != event.kind || TaskIdOf(task).empty()) continue;
                const std::string attachedTo = TextOf(Member(task, "attached_to"));
                const long long was = Progress(player, *quest, task);
                // From here to the end of the loop body, now is the task's new progress and hides
                // the time passed in under the same name.
                long long now = was;
                if (event.kind == "have") {
                    if (TargetMatches(event, attachedTo)) now = player.Count(event.target);
                } else if (event.kind == "have_on_map") {
                    // The map is counted afresh, so the result is what stands there now, and
                    // repeated events for one target do not add up.
                    if (TargetMatches(event, attachedTo)) now = OnMap(player, event.target);
                } else if (event.kind == "level_up") {
                    now = player.level;
                } else if (TargetMatches(event, attachedTo)) {
                    // No cap: the count runs on past the goal.
                    now = was + event.count;
                }
                // An unchanged task is neither written nor reported, which is why an event with a
                // count of 0 leaves no entry here.
                if (now == was) continue;
                // Stored at once, so the next event builds on it: a task at 4 given counts of 2
                // and 3 goes to 6 and then 9, with an entry for each step.
                player.quests[std::to_string(IdOf(*quest))][TaskIdOf(task)] = now;
                long long otherDone = 0;
                for (const Json& other : tasks) {
                    // The moved task is left out of this count and judged by its own new value
                    // below. In a quest of three tasks with the other two done, reaching the goal
                    // reports 2 as the amount and, as 2 + 1 equals 3, the quest as completed.
                    if (TaskIdOf(other) != TaskIdOf(task) &&
                        Progress(player, *quest, other) >= CountOf(Member(other, "count"))) {
                        ++otherDone;
                    }
                }
                const bool done = now >= CountOf(Member(task, "count"));
                const std::string questId = TextOf(Member(task, "quest_id"));
                // The task's own "quest_id" is preferred, and the id of the quest holding it
                // stands in when that is empty. Both are sent as text.
                entries.push_back({{"quest_id", questId.empty() ? std::to_string(IdOf(*quest)) : questId},
                                   {"task_id", TaskIdOf(task)},
                                   {"current_progress", now},
                                   {"questCompleted", done && otherDone + 1 == static_cast<long long>(tasks.size())},
                                   {"tasksCompletedAmount", otherDone},
                                   {"taskCompleted", done}});
            }
        }
    }
    return entries;
}

}  // namespace testserver
