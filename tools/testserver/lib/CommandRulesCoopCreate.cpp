// Finding, founding and editing co-ops on the server's co-ops (CoopBook).
// The suggestions ("Coop/list") are the co-ops rules.json's
// "coop"."suggested" names, in its order (every co-op the server knows, by
// id, when it names none), as their summaries stand, one that is gone left
// out: the client leaves out its own, those without members and those above
// its level. A search
// ("Coop/search") finds the co-ops whose name holds the "query", letters of
// either case alike. Founding ("Coop/create") costs
// "coop"."config"."coop_cost" coins of rules.json, which the server takes
// itself; a short wallet, a player already in a co-op and an empty name are
// refused. Only the owner edits his co-op ("Coop/update").
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopBook.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/TextCase.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// The price a configuration without "coop_cost" asks, as the client's own default.
constexpr long long kDefaultCreateCost = 10000;

long long CreateCost(const RuleContext& context) {
    return NumberOr(Member(Member(context.world.rules, "coop"), "config"), "coop_cost", kDefaultCreateCost);
}

// The form's co-op fields, as CoopBook reads them.
Json Fields(const RuleContext& context) {
    Json fields = Json::object();
    for (const char* name : {"name", "description", "type", "lang", "logo_id", "level"}) {
        fields[name] = context.Text(name);
    }
    return fields;
}

RuleResult CoopList(RuleContext& context) {
    CoopBook& book = context.Coops();
    std::vector<long long> ids;
    const Json& suggested = Member(Member(context.world.rules, "coop"), "suggested");
    if (suggested.is_array()) {
        for (const Json& id : suggested) ids.push_back(CountOf(id));
    } else {
        ids = book.Ids();
    }
    Json list = Json::array();
    for (const long long id : ids) {
        if (const CoopBook::Coop* coop = book.Find(id)) list.push_back(book.Summary(*coop));
    }
    return RuleResult::Accept({{"list", std::move(list)}});
}

RuleResult CoopSearch(RuleContext& context) {
    CoopBook& book = context.Coops();
    const std::string query = Lower(context.Text("query"));
    Json list = Json::array();
    if (!query.empty()) {
        for (const long long id : book.Ids()) {
            const CoopBook::Coop* coop = book.Find(id);
            if (coop != nullptr && Lower(coop->name).find(query) != std::string::npos) {
                list.push_back(book.Summary(*coop));
            }
        }
    }
    return RuleResult::Accept({{"list", std::move(list)}});
}

RuleResult Create(RuleContext& context) {
    CoopBook& book = context.Coops();
    const std::string uid = context.Text("uid");
    if (uid.empty()) return RuleResult::Refuse("bad request");
    if (context.Text("name").empty()) return RuleResult::Refuse("empty name");
    if (book.CoopOf(uid) != nullptr) return RuleResult::Refuse("already in a co-op");
    if (!context.player.Take("coins", CreateCost(context))) return RuleResult::RefuseWith("not enough");
    const long long id = book.Create(uid, Fields(context), context.now);
    const CoopBook::Coop* coop = book.Find(id);
    return RuleResult::Accept({{"coop", coop != nullptr ? context.CoopRecord(*coop) : Json{{"id", id}}}});
}

RuleResult Update(RuleContext& context) {
    CoopBook& book = context.Coops();
    const std::string uid = context.Text("uid");
    const auto coopId = context.Number("coop_id");
    if (uid.empty() || !coopId) return RuleResult::Refuse("bad request");
    CoopBook::Coop* coop = book.Find(*coopId);
    const CoopBook::Member* member = coop != nullptr ? coop->FindMember(uid) : nullptr;
    if (member == nullptr || member->role != "owner") return RuleResult::Refuse("no right");
    if (context.Text("name").empty()) return RuleResult::Refuse("empty name");
    coop->name = context.Text("name");
    coop->description = context.Text("description");
    if (const std::string type = context.Text("type"); !type.empty()) coop->type = type;
    if (const std::string lang = context.Text("lang"); !lang.empty()) coop->lang = lang;
    if (const std::string logo = context.Text("logo_id"); !logo.empty()) coop->logo = logo;
    if (const auto level = context.Number("level")) coop->minLevel = *level;
    return RuleResult::Accept({{"coop", context.CoopRecord(*coop)}});
}

}  // namespace

void CommandRules::AddCoopCreateRows(CommandRules& rules) {
    rules.Add("Coop/list", CoopList);
    rules.Add("Coop/search", CoopSearch);
    rules.Add("Coop/create", Create);
    rules.Add("Coop/update", Update);
}

}  // namespace testserver
