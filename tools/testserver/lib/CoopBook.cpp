/*
 * Keeps the co-ops of the test server in one map by id and answers requests to join, leave, rank,
 * invite, ask for goods and donate. The map is filled by SeedFrom from the world's rules or by
 * Restore from an earlier State, and either one marks the book seeded. The changing methods check
 * their conditions first and report an Outcome, with a reason when refused. Record, Summary and
 * ProfileCoop turn the same data into JSON for the clients. Wait lists and invitations live in the
 * co-op, not with the player, so each way into membership sweeps them from every co-op.
 */
#include "tools/testserver/lib/CoopBook.h"

#include <algorithm>
#include <array>

#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/ServerClock.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// A member of a JSON object (the book's own Member is a co-op member).
const Json& Field(const Json& object, const std::string& key) { return rulejson::Member(object, key); }

// The order is the ranking: index plus one is the rank, so "owner" is 1 and "member" is 4, and a
// smaller number stands higher. The bare 3 and 4 in RoleBelow, Invite, AcceptJoin and DeclineJoin
// rest on this order and length.
constexpr std::array<const char*, 4> kRanks{"owner", "deputy", "elder", "member"};

bool IsRole(const std::string& role) { return CoopBook::Rank(role) > 0; }

}  // namespace

// An unknown or empty role gives 0, which callers must tell apart from a high rank, since 0 is
// also less than the owner's 1.
int CoopBook::Rank(const std::string& role) {
    for (std::size_t i = 0; i < kRanks.size(); ++i) {
        if (role == kRanks[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string CoopBook::RoleAbove(const std::string& role) {
    const int rank = Rank(role);
    // Ranks count from 1 and the array from 0, so the role above sits at rank - 2: "elder" is 3
    // and gives index 1, "deputy". The owner and an unknown role have nothing above and give an
    // empty string.
    return rank > 1 ? kRanks[static_cast<std::size_t>(rank - 2)] : "";
}

std::string CoopBook::RoleBelow(const std::string& role) {
    const int rank = Rank(role);
    // The rank itself is the index of the next role down: "deputy" is 2 and gives index 2,
    // "elder". The lowest rank and an unknown role give an empty string.
    return rank > 0 && rank < 4 ? kRanks[static_cast<std::size_t>(rank)] : "";
}

// The pointer looks into the member list itself, so it must not be used after a member is added or
// removed.
CoopBook::Member* CoopBook::Coop::FindMember(const std::string& uid) {
    const auto found = std::find_if(members.begin(), members.end(), [&uid](const Member& m) { return m.uid == uid; });
    return found == members.end() ? nullptr : &*found;
}

const CoopBook::Member* CoopBook::Coop::FindMember(const std::string& uid) const {
    // Casting const away is sound here because the other overload only searches and the result is
    // const again.
    return const_cast<Coop*>(this)->FindMember(uid);
}

// A wait list entry is a pair of uid and the level the player had when he asked.
bool CoopBook::Coop::Waits(const std::string& uid) const {
    return std::any_of(waitList.begin(), waitList.end(), [&uid](const auto& entry) { return entry.first == uid; });
}

bool CoopBook::Coop::Invited(const std::string& uid) const {
    return std::find(invites.begin(), invites.end(), uid) != invites.end();
}

// --- the book in the state file -------------------------------------------------------

// Fields missing from an older file take their defaults, as the players' do.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CoopBook::Member, uid, role, joinTs, level, name, regattaOptOut,
                                                regattaTs, regattaBan)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CoopBook::Request, sname, count, collected, donated, ts, xp)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CoopBook::Coop, id, name, description, type, lang, logo, minLevel,
                                                league, memberMax, members, waitList, invites, requests,
                                                donationDate, donations, chat, trophies)

Json CoopBook::State() const {
    // Each co-op carries its own id, so a plain array is enough and Restore rebuilds the map keys
    // from it. The seeded mark is not written, because Restore sets it.
    Json coops = Json::array();
    for (const auto& [id, coop] : coops_) coops.push_back(coop);
    return {{"coops", std::move(coops)}, {"world_has_coops", worldHasCoops_}, {"next_id", nextId_}};
}

bool CoopBook::Restore(const Json& state) {
    const Json& list = Field(state, "coops");
    if (!list.is_array()) return false;
    // Everything is read into locals first, so a state refused halfway leaves the present book
    // untouched.
    std::map<long long, Coop> coops;
    bool worldHasCoops = false;
    long long nextId = 0;
    try {
        for (const Json& entry : list) {
            Coop coop = entry.get<Coop>();
            // An id below 1 or one already read refuses the whole state, where SeedFrom would
            // merely skip such an entry.
            if (coop.id < 1 || !coops.emplace(coop.id, std::move(coop)).second) return false;
        }
        // Unlike the fields of a co-op, these two have no default: at() throws when the key is
        // missing, and the catch below turns that into false.
        worldHasCoops = state.at("world_has_coops").get<bool>();
        nextId = state.at("next_id").get<long long>();
    } catch (const Json::exception&) {
        // A field of the wrong type, or a count missing: not a book of ours.
        return false;
    }
    coops_ = std::move(coops);
    worldHasCoops_ = worldHasCoops;
    nextId_ = nextId;
    // A later SeedFrom now returns at once, so the world's co-ops can't be laid over the restored
    // ones.
    seeded_ = true;
    return true;
}

// --- the world's co-ops --------------------------------------------------------------

void CoopBook::SeedFrom(const Json& worldRules, long long now) {
    // Seeding happens once. A second call, or one after Restore, would otherwise add back co-ops
    // that players have since dissolved.
    if (seeded_) return;
    seeded_ = true;
    // Notes that the world has a "coop" node at all, even when the list in it is missing or empty.
    worldHasCoops_ = worldRules.is_object() && worldRules.contains("coop");
    const Json& coops = Field(Field(worldRules, "coop"), "coops");
    if (!coops.is_array()) return;
    for (const Json& entry : coops) {
        Coop coop;
        coop.id = CountOf(Field(entry, "id"));
        // The first entry with an id wins and later ones are skipped. Ids start at 1 because
        // ProfileCoop tells a player without a co-op by id 0.
        if (coop.id < 1 || coops_.contains(coop.id)) continue;
        coop.name = TextOf(Field(entry, "name"));
        if (coop.name.empty()) coop.name = "Co-op " + std::to_string(coop.id);
        coop.description = TextOf(Field(entry, "description"));
        // Type, language and logo replace the defaults of Coop only when the world gives some
        // text, so an empty value can't blank them.
        if (const std::string type = TextOf(Field(entry, "type")); !type.empty()) coop.type = type;
        if (const std::string lang = TextOf(Field(entry, "lang")); !lang.empty()) coop.lang = lang;
        if (const std::string logo = TextOf(Field(entry, "logo_id")); !logo.empty()) coop.logo = logo;
        coop.minLevel = CountOf(Field(entry, "level"));
        coop.league = CountOf(Field(entry, "league"));
        coop.memberMax = NumberOr(entry, "member_max_count", 30);
        // Roles, levels, names and join ages are kept beside the member list, each looked up by
        // the member's uid.
        const Json& roles = Field(entry, "roles");
        const Json& levels = Field(entry, "levels");
        if (const Json& members = Field(entry, "members"); members.is_array()) {
            for (const Json& listed : members) {
                CoopBook::Member member;
                // A member may be listed as a bare uid or as an object with "uid"; only the object
                // form can carry the regatta flags read below.
                member.uid = listed.is_object() ? TextOf(Field(listed, "uid")) : TextOf(listed);
                // A uid listed twice in a co-op counts once, with the first listing kept.
                if (member.uid.empty() || coop.FindMember(member.uid)) continue;
                const std::string role = TextOf(Field(roles, member.uid));
                // A missing or misspelt role becomes "member", so a seeded member always has a
                // rank from 1 to 4.
                member.role = IsRole(role) ? role : "member";
                member.level = CountOf(Field(levels, member.uid));
                member.name = TextOf(Field(Field(entry, "names"), member.uid));
                // How long ago the member joined ("join_ago", seconds); a day by default.
                member.joinTs = now - NumberOr(Field(entry, "join_ago"), member.uid, 86400);
                if (listed.is_object()) {
                    // The text "0" means the member sits the regatta out; Record writes the same
                    // "0" back to the clients.
                    member.regattaOptOut = TextOf(Field(listed, "regatta")) == "0";
                    member.regattaBan = CountOf(Field(listed, "regatta_ban")) != 0;
                }
                coop.members.push_back(member);
            }
        }
        if (const Json& waiting = Field(entry, "wait_list"); waiting.is_array()) {
            for (const Json& listed : waiting) {
                const std::string uid = listed.is_object() ? TextOf(Field(listed, "uid")) : TextOf(listed);
                if (!uid.empty()) coop.waitList.emplace_back(uid, CountOf(Field(listed, "level")));
            }
        }
        if (const Json& invites = Field(entry, "invites"); invites.is_array()) {
            for (const Json& uid : invites) coop.invites.push_back(TextOf(uid));
        }
        if (const Json& requests = Field(entry, "requests"); requests.is_object()) {
            for (const auto& [uid, request] : requests.items()) {
                // A request without its own "ts" is taken as made an hour (3600 seconds) before
                // seeding.
                coop.requests[uid] = Request{TextOf(Field(request, "sname")), CountOf(Field(request, "count")),
                                             CountOf(Field(request, "collected")), CountOf(Field(request, "donated")),
                                             NumberOr(request, "ts", now - 3600), CountOf(Field(request, "xp"))};
            }
        }
        if (const Json& trophies = Field(entry, "trophies"); !trophies.is_null()) coop.trophies = trophies;
        coops_.emplace(coop.id, std::move(coop));
    }
}

CoopBook::Coop* CoopBook::Find(long long id) {
    const auto found = coops_.find(id);
    return found == coops_.end() ? nullptr : &found->second;
}

const CoopBook::Coop* CoopBook::Find(long long id) const { return const_cast<CoopBook*>(this)->Find(id); }

// Searches the co-ops in ascending id order, so a player the world lists in two of them belongs to
// the one with the lower id. The joining methods call this to keep a player in one co-op at a
// time.
CoopBook::Coop* CoopBook::CoopOf(const std::string& uid) {
    if (uid.empty()) return nullptr;
    for (auto& [id, coop] : coops_) {
        if (coop.FindMember(uid)) return &coop;
    }
    return nullptr;
}

const CoopBook::Coop* CoopBook::CoopOf(const std::string& uid) const { return const_cast<CoopBook*>(this)->CoopOf(uid); }

// An empty string, not "0", stands for a player in no co-op.
std::string CoopBook::CoopIdOf(const std::string& uid) const {
    const Coop* coop = CoopOf(uid);
    return coop ? std::to_string(coop->id) : std::string();
}

std::vector<long long> CoopBook::Ids() const {
    std::vector<long long> ids;
    for (const auto& [id, coop] : coops_) ids.push_back(id);
    return ids;
}

// --- records -----------------------------------------------------------------------------

Json CoopBook::Summary(const Coop& coop) const {
    // "level" here is the level needed to join, while the "level" of an entry in Record's member
    // list is that member's own.
    return {{"id", coop.id},          {"name", coop.name},        {"description", coop.description},
            {"type", coop.type},      {"lang", coop.lang},        {"logo_id", coop.logo},
            {"level", coop.minLevel}, {"league", coop.league},    {"members_count", coop.members.size()},
            {"trophies", coop.trophies}};
}

// A player who never asked for anything gets an empty object, so callers need not test for the
// request first.
Json CoopBook::RequestRecord(const Coop& coop, const std::string& uid) {
    const auto found = coop.requests.find(uid);
    if (found == coop.requests.end()) return Json::object();
    const Request& request = found->second;
    return {{"sname", request.sname},     {"count", request.count}, {"collected", request.collected},
            {"donated", request.donated}, {"ts", request.ts},       {"xp", request.xp}};
}

Json CoopBook::Record(const Coop& coop) const {
    // The full record is the summary with members, wait list, invitations, requests and donations
    // added. The chat is not part of it.
    Json record = Summary(coop);
    Json members = Json::array();
    for (const Member& member : coop.members) {
        Json entry = {{"uid", member.uid}, {"role", member.role}};
        // Level 0 stands for unknown, as for the founder of a co-op made by Create, and is left
        // out instead of being shown as a real level.
        if (member.level > 0) entry["level"] = member.level;
        // A member known only here doubles as his public record.
        if (!member.name.empty()) entry["settings"] = Json{{"farm_name", member.name}, {"ava_default_index", 1}}.dump();
        // The member's own choice and the ban set by the owner are separate flags, so both can
        // appear in one entry. Only the choice carries a time.
        if (member.regattaOptOut) {
            entry["regatta"] = "0";
            entry["regatta_ts"] = member.regattaTs;
        }
        if (member.regattaBan) entry["regatta_ban"] = 1;
        members.push_back(std::move(entry));
    }
    record["members"] = std::move(members);
    Json waiting = Json::array();
    for (const auto& [uid, level] : coop.waitList) waiting.push_back({{"uid", uid}, {"level", level}});
    record["wait_list"] = std::move(waiting);
    record["invites"] = coop.invites;
    Json requests = Json::object();
    for (const auto& [uid, request] : coop.requests) {
        // A member who left leaves his request behind: the clients know him
        // for gone by his co-op, not by the request's absence.
        if (request.sname.empty()) continue;
        requests[uid] = RequestRecord(coop, uid);
    }
    record["requests"] = std::move(requests);
    Json donations = Json::object();
    for (const auto& [uid, count] : coop.donations) donations[uid] = count;
    // The counts go out with the date they belong to. They are cleared at the first donation of a
    // new day, so until then this still shows the earlier date and its counts.
    record["donation_history"] = {{"date", coop.donationDate}, {"members", std::move(donations)}};
    return record;
}

Json CoopBook::ProfileCoop(const std::string& uid) const {
    // Invitations are gathered before the player's standing is known, since all three answers
    // below carry them.
    Json mailbox = Json::array();
    for (const long long id : InvitationsOf(uid)) mailbox.push_back({{"type", "invitation"}, {"coop_id", id}});
    // Membership is tested before waiting, so a member still named on some wait list is shown as a
    // member.
    if (const Coop* coop = CoopOf(uid)) {
        const Member* member = coop->FindMember(uid);
        return {{"role", member->role}, {"id", coop->id}, {"join_ts", member->joinTs}, {"mailbox", mailbox}};
    }
    // A player may wait at several co-ops at once, but the profile holds one id, so the lowest one
    // is told.
    for (const auto& [id, coop] : coops_) {
        if (coop.Waits(uid)) return {{"role", "waiting"}, {"id", id}, {"join_ts", 0}, {"mailbox", mailbox}};
    }
    // No role: the player is in no co-op.
    return {{"id", 0}, {"join_ts", 0}, {"mailbox", mailbox}};
}

std::vector<long long> CoopBook::InvitationsOf(const std::string& uid) const {
    std::vector<long long> ids;
    for (const auto& [id, coop] : coops_) {
        if (coop.Invited(uid)) ids.push_back(id);
    }
    return ids;
}

// --- membership --------------------------------------------------------------------------

namespace {

// A player leaves every wait list and invitation once he is in a co-op.
void ClearPending(std::map<long long, CoopBook::Coop>& coops, const std::string& uid) {
    // Covers every co-op, including the one just entered. Callers run it only after their last
    // refusal, so a failed attempt costs the player no pending request or invitation.
    for (auto& [id, coop] : coops) {
        std::erase_if(coop.waitList, [&uid](const auto& entry) { return entry.first == uid; });
        std::erase(coop.invites, uid);
    }
}

}  // namespace

CoopBook::Outcome CoopBook::Join(const std::string& uid, long long coopId, long long level, long long now) {
    Coop* coop = Find(coopId);
    if (uid.empty() || coop == nullptr) return Outcome::Refused("no such co-op");
    // The refusals run in a fixed order and the first that applies is the reason given: a full
    // "locked" co-op answers "limit reached" and takes nobody onto its wait list.
    if (CoopOf(uid) != nullptr) return Outcome::Refused("already in a co-op");
    if (coop->type == "private") return Outcome::Refused("private co-op");
    if (level < coop->minLevel) return Outcome::Refused("level too low");
    if (coop->Full()) return Outcome::Refused("limit reached");
    if (coop->type == "locked") {
        // Asking again still answers Waiting but adds no second entry, and the level from the
        // first request stays.
        if (!coop->Waits(uid)) coop->waitList.emplace_back(uid, level);
        return Outcome::Waiting();
    }
    ClearPending(coops_, uid);
    coop->members.push_back(Member{uid, "member", now, level});
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::Leave(const std::string& uid, long long coopId) {
    Coop* coop = Find(coopId);
    // A player waiting on the co-op's answer takes his request back.
    if (coop != nullptr && coop->FindMember(uid) == nullptr && coop->Waits(uid)) {
        // The same call serves members and waiting players; withdrawing a request touches neither
        // the members nor the co-op itself.
        std::erase_if(coop->waitList, [&uid](const auto& entry) { return entry.first == uid; });
        return Outcome::Done();
    }
    if (coop == nullptr || coop->FindMember(uid) == nullptr) return Outcome::Refused("not in this co-op");
    // The role has to be read before the erase below, after which the member can no longer be
    // found.
    const bool owner = coop->FindMember(uid)->role == "owner";
    std::erase_if(coop->members, [&uid](const Member& m) { return m.uid == uid; });
    // True when no owner remains among the others. The world may name more than one owner, so one
    // owner going doesn't always leave the co-op without any.
    const bool ownerLeft = std::none_of(coop->members.begin(), coop->members.end(),
                                        [](const Member& m) { return m.role == "owner"; });
    // The co-op is dissolved when its last member goes or when its last owner does, even with
    // other members still in it. A plain member leaving a co-op seeded without an owner doesn't
    // end it. After the erase, coop points at nothing and must not be used.
    if (coop->members.empty() || (owner && ownerLeft)) {
        coops_.erase(coopId);
    }
    return Outcome::Done();
}

// Both go by rank, as the members' clients judge the lines that announce
// them: the actor ranks above the member's present rank.
CoopBook::Outcome CoopBook::RankedPair(long long coopId, const std::string& actor, const std::string& member,
                                       Coop*& coop, Member*& target) {
    // Both out parameters are filled for the caller, but they may be null or half set on a
    // refusal, so they are to be used only when the outcome is done.
    coop = Find(coopId);
    if (coop == nullptr) return Outcome::Refused("no such co-op");
    const Member* by = coop->FindMember(actor);
    target = coop->FindMember(member);
    if (by == nullptr || target == nullptr || actor == member) return Outcome::Refused("not in this co-op");
    // A smaller number ranks higher, so equals are refused too: a deputy (2) may act on an elder
    // (3) but not on another deputy.
    if (Rank(by->role) >= Rank(target->role)) return Outcome::Refused("no right");
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::Promote(const std::string& actor, long long coopId, const std::string& member,
                                    const std::string& role) {
    Coop* coop = nullptr;
    Member* target = nullptr;
    // Sets coop and target when the pair is allowed, and hands its refusal on unchanged otherwise.
    if (Outcome pair = RankedPair(coopId, actor, member, coop, target); !pair.done) return pair;
    // One step at a time, and never to owner.
    const int from = Rank(target->role);
    // An unknown role has rank 0 and is refused together with the owner's 1. A member (4) can
    // become an elder (3) but not a deputy (2), and naming his present role is refused as well.
    const int to = Rank(role);
    if (to <= 1 || (to != from - 1 && to != from + 1)) return Outcome::Refused("one step at a time");
    target->role = role;
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::Discard(const std::string& actor, long long coopId, const std::string& member) {
    Coop* coop = nullptr;
    Member* target = nullptr;
    // Ranking above a member makes the actor an elder or higher.
    if (Outcome pair = RankedPair(coopId, actor, member, coop, target); !pair.done) return pair;
    // Removes only the membership; the member's request stays under his uid, as it does after
    // Leave.
    std::erase_if(coop->members, [&member](const Member& m) { return m.uid == member; });
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::Invite(const std::string& actor, long long coopId, const std::string& member) {
    Coop* coop = Find(coopId);
    const Member* by = coop ? coop->FindMember(actor) : nullptr;
    if (by == nullptr) return Outcome::Refused("not in this co-op");
    // Turns away rank 4, the plain member.
    if (Rank(by->role) > 3) return Outcome::Refused("no right to invite");
    if (member.empty()) return Outcome::Refused("no player");
    if (CoopOf(member) != nullptr) return Outcome::Refused("already in a co-op");
    // Room is not checked here but in AcceptInvite, because the co-op may fill up or empty between
    // the two.
    if (coop->Invited(member)) return Outcome::Refused("already invited");
    coop->invites.push_back(member);
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::AcceptInvite(const std::string& uid, long long coopId, long long level, long long now) {
    Coop* coop = Find(coopId);
    // The invitation stands in for the type and level tests of Join, so it also opens a "private"
    // or "locked" co-op and one whose level the player hasn't reached.
    if (coop == nullptr || !coop->Invited(uid)) return Outcome::Refused("no invitation");
    if (CoopOf(uid) != nullptr) return Outcome::Refused("already in a co-op");
    if (coop->Full()) return Outcome::Refused("limit reached");
    ClearPending(coops_, uid);
    coop->members.push_back(Member{uid, "member", now, level});
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::DeclineInvite(const std::string& uid, long long coopId) {
    Coop* coop = Find(coopId);
    if (coop == nullptr || !coop->Invited(uid)) return Outcome::Refused("no invitation");
    std::erase(coop->invites, uid);
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::AcceptJoin(const std::string& actor, long long coopId, const std::string& member,
                                       long long now) {
    Coop* coop = Find(coopId);
    const Member* by = coop ? coop->FindMember(actor) : nullptr;
    if (by == nullptr) return Outcome::Refused("not in this co-op");
    if (Rank(by->role) > 3) return Outcome::Refused("no right to invite");
    // A player who has meanwhile entered a co-op counts as having no request.
    if (member.empty() || !coop->Waits(member) || CoopOf(member) != nullptr) return Outcome::Refused("no request");
    if (coop->Full()) return Outcome::Refused("limit reached");
    long long level = 0;
    // The level must be copied out before ClearPending, which erases the entry holding it. The
    // player joins with the level he had when he asked.
    for (const auto& [uid, waitingLevel] : coop->waitList) {
        if (uid == member) level = waitingLevel;
    }
    ClearPending(coops_, member);
    coop->members.push_back(Member{member, "member", now, level});
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::DeclineJoin(const std::string& actor, long long coopId, const std::string& member) {
    Coop* coop = Find(coopId);
    const Member* by = coop ? coop->FindMember(actor) : nullptr;
    if (by == nullptr) return Outcome::Refused("not in this co-op");
    if (Rank(by->role) > 3) return Outcome::Refused("no right to invite");
    if (!coop->Waits(member)) return Outcome::Refused("no request");
    std::erase_if(coop->waitList, [&member](const auto& entry) { return entry.first == member; });
    return Outcome::Done();
}

long long CoopBook::Create(const std::string& owner, const Json& fields, long long now) {
    while (coops_.contains(nextId_)) ++nextId_;
    Coop coop;
    // The loop above has passed over ids the world or a restored state already uses: with nextId_
    // at 5 and co-ops 5 and 6 present, this one gets 7 and nextId_ moves on to 8.
    coop.id = nextId_++;
    coop.name = TextOf(Field(fields, "name"));
    coop.description = TextOf(Field(fields, "description"));
    if (const std::string type = TextOf(Field(fields, "type")); !type.empty()) coop.type = type;
    if (const std::string lang = TextOf(Field(fields, "lang")); !lang.empty()) coop.lang = lang;
    if (const std::string logo = TextOf(Field(fields, "logo_id")); !logo.empty()) coop.logo = logo;
    coop.minLevel = CountOf(Field(fields, "level"));
    ClearPending(coops_, owner);
    // The founder's level isn't passed in, so it starts at 0, which Record leaves out.
    coop.members.push_back(Member{owner, "owner", now, 0});
    const long long id = coop.id;
    coops_.emplace(id, std::move(coop));
    return id;
}

CoopBook::Outcome CoopBook::OptOut(const std::string& actor, long long coopId, const std::string& member, bool optOut,
                                   long long now) {
    Coop* coop = Find(coopId);
    const Member* by = coop ? coop->FindMember(actor) : nullptr;
    Member* target = coop ? coop->FindMember(member) : nullptr;
    if (by == nullptr || target == nullptr) return Outcome::Refused("not in this co-op");
    // A member decides for himself; only the owner may decide for somebody else.
    if (actor != member && by->role != "owner") return Outcome::Refused("no right");
    // The one flag means two things. A member acting on himself, the owner included, sets his own
    // choice and its time; the owner acting on another sets or lifts a ban, leaving that member's
    // choice and time as they were.
    if (actor == member) {
        target->regattaOptOut = optOut;
        target->regattaTs = now;
    } else {
        target->regattaBan = optOut;
    }
    return Outcome::Done();
}

// --- requests and donations -----------------------------------------------------------------

namespace {

// The counts belong to one calendar date. Nothing runs at midnight, so this must be called before
// a count is read for the daily limit, or yesterday's donations would use up today's allowance.
void RollDonationDay(CoopBook::Coop& coop, long long now) {
    const std::string today = ServerClock::CivilDate(now);
    if (coop.donationDate != today) {
        coop.donationDate = today;
        coop.donations.clear();
    }
}

}  // namespace

CoopBook::Outcome CoopBook::RequestCreate(const std::string& uid, long long coopId, const std::string& sname,
                                          long long count, long long xp, long long now) {
    Coop* coop = Find(coopId);
    if (coop == nullptr || coop->FindMember(uid) == nullptr) return Outcome::Refused("not in this co-op");
    if (sname.empty() || count < 1) return Outcome::Refused("no item");
    Request& request = coop->requests[uid];
    // Goods given but not yet collected would be lost if the request were overwritten: with 3
    // donated and 1 collected, the other 2 must be taken first. With nothing outstanding, even an
    // unfinished request may be replaced.
    if (!request.sname.empty() && request.donated > request.collected) return Outcome::Refused("collect first");
    request = Request{sname, count, 0, 0, now, xp};
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::RequestDonate(const std::string& donor, long long coopId, const std::string& owner,
                                          const std::string& sname, long long dailyAllowance, long long now) {
    Coop* coop = Find(coopId);
    if (coop == nullptr || coop->FindMember(donor) == nullptr || coop->FindMember(owner) == nullptr) {
        return Outcome::Refused("not in this co-op");
    }
    if (donor == owner) return Outcome::Refused("own request");
    const auto found = coop->requests.find(owner);
    // An empty sname from the donor accepts whatever the owner asks for. A named one has to match,
    // so a donation meant for an earlier request doesn't land on a new one.
    if (found == coop->requests.end() || found->second.sname.empty() ||
        (!sname.empty() && found->second.sname != sname)) {
        return Outcome::Refused("no request");
    }
    Request& request = found->second;
    // Keeps donated from passing count, as each call gives exactly one item.
    if (request.donated >= request.count) return Outcome::Refused("request complete");
    RollDonationDay(*coop, now);
    // A donor's first donation of the day creates his count at 0. With an allowance of 3, counts
    // 0, 1 and 2 pass and the fourth attempt is refused.
    long long& given = coop->donations[donor];
    if (given >= dailyAllowance) return Outcome::Refused("daily limit");
    ++given;
    ++request.donated;
    return Outcome::Done();
}

CoopBook::Outcome CoopBook::RequestCollect(const std::string& uid, long long coopId, long long& taken) {
    // Cleared first, so a refusal always leaves the caller with nothing to hand out.
    taken = 0;
    Coop* coop = Find(coopId);
    if (coop == nullptr || coop->FindMember(uid) == nullptr) return Outcome::Refused("not in this co-op");
    const auto found = coop->requests.find(uid);
    if (found == coop->requests.end() || found->second.donated <= found->second.collected) {
        return Outcome::Refused("nothing to collect");
    }
    // Pays only what arrived since the last collect: with 5 donated and 2 collected it takes 3,
    // and a repeated call finds 5 against 5 and is refused. The order matters, since the next line
    // makes the two equal.
    taken = found->second.donated - found->second.collected;
    found->second.collected = found->second.donated;
    return Outcome::Done();
}

void CoopBook::AddChat(long long coopId, Json line, std::size_t limit) {
    Coop* coop = Find(coopId);
    if (coop == nullptr) return;
    coop->chat.push_back(std::move(line));
    // Drops the oldest lines so that the newest remain: 52 lines with a limit of 50 lose the first
    // 2. The test also keeps the unsigned subtraction from wrapping when there are fewer lines
    // than the limit.
    if (coop->chat.size() > limit) {
        coop->chat.erase(coop->chat.begin(), coop->chat.begin() + static_cast<long>(coop->chat.size() - limit));
    }
}

std::string CoopBook::ServerLine(long long coopId, const std::string& uid, const std::string& message, bool system,
                                 long long now) {
    const Coop* coop = Find(coopId);
    // A uid not among the members gives level 0 and an empty name and role, so a line about
    // someone leaving names him only if it is made before he is removed.
    const Member* member = coop != nullptr ? coop->FindMember(uid) : nullptr;
    Json line = {{"type", system ? "system" : "chat"},
                 {"uid", uid},
                 {"message", message},
                 {"coop_id", coopId},
                 {"ts", now},
                 {"player_level", member != nullptr ? member->level : 0},
                 {"player_name", member != nullptr ? member->name : std::string()},
                 {"membership_type", member != nullptr ? member->role : std::string()}};
    // The text is made before the line is moved into the chat. It is returned even for an unknown
    // co-op, where AddChat stores nothing.
    std::string text = line.dump();
    AddChat(coopId, std::move(line), kChatHistoryLimit);
    return text;
}

}  // namespace testserver
