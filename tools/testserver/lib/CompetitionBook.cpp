/*
 * Keeps the timed point events in one map: their schedule, milestone prizes, task packs, rivals
 * and the entry of each player met. SeedFrom fills the map from the world's rules or Restore from
 * a saved state, and both set seeded_, so a restored book is not seeded over. EntryOf then admits
 * a player and deals his first pack through NewPack where the event has packs of his own. For
 * ranking, Group gathers the standings, PlaceOf turns them into a place and BandPrizes turns that
 * place into prizes. Points are not stored with the players: callers pass functions that look up
 * what is held.
 */
#include "tools/testserver/lib/CompetitionBook.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/ServerClock.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// A milestone shows its prize among as many others as its chests hold.
constexpr std::size_t kShownPrizes = 10;

// A milestone key as its number; keys that are no number sort first, as 0.
long long KeyNumber(const std::string& key) {
    long long value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole text must parse: "12" gives 12, while "12a", an empty key or a number too large
    // for the type gives 0.
    return error == std::errc() && end == key.data() + key.size() ? value : 0;
}

// The milestone keys of a config in milestone order.
std::vector<std::string> KeysInOrder(const Json& config) {
    std::vector<std::string> keys;
    const Json& points = Member(config, "milestone_points");
    if (!points.is_object()) return keys;
    for (const auto& [key, unused] : points.items()) keys.push_back(key);
    // The object yields its keys by name, which puts "10" before "2"; sorting by number puts "2"
    // first. Keys of equal number stay in name order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return KeyNumber(a) < KeyNumber(b); });
    return keys;
}

// The last place a band's text names ("1-3", "4"): its largest positive
// number, quotes left out; 0 for none.
long long BandHigh(const Json& text) {
    long long high = 0;
    if (!text.is_string()) return high;
    std::string piece;
    // The added "-" closes the last piece, which would otherwise never be read: "1-3" becomes
    // "1-3-", read as 1 and then 3, so the result is 3.
    const std::string whole = text.get<std::string>() + "-";
    for (const char c : whole) {
        if (c == '"') continue;
        if (c != '-') {
            piece += c;
            continue;
        }
        high = std::max(high, KeyNumber(piece));
        piece.clear();
    }
    return high;
}

}  // namespace

bool CompetitionBook::Task::Ready() const {
    // The check for no goals is needed because all_of is true over an empty list, which would make
    // a task without goals ready at once.
    if (completed || goals.empty()) return false;
    return std::all_of(goals.begin(), goals.end(), [](const Goal& goal) {
        return !goal.sname.empty() && goal.progress >= goal.value;
    });
}

std::vector<std::string> CompetitionBook::Event::MilestoneKeys() const { return KeysInOrder(config); }

// The values come in the same order as MilestoneKeys, so one index fits both, and also the "list"
// and "winners" that SeedFrom builds.
std::vector<long long> CompetitionBook::Event::Steps() const {
    std::vector<long long> steps;
    const Json& points = Member(config, "milestone_points");
    for (const std::string& key : KeysInOrder(config)) steps.push_back(CountOf(Member(points, key)));
    return steps;
}

long long CompetitionBook::Event::DayAt(long long now) const {
    if (days.empty()) return 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const long long day = static_cast<long long>(i) + 1;
        // The bound is inclusive: exactly one kDay after the start is still day 1, and day 2
        // begins just after it. A time before the start also gives day 1, and a time past the last
        // day stays on the last; 0 means the event has no days.
        if (start + day * kDay >= now) return day;
    }
    return static_cast<long long>(days.size());
}

long long CompetitionBook::Event::PointsFor(const std::string& sname, long long day) const {
    // Days count from 1, so the range is checked before day - 1 is used as an index. A name earns
    // points on its own day only.
    if (day < 1 || day > static_cast<long long>(days.size()) || days[static_cast<std::size_t>(day - 1)] != sname) {
        return 0;
    }
    // The last entry of a name counts, as the client's table keeps the last.
    long long points = 0;
    const Json& conf = Member(config, "tasks_conf");
    if (!conf.is_array() && !conf.is_object()) return 0;
    for (const Json& entry : conf) {
        if (TextOf(Member(entry, "name")) == sname) points = CountOf(Member(entry, "points"));
    }
    return std::max<long long>(points, 0);
}

