// Fields: seeds bought for empty fields of the farm, the harvest of grown
// crops (all of one command or none), and the ruby speed-up of a growing
// crop. The crops are the catalogue's rows of type "plants"; the extra item
// a planting rolls and the speed-up prices are the world's "fields" rules.
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr const char* kPlot = "agro_plot";

// Returns a pointer into the player's live map, so writing through it changes the farm. A missing
// id, or an object that is not a plot, gives null.
Json* FieldOf(RuleContext& context, const std::string& id) {
    Json& map = context.player.map;
    if (!map.is_object() || !map.contains(id)) return nullptr;
    Json& item = map[id];
    return TextOf(Member(item, "sname")) == kPlot ? &item : nullptr;
}

// Harvest erases the key, so a missing seed_sname and an empty one both mean the field is free.
bool Sown(const Json& field) { return !TextOf(Member(field, "seed_sname")).empty(); }

// BuySeeds stores this value in a field's plvl and Harvest compares against it later, so both must
// read the level from the same place.
long long PlayerLevel(const RuleContext& context) { return CountOf(Member(context.world.profile, "level")); }

const Json& FieldRules(const RuleContext& context) { return Member(context.world.rules, "fields"); }

// Every field is checked before the payment, and the payment is taken before any field is written,
// so a refusal leaves no field sown.
RuleResult BuySeeds(RuleContext& context) {
    const std::string sname = context.Text("sname");
    const Json* crop = context.world.Product(sname);
    if (crop == nullptr || TextOf(Member(*crop, "type")) != "plants") return RuleResult::Refuse("no such crop");
    if (CountOf(Member(*crop, "level")) > PlayerLevel(context)) return RuleResult::Refuse("crop above the level");
    const std::vector<std::string> ids = SplitList(context.Text("plot_ids"));
    if (ids.empty()) return RuleResult::Refuse("no field named");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Json* field = FieldOf(context, ids[i]);
        if (field == nullptr) return RuleResult::Refuse("no field " + ids[i]);
        if (Sown(*field)) return RuleResult::Refuse("field " + ids[i] + " is sown");
        // Nothing is written during this loop, so a repeated id would still look unsown; without
        // this comparison one field would be paid for twice.
        for (std::size_t j = 0; j < i; ++j) {
            if (ids[j] == ids[i]) return RuleResult::Refuse("field " + ids[i] + " named twice");
        }
    }
    const Json& cost = Member(*crop, "cost");
    // A crop whose cost names no item is sown without payment. Otherwise one Take covers all
    // fields: a count of 5 for 3 fields takes 15.
    if (NamesItem(cost)) {
        const long long total = CountOf(Member(cost, "count")) * static_cast<long long>(ids.size());
        if (!context.player.Take(TextOf(Member(cost, "name")), total)) return RuleResult::Refuse("seeds not paid");
    }
    const long long growth = CountOf(Member(*crop, "time_period"));
    // Looked up once per purchase, so all its fields get the same extra, or an empty name when the
    // rules have none for this crop.
    const std::string rdrop = TextOf(Member(Member(Member(FieldRules(context), "rdrop"), sname), "name"));
    Json plots = Json::object();
    // The extra each plot will give, as the copy of the farm reads it.
    Json drops = Json::array();
    for (const std::string& id : ids) {
        Json& field = *FieldOf(context, id);
        field["seed_sname"] = sname;
        // Sown at 1000 with a time_period of 300, the crop is due from 1300 on.
        field["ts"] = context.now + growth;
        field["plvl"] = PlayerLevel(context);
        field["rdrop"] = rdrop;
        field["tdrop"] = "";
        plots[id] = Json{{"rdrop", rdrop}, {"tdrop", ""}};
        if (!rdrop.empty()) drops.push_back(Json{{"id", id}, {"drop", rdrop}});
    }
    if (drops.empty()) return RuleResult::Accept({{"plot", plots}});
    return RuleResult::Accept({{"plot", plots}, {"drop_ids", drops}});
}

