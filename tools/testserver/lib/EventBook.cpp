/*
 * Runs the co-op event: its calendar, each co-op's task board, the members' counters and rankings,
 * and the race between co-ops. Current or Standing picks the event on the co-op's own shifted
 * clock; EventFor then builds the board at first use and settles overdue tasks. Gains enter at
 * Count, move goals through Apply and, once all are met, reach Complete, which refills the slot,
 * raises the race points and announces milestones. Nothing runs on a timer: slots change when a
 * call brings a later now. SeedFrom or Restore has to fill the book first, as without a calendar
 * there is no event to find.
 */
#include "tools/testserver/lib/EventBook.h"

#include <algorithm>

#include "tools/testserver/lib/CoopCommandLine.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// Field endings of a task with three goals. A goal's position in Task::goals picks its ending, so
// a suffixed task must not hold more goals than this array has entries.
const char* const kSuffixes[] = {"_1", "_2", "_3"};

// "0,10,20,30": the prices from the second field on (the first is not a price).
std::vector<long long> Prices(const Json& text) {
    std::vector<long long> prices;
    const std::vector<std::string> fields = SplitList(TextOf(text));
    // A text with one field or none gives an empty list, which EventPriceFor prices at 0.
    for (std::size_t i = 1; i < fields.size(); ++i) prices.push_back(CountOf(Json(fields[i])));
    return prices;
}

// Entry k of the list while the time left divided by the step is k; the
// last entry past the list's end.
std::optional<long long> EventPriceFor(const std::vector<long long>& prices, long long interval, long long left) {
    // No value means there is nothing left to wait for and so nothing to sell; the 0 below is
    // different, a wait that can be skipped free of charge.
    if (left <= 0) return std::nullopt;
    if (prices.empty()) return 0;
    // The interval is split evenly among the prices. With 10, 20, 30 and an interval of 3600 the
    // step is 1200: 1199 seconds left cost 10, 1200 cost 20, and the full 3600 gives k = 3, which
    // the clamp below turns into the last entry, 30. The floor of 1 keeps a zero or very short
    // interval from causing a division by zero.
    const long long step = std::max<long long>(1, interval / static_cast<long long>(prices.size()));
    const auto k = static_cast<std::size_t>(left / step);
    return prices[std::min(k, prices.size() - 1)];
}

}  // namespace

bool EventBook::Task::Done() const {
    // all_of is true for an empty list, so a task made without a template would otherwise count as
    // done. A goal with a count of 0 is met from the start.
    if (goals.empty()) return false;
    return std::all_of(goals.begin(), goals.end(), [](const Goal& goal) { return goal.progress >= goal.count; });
}

void EventBook::SeedFrom(const Json& worldRules, long long now) {
    // A book filled by Restore carries this flag too, so the world's data is not laid over a
    // restored state.
    if (seeded_) return;
    seeded_ = true;
    seededAt_ = now;
    config_ = Member(worldRules, "coop_event");
    if (!config_.is_object()) config_ = Json::object();
    regattaTimeout_ = NumberOr(config_, "regatta_timeout", 86400);
    if (const Json& calendar = Member(config_, "calendar"); calendar.is_array()) {
        for (const Json& entry : calendar) {
            Dates dates;
            dates.eid = TextOf(Member(entry, "eid"));
            if (dates.eid.empty()) continue;
            dates.n = NumberOr(entry, "n", CountOf(Json(dates.eid)));
            // The world gives its dates as seconds from the moment of seeding: with now at
            // 1000000, a start of 3600 and an end of 7200 become 1003600 and 1007200.
            dates.start = now + CountOf(Member(entry, "start"));
            dates.end = now + CountOf(Member(entry, "end"));
            calendar_.push_back(dates);
        }
    }
    // Current, Before and LeaderboardOf walk the calendar from front to back and take its order as
    // time order. The eid settles equal starts, so the result does not depend on how the world
    // listed them.
    std::sort(calendar_.begin(), calendar_.end(), [](const Dates& a, const Dates& b) {
        return a.start != b.start ? a.start < b.start : a.eid < b.eid;
    });
    // EventFor compares this eid to decide whether a new board starts with the world's held tasks
    // and ranking. Where two events overlap at now, the later one in the order wins.
    for (const Dates& dates : calendar_) {
        if (dates.start <= now && now < dates.end) seededEid_ = dates.eid;
    }
    if (const Json& groups = Member(config_, "groups"); groups.is_object()) {
        for (const auto& [eid, group] : groups.items()) {
            groupIds_[eid] = TextOf(Member(group, "gid"));
            groupLeagues_[eid] = CountOf(Member(group, "league"));
            const Json& members = Member(group, "members");
            if (!members.is_object()) continue;
            for (const auto& [id, racer] : members.items()) {
                const long long coopId = CountOf(Json(id));
                if (coopId < 1) continue;
                const long long ago = CountOf(Member(racer, "last_complete"));
                // last_complete is an offset from now like the calendar's dates, but 0 means no
                // completion yet and is kept as 0, which GroupOf then leaves out of its answer.
                races_[eid][coopId] = Racer{CountOf(Member(racer, "points")), ago != 0 ? now + ago : 0};
            }
        }
    }
}

// --- the book in the state file --------------------------------------------------------------

// Fields missing from an older file take their defaults, as the players' do.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventBook::Goal, sname, count, progress)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventBook::Task, id, slot, goals, suffixed, hours, points, wheels,
                                                availableTs, uid, expireTs, canceled, canceledTs, completedTs)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventBook::Ranking, points, completed, incompleted, canceled)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventBook::PlayerEvent, optedIn, taken, extra, penaltyUntil,
                                                milestones, rewardCollected, dealt, shuffles)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventBook::CoopEvent, board, nextTask, removedCount, removed, ranking,
                                                players)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventBook::Racer, points, lastComplete)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventBook::Dates, eid, n, start, end)

Json EventBook::State() const {
    // Each key here has its reader in Restore, so a new one has to be added in both, and read
    // there under contains() if older files are still to load. The JSON library writes maps keyed
    // by numbers as arrays of [key, value] pairs, not as objects. The held counts, the hold switch
    // and the removal cost override are left out and do not outlive the run.
    return {{"seeded_at", seededAt_}, {"seeded_eid", seededEid_}, {"config", config_},
            {"calendar", calendar_},  {"regatta_timeout", regattaTimeout_}, {"shift", shift_},
            {"events", events_},      {"races", races_},                   {"solo", solo_},
            {"group_ids", groupIds_}, {"group_leagues", groupLeagues_},
            {"league_settled", leagueSettled_}, {"move_leagues", moveLeagues_}};
}

