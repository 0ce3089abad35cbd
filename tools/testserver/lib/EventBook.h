#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/testserver/lib/CoopBook.h"

namespace testserver {

// The weekly co-op event as the server runs it, shared by every player:
// the calendar (previous, current and next event) on each co-op's own
// clock, each co-op's task board, the race group's points, the members'
// rankings and each player's own event data (participation, tasks taken,
// cancel penalty, extra tasks, milestone slots). Seeded once from the
// world ("coop_event" of rules.json), the calendar anchored at the clock of
// that moment. Used under the server's players lock, one request at a time.
class EventBook {
public:
    // One goal of a task: what it counts, how many, how far the server counted.
    struct Goal {
        std::string sname;
        long long count = 0;
        long long progress = 0;
    };
    struct Task {
        std::string id;
        // The board position the task stands at, and the world's task it was made from.
        std::size_t slot = 0;
        std::vector<Goal> goals;
        // A single goal is keyed without suffix; three goals as "_1" ... "_3".
        bool suffixed = false;
        long long hours = 0;  // 0: no time limit
        long long points = 0;
        long long wheels = 0;
        long long availableTs = 0;
        std::string uid;
        long long expireTs = 0;
        bool canceled = false;
        long long canceledTs = 0;
        long long completedTs = 0;

        bool Held() const { return !uid.empty(); }
        bool Done() const;
    };
    struct Ranking {
        long long points = 0;
        long long completed = 0;
        long long incompleted = 0;
        long long canceled = 0;
    };
    struct PlayerEvent {
        bool optedIn = false;
        // Tasks taken and extra tasks bought, by the start of the period
        // they count in (the event's start without daily tasks).
        std::map<long long, long long> taken;
        std::map<long long, long long> extra;
        long long penaltyUntil = 0;
        // Milestone number from 1 -> the slot taken, from 0.
        std::map<int, int> milestones;
        bool rewardCollected = false;
        // The slots a paid shuffle dealt this player ("m1"... as the
        // world's); null while the world's stand.
        nlohmann::json dealt;
        long long shuffles = 0;
    };
    // One co-op's side of one event.
    struct CoopEvent {
        std::vector<Task> board;
        long long nextTask = 1;
        long long removedCount = 0;
        // The tasks taken off the board this event: a second removal of one
        // is told apart from a task that never was.
        std::set<std::string> removed;
        std::map<std::string, Ranking> ranking;
        std::map<std::string, PlayerEvent> players;
    };
    struct Racer {
        long long points = 0;
        long long lastComplete = 0;
    };
    // One event of the calendar, in server seconds on a co-op's clock.
    struct Dates {
        std::string eid;
        long long n = 0;
        long long start = 0;
        long long end = 0;
    };
    // A farm command's count, held back while the server lags.
    struct HeldCount {
        long long coopId = 0;
        std::string uid;
        std::map<std::string, long long> gains;
    };
    // Sends a text to the clients in a co-op's chat room.
    using Push = std::function<void(const std::string& coopId, const std::string& text)>;

    void SeedFrom(const nlohmann::json& worldRules, long long now);
    bool Seeded() const { return seeded_; }
    // The whole book as the server's state file keeps it across runs: the
    // calendar and its clock shifts, the boards, rankings, points and the
    // players' event data. A held count is the running server's lag and is
    // not kept.
    nlohmann::json State() const;
    // A State() of an earlier run in place of the world's seeding; false,
    // the book left as it was, for one that cannot be read as a book.
    bool Restore(const nlohmann::json& state);

    // --- the calendar on a co-op's clock ---
    // Moves every event of the co-op's calendar by `seconds`.
    void ShiftClock(long long coopId, long long seconds) { shift_[coopId] += seconds; }
    // The same, counted from `now` rather than from the seeding: the
    // calendar stands as if first needed now, then moves by `seconds`.
    void ShiftClockFromNow(long long coopId, long long seconds, long long now) {
        shift_[coopId] += seconds + (now - seededAt_);
    }
    std::vector<Dates> Calendar(long long coopId) const;
    // The event the reply tells: the first whose end has not come, else the
    // last; the one before it while its reward phase runs.
    std::optional<Dates> Current(long long coopId, long long now) const;
    std::optional<Dates> Previous(long long coopId, long long now) const;
    // The event the player's side refers to: the one running, else the one
    // whose rewards wait, else the next.
    std::optional<Dates> Standing(long long coopId, long long now) const;
    // Marks in a co-op record the event each member's stance refers to
    // ("eid"): the one running, else the one whose rewards wait, else the
    // next; none for a member who came after its start and did not opt in.
    void MarkStances(const CoopBook::Coop& coop, nlohmann::json& record, long long now) const;
    bool Active(const Dates& dates, long long now) const { return dates.start <= now && now < dates.end; }
    long long RegattaTimeout() const { return regattaTimeout_; }

