// The first-run tutorial. "Tutorial/step" reports a milestone by its number
// ("step"); the server keeps the numbers in the order they came. The client
// plays the tutorial without sending the farm's actions and reports what it
// gained with one "Tutorial/complete" ("xp", "coins"): credited once per
// player, and never more than the world's first run can yield (rules.json
// "first_run": {"xp", "coins"}). A larger claim is credited up to that yield
// and written to the server's log; a second report, a negative or missing
// figure is refused and changes nothing.
#include <algorithm>
#include <iostream>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// Steps are small positive numbers; anything else is no step of ours.
constexpr long long kLastStep = 999;

RuleResult Step(RuleContext& context) {
    const std::optional<long long> step = context.Number("step");
    if (!step || *step < 1 || *step > kLastStep) return RuleResult::Refuse("a step is a number from 1 to 999");
    context.player.tutorialSteps.push_back(*step);
    return RuleResult::Accept();
}

RuleResult TutorialComplete(RuleContext& context) {
    const std::optional<long long> xp = context.Number("xp");
    const std::optional<long long> coins = context.Number("coins");
    if (!xp || !coins || *xp < 0 || *coins < 0) return RuleResult::Refuse("the gains are two figures, none below 0");
    if (context.player.tutorialCompleted) return RuleResult::Refuse("the first run was reported before");
    const Json& yields = Member(context.world.rules, "first_run");
    const long long mostXp = std::max(0LL, CountOf(Member(yields, "xp")));
    const long long mostCoins = std::max(0LL, CountOf(Member(yields, "coins")));
    if (*xp > mostXp || *coins > mostCoins) {
        std::cerr << "testserver: player " << context.Text("uid") << " reports " << *xp << " xp and " << *coins
                  << " coins from the first run, more than its " << mostXp << " xp and " << mostCoins
                  << " coins; credited up to those" << std::endl;
    }
    context.player.tutorialCompleted = true;
    context.player.Give("exp", std::min(*xp, mostXp));
    context.player.Give("coins", std::min(*coins, mostCoins));
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddTutorialRows(CommandRules& rules) {
    rules.Add("Tutorial/step", Step);
    rules.Add("Tutorial/complete", TutorialComplete);
}

}  // namespace testserver