bool EventBook::Restore(const Json& state) {
    if (!state.is_object()) return false;
    // Everything is read into a separate book, so a bad field halfway through leaves this one
    // untouched. The move at the end replaces the whole book, and the parts State() leaves out go
    // back to their defaults.
    EventBook book;
    try {
        // at() throws for a missing key, which makes each part read without a contains() test
        // mandatory.
        state.at("seeded_at").get_to(book.seededAt_);
        state.at("seeded_eid").get_to(book.seededEid_);
        state.at("config").get_to(book.config_);
        state.at("calendar").get_to(book.calendar_);
        state.at("regatta_timeout").get_to(book.regattaTimeout_);
        state.at("shift").get_to(book.shift_);
        state.at("events").get_to(book.events_);
        state.at("races").get_to(book.races_);
        state.at("solo").get_to(book.solo_);
        state.at("group_ids").get_to(book.groupIds_);
        state.at("group_leagues").get_to(book.groupLeagues_);
        // Absent from the files of servers that did not move leagues yet.
        if (state.contains("league_settled")) state.at("league_settled").get_to(book.leagueSettled_);
        if (state.contains("move_leagues")) state.at("move_leagues").get_to(book.moveLeagues_);
    } catch (const Json::exception&) {
        // A field of the wrong type, or a part missing: not a book of ours.
        return false;
    }
    if (!book.config_.is_object()) return false;
    // The flag is not in the file; without it a later SeedFrom would append the world's calendar
    // to the restored one.
    book.seeded_ = true;
    *this = std::move(book);
    return true;
}

// --- the calendar ----------------------------------------------------------------------------

std::vector<EventBook::Dates> EventBook::Calendar(long long coopId) const {
    // One shift moves all of a co-op's dates alike, so lengths, gaps and the sorted order stay as
    // seeded. A co-op without an entry gets the plain dates.
    const auto found = shift_.find(coopId);
    const long long shift = found != shift_.end() ? found->second : 0;
    std::vector<Dates> calendar = calendar_;
    for (Dates& dates : calendar) {
        dates.start += shift;
        dates.end += shift;
    }
    return calendar;
}

std::optional<EventBook::Dates> EventBook::Current(long long coopId, long long now) const {
    const std::vector<Dates> calendar = Calendar(coopId);
    if (calendar.empty()) return std::nullopt;
    // With events from 100 to 200 and from 300 to 400, now 150 gives the first and 200 already
    // gives the second, 100 seconds before it starts. From 400 on the last event is returned
    // although it is over. A caller that needs a running event therefore has to test Active as
    // well.
    for (const Dates& dates : calendar) {
        if (now < dates.end) return dates;
    }
    return calendar.back();
}

std::optional<EventBook::Dates> EventBook::Previous(long long coopId, long long now) const {
    const std::optional<Dates> current = Current(coopId, now);
    const std::optional<Dates> previous = current ? Before(coopId, *current) : std::nullopt;
    // The window for the finished event's rewards is half open: with an end of 1000 and a timeout
    // of 500 it covers 1000 to 1499.
    if (!previous || previous->end > now || now >= previous->end + regattaTimeout_) return std::nullopt;
    return previous;
}

std::optional<EventBook::Dates> EventBook::Standing(long long coopId, long long now) const {
    std::optional<Dates> dates = Current(coopId, now);
    // Between two events the finished one is preferred while its window lasts, then the coming one
    // takes over. A running event comes first even if the window of the one before is still open.
    if (dates && !Active(*dates, now)) {
        if (std::optional<Dates> previous = Previous(coopId, now)) return previous;
    }
    return dates;
}

void EventBook::MarkStances(const CoopBook::Coop& coop, Json& record, long long now) const {
    const std::optional<Dates> dates = Standing(coop.id, now);
    Json& members = record["members"];
    if (!dates || !members.is_array()) return;
    for (Json& entry : members) {
        // SailsFor alone decides here, so a member who opted out or is barred still gets the eid;
        // TakesPart is the test that reads those two flags.
        const CoopBook::Member* member = coop.FindMember(TextOf(Member(entry, "uid")));
        if (member != nullptr && SailsFor(coop.id, *member, *dates)) entry["eid"] = dates->eid;
    }
}

long long EventBook::SecondsOf(const char* key, long long fallback) const {
    return NumberOr(Member(Member(config_, "conf"), "settings"), key, fallback);
}

bool EventBook::DailyActive() const {
    const Json& active = Member(Member(config_, "daily_tasks"), "active");
    // A missing flag, or one that is not a boolean, counts as off.
    return active.is_boolean() && active.get<bool>();
}

long long EventBook::DailyPeriod() const { return NumberOr(Member(config_, "daily_tasks"), "task_period", 86400); }

long long EventBook::PeriodStart(const Dates& dates, long long now) const {
    // The result is also the key under which taken and extra tasks are counted, so TakeTask,
    // BuyExtraTask and ShowInProfile all have to get it from here. Without daily tasks the whole
    // event is one period, keyed by its start.
    const long long period = DailyPeriod();
    if (!DailyActive() || period < 1) return dates.start;
    if (now < dates.start) return dates.start;
    // The server resets the daily count a little after the period's turn,
    // as the real one does: the client polls until it sees the reset.
    const long long delay = NumberOr(config_, "daily_reset_delay", 0);
    long long start = dates.start + (now - dates.start) / period * period;
    // With an event start of 0, a period of 86400 and a delay of 600, now 86700 rounds down to
    // 86400 but still belongs to the period at 0; from 87000 on it belongs to the one at 86400.
    // The first period has no earlier one to fall back to, hence the first test.
    if (start > dates.start && now < start + delay) start -= period;
    return start;
}

long long EventBook::TaskLimit(long long league) const {
    const Json& amounts = DailyActive() ? Member(Member(config_, "daily_tasks"), "tasks_amount")
                                  : Member(Member(Member(config_, "conf"), "settings"), "tasks_amount");
    // The first entry is for the league of index 4, the fourth for the top league.
    const long long position = 4 - league;
    // A list of 6, 7, 8, 9 gives league 4 six tasks and league 1 nine. League 0 lands on position
    // 4, past the end of such a list, and a league above 4 gives a negative position; both get no
    // tasks.
    if (!amounts.is_array() || position < 0 || position >= static_cast<long long>(amounts.size())) return 0;
    return CountOf(amounts[static_cast<std::size_t>(position)]);
}

