// The co-ops' records as the server's co-ops (CoopBook) hold them: the
// player's co-op settings ("Coop/get": the world's "coop"."config"), one
// co-op whole ("Coop/get_info", with the time it was read; one that is gone
// without members) and summaries of
// several ("Coop/list_by_ids", ids the server does not know left out). Every
// answer of a rule tells the player's membership as "profile"."coop".
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

RuleResult CoopGet(RuleContext& context) {
    const Json& config = Member(Member(context.world.rules, "coop"), "config");
    return RuleResult::Accept({{"config", config.is_object() ? config : Json::object()}});
}

RuleResult GetInfo(RuleContext& context) {
    const long long id = CountOf(context.Text("coop_id"));
    const CoopBook::Coop* coop = context.Coops().Find(id);
    // A co-op that is gone (or never was) reads as one without members.
    if (coop == nullptr) return RuleResult::Accept({{"coop", {{"id", id}, {"members", nlohmann::json::array()}}}});
    return RuleResult::Accept({{"coop", context.CoopRecord(*coop)}});
}

RuleResult ListByIds(RuleContext& context) {
    Json list = Json::array();
    for (const std::string& id : SplitList(context.Text("ids"))) {
        if (const CoopBook::Coop* coop = context.Coops().Find(CountOf(id))) list.push_back(context.Coops().Summary(*coop));
    }
    return RuleResult::Accept({{"list", std::move(list)}});
}

}  // namespace

CoopBook& RuleContext::Coops() {
    if (!coopBook) coopBook = std::make_shared<CoopBook>();
    coopBook->SeedFrom(world.rules, now);
    return *coopBook;
}

Json RuleContext::CoopRecord(const CoopBook::Coop& coop) {
    Json record = Coops().Record(coop);
    Events().MarkStances(coop, record, now);
    return record;
}

void CommandRules::ShowCoopInProfile(RuleContext& context, Json& profile) {
    const std::string uid = context.Text("uid");
    // A world without co-ops says nothing about them.
    if (uid.empty() || profile.contains("coop") || !context.world.rules.contains("coop")) return;
    profile["coop"] = context.Coops().ProfileCoop(uid);
    // The player's side of the weekly event rides along (a world with an event).
    if (context.world.rules.contains("coop_event")) {
        context.Events().ShowInProfile(context.Coops(), uid, context.now, profile["coop"]);
    }
}

void CommandRules::AddCoopRecordRows(CommandRules& rules) {
    rules.Add("Coop/get", CoopGet);
    rules.Add("Coop/get_info", GetInfo);
    rules.Add("Coop/list_by_ids", ListByIds);
}

}  // namespace testserver