    // --- what the answers show ---
    // "Regatta/get": every key the event reply has.
    nlohmann::json EventReply(const CoopBook& coops, const std::string& uid, long long now);
    // "tasks", "removed_task_count", "user_ranking" of the player's co-op
    // in the current event; with `group` also the race group.
    nlohmann::json TaskReply(const CoopBook& coops, const std::string& uid, long long now, bool group);
    // The player's event keys of "profile"."coop", about the event his
    // side refers to (Standing): "eid" names it while he takes part in it.
    void ShowInProfile(const CoopBook& coops, const std::string& uid, long long now, nlohmann::json& profileCoop);

    // --- the rules' edits; each returns "" when done, else why not ---
    // The two refusals a client tells apart, worded as the server words them:
    // the task was removed already; the co-op's points do not pay its removal.
    static constexpr const char* kAlreadyRemoved = "ERORR 1";
    static constexpr const char* kPointsShort = "points";
    std::string TakeTask(CoopBook& coops, const std::string& uid, const std::string& eid, const std::string& taskId,
                         long long now);
    std::string CancelTask(CoopBook& coops, const std::string& uid, const std::string& eid,
                           const std::string& taskId, long long now);
    // A removal costs the co-op race points ("conf"."settings"."remove_task_points",
    // or the cost a test set); the group hears the new points.
    std::string RemoveTask(CoopBook& coops, const std::string& uid, const std::string& eid,
                           const std::string& taskId, long long now, const Push& push);
    long long RemovalCost() const;
    // A test's removal cost in place of the world's; nullopt returns to it.
    void SetRemovalCost(std::optional<long long> points) { removalCost_ = points; }
    // The price of a waiting slot's or of the cancel penalty's speed-up
    // right now; nullopt when there is nothing to speed up.
    std::optional<long long> SpeedupPrice(CoopBook& coops, const std::string& uid, const std::string& taskId,
                                          long long now);
    std::optional<long long> CancelSpeedupPrice(CoopBook& coops, const std::string& uid, long long now);
    std::string SpeedupTask(CoopBook& coops, const std::string& uid, const std::string& taskId, long long now);
    std::string SpeedupCancel(CoopBook& coops, const std::string& uid, long long now);
    long long ExtraTaskPrice() const;
    std::string BuyExtraTask(CoopBook& coops, const std::string& uid, const std::string& eid, long long now);
    // The member's running task counted as done, as if his farm work had
    // reached every goal, and completed; false when he runs none.
    bool CompleteRunning(CoopBook& coops, const std::string& uid, long long now, const Push& push);
    // Completes the player's running task when the server's own count reached
    // every goal; true when it did now.
    bool Ping(CoopBook& coops, const std::string& uid, long long now, const Push& push);
    // The player takes part in the current event from now on.
    void OptIn(CoopBook& coops, const std::string& uid, long long now);
    // The member takes part in his co-op's current event.
    bool TakesPartNow(CoopBook& coops, const std::string& uid, long long now) const;

    // --- milestone slots, in the reward phase of the ended event ---
    // Takes slot `slot` (from 0) of milestone `number` (from 1): `paid` gets
    // the slot's item as the world writes it.
    std::string TakeMilestoneSlot(CoopBook& coops, const std::string& uid, const std::string& eid, int number,
                                  int slot, long long now, nlohmann::json& paid);
    // Deals the player's slots of every milestone anew, before he took any;
    // `dealt` gets the new slots.
    std::string ShuffleMilestones(CoopBook& coops, const std::string& uid, const std::string& eid, long long now,
                                  nlohmann::json& dealt);
    long long MilestoneShufflePrice() const;
    // The slots the player sees: his dealt ones, else the world's.
    nlohmann::json MilestoneSlotsOf(const PlayerEvent& player) const;

    // What a farm command brought (goods in, orders, deals) counted on the
    // player's running task: the answer's "coop_events", or null when no
    // goal moved. While the count is held the command is only acknowledged.
    nlohmann::json Count(CoopBook& coops, const std::string& uid, const std::map<std::string, long long>& gains,
                         long long now, const Push& push);
    // Holds the count back as a lagging server; letting go counts what was held.
    void HoldCount(bool hold, CoopBook& coops, long long now, const Push& push);
    bool CountHeld() const { return holdCount_; }

    // The ranking reward of the event `eid` that just ended: once, for a
    // participant whose co-op's place pays in the league it raced, once the
    // co-op reached the first milestone. Fills `paid` with the items given.
    std::string CollectRankReward(CoopBook& coops, const std::string& uid, const std::string& eid, long long now,
                                  nlohmann::json& paid);
    // The co-op's place in its race of `eid` (1 the first), 0 when not in it.
    long long PlaceOf(const std::string& eid, long long coopId);
    // Once the race that just ended is settled for the player's co-op, the
    // co-op sails in the league its place earns ("coop_event"."leagues":
    // the first "up" places rise, the last "down" fall). Once per race and
    // co-op; nothing while the moves are switched off.
    void SettleLeague(CoopBook& coops, const std::string& uid, long long now);
    // The league a place of `racers` co-ops earns in league `raced`.
    long long LeagueEarned(long long raced, long long place, long long racers) const;
    void MoveLeagues(bool on) { moveLeagues_ = on; }

