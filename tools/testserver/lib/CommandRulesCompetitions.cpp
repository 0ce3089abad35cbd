// The farm's timed competitions on the server's own book (CompetitionBook):
// the event node of each ("MariusCompetition/get", "Competitionevents/get"
// with "event" "archi") with the player's section and the group of his
// time-zone "zone"; the balloon seller's tasks counted from the production
// collects that say so ("bs_event"), a ready task paid once
// ("MariusCompetition/claim") and a new pack once the old one ran out or was
// all paid ("MariusCompetition/refresh", paying what was finished and not
// claimed); the postman's points for collecting the day's material on the
// day the server holds current ("event" "archi", "cday"); a reached
// milestone's drawn prize paid once ("*/milestone_reward"), and the band of
// the player's place paid once after the end ("*/competition_reward").
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CompetitionBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;
using Book = CompetitionBook;

long long HeldBy(RuleContext& context, const std::string& uid, const std::string& item) {
    if (uid == context.Text("uid")) return context.player.Count(item);
    return context.playerOf ? context.playerOf(uid).Count(item) : 0;
}

struct Side {
    Book::Event* event = nullptr;
    Book::Entry* entry = nullptr;
};

// The server clock in the player's own calendar of the event.
long long CalendarNow(const RuleContext& context, const Side& side) { return context.now + side.entry->ahead; }

// The player's side of the event the request names; none when the world runs no such event.
Side SideOf(RuleContext& context, const std::string& key) {
    Book::Event* event = context.Competitions().Find(key);
    if (event == nullptr) return {};
    return {event, &context.Competitions().EntryOf(*event, context.Text("uid"), context.Text("zone"), context.now)};
}

// "Competitionevents/*" names its event; "MariusCompetition/*" is the balloon seller's.
std::string KeyOf(RuleContext& context, const std::string& controller) {
    return controller == "MariusCompetition" ? Book::kBalloonSeller : context.Text("event");
}

Json SectionOf(RuleContext& context, const Side& side) {
    return context.Competitions().Section(*side.event, *side.entry, context.player.Count(side.event->pointsItem));
}

// The zone's group of an event as the server ranks it, each member's points what he holds.
std::vector<Book::Standing> StandingsOf(RuleContext& context, const Book::Event& event, const std::string& zone) {
    const std::string item = event.pointsItem;
    return context.Competitions().Group(event, zone,
                                        [&context, item](const std::string& uid) { return HeldBy(context, uid, item); });
}

Json GroupOf(RuleContext& context, const Side& side) {
    return Book::GroupReply(StandingsOf(context, *side.event, side.entry->zone));
}

// The answer's profile with the player's section after the rule's change.
Json WithSection(RuleContext& context, const Side& side, Json answer = Json::object()) {
    answer["profile"][side.event->key] = SectionOf(context, side);
    return answer;
}

void Earn(RuleContext& context, const Side& side, long long points) {
    if (points <= 0) return;
    context.player.Give(side.event->pointsItem, points);
    side.entry->pointsTs = context.now;
}

RuleResult CompetitionsGet(RuleContext& context, const std::string& controller) {
    const Side side = SideOf(context, KeyOf(context, controller));
    // No "config": the client reads it as no event running.
    if (side.event == nullptr) return RuleResult::Accept();
    const Book::Event& event = *side.event;
    Json node = {{"config", event.config},
                 {"date", {{"eid", event.eid}, {"ts", event.start - side.entry->ahead},
                           {"ts_end", event.end - side.entry->ahead}}},
                 {"level", event.level},
                 {"event_type", event.key},
                 {"group", GroupOf(context, side)}};
    return RuleResult::Accept(WithSection(context, side, std::move(node)));
}

// The request's event, when it is the one the server runs.
std::optional<Side> NamedSide(RuleContext& context, const std::string& controller) {
    const Side side = SideOf(context, KeyOf(context, controller));
    if (side.event == nullptr || !context.Names("eid", side.event->eid)) return std::nullopt;
    return side;
}

