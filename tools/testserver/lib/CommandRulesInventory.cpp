// Removals into the inventory answer with the inventory's new count of the
// object ("inventory_upd"), as the server does, so the client's local copy
// takes the object in from the answer. Tests that need the answer late
// delay "Map/remove" with a script.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

std::string RemovedKey(const std::string& command) {
    const std::string prefix = "Map/remove/";
    const std::size_t at = command.find(prefix);
    return at == std::string::npos ? std::string() : command.substr(at + prefix.size());
}

}  // namespace

void CommandRules::AddInventoryRows(CommandRules& rules) {
    const Rule* found = rules.Find("Map/remove");
    if (found == nullptr) {
        return;
    }
    rules.Add("Map/remove", [removal = *found](RuleContext& context) {
        std::string sname;
        const std::string key = RemovedKey(context.request.command);
        const Json& map = context.player.map;
        if (!key.empty() && map.is_object() && map.contains(key) && map[key].is_object()) {
            sname = TextOf(Member(map[key], "sname"));
        }
        RuleResult result = removal(context);
        if (!result.refused && !sname.empty() && context.Text("sell_item") == "0") {
            result.answer["inventory_upd"] = Json{{sname, context.player.Count(sname)}};
            // When the count was taken: the client's copy keeps a count from
            // a later snapshot and takes this one over an earlier one.
            result.answer["start_ms"] = context.NowMs();
        }
        return result;
    });
}

}  // namespace testserver