    // The co-op leaves the race: gone from the group, told to the group.
    void RemoveFromRace(long long coopId, const Push& push, long long now);
    // Its race points now (in the current event of the player's co-op's clock).
    std::optional<long long> RacePoints(long long coopId, long long now) const;
    // The player's task board as the server holds it (for a test to read).
    const CoopEvent* EventOf(long long coopId, long long now);

private:
    // The ended event in its reward phase with that id: the previous one, or
    // the calendar's last once it ended.
    std::optional<Dates> RewardPhase(long long coopId, const std::string& eid, long long now) const;
    // Taking part: not declined nor barred, and in the co-op since before the
    // event's start, or opted in since.
    bool TakesPart(const CoopBook::Coop& coop, const std::string& uid, const Dates& dates) const;
    // How many of the co-op's members take part: the count its milestone
    // ladder is chosen by.
    long long Participants(const CoopBook::Coop& coop, const Dates& dates) const;
    // The event is the member's, whatever his stance: in the co-op since
    // before its start, or opted in since.
    bool SailsFor(long long coopId, const CoopBook::Member& member, const Dates& dates) const;
    CoopEvent& EventFor(long long coopId, const Dates& dates, long long now);
    // Tasks whose time ran out, penalties that ended: the slot gets its next task.
    void Settle(long long coopId, CoopEvent& event, const Dates& dates, long long now);
    Task NewTask(long long coopId, CoopEvent& event, std::size_t slot, long long availableTs);
    Task* FindTask(CoopEvent& event, const std::string& taskId);
    Task* RunningTask(CoopEvent& event, const std::string& uid, long long now);
    // Completes the member's running task during the event: with every goal
    // reached first (reachGoals), else only when the count reached them.
    bool FinishRunning(CoopBook& coops, const std::string& uid, long long now, const Push& push, bool reachGoals);
    // The start of the period a task counts in, and the member's limit in it.
    long long PeriodStart(const Dates& dates, long long now) const;
    // The world's daily tasks: whether they count, and their period in seconds.
    bool DailyActive() const;
    long long DailyPeriod() const;
    long long TaskLimit(long long league) const;
    long long SecondsOf(const char* key, long long fallback) const;
    // The reply's "conf": the world's, its "settings" with the rules' daily
    // and removal settings.
    nlohmann::json ConfOf() const;
    static nlohmann::json TaskRecord(const Task& task);
    nlohmann::json BoardOf(CoopEvent& event) const;
    nlohmann::json RankingOf(const CoopBook::Coop& coop, CoopEvent& event, const Dates& dates) const;
    // Rows of those who scored in the event and have left the co-op since.
    static void AddLeavers(nlohmann::json& ranking, const CoopBook::Coop& coop, const CoopEvent& event,
                           const std::function<nlohmann::json(const Ranking&)>& row);
    // The race group the co-op sails in: its id, event, league and count of
    // those taking part, and the co-ops' points and times.
    nlohmann::json GroupOf(const Dates& dates, const CoopBook::Coop& coop);
    // The event before `dates` in the co-op's calendar, if any.
    std::optional<Dates> Before(long long coopId, const Dates& dates) const;
    // Tells the co-op's race group its points now.
    void PushPoints(const std::string& eid, long long coopId, const std::string& uid, long long now,
                    const Push& push);
    // The world leaderboard: its co-ops in place order, each with "n" the
    // last event tallied and the co-op's public fields.
    nlohmann::json LeaderboardOf(const CoopBook& coops, long long coopId, long long now) const;
    // The world's group of an event, and the group a co-op races in: the
    // world's when it is listed there, else one of its own.
    std::map<long long, Racer>& SharedRace(const std::string& eid);
    std::map<long long, Racer>& RaceOf(const std::string& eid, long long coopId);
    // The task's points go to its member and to the co-op's race; each
    // milestone the co-op's points pass is told in its chat.
    void Complete(CoopBook& coops, const CoopBook::Coop& coop, const Dates& dates, CoopEvent& event, Task& task,
                  long long now, const Push& push);
    // Applies gains to the running task; the "coop_events" results.
    nlohmann::json Apply(Task& task, const std::map<std::string, long long>& gains);

    bool seeded_ = false;
    long long seededAt_ = 0;
    // The event running when the book was seeded: its board, holders and
    // scores are the world's.
    std::string seededEid_;
    nlohmann::json config_ = nlohmann::json::object();
    std::vector<Dates> calendar_;
    long long regattaTimeout_ = 86400;
    std::map<long long, long long> shift_;
    // By event id, then co-op id.
    std::map<std::string, std::map<long long, CoopEvent>> events_;
    std::map<std::string, std::map<long long, Racer>> races_;
    // By event id, then co-op id: the groups of co-ops outside the world's.
    std::map<std::string, std::map<long long, std::map<long long, Racer>>> solo_;
    std::map<std::string, std::string> groupIds_;
    std::map<std::string, long long> groupLeagues_;
    // By event id: the co-ops whose league that race already settled.
    std::map<std::string, std::set<long long>> leagueSettled_;
    bool moveLeagues_ = true;
    bool holdCount_ = false;
    std::optional<long long> removalCost_;
    std::vector<HeldCount> held_;
};

}  // namespace testserver