void CompetitionBook::SeedFrom(const Json& worldRules, long long now) {
    if (seeded_) return;
    // Set before the rules are looked at, so rules without competitions also settle the book, and
    // a later call adds nothing.
    seeded_ = true;
    const Json& competitions = Member(worldRules, "competitions");
    if (!competitions.is_object()) return;
    // A fixed seed gives the same prizes for the same rules. The events and milestones share this
    // one generator, so an added, dropped or reordered draw changes the prizes drawn after it.
    std::mt19937_64 rng(static_cast<std::uint64_t>(NumberOr(competitions, "seed", 1)));
    for (const char* key : {kBalloonSeller, kPostman, kBalloonSellerWheel}) {
        const Json& world = Member(competitions, key);
        if (!world.is_object()) continue;
        Event event;
        event.key = key;
        event.eid = TextOf(Member(world, "eid"));
        // Both balloon events count the same item, so a player's held points show alike in the
        // two.
        event.pointsItem = key == std::string(kPostman) ? "material_postman_point" : "material_balloon_seller_point";
        // The world writes start and end as offsets from the moment of seeding; the book keeps
        // absolute times.
        event.start = now + CountOf(Member(world, "start"));
        event.end = now + CountOf(Member(world, "end"));
        event.level = NumberOr(world, "level", 100);
        event.taskRefreshTime = NumberOr(world, "task_refresh_time", 72000);
        if (Member(world, "config").is_object()) event.config = Member(world, "config");
        const Json& prizes = Member(event.config, "milestone_prizes");
        for (const std::string& milestone : KeysInOrder(event.config)) {
            const Json& pool = Member(prizes, milestone);
            const std::size_t size = pool.is_array() ? pool.size() : 0;
            // These are positions in the prize pool, not prizes. With a pool of 25, the positions
            // 0 to 24 are shuffled and the first 10 kept.
            std::vector<long long> shown(size);
            for (std::size_t i = 0; i < size; ++i) shown[i] = static_cast<long long>(i);
            for (std::size_t n = size; n > 1; --n) std::swap(shown[n - 1], shown[rng() % n]);
            if (shown.size() > kShownPrizes) shown.resize(kShownPrizes);
            event.list.push_back(shown);
            // Drawn after the cut, so the winner is among the prizes shown. An empty pool still
            // adds an empty list and a -1, which keeps both arrays in step with the milestones.
            event.winners.push_back(shown.empty() ? -1 : shown[rng() % shown.size()]);
        }
        if (const Json& days = Member(world, "days"); days.is_array()) {
            for (const Json& day : days) event.days.push_back(TextOf(day));
        }
        if (Member(world, "packs").is_array()) event.packs = Member(world, "packs");
        if (const Json& rivals = Member(world, "rivals"); rivals.is_object()) {
            for (const auto& [uid, rival] : rivals.items()) {
                // A rival without a positive "ago" gets time 0, which PlaceOf reads as untimed.
                const long long ago = CountOf(Member(rival, "ago"));
                event.rivals[uid] = Rival{CountOf(Member(rival, "points")), ago > 0 ? now - ago : 0};
            }
        }
        if (const Json& players = Member(world, "players"); players.is_object()) {
            for (const auto& [uid, seed] : players.items()) {
                Entry entry;
                // A group of his own until he plays: he joins the one he asks from then.
                entry.zone = "ended";
                entry.milestones = CountOf(Member(seed, "milestones"));
                const long long endedAgo = CountOf(Member(seed, "ended_ago"));
                // Chosen so that now + ahead falls endedAgo past the event's end: with now 1000,
                // end 5000 and endedAgo 600, ahead is 4600 and the sum 5600. It never goes below
                // 0.
                entry.ahead = std::max<long long>(0, event.end - now + endedAgo);
                // His points last grew an hour before his end.
                entry.pointsTs = now - endedAgo - 3600;
                event.players[uid] = std::move(entry);
            }
        }
        // An event without an "eid" is left out only here, after its draws, so the prizes of the
        // later events do not depend on it.
        if (!event.eid.empty()) events_[key] = std::move(event);
    }
}

