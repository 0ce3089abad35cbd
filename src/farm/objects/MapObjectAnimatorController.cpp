#include "src/farm/objects/MapObjectAnimatorController.h"

#include <string>

#include "src/farm/objects/SpineFSMBahaviour.h"

const std::shared_ptr<engine::AnimatorController>& MapObjectAnimatorController::Shared() {
    // Built from constants alone, so it is the same in every run and after
    // every reset of the client: nothing here for a reset to clear.
    static const std::shared_ptr<engine::AnimatorController> shared = Build();
    return shared;
}

std::shared_ptr<engine::AnimatorController> MapObjectAnimatorController::Build() {
    using C = engine::AnimatorController;
    auto controller = std::make_shared<C>();
    controller->AddParameter({"hoverT", C::ParameterType::Trigger, 0, false})
        .AddParameter({"stageI", C::ParameterType::Int, 0, false})
        .AddParameter({"resetT", C::ParameterType::Trigger, 0, false})
        .AddClip("idle", 1.0f, true)
        .AddClip("hover", 1.0f, false);
    C::Layer& layer = controller->AddLayer("Base Layer");
    layer.defaultState = "idle";
    layer.states.push_back({"idle", "idle", 1.0f, {}});
    layer.states.push_back({"hover", "hover", 1.0f, {}});
    layer.transitions.push_back({"", "idle", {{C::ConditionMode::If, "resetT", 0}}, false, 1.0f});
    layer.transitions.push_back({"idle", "hover", {{C::ConditionMode::If, "hoverT", 0}}, false, 1.0f});
    layer.transitions.push_back({"hover", "idle", {}, true, 1.0f});
    for (int stage = 1; stage <= kStages; ++stage) {
        const std::string suffix = "_" + std::to_string(stage);
        controller->AddClip("idle" + suffix, 1.0f, true).AddClip("hover" + suffix, 1.0f, false);
        layer.states.push_back({"idle" + suffix, "idle" + suffix, 1.0f, {}});
        layer.states.push_back({"hover" + suffix, "hover" + suffix, 1.0f, {}});
        layer.transitions.push_back(
            {"idle" + suffix, "hover" + suffix, {{C::ConditionMode::If, "hoverT", 0}}, false, 1.0f});
        layer.transitions.push_back({"hover" + suffix, "idle" + suffix, {}, true, 1.0f});
    }
    // A stage change moves between the resting states only, so a hover
    // plays to its end before the new stage shows.
    for (int from = 0; from <= kStages; ++from) {
        for (int to = 0; to <= kStages; ++to) {
            if (from == to) {
                continue;
            }
            const auto name = [](int stage) { return stage == 0 ? std::string("idle") : "idle_" + std::to_string(stage); };
            layer.transitions.push_back({name(from), name(to), {{C::ConditionMode::Equals, "stageI", to}}, false, 1.0f});
        }
    }
    // Each state starts the skeletal animation of its own name, so a
    // skeletal figure follows the animator state by state.
    for (C::State& state : layer.states) {
        auto start = std::make_shared<SpineFSMBahaviour>();
        start->animationName = state.name;
        start->animationLoop = state.name.starts_with("idle");
        state.behaviours.push_back(std::move(start));
    }
    return controller;
}
