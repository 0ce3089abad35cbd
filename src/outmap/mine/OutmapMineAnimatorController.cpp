/*
 * Builds the state machine behind the mine's animation and hands out one instance of it. Shared
 * runs Build on first use and returns the same controller from then on, so a change made to it
 * would reach every holder. Build declares the parameters and clips, links three states by
 * triggers, and then hangs a behaviour on each state that starts the matching skeletal animation.
 */
#include "src/outmap/mine/OutmapMineAnimatorController.h"

#include "src/farm/objects/SpineFSMBahaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"

const std::shared_ptr<engine::AnimatorController>& OutmapMineAnimatorController::Shared() {
    // Built from constants alone: the same in every run and after every reset.
    static const std::shared_ptr<engine::AnimatorController> shared = Build();
    return shared;
}

std::shared_ptr<engine::AnimatorController> OutmapMineAnimatorController::Build() {
    using C = engine::AnimatorController;
    // One name serves as clip slot, state and skeletal animation; OutmapMineBehaviour compares the
    // playing animation with the same constant, so they have to stay equal.
    const std::string mining = OutmapMineBehaviour::ANIMATION_CLIP_MINE;
    auto controller = std::make_shared<C>();
    controller->AddParameter({"hoverT", C::ParameterType::Trigger, 0, false})
        .AddParameter({"stageI", C::ParameterType::Int, 0, false})
        .AddParameter({"resetT", C::ParameterType::Trigger, 0, false})
        .AddParameter({"mineT", C::ParameterType::Trigger, 0, false})
        .AddParameter({"resetFromProductionT", C::ParameterType::Trigger, 0, false})
        .AddClip("idle", 1.0f, true)
        .AddClip("hover", 1.0f, false)
        .AddClip(mining, 0.0f, false);
    C::Layer& layer = controller->AddLayer(OutmapMineBehaviour::ANIMATOR_BASE_LAYER_NAME);
    layer.defaultState = "idle";
    layer.states.push_back({"idle", "idle", 1.0f, {}});
    layer.states.push_back({"hover", "hover", 1.0f, {}});
    layer.states.push_back({mining, mining, 1.0f, {}});
    // The empty source name makes this transition apply from whichever state is current.
    layer.transitions.push_back({"", "idle", {{C::ConditionMode::If, "resetT", 0}}, false, 1.0f});
    layer.transitions.push_back({"idle", mining, {{C::ConditionMode::If, "mineT", 0}}, false, 1.0f});
    layer.transitions.push_back({"hover", mining, {{C::ConditionMode::If, "mineT", 0}}, false, 1.0f});
    // No transition leaves the mining state at the clip's end, which is why it holds there until a
    // trigger comes.
    layer.transitions.push_back({mining, "idle", {{C::ConditionMode::If, "resetFromProductionT", 0}}, false, 1.0f});
    layer.transitions.push_back({"idle", "hover", {{C::ConditionMode::If, "hoverT", 0}}, false, 1.0f});
    // Without a condition, the true flag lets hover fall back to idle once its clip has run out.
    layer.transitions.push_back({"hover", "idle", {}, true, 1.0f});
    // Each state starts the skeletal animation of its own name.
    for (C::State& state : layer.states) {
        auto start = std::make_shared<SpineFSMBahaviour>();
        start->animationName = state.name;
        start->animationLoop = state.name == "idle";
        state.behaviours.push_back(std::move(start));
    }
    return controller;
}