bool EventBook::TakesPart(const CoopBook::Coop& coop, const std::string& uid, const Dates& dates) const {
    const CoopBook::Member* member = coop.FindMember(uid);
    // Opting out or being barred outweighs both a timely join and an opt-in.
    if (member == nullptr || member->regattaOptOut || member->regattaBan) return false;
    return SailsFor(coop.id, *member, dates);
}

bool EventBook::TakesPartNow(CoopBook& coops, const std::string& uid, long long now) const {
    const CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    return dates && TakesPart(*coop, uid, *dates);
}

long long EventBook::Participants(const CoopBook::Coop& coop, const Dates& dates) const {
    long long taking = 0;
    for (const CoopBook::Member& member : coop.members) taking += TakesPart(coop, member.uid, dates) ? 1 : 0;
    return taking;
}

bool EventBook::SailsFor(long long coopId, const CoopBook::Member& member, const Dates& dates) const {
    // find() is used at each level because [] would add empty events and players, and a mere
    // question must not create a board. Where no board exists yet, the join date decides.
    const auto event = events_.find(dates.eid);
    if (event != events_.end()) {
        const auto ofCoop = event->second.find(coopId);
        if (ofCoop != event->second.end()) {
            const auto player = ofCoop->second.players.find(member.uid);
            if (player != ofCoop->second.players.end() && player->second.optedIn) return true;
        }
    }
    // Joining in the very second of the start is already too late; OptIn is the way in for such a
    // member.
    return member.joinTs < dates.start;
}

// --- boards ------------------------------------------------------------------------------------

EventBook::Task EventBook::NewTask(long long coopId, CoopEvent& event, std::size_t slot, long long availableTs) {
    const Json& boards = Member(config_, "boards");
    // A co-op without a board of its own draws from the default one. EventFor makes the same
    // choice, and the two must agree because the slot number indexes the same list in both.
    const Json* templates = &Member(boards, std::to_string(coopId));
    if (!templates->is_array()) templates = &Member(boards, "default");
    Task task;
    // With the counter at 3, co-op 7 gets the id "70003". The counter grows with each task made
    // and is kept in the state file, so an id does not come back within the event; RemoveTask
    // relies on that when it remembers removed ids.
    task.id = std::to_string(coopId * 10000 + event.nextTask++);
    task.slot = slot;
    task.availableTs = availableTs;
    // A slot the template list does not cover gets a task without goals, which Done() reports as
    // unfinished.
    if (!templates->is_array() || slot >= templates->size()) return task;
    const Json& row = (*templates)[slot];
    // A row with a plain sname has one goal. Otherwise three goals are added in the order of the
    // suffixes, even if a field is missing, which keeps goal index and suffix in step; Apply
    // passes over the unnamed ones.
    if (row.contains("sname")) {
        task.goals.push_back({TextOf(Member(row, "sname")), CountOf(Member(row, "count")), 0});
    } else {
        task.suffixed = true;
        for (const char* suffix : kSuffixes) {
            task.goals.push_back({TextOf(Member(row, std::string("sname") + suffix)),
                                  CountOf(Member(row, std::string("count") + suffix)), 0});
        }
    }
    task.hours = std::max<long long>(0, CountOf(Member(row, "time")));
    task.points = CountOf(Member(row, "points"));
    task.wheels = CountOf(Member(row, "wheels"));
    return task;
}

EventBook::CoopEvent& EventBook::EventFor(long long coopId, const Dates& dates, long long now) {
    auto& ofEvent = events_[dates.eid];
    auto found = ofEvent.find(coopId);
    // An existing board is settled at each access, which can replace tasks and their ids. Callers
    // must therefore look a task up after this call, not before it.
    if (found != ofEvent.end()) {
        Settle(coopId, found->second, dates, now);
        return found->second;
    }
    CoopEvent& event = ofEvent[coopId];
    const Json& boards = Member(config_, "boards");
    const Json* templates = &Member(boards, std::to_string(coopId));
    if (!templates->is_array()) templates = &Member(boards, "default");
    // The event that ran when the world was read starts as the world wrote
    // it, on the co-op's clock.
    const bool seeded = dates.eid == seededEid_;
    const auto shift = shift_.find(coopId);
    // The world's task times are relative to the seeding moment. Adding the co-op's shift keeps
    // them at the same place within its shifted event.
    const long long anchor = seededAt_ + (shift != shift_.end() ? shift->second : 0);
    const std::size_t slots = templates->is_array() ? templates->size() : 0;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        Task task = NewTask(coopId, event, slot, dates.start);
        const Json& row = (*templates)[slot];
        // A task a mate holds, a slot waiting after a removal.
        if (seeded) {
            if (const std::string uid = TextOf(Member(row, "uid")); !uid.empty()) {
                task.uid = uid;
                const long long takenAt = anchor - NumberOr(row, "taken_ago", 0);
                // An anchor of 100000, a taken_ago of 600 and a time of 2 hours give 99400 + 7200
                // = 106600. If that moment has already passed, the Settle at the end of this
                // method fails the task.
                task.expireTs = takenAt + task.hours * 3600;
                for (std::size_t i = 0; i < task.goals.size(); ++i) {
                    const std::string key = task.suffixed ? std::string("progress") + kSuffixes[i] : "progress";
                    // A progress above the count is cut to the count, so the goal reads as just
                    // met.
                    task.goals[i].progress = std::min(task.goals[i].count, CountOf(Member(row, key)));
                }
            }
            if (const long long wait = NumberOr(row, "wait", 0); wait > 0) task.availableTs = anchor + wait;
        }
        event.board.push_back(std::move(task));
    }
    if (seeded) {
        // The ranking has to be read before the Settle below, which may add a failed task to a
        // member's row; these assignments would overwrite it.
        const Json& ranking = Member(Member(config_, "ranking"), std::to_string(coopId));
        if (ranking.is_object()) {
            for (const auto& [uid, row] : ranking.items()) {
                event.ranking[uid] = Ranking{CountOf(Member(row, "points")), CountOf(Member(row, "completed_task_count")),
                                             CountOf(Member(row, "incompleted_task_count")),
                                             CountOf(Member(row, "reward_count"))};
            }
        }
    }
    Settle(coopId, event, dates, now);
    return event;
}