// --- the book in the state file --------------------------------------------------------------

// Fields missing from an older file take their defaults, as the players' do.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CompetitionBook::Goal, sname, value, progress)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CompetitionBook::Task, id, points, goals, completed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CompetitionBook::Entry, zone, pointsTs, milestones, rewardCollected,
                                                tasksTs, packs, tasks, ahead)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CompetitionBook::Rival, points, pointsTs)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CompetitionBook::Event, key, eid, pointsItem, start, end, level,
                                                taskRefreshTime, config, list, winners, days, packs, rivals, players)

Json CompetitionBook::State() const { return {{"events", events_}}; }

bool CompetitionBook::Restore(const Json& state) {
    if (!state.is_object()) return false;
    // The state is read into a separate book first, so a missing "events" or a malformed field
    // leaves the present book as it was.
    CompetitionBook book;
    try {
        state.at("events").get_to(book.events_);
    } catch (const Json::exception&) {
        return false;
    }
    book.seeded_ = true;
    *this = std::move(book);
    return true;
}

// --- players ---------------------------------------------------------------------------------

CompetitionBook::Event* CompetitionBook::Find(const std::string& key) {
    const auto it = events_.find(key);
    return it != events_.end() ? &it->second : nullptr;
}

bool CompetitionBook::NameWinner(const std::string& key, std::size_t order, long long poolIndex) {
    Event* event = Find(key);
    // The order counts milestones from 0 in milestone order, as SeedFrom filled the array.
    if (event == nullptr || !event->winners.is_array() || order >= event->winners.size()) return false;
    event->winners[order] = poolIndex;
    return true;
}

CompetitionBook::Entry& CompetitionBook::EntryOf(Event& event, const std::string& uid, const std::string& zone,
                                                 long long now) {
    // Makes an entry only for a new uid. Players seeded by the world already have theirs, so they
    // are not dealt a pack here.
    auto [it, made] = event.players.try_emplace(uid);
    Entry& entry = it->second;
    // An empty zone means the caller names none, and the player stays in the group he has.
    if (!zone.empty()) entry.zone = zone;
    // A player met before the start gets a pack dated at the start, not earlier.
    if (made && event.key == kBalloonSeller) NewPack(event, entry, std::max(now, event.start));
    return entry;
}

void CompetitionBook::NewPack(Event& event, Entry& entry, long long issuedAt) const {
    entry.tasks.clear();
    // A pack is told apart from the one before by its later issue.
    entry.tasksTs = std::max(issuedAt, entry.tasksTs + 1);
    if (!event.packs.is_array() || event.packs.empty()) return;
    const long long number = entry.packs++;
    // Packs repeat in turn: with three in the world, a player's fourth has number 3 and takes
    // index 0 again. Its task ids end in "-4", which tells them from the "-1" of the first round.
    const Json& pack = event.packs[static_cast<std::size_t>(number) % event.packs.size()];
    if (!pack.is_array()) return;
    for (const Json& world : pack) {
        Task task;
        task.id = TextOf(Member(world, "id")) + "-" + std::to_string(number + 1);
        task.points = CountOf(Member(world, "points"));
        if (const Json& items = Member(world, "items"); items.is_array()) {
            for (const Json& item : items) {
                task.goals.push_back(Goal{TextOf(Member(item, "sname")), CountOf(Member(item, "value")), 0});
            }
        }
        entry.tasks.push_back(std::move(task));
    }
}

