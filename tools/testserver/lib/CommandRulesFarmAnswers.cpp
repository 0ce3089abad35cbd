// The farm actions the client answers from its local copy before the server
// does, and what the server adopts from those local answers: new plots take
// the ids the client already gave them ("plot_ids"), an animal's next
// product is the one the client drew at its last collection ("rand_value").
// The refusals the client resends are worded as the server words them.
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::optional<long long> Integer(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const long long value = std::stoll(text, &used);
        if (used == text.size()) return value;
    } catch (...) {
    }
    return std::nullopt;
}

// "Shop/buy_plots": "coords" is "x:y" pairs joined by ","; the plots take
// the ids of "plot_ids" (one per pair, in order) when the client sent them,
// else ids of the server's own. A malformed pair, an id already on the
// farm, named twice or a count that does not match refuses the whole purchase.
RuleResult BuyPlots(RuleContext& context) {
    std::vector<std::pair<long long, long long>> tiles;
    for (const std::string& pair : SplitText(context.Text("coords"), ',')) {
        const std::vector<std::string> xy = SplitText(pair, ':');
        const auto x = xy.size() == 2 ? Integer(xy[0]) : std::nullopt;
        const auto y = xy.size() == 2 ? Integer(xy[1]) : std::nullopt;
        if (!x || !y) return RuleResult::Refuse("bad coords " + pair);
        tiles.emplace_back(*x, *y);
    }
    if (tiles.empty()) return RuleResult::Refuse("no coords");
    Json& map = context.player.map;
    std::vector<std::string> ids;
    if (const auto given = context.request.Param("plot_ids"); given && !given->empty()) {
        ids = SplitText(*given, ',');
        if (ids.size() != tiles.size()) return RuleResult::Refuse("plot ids do not match the coords");
    } else {
        // Ids of the server's own, from the client's temporary id, each free.
        const std::string base = "plot_" + context.Text("temp_id");
        for (int n = 0; ids.size() < tiles.size(); ++n) {
            const std::string id = n == 0 ? base : base + "_" + std::to_string(n);
            if (!(map.is_object() && map.contains(id))) ids.push_back(id);
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty() || (map.is_object() && map.contains(ids[i]))) return RuleResult::Refuse("plot id taken");
        for (std::size_t j = 0; j < i; ++j) {
            if (ids[j] == ids[i]) return RuleResult::Refuse("plot id twice");
        }
    }
    Json product;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Json plot{{"id", ids[i]}, {"sname", "agro_plot"}, {"x", tiles[i].first}, {"y", tiles[i].second}};
        if (i == 0) product = plot;
        plot.erase("id");
        map[ids[i]] = std::move(plot);
    }
    return RuleResult::Accept({{"Product", product}});
}

// The placed animal a longer command names ("Animals/collect/<key>"), or null.
Json* AnimalOf(RuleContext& context, const std::string& action) {
    const std::string& command = context.request.command;
    const std::string prefix = action + "/";
    if (command.size() <= prefix.size() || command.compare(0, prefix.size(), prefix) != 0) return nullptr;
    const std::string key = command.substr(prefix.size());
    Json& map = context.player.map;
    if (!map.is_object() || !map.contains(key) || !map[key].is_object()) return nullptr;
    const std::string sname = TextOf(Member(map[key], "sname"));
    return sname.rfind("animal_", 0) == 0 || sname.rfind("rareanimal_", 0) == 0 ? &map[key] : nullptr;
}

// A collection too early for the server's state: nothing fed yet, or not due.
CommandRules::Rule FarmCollect(CommandRules::Rule inner) {
    return [inner = std::move(inner)](RuleContext& context) {
        Json* item = AnimalOf(context, "Animals/collect");
        if (item != nullptr && Collected(*item)) return RuleResult::RefuseWith("collected == 1");
        if (item != nullptr && context.Text("collect_by_level") != "1" && CountOf(Member(*item, "ts")) > context.now) {
            return RuleResult::RefuseWith("animal ts > time()");
        }
        RuleResult result = inner(context);
        const std::optional<long long> drawn = context.Number("rand_value");
        if (!result.refused && item != nullptr && drawn && *drawn >= 0) {
            // The client showed the next product already: it is the one given.
            (*item)["rand"] = *drawn;
            (*item)["rand_adopted"] = 1;
        }
        return result;
    };
}

// A feeding while the last product still waits; the feeding keeps the
// product choice the client drew.
CommandRules::Rule FarmFeed(CommandRules::Rule inner) {
    return [inner = std::move(inner)](RuleContext& context) {
        Json* item = AnimalOf(context, "Animals/feed");
        if (item != nullptr && !Collected(*item)) return RuleResult::RefuseWith("collected = 0");
        const Json choice = item != nullptr ? Member(*item, "rand") : Json();
        const bool adopted = item != nullptr && CountOf(Member(*item, "rand_adopted")) == 1;
        RuleResult result = inner(context);
        if (!result.refused && adopted) {
            (*item)["rand"] = choice;
            if (result.answer.contains("animal")) result.answer["animal"]["rand"] = choice;
        }
        return result;
    };
}

