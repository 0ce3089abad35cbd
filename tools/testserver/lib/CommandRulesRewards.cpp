// The update and come-back rewards, as the game settings offer them.
//
// The update reward: the settings announce a release ("release_version") and
// that it brings a reward ("release_update_reward", "release_update_reward_amount"
// rubies). A client running that release ("version" of the request) takes it
// once; a client on another release, or a second take, is refused.
//
// The come-back reward: the settings mark a returning player
// ("comeback_reward": {"show", "bonus": [{"name", "count"}]}); the take pays
// the bonus once. Either way, a player who took a reward reads settings that
// no longer offer it.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using rulejson::CountOf;
using rulejson::Member;
using rulejson::NamesItem;
using rulejson::TextOf;

bool IsOn(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return CountOf(value) != 0;
}

RuleResult CollectUpdateReward(RuleContext& context) {
    const Json& settings = context.world.gameSettings;
    if (!IsOn(Member(settings, "release_update_reward"))) return RuleResult::Refuse("no update reward is offered");
    const std::string version = context.Text("version");
    if (version.empty() || version != TextOf(Member(settings, "release_version"))) {
        return RuleResult::Refuse("the update reward is for the announced release only");
    }
    RewardsState& rewards = context.player.rewards;
    if (rewards.updateVersions.count(version) != 0) return RuleResult::Refuse("the update reward was paid already");
    const long long amount = CountOf(Member(settings, "release_update_reward_amount"));
    rewards.updateVersions.insert(version);
    context.player.Give("ruby", amount);
    return RuleResult::Accept(Json{{"bonus", {{"name", "ruby"}, {"count", amount}}}});
}

RuleResult CollectComebackReward(RuleContext& context) {
    const Json& comeback = Member(context.world.gameSettings, "comeback_reward");
    if (!IsOn(Member(comeback, "show"))) return RuleResult::Refuse("no come-back reward is offered");
    RewardsState& rewards = context.player.rewards;
    if (rewards.comebackTaken) return RuleResult::Refuse("the come-back reward was paid already");
    rewards.comebackTaken = true;
    Json paid = Json::array();
    const Json& bonus = Member(comeback, "bonus");
    if (bonus.is_array()) {
        for (const Json& item : bonus) {
            if (!NamesItem(item)) continue;
            context.player.Give(TextOf(Member(item, "name")), CountOf(Member(item, "count")));
            paid.push_back(item);
        }
    }
    return RuleResult::Accept(Json{{"bonus", paid}});
}

}  // namespace

void CommandRules::AddRewardsRows(CommandRules& rules) {
    rules.Add("Updatereward/collect", CollectUpdateReward);
    rules.Add("Comebackreward/collect", CollectComebackReward);
}

void CommandRules::ShowRewardsInSettings(const PlayerState& player, nlohmann::json& settings) {
    if (player.rewards.updateVersions.count(TextOf(Member(settings, "release_version"))) != 0) {
        settings["release_update_reward"] = false;
    }
    if (player.rewards.comebackTaken && settings["comeback_reward"].is_object()) {
        settings["comeback_reward"]["show"] = false;
    }
}

}  // namespace testserver
