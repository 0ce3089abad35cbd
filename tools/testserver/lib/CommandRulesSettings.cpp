// The player's settings record and the rating. "save_settings=1" (a flag
// request) carries the client's whole record as JSON text in "settings";
// the server keeps it as sent and the farm load's profile carries it back,
// so a player who accepted the terms is not asked again on the next start.
// "Rating/save" takes a rating of one to five stars.
#include <string>

#include "tools/testserver/lib/CommandRules.h"

namespace testserver {

namespace {

using Json = nlohmann::json;

RuleResult SaveSettings(RuleContext& context) {
    const std::optional<std::string> text = context.request.Param("settings");
    if (!text) return RuleResult::Refuse("no settings record");
    const Json record = Json::parse(*text, nullptr, false);
    if (!record.is_object()) return RuleResult::Refuse("the settings record is not a JSON object");
    context.player.settings = *text;
    return RuleResult::Accept(Json{{"start_ms", context.nowMs}});
}

RuleResult SaveRating(RuleContext& context) {
    const std::optional<long long> rating = context.Number("rating");
    if (!rating || *rating < 1 || *rating > 5) return RuleResult::Refuse("a rating is one to five stars");
    context.player.ratings.push_back(*rating);
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddSettingsRows(CommandRules& rules) {
    rules.Add("flag:save_settings", SaveSettings);
    rules.Add("Rating/save", SaveRating);
}

}  // namespace testserver