RuleResult MilestoneReward(RuleContext& context, const std::string& controller) {
    const std::optional<Side> side = NamedSide(context, controller);
    if (!side) return RuleResult::Refuse("no such event");
    const Book::Event& event = *side->event;
    Book::Entry& entry = *side->entry;
    const std::vector<long long> steps = event.Steps();
    if (entry.milestones >= static_cast<long long>(steps.size())) return RuleResult::Refuse("every milestone is opened");
    long long needed = 0;
    for (long long i = 0; i <= entry.milestones; ++i) needed += steps[static_cast<std::size_t>(i)];
    if (context.player.Count(event.pointsItem) < needed) return RuleResult::Refuse("the milestone is not reached");
    const std::size_t index = static_cast<std::size_t>(entry.milestones);
    const long long winner = index < event.winners.size() ? CountOf(event.winners[index]) : -1;
    const std::vector<std::string> keys = event.MilestoneKeys();
    const Json& pool = Member(Member(event.config, "milestone_prizes"), keys[index]);
    Json paid = Json::array();
    if (pool.is_array() && winner >= 0 && winner < static_cast<long long>(pool.size())) {
        paid.push_back(pool[static_cast<std::size_t>(winner)]);
        context.player.GiveAll(paid);
    }
    ++entry.milestones;
    return RuleResult::Accept(WithSection(context, *side, {{"reward", std::move(paid)}, {"group", GroupOf(context, *side)}}));
}

RuleResult CompetitionReward(RuleContext& context, const std::string& controller) {
    const std::optional<Side> side = NamedSide(context, controller);
    if (!side) return RuleResult::Refuse("no such event");
    const Book::Event& event = *side->event;
    Book::Entry& entry = *side->entry;
    if (CalendarNow(context, *side) < event.end) return RuleResult::Refuse("the event runs");
    if (entry.rewardCollected) return RuleResult::Refuse("the reward is taken");
    const long long held = context.player.Count(event.pointsItem);
    const std::vector<long long> steps = event.Steps();
    // Only who reached the first milestone took part; the others are told so and paid nothing.
    const bool tookPart = !steps.empty() && held > 0 && held >= steps.front();
    const long long place = Book::PlaceOf(StandingsOf(context, event, entry.zone), context.Text("uid"));
    const Json paid = tookPart ? Book::BandPrizes(event, place) : Json::array();
    context.player.GiveAll(paid);
    entry.rewardCollected = true;
    return RuleResult::Accept(WithSection(context, *side, {{"place", tookPart ? place : 0}, {"reward", paid}}));
}

// --- the balloon seller's tasks ---

RuleResult Claim(RuleContext& context) {
    const std::optional<Side> side = NamedSide(context, "MariusCompetition");
    if (!side) return RuleResult::Refuse("no such event");
    Book::Entry& entry = *side->entry;
    if (!side->event->Running(CalendarNow(context, *side))) return RuleResult::Refuse("the event does not run");
    if (side->event->PackRanOut(entry, context.now)) return RuleResult::Refuse("the pack ran out");
    const std::string id = context.Text("task_id");
    const auto task = std::find_if(entry.tasks.begin(), entry.tasks.end(),
                                   [&id](const Book::Task& candidate) { return candidate.id == id; });
    if (task == entry.tasks.end()) return RuleResult::Refuse("no such task");
    if (!task->Ready()) return RuleResult::Refuse(task->completed ? "the task is paid" : "the task is not finished");
    task->completed = true;
    Earn(context, *side, task->points);
    return RuleResult::Accept(WithSection(context, *side));
}

RuleResult CompetitionsRefresh(RuleContext& context) {
    const std::optional<Side> side = NamedSide(context, "MariusCompetition");
    if (!side) return RuleResult::Refuse("no such event");
    Book::Event& event = *side->event;
    Book::Entry& entry = *side->entry;
    if (!event.Running(CalendarNow(context, *side))) return RuleResult::Refuse("the event does not run");
    const bool ranOut = event.PackRanOut(entry, context.now);
    const bool allPaid = std::all_of(entry.tasks.begin(), entry.tasks.end(),
                                     [](const Book::Task& task) { return task.completed; });
    if (!ranOut && !allPaid) return RuleResult::Refuse("the pack runs");
    // What was finished and not claimed is not lost with its pack.
    long long points = 0;
    for (Book::Task& task : entry.tasks) {
        if (task.Ready()) points += task.points;
    }
    Earn(context, *side, points);
    context.Competitions().NewPack(event, entry, context.now);
    return RuleResult::Accept(WithSection(context, *side));
}

