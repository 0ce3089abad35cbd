// The weekly co-op event, as the server's event (EventBook) runs it on each
// co-op's own clock: the event reply ("Regatta/get") and the task list
// ("Regatta/get_tasks_only", with the race group when asked), taking a free
// task within the league's count, cancelling one's own, removing by the
// leaders' right at the co-op's points' cost (the slot then waits; a second
// removal is "ERORR 1", points short "points"), speed-ups and an extra task
// for rubies at the configured prices, the completion check ("Regatta/ping_event")
// by the server's own count, and taking part ("Regatta/optin", told in the
// co-op's chat as "participating"). Every
// accepted farm command that brings what the player's running task counts
// advances it and says so in "coop_events"; a completed task raises the
// co-op's race points and is pushed to every co-op of its race group; each
// milestone the points pass is told in the co-op's chat ("milestone_reached").
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopCommandLine.h"
#include "tools/testserver/lib/EventBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

EventBook::Push PushOf(RuleContext& context) {
    if (!context.toCoopRoom) return {};
    return [&context](const std::string& coopId, const std::string& text) { context.toCoopRoom(coopId, text); };
}

// The server's word for a purchase the wallet does not cover.
constexpr const char* kRubiesShort = "not enought founds";

// An edit's answer, accepted or refused: the board, the ranking and the
// player's event data as they stand after it (a refusal changed nothing),
// at the top and as "event". A refusal is worded "refused" but for those
// the client tells apart.
RuleResult Edited(RuleContext& context, const std::string& refusal, const std::string& taskId = {}) {
    Json answer = context.Events().TaskReply(context.Coops(), context.Text("uid"), context.now, false);
    if (!taskId.empty() && answer["tasks"].contains(taskId)) answer["task"] = {{taskId, answer["tasks"][taskId]}};
    answer["event"] = {{"tasks", answer["tasks"]},
                       {"removed_task_count", answer["removed_task_count"]},
                       {"user_ranking", answer["user_ranking"]}};
    if (refusal.empty()) return RuleResult::Accept(std::move(answer));
    const bool worded =
        refusal == EventBook::kAlreadyRemoved || refusal == EventBook::kPointsShort || refusal == kRubiesShort;
    return RuleResult::RefuseShowing(refusal, worded ? refusal : std::string(), std::move(answer));
}

RuleResult CoopEventGet(RuleContext& context) {
    context.Events().SettleLeague(context.Coops(), context.Text("uid"), context.now);
    return RuleResult::Accept(context.Events().EventReply(context.Coops(), context.Text("uid"), context.now));
}

RuleResult GetTasksOnly(RuleContext& context) {
    return RuleResult::Accept(
        context.Events().TaskReply(context.Coops(), context.Text("uid"), context.now, context.Text("group") == "1"));
}

RuleResult TaskGet(RuleContext& context) {
    const std::string taskId = context.Text("task_id");
    return Edited(context,
                  context.Events().TakeTask(context.Coops(), context.Text("uid"), context.Text("eid"), taskId, context.now),
                  taskId);
}

RuleResult TaskCancel(RuleContext& context) {
    const std::string taskId = context.Text("task_id");
    return Edited(
        context,
        context.Events().CancelTask(context.Coops(), context.Text("uid"), context.Text("eid"), taskId, context.now),
        taskId);
}

RuleResult TaskRemove(RuleContext& context) {
    const std::string taskId = context.Text("task_id");
    return Edited(context, context.Events().RemoveTask(context.Coops(), context.Text("uid"), context.Text("eid"),
                                                       taskId, context.now, PushOf(context)),
                  taskId);
}

// Rubies for a wait or an extra task, at the price the time left sets;
// refused when short, nothing taken. A refusal shows the board and the
// wallet as they stand, for the client to set its own straight.
RuleResult Paid(RuleContext& context, std::optional<long long> price, const std::function<std::string()>& edit) {
    if (!price) return Edited(context, "nothing to speed up");
    if (!context.player.Has("ruby", *price)) return Edited(context, kRubiesShort);
    const std::string refusal = edit();
    if (!refusal.empty()) return Edited(context, refusal);
    context.player.Take("ruby", *price);
    return Edited(context, {});
}

RuleResult TaskSpeedup(RuleContext& context) {
    const std::string uid = context.Text("uid");
    const std::string taskId = context.Text("task_id");
    EventBook& events = context.Events();
    return Paid(context, events.SpeedupPrice(context.Coops(), uid, taskId, context.now),
                [&] { return events.SpeedupTask(context.Coops(), uid, taskId, context.now); });
}

RuleResult TaskCancelSpeedup(RuleContext& context) {
    const std::string uid = context.Text("uid");
    EventBook& events = context.Events();
    return Paid(context, events.CancelSpeedupPrice(context.Coops(), uid, context.now),
                [&] { return events.SpeedupCancel(context.Coops(), uid, context.now); });
}