void EventBook::Settle(long long coopId, CoopEvent& event, const Dates& dates, long long now) {
    const long long penalty = SecondsOf("penalty_time_for_new_task", 0);
    for (Task& task : event.board) {
        bool renew = false;
        if (task.canceled) {
            const auto player = event.players.find(task.uid);
            // A cancelled task keeps its slot until the penalty of the player who cancelled it
            // ends, so shortening that penalty also frees the slot earlier. The cancel time plus
            // the configured penalty serves when the player has no record.
            const long long until = player != event.players.end() ? player->second.penaltyUntil : task.canceledTs + penalty;
            // A time of 0 hours means no limit, so such a task does not expire. A task whose time
            // would run out at or after the event's end is left as it is and not counted as
            // failed.
            renew = now >= until;
        } else if (task.Held() && task.completedTs == 0 && task.hours > 0 && now >= task.expireTs &&
                   task.expireTs < dates.end) {
            // Time ran out: the holder failed it, the slot gets a new one.
            ++event.ranking[task.uid].incompleted;
            renew = true;
        }
        // The slot number is read before the assignment overwrites the task. The new task has a
        // new id and is free from now on.
        if (renew) task = NewTask(coopId, event, task.slot, now);
    }
}

EventBook::Task* EventBook::FindTask(CoopEvent& event, const std::string& taskId) {
    for (Task& task : event.board) {
        if (task.id == taskId) return &task;
    }
    return nullptr;
}

EventBook::Task* EventBook::RunningTask(CoopEvent& event, const std::string& uid, long long now) {
    for (Task& task : event.board) {
        // TakeTask lets a player hold one task at a time, so the first match serves.
        if (task.uid == uid && !task.canceled && task.completedTs == 0 && (task.hours == 0 || now < task.expireTs)) {
            return &task;
        }
    }
    return nullptr;
}

Json EventBook::TaskRecord(const Task& task) {
    Json record = {{"ts", task.availableTs}, {"time", task.hours}, {"points", task.points}, {"wheels", task.wheels}};
    for (std::size_t i = 0; i < task.goals.size(); ++i) {
        // A single goal goes out as sname, count and progress, three goals as sname_1, count_1 and
        // so on, the same keys the world's rows use.
        const std::string suffix = task.suffixed ? kSuffixes[i] : "";
        record["sname" + suffix] = task.goals[i].sname;
        record["count" + suffix] = task.goals[i].count;
        record["progress" + suffix] = task.goals[i].progress;
    }
    if (task.canceled) record["canceled"] = true;
    if (task.Held()) {
        record["uid"] = task.uid;
        record["expire_ts"] = task.expireTs;
    }
    return record;
}

Json EventBook::BoardOf(CoopEvent& event) const {
    Json tasks = Json::object();
    for (const Task& task : event.board) {
        if (task.completedTs == 0) tasks[task.id] = TaskRecord(task);
    }
    return tasks;
}

Json EventBook::RankingOf(const CoopBook::Coop& coop, CoopEvent& event, const Dates& dates) const {
    Json ranking = Json::object();
    // These are the four keys EventFor reads from the world's ranking; the canceled counter
    // travels as reward_count in both directions.
    const auto row = [](const Ranking& entry) {
        return Json{{"points", entry.points},
                    {"completed_task_count", entry.completed},
                    {"incompleted_task_count", entry.incompleted},
                    {"reward_count", entry.canceled}};
    };
    // Every member taking part has a row, a zero one until he scores.
    for (const CoopBook::Member& member : coop.members) {
        // The second test keeps the row of a member who scored and then opted out or was barred,
        // so his points stay in the ranking.
        if (TakesPart(coop, member.uid, dates) || event.ranking.contains(member.uid)) {
            const auto found = event.ranking.find(member.uid);
            ranking[member.uid] = row(found != event.ranking.end() ? found->second : Ranking{});
        }
    }
    AddLeavers(ranking, coop, event, row);
    return ranking;
}

void EventBook::AddLeavers(Json& ranking, const CoopBook::Coop& coop, const CoopEvent& event,
                           const std::function<Json(const Ranking&)>& row) {
    // What a member scored stays in the event's ranking after he left the co-op.
    for (const auto& [uid, entry] : event.ranking) {
        if (coop.FindMember(uid) == nullptr && !ranking.contains(uid)) ranking[uid] = row(entry);
    }
}

std::map<long long, EventBook::Racer>& EventBook::SharedRace(const std::string& eid) {
    auto found = races_.find(eid);
    // The list for a new event is built once and found here afterwards; building it again would
    // set the running race back to 0.
    if (found != races_.end()) return found->second;
    // An event the world gives no group races the current group's co-ops from 0.
    std::map<long long, Racer>& race = races_[eid];
    for (const auto& [other, racers] : races_) {
        // races_ already holds the new, still empty entry, which must not serve as its own model.
        if (other == eid) continue;
        for (const auto& [coopId, racer] : racers) race[coopId] = Racer{};
        break;
    }
    return race;
}

std::map<long long, EventBook::Racer>& EventBook::RaceOf(const std::string& eid, long long coopId) {
    std::map<long long, Racer>& shared = SharedRace(eid);
    if (shared.contains(coopId)) return shared;
    // A co-op outside the world's group races in a group of its own.
    std::map<long long, Racer>& solo = solo_[eid][coopId];
    // try_emplace adds the co-op with a fresh Racer the first time and leaves its score alone
    // afterwards. RacePoints counts on this inner entry being there.
    solo.try_emplace(coopId);
    return solo;
}