// The answer's "Drop" of a harvest or collection: what the player gained,
// experience as {"type": "drop_1"} (a collection's experience is not listed),
// the rest as {"material": name}.
CommandRules::Rule WithDrop(CommandRules::Rule inner, bool listsExperience) {
    return [inner = std::move(inner), listsExperience](RuleContext& context) {
        const PlayerState& player = context.player;
        const long long exp = player.exp;
        const long long coins = player.coins;
        const long long ruby = player.ruby;
        const std::map<std::string, long long> items = player.items;
        RuleResult result = inner(context);
        if (result.refused) return result;
        Json drop = Json::array();
        if (listsExperience && player.exp > exp) drop.push_back({{"type", "drop_1"}, {"count", player.exp - exp}});
        if (player.coins > coins) drop.push_back({{"material", "coins"}, {"count", player.coins - coins}});
        if (player.ruby > ruby) drop.push_back({{"material", "ruby"}, {"count", player.ruby - ruby}});
        for (const auto& [name, count] : player.items) {
            const auto held = items.find(name);
            const long long before = held == items.end() ? 0 : held->second;
            if (count > before) drop.push_back({{"material", name}, {"count", count - before}});
        }
        if (!result.answer.is_object()) result.answer = Json::object();
        result.answer["Drop"] = std::move(drop);
        return result;
    };
}

// The object the command changed as the server now keeps it ("map_id",
// "map_item"), so the client's copy takes the server's times over its own
// prediction. A command naming several objects, or one it removed, carries
// none. An animal's "sub" stays out: the server counts its feedings there,
// the client's copy its collections, and the two meet at each collection.
CommandRules::Rule WithItem(CommandRules::Rule inner, std::string action) {
    return [inner = std::move(inner), action = std::move(action)](RuleContext& context) {
        RuleResult result = inner(context);
        if (result.refused) return result;
        const std::string& command = context.request.command;
        std::string key = command.size() > action.size() + 1 ? command.substr(action.size() + 1) : std::string();
        if (key.empty()) {
            const std::vector<std::string> ids = SplitText(context.Text("ids"), ',');
            if (ids.size() == 1) key = ids[0];
        }
        const Json& map = context.player.map;
        if (key.empty() || !map.is_object() || !map.contains(key)) return result;
        if (!result.answer.is_object()) result.answer = Json::object();
        Json item = map.at(key);
        if (action.rfind("Animals/", 0) == 0) item.erase("sub");
        result.answer["map_id"] = key;
        result.answer["map_item"] = std::move(item);
        return result;
    };
}

// The player's progress after the command beside the wallet every answer
// carries ("profile"), which the client applies to what it shows and to its
// copy.
CommandRules::Rule WithProfile(CommandRules::Rule inner) {
    return [inner = std::move(inner)](RuleContext& context) {
        RuleResult result = inner(context);
        if (result.refused) return result;
        if (!result.answer.is_object()) result.answer = Json::object();
        const PlayerState& player = context.player;
        result.answer["profile"] = {
            {"coins", player.coins}, {"ruby", player.ruby}, {"exp", player.exp}, {"level", player.level}};
        return result;
    };
}

}  // namespace

void CommandRules::AddFarmAnswerRows(CommandRules& rules) {
    rules.Add("Shop/buy_plots", BuyPlots);
    if (const Rule* collect = rules.Find("Animals/collect")) {
        rules.Add("Animals/collect", WithItem(WithDrop(FarmCollect(*collect), false), "Animals/collect"));
    }
    if (const Rule* feed = rules.Find("Animals/feed")) rules.Add("Animals/feed", WithItem(FarmFeed(*feed), "Animals/feed"));
    if (const Rule* trees = rules.Find("Treebatch/work")) {
        rules.Add("Treebatch/work", WithItem(*trees, "Treebatch/work"));
    }
    if (const Rule* exchange = rules.Find("Animals/exchange")) rules.Add("Animals/exchange", WithDrop(*exchange, true));
    if (const Rule* harvest = rules.Find("Agrobatch/work")) rules.Add("Agrobatch/work", WithDrop(*harvest, true));
    for (const char* command : {"Shop/buy_plots", "Shop/buy_seeds", "Agrobatch/work", "Treebatch/work", "Animals/feed",
                                "Animals/collect", "Animals/exchange"}) {
        if (const Rule* rule = rules.Find(command)) rules.Add(command, WithProfile(*rule));
    }
}

}  // namespace testserver