RuleResult Harvest(RuleContext& context) {
    if (context.Text("object_type") != "agro") return RuleResult::Refuse("not fields");
    const std::vector<std::string> ids = SplitList(context.Text("ids"));
    if (ids.empty()) return RuleResult::Refuse("no field named");
    const bool byLevel = context.Text("unwithered_by_lvl") == "1";
    // All fields are checked before the first is emptied, which keeps the harvest all or nothing.
    for (const std::string& id : ids) {
        const Json* field = FieldOf(context, id);
        if (field == nullptr || !Sown(*field)) return RuleResult::Refuse("nothing grows on " + id);
        const bool due = CountOf(Member(*field, "ts")) <= context.now;
        // With the flag set, a field sown at level 4 can be harvested before its time once the
        // player is level 5.
        const bool levelledPast = byLevel && CountOf(Member(*field, "plvl")) < PlayerLevel(context);
        if (!due && !levelledPast) return RuleResult::Refuse("field " + id + " is not due");
    }
    for (const std::string& id : ids) {
        Json& field = *FieldOf(context, id);
        const std::string sname = TextOf(Member(field, "seed_sname"));
        context.player.Give(sname, 1);
        const std::string rdrop = TextOf(Member(field, "rdrop"));
        if (!rdrop.empty()) context.player.Give(rdrop, 1);
        if (const Json* crop = context.world.Product(sname)) context.player.Give("exp", CountOf(Member(*crop, "exp_reward")));
        // Dropping these keys makes the plot count as unsown, ready for BuySeeds.
        for (const char* key : {"seed_sname", "ts", "plvl", "rdrop", "tdrop"}) field.erase(key);
    }
    // The result is ignored here, as the harvest stands either way; in FieldsSpeedUp it decides
    // whether rubies are due.
    context.TakeFriendHelp();
    return RuleResult::Accept();
}

// The price of finishing a crop with that many seconds left: the row whose
// [from, to) minutes hold it, else the row reaching furthest.
long long FieldsSpeedupPrice(const RuleContext& context, long long secondsLeft) {
    const Json& rows = Member(FieldRules(context), "speedup");
    if (!rows.is_array() || rows.empty()) return 0;
    // Whole minutes, rounded down: 119 seconds count as 1 and 59 as 0.
    const long long minutes = secondsLeft / 60;
    const Json* furthest = &rows.front();
    for (const Json& row : rows) {
        if (CountOf(Member(row, "from")) <= minutes && minutes < CountOf(Member(row, "to"))) {
            return CountOf(Member(row, "value"));
        }
        // With rows [0, 10) and [10, 60), 120 minutes fit neither and cost the second row's value.
        // On equal ends the earlier row stays.
        if (CountOf(Member(row, "to")) > CountOf(Member(*furthest, "to"))) furthest = &row;
    }
    return CountOf(Member(*furthest, "value"));
}

RuleResult FieldsSpeedUp(RuleContext& context) {
    const std::string& command = context.request.command;
    const std::string prefix = "Map/speedup/";
    const std::string id = command.rfind(prefix, 0) == 0 ? command.substr(prefix.size()) : "";
    Json* field = FieldOf(context, id);
    if (field == nullptr || !Sown(*field)) return RuleResult::Refuse("nothing grows there");
    const long long left = CountOf(Member(*field, "ts")) - context.now;
    if (left <= 0) return RuleResult::Refuse("grown already");
    // Friend help is tried first and rubies are taken only when it returns false. This comes after
    // the check for grown crops, so those use up neither.
    if (!context.TakeFriendHelp() && !context.player.Take("ruby", FieldsSpeedupPrice(context, left))) {
        return RuleResult::Refuse("rubies not paid");
    }
    (*field)["ts"] = context.now;
    return RuleResult::Accept();
}

}  // namespace

// Must run before AddFarmAnswerRows, which wraps the seed and harvest rules only if they are
// already registered.
void CommandRules::AddFieldRows(CommandRules& rules) {
    rules.Add("Shop/buy_seeds", BuySeeds);
    rules.Add("Agrobatch/work", Harvest);
    rules.AddForObjectType("Map/speedup", "agro", FieldsSpeedUp);
}

}  // namespace testserver