RuleResult BuyExtraTask(RuleContext& context) {
    const std::string uid = context.Text("uid");
    EventBook& events = context.Events();
    return Paid(context, events.ExtraTaskPrice(),
                [&] { return events.BuyExtraTask(context.Coops(), uid, context.Text("eid"), context.now); });
}

RuleResult PingEvent(RuleContext& context) {
    const bool completed = context.Events().Ping(context.Coops(), context.Text("uid"), context.now, PushOf(context));
    RuleResult result = Edited(context, {});
    result.answer["completed"] = completed;
    return result;
}

// A member who starts taking part is told to his co-op in its chat.
RuleResult OptIn(RuleContext& context) {
    const std::string uid = context.Text("uid");
    const std::string member = context.Text("member_id").empty() ? uid : context.Text("member_id");
    const bool before = context.Events().TakesPartNow(context.Coops(), member, context.now);
    const CoopBook::Outcome outcome =
        context.Coops().OptOut(uid, CountOf(context.Text("coop_id")), member, false, context.now);
    if (!outcome.done) return RuleResult::Refuse(outcome.error);
    if (member == uid) context.Events().OptIn(context.Coops(), uid, context.now);
    const CoopBook::Coop* coop = context.Coops().CoopOf(member);
    if (!before && coop != nullptr && context.Events().TakesPartNow(context.Coops(), member, context.now) &&
        context.toCoopRoom) {
        context.toCoopRoom(std::to_string(coop->id),
                           context.Coops().ServerLine(coop->id, member, CoopCommandLine::Compose("participating", {}),
                                                      false, context.now));
    }
    return RuleResult::Accept();
}

// "Controller/action" of a command, and the object a longer one names behind it.
std::pair<std::string, std::string> SplitCommand(const std::string& command) {
    const auto first = command.find('/');
    const auto second = first == std::string::npos ? std::string::npos : command.find('/', first + 1);
    if (second == std::string::npos) return {command, {}};
    return {command.substr(0, second), command.substr(second + 1)};
}

}  // namespace

EventBook& RuleContext::Events() {
    if (!eventBook) eventBook = std::make_shared<EventBook>();
    eventBook->SeedFrom(world.rules, now);
    return *eventBook;
}

void CommandRules::CountCoopEvent(const std::string& command, RuleContext& context,
                                  const std::map<std::string, long long>& itemsBefore, const nlohmann::json& mapBefore,
                                  nlohmann::json& answer) {
    if (!context.world.rules.contains("coop_event") || answer.contains("coop_events")) return;
    const auto [base, object] = SplitCommand(command);
    // What the command brought in, counted as the client's own copy counts it.
    std::map<std::string, long long> gains;
    const auto goodsIn = [&] {
        for (const auto& [name, count] : context.player.items) {
            const auto held = itemsBefore.find(name);
            const long long grown = count - (held != itemsBefore.end() ? held->second : 0);
            if (grown > 0) gains[name] += grown;
        }
    };
    if (base == "Crafting/collect" || base == "Crafting/speedup_recipe" || base == "Treebatch/work" ||
        base == "Agrobatch/work") {
        goodsIn();
    } else if (base == "Orderdesk/complete" || base == "Orderdesk/buy_and_complete") {
        gains["boardorder_complete"] = 1;
    } else if (base == "Neighbors/accept_offer" || base == "Neighbors/buy_and_accept") {
        gains["visitor_neighbors"] = 1;
    } else if (base == "Animals/collect" || base == "Animals/exchange") {
        goodsIn();
        const std::string sname = TextOf(Member(Member(mapBefore, object), "sname"));
        if (!sname.empty()) gains[sname] = 1;
    } else {
        return;
    }
    Json results = context.Events().Count(context.Coops(), context.Text("uid"), gains, context.now, PushOf(context));
    if (results.is_array()) answer["coop_events"] = std::move(results);
}

void CommandRules::AddCoopEventRows(CommandRules& rules) {
    // A co-op whose last owner left is gone from its race too.
    if (const Rule* leave = rules.Find("Coop/leave")) {
        rules.Add("Coop/leave", [leave = *leave](RuleContext& context) {
            const long long id = CountOf(context.Text("id"));
            const bool was = context.Coops().Find(id) != nullptr;
            RuleResult result = leave(context);
            if (!result.refused && was && context.Coops().Find(id) == nullptr) {
                context.Events().RemoveFromRace(id, PushOf(context), context.now);
            }
            return result;
        });
    }
    rules.Add("Regatta/get", CoopEventGet);
    rules.Add("Regatta/get_tasks_only", GetTasksOnly);
    rules.Add("Regatta/task_get", TaskGet);
    rules.Add("Regatta/task_cancel", TaskCancel);
    rules.Add("Regatta/task_remove", TaskRemove);
    rules.Add("Regatta/task_speedup", TaskSpeedup);
    rules.Add("Regatta/task_cancel_speedup", TaskCancelSpeedup);
    rules.Add("Regatta/buy_extra_task", BuyExtraTask);
    rules.Add("Regatta/ping_event", PingEvent);
    rules.Add("Regatta/optin", OptIn);
}

}  // namespace testserver