Json CompetitionBook::Section(const Event& event, const Entry& entry, long long held) const {
    Json section = {{"eid", event.eid},
                    {"progress", held},
                    {"competition_collected", entry.rewardCollected ? 1 : 0},
                    {"milestone", {{"collected", entry.milestones},
                                   {"data", {{"list", event.list}, {"winners", event.winners}}}}}};
    // Here "tasks" holds the player's own pack with its progress; for the other events it is the
    // list of days, the same for everyone.
    if (event.key == kBalloonSeller) {
        Json tasks = Json::array();
        for (const Task& task : entry.tasks) {
            Json items = Json::array();
            for (const Goal& goal : task.goals) {
                items.push_back({{"sname", goal.sname}, {"value", goal.value}, {"progress", goal.progress}});
            }
            tasks.push_back({{"id", task.id}, {"points", task.points}, {"items", std::move(items)},
                             {"completed", task.completed ? 1 : 0}});
        }
        section["tasks"] = std::move(tasks);
        section["tasks_ts"] = entry.tasksTs;
    } else {
        section["tasks"] = event.days;
    }
    return section;
}

void CompetitionBook::ShowInProfile(const std::string& uid, const std::function<long long(const std::string&)>& held,
                                    Json& profile) const {
    for (const auto& [key, event] : events_) {
        // Looks up without making an entry, so a player who has not joined an event gets no
        // section for it.
        const auto entry = event.players.find(uid);
        if (entry != event.players.end()) profile[key] = Section(event, entry->second, held(event.pointsItem));
    }
}

std::vector<CompetitionBook::Standing> CompetitionBook::Group(
    const Event& event, const std::string& zone, const std::function<long long(const std::string&)>& heldOf) const {
    std::vector<Standing> group;
    for (const auto& [uid, rival] : event.rivals) group.push_back(Standing{uid, rival.points, rival.pointsTs});
    for (const auto& [uid, entry] : event.players) {
        // Rivals belong to every zone. A player whose uid is also a rival's is passed over, so no
        // uid stands twice in a group.
        if (entry.zone != zone || event.rivals.count(uid)) continue;
        group.push_back(Standing{uid, heldOf ? heldOf(uid) : 0, entry.pointsTs});
    }
    return group;
}

Json CompetitionBook::GroupReply(const std::vector<Standing>& group) {
    Json members = Json::object();
    Json times = Json::object();
    for (const Standing& standing : group) {
        members[standing.uid] = standing.points;
        // An untimed standing is left out of the times but stays among the members.
        if (standing.pointsTs > 0) times[standing.uid] = standing.pointsTs;
    }
    return {{"members", std::move(members)}, {"points_ts", std::move(times)}};
}

long long CompetitionBook::PlaceOf(std::vector<Standing> group, const std::string& uid) {
    // On equal points, timed standings go before untimed ones and the earlier time wins: times
    // 900, 0 and 800 rank as 800, 900, 0. The uid settles what is left, so places do not depend on
    // the order of the group.
    std::sort(group.begin(), group.end(), [](const Standing& a, const Standing& b) {
        if (a.points != b.points) return a.points > b.points;
        const bool aTimed = a.pointsTs > 0;
        const bool bTimed = b.pointsTs > 0;
        if (aTimed != bTimed) return aTimed;
        if (a.pointsTs != b.pointsTs) return a.pointsTs < b.pointsTs;
        return a.uid < b.uid;
    });
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (group[i].uid == uid) return static_cast<long long>(i) + 1;
    }
    // An absent uid has place 0, for which BandPrizes returns no prizes.
    return 0;
}

Json CompetitionBook::BandPrizes(const Event& event, long long place) {
    const Json& positions = Member(event.config, "competition_positions");
    const Json& prizes = Member(event.config, "competition_prizes");
    if (!positions.is_object() || place < 1) return Json::array();
    // The document keeps its members by name, not as written: the bands are
    // taken by their places, the order the world writes them in.
    std::vector<std::pair<long long, std::string>> bands;
    for (const auto& [band, text] : positions.items()) bands.emplace_back(BandHigh(text), band);
    std::stable_sort(bands.begin(), bands.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [high, band] : bands) {
        // The first band reaching the place wins: with "1", "2-3" and "4-10", place 3 skips the
        // band ending at 1 and takes the one ending at 3. Place 11 is past them all and gets an
        // empty array. A band without a readable number ends at 0 and is always skipped.
        if (high < place) continue;
        const Json& items = Member(prizes, band);
        return items.is_array() ? items : Json::array();
    }
    return Json::array();
}

}  // namespace testserver
