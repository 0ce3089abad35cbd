// The player's social circle: "Top/show" gives the public records of the
// neighbours the client names ("friends", uids joined by ","), "Community/list"
// the players proposed for an invitation, "Material/feed" the invitations
// waiting, and "Community/search" the player of a code. The players are the
// world's ("social"."players" of rules.json, by uid); "community" and
// "invites" of that block list uids in the order they are given.
// "Community/accept", "decline", "remove" and "request" are taken as sent.
#include <sstream>
#include <string>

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
    std::stringstream friends(context.Text("friends"));
    for (std::string uid; std::getline(friends, uid, ',');) {
        if (!uid.empty()) uids.push_back(uid);
    }
    return RuleResult::Accept({{"TopGamers", RecordsOf(context, uids)}});
}

RuleResult CommunityList(RuleContext& context) {
    return RuleResult::Accept({{"list", RecordsOf(context, Member(SocialRules(context), "community"))}});
}

RuleResult Feed(RuleContext& context) {
    return RuleResult::Accept({{"invites", RecordsOf(context, Member(SocialRules(context), "invites"))}});
}

RuleResult Search(RuleContext& context) {
    const std::string code = context.Text("code");
    Json list = Json::array();
    if (const Json& record = PlayerRecord(context, code); !code.empty() && record.is_object()) list.push_back(record);
    return RuleResult::Accept({{"list", list}});
}

RuleResult NeedsUser(RuleContext& context) {
    if (context.Text("user_id").empty() && context.Text("request_ids").empty()) return RuleResult::Refuse("no player");
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddSocialRows(CommandRules& rules) {
    rules.Add("Top/show", ShowTop);
    rules.Add("Community/list", CommunityList);
    rules.Add("Material/feed", Feed);
    rules.Add("Community/search", Search);
    for (const char* command : {"Community/accept", "Community/decline", "Community/remove", "Community/request"}) {
        rules.Add(command, NeedsUser);
    }
}

}  // namespace testserver