Json EventBook::GroupOf(const Dates& dates, const CoopBook::Coop& coop) {
    const long long coopId = coop.id;
    Json members = Json::object();
    Json lastComplete = Json::object();
    const std::map<long long, Racer>& race = RaceOf(dates.eid, coopId);
    for (const auto& [id, racer] : race) {
        members[std::to_string(id)] = racer.points;
        if (racer.lastComplete > 0) lastComplete[std::to_string(id)] = racer.lastComplete;
    }
    // RaceOf returns the shared map itself when the co-op is in it, so comparing addresses is
    // enough. The suffix keeps lone groups apart: with no gid configured, event 12 gives "g12",
    // and co-op 1000 racing alone gives "g12-1000".
    const bool shared = &race == &SharedRace(dates.eid);
    const auto gid = groupIds_.find(dates.eid);
    const auto league = groupLeagues_.find(dates.eid);
    std::string groupId = gid != groupIds_.end() && !gid->second.empty() ? gid->second : "g" + dates.eid;
    if (!shared) groupId += "-" + std::to_string(coopId);
    const long long taking = Participants(coop, dates);
    const Json about = {{"gid", groupId},
                        {"eid", dates.eid},
                        {"league", league != groupLeagues_.end() ? league->second : 0},
                        {"count", taking}};
    // The group's own fields at its top, and under "group_data" as older
    // clients read them.
    Json group = about;
    group["group_data"] = about;
    group["members"] = std::move(members);
    group["last_complete"] = std::move(lastComplete);
    return group;
}

std::optional<EventBook::Dates> EventBook::Before(long long coopId, const Dates& dates) const {
    std::optional<Dates> before;
    for (const Dates& entry : Calendar(coopId)) {
        // The first event has nothing before it and gives no value, the same answer as an eid the
        // calendar does not hold.
        if (entry.eid == dates.eid) return before;
        before = entry;
    }
    return std::nullopt;
}

void EventBook::PushPoints(const std::string& eid, long long coopId, const std::string& uid, long long now,
                           const Push& push) {
    if (!push) return;
    // The points are read from the race here, so a caller has to change them before this call.
    // Each co-op of the race, the scoring one included, is sent the same text.
    auto& race = RaceOf(eid, coopId);
    const std::string text =
        SocketTexts::Regatta(std::to_string(coopId), static_cast<int>(race[coopId].points), now, "normal", uid);
    for (const auto& [other, entry] : race) push(std::to_string(other), text);
}

// --- answers -----------------------------------------------------------------------------------

void EventBook::ShowInProfile(const CoopBook& coops, const std::string& uid, long long now, Json& profileCoop) {
    const CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr || !profileCoop.is_object()) return;
    // Until the next event starts, the player's keys are those of the one
    // whose rewards wait: its collected milestones and ranking reward.
    const std::optional<Dates> dates = Standing(coop->id, now);
    if (!dates) return;
    // Showing a profile can change the book: this may build the board or renew slots, and the []
    // below adds an empty record for a player not seen before in this event.
    CoopEvent& event = EventFor(coop->id, *dates, now);
    const PlayerEvent& player = event.players[uid];
    const long long period = PeriodStart(*dates, now);
    const auto countIn = [period](const std::map<long long, long long>& counts) {
        const auto found = counts.find(period);
        return found != counts.end() ? found->second : 0;
    };
    Json milestones = Json::object();
    for (const auto& [number, slot] : player.milestones) milestones[std::to_string(number)] = slot;
    profileCoop["eid"] = TakesPart(*coop, uid, *dates) ? dates->eid : std::string();
    profileCoop["regatta_tasks"] = countIn(player.taken);
    profileCoop["regatta_extra_tasks"] = countIn(player.extra);
    profileCoop["regatta_penalty_ts"] = player.penaltyUntil;
    profileCoop["milestones"] = milestones;
    // Before the event starts this is 0, while task_reset further down carries the event's start
    // in that case.
    profileCoop["regatta_daily_reset_ts"] = now >= dates->start ? period : 0;
    profileCoop["regatta_reward"] = player.rewardCollected;
    // The same as the event's own counters: the tasks the player may still
    // take in the period (bought ones among them), until when a cancelled
    // task bars the next, the period's start, the event before this one he
    // sailed in.
    const long long extra = countIn(player.extra);
    profileCoop["task_eid"] = dates->eid;
    // A limit of 4, one bought task and two taken ones leave 4 + 1 - 2 = 3. The floor shows 0 when
    // the limit has dropped below what was already taken.
    profileCoop["task_left"] = std::max<long long>(0, TaskLimit(coop->league) + extra - countIn(player.taken));
    profileCoop["cancel_task_time"] = player.penaltyUntil;
    profileCoop["extra_task_used"] = extra;
    profileCoop["rank_reward"] = player.rewardCollected ? 1 : 0;
    profileCoop["task_reset"] = period;
    const std::optional<Dates> before = Before(coop->id, *dates);
    profileCoop["last_eid"] = before && TakesPart(*coop, uid, *before) ? before->eid : std::string();
}

Json EventBook::TaskReply(const CoopBook& coops, const std::string& uid, long long now, bool group) {
    // The keys are present, with empty values, for a player without a co-op or an event too, so
    // the answer keeps its shape.
    Json reply = {{"tasks", Json::object()}, {"removed_task_count", 0}, {"user_ranking", Json::object()}};
    const CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    if (!dates) return reply;
    CoopEvent& event = EventFor(coop->id, *dates, now);
    reply["tasks"] = BoardOf(event);
    reply["removed_task_count"] = event.removedCount;
    reply["user_ranking"] = RankingOf(*coop, event, *dates);
    if (group) reply["group"] = GroupOf(*dates, *coop);
    return reply;
}

Json EventBook::ConfOf() const {
    // This is a copy, so what is filled in below gets neither into config_ nor into the state
    // file.
    Json conf = Member(config_, "conf").is_object() ? Member(config_, "conf") : Json::object();
    // The event's own settings carry what its rules run on: the daily
    // allowance and the blocked first seconds of a day, the removal's cost.
    Json& settings = conf["settings"];
    if (!settings.is_object()) settings = Json::object();
    for (const char* key : {"daily_tasks", "block_extra_task_first_seconds"}) {
        // A value the settings already have wins over the one at the top of the config.
        // remove_task_points is replaced in any case, so the client is shown the cost RemoveTask
        // really charges.
        if (!settings.contains(key) && config_.contains(key)) settings[key] = config_[key];
    }
    settings["remove_task_points"] = RemovalCost();
    return conf;
}