// The goods a production collect brought count on the running pack's tasks.
CommandRules::Rule CountingTasks(CommandRules::Rule rule) {
    return [rule = std::move(rule)](RuleContext& context) {
        const std::map<std::string, long long> before = context.player.items;
        RuleResult result = rule(context);
        if (result.refused || result.passed || context.Text("bs_event") != "1") return result;
        if (context.request.command.rfind("Crafting/speedup_recipe", 0) == 0 && context.Text("collect") != "1") {
            return result;
        }
        const std::optional<Side> side = NamedSide(context, "MariusCompetition");
        if (!side || !side->event->Running(CalendarNow(context, *side)) || context.player.level < side->event->level) {
            return result;
        }
        Book::Entry& entry = *side->entry;
        if (!side->event->PackRanOut(entry, context.now)) {
            for (const auto& [name, count] : context.player.items) {
                const auto held = before.find(name);
                const long long grown = count - (held != before.end() ? held->second : 0);
                if (grown <= 0) continue;
                for (Book::Task& task : entry.tasks) {
                    if (task.completed) continue;
                    for (Book::Goal& goal : task.goals) {
                        if (goal.sname == name) goal.progress = std::min(goal.value, goal.progress + grown);
                    }
                }
            }
        }
        result.answer = WithSection(context, *side, std::move(result.answer));
        return result;
    };
}

// --- the postman's days ---

// What a collect gathers, by the name id the day's material is: the crops of
// the harvested fields, the trees, the animal.
std::vector<std::string> CollectedNames(RuleContext& context) {
    std::vector<std::string> names;
    const Json& map = context.player.map;
    const std::string& command = context.request.command;
    const std::string animals = "Animals/collect/";
    if (command.rfind(animals, 0) == 0) {
        names.push_back(TextOf(Member(Member(map, command.substr(animals.size())), "sname")));
        return names;
    }
    const bool fields = command.rfind("Agrobatch/work", 0) == 0;
    for (const std::string& id : SplitList(context.Text("ids"))) {
        names.push_back(TextOf(Member(Member(map, id), fields ? "seed_sname" : "sname")));
    }
    return names;
}

CommandRules::Rule PayingThePostman(CommandRules::Rule rule) {
    return [rule = std::move(rule)](RuleContext& context) {
        const std::vector<std::string> gathered = CollectedNames(context);
        RuleResult result = rule(context);
        if (result.refused || result.passed || context.Text("event") != Book::kPostman) return result;
        const std::optional<Side> side = NamedSide(context, "Competitionevents");
        if (!side || !side->event->Running(CalendarNow(context, *side)) || context.player.level < side->event->level) {
            return result;
        }
        // A day the server does not hold current pays nothing: a client whose
        // clock lags must not earn yesterday's material.
        const long long day = CountOf(Json(context.Text("cday")));
        if (day == side->event->DayAt(CalendarNow(context, *side))) {
            long long points = 0;
            for (const std::string& name : gathered) points += side->event->PointsFor(name, day);
            Earn(context, *side, points);
        }
        result.answer = WithSection(context, *side, std::move(result.answer));
        return result;
    };
}

}  // namespace

CompetitionBook& RuleContext::Competitions() {
    if (!competitionBook) competitionBook = std::make_shared<CompetitionBook>();
    competitionBook->SeedFrom(world.rules, now);
    return *competitionBook;
}

void CommandRules::AddCompetitionRows(CommandRules& rules) {
    for (const std::string controller : {"MariusCompetition", "Competitionevents"}) {
        rules.Add(controller + "/get", [controller](RuleContext& context) { return CompetitionsGet(context, controller); });
        rules.Add(controller + "/milestone_reward",
                  [controller](RuleContext& context) { return MilestoneReward(context, controller); });
        rules.Add(controller + "/competition_reward",
                  [controller](RuleContext& context) { return CompetitionReward(context, controller); });
    }
    rules.Add("MariusCompetition/claim", Claim);
    rules.Add("MariusCompetition/refresh", CompetitionsRefresh);
    for (const char* command : {"Crafting/collect", "Crafting/speedup_recipe"}) {
        if (const Rule* rule = rules.Find(command)) rules.Add(command, CountingTasks(*rule));
    }
    for (const char* command : {"Agrobatch/work", "Treebatch/work", "Animals/collect"}) {
        if (const Rule* rule = rules.Find(command)) rules.Add(command, PayingThePostman(*rule));
    }
}

}  // namespace testserver
