/*
 * Looks up the rule for a command, runs it against the player's state and turns its verdict into
 * the JSON body of the answer. Default fills the table once; Answer then finds a plain row or one
 * by object type, and a command with neither is left to the caller as nullopt. An accepted verdict
 * passes through quests, achievements, the co-op event and the level before the profile is
 * completed, so each of these sees what the rule already changed. Stamp keeps mutable counters
 * across answers even though Answer is const, which is why calls must not overlap.
 */
#include "tools/testserver/lib/CommandRules.h"

#include <algorithm>
#include <charconv>

#include "tools/testserver/lib/QuestEvents.h"
#include "tools/testserver/lib/Router.h"
#include "tools/testserver/lib/ScriptBook.h"

namespace testserver {

// The whole text has to be one number: "12a", " 12", "+12" and a value too large for long long all
// give nullopt. "-5" is accepted, so a rule that needs a positive count has to check the sign
// itself.
std::optional<long long> RuleContext::Number(const std::string& name) const {
    const std::optional<std::string> text = request.Param(name);
    if (!text || text->empty()) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

bool RuleContext::Names(const std::string& name, const std::string& value) const {
    const std::vector<std::string> values = request.Params(name);
    return std::find(values.begin(), values.end(), value) != values.end();
}

// ApplyToFarmAnswer works on a whole farm answer, so the world's profile is wrapped in a small one
// and taken out again. The wrapper holds a copy, which leaves the shared world untouched.
nlohmann::json Profile(const RuleContext& context) {
    const nlohmann::json& profile = context.world.profile;
    nlohmann::json farm = {{"profile", profile.is_object() ? profile : nlohmann::json::object()}};
    context.player.ApplyToFarmAnswer(farm);
    return farm["profile"];
}

// The order matters: some groups wrap rows that earlier groups added, as the mine does with the
// buildings' build and the inventory with "Map/remove". Moved ahead of them, such a group would
// find nothing to wrap, or its row would be overwritten.
CommandRules CommandRules::Default() {
    CommandRules rules;
    AddMapRows(rules);
    AddTasksRows(rules);
    AddQuestRows(rules);
    AddFishingRows(rules);
    AddIslandRows(rules);
    AddChefRows(rules);
    AddTreeRows(rules);
    AddHousesRows(rules);
    AddFieldRows(rules);
    AddProductionRows(rules);
    AddBuildingRows(rules);
    AddMineRows(rules);
    AddAnimalsRows(rules);
    AddStorageRows(rules);
    AddBuildingShopRows(rules);
    AddOrderdeskRows(rules);
    AddDirigibleRows(rules);
    AddVisitorRows(rules);
    AddInventoryRows(rules);
    AddMaterialRows(rules);
    AddBankRows(rules);
    AddOfferPackRows(rules);
    AddOfferTimerRows(rules);
    AddBuyTokenRows(rules);
    AddSettingsRows(rules);
    AddTutorialRows(rules);
    AddProgressRows(rules);
    AddRewardsRows(rules);
    AddHolidayGiftRows(rules);
    AddFortuneWheelRows(rules);
    AddStorybookRows(rules);
    AddBoatRows(rules);
    AddSanctuaryRows(rules);
    AddSanctuaryLeoRows(rules);
    AddSanctuaryCollectionRows(rules);
    AddSanctuaryAnimalRows(rules);
    AddCoopChatRows(rules);
    AddCoopRecordRows(rules);
    AddCoopMembershipRows(rules);
    AddGuestRows(rules);
    AddSocialRows(rules);
    AddFarmAnswerRows(rules);
    AddAchievementRows(rules);
    AddMarketRows(rules);
    AddGiftsRows(rules);
    AddNewspaperRows(rules);
    AddParcelRows(rules);
    AddCoopRanksRows(rules);
    AddCoopRequestRows(rules);
    AddCoopInboxRows(rules);
    AddCoopReqRows(rules);
    AddCoopEventRows(rules);
    AddCaptainsClubRows(rules);
    AddCoopEventMilesRows(rules);
    AddCoopEventResultsRows(rules);
    AddCoopEventLeagueRows(rules);
    AddCoopCreateRows(rules);
    AddSeasonEventRows(rules);
    AddCompetitionRows(rules);
    AddAdventureConfigRows(rules);
    AddAdventureListRows(rules);
    AddAdventureSaveRows(rules);
    AddAdventureCloseRows(rules);
    return rules;
}

// A second Add under the same command replaces the rule in place. A pointer got from Find then
// points at the new rule, so a wrapper must copy the old one first or it would end up calling
// itself.
void CommandRules::Add(const std::string& command, Rule rule) { rows_[command] = std::move(rule); }

const CommandRules::Rule* CommandRules::Find(const std::string& command) const {
    // The first route that has a row wins, so the order CommandRoutes gives decides between a
    // longer and a shorter name.
    for (const std::string& route : Router::CommandRoutes(command)) {
        const auto it = rows_.find(route);
        if (it != rows_.end()) return &it->second;
    }
    return nullptr;
}

void CommandRules::AddForObjectType(const std::string& command, const std::string& objectType, Rule rule) {
    typedRows_[command][objectType] = std::move(rule);
}

const CommandRules::Rule* CommandRules::FindForObjectType(const std::string& command,
                                                          const std::string& objectType) const {
    for (const std::string& route : Router::CommandRoutes(command)) {
        const auto it = typedRows_.find(route);
        if (it == typedRows_.end()) continue;
        const auto row = it->second.find(objectType);
        // The first route with typed rows settles the search: a type missing there gives null, and
        // later routes are not tried.
        return row != it->second.end() ? &row->second : nullptr;
    }
    return nullptr;
}

// True does not promise an answer: Answer still gives nullopt when the object type has no row or
// the rule passes.
bool CommandRules::Knows(const std::string& command) const {
    if (Find(command) != nullptr) return true;
    for (const std::string& route : Router::CommandRoutes(command)) {
        if (typedRows_.count(route)) return true;
    }
    return false;
}

std::optional<std::string> CommandRules::Answer(const std::string& command, RuleContext& context,
                                                bool* refused) const {
    const Rule* rule = Find(command);
    if (rule == nullptr) rule = FindForObjectType(command, context.Text("object_type"));
    if (rule == nullptr) return std::nullopt;
    // Both snapshots must be taken before the rule runs, because the rule changes the player in
    // place and the gains are worked out from the difference.
    const QuestEvents::Before before = QuestEvents::Take(command, context.player);
    const long long expBefore = context.player.exp;
    RuleResult result = (*rule)(context);
    // A pass returns before `refused` is written, so the caller's variable keeps the value it had.
    if (result.passed) return std::nullopt;
    if (refused != nullptr) *refused = result.refused;
    const bool shows = result.answer.is_object() && !result.answer.empty();
    // Refusals with nothing to show end here or just below, without profile or "current_ts".
    // RefuseWith("limit reached") gives status false with that error, while Refuse(why) gives the
    // fixed text and its reason is not sent.
    if (result.refused && !shows && !result.error.empty()) {
        return nlohmann::json{{"status", false}, {"error", result.error}}.dump();
    }
    if (result.refused && !shows) return std::string(kRefusedAnswer);
    nlohmann::json body = result.answer.is_object() ? std::move(result.answer) : nlohmann::json::object();
    body["status"] = !result.refused;
    if (result.refused) {
        body["error"] = result.error.empty() ? std::string("refused") : result.error;
    } else {
        // What the command did for the player's quests, after what the rule answered itself.
        const std::vector<QuestEvent> raised = QuestEvents::Raised(command, context, before, body);
        // Proceed's entries are held back until the two counting calls have written to the body,
        // then appended to "Events" behind those already there.
        const nlohmann::json moved = QuestEvents::Proceed(raised, context.player, context.world, context.now);
        CountAchievements(raised, context, body);
        CountCoopEvent(command, context, before.items, before.map, body);
        if (!moved.empty()) {
            nlohmann::json& events = body["Events"];
            if (!events.is_array()) events = nlohmann::json::array();
            for (const nlohmann::json& entry : moved) events.push_back(entry);
        }
    }
    // Every answer of the game server carries the player's profile: the
    // client and its local copy take the wallet from it, so a purchase or a
    // gain that only the server answers leaves neither behind.
    nlohmann::json& profile = body["profile"];
    if (!profile.is_object()) profile = nlohmann::json::object();
    if (!result.refused) {
        // Runs before the wallet is filled in below, since a new level pays a bonus that coins and
        // rubies read earlier would miss.
        RaiseLevel(context, expBefore, profile);
        if (!profile.contains("perks") && !context.player.perks.empty()) profile["perks"] = context.player.perks;
    }
    // A refusal changed nothing: its wallet is the player's whatever the rule showed.
    if (result.refused || !profile.contains("coins")) profile["coins"] = context.player.coins;
    if (result.refused || !profile.contains("ruby")) profile["ruby"] = context.player.ruby;
    ShowCoopInProfile(context, profile);
    ShowCaptainsClubInProfile(context, profile);
    ShowSeasonInProfile(context, profile);
    // Stamps rise in the order the requests were executed: one that waited
    // for the players' lock across a second's turn is stamped in the second
    // of the one executed before it, else the client would drop the newer
    // wallet as stale. The server's time of a request stays its arrival.
    body["current_ts"] = Stamp(context.now);
    return body.dump();
}

nlohmann::json CommandRules::Stamp(long long now) const {
    // Never goes back to an earlier second: after an answer stamped 101, a request that arrived at
    // 100 is still stamped within 101.
    const long long second = std::max(now, answeredSecond_);
    if (answeredSecond_ != second) {
        answeredSecond_ = second;
        answeredInSecond_ = 0;
    }
    // Three answers in second 100 read 100, 100.001 and 100.002. The cap keeps the fraction below
    // the next second, so from the thousandth answer on they share 100.999.
    const int within = std::min(answeredInSecond_++, 999);
    if (within == 0) return second;
    return static_cast<double>(second) + within / 1000.0;
}

}  // namespace testserver
