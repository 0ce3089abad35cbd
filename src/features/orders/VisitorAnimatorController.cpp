/*
 * Builds the state machine a visitor's animator runs, from the greeting names in its record.
 * GreetingClips() reduces the names to the distinct clips, and Create() makes one state for each
 * of them beside the fixed idle, walk and deal states. The transitions are joined up by state
 * name, and each state finally gets a behaviour that starts the skeletal animation of the same
 * name.
 */
#include "src/features/orders/VisitorAnimatorController.h"

#include <algorithm>

#include "src/farm/objects/SpineFSMBahaviour.h"

std::vector<std::string> VisitorAnimatorController::GreetingClips(const std::vector<std::string>& greetings) {
    std::vector<std::string> clips;
    for (const std::string& name : greetings) {
        // A record naming a greeting twice, or one without a name, still
        // plays the clips it has.
        if (!name.empty() && std::find(clips.begin(), clips.end(), name) == clips.end()) {
            clips.push_back(name);
        }
    }
    // With no usable name the default greeting stands in, so clips.front() exists for Create().
    if (clips.empty()) {
        clips.push_back(GREET);
    }
    return clips;
}

std::shared_ptr<engine::AnimatorController> VisitorAnimatorController::Create(const std::vector<std::string>& greetings) {
    using C = engine::AnimatorController;
    const std::vector<std::string> clips = GreetingClips(greetings);
    auto controller = std::make_shared<C>();
    controller->AddParameter({"walkB", C::ParameterType::Bool, 0, false})
        .AddParameter({"greetT", C::ParameterType::Trigger, 0, false})
        .AddParameter({"greetTypeI", C::ParameterType::Int, 0, false})
        .AddParameter({"dealT", C::ParameterType::Trigger, 0, false})
        .AddClip(IDLE, 1.0f, true)
        .AddClip(WALK, 1.0f, true)
        .AddClip(DEAL, 1.0f, false);
    C::Layer& layer = controller->AddLayer("Base Layer");
    layer.defaultState = IDLE;
    layer.states.push_back({IDLE, IDLE, 1.0f, {}});
    layer.states.push_back({WALK, WALK, 1.0f, {}});
    layer.states.push_back({DEAL, DEAL, 1.0f, {}});
    // A deal can come in any state; it plays once and the visitor idles
    // until it walks off.
    layer.transitions.push_back({"", DEAL, {{C::ConditionMode::If, "dealT", 0}}, false, 1.0f});
    // Has no condition and leaves at the clip's end, where the walk transitions below switch as
    // soon as "walkB" changes.
    layer.transitions.push_back({DEAL, IDLE, {}, true, 1.0f});
    layer.transitions.push_back({IDLE, WALK, {{C::ConditionMode::If, "walkB", 0}}, false, 1.0f});
    layer.transitions.push_back({WALK, IDLE, {{C::ConditionMode::IfNot, "walkB", 0}}, false, 1.0f});
    // The record's greetings are drawn 1-based; 0 (one greeting or none)
    // plays the first.
    for (std::size_t i = 0; i < greetings.size() || i == 0; ++i) {
        const std::string& clip = i < greetings.size() && !greetings[i].empty() ? greetings[i] : clips.front();
        // The number follows the place in the record, not in the shortened clip list. For the
        // greetings "a", "" and "b", number 2 plays "a" in place of the empty name and number 3
        // still plays "b".
        const int variant = static_cast<int>(i) + 1;
        layer.transitions.push_back(
            {IDLE, clip, {{C::ConditionMode::If, "greetT", 0}, {C::ConditionMode::Equals, "greetTypeI", variant}},
             false, 1.0f});
    }
    layer.transitions.push_back(
        {IDLE, clips.front(), {{C::ConditionMode::If, "greetT", 0}, {C::ConditionMode::Equals, "greetTypeI", 0}},
         false, 1.0f});
    for (const std::string& clip : clips) {
        controller->AddClip(clip, 1.0f, false);
        layer.states.push_back({clip, clip, 1.0f, {}});
        // A walk that starts while the greeting still plays cuts it short.
        layer.transitions.push_back({clip, WALK, {{C::ConditionMode::If, "walkB", 0}}, false, 1.0f});
        layer.transitions.push_back({clip, IDLE, {}, true, 1.0f});
    }
    // Runs after the greeting states were added, so they get their skeletal animation too. Only
    // idle and walk loop.
    for (C::State& state : layer.states) {
        auto start = std::make_shared<SpineFSMBahaviour>();
        start->animationName = state.name;
        start->animationLoop = state.name == IDLE || state.name == WALK;
        state.behaviours.push_back(std::move(start));
    }
    return controller;
}
