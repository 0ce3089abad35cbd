#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testserver {

// The farm's timed competitions as the server runs them: the balloon
// seller's task event ("marius_compete") and the postman's daily-material
// contest ("archi"). Each is seeded once from the world ("competitions" of
// rules.json), its dates anchored at the clock of that moment, its milestone
// prizes (what each milestone shows and which one it pays) drawn then from
// the world's seed. A world player the event node names under "players" is
// met from the start, with the milestones he opened and his calendar of the
// event ended "ended_ago" seconds before that moment. Each player has his
// own side of each event: the time-zone
// group he plays in, when his points last grew, the milestones opened, the
// final reward taken and, for the balloon seller, his task pack. The points
// themselves are the player's holdings of the event's points item. Used under
// the server's players lock, one request at a time.
class CompetitionBook {
public:
    static constexpr const char* kBalloonSeller = "marius_compete";
    static constexpr const char* kPostman = "archi";
    // The balloon seller's older points race, whose milestones pay a prize
    // wheel's drawn prize; asked as "Competitionevents/*" with "event" "marius".
    static constexpr const char* kBalloonSellerWheel = "marius";

    struct Goal {
        std::string sname;
        long long value = 0;
        long long progress = 0;
    };
    struct Task {
        std::string id;
        long long points = 0;
        std::vector<Goal> goals;
        bool completed = false;

        // Every good asked for is delivered (a task asking for nothing never is).
        bool Ready() const;
    };
    // One player's side of one event.
    struct Entry {
        std::string zone = "0";
        long long pointsTs = 0;
        long long milestones = 0;
        bool rewardCollected = false;
        // The balloon seller's pack: when it was handed out, how many packs
        // came before it (which picks the world's next) and its tasks.
        long long tasksTs = 0;
        long long packs = 0;
        std::vector<Task> tasks;
        // Seconds the player's calendar of the event runs ahead of the
        // world's: for him it began and ends that much earlier (a world
        // player whose event is over while it runs for the others).
        long long ahead = 0;
    };
    // A player the world puts in every group, with points of his own.
    struct Rival {
        long long points = 0;
        long long pointsTs = 0;
    };
    struct Event {
        std::string key;
        std::string eid;
        std::string pointsItem;
        long long start = 0;
        long long end = 0;
        long long level = 100;
        long long taskRefreshTime = 72000;
        // The event node's "config" as the world writes it.
        nlohmann::json config = nlohmann::json::object();
        // Milestone prizes drawn at seeding: per milestone (by order), the
        // pool indexes it shows and the one it pays.
        nlohmann::json list = nlohmann::json::array();
        nlohmann::json winners = nlohmann::json::array();
        // The postman's days: one material name id per day, from day 1.
        std::vector<std::string> days;
        // The balloon seller's packs as the world writes them, handed out in turn.
        nlohmann::json packs = nlohmann::json::array();
        std::map<std::string, Rival> rivals;
        std::map<std::string, Entry> players;

        bool Running(long long now) const { return start <= now && now < end; }
        // The balloon seller's pack of `entry` has run its time at `now`.
        bool PackRanOut(const Entry& entry, long long now) const { return now >= entry.tasksTs + taskRefreshTime; }
        // The config's milestone keys in milestone order, and the points of
        // each milestone's own step in that order.
        std::vector<std::string> MilestoneKeys() const;
        std::vector<long long> Steps() const;
        // The postman's day (from 1) that holds `now`: a day is current up to
        // and including its end; past the last day, the last. 0 without days.
        long long DayAt(long long now) const;
        // Points a collect of `sname` pays on day `day`; 0 when it is not that day's material.
        long long PointsFor(const std::string& sname, long long day) const;
    };
    // One member of a group as the server ranks it.
    struct Standing {
        std::string uid;
        long long points = 0;
        long long pointsTs = 0;
    };

    void SeedFrom(const nlohmann::json& worldRules, long long now);
    bool Seeded() const { return seeded_; }
    // The whole book as the server's state file keeps it across runs.
    nlohmann::json State() const;
    // A State() of an earlier run in place of the world's seeding; false,
    // the book left as it was, for one that cannot be read as a book.
    bool Restore(const nlohmann::json& state);

    Event* Find(const std::string& key);
    // Makes milestone `order` (from 0) pay the prize at `poolIndex` of its
    // pool, as the players' sections tell it and the claims pay it from now
    // on; an index outside the pool pays nothing. False without such an
    // event or milestone.
    bool NameWinner(const std::string& key, std::size_t order, long long poolIndex);
    // The player's side, made when first met (the balloon seller's first
    // pack handed out then); the zone he asks from is kept as his group.
    Entry& EntryOf(Event& event, const std::string& uid, const std::string& zone, long long now);

    // The player's event section ("profile"."<key>"); `held` his points.
    nlohmann::json Section(const Event& event, const Entry& entry, long long held) const;
    // The group of the zone: every player of the book in it and the world's
    // rivals, `heldOf` telling a player's points.
    std::vector<Standing> Group(const Event& event, const std::string& zone,
                                const std::function<long long(const std::string&)>& heldOf) const;
    static nlohmann::json GroupReply(const std::vector<Standing>& group);
    // The player's place in the group (from 1): more points first, then the
    // one who reached them earlier, then by id.
    static long long PlaceOf(std::vector<Standing> group, const std::string& uid);
    // The prizes of the band a place falls in, as the finish window picks
    // it: the first band in the world's order whose highest place is not
    // above it; none after the last band.
    static nlohmann::json BandPrizes(const Event& event, long long place);

    // The sections of the events the player met, into a farm answer's
    // profile; `held` tells his count of an item.
    void ShowInProfile(const std::string& uid, const std::function<long long(const std::string&)>& held,
                       nlohmann::json& profile) const;

    // Hands the player the world's next pack, issued at `issuedAt`.
    void NewPack(Event& event, Entry& entry, long long issuedAt) const;

private:
    bool seeded_ = false;
    std::map<std::string, Event> events_;
};

}  // namespace testserver
