// The player's settings record and the rating. "save_settings=1" (a flag
// request) carries the client's whole record as JSON text in "settings";
// the server keeps it as sent and the farm load's profile carries it back,
// so a player who accepted the terms is not asked again on the next start.
// "Rating/save" takes a rating of one to five stars.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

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

bool SettingsMarked(const RuleContext& context, const char* mark) {
    const std::string text = context.player.settings.empty() ? TextOf(Member(context.world.profile, "settings"))
                                                             : context.player.settings;
    const Json record = Json::parse(text, nullptr, false);
    if (!record.is_object()) return false;
    const auto found = record.find(mark);
    return found != record.end() && found->is_boolean() && found->get<bool>();
}

void CommandRules::AddSettingsRows(CommandRules& rules) {
    rules.Add("flag:save_settings", SaveSettings);
    rules.Add("Rating/save", SaveRating);
}

}  // namespace testserver