Json EventBook::EventReply(const CoopBook& coops, const std::string& uid, long long now) {
    const CoopBook::Coop* coop = coops.CoopOf(uid);
    // Id 0 stands for no co-op. Such a player still gets the event's dates and the configured
    // milestones, but an empty board and no group.
    const long long coopId = coop != nullptr ? coop->id : 0;
    Json reply = {{"conf", ConfOf()}, {"regatta_timeout", regattaTimeout_}, {"previous_event", false}};
    const Json& rewards = Member(config_, "milestones");
    const std::optional<Dates> dates = Current(coopId, now);
    if (dates) {
        reply["event_date"] = {{"eid", dates->eid}, {"n", dates->n}, {"start_ts", dates->start}, {"end_ts", dates->end}};
        reply["milestones"] = coop != nullptr ? MilestoneSlotsOf(EventFor(coopId, *dates, now).players[uid])
                                              : (rewards.is_object() ? rewards : Json::object());
        const Json tasks = TaskReply(coops, uid, now, coop != nullptr);
        for (const auto& [key, value] : tasks.items()) reply[key] = value;
    }
    if (const std::optional<Dates> previous = coop != nullptr ? Previous(coopId, now) : std::nullopt) {
        // Asking for the finished event settles it as well, so tasks that ran out before its end
        // are counted as failed before its ranking is written.
        CoopEvent& event = EventFor(coopId, *previous, now);
        Json group = GroupOf(*previous, *coop);
        const PlayerEvent& player = event.players[uid];
        // The player's side of it rides in "profile"."coop" while it is the
        // event he stands in (see ShowInProfile), as in every answer.
        reply["previous_event"] = {
            {"event",
             {{"eid", previous->eid},
              {"n", previous->n},
              {"start_ts", previous->start},
              {"end_ts", previous->end},
              {"milestones", MilestoneSlotsOf(player)}}},
            {"group", std::move(group)},
            {"coop_event",
             {{"tasks", Json::object()},
              {"removed_task_count", event.removedCount},
              {"user_ranking", RankingOf(*coop, event, *previous)}}}};
    }
    reply["leaderboard"] = LeaderboardOf(coops, coopId, now);
    return reply;
}

Json EventBook::LeaderboardOf(const CoopBook& coops, long long coopId, long long now) const {
    const Json& configured = Member(config_, "leaderboard");
    // The world's board counts the last finished event once the server
    // has tallied it, a little after its end; until then the one before.
    const long long delay = NumberOr(configured, "delay", 0);
    long long tallied = 0;
    for (const Dates& dates : Calendar(coopId)) {
        // The calendar is in time order, so the last match is the latest tallied event, and the
        // number stays 0 until there is one. An end of 1000 with a delay of 600 counts from 1600
        // on.
        if (dates.end + delay <= now) tallied = dates.n;
    }
    // Each entry names the event it counts and carries the co-op's public
    // fields, so a client that never met the co-op can show it.
    Json leaderboard = Json::array();
    const Json& list = Member(configured, "list");
    if (!list.is_array()) return leaderboard;
    for (const Json& listed : list) {
        if (!listed.is_object()) continue;
        Json entry = Json::object();
        if (const CoopBook::Coop* coop = coops.Find(NumberOr(listed, "coop_id", 0))) entry = coops.Summary(*coop);
        // Fields in the world's list override the co-op's summary, and n is set last so that it
        // overrides both.
        for (const auto& [key, value] : listed.items()) entry[key] = value;
        entry["n"] = tallied;
        leaderboard.push_back(std::move(entry));
    }
    return leaderboard;
}

// --- edits ---------------------------------------------------------------------------------------

std::string EventBook::TakeTask(CoopBook& coops, const std::string& uid, const std::string& eid,
                                const std::string& taskId, long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr) return "not in a co-op";
    const std::optional<Dates> dates = Current(coop->id, now);
    // The client names the event it means, so a request made for an earlier event is turned away
    // once the calendar has moved on.
    if (!dates || dates->eid != eid) return "no such event";
    if (!Active(*dates, now)) return "the event does not run";
    if (!TakesPart(*coop, uid, *dates)) return "not taking part";
    CoopEvent& event = EventFor(coop->id, *dates, now);
    Task* task = FindTask(event, taskId);
    if (task == nullptr || task->completedTs != 0) return "no such task";
    if (task->Held() || task->canceled || task->availableTs > now) return "not free";
    PlayerEvent& player = event.players[uid];
    if (now < player.penaltyUntil) return "cancel penalty";
    if (RunningTask(event, uid, now) != nullptr) return "already holds a task";
    const long long period = PeriodStart(*dates, now);
    if (player.taken[period] >= TaskLimit(coop->league) + player.extra[period]) return "no tasks left";
    // The task is used up from here on: neither cancelling it nor letting it run out lowers this
    // count.
    ++player.taken[period];
    task->uid = uid;
    // With 0 hours this is just the moment of taking and no deadline; RunningTask and Settle test
    // the hours first.
    task->expireTs = now + task->hours * 3600;
    return {};
}

std::string EventBook::CancelTask(CoopBook& coops, const std::string& uid, const std::string& eid,
                                  const std::string& taskId, long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr) return "not in a co-op";
    const std::optional<Dates> dates = Current(coop->id, now);
    if (!dates || dates->eid != eid) return "no such event";
    if (!Active(*dates, now)) return "the event does not run";
    CoopEvent& event = EventFor(coop->id, *dates, now);
    Task* task = FindTask(event, taskId);
    if (task == nullptr || task->uid != uid || task->canceled || task->completedTs != 0) return "not his task";
    // The uid stays on the task so that Settle can find whose penalty holds the slot. Until then
    // the task is shown as cancelled and nobody can take it.
    task->canceled = true;
    task->canceledTs = now;
    event.players[uid].penaltyUntil = now + SecondsOf("penalty_time_for_new_task", 0);
    ++event.ranking[uid].canceled;
    return {};
}

std::string EventBook::RemoveTask(CoopBook& coops, const std::string& uid, const std::string& eid,
                                  const std::string& taskId, long long now, const Push& push) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr) return "not in a co-op";
    const CoopBook::Member* member = coop->FindMember(uid);
    // Owners, deputies and elders clear the board; a role the book does not
    // know is no right.
    const int rank = member != nullptr ? CoopBook::Rank(member->role) : 0;
    if (rank < 1 || rank > CoopBook::Rank("elder")) return "no right";
    const std::optional<Dates> dates = Current(coop->id, now);
    if (!dates || dates->eid != eid) return "no such event";
    if (!Active(*dates, now)) return "the event does not run";
    CoopEvent& event = EventFor(coop->id, *dates, now);
    Task* task = FindTask(event, taskId);
    // A removed task's id leaves the board at once, so the set of removed ids is what tells a
    // repeated removal from an id that was not there.
    if (task == nullptr) return event.removed.contains(taskId) ? kAlreadyRemoved : "no such task";
    if (task->completedTs != 0) return "no such task";
    // A running task is its holder's to cancel: a mate's is not the leaders'
    // to take away, and a leader's own removal would skip the cancel's penalty.
    if (task->Held() && !task->canceled) return "held";
    Racer& racer = RaceOf(dates->eid, coop->id)[coop->id];
    const long long cost = RemovalCost();
    // Tested before anything changes, so a refusal leaves board and points as they were. At a cost
    // of 0 a co-op without points can remove tasks too.
    if (racer.points < cost) return kPointsShort;
    racer.points -= cost;
    ++event.removedCount;
    event.removed.insert(taskId);
    *task = NewTask(coop->id, event, task->slot, now + SecondsOf("new_task_time", 0));
    // Without a cost the points did not move, and there is nothing to tell the group.
    if (cost > 0) PushPoints(dates->eid, coop->id, uid, now, push);
    return {};
}

