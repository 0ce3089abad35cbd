#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testserver {

// The server's co-ops, shared by every player: who is in which co-op under
// which role, the admission rules, the wait list and invitations, the
// members' resource requests and the day's donations, the chat history and
// the trophies. Seeded once from the world ("coop"."coops" of rules.json);
// every co-op rule reads and changes co-ops here only. Used under the
// server's players lock, one request at a time.
class CoopBook {
public:
    // A role's rank: a smaller number is a higher rank ("owner" 1 ...
    // "member" 4); 0 for a text that names no member role.
    static int Rank(const std::string& role);
    // The role one rank up or down from `role` ("" past the ends).
    static std::string RoleAbove(const std::string& role);
    static std::string RoleBelow(const std::string& role);

    struct Member {
        std::string uid;
        std::string role = "member";
        long long joinTs = 0;
        long long level = 0;
        // The farm name a member without a farm of his own goes by; empty
        // for players whose farms the world has.
        std::string name = {};
        // The co-op event stance: declined by the member, when, barred by the co-op.
        bool regattaOptOut = false;
        long long regattaTs = 0;
        bool regattaBan = false;
    };
    struct Request {
        std::string sname;
        long long count = 0;
        long long collected = 0;
        long long donated = 0;
        long long ts = 0;
        long long xp = 0;
    };
    struct Coop {
        long long id = 0;
        std::string name = {};
        std::string description;
        // "open", "locked" or "private".
        std::string type = "open";
        std::string lang = "en";
        std::string logo = "clan_1";
        long long minLevel = 0;
        long long league = 0;
        long long memberMax = 30;
        std::vector<Member> members;
        // Players who asked to join, with their levels.
        std::vector<std::pair<std::string, long long>> waitList;
        std::vector<std::string> invites;
        std::map<std::string, Request> requests;
        // The donation day ("YYYY-MM-DD") and each member's count on it.
        std::string donationDate;
        std::map<std::string, long long> donations;
        // Chat lines as sent to the room, oldest first.
        std::vector<nlohmann::json> chat;
        // As the world wrote them (flat array or keyed object).
        nlohmann::json trophies = nlohmann::json::object();

        Member* FindMember(const std::string& uid);
        const Member* FindMember(const std::string& uid) const;
        bool Waits(const std::string& uid) const;
        bool Invited(const std::string& uid) const;
        bool Full() const { return static_cast<long long>(members.size()) >= memberMax; }
    };

    // A member's request as the answers show it ("sname", "count", ...); an
    // empty object when he has none.
    static nlohmann::json RequestRecord(const Coop& coop, const std::string& uid);

    // What an edit came to: done, or refused with the error the server
    // answers ("limit reached", ...), or a join that waits for the leaders.
    struct Outcome {
        bool done = false;
        bool waiting = false;
        std::string error;
        static Outcome Done() { return {true, false, {}}; }
        static Outcome Waiting() { return {true, true, {}}; }
        static Outcome Refused(std::string why) { return {false, false, std::move(why)}; }
    };

    // Fills the book from the world's rules once; later calls change nothing.
    void SeedFrom(const nlohmann::json& worldRules, long long now);
    bool Seeded() const { return seeded_; }
    // The seeding world has co-ops at all ("coop" in its rules).
    bool WorldHasCoops() const { return worldHasCoops_; }
    // The whole book as the server's state file keeps it across runs.
    nlohmann::json State() const;
    // A State() of an earlier run in place of the world's seeding; false,
    // the book left as it was, for one that cannot be read as a book.
    bool Restore(const nlohmann::json& state);

    Coop* Find(long long id);
    const Coop* Find(long long id) const;
    // The co-op a player is a member of; null for none.
    Coop* CoopOf(const std::string& uid);
    const Coop* CoopOf(const std::string& uid) const;
    // Its id as text; "" for none.
    std::string CoopIdOf(const std::string& uid) const;
    std::vector<long long> Ids() const;

    // The whole record "Coop/get_info" answers (members, wait list,
    // invites, requests, donations, league, trophies).
    nlohmann::json Record(const Coop& coop) const;
    // The summary "Coop/list_by_ids" and the search list give.
    nlohmann::json Summary(const Coop& coop) const;
    // "profile"."coop" of a player: {"role", "id", "join_ts", "mailbox"};
    // "waiting" with the requested co-op's id while a join request waits.
    nlohmann::json ProfileCoop(const std::string& uid) const;

    // --- edits the co-op rules make ---
    // The player asks to join: open co-ops take him in, locked ones put him
    // on the wait list; private ones, a level below the minimum and players
    // already in a co-op are refused; a full co-op answers "limit reached".
    Outcome Join(const std::string& uid, long long coopId, long long level, long long now);
    // The player leaves, or takes back his request to join; the last
    // owner's leaving removes the co-op.
    Outcome Leave(const std::string& uid, long long coopId);
    // One rank up or down ("role" the rank asked for), never to owner, by a
    // member ranking above the member's present rank.
    Outcome Promote(const std::string& actor, long long coopId, const std::string& member, const std::string& role);
    // A member removed by an elder or higher who ranks above him.
    Outcome Discard(const std::string& actor, long long coopId, const std::string& member);
    Outcome Invite(const std::string& actor, long long coopId, const std::string& member);
    Outcome AcceptInvite(const std::string& uid, long long coopId, long long level, long long now);
    Outcome DeclineInvite(const std::string& uid, long long coopId);
    Outcome AcceptJoin(const std::string& actor, long long coopId, const std::string& member, long long now);
    Outcome DeclineJoin(const std::string& actor, long long coopId, const std::string& member);
    // A new co-op with the player as its owner; its id.
    long long Create(const std::string& owner, const nlohmann::json& fields, long long now);
    // The event stance: by the member himself or by the owner.
    Outcome OptOut(const std::string& actor, long long coopId, const std::string& member, bool optOut, long long now);

    // Resource requests and donations (the donation day is the server's UTC date).
    Outcome RequestCreate(const std::string& uid, long long coopId, const std::string& sname, long long count,
                          long long xp, long long now);
    // One item of the request of `owner`, within the donor's daily allowance
    // and never past the requested count.
    Outcome RequestDonate(const std::string& donor, long long coopId, const std::string& owner,
                          const std::string& sname, long long dailyAllowance, long long now);
    // The donated items waiting in the player's request; how many were taken.
    Outcome RequestCollect(const std::string& uid, long long coopId, long long& taken);

    // A chat line kept for the room's history, the oldest dropped past `limit`.
    void AddChat(long long coopId, nlohmann::json line, std::size_t limit);
    // A line of the server's own in the co-op's chat, about the member `uid`
    // (his name, level and role as the co-op knows them, when it still has
    // him): "system" for a command the clients apply, "chat" for a notice
    // they show. Kept in the room's history while the co-op exists; the text
    // to push to the room is returned.
    std::string ServerLine(long long coopId, const std::string& uid, const std::string& message, bool system,
                           long long now);
    // The lines a room's history keeps.
    static constexpr std::size_t kChatHistoryLimit = 50;

    // Invitations waiting for a player (his mailbox).
    std::vector<long long> InvitationsOf(const std::string& uid) const;

private:
    // The co-op and the member, the actor ranking above him; refused
    // with the reason otherwise.
    Outcome RankedPair(long long coopId, const std::string& actor, const std::string& member, Coop*& coop,
                       Member*& target);
    std::map<long long, Coop> coops_;
    bool seeded_ = false;
    bool worldHasCoops_ = false;
    long long nextId_ = 1000;
};

}  // namespace testserver
