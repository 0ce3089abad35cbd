// The player's social circle: "Top/show" gives the public records of the
// neighbours the client names ("friends", uids joined by ",") and of the
// world's players whose social-network id ("fbuid") is among "fb_friends",
// "Community/list" the players proposed for an invitation, "Material/feed"
// the invitations waiting, and "Community/search" the player of a code. The
// players are the world's ("social"."players" of rules.json, by uid);
// "community" and "invites" of that block list uids in the order they are
// given. Each player's answers change that player's circle: an accepted
// invitation makes a neighbour, an answered one leaves the feed, a removed
// neighbour leaves the profile and an invitation sent is recorded.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& SocialRules(const RuleContext& context) { return Member(context.world.rules, "social"); }

const Json& PlayerRecord(const RuleContext& context, const std::string& uid) {
    return Member(Member(SocialRules(context), "players"), uid);
}

// The records of the listed uids the world knows, in the list's order.
Json RecordsOf(const RuleContext& context, const Json& uids) {
    Json list = Json::array();
    if (!uids.is_array()) return list;
    for (const Json& uid : uids) {
        const Json& record = PlayerRecord(context, TextOf(uid));
        if (record.is_object()) list.push_back(record);
    }
    return list;
}

RuleResult ShowTop(RuleContext& context) {
    Json uids = Json::array();
    std::set<std::string> named;
    for (const std::string& uid : SplitList(context.Text("friends"))) {
        if (named.insert(uid).second) uids.push_back(uid);
    }
    // Social-network friends who play: their records, after the named ones.
    const std::vector<std::string> fbFriends = SplitList(context.Text("fb_friends"));
    const Json& players = Member(SocialRules(context), "players");
    if (!fbFriends.empty() && players.is_object()) {
        for (const auto& [uid, record] : players.items()) {
            const std::string fbuid = record.is_object() ? TextOf(Member(record, "fbuid")) : std::string();
            if (!fbuid.empty() && std::find(fbFriends.begin(), fbFriends.end(), fbuid) != fbFriends.end() &&
                named.insert(uid).second) {
                uids.push_back(uid);
            }
        }
    }
    return RuleResult::Accept({{"TopGamers", RecordsOf(context, uids)}});
}

RuleResult CommunityList(RuleContext& context) {
    return RuleResult::Accept({{"list", RecordsOf(context, Member(SocialRules(context), "community"))}});
}

RuleResult SocialFeed(RuleContext& context) {
    Json waiting = Json::array();
    const Json& invites = Member(SocialRules(context), "invites");
    if (invites.is_array()) {
        for (const Json& uid : invites) {
            if (!context.player.social.answered.count(TextOf(uid))) waiting.push_back(uid);
        }
    }
    return RuleResult::Accept({{"invites", RecordsOf(context, waiting)}});
}

RuleResult SocialSearch(RuleContext& context) {
    const std::string code = context.Text("code");
    Json list = Json::array();
    if (const Json& record = PlayerRecord(context, code); !code.empty() && record.is_object()) list.push_back(record);
    return RuleResult::Accept({{"list", list}});
}

RuleResult SocialAccept(RuleContext& context) {
    const std::string uid = context.Text("user_id");
    if (uid.empty()) return RuleResult::Refuse("no player");
    SocialState& social = context.player.social;
    social.answered.insert(uid);
    social.removed.erase(uid);
    if (std::find(social.accepted.begin(), social.accepted.end(), uid) == social.accepted.end()) {
        social.accepted.push_back(uid);
    }
    return RuleResult::Accept();
}

RuleResult Decline(RuleContext& context) {
    const std::string uid = context.Text("user_id");
    if (uid.empty()) return RuleResult::Refuse("no player");
    context.player.social.answered.insert(uid);
    return RuleResult::Accept();
}

RuleResult Remove(RuleContext& context) {
    const std::string uid = context.Text("user_id");
    if (uid.empty()) return RuleResult::Refuse("no player");
    SocialState& social = context.player.social;
    std::erase(social.accepted, uid);
    social.removed.insert(uid);
    return RuleResult::Accept();
}

RuleResult Request(RuleContext& context) {
    std::vector<std::string> uids = SplitList(context.Text("request_ids"));
    if (const std::string uid = context.Text("user_id"); !uid.empty()) uids.push_back(uid);
    if (uids.empty()) return RuleResult::Refuse("no player");
    std::vector<std::string>& requested = context.player.social.requested;
    for (const std::string& uid : uids) {
        if (std::find(requested.begin(), requested.end(), uid) == requested.end()) requested.push_back(uid);
    }
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddSocialRows(CommandRules& rules) {
    rules.Add("Top/show", ShowTop);
    rules.Add("Community/list", CommunityList);
    rules.Add("Material/feed", SocialFeed);
    rules.Add("Community/search", SocialSearch);
    rules.Add("Community/accept", SocialAccept);
    rules.Add("Community/decline", Decline);
    rules.Add("Community/remove", Remove);
    rules.Add("Community/request", Request);
}

}  // namespace testserver