long long EventBook::RemovalCost() const {
    // The override wins over the configured setting. A negative value counts as 0, since
    // subtracting it would add points to the race.
    return std::max<long long>(0, removalCost_ ? *removalCost_ : SecondsOf("remove_task_points", 0));
}

std::optional<long long> EventBook::SpeedupPrice(CoopBook& coops, const std::string& uid, const std::string& taskId,
                                                 long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    // Before its event runs no slot is worth rubies: nothing could be taken.
    if (!dates || !Active(*dates, now)) return std::nullopt;
    Task* task = FindTask(EventFor(coop->id, *dates, now), taskId);
    // A slot that is already open has no price either: its time left is 0 or less, for which
    // EventPriceFor returns no value.
    if (task == nullptr || task->Held()) return std::nullopt;
    return EventPriceFor(Prices(Member(Member(Member(config_, "conf"), "settings"), "speedup_new_task")),
                    SecondsOf("new_task_time", 0), task->availableTs - now);
}

std::optional<long long> EventBook::CancelSpeedupPrice(CoopBook& coops, const std::string& uid, long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    if (!dates || !Active(*dates, now)) return std::nullopt;
    const PlayerEvent& player = EventFor(coop->id, *dates, now).players[uid];
    // The same price ladder as for slots, run over the penalty; a player without a running penalty
    // gets no value.
    return EventPriceFor(Prices(Member(Member(Member(config_, "conf"), "settings"), "skip_penalty_time_for_new_task")),
                    SecondsOf("penalty_time_for_new_task", 0), player.penaltyUntil - now);
}

std::string EventBook::SpeedupTask(CoopBook& coops, const std::string& uid, const std::string& taskId, long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    if (!dates) return "no event";
    Task* task = FindTask(EventFor(coop->id, *dates, now), taskId);
    if (task == nullptr || task->availableTs <= now) return "nothing waits";
    // TakeTask accepts a slot whose time equals now, so the task can be taken in the same second.
    // No payment is made here; SpeedupPrice gives the price and has to be asked before this call,
    // which ends the wait it is based on.
    task->availableTs = now;
    return {};
}

std::string EventBook::SpeedupCancel(CoopBook& coops, const std::string& uid, long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    if (!dates) return "no event";
    CoopEvent& event = EventFor(coop->id, *dates, now);
    PlayerEvent& player = event.players[uid];
    if (player.penaltyUntil <= now) return "no penalty";
    player.penaltyUntil = now;
    // The cancelled slot waits for this very penalty, so settling at once puts its new task on the
    // board within the same request.
    Settle(coop->id, event, *dates, now);
    return {};
}

long long EventBook::ExtraTaskPrice() const { return SecondsOf("additional_task_cost", 0); }

std::string EventBook::BuyExtraTask(CoopBook& coops, const std::string& uid, const std::string& eid, long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    if (!dates || dates->eid != eid) return "no such event";
    if (!Active(*dates, now) || !TakesPart(*coop, uid, *dates)) return "not taking part";
    const long long period = PeriodStart(*dates, now);
    // With a block of 3600 seconds, a purchase 3599 seconds after the period's start is refused
    // and one at 3600 is accepted.
    if (now < period + NumberOr(config_, "block_extra_task_first_seconds", 0)) return "too early in the day";
    // Past the day's end while its reset is still due, a task bought now
    // would count in the day that is over and be lost with it.
    if (DailyActive() && now >= period + DailyPeriod()) return "the day's reset is due";
    // This raises the allowance of the one period, which TakeTask adds to the league's limit. The
    // next period has its own key, so an unused task does not carry over.
    ++EventFor(coop->id, *dates, now).players[uid].extra[period];
    return {};
}

void EventBook::OptIn(CoopBook& coops, const std::string& uid, long long now) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    // Lets in a member who joined after the start; TakesPart still refuses him while he is opted
    // out or barred.
    if (dates) EventFor(coop->id, *dates, now).players[uid].optedIn = true;
}

// --- counting and the race -----------------------------------------------------------------------

void EventBook::Complete(CoopBook& coops, const CoopBook::Coop& coop, const Dates& dates, CoopEvent& event,
                         Task& task, long long now, const Push& push) {
    const std::string& eid = dates.eid;
    const long long coopId = coop.id;
    task.completedTs = now;
    Ranking& ranking = event.ranking[task.uid];
    ranking.points += task.points;
    ++ranking.completed;
    // These are copies because the assignment below overwrites the task, while the race, the push
    // and the chat line still need its holder and points.
    const std::string holder = task.uid;
    const std::size_t slot = task.slot;
    const long long points = task.points;
    // The slot is refilled with a task that is free at once, without the wait a removal brings.
    task = NewTask(coopId, event, slot, now);
    // The race: the co-op's points rise and every co-op of its group hears it.
    auto& race = RaceOf(eid, coopId);
    Racer& racer = race[coopId];
    const long long before = racer.points;
    racer.points += points;
    racer.lastComplete = now;
    const long long after = racer.points;
    PushPoints(eid, coopId, holder, now, push);
    // The ladder of the co-op's count of participants, milestones from 1.
    const Json& needs =
        Member(Member(Member(config_, "conf"), "milestones"), std::to_string(Participants(coop, dates)));
    // A number of participants for which no ladder is configured has no milestones to announce.
    if (!needs.is_array()) return;
    for (std::size_t k = 0; k < needs.size(); ++k) {
        const long long need = CountOf(needs[k]);
        // A milestone is announced by the completion that crosses it, and one completion can cross
        // several: going from 90 to 210 points passes needs of 100 and 200, while a need of 90 had
        // been reached before. A need of 0 is skipped.
        if (need > 0 && before < need && need <= after) {
            const std::string line = coops.ServerLine(
                coopId, holder, CoopCommandLine::Compose("milestone_reached", {std::to_string(k + 1)}), false, now);
            // ServerLine has already put the line into the chat history; without a push it is just
            // not sent out to the room.
            if (push) push(std::to_string(coopId), line);
        }
    }
}

Json EventBook::Apply(Task& task, const std::map<std::string, long long>& gains) {
    Json results = Json::array();
    // The moved goals are gathered first because each result row says whether the whole task is
    // done, and that is known after the last goal has moved.
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < task.goals.size(); ++i) {
        Goal& goal = task.goals[i];
        const auto found = gains.find(goal.sname);
        // Unnamed goals, full goals and goals without a gain produce no row. Each goal looks up
        // its own name, so two goals with the same name both move by the full gain.
        if (goal.sname.empty() || found == gains.end() || found->second <= 0 || goal.progress >= goal.count) continue;
        // A goal of 10 standing at 8 with a gain of 5 ends at 10; the surplus is dropped.
        goal.progress = std::min(goal.count, goal.progress + found->second);
        moved.push_back(i);
    }
    const bool completed = task.Done();
    for (const std::size_t i : moved) {
        const std::string suffix = task.suffixed ? kSuffixes[i] : "";
        results.push_back({{"result",
                            {{"sname" + suffix, task.goals[i].sname},
                             {"progress" + suffix, task.goals[i].progress},
                             {"completed", completed}}}});
    }
    return results;
}

Json EventBook::Count(CoopBook& coops, const std::string& uid, const std::map<std::string, long long>& gains,
                      long long now, const Push& push) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    // Null tells the caller that nothing counted, as opposed to the array returned when a goal
    // moves or the count is held back.
    if (!dates || !Active(*dates, now) || !TakesPart(*coop, uid, *dates) || gains.empty()) return nullptr;
    CoopEvent& event = EventFor(coop->id, *dates, now);
    Task* task = RunningTask(event, uid, now);
    if (task == nullptr) return nullptr;
    // This looks without changing anything, because a held count has to be answered while the
    // goals still stand where they were.
    bool touches = false;
    for (const Goal& goal : task->goals) {
        const auto found = gains.find(goal.sname);
        touches = touches || (found != gains.end() && found->second > 0 && goal.progress < goal.count);
    }
    if (!touches) return nullptr;
    if (holdCount_) {
        // A lagging server: the command is taken, its count comes later.
        held_.push_back({coop->id, uid, gains});
        return Json::array({{{"result", {{"completed", false}}}}});
    }
    // Apply has to come first: Complete puts a new task into the slot, and the goals the results
    // are made from would be gone.
    Json results = Apply(*task, gains);
    if (task->Done()) Complete(coops, *coop, *dates, event, *task, now, push);
    return results;
}

void EventBook::HoldCount(bool hold, CoopBook& coops, long long now, const Push& push) {
    // The switch has to be off before the replay below, or Count would put each entry straight
    // back into the list.
    holdCount_ = hold;
    if (hold) return;
    std::vector<HeldCount> held = std::move(held_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    held_.clear();
    // Entries are replayed in the order they came and with the time of release, so each one passes
    // through all of Count's checks again. The results are dropped, as the commands were answered
    // when they were held.
    for (const HeldCount& count : held) Count(coops, count.uid, count.gains, now, push);
}

bool EventBook::CompleteRunning(CoopBook& coops, const std::string& uid, long long now, const Push& push) {
    return FinishRunning(coops, uid, now, push, true);
}

bool EventBook::Ping(CoopBook& coops, const std::string& uid, long long now, const Push& push) {
    return FinishRunning(coops, uid, now, push, false);
}

bool EventBook::FinishRunning(CoopBook& coops, const std::string& uid, long long now, const Push& push,
                              bool reachGoals) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    const std::optional<Dates> dates = coop != nullptr ? Current(coop->id, now) : std::nullopt;
    if (!dates || !Active(*dates, now)) return false;
    CoopEvent& event = EventFor(coop->id, *dates, now);
    Task* task = RunningTask(event, uid, now);
    if (task == nullptr) return false;
    // CompleteRunning fills the goals itself. Ping finishes a task whose goals are already met, as
    // one can be that the world wrote with its full progress.
    if (reachGoals) {
        for (Goal& goal : task->goals) goal.progress = goal.count;
    } else if (!task->Done()) {
        return false;
    }
    Complete(coops, *coop, *dates, event, *task, now, push);
    return true;
}

void EventBook::RemoveFromRace(long long coopId, const Push& push, long long now) {
    const std::optional<Dates> dates = Current(coopId, now);
    if (!dates) return;
    auto& race = SharedRace(dates->eid);
    // A co-op that races in a group of its own is not in the shared race, so the call changes
    // nothing for it and sends nothing.
    if (!race.contains(coopId)) return;
    const std::string text = SocketTexts::Regatta(std::to_string(coopId), static_cast<int>(race[coopId].points), now,
                                                  "removed", "");
    if (push) {
        for (const auto& [other, entry] : race) push(std::to_string(other), text);
    }
    // Erased after the pushes, so the removed co-op is told as well. From then on RaceOf gives it
    // a group of its own.
    race.erase(coopId);
}

std::optional<long long> EventBook::RacePoints(long long coopId, long long now) const {
    const std::optional<Dates> dates = Current(coopId, now);
    if (!dates) return std::nullopt;
    const auto race = races_.find(dates->eid);
    // The maps are searched directly because RaceOf would add a missing race. No value means the
    // co-op has no entry for this event yet.
    if (race != races_.end() && race->second.contains(coopId)) return race->second.at(coopId).points;
    const auto solo = solo_.find(dates->eid);
    if (solo != solo_.end() && solo->second.contains(coopId)) return solo->second.at(coopId).at(coopId).points;
    return std::nullopt;
}

const EventBook::CoopEvent* EventBook::EventOf(long long coopId, long long now) {
    const std::optional<Dates> dates = Current(coopId, now);
    // The pointer leads into the book's own state, which Restore replaces, so it should be asked
    // for again and not kept.
    return dates ? &EventFor(coopId, *dates, now) : nullptr;
}

}  // namespace testserver
